#pragma once
#include <string>

#include "objects/shelving/shelving_family.h"
#include "objects/shelving/shelving_fronts.h"

// Hinged-door front of the shelving system. Dropped onto a shelf board, it
// spans the opening up to the next shelf side, takes the depth of the boards
// it stands between and builds the compartment behind it: with or without a
// back panel, at the rear, or with a front on both faces. Single or double
// door by width, the article of each leaf and the rear front's surcharge.
//
// The flap front (C_PO_VAZ_REGALFRONT_KLAPPE) is the same design; it replaces
// the steps that differ.
class C_PO_VAZ_REGALFRONT_DREHTUER : public pelvok::shelving::ShelvingPart {
public:
    C_PO_VAZ_REGALFRONT_DREHTUER();

    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double matrix[4][4]) override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

    // Pairs and print offset where the two fronts differ.
    struct Layout {
        long graphicMain, graphicSub;
        long compartmentMain, compartmentSub;
        double printShift;  // first X shift of the front code
    };

protected:
    explicit C_PO_VAZ_REGALFRONT_DREHTUER(long classId);

    // Everything one run decides, in the order the run decides it.
    struct RunState {
        pelvok::shelving_fronts::Finishes finishes;
        std::string constructionType;
        double width = 0, depth = 0, height = 0;
        std::string hinge;
        double rearAllowance = 17, frontAllowance = 19;
        std::string rotation, bothSided;
        pelvok::shelving_fronts::Animations animations;
        bool atRear = false, withoutBack = false, withBack = false, mirrored = false;
        // A both-sided front has a face at the rear too.
        bool BothFaces() const { return !bothSided.empty(); }
    };

    void RunBody();

    // --- the steps the flap replaces ---------------------------------------
    virtual const Layout& Parts() const;
    virtual void ReadFrontFinishes(RunState& run);
    virtual void ReadVeneer(RunState& run);
    // The in-front and behind scans for a sliding door apply to these types.
    virtual bool ScansInFront(const std::string& frontType) const;
    virtual bool ScansBehind(const std::string& frontType) const;
    virtual double MinimumDepth() const { return 0.0; }
    virtual void ChooseHinge(RunState& run);
    virtual void BothSided(RunState& run) const;
    virtual bool AnimationHiddenByBothSided() const { return true; }
    virtual void AfterCompartment(const RunState& run);
    virtual void Articles(RunState& run);
    // The front's own code and that of its rear face in the front view.
    virtual std::string PrintOwn() const;
    virtual std::string PrintRear() const;
    virtual bool WidthShiftsPrint() const { return true; }

    // --- the steps both fronts run -------------------------------------------
    // Boxes, grid and the width up to the next shelf side.
    void Opening(RunState& run);
    // The depth between the boards, the animations and the supports.
    void BetweenBoards(RunState& run);
    void FrontType(RunState& run);
    void Features(RunState& run);
    void Assemblies(const RunState& run);
    std::string Article(const RunState& run, double width, const std::string& hinge, long classLong,
                        bool rounded) const;
    // The article and what comes with it, or none of it.
    void KeepArticle(const RunState& run, const std::string& article);
    void DropArticle();
    CPO_QZ* RearSurcharge(const std::string& article, long main, long sub, double width, double height);
};
