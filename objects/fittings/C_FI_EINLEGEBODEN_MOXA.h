#pragma once
#include "core/C_MASTER_RV.h"

// The inserted shelf of the MOXA line: a board in the carcase colour priced
// by the cabinet's depth. An article ending in "FI" is ordered and published
// without that ending; its surcharge keeps the whole number as its text.
class C_FI_EINLEGEBODEN_MOXA : public C_MASTER_RV {
public:
    void Run() override;
};
