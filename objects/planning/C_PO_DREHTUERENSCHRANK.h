#pragma once
#include <string>
#include <vector>

#include "core/C_MASTER_PO.h"
#include "objects/planning/drehtuerenschrank_common.h"

// The free-standing hinged-door wardrobe. Wardrobes stand in rows: each one
// shares a middle side with its left neighbour, keeps its plinth clear of
// neighbours of another size and closes gaps to walls and ceiling.
//
// The run is a fixed order of steps; the geometry steps are virtual so that
// the corner wardrobe (C_PO_DREHTUERENSCHRANK_ECK) replaces its legs, front,
// sides and plinth genlines and keeps the rest.
class C_PO_DREHTUERENSCHRANK : public C_MASTER_PO {
public:
    C_PO_DREHTUERENSCHRANK();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;
    void PreFirstRun() override;

    virtual void Grundanbauverhalten();

protected:
    using RunState = pelvok::drehtuerenschrank::RunState;
    using FrontArea = pelvok::drehtuerenschrank::FrontArea;
    using FrontHinge = pelvok::drehtuerenschrank::FrontHinge;
    using SidePlacement = pelvok::drehtuerenschrank::SidePlacement;

    // A variant carries its own class id as a key.
    explicit C_PO_DREHTUERENSCHRANK(long classKey);

    // The bodies of the operations above; each class wraps them in its own frame.
    void RunBody();
    void AddOnBody();
    bool AlignByDropBody(long side, double matrix[4][4]);
    void PreFirstRunBody();

    // --- geometry steps a variant replaces ---------------------------------
    // Reads the leg sizes of this run; the straight wardrobe has none.
    virtual void ReadLegs(RunState& run);
    // Where the probe for a right neighbour starts and where it looks.
    virtual CQzPoint3D RightProbeStart(const RunState& run) const;
    virtual CQzPoint3D RightProbeDirection() const;
    // Before the fillers: what they must see of this run.
    virtual void PrepareFillers(const RunState& run);
    virtual std::vector<std::string> PlinthGenlines() const;
    // Whether the front type can be built; when not, the front is withdrawn.
    virtual bool AcceptsFront(const RunState& run);
    // Decides the hinge and writes the hinge feature.
    virtual FrontHinge ChooseHinge(const RunState& run);
    virtual FrontArea SizeFront(const RunState& run) const;
    virtual SidePlacement LeftSide(const RunState& run) const;
    virtual void PlaceRightSide(CPO_QZ& side, const RunState& run) const;
    virtual double OutlineRight(const RunState& run) const;
    // A drop beside a piece of another size on the wardrobe's left.
    virtual void ShiftBesideLeftPiece(double middleSide);

    // Nothing of the front may outlive it.
    void WithdrawFront();

private:
    CPO_QZ* ProbeForWardrobe(const CQzPoint3D& start, const CQzPoint3D& direction, double length);

    void Prepare(RunState& run);
    void FindNeighbours(RunState& run);
    void WritePlinthInsets(const RunState& run);
    void Fillers(RunState& run);
    void Plinth(const RunState& run);

    // The front, step by step.
    void Front(RunState& run);
    CPO_QZ* FrontAreaAssembly(const RunState& run, const FrontHinge& hinge, const FrontArea& area, double height);
    std::string FrontArticle(const RunState& run, const FrontArea& area, std::string hinge);
    CPO_QZ* FrontSurcharge(const RunState& run, const std::string& article, const FrontArea& area, double height);
    struct FrontComponent;
    std::vector<FrontComponent> FrontComponents(const RunState& run);
    void FrontOrderTexts(CPO_QZ& surcharge, const std::vector<FrontComponent>& components);
    void FrontPriceGroups(const RunState& run, CPO_QZ& surcharge, const std::vector<FrontComponent>& components);
    void FrontVeneer(const std::vector<FrontComponent>& components);

    void Sides(const RunState& run);
    void Outline(const RunState& run);
};
