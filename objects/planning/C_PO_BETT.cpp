/*
 * Builds a bed from its finishes and a carcase-type table. Read gathers option texts and table
 * sizes into a RunState. Resize sets the outer size from the lying surface, and ArticleNumber
 * writes this run's article before the base run. The children are then placed in turn: frame,
 * head, element box, lying bodies, bracket or cross bars, feet and side shelves. Surcharges, price
 * group and outline come last. Alignment on drop first tries the model's align table and otherwise
 * uses the master piece's drop.
 */
#include "objects/planning/C_PO_BETT.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"

using namespace pelvok;

namespace {

// A size option that reads below this is no size (empty or not a number).
constexpr double NO_SIZE = 1.0;

// The lower end of the bed's width range is its width less this, or less the
// narrow margin for the narrowest lying surface; the lower end of its depth
// range is its depth less 100.
constexpr double WIDTH_RANGE_MARGIN = 200.0;
constexpr double WIDTH_RANGE_MARGIN_NARROW = 100.0;
// Compared as text with the lying-width option, so only that exact text selects the narrow margin.
// For an outer width of 1200 the lower limit is 1100 with it and 1000 without it.
const std::string NARROW_LYING_WIDTH = "1000";
constexpr double DEPTH_RANGE_MARGIN = 100.0;

// Features of the bed.
const std::string FEAT_BED_LYING_DX = "PELVOK_BETT_AUSF_LIEGEFLAECHE_DX_S";
const std::string FEAT_BED_LYING_DY = "PELVOK_BETT_AUSF_LIEGEFLAECHE_DY_S";
const std::string FEAT_BED_DIMX = "PELVOK_BETT_DIMX_D";
const std::string FEAT_BED_DIMY = "PELVOK_BETT_DIMY_D";
const std::string FEAT_BED_FOOT_END = "PELVOK_BETT_AUSF_FUSSTEIL_S";
const std::string FEAT_BED_HEAD = "PELVOK_BETT_AUSF_KOPFTEIL_S";
const std::string FEAT_BED_FOOT_GRAPHIC = "PELVOK_GRAFIKNAME_BETTFUSS_S";
const std::string FEAT_BED_FOOT_TEXTURE = "PELVOK_BG_TEXTURES_ZUSATZ_BETTFUSS_S";
const std::string FEAT_BED_SHELF_LEFT = "PELVOK_GRAFIKNAME_BETT_ABLAGE_LINKS_S";
const std::string FEAT_BED_SHELF_RIGHT = "PELVOK_GRAFIKNAME_BETT_ABLAGE_RECHTS_S";

// Rows and parts of the carcase-type table.
const std::string ROW_SIDE_RAIL = "Bettseite";
const std::string ROW_CROSS_BAR = "Traverse";
const std::string ROW_CROSS_BAR_FRONT = "TraverseVorne";
const std::string ROW_CROSS_BAR_BACK = "TraverseHinten";
const std::string ROW_MATTRESS = "Matratzentiefe";
const std::string ROW_BRACKET = "BettEckwinkel";
const std::string ROW_BED = "Bett";
const std::string PART_OVERHANG = "Ueberstand";
const std::string PART_FRAME_SHORTENING = "Rahmenkuerzung";
const std::string PART_INNER_OFFSET = "VersatzInnen";
const std::string PART_STANDARD_FOOT = "Standard";
const std::string PART_FOOT_FROM_CORNER = "FusspositionAusEcke";
const std::string PART_FOOT_INSET = "vonBettseiteInnen";
const std::string PART_START_CODE = "Startcode";
const std::string PART_VARIABLE = "Variable";
// Used when the table has no height row for the chosen bracket, or no foot-from-corner row for the
// bracket.
constexpr double DEFAULT_CORNER_BRACKET_HEIGHT = 91.5;
constexpr double DEFAULT_CORNER_BRACKET_FOOT = 66.0;

// Children.
constexpr ChildPair HEADBOARD{2, 1};
constexpr ChildPair BED_ELEMENT_BOX{87455, 21321};
constexpr ChildPair LYING_BODY_FIRST{654, 35425};
constexpr ChildPair LYING_BODY_SECOND{655, 35426};
constexpr ChildPair CORNER_BRACKET{54, 12};
constexpr ChildPair CORNER_BRACKET_SURCHARGE{44, 121};
constexpr ChildPair CROSS_BAR_FRONT{3, 2};
constexpr ChildPair CROSS_BAR_BACK{4, 3};
constexpr ChildPair FRONT_FEET{45, 13};
constexpr ChildPair BACK_FEET{46, 14};

const std::string FRAME_ROUNDED = "_Rundung";
const std::string CORNER_BRACKET_ASSEMBLY = "Grafik_BettEckwinkel";
const std::string CROSS_BAR_ASSEMBLY = "Grafik_Traverse";
const std::string FEET_ASSEMBLY = "Grafik_Bettfuss";
const std::string SHELF_GRAPHIC = "Seitenablage_";
const std::string NO_SHELF = "ohne_Seitenablage";
const std::string BED_PRICE_GROUPS = "Bett";

// Two lying-surface bodies from this inner width on; the bodies are this
// high and lie this far below the cross bars' top.
constexpr double SPLIT_LYING_FROM = 1800.0;
constexpr double LYING_BODY_HEIGHT = 180.0;
constexpr double LYING_BODY_DROP = 20.0;
// A side shelf reaches this far over the side rail.
constexpr double SHELF_OVERLAP = 5.0;

// The dimension line of the front view.
constexpr double CM_PER_MM = 0.1;
constexpr double DIMENSION_TEXT_LEFT = 50.0;
// The host's dimension takes its direction as the number of the axis it runs
// along: the bed's height runs along Z.
constexpr long DIMENSION_ALONG_Z = 3;
constexpr long DIMENSION_FLAG = 0;

// The align table's name is the model text followed by this suffix, as built in AlignByModelTable.
const std::string ALIGN_TABLE_SUFFIX = "-align";
constexpr long ALIGN_MODE = 11;
constexpr long ALIGN_ANY = 0;
constexpr long ALIGN_NONE = -1;

// Lengths count as equal within the shared tolerance, so small rounding in table or option values
// does not trigger a resize, a move or another frame name.
bool SameLength(double a, double b) { return CQzMath3D::Equal(a, b, da_util::LENGTH_TOLERANCE); }

// Turns an option text into a number for the lying width, the lying length and the foot height;
// Resize compares the result with NO_SIZE.
double BedOptionNumber(const std::string& text) { return atof_QZ(text, __LINE__, "C_PO_BETT::Run"); }

// Returns the host element child of the given kind at pair p; it may be null, so every caller
// checks it before sizing.
CPO_QZ* HostElement(CPO_QZ* bed, long kindId, ChildPair p) {
    return GetQzMc()->CreateOrGetChildLO(p.main, p.sub, bed, kindId, names::GLOBAL, nullptr);
}

}  // namespace

// Creates the named assembly at pair p, sets its size and then its position in the bed's
// coordinates, and returns it for any further settings.
CPO_QZ* pelvok::bett::PlaceAssembly(CPO_QZ* bed, const std::string& name, Pair p, double dx, double dy, double dz,
                                    double x, double y, double z) {
    CPO_QZ* a = GetDaUtil()->ErstelleBaugruppe(bed, name, p.main, p.sub);
    a->SetDim(dx, dy, dz);
    a->SetPos(x, y, z);
    return a;
}

C_PO_BETT::C_PO_BETT() : C_PO_BETT(cls::C_PO_BETT) {}

// Seeds zero plinth heights, switches snap and add-on on and sets move mode 0. The default
// constructor passes the bed's own class key, while a derived bed may pass another.
C_PO_BETT::C_PO_BETT(long classKey) {
    AddKey(classKey);
    AddDouble(val::PLINTH_HEIGHT, 0.0, true);
    AddDouble(val::PLINTH_HEIGHT_2, 0.0, true);
    AddLong(val::PIECE_SNAP, 1, true);
    AddLong(val::PIECE_ADDON_ON, 1, true);
    AddLong(val::MOVE_MODE, 0, true);
}

void C_PO_BETT::Run() {
    RunFrame(__LINE__, "C_PO_BETT::Run", [&] { RunBody(); });
}

// Hands the drop to the shared model-table alignment inside the report frame, which is given false
// as its default result.
bool C_PO_BETT::SetAlignByDrop(long side, double matrix[4][4]) {
    return ReportFrame(__LINE__, "C_PO_BETT::SetAlignByDrop", false,
                       [&] { return bett::AlignByModelTable(*this, side, matrix); });
}

// The bed's height as a dimension line, in centimetres, beside its left edge.
bool C_PO_BETT::EvaluateData4Print(CQzExportViewData* view, double matrix[4][4]) {
    // Draws the dimension only into the front view, but the base print runs every time and its
    // result is returned.
    if (DrawsIntoFrontView(*this, view)) {
        const CQzPoint3D p1 = GetP1(), p5 = GetP5(), p2 = GetP2();
        // The text is the distance from P1 to P5 converted to centimetres with one decimal, so 845
        // mm gives "84.5".
        const std::string text = Qz2StringFormat("%.1f", CM_PER_MM * CQzMath3D::Betrag(p1, p5));
        const long style = GetQzMc()->LineStyleGetLineStyleByName(names::CONTINUOUS_LINE, names::GLOBAL);
        // The text sits at the midpoint of P1 and P5, moved 50 to the left.
        const CQzPoint3D textPoint{(p1.x + p5.x) / 2.0 - DIMENSION_TEXT_LEFT, (p1.y + p5.y) / 2.0,
                                   (p1.z + p5.z) / 2.0};
        view->GetGraphicObject()->AddDimLinear(matrix, p1, p5, p2, p1, p5, textPoint, DIMENSION_ALONG_Z, text,
                                               DIMENSION_FLAG, style);
    }
    return CPO_MASTERPO::EvaluateData4Print(view, matrix);
}

// --- the run ------------------------------------------------------------------

void C_PO_BETT::RunBody() {
    RunState run;
    Read(run);
    Resize(run);

    // The align type group is "Bett" followed by the head's table addition; when there is no row,
    // the empty default leaves just "Bett".
    AddString(val::ALIGN_TYPE_GROUP,
              ROW_BED + GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::ALIGN_TYPGRUPPEN_ZUSATZ_S, "", run.head,
                                                                "", true),
              true);
    // The base run prices a shortening by the article number: it must be this
    // run's, not the one an earlier run left (or none on the first run).
    ArticleNumber(run);
    C_MASTER_PO::Run();
    // The contact polygon and the plain pick box are made after the base run and use the resized
    // width, depth and height.
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, GetClassId(), pick::FACE_MASK, false, false);
    GetRvPolygonHelper()->PPQuader12(this, 0.0, 0.0, 0.0, run.width, run.depth, run.height, pick::PLAIN_BOX, false);

    // Each step below reads values that earlier steps left in run. Frame sets a and z0;
    // LyingSurface sets x0, zT, L, ld and lyingY; BracketOrCrossBars sets hasBracket. The feet and
    // shelves use all of these, so the order must stay as it is.
    Frame(run);
    Head(run);
    ElementBox(run);
    LyingSurface(run);
    BracketOrCrossBars(run);
    // The foot graphic name and the foot texture addition are written before the feet are placed.
    F_SS(FEAT_BED_FOOT_GRAPHIC, FootGraphicName(run));
    F_SS(FEAT_BED_FOOT_TEXTURE, GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::BG_TEXTURE_ZUSATZ_S, "",
                                                                    run.footTexture, "", true));
    PlaceFeet(run);
    Shelves(run);
    GetBasicTools()->SetPropertyKeysViaAusfBit(this, run.head, false, false);
    Surcharges(run);
    PriceGroup(run);
    Outline(run);
    // Child runs come last, after every child has been sized and placed.
    ChildRun(0);
}

// Each table lookup returns its given default when no row matches. Some defaults are sizes read
// just before, as bs is for fe and fh is for hh.
void C_PO_BETT::Read(RunState& run) {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    auto finishText = [&](long number) { return util->GetAusfuehrung(this, number, false); };
    auto table = [&](const std::string& column, double def, const std::string& entry, const std::string& part) {
        return info->CtpTableGetInfoValue(this, column, def, entry, part, true);
    };

    run.model = GetStringLocal(val::MODEL, "");
    run.type = GetStringLocal(val::TYPE, "");
    run.lyingWidth = finishText(finish::LIEGEFLAECHE_BREITE);
    run.lyingLength = finishText(finish::LIEGEFLAECHE_LAENGE);
    run.frame = finishText(finish::BETTRAHMEN);
    run.foot = finishText(finish::BETTFUSS);
    run.footEnd = finishText(finish::FUSSTEIL);
    run.head = finishText(finish::KOPFTEIL);
    run.family = finishText(finish::BETT_FAMILIE);
    run.upholstery = finishText(finish::POLSTER);
    run.crossBarRow = finishText(finish::TRAVERSE_POSITION);
    run.heightRow = finishText(finish::BETTHOEHE);
    run.bracket = finishText(finish::ECKWINKEL);
    run.headAddRow = finishText(finish::KOPFTEIL_ZUSATZ);
    run.footHeight = finishText(finish::FUSSHOEHE);
    run.footTexture = finishText(finish::BETTFUSS_TEXTUR);
    run.shelfLeft = finishText(finish::SEITENABLAGE_LINKS);
    run.shelfRight = finishText(finish::SEITENABLAGE_RECHTS);

    // When a text reads below NO_SIZE, Resize leaves that size as it is.
    run.lx = BedOptionNumber(run.lyingWidth);
    run.ly = BedOptionNumber(run.lyingLength);
    // Without a row the height stays as it is: a default of the own height
    // would take the foot difference once more on every run.
    run.heightRowValue = table(keys::DIMZ_D, 0.0, run.frame, run.heightRow);
    run.bs = table(keys::DIMX_D, 0.0, ROW_SIDE_RAIL, "");
    // The foot end's depth defaults to the side rail width when the foot end has no row.
    run.fe = table(keys::DIMY_D, run.bs, run.footEnd, "");
    run.hd = table(keys::DIMY_D, 0.0, run.head, "");
    run.fd = table(keys::DIMY_D, 0.0, run.foot, "");
    run.fh = table(keys::DIMZ_D, 0.0, run.frame, "");
    run.hh = table(keys::DIMZ_D, run.fh, run.head, "");
    // fo is the chosen foot height and sh the standard foot's height. Their difference changes the
    // outer height, and any difference makes the foot article variable.
    run.fo = BedOptionNumber(run.footHeight);
    run.sh = table(keys::DIMZ_D, 0.0, run.foot, PART_STANDARD_FOOT);
    run.tx = table(keys::POSX_D, 0.0, ROW_CROSS_BAR, "");
    run.td = table(keys::DIMY_D, 0.0, ROW_CROSS_BAR, "");
    // The front and back cross-bar positions depend on the chosen cross-bar position row.
    run.tvy = table(keys::POSY_D, 0.0, ROW_CROSS_BAR_FRONT, run.crossBarRow);
    run.thy = table(keys::POSY_D, 0.0, ROW_CROSS_BAR_BACK, run.crossBarRow);
    run.th = table(keys::DIMZ_D, 0.0, ROW_CROSS_BAR, "");
    run.tz = table(keys::POSZ_D, 0.0, ROW_CROSS_BAR, run.heightRow);
    run.bracketHeight = table(keys::DIMZ_D, DEFAULT_CORNER_BRACKET_HEIGHT, run.bracket, "");
    run.bracketFoot = table(keys::DIMX_D, DEFAULT_CORNER_BRACKET_FOOT, ROW_BRACKET, PART_FOOT_FROM_CORNER);
    run.footInset = table(keys::POSX_D, 0.0, run.foot, PART_FOOT_INSET);
    // ReadLine must follow the lookup of hh, because it adds to it.
    ReadLine(run);
}

// Overhang, frame shortening, inner offset and mattress depth default to 0 without a row; the
// mattress depth is looked up with the head as its part.
void C_PO_BETT::ReadLine(RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    auto table = [&](const std::string& column, const std::string& entry, const std::string& part) {
        return info->CtpTableGetInfoValue(this, column, 0.0, entry, part, true);
    };
    run.ue = table(keys::DIMX_D, run.head, PART_OVERHANG);
    run.rk = table(keys::DIMY_D, run.head, PART_FRAME_SHORTENING);
    run.vi = table(keys::DIMY_D, run.head, PART_INNER_OFFSET);
    run.md = table(keys::DIMY_D, ROW_MATTRESS, run.head);
    // Adds to hh rather than replacing it, because hh already holds the head height from Read.
    run.hh += table(keys::DIMZ_D, run.headAddRow, "");
}

// A size is applied only when its option changed or the bed no longer has it,
// so a bed the user moved keeps its place. A lying surface that reads as no
// size leaves that size as it is.
void C_PO_BETT::Resize(RunState& run) {
    // For example, a side rail of 25, a lying width of 1600 and an overhang of 10 give w = 50 +
    // 1600 + 20 = 1670.
    const double w = OuterWidth(run);
    run.outerWidth = GetDimX();
    if (!CQzMath3D::Equal(run.lx, 0.0, NO_SIZE)) {
        run.outerWidth = w;
        // Resizes when the stored lying-width text differs from the option or the width no longer
        // matches w, for example after the user stretched the bed.
        if (F_GS(FEAT_BED_LYING_DX, "") != run.lyingWidth || !SameLength(w, GetDimX())) {
            const double old = GetDimX();
            SetDimX(w);
            F_SS(FEAT_BED_LYING_DX, run.lyingWidth);
            F_SD(FEAT_BED_DIMX, w);
            // The bed keeps its centre across.
            if (!SameLength(old, w)) MovePOLeftRight((old - w) * 0.5);
        }
    }

    // Foot end plus lying length plus head depth less inner offset; for example 30 + 2000 + 80 −
    // 10 = 2100.
    const double d = OuterDepth(run);
    run.outerDepth = GetDimY();
    if (!CQzMath3D::Equal(run.ly, 0.0, NO_SIZE)) {
        run.outerDepth = d;
        if (F_GS(FEAT_BED_LYING_DY, "") != run.lyingLength || !SameLength(d, GetDimY())) {
            const double old = GetDimY();
            SetDimY(d);
            F_SS(FEAT_BED_LYING_DY, run.lyingLength);
            F_SD(FEAT_BED_DIMY, d);
            // The head end stays where it stands (against the wall).
            if (!SameLength(old, d)) MovePOFrontBack(old - d);
        }
        // The foot end and head texts are stored whenever the lying length is a size, even when no
        // resize happens.
        F_SS(FEAT_BED_FOOT_END, run.footEnd);
        F_SS(FEAT_BED_HEAD, run.head);
    }

    run.outerHeight = GetDimZ();
    // The height is the height row plus the difference between the foot height and the standard
    // foot height. A row of 450 with foot 150 and standard 100 gives 500. Unlike width and depth,
    // it is set on every run that has a row.
    if (!CQzMath3D::Equal(run.heightRowValue, 0.0, NO_SIZE)) {
        run.outerHeight = run.heightRowValue + run.fo - run.sh;
        SetDimZ(run.outerHeight);
    }

    // Width runs from the outer width less the margin up to the outer width, depth from 100 less
    // up to the outer depth, and height is fixed at the outer height.
    const double margin = run.lyingWidth == NARROW_LYING_WIDTH ? WIDTH_RANGE_MARGIN_NARROW : WIDTH_RANGE_MARGIN;
    AddDouble(val::WIDTH_LOWER, run.outerWidth - margin, true);
    AddDouble(val::WIDTH_UPPER, run.outerWidth, true);
    AddDouble(val::DEPTH_LOWER, run.outerDepth - DEPTH_RANGE_MARGIN, true);
    AddDouble(val::DEPTH_UPPER, run.outerDepth, true);
    AddDouble(val::HEIGHT_LOWER, run.outerHeight, true);
    AddDouble(val::HEIGHT_UPPER, run.outerHeight, true);

    // From here on the run uses the piece's actual size, which differs from the outer values when
    // a size was kept as it was.
    run.width = GetDimX();
    run.depth = GetDimY();
    run.height = GetDimZ();
}

double C_PO_BETT::OuterWidth(const RunState& run) const { return 2.0 * run.bs + run.lx + 2.0 * run.ue; }

double C_PO_BETT::OuterDepth(const RunState& run) const { return run.fe + run.ly + run.hd - run.vi; }

void C_PO_BETT::Frame(RunState& run) {
    // a is the depth in front of the head, and z0 is the height of the frame's underside. A depth
    // of 2100 with a head of 80 gives a = 2020.
    run.a = run.depth - run.hd;
    run.z0 = run.height - run.fh;
    // Any overhang other than zero selects the rounded frame assembly.
    const std::string name = SameLength(run.ue, 0.0) ? bett::FRAME_ASSEMBLY : bett::FRAME_ASSEMBLY + FRAME_ROUNDED;
    // The frame spans between the overhangs and from the front towards the head. It is lengthened
    // by the inner offset and shortened by the frame shortening.
    bett::PlaceAssembly(this, name, bett::FRAME, run.width - 2.0 * run.ue, run.a + run.vi - run.rk, run.fh, run.ue,
                        0.0, run.z0);
}

void C_PO_BETT::Head(RunState& run) {
    // The size code comes from the two ranges of the surcharge table, looked up by width and head
    // height, and is appended to the head graphic name.
    const std::string sizeCode =
        GetQzInfoCenter()->ZweiBereicheTableGetInfoValue(this, names::SURCHARGE_TABLE_SUFFIX, run.head, run.width,
                                                         run.hh);
    F_SS(bett::HEAD_GRAPHIC_FEATURE, bett::HEAD_GRAPHIC + run.head + sizeCode);
    bett::PlaceAssembly(this, bett::HEAD_ASSEMBLY, HEADBOARD, run.width, run.hd, run.hh, 0.0, run.a, run.z0);
    // topAddition is the head height less the bed height plus the foot height; Outline stores it
    // as the drawn Z addition.
    run.topAddition = run.hh - run.height + run.fo;
}

void C_PO_BETT::ElementBox(const RunState& run) {
    // The box covers the bed between the overhangs over its full depth and height, and is skipped
    // when no child is returned.
    if (CPO_QZ* box = HostElement(this, kind::ELEMENT1, BED_ELEMENT_BOX)) {
        box->SetDim(run.width - 2.0 * run.ue, run.depth, run.height);
        box->SetPos(run.ue, 0.0, 0.0);
    }
}

void C_PO_BETT::LyingSurfaceLayout(RunState& run) const {
    // The lying surface starts tx from the front and reaches to the head plus the mattress depth,
    // so ld = a − tx + md.
    run.lyingY = run.tx;
    run.ld = run.a - run.tx + run.md;
}

void C_PO_BETT::LyingSurface(RunState& run) {
    // x0 and L give the inner span inside the overhangs and the cross-bar insets. A width of 1670
    // with overhang 10 and tx 40 gives L = 1570 and x0 = 50.
    run.x0 = run.tx + run.ue;
    run.zT = run.tz + run.z0;
    run.L = run.width - 2.0 * run.ue - 2.0 * run.tx;
    LyingSurfaceLayout(run);
    // The bodies' underside lies 20 below the cross bars' top, which is zT + th.
    const double zM = run.th + run.zT - LYING_BODY_DROP;
    // From L ≥ 1800, within tolerance, two half-width bodies lie side by side, so L 1800 gives two
    // bodies of 900. Below that, one body spans the full L.
    const bool split = CQzMath3D::GreaterOrEqual(run.L, SPLIT_LYING_FROM, da_util::LENGTH_TOLERANCE);
    const double bodyWidth = split ? run.L / 2.0 : run.L;
    if (CPO_QZ* first = HostElement(this, kind::ELEMENT2, LYING_BODY_FIRST)) {
        first->SetDim(bodyWidth, run.ld, LYING_BODY_HEIGHT);
        first->SetPos(run.x0, run.lyingY, zM);
    }
    if (!split) return;
    if (CPO_QZ* second = HostElement(this, kind::ELEMENT2, LYING_BODY_SECOND)) {
        second->SetDim(bodyWidth, run.ld, LYING_BODY_HEIGHT);
        second->SetPos(run.x0 + bodyWidth, run.lyingY, zM);
    }
}

void C_PO_BETT::BracketOrCrossBars(RunState& run) {
    // When the bracket finish names the bracket row, a corner bracket with its own article and
    // surcharge takes the place of the cross bars.
    if (run.bracket == ROW_BRACKET) {
        bett::PlaceAssembly(this, CORNER_BRACKET_ASSEMBLY, CORNER_BRACKET, run.L, run.ld, run.bracketHeight, run.x0,
                            run.lyingY, run.zT);
        const std::string article = GetArtikelTools()->GetArtikelNrFromProgTable(
            names::MANUFACTURER, run.model, run.L, run.ld, run.bracketHeight, 0, run.bracket, "", "", "", "", -1, "",
            nullptr, "", "", "", "", "");
        // Without an article, the conflict is entered and hasBracket stays false, so Feet uses the
        // cross-bar layout.
        if (article.empty()) {
            RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
            return;
        }
        GetDaUtil()->ErstelleAufpreis(this, article, CORNER_BRACKET_SURCHARGE.main, CORNER_BRACKET_SURCHARGE.sub,
                                      da_util::SINGLE, da_util::PLAIN_SURCHARGE);
        run.hasBracket = true;
        return;
    }
    // Each cross bar is centred on its table position: the front one at tvy from the front, the
    // back one at thy from the back, as BackCrossBarY gives it.
    bett::PlaceAssembly(this, CROSS_BAR_ASSEMBLY, CROSS_BAR_FRONT, run.L, run.td, run.th, run.x0,
                        run.tvy - run.td / 2.0, run.zT);
    bett::PlaceAssembly(this, CROSS_BAR_ASSEMBLY, CROSS_BAR_BACK, run.L, run.td, run.th, run.x0, BackCrossBarY(run),
                        run.zT);
}

double C_PO_BETT::BackCrossBarY(const RunState& run) const { return run.depth - run.thy - run.td / 2.0; }

std::string C_PO_BETT::FootGraphicName(const RunState& run) { return bett::FOOT_GRAPHIC + run.foot; }

// With a bracket, the feet sit bracketFoot in from the corners. A width of 1670 with overhang 10
// and p 66 gives span 1518 and x 76.
C_PO_BETT::FootLayout C_PO_BETT::Feet(const RunState& run) {
    FootLayout f;
    f.height = run.fo;
    if (run.hasBracket) {
        const double p = run.bracketFoot;
        f.span = run.width - 2.0 * run.ue - 2.0 * p;
        f.x = p + run.ue;
        f.frontY = p - run.fd / 2.0;
        f.backY = run.ld + run.lyingY - p;
        return f;
    }
    // Otherwise the feet run along the cross bars, inset footInset from each end, and are centred
    // on the cross bars' lines.
    f.span = run.L - 2.0 * run.footInset;
    f.x = run.footInset + run.x0;
    f.frontY = run.tvy - run.fd / 2.0;
    f.backY = run.depth - run.thy - run.fd / 2.0;
    return f;
}

void C_PO_BETT::PlaceFeet(const RunState& run) {
    const FootLayout f = Feet(run);
    // Both rows of feet share span, x and height and differ only in Y.
    bett::PlaceAssembly(this, FEET_ASSEMBLY, FRONT_FEET, f.span, run.fd, f.height, f.x, f.frontY, 0.0);
    bett::PlaceAssembly(this, FEET_ASSEMBLY, BACK_FEET, f.span, run.fd, f.height, f.x, f.backY, 0.0);
}

// --- side shelves ------------------------------------------------------------------

void C_PO_BETT::Shelves(const RunState& run) {
    // Each side's left flag, main and sub index, name suffix, assembly name and position text.
    static const ShelfSide left{true, 723, 13, "_L", "Grafik_Seitenablage_Links", "Links"};
    static const ShelfSide right{false, 724, 14, "_R", "Grafik_Seitenablage_Rechts", "Rechts"};
    Shelf(run, left, run.shelfLeft);
    Shelf(run, right, run.shelfRight);
}

// A side without a shelf, or without a shelf chosen, keeps no shelf name; the
// shelf child is not asked for and goes.
void C_PO_BETT::Shelf(const RunState& run, const ShelfSide& side, const std::string& variant) {
    const std::string& feature = side.left ? FEAT_BED_SHELF_LEFT : FEAT_BED_SHELF_RIGHT;
    if (variant.empty() || variant == NO_SHELF) {
        FeatureDelFeature(feature);
        return;
    }
    CQzInfoCenter* info = GetQzInfoCenter();
    // Each shelf size defaults to the bed width when the variant has no row.
    const double sw = info->CtpTableGetInfoValue(this, keys::DIMX_D, run.width, variant, "", true);
    const double sd = info->CtpTableGetInfoValue(this, keys::DIMY_D, run.width, variant, "", true);
    const double sz = info->CtpTableGetInfoValue(this, keys::DIMZ_D, run.width, variant, "", true);
    // The graphic name is the prefix, then the variant, then the side suffix; a variant X on the
    // left gives "Seitenablage_X_L".
    F_SS(feature, SHELF_GRAPHIC + variant + side.suffix);
    CPO_QZ* shelf = GetQzMc()->CreateOrGetChildLO(side.mainIndex, side.subIndex, this, cls::C_RV_BETT_SEITENABLAGE,
                                                  names::MANUFACTURER, nullptr);
    // Without the child, no size or child feature is set, although the bed's graphic name is
    // already written.
    if (!shelf) return;
    const ShelfPlacement place = PlaceShelf(run, side, variant, sw, sd, sz);
    shelf->SetDim(sw, sd, sz);
    shelf->SetPos(place.x, place.y, place.z);
    shelf->F_SS(feat::BETT_SEITENABLAGE_BG_NAME_S, place.bgName);
    shelf->F_SS(feat::BETT_SEITENABLAGE_VARIANTE_S, variant);
    shelf->F_SS(feat::BETT_SEITENABLAGE_POSITION_S, place.position);
}

C_PO_BETT::ShelfPlacement C_PO_BETT::PlaceShelf(const RunState& run, const ShelfSide& side, const std::string&,
                                                double sw, double sd, double sz) {
    ShelfPlacement p;
    // The shelf overlaps the side rail by 5: on the left it ends at ue + bs + 5, and on the right
    // it starts that far in from the right edge.
    const double reach = run.bs + SHELF_OVERLAP;
    p.x = side.left ? run.ue + reach - sw : run.width - run.ue - reach;
    // Its back edge keeps SHELF_BACK_GAP from the end of the lying surface, which is lyingY + ld.
    p.y = run.ld + run.lyingY - bett::SHELF_BACK_GAP - sd;
    // This puts the shelf's top at the bed height plus reach.
    p.z = run.height - sz + reach;
    p.bgName = side.bgName;
    p.position = side.position;
    return p;
}

// --- article, surcharges, price group, outline -------------------------------------

void C_PO_BETT::ArticleNumber(const RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    auto code = [&](const std::string& entry, const std::string& part) {
        return info->CtpTableGetInfoValue(this, keys::ARTIKELNUMMER_KUERZEL_S, "", entry, part, true);
    };
    // The article is built from the start code and the head, then the codes of lying width, length
    // and frame, then the foot, joined by dashes as written.
    std::string article = code(ROW_BED, PART_START_CODE) + "-" + run.head + "-" + code(run.lyingWidth, "") +
                          code(run.lyingLength, "") + code(run.frame, "") + "-";
    // A foot of another than the standard height is made to measure.
    article += SameLength(run.fo, run.sh) ? run.foot : code(run.foot, PART_VARIABLE);
    AddString(val::ARTICLE_NUMBER, article, true);
}

void C_PO_BETT::Surcharges(const RunState& run) {
    CDaUtil* util = GetDaUtil();
    // The utilities are given the model, the option texts and the current size, with the width and
    // depth read after Resize.
    util->AufpreisBettSonderlaenge(this, run.model, run.lyingLength);
    util->AufpreisBettkuerzung(this, run.model, run.width, run.depth);
    util->AufpreisWeisspolster(this, run.model, run.lx, run.head, run.upholstery);
}

void C_PO_BETT::PriceGroup(const RunState& run) {
    CDaUtil* util = GetDaUtil();
    if (GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::SONDERTABELLE_PREISGRUPPENSUCHE_L, 0L, run.foot, "",
                                                true) == 0) {
        DelLong(val::PRICE_GROUP);
        return;
    }
    const std::string family = GetRvTools()->GetAusfFamilie_VonProgproperties(
        this, util->GetAusfuehrungKey(this, finish::BETT_FAMILIE), 0, false);
    util->PreisgruppeUeberTabelleSuchen(this, BED_PRICE_GROUPS, family, run.foot, run.footTexture);
}

// The top is the height plus how far the head exceeds the frame; 500 + 900 − 300 gives 1100.
double C_PO_BETT::OutlineTop(const RunState& run) const { return run.height + run.hh - run.fh; }

void C_PO_BETT::Outline(const RunState& run) {
    // The bed's drawn addition along Z: what stands above its height.
    AddDouble(val::DRAWN_ADDITION_Z, run.topAddition, true);
    CPolyline* outline = GetOutline();
    // The outline is cleared and rebuilt on every run as a box from the origin to width, depth and
    // that top.
    outline->Clear();
    outline->AddVertex(CQzPoint3D(0.0, 0.0, 0.0), 0, false, 0, nullptr);
    outline->AddVertex(CQzPoint3D(run.width, run.depth, OutlineTop(run)), 0, false, 0, nullptr);
}

// --- drop ----------------------------------------------------------------------------

bool pelvok::bett::AlignByModelTable(CPO_MASTERPO& piece, long side, double matrix[4][4]) {
    CRvAlignAndDrop* align = GetRvAlignAndDrop();
    // The table name is the model, read globally, followed by "-align".
    const std::string table = piece.GetStringGlobal(val::MODEL, "", 0) + ALIGN_TABLE_SUFFIX;
    if (align->SetAlignByDropWithPositionFromAlignTable(&piece, side, matrix, ALIGN_MODE, table, "", "", ALIGN_ANY,
                                                        ALIGN_NONE))
        return true;
    // Falls back to the master piece's own drop when the align table gives no position.
    return align->SetAlignByDrop_Masterpo(&piece, side, matrix);
}
