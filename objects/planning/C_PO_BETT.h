#pragma once
#include <string>

#include "core/C_MASTER_PO.h"
#include "core/module_numbers.h"

namespace pelvok::bett {

// The head part's graphic name, and the table of the size-dependent graphic codes.
inline const std::string HEAD_GRAPHIC_FEATURE = "PELVOK_GRAFIKNAME_BETTKOPFTEIL_S";

// A child's fixed index pair.
using Pair = ChildPair;

// What every bed builds alike: the frame and the head part's assembly, the
// beginnings of the head and foot graphic names, and the gap between a side
// shelf and the back of the lying surface.
inline constexpr Pair FRAME{1, 0};
inline const std::string FRAME_ASSEMBLY = "Bettrahmen";
inline const std::string HEAD_ASSEMBLY = "Grafik_Bettkopfteil";
inline const std::string HEAD_GRAPHIC = "Bettkopfteil_";
inline const std::string FOOT_GRAPHIC = "Bettfuss_";
inline constexpr double SHELF_BACK_GAP = 40.0;

// The assembly `name` at pair p, sized and placed in the bed.
CPO_QZ* PlaceAssembly(CPO_QZ* bed, const std::string& name, Pair p, double dx, double dy, double dz, double x,
                      double y, double z);

// What one run of a bed reads from its options and the carcase-type table
// and works out from them. The sizes are the bed's own once it is resized.
struct RunState {
    std::string model;
    std::string type;

    // Finishes (options) of the bed.
    std::string lyingWidth;   // 541: a number as text
    std::string lyingLength;  // 542: a number as text
    std::string frame;        // 543
    std::string foot;         // 544
    std::string footEnd;      // 545
    std::string head;         // 546
    std::string family;       // 547: only its finish family is used
    std::string upholstery;   // 548
    std::string crossBarRow;  // 549
    std::string heightRow;    // 550
    std::string bracket;      // 551
    std::string headAddRow;   // 552
    std::string footHeight;   // 553: a number as text
    std::string footTexture;  // 554
    std::string shelfLeft;    // 555
    std::string shelfRight;   // 556

    // Quantities of the table (see the constants in the source).
    double lx = 0, ly = 0;        // lying surface
    double heightRowValue = 0;    // bed height of the frame row, 0 without a row
    double bs = 0;                // side rail width
    double ue = 0;                // overhang
    double fe = 0;                // foot-end depth
    double hd = 0;                // head depth
    double rk = 0;                // frame shortening
    double vi = 0;                // inner offset
    double fd = 0;                // foot depth
    double fh = 0;                // frame height
    double hh = 0;                // head height
    double fo = 0;                // foot height
    double sh = 0;                // standard foot height
    double tx = 0, td = 0;        // cross-bar inset and depth
    double tvy = 0, thy = 0;      // front and back cross-bar position
    double th = 0, tz = 0;        // cross-bar height and level
    double md = 0;                // mattress depth
    double bracketHeight = 0;
    double bracketFoot = 0;       // foot position from the corner
    double footInset = 0;
    // The BERLO backrest: depth, position, height, level; k its back offset.
    double bd = 0, by = 0, bh = 0, bz = 0, k = 0;

    // Sizes applied (or kept) by this run.
    double outerWidth = 0, outerDepth = 0, outerHeight = 0;
    double width = 0, depth = 0, height = 0;  // DimX, DimY, DimZ after resizing

    // Layout of the frame and the lying surface.
    double a = 0;        // front of the head part
    double z0 = 0;       // underside of the frame
    double zT = 0;       // cross-bar level
    double x0 = 0;       // left end of the lying surface
    double lyingY = 0;   // front of the lying surface
    double L = 0;        // inner width
    double ld = 0;       // lying depth
    bool hasBracket = false;
    double topAddition = 0;  // what stands above the bed's height (val::DRAWN_ADDITION_Z)
};

// Where the feet stand (both the same size).
struct FootLayout {
    double span = 0;
    double x = 0;
    double frontY = 0;
    double backY = 0;
    double height = 0;
};

// One side shelf as the bed places it.
struct ShelfPlacement {
    double x = 0, y = 0, z = 0;
    std::string bgName;
    std::string position;
};

// The fixed data of one side of the bed.
struct ShelfSide {
    bool left;
    long mainIndex;
    long subIndex;
    std::string suffix;    // of the graphic name
    std::string bgName;    // assembly name on the shelf
    std::string position;  // position text on the shelf
};

}  // namespace pelvok::bett

// The bed: sized from its lying surface, it keeps its centre across and its
// head end when the user changes the lying surface. It builds its frame, head
// part, cross bars or corner bracket, feet and lying-surface bodies, up to
// two side shelves, its article number from short codes, its surcharges and
// price group; it aligns itself on a drop by the model's align table and
// draws its height into the front view.
//
// The run is one order of steps; the steps in which the BERLO bed differs
// are virtual (C_PO_BETT_BERLO).
class C_PO_BETT : public C_MASTER_PO {
public:
    C_PO_BETT();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;
    bool EvaluateData4Print(CQzExportViewData* view, double matrix[4][4]) override;

protected:
    using RunState = pelvok::bett::RunState;
    using FootLayout = pelvok::bett::FootLayout;
    using ShelfPlacement = pelvok::bett::ShelfPlacement;
    using ShelfSide = pelvok::bett::ShelfSide;

    // A variant carries its own class id as a key.
    explicit C_PO_BETT(long classKey);

    void RunBody();

    // --- steps of the line ------------------------------------------------------
    // Reads what only this line reads.
    virtual void ReadLine(RunState& run);
    virtual double OuterWidth(const RunState& run) const;
    virtual double OuterDepth(const RunState& run) const;
    virtual void Frame(RunState& run);
    virtual void Head(RunState& run);
    // Front and depth of the lying surface (lyingY, ld).
    virtual void LyingSurfaceLayout(RunState& run) const;
    virtual double BackCrossBarY(const RunState& run) const;
    virtual std::string FootGraphicName(const RunState& run);
    virtual FootLayout Feet(const RunState& run);
    virtual ShelfPlacement PlaceShelf(const RunState& run, const ShelfSide& side, const std::string& variant,
                                      double sw, double sd, double sz);
    virtual void PriceGroup(const RunState& run);
    virtual double OutlineTop(const RunState& run) const;

private:
    void Read(RunState& run);
    void Resize(RunState& run);
    void ElementBox(const RunState& run);
    void LyingSurface(RunState& run);
    void BracketOrCrossBars(RunState& run);
    void PlaceFeet(const RunState& run);
    void Shelves(const RunState& run);
    void Shelf(const RunState& run, const ShelfSide& side, const std::string& variant);
    void ArticleNumber(const RunState& run);
    void Surcharges(const RunState& run);
    void Outline(const RunState& run);
};

namespace pelvok::bett {

// The drop of the beds and the bedside table: placed by the model's align
// table beside the hit, else beside the hit as any piece.
bool AlignByModelTable(CPO_MASTERPO& piece, long side, double matrix[4][4]);

}  // namespace pelvok::bett
