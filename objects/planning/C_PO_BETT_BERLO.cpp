/*
 * Supplies the BERLO bed's own steps to the base bed run, from reading the backrest's depth,
 * position, height and level out of the carcase-type table to placing its feet and side shelves.
 * ReadLine works out the backrest's back offset k, and OuterDepth, Frame, Head,
 * LyingSurfaceLayout, BackCrossBarY, Feet and PlaceShelf all keep that strip of depth free at the
 * back. Head sets topAddition, which OutlineTop adds to the bed's height, so the outline's top
 * depends on Head having run. Each placement reads the sizes the bed has after resizing (width,
 * depth, height).
 */
#include "objects/planning/C_PO_BETT_BERLO.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

using namespace pelvok;

namespace {

// Part rows of the carcase-type table that the lookups below read.
const std::string PART_BACKREST = "Bettkopfteillehne";
const std::string PART_BED_FRAME = "Bettrahmen";
const std::string PART_BED_FOOT = "Bettfuss";

const std::string FEAT_FOOT_END_GRAPHIC = "PELVOK_GRAFIKNAME_BETTFUSSTEIL_S";
const std::string FEAT_BACKREST_GRAPHIC = "PELVOK_GRAFIKNAME_BETTKOPFTEIL_LEHNE_S";

const std::string FOOT_END_ASSEMBLY = "Grafik_Bettfussteil";
const std::string FOOT_END_GRAPHIC = "Bettfussteil_";
const std::string BACKREST_ASSEMBLY = "Grafik_Bettkopfteillehne";
const std::string BACKREST_GRAPHIC = "Bettkopfteillehne_";

// Fixed child index pairs of the foot-end board, the high head part and the backrest, passed to
// bett::PlaceAssembly.
constexpr ChildPair FOOT_END_BOARD{765456, 51213};
constexpr ChildPair FRAME_HIGH_HEAD{454554, 8513};
constexpr ChildPair HEAD_BACKREST{2, 1};

// The BERLO feet stand this much higher than the foot height option.
constexpr double FOOT_HEIGHT_ADDITION = 7.0;

}  // namespace

C_PO_BETT_BERLO::C_PO_BETT_BERLO() : C_PO_BETT(cls::C_PO_BETT_BERLO) {}

void C_PO_BETT_BERLO::Run() {
    // The base bed's step sequence runs with this class's overrides in place.
    RunFrame(__LINE__, "C_PO_BETT_BERLO::Run", [&] { RunBody(); });
}

// Drops like every bed, by the model's align table; a failure in the frame reports false.
bool C_PO_BETT_BERLO::SetAlignByDrop(long side, double matrix[4][4]) {
    return ReportFrame(__LINE__, "C_PO_BETT_BERLO::SetAlignByDrop", false,
                       [&] { return bett::AlignByModelTable(*this, side, matrix); });
}

void C_PO_BETT_BERLO::ReadLine(RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    auto backrest = [&](const std::string& column) {
        return info->CtpTableGetInfoValue(this, column, 0.0, run.head, PART_BACKREST, true);
    };
    run.bd = backrest(keys::DIMY_D);
    run.by = backrest(keys::POSY_D);
    run.bh = backrest(keys::DIMZ_D);
    run.bz = backrest(keys::POSZ_D);
    // The part of the backrest's depth that lies behind its position, e.g. bd 100 and by 80 give k
    // 20, the strip the bed keeps behind its frame.
    run.k = run.bd - run.by;
}

double C_PO_BETT_BERLO::OuterWidth(const RunState& run) const { return 2.0 * run.bs + run.lx; }

// With fe 60, ly 2000, hd 80 and k 20 the bed is 2160 deep.
double C_PO_BETT_BERLO::OuterDepth(const RunState& run) const { return run.fe + run.ly + run.hd + run.k; }

void C_PO_BETT_BERLO::Frame(RunState& run) {
    run.a = run.depth - run.hd;
    run.z0 = run.height - run.fh;
    // The frame stops k short of the back, so the backrest strip stays free.
    bett::PlaceAssembly(this, bett::FRAME_ASSEMBLY, bett::FRAME, run.width, run.depth - run.k, run.fh, 0.0, 0.0,
                        run.z0);
    F_SS(FEAT_FOOT_END_GRAPHIC, FOOT_END_GRAPHIC + run.footEnd);
    // The foot-end board is a separate assembly at the front (y 0), fe deep and of frame height.
    bett::PlaceAssembly(this, FOOT_END_ASSEMBLY, FOOT_END_BOARD, run.width, run.fe, run.fh, 0.0, 0.0, run.z0);
}

// The head part is of frame height; a backrest row adds the backrest behind
// it, which stands above the bed by its height less its level.
void C_PO_BETT_BERLO::Head(RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    const std::string headGraphic =
        info->CtpTableGetInfoValue(this, keys::GRAFIK_ZUSATZ_S, run.head, run.head, PART_BED_FRAME, true);
    F_SS(bett::HEAD_GRAPHIC_FEATURE, bett::HEAD_GRAPHIC + headGraphic);
    // The head part stands directly in front of the backrest strip, its back at depth - k.
    bett::PlaceAssembly(this, bett::HEAD_ASSEMBLY, FRAME_HIGH_HEAD, run.width, run.hd, run.fh, 0.0,
                        run.depth - run.hd - run.k, run.z0);

    const std::string backrest =
        info->CtpTableGetInfoValue(this, keys::GRAFIK_ZUSATZ_S, "", run.head, PART_BACKREST, true);
    if (backrest.empty()) {
        // Nothing of a backrest chosen before may stay named.
        FeatureDelFeature(FEAT_BACKREST_GRAPHIC);
        run.topAddition = 0.0;
        return;
    }
    F_SS(FEAT_BACKREST_GRAPHIC,
         BACKREST_GRAPHIC + backrest +
             info->ZweiBereicheTableGetInfoValue(this, names::SURCHARGE_TABLE_SUFFIX, run.head, run.width, run.height));
    // The backrest is inset by bx at each side, so it is width - 2·bx wide and sits at the very
    // back of the bed, bz below the bed's height.
    const double bx = info->CtpTableGetInfoValue(this, keys::POSX_D, 0.0, run.head, PART_BACKREST, true);
    bett::PlaceAssembly(this, BACKREST_ASSEMBLY, HEAD_BACKREST, run.width - 2.0 * bx, run.bd, run.bh, bx,
                        run.depth - run.bd, run.height - run.bz);
    // The backrest reaches bh - bz above the bed's height, e.g. bh 30 and bz 10 give 20.
    run.topAddition = run.bh - run.bz;
}

void C_PO_BETT_BERLO::LyingSurfaceLayout(RunState& run) const {
    run.lyingY = run.fe;
    // The lying depth is what lies between the foot-end board and the head part, less the backrest
    // strip.
    run.ld = run.depth - run.fe - run.k - run.hd;
}

double C_PO_BETT_BERLO::BackCrossBarY(const RunState& run) const {
    // Back cross-bar position measured from the back, shifted forward by the backrest strip and by
    // half the bar's depth.
    return run.depth - (run.thy + run.k) - run.td / 2.0;
}

std::string C_PO_BETT_BERLO::FootGraphicName(const RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    return bett::FOOT_GRAPHIC +
           info->CtpTableGetInfoValue(this, keys::GRAFIK_ZUSATZ_S, "", run.foot, PART_BED_FOOT, true) +
           info->ZweiBereicheTableGetInfoValue(this, names::SURCHARGE_TABLE_SUFFIX, run.foot, run.width, run.height);
}

C_PO_BETT_BERLO::FootLayout C_PO_BETT_BERLO::Feet(const RunState& run) {
    FootLayout f;
    f.height = run.fo + FOOT_HEIGHT_ADDITION;
    // With a corner bracket each foot is centred p in from the corners; span runs from the left
    // foot's outer edge to the right one's, e.g. width 1600, p 100, fd 60 give x 70 and span 1460,
    // ending at 1530.
    if (run.hasBracket) {
        const double p = run.bracketFoot;
        f.span = run.width - 2.0 * p + run.fd;
        f.x = p - run.fd / 2.0;
        f.frontY = p - run.fd / 2.0;
        f.backY = run.ld + run.lyingY - p;
        return f;
    }
    // Without a bracket the feet start from the foot row's table x (default tx), and the feet are
    // centred on the front and back cross bars.
    const double start = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::POSX_D, run.tx, run.foot, "", true);
    f.span = run.width - 2.0 * start - 2.0 * run.footInset;
    f.x = run.footInset + start;
    f.frontY = run.tvy - run.fd / 2.0;
    f.backY = run.depth - (run.thy + run.k) - run.fd / 2.0;
    return f;
}

C_PO_BETT_BERLO::ShelfPlacement C_PO_BETT_BERLO::PlaceShelf(const RunState& run, const ShelfSide& side,
                                                            const std::string& variant, double sw, double sd,
                                                            double sz) {
    CPO_QZ* self = this;
    CQzInfoCenter* info = GetQzInfoCenter();
    const double sx = info->CtpTableGetInfoValue(self, keys::POSX_D, 0.0, variant, "", true);
    const double so = info->CtpTableGetInfoValue(self, keys::POSZ_D, 0.0, variant, "", true);
    const bool flushBack =
        info->CtpTableGetInfoValue(self, keys::BETT_SEITENABLAGE_HINTERKANTE_BUENDIG_L, 0L, variant, "", true) != 0;
    ShelfPlacement p;
    // A left shelf's right edge lies at bs + sx, a right shelf's left edge at width - bs - sx.
    p.x = side.left ? sx + run.bs - sw : run.width - run.bs - sx;
    // A flush-back shelf ends at the frame's back (depth - k); any other ends the fixed gap in
    // front of the lying surface's back.
    p.y = flushBack ? (run.depth - run.k) - sd : run.ld + run.lyingY - bett::SHELF_BACK_GAP - sd;
    p.z = run.height - sz + run.bs + so;
    p.bgName = side.bgName + info->CtpTableGetInfoValue(self, keys::BG_ZUSATZ_S, "", variant, "", true);
    // The variant's table entry overrides the side's default position text.
    p.position = info->CtpTableGetInfoValue(self, keys::BETT_SEITENABLAGE_POSITION_S, side.position, variant, "", true);
    return p;
}

// The BERLO bed has no price-group search; its group stays as it is.
void C_PO_BETT_BERLO::PriceGroup(const RunState&) {}

// The outline's top is the bed's height plus what Head set above it.
double C_PO_BETT_BERLO::OutlineTop(const RunState& run) const { return run.height + run.topAddition; }
