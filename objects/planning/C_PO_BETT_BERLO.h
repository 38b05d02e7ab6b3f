#pragma once
#include "objects/planning/C_PO_BETT.h"

// The bed of the BERLO line: no overhang, a foot-end board of its own, a head
// part of frame height with an optional backrest behind it that sets the
// bed's depth and top; its feet and side shelves place themselves from the
// table; it has no price-group search.
class C_PO_BETT_BERLO : public C_PO_BETT {
public:
    C_PO_BETT_BERLO();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

protected:
    void ReadLine(RunState& run) override;
    double OuterWidth(const RunState& run) const override;
    double OuterDepth(const RunState& run) const override;
    void Frame(RunState& run) override;
    void Head(RunState& run) override;
    void LyingSurfaceLayout(RunState& run) const override;
    double BackCrossBarY(const RunState& run) const override;
    std::string FootGraphicName(const RunState& run) override;
    FootLayout Feet(const RunState& run) override;
    ShelfPlacement PlaceShelf(const RunState& run, const ShelfSide& side, const std::string& variant, double sw,
                              double sd, double sz) override;
    void PriceGroup(const RunState& run) override;
    double OutlineTop(const RunState& run) const override;
};
