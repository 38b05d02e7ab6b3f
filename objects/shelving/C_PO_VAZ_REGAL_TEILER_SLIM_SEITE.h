#pragma once
#include "objects/shelving/shelving_family.h"

// The slim divider side: a thin upright inside a compartment that stretches
// up across a small gap to the board above, reports missing boards in variant
// mode, and snaps to the grid when dropped.
class C_PO_VAZ_REGAL_TEILER_SLIM_SEITE : public pelvok::shelving::ShelvingPart {
public:
    C_PO_VAZ_REGAL_TEILER_SLIM_SEITE();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    void RunBody();
};
