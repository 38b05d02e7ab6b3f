#pragma once
#include "core/C_MASTER_RV.h"

// Front of the VORDANE design, meeting its neighbour front in the middle: its
// left and right display codes show the joint at the meeting edge and carry
// the handle's graphic suffix.
class C_RV_FRONT_VORDANE : public C_MASTER_RV {
public:
    void Run() override;
};
