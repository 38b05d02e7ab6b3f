#pragma once
#include "objects/planning/C_PO_DREHTUERENSCHRANK.h"

// The L-shaped corner wardrobe of the hinged-door range: its left leg runs
// along the back wall to a wardrobe on its left, its right leg forward to a
// wardrobe in front of it. Built as the hinged-door wardrobe, with its own
// legs, front, sides and plinth genlines.
class C_PO_DREHTUERENSCHRANK_ECK : public C_PO_DREHTUERENSCHRANK {
public:
    C_PO_DREHTUERENSCHRANK_ECK();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;
    void PreFirstRun() override;
    void Grundanbauverhalten() override;

protected:
    void ReadLegs(RunState& run) override;
    CQzPoint3D RightProbeStart(const RunState& run) const override;
    CQzPoint3D RightProbeDirection() const override;
    void PrepareFillers(const RunState& run) override;
    std::vector<std::string> PlinthGenlines() const override;
    bool AcceptsFront(const RunState& run) override;
    FrontHinge ChooseHinge(const RunState& run) override;
    FrontArea SizeFront(const RunState& run) const override;
    SidePlacement LeftSide(const RunState& run) const override;
    void PlaceRightSide(CPO_QZ& side, const RunState& run) const override;
    double OutlineRight(const RunState& run) const override;
    void ShiftBesideLeftPiece(double middleSide) override;
};
