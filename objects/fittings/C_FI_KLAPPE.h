#pragma once
#include "core/C_MASTER_RV.h"

namespace pelvok::fitting {
struct Context;
}

// A flap: a front hinged at the top that the host places into a front area.
// It sizes its leaf by the front gap rule, offers the front colour, handle
// and veneer options, writes its front code, builds the flap assembly named
// after its type code and the construction bottoms behind it, and prices
// itself as the front surcharge. An acoustic type code ("...AKUSTIK") offers
// the acoustic finish and, in a fitting of acoustic fronts only, shows the
// carcase's inner colour.
class C_FI_KLAPPE : public C_MASTER_RV {
public:
    C_FI_KLAPPE();
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;

private:
    // Everything one run decides, in the order the run decides it.
    struct RunState;

    void RunBody(const pelvok::fitting::Context& context);
    // The finishes and options offered before the base run reads them.
    void Options(RunState& run);
    void Texture(const RunState& run);
    void Groove(RunState& run);
    void SizeLeaf(RunState& run);
    void FrontCode(const RunState& run);
    void BuildAndPrice(const RunState& run);
};
