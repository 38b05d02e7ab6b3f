#include "objects/components/C_GL_SOCKEL.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/CGebindeAufteilung.h"
#include "objects/components/genline_part_common.h"

namespace {

namespace da_util = pelvok::da_util;
namespace feat = pelvok::feat;
namespace finish = pelvok::finish;
namespace gl = pelvok::genline;
namespace keys = pelvok::keys;
namespace names = pelvok::names;
namespace val = pelvok::val;

// Child pairs. The plates of one owner sit at one main index, one sub per
// owner; the plates under a middle side at one main index per middle side,
// again one sub per owner. So no plate meets the plinth, the feet or another
// owner's plates, however long the row.
constexpr pelvok::ChildPair PLINTH_ASSEMBLY{6844, 545};
constexpr pelvok::ChildPair OWNER_PLATE{6845, 545};
constexpr pelvok::ChildPair MIDDLE_PLATE{4854, 2151};  // main + middle side 1..5
constexpr pelvok::ChildPair PLINTH_SURCHARGE{8746, 5454};
constexpr pelvok::ChildPair CASTOR_PACK{8746, 98784};  // + pack size
constexpr pelvok::ChildPair PLINTH_COLOUR_SURCHARGE{8784, 512};
constexpr pelvok::ChildPair OUTER_COLOUR_SURCHARGE{4645, 1367};

// Plinth variants and table rows.
const std::string VARIANT_CASTORS_SMALL = "Rollen_klein";
const std::string VARIANT_CASTORS_LARGE = "Rollen_gross";
const std::string VARIANT_PLATE_FOOT = "Plattenfuss_120_120";
const std::string ENTRY_OUTER_COLOUR = "SockelInAussenseitenfarbe";
const std::string PART_FEET = "Sockelfuesse";

// Plate names: "_M", and "_2" for the large plate foot under deep cabinets.
const std::string PLATE_SUFFIX = "_M";
const std::string PLATE_SUFFIX_DEEP = "_2";
constexpr double DEEP_CABINET = 500.0;
const std::string OPEN_LEFT = "_Offen_Links";
const std::string OPEN_RIGHT = "_Offen_Rechts";

// Only cabinets wider than this have plates under their middle sides; at
// most five middle sides are read.
constexpr double MIDDLE_PLATES_FROM_WIDTH = 801.0;
constexpr long MAX_MIDDLE_SIDES = static_cast<long>(feat::MIDDLE_SIDE_POSITIONS);
// From the end of a compartment to the middle of the middle side after it.
constexpr double MIDDLE_SIDE_CENTRE = 28.5;
// Castors of a plinth on castors: four for the plinth, two more per plate
// under a middle side.
constexpr long CASTORS_PER_PLINTH = 4;
constexpr long CASTORS_PER_MIDDLE_PLATE = 2;
constexpr std::array<long, 4> CASTOR_PACK_SIZES = {4, 6, 8, 10};
constexpr long SPLIT_FROM_LARGEST = -1;
// Feet only under plinths wider than this.
constexpr double FEET_FROM_WIDTH = 200.0;
// Article info column of the castors included in a plinth article; a text
// of this length or longer is no count.
constexpr long INCLUDED_CASTORS_COLUMN = 24;
constexpr size_t INCLUDED_CASTORS_MAX_TEXT = 3;

bool OnCastors(const std::string& variant) {
    return variant == VARIANT_CASTORS_SMALL || variant == VARIANT_CASTORS_LARGE;
}

// Where the owner's left face lies along the part.
double OwnerStart(CPO_QZ* part, const CPO_QZ* owner) {
    double m[4][4];
    part->GetWorldMatrix(m);
    CQzPoint3D p;
    CQzMath3D::MatMulPunktInverse(m, owner->GetP1w(), p, true);
    return p.x;
}

}  // namespace

// What one run reads of the part and its first owner.
struct C_GL_SOCKEL::RunState {
    gl::Owners owners;
    gl::Programme programme;
    std::string variant;
    std::string family;  // of the plinth colour, for price group, surcharge and coating
    std::string ownerClass;
    std::string colourChoice;  // the owner's plinth colour, perhaps a reference
    bool colourByReference = false;
    double width, depth, height;
};

// Settles a colour named by reference into the part's finish; the outer-side
// colour has a surcharge of its own and prices by the outer side's family.
// False when the reference names no real colour.
bool C_GL_SOCKEL::SettleColour(RunState& run, const std::string& choice) {
    const gl::SettledColour colour = gl::SettleColour(run.owners.first, choice);
    run.colourByReference = colour.ref != gl::ColourRef::None;
    if (!run.colourByReference) return true;
    if (!colour.settled) return false;
    CDaUtil* util = GetDaUtil();
    util->SetAusfuehrung(this, finish::SOCKELFARBE, colour.colour);
    if (colour.ref != gl::ColourRef::Aussenseitenfarbe) return true;
    run.family = gl::FinishFamilyOf(this, finish::AUSSENSEITENFARBE, colour.colour);
    const std::string article = GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::AUFPREIS_ARTIKELNUMMER_S, "",
                                                                        ENTRY_OUTER_COLOUR, run.family, true);
    if (!article.empty()) {
        CPO_QZ* s = util->ErstelleAufpreis(this, article, OUTER_COLOUR_SURCHARGE.main, OUTER_COLOUR_SURCHARGE.sub,
                                           da_util::SINGLE, da_util::PLAIN_SURCHARGE);
        s->AddString(val::FRONT_SURCHARGE_GUID, run.owners.first->GetGUID(), true);
        GetBasicTools()->SetPropertyKeysViaAusfBit(s, article, false, false);
    }
    return true;
}

// A plate at every owner's left face and under each middle side of an owner
// wider than 801. Returns the castors they need. A variant without a plate
// width in the table has no plates to draw (each would run the plinth's
// whole length, once per cabinet); its castors are counted all the same.
long C_GL_SOCKEL::BuildPlates(const RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    const double plateW = info->CtpTableGetInfoValue(this, keys::DIMX_D, 0.0, run.variant, "", true);
    const double plateD = info->CtpTableGetInfoValue(this, keys::DIMY_D, run.depth, run.variant, "", true);
    std::string plateName = run.variant + PLATE_SUFFIX;
    if (CQzMath3D::IsGreaterNotEqual(run.owners.first->GetDimY(), DEEP_CABINET, da_util::LENGTH_TOLERANCE) &&
        run.variant == VARIANT_PLATE_FOOT)
        plateName += PLATE_SUFFIX_DEEP;
    auto plate = [&](long main, long sub, double centre) {
        if (plateW <= 0.0) return;
        CPO_QZ* bg = GetDaUtil()->ErstelleBaugruppe(this, plateName, main, sub);
        bg->SetDim(plateW, plateD, run.height);
        bg->SetPos(centre - plateW * 0.5, 0.0, 0.0);
    };
    long castors = CASTORS_PER_PLINTH;
    for (size_t i = 0; i < run.owners.rows.size(); ++i) {
        CPO_QZ* owner = run.owners.rows[i];
        const long row = static_cast<long>(i);
        const double start = OwnerStart(this, owner);
        plate(OWNER_PLATE.main, OWNER_PLATE.sub + row, start);
        if (!CQzMath3D::IsGreaterNotEqual(owner->GetDimX(), MIDDLE_PLATES_FROM_WIDTH, da_util::LENGTH_TOLERANCE))
            continue;
        const long middleSides = std::min(MAX_MIDDLE_SIDES, owner->F_GL(feat::ANZAHL_MITTELSEITEN_L, 0));
        for (long k = 1; k <= middleSides; ++k) {
            // The middle side's position is the owner's; the plate stands
            // where the owner stands along the row.
            const double at = owner->F_GD(*feat::POS_MITTELSEITE_D[static_cast<size_t>(k - 1)], 0.0);
            plate(MIDDLE_PLATE.main + k, MIDDLE_PLATE.sub + row, start + at + MIDDLE_SIDE_CENTRE);
            castors += CASTORS_PER_MIDDLE_PLATE;
        }
    }
    return castors;
}

// Castors in packs of one castor article: the pack size shows in the pair,
// the number of packs in the count. False when the packs cannot hold them.
bool C_GL_SOCKEL::SellCastors(const RunState& run, long castors) {
    CGebindeAufteilung packs;
    for (long size : CASTOR_PACK_SIZES) packs.GebindeHinzufuegen(size);
    if (!packs.Aufteilen(castors, SPLIT_FROM_LARGEST)) return false;
    const std::string article = gl::ArticleBySize(run.programme, -1.0, -1.0, -1.0, 0, run.variant);
    for (const auto& [size, count] : packs.Gebinde())
        if (count > 0)
            gl::SizedSurcharge(this, article, CASTOR_PACK.main + size, CASTOR_PACK.sub + size, count, run.width,
                               run.depth, run.height);
    return true;
}

// The plinth article over the summed width of the row, with price group and
// colour surcharge, or the castors it does not include. False when neither
// can be sold.
bool C_GL_SOCKEL::SellPlinth(const RunState& run, long castors) {
    CQzInfoCenter* info = GetQzInfoCenter();
    double length = 0.0;
    for (const CPO_QZ* owner : run.owners.rows) length += owner->GetDimX();
    const double depth = run.owners.first->GetDimY() -
                         info->CtpTableGetInfoValue(this, keys::DIMY_D, 0.0, run.ownerClass,
                                                    names::ARTICLE_SEARCH_CORRECTION, true);
    const std::string article = gl::ArticleBySize(run.programme, length, depth, run.height, 0, run.variant);
    const std::string includedText = info->ArtikelInfoBaseTabelGetString(
        INCLUDED_CASTORS_COLUMN, "0", run.programme.manufacturer, run.programme.model, article);
    const long included = includedText.size() < INCLUDED_CASTORS_MAX_TEXT ? atol_QZ(includedText) : 0L;
    const long needed = OnCastors(run.variant) ? castors : 0L;
    if (needed > included) return SellCastors(run, needed);
    if (article.empty()) return false;

    CPO_QZ* s = gl::SizedSurcharge(this, article, PLINTH_SURCHARGE.main, PLINTH_SURCHARGE.sub, 1L, run.width, run.depth,
                                   run.height);
    const long priceGroup = info->CtpTableGetInfoValue(this, keys::PREISGRUPPE_L, 0L, run.variant, run.family, true);
    // The surcharge outlives the run; a group of an earlier colour must go.
    if (priceGroup != 0)
        s->AddLong(val::PRICE_GROUP, priceGroup, true);
    else
        s->DelLong(val::PRICE_GROUP);
    const std::string colourArticle =
        info->CtpTableGetInfoValue(this, keys::AUFPREIS_ARTIKELNUMMER_S, "", run.variant,
                                   run.colourByReference ? gl::FURNITURE_COLOUR : run.family, true);
    if (!colourArticle.empty()) {
        CPO_QZ* c =
            GetDaUtil()->ErstelleAufpreis(this, colourArticle, PLINTH_COLOUR_SURCHARGE.main,
                                          PLINTH_COLOUR_SURCHARGE.sub, da_util::SINGLE, da_util::PLAIN_SURCHARGE);
        c->AddString(val::FRONT_SURCHARGE_GUID, s->GetGUID(), true);
    }
    return true;
}

void C_GL_SOCKEL::Run() {
    pelvok::RunFrame(__LINE__, "C_GL_SOCKEL::Run", [&] { RunBody(); });
}

void C_GL_SOCKEL::RunBody() {
    RunState run{gl::FindOwners(this), {}, {}, {}, {}, {}, false, GetDimX(), GetDimY(), GetDimZ()};
    if (run.owners.first == nullptr) return;
    Read(run);

    C_MASTER_RV::Run();

    if (GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::SOCKEL_NICHT_MOEGLICH_L, 0L, run.ownerClass, run.variant,
                                                true) == 1)
        RedBoxAddEntry(keys::SOCKELVARIANTE_NICHT_MOEGLICH);
    FeatureDelFeature(feat::BG_TEXTURES_ZUSATZ_S);

    if (!SettleColour(run, run.colourChoice)) {
        // No real colour to build or price in: nothing of an earlier run
        // may stay priced in the old colour.
        RedBoxAddEntry(keys::FARBE_NICHT_MOEGLICH);
        ChildRun(0);
        return;
    }

    const long castors = Build(run);
    if (GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::AUFPREIS_NOTWENDIG_L, 1L, run.variant, run.ownerClass,
                                                true) != 0 &&
        !SellPlinth(run, castors))
        RedBoxAddEntry(keys::SOCKEL_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
    SurfaceChecks(run);
    ChildRun(0);
}

void C_GL_SOCKEL::Read(RunState& run) {
    CPO_QZ* first = run.owners.first;
    run.programme = gl::TakeProgramme(this, first);
    run.variant = gl::CopyOwnerFinish(this, first, finish::SOCKELVARIANTE);
    run.colourChoice = gl::CopyOwnerFinish(this, first, finish::SOCKELFARBE);
    run.family = gl::FinishFamily(this, finish::SOCKELFARBE);
    run.ownerClass = Qz2String(first->GetClassId());
}

long C_GL_SOCKEL::Build(const RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    CDaUtil* util = GetDaUtil();
    // Plinths whose graphic changes with the length take the length's
    // graphic from the table and have no plates of their own.
    std::string bgName = run.variant;
    bool plates = true;
    if (info->CtpTableGetInfoValue(this, keys::SOCKEL_GRAFIKWECHSEL_NACH_LAENGE_L, 0L, run.variant, "", true) == 1) {
        const std::string lengthText =
            info->ZweiBereicheTableGetInfoValue(this, names::SURCHARGE_TABLE_SUFFIX, run.variant, run.width,
                                                run.depth);
        plates = lengthText.empty();
        bgName = run.variant + lengthText;
    }
    const long castors = plates ? BuildPlates(run) : 0L;

    // Without a last owner the far end asks for nothing.
    if (run.owners.first->F_GD(feat::SOCKEL_UBERSTAND_BLENDE_LINKS_D, 0.0) > 0.0) bgName += OPEN_LEFT;
    if (run.owners.last != nullptr && run.owners.last->F_GD(feat::SOCKEL_UBERSTAND_BLENDE_RECHTS_D, 0.0) > 0.0)
        bgName += OPEN_RIGHT;

    double height = run.height, lift = 0.0;
    const double feet = info->CtpTableGetInfoValue(this, keys::DIMZ_D, 0.0, run.variant, PART_FEET, true);
    if (feet > 0.0 && CQzMath3D::IsGreaterNotEqual(run.width, FEET_FROM_WIDTH, da_util::LENGTH_TOLERANCE)) {
        height -= feet;
        lift = feet;
        util->ErstelleFuesseUnterSockelplatteInAbstand(this, feet);
    }
    CPO_QZ* plinth = util->ErstelleBaugruppe(this, bgName, PLINTH_ASSEMBLY.main, PLINTH_ASSEMBLY.sub);
    plinth->SetDim(run.width, run.depth, height);
    plinth->SetPos(0.0, 0.0, lift);
    return castors;
}

void C_GL_SOCKEL::SurfaceChecks(const RunState& run) {
    CQzInfoCenter* info = GetQzInfoCenter();
    const double coatingMax =
        info->CtpTableGetInfoValue(this, keys::DIMX_D, 0.0, run.family, gl::PART_COATING_MAXIMUM, true);
    if (coatingMax > 0.0 && CQzMath3D::IsGreaterNotEqual(run.width, coatingMax, da_util::LENGTH_TOLERANCE))
        RedBoxAddEntry(keys::OBERFLAECHE_IN_DIESER_LAENGE_NICHT_LIEFERBAR);

    const std::string ownColour = GetDaUtil()->GetAusfuehrung(this, finish::SOCKELFARBE, true);
    if (info->CtpTableGetInfoValue(this, keys::AUSFUEHRUNG_NICHT_MOEGLICH_L, 0L, run.variant, ownColour, false) == 1)
        RedBoxAddEntry(keys::OBERFLAECHE_BEI_DIESER_SOCKELVARIANTE_NICHT_MOEGLICH);
}
