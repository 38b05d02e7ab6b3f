/*
 * Builds a compartment's free space and the parts around it. RunCompartment reads the cabinet, the
 * old height and the inner loss before the base run. It then finds the free height by two upward
 * searches and, if that height is not negative, builds in a fixed order: pick boxes, media parts,
 * lighting and back walls, passage area, floor inlay. Each later step places itself in front of
 * the back offset that the earlier steps leave in RunState. The final offset is stored as a
 * feature. The exported helpers take the floor height as a parameter, so they also serve spaces
 * whose floor is not at z 0.
 */
#include "objects/components/compartment_common.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/components/side_common.h"

namespace pelvok::compartment {

namespace {

using da_util::ChildPair;

constexpr double PANEL_DEPTH = 18.0;
constexpr double PANEL_DEPTH_HANGING = 21.0;

// The passage area keeps this margin to the sides, the floor and the top.
constexpr double PASSAGE_MARGIN = 20.0;
// This is the gap between the passage area's front face and the compartment's back.
constexpr double PASSAGE_BACK_GAP = 1.0;
constexpr ChildPair PASSAGE_PAIR{78, 54};

// A drawer front (searched for DRAWER_PROBE_FRONT in front of the space) that
// begins within this much above the space's top still closes it.
constexpr double DRAWER_PROBE_EXTRA = 5.0;

constexpr ChildPair INLAY_ASSEMBLY{8785, 5421};
constexpr ChildPair INLAY_SURCHARGE{8484, 525};
// The inlay's pick box starts this far in front of the space, at y -5.
constexpr double INLAY_PICK_FRONT = -5.0;
constexpr double INLAY_DEFAULT_THICKNESS = 4.0;

// Media parts are offered in compartments of this free height only.
constexpr double MEDIA_MIN_HEIGHT = 200.0;
constexpr double MEDIA_MAX_HEIGHT = 600.0;

// This is the table row whose DIMX_D value gives the material thickness used for the inner loss.
const std::string MATERIAL_ENTRY = "Materialstaerke";
constexpr double DEFAULT_MATERIAL = 19.0;

// TV plate: default size, its place from the option text's ending, and the
// room its fixing needs behind it.
constexpr ChildPair PLATE_ASSEMBLY{4, 4};
constexpr ChildPair PLATE_SURCHARGE{5004, 1004};
constexpr double PLATE_DEFAULT_WIDTH = 150.0;
constexpr double PLATE_DEFAULT_DEPTH = 90.0;
constexpr double PLATE_SIDE_DISTANCE = 75.0;  // plate centre to the side it is placed at
constexpr double PLATE_BACK_ROOM = 56.0;
// These are the option-text endings that place the plate at a side; any other ending centres it.
const std::string LEFT = "Links";
const std::string RIGHT = "Rechts";
const std::string MIDDLE = "Mittig";

// Bracket behind the plate: square, 10 deep, centred on the plate's centre line.
constexpr ChildPair BRACKET_ASSEMBLY{546546, 5454};
constexpr ChildPair BRACKET_SURCHARGE{45451, 422514};
const std::string BRACKET_NAME = "TVBefestigungsplatte";
constexpr double BRACKET_DEFAULT_WIDTH = 200.0;
constexpr double BRACKET_DEPTH = 10.0;
// The bracket's front lies this far behind the plate's front.
constexpr double BRACKET_BEHIND_PLATE = 11.0;

// Cable cut-out in the back panel.
constexpr ChildPair CUTOUT_ASSEMBLY{5, 5};
const std::string CUTOUT_NAME = "KABELAUSSCHNITT_MEDIA";
constexpr double CUTOUT_WIDTH = 90.0;
constexpr double CUTOUT_DEPTH = 21.0;
constexpr double CUTOUT_HEIGHT = 30.0;
constexpr double CUTOUT_Z = 30.0;
constexpr double CUTOUT_LEFT_X = 30.0;
constexpr double CUTOUT_RIGHT_FROM_SIDE = 120.0;

// Cable channel: 30 deep, 100 from the back, or in front of a TV plate.
constexpr ChildPair CHANNEL_ASSEMBLY{6, 6};
constexpr ChildPair CHANNEL_SURCHARGE{5006, 1006};
constexpr double CHANNEL_DEPTH = 30.0;
constexpr double CHANNEL_BACK_OFFSET = 100.0;
// When a plate is chosen, the channel starts this far in front of the plate's front.
constexpr double CHANNEL_BEFORE_PLATE = 12.0;

// This suffix is set on the passage area when a cable channel is built.
const std::string CABLE_SHAFT_SUFFIX = "_Kabelschacht";

// Plate x and cut-out x of a plate of width w in a compartment of width x.
struct PlatePlace {
    // The side the plate was placed at; the order text is named after it.
    std::string position;
    double plateX;
    double cutoutX;
};

// Strips a recognised side ending from `type`, so the rest names the plate's assembly and article.
// Example with x 800, w 150, inset 0: "…Rechts" gives plate x 650 (centre 725, which is 75 from
// the right side) and cut-out x 680. "…Links" gives plate x 0 and cut-out x 30. Any other ending
// gives plate x 325 and cut-out x 355.
PlatePlace PlaceOfPlate(std::string& type, double x, double w, double inset) {
    if (type.ends_with(LEFT)) {
        type.resize(type.size() - LEFT.size());
        return {LEFT, inset + PLATE_SIDE_DISTANCE - w * 0.5, CUTOUT_LEFT_X};
    }
    if (type.ends_with(RIGHT)) {
        type.resize(type.size() - RIGHT.size());
        return {RIGHT, x - inset - w * 0.5 - PLATE_SIDE_DISTANCE, x - CUTOUT_RIGHT_FROM_SIDE};
    }
    return {MIDDLE, (x - w) * 0.5, x * 0.5 - CUTOUT_WIDTH * 0.5};
}

CPO_QZ* PlacedAssembly(CPO_QZ* object, const std::string& name, ChildPair p, const CQzPoint3D& pos, double dx,
                       double dy, double dz) {
    CPO_QZ* assembly = GetDaUtil()->ErstelleBaugruppe(object, name, p.main, p.sub);
    assembly->SetPos(pos);
    assembly->SetDim(dx, dy, dz);
    return assembly;
}

// TV plate with bracket and cable cut-out; returns the plate's depth.
double BuildTvPlate(CPO_QZ* self, const Line& line, std::string type, double height, const std::string& plateText) {
    CQzInfoCenter* info = GetQzInfoCenter();
    CDaUtil* util = GetDaUtil();
    const double x = self->GetDimX(), y = self->GetDimY();
    // Width and depth are read before PlaceOfPlate strips the side ending, so their rows are
    // looked up by the full option text.
    const double w = info->CtpTableGetInfoValue(self, keys::DIMX_D, PLATE_DEFAULT_WIDTH, type, "", true);
    const double d = info->CtpTableGetInfoValue(self, keys::DIMY_D, PLATE_DEFAULT_DEPTH, type, "", true);
    const std::string variant = util->GetAusfuehrung(self, finish::TV_PLATTE_VARIANTE, false);
    // The height row comes from the plate-variant finish, and it defaults to the compartment's
    // free height.
    const double h = info->CtpTableGetInfoValue(self, keys::DIMZ_D, height, variant, "", true);
    const PlatePlace place = PlaceOfPlate(type, x, w, line.mediaSideInset);
    // The plate leaves PLATE_BACK_ROOM to the back and starts mediaBelow under the floor. Example:
    // y 500 and d 90 give a plate at y 354.
    const CQzPoint3D platePos(place.plateX, y - (d + PLATE_BACK_ROOM), -line.mediaBelow);

    const std::string article = da_util::ProgArticle(self, w, d, h, type, plateText);
    PlacedAssembly(self, type, PLATE_ASSEMBLY, platePos, w, d, h);
    CPO_QZ* plate = da_util::SizedSurcharge(self, article, PLATE_SURCHARGE, da_util::SINGLE, w, d, h);

    const std::string bracketType = util->GetAusfuehrung(self, finish::TV_HALTERUNG, false);
    const double b = info->CtpTableGetInfoValue(self, keys::DIMX_D, BRACKET_DEFAULT_WIDTH, bracketType, "", true);
    const std::string bracketArticle = da_util::ProgArticle(self, b, BRACKET_DEPTH, b, bracketType);
    // The bracket's centre lies 75 right of the plate's left edge, 11 behind its front and at
    // height h. Example: b 200 gives x = plate x - 25 and z = h - 100.
    PlacedAssembly(self, BRACKET_NAME, BRACKET_ASSEMBLY,
                   CQzPoint3D(platePos.x + PLATE_SIDE_DISTANCE - b * 0.5, platePos.y + BRACKET_BEHIND_PLATE,
                              h - b * 0.5),
                   b, BRACKET_DEPTH, b);
    CPO_QZ* bracket =
        da_util::SizedSurcharge(self, bracketArticle, BRACKET_SURCHARGE, da_util::SINGLE, b, BRACKET_DEPTH, b);
    // The bracket's surcharge is tied to the plate's surcharge through the plate's GUID.
    bracket->AddString(val::RELATED_SURCHARGE_GUID, plate->GetGUID(), true);

    // The cut-out starts 1 before the back and is 21 deep, so it reaches 20 into the back panel.
    PlacedAssembly(self, CUTOUT_NAME, CUTOUT_ASSEMBLY, CQzPoint3D(place.cutoutX, y - 1.0, CUTOUT_Z), CUTOUT_WIDTH,
                   CUTOUT_DEPTH, CUTOUT_HEIGHT);
    GetRvTools()->ErpVarnokPutAdditonalArticleText(plate, names::ORDER_TEXT_POSITION + place.position, nullptr);
    // The caller adds PLATE_BACK_ROOM to this depth to get the back offset.
    return d;
}

// Cable channel `offset` in front of the back.
void BuildCableChannel(CPO_QZ* self, const Line& line, const std::string& type, double height, double offset) {
    const double x = self->GetDimX(), y = self->GetDimY();
    // The channel reaches mediaBelow under the floor and the same amount above the free height.
    // Example: height 400 and mediaBelow 10 give a channel 420 high, starting at z -10.
    const double h = height + line.mediaBelow * 2.0;
    // The article is looked up with width and height rounded to the millimetre, while the assembly
    // keeps the exact sizes.
    const std::string article =
        da_util::ProgArticle(self, CQzMath3D::Round1mm(x), CHANNEL_DEPTH, CQzMath3D::Round1mm(h), type);
    PlacedAssembly(self, type, CHANNEL_ASSEMBLY, CQzPoint3D(0.0, y - offset, -line.mediaBelow), x, CHANNEL_DEPTH, h);
    da_util::SizedSurcharge(self, article, CHANNEL_SURCHARGE, da_util::SINGLE, x, CHANNEL_DEPTH, h);
}

}  // namespace

double PanelDepth(const CPO_QZ* object) {
    // Any value other than 1, including the default 0 when the value is unset, gives the standard
    // depth.
    return object->GetLongGlobal(val::CARCASE_HANGS, 0, 0) == 1 ? PANEL_DEPTH_HANGING : PANEL_DEPTH;
}

std::string OfferWhen(CPO_QZ* object, long key, bool offered) {
    if (!offered) {
        object->DelKey(key);
        return {};
    }
    da_util::OfferOption(object, key);
    return da_util::OptionChoice(object, key);
}

void Lighting(CPO_QZ* object, double floorZ, double height) {
    CDaUtil* util = GetDaUtil();
    // Searches upward from the middle of the width, DRAWER_PROBE_FRONT in front, starting at
    // floorZ and reaching height + 5. Any drawer found there withdraws the lighting offer.
    if (util->Strahlsuche(object, cls::C_FI_SCHUBKASTEN, object->GetDimX() * 0.5, DRAWER_PROBE_FRONT, floorZ, 0.0, 0.0,
                          1.0, height + DRAWER_PROBE_EXTRA))
        object->DelKey(opt::COMPARTMENT_LIGHTING);
    else
        util->UebertragungInnenbeleuchtungFachbereich(object, height);
}

double BackWalls(CPO_QZ* object, double height, double backOffset) {
    CDaUtil* util = GetDaUtil();
    // The mirror wall sits behind the double wall, so its offset includes the double wall's depth.
    // Example: offset 0, double wall 19 and mirror 6 return 25.
    const double doubleWall = util->UbertragungDoppelteRueckwand(object, backOffset, height);
    return doubleWall + util->UebertragungSpiegelrueckwand(object, backOffset + doubleWall, height);
}

void WithdrawBackWalls(CPO_QZ* object) {
    object->DelKey(opt::DOUBLE_BACK_WALL);
    object->DelKey(opt::MIRROR_BACK_WALL);
    // The double wall's finish key goes too, so that finish is no longer attached to the object.
    object->DelKey(GetDaUtil()->GetAusfuehrungKey(object, finish::DOPPELTE_RUECKWAND));
}

CPO_QZ* BackPassageArea(CPO_QZ* object, double floorZ, double height, double panelDepth, double backOffset) {
    CPO_QZ* area = GetDaUtil()->ErstelleBaugruppe(object, PASSAGE_AREA, PASSAGE_PAIR.main, PASSAGE_PAIR.sub);
    area->SetPos(PASSAGE_MARGIN, object->GetDimY() - PASSAGE_BACK_GAP - backOffset, floorZ + PASSAGE_MARGIN);
    area->SetDim(object->GetDimX() - 2.0 * PASSAGE_MARGIN, panelDepth + backOffset, height - 2.0 * PASSAGE_MARGIN);
    return area;
}

// The compartment form: the inlay spans the whole width and uses the default assembly and
// surcharge pairs.
void FloorInlay(CPO_QZ* object, bool offered, double floorZ, double depth, double pickHeight) {
    FloorInlay(object, offered, floorZ, depth, pickHeight,
               {object->GetDimX(), INLAY_ASSEMBLY.main, INLAY_ASSEMBLY.sub, INLAY_SURCHARGE.main,
                INLAY_SURCHARGE.sub});
}

void FloorInlay(CPO_QZ* object, bool offered, double floorZ, double depth, double pickHeight,
                const InlayPlace& place) {
    if (!offered) {
        object->DelKey(opt::FLOOR_INLAY);
        return;
    }
    const double x = place.width;
    object->AddKey(opt::FLOOR_INLAY);
    // The pick box lies at z 0 whatever floorZ is, spans the given depth from y -5, and is
    // pickHeight high.
    GetRvPolygonHelper()->PPQuader11(object, 0.0, INLAY_PICK_FRONT, 0.0, x, depth, pickHeight, opt::FLOOR_INLAY,
                                     pick::FACE_MASK, false, pick::PICK_LEVEL, 0);
    const std::string choice = da_util::OptionChoice(object, opt::FLOOR_INLAY);
    // When the inlay is offered but nothing is chosen, no assembly is built.
    if (choice.empty()) return;

    // The thickness comes from the choice's row and defaults to 4.
    const double thickness =
        GetQzInfoCenter()->CtpTableGetInfoValue(object, keys::DIMY_D, INLAY_DEFAULT_THICKNESS, choice, "", true);
    // Width and thickness are rounded to the millimetre for the lookup, and depth is passed as is.
    const std::string article =
        da_util::ProgArticle(object, CQzMath3D::Round1mm(x), CQzMath3D::Round1mm(thickness), depth, choice);
    CPO_QZ* inlay = GetDaUtil()->ErstelleBaugruppe(object, choice, place.assemblyMain, place.assemblySub);
    inlay->SetPos(0.0, 0.0, floorZ);
    inlay->SetDim(x, depth, thickness);
    // Without an article, the assembly stays and carries the conflict entry, and no surcharge is
    // added.
    if (article.empty()) {
        inlay->RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
        return;
    }
    da_util::SizedSurcharge(object, article, {place.surchargeMain, place.surchargeSub}, da_util::SINGLE, x, depth,
                            thickness);
}

namespace {

// What one run of a compartment reads before the base run and works out after it.
struct RunState {
    RunState(C_MASTER_RV* object, const Line& compartmentLine) : self(object), line(compartmentLine) {}
    C_MASTER_RV* self;
    // This holds a reference, so the Line must outlive the RunState; RunCompartment's parameter
    // does.
    const Line& line;
    CPO_QZ* cabinet = nullptr;
    // The height before the base run; it limits the middle-bottom search.
    double oldHeight = 0;
    double innerLoss = 0;  // the cabinet's height less its inner height
    std::string plateText;
    double x = 0, y = 0, height = 0;
    bool plate = false, channel = false;
    double backOffset = 0;  // what the media parts and extra back walls take at the back
};

RunState ReadCompartment(C_MASTER_RV* self, const Line& line) {
    RunState run(self, line);
    run.cabinet = sides::FindCabinet(self);
    run.oldHeight = self->GetDimZ();
    // By default the inner loss is 2 × 19 = 38 when the table has no value.
    run.innerLoss = line.innerLossFromMaterial
                        ? 2.0 * GetQzInfoCenter()->CtpTableGetInfoValue(self, keys::DIMX_D, DEFAULT_MATERIAL,
                                                                        MATERIAL_ENTRY, "", true)
                        : line.fixedInnerLoss;
    // Otherwise the plate text stays empty, and the plate article is looked up without it.
    if (line.plateArticleNamesFinish)
        run.plateText = GetDaUtil()->GetAusfuehrung(self, finish::TV_PLATTE_ZUSATZ, false);
    return run;
}

// The free height up to the next middle bottom or a drawer front; negative
// when a drawer closes the compartment.
double FreeHeight(const RunState& run) {
    CDaUtil* util = GetDaUtil();
    const Line& line = run.line;
    // The middle-bottom search runs upward from the floor's centre as far as the old height. The
    // drawer search starts drawerProbeBelow under the floor and reaches that distance plus the
    // allowance. Example: allowance 10 and a front found 5 away give -5, which marks the
    // compartment closed.
    const double toMiddleBottom = util->StrahlsucheAufAbstand(run.self, cls::C_RV_MITTELBODEN, run.x * 0.5, run.y * 0.5,
                                                              0.0, 0.0, 0.0, 1.0, run.oldHeight);
    return util->StrahlsucheAufAbstand(run.self, cls::C_FI_SCHUBKASTEN, run.x * 0.5, DRAWER_PROBE_FRONT,
                                       -line.drawerProbeBelow, 0.0, 0.0, 1.0,
                                       toMiddleBottom + line.drawerProbeAllowance) -
           line.drawerProbeAllowance;
}

void Boxes(const RunState& run) {
    C_MASTER_RV* self = run.self;
    // The free height becomes the compartment's height before any box is drawn, so every later
    // part uses it.
    self->SetDimZ(run.height);
    const long id = self->GetClassId();
    CRvPolygonHelper* poly = GetRvPolygonHelper();
    poly->MakeContactpolyQuader11(self, id, pick::FACE_MASK, false, false);
    poly->PPQuader11(self, 0.0, 0.0, 0.0, run.x, run.y, run.height, id, pick::FACE_MASK, false, pick::PICK_LEVEL, 0);
    poly->PPQuader12(self, 0.0, 0.0, 0.0, run.x, run.y, run.height, pick::PLAIN_BOX, false);
}

// TV plate and cable channel, offered only in a compartment that fills the
// cabinet's inner height.
void MediaParts(RunState& run) {
    constexpr double tol = da_util::LENGTH_TOLERANCE;
    const double height = run.height;
    // Media needs a cabinet and a free height above 200 and below 600, within tolerance. The
    // height must also equal the cabinet's height less the inner loss. Example: cabinet 438 and
    // loss 38 make 400 qualify.
    const bool media = run.cabinet != nullptr && CQzMath3D::IsGreaterNotEqual(height, MEDIA_MIN_HEIGHT, tol) &&
                       CQzMath3D::IsGreaterNotEqual(MEDIA_MAX_HEIGHT, height, tol) &&
                       CQzMath3D::Equal(run.cabinet->GetDimZ() - run.innerLoss, height, tol);
    // Both offers follow the same condition. When they are withdrawn, OfferWhen returns empty, so
    // nothing is built.
    const std::string plateType = OfferWhen(run.self, opt::TV_PLATE, media);
    const std::string channelType = OfferWhen(run.self, opt::CABLE_CHANNEL, media);

    run.plate = !plateType.empty();
    run.channel = !channelType.empty();
    // Example: plate depth 90 gives a back offset of 90 + 56 = 146.
    if (run.plate)
        run.backOffset = BuildTvPlate(run.self, run.line, plateType, height, run.plateText) + PLATE_BACK_ROOM;
    if (run.channel) {
        // With that plate, the channel offset is 146 + 12 = 158; without a plate it is 100. The
        // offset then covers both parts.
        const double offset = run.plate ? run.backOffset + CHANNEL_BEFORE_PLATE : CHANNEL_BACK_OFFSET;
        BuildCableChannel(run.self, run.line, channelType, height, offset);
        run.backOffset = offset;
    }
}

void LightingAndBackWalls(RunState& run) {
    // The compartment's floor lies at z 0.
    Lighting(run.self, 0.0, run.height);
    // Media parts take the back; the extra back walls have no room there.
    if (!run.plate && !run.channel)
        run.backOffset += BackWalls(run.self, run.height, run.backOffset);
    else
        WithdrawBackWalls(run.self);
}

void PassageAndInlay(const RunState& run) {
    C_MASTER_RV* self = run.self;
    // A positive fixedPanelDepth overrides the carcase's depth.
    const double panelDepth = run.line.fixedPanelDepth > 0.0 ? run.line.fixedPanelDepth : PanelDepth(self);
    // With a plate, no passage area is built, since the plate brings its own cable cut-out.
    if (!run.plate) {
        CPO_QZ* area = BackPassageArea(self, 0.0, run.height, panelDepth, run.backOffset);
        if (run.channel)
            area->F_SS(feat::KABELDURCHLASS_GRAFIK_ZUSATZ_S, CABLE_SHAFT_SUFFIX);
        else
            area->FeatureDelFeature(feat::KABELDURCHLASS_GRAFIK_ZUSATZ_S);
    }
    if (run.line.fullOptions)
        FloorInlay(self, run.y < INLAY_MAX_DEPTH, 0.0, run.y - (panelDepth + run.backOffset), run.height);
}

}  // namespace

void RunCompartment(C_MASTER_RV* self, const Line& line) {
    RunState run = ReadCompartment(self, line);

    // The values above are read first because the base run follows them; the free-height search
    // needs the height from before it.
    self->C_MASTER_RV::Run();

    run.x = self->GetDimX();
    run.y = self->GetDimY();
    run.height = FreeHeight(run);
    // A drawer closes the compartment, so no boxes, media, options or offset feature are built;
    // only the children run.
    if (run.height < 0.0) {
        self->ChildRun(0);
        return;
    }
    Boxes(run);
    MediaParts(run);
    if (line.fullOptions) LightingAndBackWalls(run);
    PassageAndInlay(run);

    // Stores the final back offset, which is 0 when nothing takes room at the back.
    self->F_SD(feat::INNENBEREICH_KUERZUNG_D, run.backOffset);
    self->ChildRun(0);
}

}  // namespace pelvok::compartment
