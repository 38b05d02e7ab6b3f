#pragma once
#include "core/C_MASTER_PO.h"

// The shelf unit: it stands on a plinth plate made as a genline, in the
// shelf's colour as the catalogue maps it, unless its type is sold without a
// plinth. A rotated type ("...GEDREHT") is sold as the unrotated article.
class C_PO_REGAL : public C_MASTER_PO {
public:
    C_PO_REGAL();
    void Run() override;

private:
    void RunBody();
};
