#include "objects/fittings/shelf_common.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/veneer_print.h"
#include "objects/components/compartment_common.h"

namespace pelvok::shelf {

namespace {

constexpr ChildPair BOARD_ASSEMBLY{1, 0};
constexpr ChildPair BOARD_PASSAGE{98485, 415};
constexpr ChildPair BOARD_SURCHARGE{8464, 1255};
constexpr long EXTRA_MAIN = 846, EXTRA_SUB = 1221;
constexpr long EXTRA_SURCHARGE_MAIN = 554, EXTRA_SURCHARGE_SUB = 6545;

// The cable passage keeps fitting::PASSAGE_MARGIN to the board's edges and
// stands fitting::PASSAGE_PROUD out of its faces; it is turned upright about X.
constexpr double PASSAGE_TURN = -90.0;

// A board stands half a millimetre in from each side; a glass shelf one, and
// it keeps 4 more from the front.
constexpr double BOARD_INSET = 0.5;
constexpr double GLASS_INSET = 1.0;
constexpr double GLASS_SET_BACK = 4.0;
// The assembly is 1 narrower than the space it is placed in.
constexpr double ASSEMBLY_LESS = 1.0;
// An extra part fits on boards less deep than this.
constexpr double EXTRA_PART_MAX_DEPTH = 401.0;

const std::string BOARD_INNER_COLOUR = "Korpusinnenfarbe";
const std::string BOARD_INNER_COLOUR_SUFFIX = "_Innenfarbe_";

// A glass shelf's surcharge: clear glass in its own price group, ordered
// plainly even in a sideboard (which orders its shelves sized).
const std::string GLASS_COLOUR = "Glas_klar";
constexpr long GLASS_PRICE_GROUP = 3;

// The label's alignment and place; it is drawn in names::CONTINUOUS_LINE.
constexpr long LABEL_ALIGN = 4;
constexpr double MIDDLE_BOTTOM_LABEL_LEFT = 150.0;
constexpr double MIDDLE_BOTTOM_LABEL_SIZE = 1.5;

std::string BoardColourGroup(CPO_QZ& shelf, const std::string& colour) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(&shelf, keys::FARBGRUPPE_S, std::string(), colour, "", true);
}

}  // namespace

const Line PLAIN{finish::INNENFARBE,
                 true,
                 {cls::C_FI_DREHTUER, cls::C_FI_KLAPPE, cls::C_FI_SCHUBKASTEN},
                 0.0,
                 19.0,
                 true,
                 true,
                 1.0,
                 true};

const Line DREN{finish::AUSSENSEITENFARBE,
                false,
                DREN_FRONTS,
                DREN_FRONT_SET_BACK,
                12.4,
                false,
                false,
                0.0,
                false};

bool SettleMiddleBottom(CPO_QZ& shelf, bool offered, std::string& search) {
    if (offered)
        search = GetDaUtil()->UebertragungTablarZuMittelboden(&shelf, search);
    else
        shelf.DelKey(opt::SHELF_AS_MIDDLE_BOTTOM);
    const bool middleBottom = offered && search == MIDDLE_BOTTOM;
    if (middleBottom)
        shelf.AddLong(val::SHELF_IS_MIDDLE_BOTTOM, 1, true);
    else
        shelf.DelLong(val::SHELF_IS_MIDDLE_BOTTOM);
    return middleBottom;
}

CPO_QZ* ShelfSurcharge(CPO_QZ& shelf, const std::string& article, const fitting::SurchargeSpec& order) {
    return fitting::ArticleSurchargeOrConflict(shelf, article, order, keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
}

namespace {

// Everything one run of a board shelf decides, in the order it decides it.
struct BoardRun {
    BoardRun(C_MASTER_RV& s, const fitting::Context& context, const Line& l)
        : shelf(s), c(context), line(l), glass(context.typeCode == GLASS_SHELF) {}

    C_MASTER_RV& shelf;
    const fitting::Context& c;
    const Line& line;
    const bool glass;
    // The offered colour and what the cabinet gives before the base run.
    long colourIndex = 0;
    std::string colour, innerColour, variant;
    double width = 0.0, depth = 0.0, thickness = 0.0;
    // Whether the board may become a middle bottom, how far it keeps from
    // the front and the allowances towards the sides it rests on.
    bool transfer = false;
    double setBack = 0.0;
    double leftAllowance = 0.0, rightAllowance = 0.0;
    // Where the board lies in its space and how large it is.
    double x = 0.0, y = 0.0;
    double boardWidth = 0.0, boardDepth = 0.0;
    std::string search;
};

void ReadColours(BoardRun& run) {
    CDaUtil* util = GetDaUtil();
    run.colourIndex = fitting::OfferFinish(run.shelf, run.line.colourFinish);
    run.colour = fitting::Finish(run.shelf, run.line.colourFinish);
    // The cabinet's carcase colour is what "Korpusinnenfarbe" shows inside it.
    if (run.line.innerColourFromCabinet)
        run.innerColour = util->GetAusfuehrung(run.c.cabinet, finish::KORPUSFARBE, false);
    if (run.line.depthAddition) run.variant = util->GetAusfuehrung(run.c.cabinet, finish::RUECKWANDVARIANTE, false);
}

// The texture by colour group; "Korpusinnenfarbe" shows the cabinet's.
void Texture(BoardRun& run) {
    std::string group = BoardColourGroup(run.shelf, run.colour);
    std::string suffix = group.empty() ? std::string() : "_" + group;
    if (run.line.innerColourFromCabinet && run.colour == BOARD_INNER_COLOUR) {
        run.colour = run.innerColour;
        group = BoardColourGroup(run.shelf, run.colour);
        suffix = BOARD_INNER_COLOUR_SUFFIX + group;
    }
    run.shelf.F_SS(feat::BG_TEXTURES_ZUSATZ_S, suffix);
}

// What stands beside and in front of the board: the sides it rests on and
// the front it keeps away from.
void Surroundings(BoardRun& run) {
    C_MASTER_RV& shelf = run.shelf;
    const fitting::MiddleSides sides = fitting::ProbeMiddleSides(shelf, fitting::Rays::Interior);
    const double glassDoor = fitting::GlassDoorSetBack(shelf);

    const CPO_QZ* front = fitting::FrontInFront(shelf, run.line.fronts);
    const double frontSetBack = front ? run.line.frontSetBack : 0.0;
    // Only a board behind a hinged door, or with nothing in front, may carry
    // the carcase as a middle bottom.
    run.transfer = !front || (HasTrait(front->GetClassId(), Trait::HINGED_DOOR) && !run.glass);

    const double material = fitting::MaterialThickness(shelf, run.line.thicknessDefault);
    const double allowance = run.line.allowanceLessGap ? material - fitting::Gap(shelf) : material;
    run.leftAllowance = sides.left ? allowance / 2 : allowance;
    run.rightAllowance = sides.right ? allowance / 2 : allowance;
    run.setBack = frontSetBack + glassDoor;
}

void SizeBoard(BoardRun& run) {
    C_MASTER_RV& shelf = run.shelf;
    CQzInfoCenter* info = GetQzInfoCenter();
    const double addition = run.line.depthAddition
                                ? info->CtpTableGetInfoValue(&shelf, keys::DIMY_D, 0.0, run.c.typeCode, run.variant,
                                                             true)
                                : 0.0;
    run.x = BOARD_INSET;
    run.y = run.setBack;
    double spaceWidth = run.width;
    if (run.glass) {
        run.x = GLASS_INSET;
        run.y += GLASS_SET_BACK;
        spaceWidth = run.width - 2 * GLASS_INSET;
    }
    run.boardDepth = run.depth + addition - run.y - GetDaUtil()->InnenbereichElementeKuerzen(&shelf);
    run.boardWidth = spaceWidth - ASSEMBLY_LESS;

    run.search = info->CtpTableGetInfoValue(&shelf, keys::ALTERNATIVERSUCHPARAMETER_S, run.c.typeCode,
                                            run.c.typeCode, "", true);
    if (SettleMiddleBottom(shelf, run.transfer, run.search)) {
        // A middle bottom fills its space from side to side.
        run.boardWidth += 1.0;
        run.x = 0.0;
    }
}

// The board and, under a plain one, its cable passage.
void BuildBoard(const BoardRun& run) {
    CDaUtil* util = GetDaUtil();
    C_MASTER_RV& shelf = run.shelf;
    CPO_QZ* board = util->ErstelleBaugruppe(&shelf, run.c.typeCode, BOARD_ASSEMBLY.main, BOARD_ASSEMBLY.sub);
    board->SetDim(run.boardWidth, run.boardDepth, run.thickness);
    board->SetPos(run.x, run.y, 0);
    if (run.glass) return;
    CPO_QZ* passage =
        util->ErstelleBaugruppe(&shelf, compartment::PASSAGE_AREA, BOARD_PASSAGE.main, BOARD_PASSAGE.sub);
    passage->SetPos(fitting::PASSAGE_MARGIN, fitting::PASSAGE_MARGIN, run.thickness + fitting::PASSAGE_PROUD);
    passage->SetDim(run.width - 2 * fitting::PASSAGE_MARGIN, run.thickness + 2 * fitting::PASSAGE_PROUD,
                    run.depth - 2 * fitting::PASSAGE_MARGIN);
    passage->SetRot(PASSAGE_TURN, 0, 0);
}

void PriceBoard(const BoardRun& run) {
    const fitting::Context& c = run.c;
    const double articleWidth =
        CQzMath3D::Round1mm(run.width + run.leftAllowance + run.rightAllowance - run.line.articleWidthLess);
    const std::string article = fitting::FindArticle(
        {c.model, articleWidth, CQzMath3D::Round1mm(c.cabinet->GetDimY()), run.thickness, run.search, "", ""});
    const bool sideboard = HasTrait(c.cabinet->GetClassId(), Trait::SIDEBOARD);
    const long surchargeType = sideboard ? fitting::SIZED_ORDER : da_util::PLAIN_SURCHARGE;
    fitting::SurchargeSpec order{BOARD_SURCHARGE.main, BOARD_SURCHARGE.sub, run.boardWidth, run.boardDepth,
                                 run.thickness, fitting::PropertyKeys::None, surchargeType};
    CPO_QZ* s = ShelfSurcharge(run.shelf, article, order);
    if (!s) return;
    c.cabinet->F_SS(BODEN_ARTNR_S, article);
    if (!sideboard) {
        s->AddString(run.colourIndex, run.colour, true);
        GetBasicTools()->SetPropertyKeysViaAusfBit(s, article, false, false);
    }
    if (run.glass) {
        s->AddLongTemp(val::TMP_SURCHARGE_TYPE, da_util::PLAIN_SURCHARGE);
        s->AddString(run.colourIndex, GLASS_COLOUR, true);
        s->AddLong(val::PRICE_GROUP, GLASS_PRICE_GROUP, true);
    }
}

}  // namespace

void RunBoard(C_MASTER_RV& shelf, const fitting::Context& c, const Line& line) {
    BoardRun run(shelf, c, line);
    ReadColours(run);

    shelf.C_MASTER_RV::Run();

    // A drawer in front takes the shelf's place: it builds nothing.
    if (fitting::SwitchedOff(shelf)) return;

    Texture(run);
    run.width = shelf.GetDimX(), run.depth = shelf.GetDimY(), run.thickness = shelf.GetDimZ();
    fitting::ContactBox(shelf);
    fitting::WholePickBox(shelf);

    Surroundings(run);
    SizeBoard(run);
    BuildBoard(run);
    PriceBoard(run);

    // The extra part lies on a shallow board; glass carries none.
    if (line.extraPart)
        compartment::FloorInlay(&shelf, !run.glass && run.boardDepth < EXTRA_PART_MAX_DEPTH, run.thickness,
                                run.boardDepth, run.thickness,
                                {run.boardWidth, EXTRA_MAIN, EXTRA_SUB, EXTRA_SURCHARGE_MAIN, EXTRA_SURCHARGE_SUB});
}

void DrawLabel(CPO_QZ& shelf, CQzExportViewData* view, double m[4][4], const std::string& text, double x, double z,
               double size) {
    if (!DrawsIntoFrontView(shelf, view)) return;
    const long style = GetQzMc()->LineStyleGetLineStyleByName(names::CONTINUOUS_LINE, names::GLOBAL);
    CQzPoint3D first = shelf.GetP1();
    first.x = x;
    first.z = z;
    const CQzPoint3D shift(x, 0, z);
    CGraphicText label =
        view->GetGraphicObject()->AddText(m, first, shelf.GetP2() + shift, shelf.GetP3() + shift, text, LABEL_ALIGN,
                                          style);
    label.SetTextSize(size);
}

bool PrintMiddleBottomLabel(CPO_RV& shelf, CQzExportViewData* view, double m[4][4], const std::string& text) {
    if (shelf.GetLongLocal(val::SHELF_IS_MIDDLE_BOTTOM, 0) == 1)
        DrawLabel(shelf, view, m, text, shelf.GetDimX() / 2 - MIDDLE_BOTTOM_LABEL_LEFT, 2 * shelf.GetDimZ() + 2,
                  MIDDLE_BOTTOM_LABEL_SIZE);
    return shelf.CPO_RV::EvaluateData4Print(view, m);
}

}  // namespace pelvok::shelf
