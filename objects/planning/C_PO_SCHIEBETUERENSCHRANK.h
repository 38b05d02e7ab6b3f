#pragma once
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
    void RunBody();
    bool AlignByDropBody(long side, double matrix[4][4]);

    // Settles finish 521 and returns it.
    std::string FrontVariant(const std::string& constructionType);
    void SideExtension(const std::string& frontVariant, const std::string& extensionMode);
    bool UnitBeside(double x, double direction);
};
