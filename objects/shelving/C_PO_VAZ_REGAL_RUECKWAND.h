#pragma once
#include "objects/shelving/shelving_family.h"

// The back panel of a shelving compartment. It stretches to the next side on
// its right and the next board above, wants parts on all four sides, refuses
// a second panel just behind it, turns into a front-mounted panel in the
// front half of the board below, and builds the compartment beside it. Its
// marker key tells the initialisation module that the shelf has a back.
class C_PO_VAZ_REGAL_RUECKWAND : public pelvok::shelving::ShelvingPart {
public:
    C_PO_VAZ_REGAL_RUECKWAND();

    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double matrix[4][4]) override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    // Everything one run decides, in the order the run decides it.
    struct RunState;

    void RunBody();
    void ReadFinishes(RunState& run);
    void FinishOptions(RunState& run);
    void Stretch(RunState& run);
    void ReadNeighbours(RunState& run);
    void Graphic(const RunState& run);
    void Compartment(const RunState& run);
};
