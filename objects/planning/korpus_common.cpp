/*
 * Shared steps for carcases and sideboards that stand on a plinth or hang on a wall. StandOrHang
 * decides the placement and keeps its result on the piece: PLINTH_HEIGHT_LAST, PLACEMENT_MODE and
 * CARCASE_HANGS carry that decision into the next run and to the children. Divide turns the
 * "#"-separated division text into compartment children and writes the middle-side positions and
 * counts. For a DREN piece, ReadDrenInputs gathers the table values and DrenHangOnWall reads the
 * bracket sizes before it hands them to WallBracket. HasNeighbourBelowNow rewrites the neighbour
 * tables before it reads them, so it reflects a piece that has just moved.
 */
#include "objects/planning/korpus_common.h"

#include <algorithm>
#include <array>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::korpus {

namespace {

// The entries whose middle side has a position.
constexpr long LAST_POSITIONED_ENTRY = static_cast<long>(feat::MIDDLE_SIDE_POSITIONS) - 1;

// Put in front of the middle-side counts, so a count of 2 is written as "_M2".
const std::string MIDDLE_SIDES_PREFIX = "_M";

// Creates the compartment child at its pair, or reuses the existing one. Depth, height, y and z
// come from the shared box, and only width and x differ per compartment. If no child can be
// created, the compartment is skipped.
void PlaceCompartment(CPO_QZ& carcase, long compartmentClass, Pair p, double width, double x,
                      const CompartmentBox& box) {
    CPO_QZ* child =
        GetQzMc()->CreateOrGetChildLO(p.main, p.sub, &carcase, compartmentClass, names::MANUFACTURER, nullptr);
    if (!child) return;
    child->SetDim(width, box.depth, box.height);
    child->SetPos(x, box.y, box.z);
}

}  // namespace

// Worked cases. With plinth 100 and z at 100, the piece stands. With z at 400, no last plinth (0)
// and a width under the maximum, it hangs. If it stood at z 120 on a 120 plinth and the plinth
// becomes 80, lastPlinth 120 ≥ z 120 keeps it standing, and it moves down to 80.
Placement StandOrHang(CPO_MASTERPO& piece, double plinthHeight, double maxHangingWidth) {
    Placement p;
    p.plinthHeight = plinthHeight;
    const double z = piece.GetPosZ();
    const double lastPlinth = piece.GetDoubleGlobal(val::PLINTH_HEIGHT_LAST, 0.0, 0);
    const bool tooWide = CQzMath3D::Greater(piece.GetDimX(), maxHangingWidth, da_util::LENGTH_TOLERANCE);
    p.standing = CQzMath3D::LesserOrEqual(z, plinthHeight, da_util::LENGTH_TOLERANCE) ||
                 CQzMath3D::GreaterOrEqual(lastPlinth, z, da_util::LENGTH_TOLERANCE) || tooWide;
    if (p.standing) {
        // Remembered so that the next run still treats the piece as standing once its plinth
        // height changes.
        piece.AddDouble(val::PLINTH_HEIGHT_LAST, plinthHeight, true);
        if (tooWide) {
            // Wider than it may hang: it stands where it is placed.
            piece.AddLong(val::PLACEMENT_MODE, placement::WHERE_PLACED, true);
        } else {
            // Clearing the mode and setting z puts a piece that may hang back onto its plinth.
            piece.DelLong(val::PLACEMENT_MODE);
            piece.SetPosZ(plinthHeight);
        }
    } else {
        // A hanging piece forgets its last plinth, so the next run reads the default of 0 and
        // cannot mistake it for a standing piece.
        piece.DelLong(val::PLACEMENT_MODE);
        piece.DelDouble(val::PLINTH_HEIGHT_LAST);
    }
    piece.AddDouble(val::PLINTH_HEIGHT, plinthHeight, true);
    // This is read after a possible move onto the plinth, so a piece just put on its plinth is not
    // raised. A too-wide piece left where it was placed can be standing and raised at once.
    p.raised = CQzMath3D::Greater(piece.GetPosZ(), plinthHeight, da_util::LENGTH_TOLERANCE);
    if (p.raised)
        piece.AddLong(val::CARCASE_HANGS, 1, true);
    else
        piece.DelLong(val::CARCASE_HANGS);
    return p;
}

// A missing table and an empty table both count as no neighbour.
bool HasNeighbour(CPO_QZ& piece, const std::string& table) {
    const CJxStringDataTable* t = piece.GetTableContainer()->GetTablePointer(table);
    return t && t->GetRowCount() > 0;
}

bool HasNeighbourBelowNow(CPO_QZ& piece) {
    bool intrudes = false;
    // The intrusion result is discarded; only the rewritten neighbour tables are used.
    GetBasicTools()->CheckNeighboursAndWriteToTable(&piece, false, intrudes);
    return HasNeighbour(piece, keys::NACHBARN_UNTEN);
}

void Divide(CPO_QZ& carcase, long compartmentClass, double thickness, const CompartmentBox& box,
            const DivisionLine& line) {
    const double width = carcase.GetDimX();
    const double t = thickness;
    CQzVectorString entries;
    // The carcases read the default-hinge text as their compartment widths,
    // separated by "#".
    QzSplit(carcase.GetStringGlobal(val::DEFAULT_HINGE, "", 0), "#", entries);
    // When the division text is empty, this still gives at least one compartment.
    const long n = std::max(1L, entries.GetSize());

    long positions = 0;
    if (n == 1) {
        // Example: width 1000 and t 19 give one compartment 962 wide at x 19, between the two
        // outer sides.
        if (CQzMath3D::Greater(width, MAX_SINGLE_COMPARTMENT, da_util::LENGTH_TOLERANCE))
            carcase.RedBoxAddEntry(keys::KORPUS_FACHBREITE_MAXIMUM_UEBERSCHRITTEN);
        PlaceCompartment(carcase, compartmentClass, FIRST_COMPARTMENT, width - 2 * t, t, box);
    } else {
        // Example: width 1000, two entries and t 19 give avgWidth 500 and clearWidth (1000 −
        // 3·19)/2 = 471.5. The caller's DivisionLine decides how each entry turns into an end.
        const double avgWidth = width / static_cast<double>(n);
        const double clearWidth = (width - static_cast<double>(n + 1) * t) / static_cast<double>(n);
        double end = 0.0;
        // Runs n − 1 times. The last entry is never read, because the last compartment takes
        // whatever width remains.
        for (long i = 0; i + 1 < n; ++i) {
            const double entry = atof_QZ(entries.GetAt(i));
            const double previous = end;
            if (i == 0) {
                end = line.first(entry, avgWidth, clearWidth, t);
                PlaceCompartment(carcase, compartmentClass, FIRST_COMPARTMENT, end, t, box);
            } else {
                // Each further compartment starts one middle side past the previous end, so its
                // width is the gap less one thickness.
                end += line.next(entry, avgWidth, clearWidth, t);
                if (i <= LAST_POSITIONED_ENTRY)
                    PlaceCompartment(carcase, compartmentClass, {FIRST_COMPARTMENT.main + i, FIRST_COMPARTMENT.sub + i},
                                     end - previous - t, 2 * t + previous, box);
            }
            // Only entries up to LAST_POSITIONED_ENTRY write a middle-side position.
            // COMPARTMENT_END keeps the last end written.
            if (i <= LAST_POSITIONED_ENTRY) {
                carcase.AddDouble(val::COMPARTMENT_END, end, true);
                carcase.F_SD(*feat::POS_MITTELSEITE_D[static_cast<size_t>(i)], end);
                positions = i + 1;
            }
            // The last compartment is placed again on every pass, so only the final running end
            // decides its width and place.
            PlaceCompartment(carcase, compartmentClass, LAST_COMPARTMENT, width - end - 3 * t, 2 * t + end, box);
        }
    }
    // Middle sides a narrower division no longer has leave no position behind.
    for (size_t i = static_cast<size_t>(positions); i < feat::POS_MITTELSEITE_D.size(); ++i)
        carcase.FeatureDelFeature(*feat::POS_MITTELSEITE_D[i]);
    // Without any positioned middle side, no compartment end is left behind.
    if (positions == 0) carcase.DelDouble(val::COMPARTMENT_END);

    // The default number of middle sides is looked up by the carcase's width and height.
    const std::string defaultCount = GetQzInfoCenter()->ZweiBereicheTableGetInfoValue(
        &carcase, SURCHARGE_TABLE_SUFFIX, ROW_DEFAULT_MIDDLE_SIDES, width, carcase.GetDimZ());
    carcase.F_SS(features::MITTELSEITEN_DEFAULT_ANZAHL_S, MIDDLE_SIDES_PREFIX + defaultCount);
    // A single compartment writes 0 middle sides and "_M0".
    carcase.F_SL(feat::ANZAHL_MITTELSEITEN_L, n - 1);
    carcase.F_SS(features::MITTELSEITEN_ZUSATZ_FD_S, MIDDLE_SIDES_PREFIX + Qz2String(n - 1));
}

void WallHangingSurcharge(CPO_QZ& piece, const std::string& article) {
    da_util::SizedSurcharge(&piece, article, WALL_HANGING_SURCHARGE, da_util::SINGLE, piece.GetDimX(), piece.GetDimY(),
                            piece.GetDimZ());
}

// Example: width 800 with inset 64 gives an assembly 672 wide at x 64. y = d − depth puts it
// against the back, and it reaches wallDistance past the back. z = h − fromTop − height, so h 700,
// fromTop 35 and height 80 give 585.
void WallBracket(CPO_QZ& piece, const Bracket& bracket) {
    const double w = piece.GetDimX(), d = piece.GetDimY(), h = piece.GetDimZ();
    piece.F_SD(features::WANDHALTERUNG_DIMX_D, bracket.widthFeature);
    CPO_QZ* assembly =
        GetDaUtil()->ErstelleBaugruppe(&piece, WALL_BRACKET_ASSEMBLY, WALL_BRACKET.main, WALL_BRACKET.sub);
    assembly->SetDim(w - 2 * bracket.inset, bracket.wallDistance + bracket.depth, bracket.height);
    assembly->SetPos(bracket.inset, d - bracket.depth, h - bracket.fromTop - bracket.height);
}

void NoWallHanging(CPO_QZ& piece) { piece.FeatureDelFeature(features::WANDHALTERUNG_DIMX_D); }

void PieceArticle(CPO_QZ& piece, const std::string& manufacturer, const std::string& model, long classId,
                  const std::string& constructionType) {
    // Looked up at the piece's unrounded size, unlike the DREN wall article, which rounds to 1 mm.
    const std::string article = GetArtikelTools()->GetArtikelNrFromProgTable(
        manufacturer, model, piece.GetDimX(), piece.GetDimY(), piece.GetDimZ(), classId, constructionType,
        ARTICLE_TEXT, "", "", "", -1, "", nullptr, "", "", "", "", "");
    if (!article.empty()) {
        piece.AddString(val::ARTICLE_NUMBER, article, true);
        return;
    }
    // An article that no longer fits must not stay on the bill.
    piece.DelString(val::ARTICLE_NUMBER);
    piece.RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
}

void Outline(CPO_QZ& piece, const Placement& placement, double extraDepth, double extraHeight) {
    CPolyline* outline = piece.GetOutline();
    outline->Clear();
    // A standing piece's outline reaches down to the floor. With a plinth of 100 it starts at z
    // −100.
    const double z0 = placement.standing ? -placement.plinthHeight : 0.0;
    outline->AddVertex(CQzPoint3D(0.0, 0.0, z0), 0, false, 0, nullptr);
    outline->AddVertex(CQzPoint3D(piece.GetDimX(), piece.GetDimY() + extraDepth, piece.GetDimZ() + extraHeight), 0,
                       false, 0, nullptr);
}

void WithdrawPlinthKeys(CPO_QZ& piece) {
    piece.DelKey(GetDaUtil()->GetAusfuehrungKey(&piece, finish::SOCKELVARIANTE));
    piece.DelKey(GetDaUtil()->GetAusfuehrungKey(&piece, finish::SOCKELFARBE));
}

double MaxHangingWidth(CPO_QZ& piece, double byDefault) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(&piece, keys::DIMX_D, byDefault, ROW_MAX_WIDTH, PART_HANGING, true);
}

DrenInputs ReadDrenInputs(CPO_QZ& piece) {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    DrenInputs in;
    in.manufacturer = piece.GetStringLocal(val::MANUFACTURER, "");
    in.model = piece.GetStringLocal(val::MODEL, "");
    // The inherited construction type wins, and the piece's own type is the fallback.
    in.constructionType = piece.GetStringGlobal(val::CONSTRUCTION_TYPE, piece.GetStringLocal(val::TYPE, ""), 0);
    in.plinthVariant = util->GetAusfuehrung(&piece, finish::SOCKELVARIANTE, false);
    const std::string plinthColourFamily = GetRvTools()->GetAusfFamilie_VonProgproperties(
        &piece, util->GetAusfuehrungKey(&piece, finish::SOCKELFARBE), 0, false);
    // The plinth colour's family picks the row that holds the plinth genline suffix.
    in.plinthGenlineSuffix =
        info->CtpTableGetInfoValue(&piece, keys::DIMX_D, std::string(), plinthColourFamily, PART_GENLINE_SUFFIX, true);
    // The plinth height comes from the row named by the plinth variant. With no row it is 0.
    in.plinthHeight = info->CtpTableGetInfoValue(&piece, keys::DIMZ_D, 0.0, in.plinthVariant, "", true);
    in.rearWallOffset = info->CtpTableGetInfoValue(&piece, keys::DIMY_D, 0.0, ROW_WALL_MOUNTING, PART_REAR_WALL_OFFSET, true);
    return in;
}

void DrenHangOnWall(CPO_QZ& piece, const DrenInputs& in, double articleDepth) {
    CQzInfoCenter* info = GetQzInfoCenter();
    // The article uses articleDepth instead of the piece's depth, with every size rounded to 1 mm.
    // The surcharge is written even when no article is found.
    const std::string article = GetArtikelTools()->GetArtikelNrFromProgTable(
        in.manufacturer, in.model, CQzMath3D::Round1mm(piece.GetDimX()), CQzMath3D::Round1mm(articleDepth),
        CQzMath3D::Round1mm(piece.GetDimZ()), 0, ROW_WALL_MOUNTING, "", "", "", "", -1, "", nullptr, "", "", "", "", "");
    WallHangingSurcharge(piece, article);
    // wallDistance is not set here, so it stays at its default of 0. Each other size falls back to
    // its DEFAULT_BRACKET_ value when the wall-mounting row is missing.
    Bracket bracket;
    bracket.widthFeature = info->CtpTableGetInfoValue(&piece, keys::DIMX_D, DEFAULT_BRACKET_WIDTH_FEATURE, ROW_WALL_MOUNTING, "", true);
    bracket.inset = info->CtpTableGetInfoValue(&piece, keys::DIMX_D, DEFAULT_BRACKET_INSET, ROW_WALL_MOUNTING, PART_SIDE_DISTANCE, true);
    bracket.depth = info->CtpTableGetInfoValue(&piece, keys::DIMY_D, DEFAULT_BRACKET_DEPTH, ROW_WALL_MOUNTING, "", true);
    bracket.height = info->CtpTableGetInfoValue(&piece, keys::DIMZ_D, DEFAULT_BRACKET_HEIGHT, ROW_WALL_MOUNTING, "", true);
    bracket.fromTop = info->CtpTableGetInfoValue(&piece, keys::DIMZ_D, DEFAULT_BRACKET_FROM_TOP, ROW_WALL_MOUNTING, PART_TOP_DISTANCE, true);
    WallBracket(piece, bracket);
}

bool AlignBesideWardrobe(CPO_MASTERPO& piece, long side, double matrix[4][4]) {
    CRvAlignAndDrop* align = GetRvAlignAndDrop();
    // The hit piece and the drop side are read before the alignment, which may change what is hit.
    CPO_QZ* hit = align->SetAlignByDrop_GetCurrentHitPo(&piece);
    const long dropSide = GetVarGlobalTemp()->GetLong(val::DROP_SIDE, 0);
    if (!align->SetAlignByDrop_Masterpo(&piece, side, matrix)) return false;
    // Only a drop on the right of a hinged-door wardrobe shifts the piece, by that piece's
    // middle-side thickness, or by the default thickness when the feature is missing.
    if (dropSide == drop_side::RIGHT && hit && HasTrait(hit->GetClassId(), Trait::HINGED_DOOR_WARDROBE))
        piece.MovePOLeftRight(piece.F_GD(keys::CTP_QZ_MITTELSEITE_DICKE_D, da_util::DEFAULT_MIDDLE_SIDE));
    return true;
}

}  // namespace pelvok::korpus
