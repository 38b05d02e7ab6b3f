#pragma once
#include "objects/shelving/shelving_family.h"

// The slim divider set: a board and upright as one piece without an article
// of its own. It takes its size as it is and only checks its neighbours.
class C_PO_VAZ_REGAL_TEILER_SLIM_SET : public pelvok::shelving::ShelvingPart {
public:
    C_PO_VAZ_REGAL_TEILER_SLIM_SET();

    void Run() override;

private:
    void RunBody();
};
