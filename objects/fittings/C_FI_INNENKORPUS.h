#pragma once
#include "core/C_MASTER_RV.h"

// A box inside a wardrobe that holds inner drawers: it tells their drawer
// boxes the insets they keep, takes the carcase colour inside when the cabinet
// asks for it, and builds and prices itself after the side of the fitting its
// area stands at. Outside an area it does nothing at all.
class C_FI_INNENKORPUS : public C_MASTER_RV {
public:
    void Run() override;
};
