#pragma once
#include <string>

#include "core/C_MASTER_PO.h"

// The wardrobe with sliding doors. It builds no sides, plinth or front article
// of its own: it settles its front variant, writes the offsets and side
// extensions its front area and the host's assemblies read, keeps clear of the
// ceiling, offers lighting, visible back wall and side fillers, and leaves the
// doors to its one child, the sliding-door front area.
class C_PO_SCHIEBETUERENSCHRANK : public C_MASTER_PO {
public:
    C_PO_SCHIEBETUERENSCHRANK();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    // What one run works with.
    struct RunState {
        std::string constructionType;
        std::string frontVariant;   // finish 521, as settled
        std::string extensionMode;  // finish 522
        double frontSetback = 0;    // the front stands this far behind the body's front
        bool unitLeft = false, unitRight = false;  // a unit stands beside that side
        double backWallDepth = 0;                  // added depth of a visible back wall
    };

    void RunBody();
    bool AlignByDropBody(long side, double matrix[4][4]);

    void Prepare(RunState& run);
    void NoPlinth();
    void FullWidth(const RunState& run);
    void WallDistanceAndFittings();
    void SideOffsets(RunState& run);
    void ContactAndCeiling();
    void FindUnitsBeside(RunState& run);
    void LightingAndBackWall(RunState& run);
    void Fillers(const RunState& run);
    void FrontArea(const RunState& run);
    void Outline(const RunState& run);

    // Settles finish 521 and returns it.
    std::string FrontVariant(const std::string& constructionType);
    void SideExtension(const std::string& frontVariant, const std::string& extensionMode);
    bool UnitBeside(double x, double direction);
};
