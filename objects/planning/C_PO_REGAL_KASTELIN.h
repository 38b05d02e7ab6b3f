#pragma once
#include "core/C_MASTER_PO.h"

// The shelf unit of the KASTELIN line: its plinth is a graphic assembly set in
// from the front, back and sides, and its article depends on that plinth.
class C_PO_REGAL_KASTELIN : public C_MASTER_PO {
public:
    C_PO_REGAL_KASTELIN();
    void Run() override;

private:
    void RunBody();
};
