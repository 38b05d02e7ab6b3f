#pragma once
#include <string>

#include "core/C_MASTER_RV.h"
#include "objects/fittings/fitting_frame.h"

// The hinged door fitting of the DREN line. It becomes a double door earlier
// than the standard door, offers a double door of two unequal standard
// leaves, writes the DREN display codes and builds its door over the full
// width of the fitting. Its leaves price themselves; the fitting only flags a
// door too wide for one leaf, so that the next run makes it a double door.
class C_FI_DREHTUER_DREN : public C_MASTER_RV {
public:
    C_FI_DREHTUER_DREN();

    void Run() override;
    // The veneer direction of a single door in the front view.
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;

private:
    void Body(const pelvok::fitting::Context& context);
    // The assembly's variant suffix: unequal leaves of a double door.
    std::string LeafWidths(const std::string& hinge);
    void FrontCodes(const pelvok::fitting::Context& context, const std::string& hinge);
    void FlagTooWide();
};
