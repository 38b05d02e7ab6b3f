#pragma once
#include <string>

#include "core/C_MASTER_RV.h"

// Plinth along a row of cabinets (a genline part): takes variant and colour
// from the first cabinet, builds the plinth with its foot plates and feet,
// and sells it as one article over the row's width, or its castors in packs.
class C_GL_SOCKEL : public C_MASTER_RV {
public:
    void Run() override;

private:
    struct RunState;
    void RunBody();
    void Read(RunState& run);
    bool SettleColour(RunState& run, const std::string& choice);
    // Plates, feet and the plinth's assembly; returns the castors the plates need.
    long Build(const RunState& run);
    long BuildPlates(const RunState& run);
    bool SellPlinth(const RunState& run, long castors);
    bool SellCastors(const RunState& run, long castors);
    void SurfaceChecks(const RunState& run);
};
