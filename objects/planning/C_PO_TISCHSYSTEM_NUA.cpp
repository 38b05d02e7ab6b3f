/*
 * Runs the NUA table system in a fixed order. Prepare reads the manufacturer, model, construction
 * type and table finishes into a RunState, and ApplySize turns the width, depth and height options
 * into dimensions before the base run. Graphics, part sizes, the main assembly, the article with
 * price group and special-size surcharges, and the finish surcharges follow. StoreOnChange serves
 * all these steps: it writes a feature only when the value differs beyond the length tolerance.
 * Its result tells ApplySize whether to resize the piece. The article lookup reads the dimensions
 * ApplySize leaves in the features.
 */
#include "objects/planning/C_PO_TISCHSYSTEM_NUA.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/planning_common.h"

using namespace pelvok;

namespace {

constexpr ChildPair TABLE_TOP_SURCHARGE{87884, 2515};
constexpr ChildPair UNDERFRAME_SURCHARGE{2312, 2334};
// The form of the family lookup of the top's finish.
constexpr long TOP_FAMILY_LOOKUP = 6;
const std::string PART_TABLE_TOP = "Tischplatte";
const std::string PART_UNDERFRAME = "UnterGestell";
const std::string PART_UNDERFRAME_SIZE = "Dimension_Untergestell";
const std::string PART_TABLE_TOP_SIZE = "Dimension_Tischplatte";
const std::string PART_TABLE_TOP_SURCHARGE = "PlattenAufpreis";
const std::string PART_UNDERFRAME_SURCHARGE = "GestellAufpreis";
const std::string TABLE_SYSTEM_PRICE_GROUPS = "Tisch";

// Parses a size option into a number; the source line and run name are passed to atof_QZ with the
// text.
double TableSizeNumber(const std::string& text) { return atof_QZ(text, __LINE__, "C_PO_TISCHSYSTEM_NUA::Run"); }

}  // namespace

C_PO_TISCHSYSTEM_NUA::C_PO_TISCHSYSTEM_NUA() {
    AddKey(cls::C_PO_TISCHSYSTEM_NUA);
    AddLong(val::PIECE_ADDON_ON, 1, true);
}

void C_PO_TISCHSYSTEM_NUA::Run() {
    RunFrame(__LINE__, "C_PO_TISCHSYSTEM_NUA::Run", [&] { RunBody(); });
}

bool C_PO_TISCHSYSTEM_NUA::StoreOnChange(const std::string& feature, double value) {
    if (CQzMath3D::Equal(F_GD(feature, 0.0, 0, false, false), value, da_util::LENGTH_TOLERANCE)) return false;
    F_SD(feature, value);
    return true;
}

void C_PO_TISCHSYSTEM_NUA::RunBody() {
    RunState run;
    Prepare(run);
    ApplySize(run);

    C_MASTER_PO::Run();
    piece::WriteConstructionType(*this, run.constructionType);
    piece::ContactAndPickBox(*this);

    Graphics(run);
    PartSizes(run);
    GetDaUtil()->ErstelleBaugruppe(this, run.constructionType, piece::MAIN_ASSEMBLY.main, piece::MAIN_ASSEMBLY.sub);
    ArticleAndPrice(run);
    FinishSurcharges(run);
    ChildRun(0);
}

void C_PO_TISCHSYSTEM_NUA::Prepare(RunState& run) {
    CDaUtil* util = GetDaUtil();
    run.manufacturer = GetStringGlobal(val::MANUFACTURER, "", 0);
    run.model = GetStringGlobal(val::MODEL, "", 0);
    run.constructionType = GetStringLocal(val::CONSTRUCTION_TYPE, "");
    run.variant = util->GetAusfuehrung(this, finish::TISCHVARIANTE, false);
    run.top = util->GetAusfuehrung(this, finish::TISCHPLATTE, false);
    run.topKey = GetRvTools()->GetAusfKey_Von_VI_Mit_DaModellNr(this, finish::TISCHPLATTE, false, false);
    run.width = util->GetAusfuehrung(this, finish::TISCH_BREITE, false);
    run.depth = util->GetAusfuehrung(this, finish::TISCH_TIEFE, false);
    run.height = util->GetAusfuehrung(this, finish::TISCH_HOEHE, false);
    run.extension = util->GetAusfuehrung(this, finish::TISCH_ERWEITERUNG, false);
}

// A size option without a size (empty or not a number) leaves the table as
// it is rather than shrinking it to nothing.
void C_PO_TISCHSYSTEM_NUA::ApplySize(RunState& run) {
    if (piece::IsSize(run.width)) {
        // The width adds the extension option's DIMX row: a width option of 1600 with an extension
        // row of 400 gives 2000, and an extension without a row adds 0.
        const double w = TableSizeNumber(run.width) +
                         GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMX_D, 0.0, run.extension, "", true);
        // The piece is resized only when the computed width differs from the stored feature, so an
        // unchanged option leaves the current width alone.
        if (StoreOnChange(feat::DIMX_D, w)) SetDimX(w);
    }
    // Depth and height take their option values directly, with no extension term.
    if (piece::IsSize(run.depth) && StoreOnChange(feat::DIMY_D, TableSizeNumber(run.depth)))
        SetDimY(TableSizeNumber(run.depth));
    if (piece::IsSize(run.height) && StoreOnChange(feat::DIMZ_D, TableSizeNumber(run.height)))
        SetDimZ(TableSizeNumber(run.height));
    // The article sizes come from the features, not the piece's dimensions, so a size option that
    // is not a number leaves the last stored value (0.0 if never stored).
    run.articleWidth = F_GD(feat::DIMX_D, 0.0, 0, false, false);
    run.articleDepth = F_GD(feat::DIMY_D, 0.0, 0, false, false);
    run.articleHeight = F_GD(feat::DIMZ_D, 0.0, 0, false, false);
}

void C_PO_TISCHSYSTEM_NUA::Graphics(RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    const std::string topGraphic =
        info->CtpTableGetInfoValue(this, keys::GRAFIKNAME_S, "", run.variant, PART_TABLE_TOP, true);
    // The frame graphic is keyed by variant and width option joined by "_": variant V with width
    // 1600 looks up "V_1600".
    run.frameGraphic = info->CtpTableGetInfoValue(this, keys::GRAFIK_ZUSATZ_S, "", run.variant + "_" + run.width,
                                                  PART_UNDERFRAME, true);
    F_SS(feat::GRAFIKNAME_TISCHPLATTE_S, topGraphic);
    F_SS(feat::GRAFIKNAME_TISCH_UNTERGESTELL_S, run.frameGraphic);
    F_SS(feat::BG_TEXTURES_ZUSATZ_S,
         info->CtpTableGetInfoValue(this, keys::BG_TEXTURE_ZUSATZ_S, "", PART_TABLE_TOP, run.top, true));
}

// The frame's size only names graphics; the table keeps its own size.
void C_PO_TISCHSYSTEM_NUA::PartSizes(const RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    // Without a frame graphic, the underframe size features keep whatever values they held.
    if (!run.frameGraphic.empty()) {
        const std::string& frame = run.frameGraphic;
        StoreOnChange(feat::UNTERGESTELL_DIMX_D,
                      info->CtpTableGetInfoValue(this, keys::DIMX_D, 0.0, frame, PART_UNDERFRAME_SIZE, true));
        // The underframe depth is the frame's own row plus the row for the depth option, each 0.0
        // when missing.
        StoreOnChange(feat::UNTERGESTELL_DIMY_D,
                      info->CtpTableGetInfoValue(this, keys::DIMY_D, 0.0, frame, PART_UNDERFRAME_SIZE, true) +
                          info->CtpTableGetInfoValue(this, keys::DIMY_D, 0.0, run.depth, PART_UNDERFRAME_SIZE, true));
        StoreOnChange(feat::UNTERGESTELL_DIMZ_D,
                      info->CtpTableGetInfoValue(this, keys::DIMZ_D, 0.0, frame, PART_UNDERFRAME_SIZE, true));
    }
    // The top thickness is written for every run from the variant's row, whether or not a frame
    // graphic exists.
    StoreOnChange(feat::TISCHPLATTE_STAERKE_D,
                  info->CtpTableGetInfoValue(this, keys::DIMZ_D, 0.0, run.variant, PART_TABLE_TOP_SIZE, true));
}

// The article at the size the options applied, then the price group and the
// special-size surcharges by the top's finish family.
void C_PO_TISCHSYSTEM_NUA::ArticleAndPrice(const RunState& run) {
    CDaUtil* util = GetDaUtil();
    const std::string article = GetArtikelTools()->GetArtikelNrFromProgTable(
        run.manufacturer, run.model, run.articleWidth, run.articleDepth, run.articleHeight, cls::C_PO_TISCHSYSTEM_NUA,
        run.constructionType, run.variant, "", "", "", -1, "", nullptr, "", "", "", "", "");
    // On a miss, the red box gets an entry and no family, price group or special-size surcharge is
    // computed.
    if (article.empty()) {
        RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
        // Neither the article nor the price group of a table that no longer
        // exists may be priced.
        DelString(val::ARTICLE_NUMBER);
        DelLong(val::PRICE_GROUP);
        return;
    }
    AddString(val::ARTICLE_NUMBER, article, true);
    // The top's family is found by its finish key and value, in lookup form 6, and drives the
    // price group and both special-size surcharges.
    const std::string family = GetRvTools()->GetAusfFamilie_VonProgproperties(
        run.manufacturer, run.model, run.topKey, run.top, true, TOP_FAMILY_LOOKUP);
    util->PreisgruppeUeberTabelleSuchen(this, TABLE_SYSTEM_PRICE_GROUPS, family, "", "");
    // The breadth surcharge gets the width and depth options, while the length surcharge below
    // gets the width and extension options.
    util->AufpreisTischSonderMassBreite(this, run.model, run.variant, run.width, run.depth, family);
    util->AufpreisTischSonderMassLaenge(this, run.model, run.variant, run.width, run.extension, family);
}

// The surcharges of the top's and the frame's finishes.
void C_PO_TISCHSYSTEM_NUA::FinishSurcharges(const RunState& run) {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    const std::string topSurcharge =
        info->CtpTableGetInfoValue(this, keys::AUFPREIS_ARTIKELNUMMER_S, "", run.top, PART_TABLE_TOP_SURCHARGE, true);
    // An empty surcharge row creates no surcharge child for the top.
    if (!topSurcharge.empty())
        util->ErstelleAufpreis(this, topSurcharge, TABLE_TOP_SURCHARGE.main, TABLE_TOP_SURCHARGE.sub, da_util::SINGLE,
                               da_util::PLAIN_SURCHARGE);
    // The frame finish is read here rather than in Prepare, since no other step uses it.
    const std::string frame = util->GetAusfuehrung(this, finish::UNTERGESTELL, false);
    const std::string frameSurcharge =
        info->CtpTableGetInfoValue(this, keys::AUFPREIS_ARTIKELNUMMER_S, "", frame, PART_UNDERFRAME_SURCHARGE, true);
    if (!frameSurcharge.empty())
        util->ErstelleAufpreis(this, frameSurcharge, UNDERFRAME_SURCHARGE.main, UNDERFRAME_SURCHARGE.sub,
                               da_util::SINGLE, da_util::PLAIN_SURCHARGE);
}
