#pragma once
#include "objects/planning/small_furniture.h"

// The occasional piece ORVANEL: it stands on no plinth.
class C_PO_ORVANEL : public pelvok::SimplePiece {
public:
    C_PO_ORVANEL();
    void Run() override;

protected:
    void Prepare() override;
};
