#pragma once
#include "objects/shelving/C_PO_VAZ_REGALFRONT_DREHTUER.h"

// Flap front of the shelving system: the hinged-door front's design with a
// flap hinged below, at least 150 deep, a stop on the board below it and one
// article whatever its width.
class C_PO_VAZ_REGALFRONT_KLAPPE : public C_PO_VAZ_REGALFRONT_DREHTUER {
public:
    C_PO_VAZ_REGALFRONT_KLAPPE();

    void Run() override;

protected:
    const Layout& Parts() const override;
    void ReadFrontFinishes(RunState& run) override;
    void ReadVeneer(RunState& run) override;
    bool ScansInFront(const std::string& frontType) const override;
    bool ScansBehind(const std::string& frontType) const override;
    double MinimumDepth() const override;
    void ChooseHinge(RunState& run) override;
    void BothSided(RunState& run) const override;
    bool AnimationHiddenByBothSided() const override { return false; }
    void AfterCompartment(const RunState& run) override;
    void Articles(RunState& run) override;
    std::string PrintOwn() const override;
    std::string PrintRear() const override;
    bool WidthShiftsPrint() const override { return false; }
};
