/*
 * Shared code for the shelving family. A static table gives each known class its kind code, the
 * neighbour classes its touch filter accepts, and the values and keys its constructor writes.
 * Neighbour tables, one per side, hold object GUIDs and are turned back into objects here. Parts
 * call BaseRun early in their runs and then use the helpers for boxes, grid snapping, article
 * lookup, the front-view code, grid-snapped moves and drops onto another part.
 */
#include "objects/shelving/shelving_family.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/veneer_print.h"

namespace pelvok::shelving {

namespace {

constexpr long FRONT_SWITCH_ON = 1;
constexpr long NO_MOVE_MODE = 0;
constexpr long ADDON_ON_VALUE = 1;
constexpr long TOPMOST_PO_SEARCH_MODE = 1;

// The host key of the sliding door.
constexpr long SLIDING_DOOR_KEY = 10016;

// One class of the family: its kind code, the classes the host records as its
// neighbours, and what its constructor writes besides.
struct FamilyClass {
    // Matched by FindFamilyClass; if two rows shared a class id, the first would win.
    long classId;
    long kindCode;
    // Class ids stored as the touch filter; SetFamilyTouchFilter appends the 0 itself.
    std::vector<long> filter;
    bool addOnFirst;  // val::PIECE_ADDON_ON = 1 before the kind code
    // Index and value pairs written after the kind code.
    std::vector<std::pair<long, long>> longs;
    std::vector<long> keys;
};

// Built on the first call as a function-local static, then shared by every later lookup.
const std::vector<FamilyClass>& ClassTable() {
    using namespace pelvok::cls;
    static const std::vector<FamilyClass> table = {
        {C_PO_VAZ_REGALBODEN, 15,
         {C_PO_VAZ_REGALSEITE, C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, C_PO_VAZ_REGAL_RUECKWAND,
          C_PO_VAZ_REGALFRONT_DREHTUER, C_PO_VAZ_REGALFRONT_KLAPPE, C_PO_VAZ_REGALFRONT_SCHUBKASTEN,
          C_PO_VAZ_REGAL_TEILER_SLIM_SET, C_GL_RUECKWAND},
         false, {{val::MOVE_MODE, NO_MOVE_MODE}}, {}},
        {C_PO_VAZ_REGALSEITE, 15, {C_PO_VAZ_REGALBODEN, C_PO_VAZ_REGAL_TEILER_SLIM_BODEN}, false, {}, {}},
        {C_PO_VAZ_REGALFRONT_DREHTUER, 63, {C_PO_VAZ_REGALSEITE, C_PO_VAZ_REGALBODEN, C_PO_VAZ_REGALFRONT_SCHIEBETUER},
         false,
         {{val::FRONT_SWITCH_A, FRONT_SWITCH_ON},
          {val::FRONT_SWITCH_B, FRONT_SWITCH_ON},
          {val::FRONT_SWITCH_C, FRONT_SWITCH_ON},
          {val::FRONT_SWITCH_D, FRONT_SWITCH_ON}},
         {}},
        {C_PO_VAZ_REGALFRONT_KLAPPE, 63, {C_PO_VAZ_REGALSEITE, C_PO_VAZ_REGALBODEN, C_PO_VAZ_REGALFRONT_SCHIEBETUER},
         false,
         {{val::FRONT_SWITCH_A, FRONT_SWITCH_ON},
          {val::FRONT_SWITCH_B, FRONT_SWITCH_ON},
          {val::FRONT_SWITCH_C, FRONT_SWITCH_ON},
          {val::FRONT_SWITCH_D, FRONT_SWITCH_ON}},
         {}},
        {C_PO_VAZ_REGALFRONT_SCHUBKASTEN, 63,
         {C_PO_VAZ_REGALSEITE, C_PO_VAZ_REGALBODEN, C_PO_VAZ_REGALFRONT_SCHUBKASTEN, C_PO_VAZ_REGALFRONT_SCHIEBETUER},
         false, {{val::FRONT_SWITCH_C, FRONT_SWITCH_ON}, {val::FRONT_SWITCH_D, FRONT_SWITCH_ON}}, {}},
        {C_PO_VAZ_REGAL_RUECKWAND, 31, {C_PO_VAZ_REGALSEITE, C_PO_VAZ_REGALBODEN}, true, {}, {mark::BACK_PANEL}},
        {C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, 15, {C_PO_VAZ_REGALBODEN, C_PO_VAZ_REGAL_TEILER_SLIM_BODEN}, false,
         {{val::MOVE_MODE, NO_MOVE_MODE}}, {}},
        {C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, 15,
         {C_PO_VAZ_REGALSEITE, C_PO_VAZ_REGAL_TEILER_SLIM_SEITE, C_PO_VAZ_REGAL_TEILER_SLIM_SET,
          C_PO_VAZ_REGAL_RUECKWAND},
         false, {{val::MOVE_MODE, NO_MOVE_MODE}}, {}},
        {C_PO_VAZ_REGAL_TEILER_SLIM_SET, 15,
         {C_PO_VAZ_REGALSEITE, C_PO_VAZ_REGALBODEN, C_PO_VAZ_REGAL_TEILER_SLIM_BODEN, C_PO_VAZ_REGAL_RUECKWAND}, false,
         {{val::MOVE_MODE, NO_MOVE_MODE}}, {}},
        {C_PO_VAZ_REGALFRONT_SCHIEBETUER, 60, {C_PO_VAZ_REGALBODEN, C_PO_VAZ_REGALFRONT_SCHIEBETUER}, false, {},
         {SLIDING_DOOR_KEY}},
    };
    return table;
}

const FamilyClass* FindFamilyClass(long classId) {
    const auto& table = ClassTable();
    // Linear search; a class missing from the table gets null.
    auto it = std::find_if(table.begin(), table.end(), [&](const FamilyClass& c) { return c.classId == classId; });
    return it == table.end() ? nullptr : &*it;
}

void SetFamilyTouchFilter(CPO_QZ& part, const FamilyClass& c) {
    // Works on a copy so the table's list stays without the trailing 0.
    std::vector<long> ids = c.filter;
    ids.push_back(0);
    GetBasicTools()->TouchInfoSetFilterList(&part, ids);
}

// Alignment and text size of a part's code in the front view.
constexpr long CODE_ALIGN = 4;
constexpr double CODE_TEXT_SIZE = 2.0;

}  // namespace

// The Side value indexes this array, so the enum must keep the order left, right, above, below,
// front, behind.
const std::string& TableName(Side side) {
    static const std::array<std::string, 6> names = {keys::NACHBARN_LINKS, keys::NACHBARN_RECHTS,
                                                     keys::NACHBARN_OBEN,  keys::NACHBARN_UNTEN,
                                                     keys::NACHBARN_VORNE, keys::NACHBARN_HINTEN};
    return names[static_cast<size_t>(side)];
}

// --- constructor and run frame ------------------------------------------

ShelvingPart::ShelvingPart(long classId) {
    // Every class gets its id and its id as a key; classes missing from the table stop here with
    // nothing else written.
    SetClassId(classId);
    AddKey(classId);
    const FamilyClass* c = FindFamilyClass(classId);
    if (!c) return;
    // Only the back panel row sets addOnFirst, so it alone gets PIECE_ADDON_ON, written before
    // Register adds the kind code.
    if (c->addOnFirst) AddLong(val::PIECE_ADDON_ON, ADDON_ON_VALUE, true);
    Register();
    for (const auto& [index, value] : c->longs) AddLong(index, value, true);
    for (long key : c->keys) AddKey(key);
}

void ShelvingPart::Register() {
    const FamilyClass* c = FindFamilyClass(GetClassId());
    if (!c) return;
    // Writes the kind code and touch filter, and clears m_bNachbarCheck.
    AddLong(val::PIECE_KIND_CODE, c->kindCode, true);
    SetFamilyTouchFilter(*this, *c);
    m_bNachbarCheck = false;
}

std::string ShelvingPart::BaseRun() {
    // Runs the master run first. The construction type is the global value, falling back to the
    // local TYPE, and it is also written as a feature.
    C_MASTER_PO::Run();
    const std::string constructionType =
        GetStringGlobal(pelvok::val::CONSTRUCTION_TYPE, GetStringLocal(pelvok::val::TYPE, ""), 0);
    F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, constructionType);
    return constructionType;
}

std::vector<long> TouchFilter(long classId) {
    // An unknown class gets an empty list, without the trailing 0 that SetFamilyTouchFilter adds.
    const FamilyClass* c = FindFamilyClass(classId);
    return c ? c->filter : std::vector<long>{};
}

// --- neighbour tables ----------------------------------------------------

long NeighbourRows(const CPO_QZ& part, Side side) {
    const CJxStringDataTable* table = part.GetTableContainer()->GetTablePointer(TableName(side));
    // A missing table counts as zero rows, so HasNeighbour is false.
    return table ? table->GetRowCount() : 0;
}

bool HasNeighbour(const CPO_QZ& part, Side side) { return NeighbourRows(part, side) > 0; }

std::vector<CPO_QZ*> Neighbours(const CPO_QZ& part, Side side) {
    std::vector<CPO_QZ*> out;
    const CJxStringDataTable* table = part.GetTableContainer()->GetTablePointer(TableName(side));
    if (!table) return out;
    for (long row = 0; row < table->GetRowCount(); ++row) {
        // Column 0 holds the GUID. Empty or unresolved GUIDs are skipped, so the result can be
        // shorter than NeighbourRows.
        const std::string guid = table->GetString(0, row, "");
        if (guid.empty()) continue;
        if (CPO_QZ* obj = GetQzMc()->SearchLObyGuid(guid, -1)) out.push_back(obj);
    }
    return out;
}

// --- steps the parts share ----------------------------------------------------

void BoxesAndGrid(CPO_QZ& part, long classId, double w, double d, double h) {
    // The contact box comes from the class id; the pick box spans the given sizes from the origin.
    GetRvPolygonHelper()->MakeContactpolyQuader11(&part, classId, pick::FACE_MASK, false, false);
    GetRvPolygonHelper()->PPQuader12(&part, 0.0, 0.0, 0.0, w, d, h, pick::PLAIN_BOX, false);
    WriteGridNames(part);
}

void PlinthGenline(CPO_QZ& part, const std::string& model, double plinth, bool left, bool right) {
    // A plinth line is made only when the plinth reaches the part's height; its key is the model,
    // "_" and the plinth variant.
    if (plinth >= part.GetPosZ()) {
        CDaUtil* util = GetDaUtil();
        const std::string key = model + "_" + util->GetAusfuehrung(&part, finish::SOCKELVARIANTE, false);
        util->ErzeugeGenlineByKey(&part, key, plinth, left, right, "", "");
    }
}

void DrawnOutline(CPO_QZ& part, const CQzPoint3D& lower, const CQzPoint3D& upper) {
    CPolyline* outline = part.GetOutline();
    // The outline is replaced by just the two given corners.
    outline->Clear();
    outline->AddVertex(lower, 0, false, 0, nullptr);
    outline->AddVertex(upper, 0, false, 0, nullptr);
}

// --- corner transform and flush test --------------------------------------

Corners CornersSeenFrom(CPO_QZ& part, const CPO_QZ& neighbour) {
    // Uses the world frame of the topmost object found from the part, or the part's own frame if
    // none is found. The neighbour's world corners P1 and P7 are brought into that frame.
    CPO_QZ* top = GetRvTools()->SearchHighestPo(&part, TOPMOST_PO_SEARCH_MODE, 0, 0, false);
    if (!top) top = &part;
    double frame[4][4];
    top->GetWorldMatrix(frame);
    Corners c;
    CQzMath3D::MatMulPunktInverse(frame, neighbour.GetP1w(), c.lower, true);
    CQzMath3D::MatMulPunktInverse(frame, neighbour.GetP7w(), c.upper, true);
    return c;
}

bool Flush(double a, double b) { return CQzMath3D::Equal(a, b, da_util::LENGTH_TOLERANCE); }

// --- construction modes -----------------------------------------------------

// The shelving parts read the planning's fitting-width text as their
// construction mode.
bool IsVariant(const CPO_QZ& part) { return !part.GetStringGlobal(val::FITTING_WIDTH, "", 0).empty(); }

// --- plinth height -----------------------------------------------------------

double PlinthHeight(CPO_QZ& part) {
    const std::string variant = GetDaUtil()->GetAusfuehrung(&part, finish::SOCKELVARIANTE, false);
    // The height comes from the info table row for the plinth variant, with 0.0 as the default.
    return GetQzInfoCenter()->CtpTableGetInfoValue(&part, keys::DIMZ_D, 0.0, variant, "", true);
}

// --- grid -----------------------------------------------------------------------

void WriteGridNames(CPO_QZ& part) {
    const std::string model = part.GetStringLocal(pelvok::val::MODEL, "");
    // Each grid level name is the model followed by that level's suffix.
    part.AddString(val::GRID_125, model + text::GRID_125, true);
    part.AddString(val::GRID_250, model + text::GRID_250, true);
    part.AddString(val::GRID_375, model + text::GRID_375, true);
}

CQzRaster* Grid(CPO_QZ& part) {
    const std::string name = GetRvTools()->GetGridRecordFromGridLevel(part.GetStringLocal(val::GRID_125, ""),
                                                                      part.GetStringLocal(val::GRID_250, ""),
                                                                      part.GetStringLocal(val::GRID_375, ""));
    return GetQzRasterVerwaltung()->GetRaster(name, true);
}

// Returns false only when no grid is found, in which case result is left untouched; callers set it
// beforehand so the value falls back to its unsnapped form.
bool SnapRounded(CPO_QZ& part, double min, double max, double value, double& result) {
    CQzRaster* grid = Grid(part);
    if (!grid) return false;
    grid->GetRounded(min, max, value, result);
    return true;
}

bool SnapHighest(CPO_QZ& part, double min, double max, double bound, double& result) {
    CQzRaster* grid = Grid(part);
    if (!grid) return false;
    grid->GetHighest(min, max, bound, result);
    return true;
}

// --- finishes ------------------------------------------------------------------------

// --- article ------------------------------------------------------------------------

std::string LookUpArticle(const ArticleQuery& q) {
    return GetArtikelTools()->GetArtikelNrFromProgTable(q.manufacturer, q.model, q.width, q.depth, q.height,
                                                        q.classOr0, q.text1, q.text2, "", "", "", -1, "", nullptr,
                                                        "", "", "", "", "");
}

void StoreArticle(CPO_QZ& part, const std::string& article) {
    // An empty result clears any old article number and adds a red-box entry; the blank text is
    // written either way.
    if (article.empty()) {
        part.DelString(val::ARTICLE_NUMBER);
        part.RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
    } else {
        part.AddString(val::ARTICLE_NUMBER, article, true);
    }
    part.AddString(val::ARTICLE_BLANK, text::BLANK, true);
}

std::string Article(CPO_QZ& part, const ArticleQuery& query) {
    const std::string article = LookUpArticle(query);
    StoreArticle(part, article);
    return article;
}

// --- front-view print ------------------------------------------------------------------

bool PrintCode(CPO_QZ& part, CQzExportViewData* view, double matrix[4][4], const CQzPoint3D& at,
               const CQzPoint3D& shift, const std::string& code) {
    // Returns false without drawing unless the part draws into this front view. The text starts at
    // `at`, and its direction comes from the part's P2 and P3 moved by `shift`.
    if (!DrawsIntoFrontView(part, view)) return false;
    const long style = GetQzMc()->LineStyleGetLineStyleByName(names::CONTINUOUS_LINE, names::GLOBAL);
    CGraphicText text = view->GetGraphicObject()->AddText(matrix, at, part.GetP2() + shift, part.GetP3() + shift,
                                                          code, CODE_ALIGN, style);
    text.SetTextSize(CODE_TEXT_SIZE);
    return true;
}

// --- move and drop ---------------------------------------------------------------------

bool MoveOnGrid(CPO_MASTERPO& part, long mode, const double* delta) {
    // If the base class handles the move, its true result is returned unchanged. Otherwise the
    // height above the plinth is snapped: with plinth 100 and z 437, a grid rounding 337 to 375
    // gives z 475. The part then reruns and false is returned.
    if (part.CPO_MASTERPO::SetActionMove(mode, delta)) return true;
    const double plinth = PlinthHeight(part);
    double z = part.GetPosZ();
    double snapped = z - plinth;
    if (SnapRounded(part, 0.0, GRID_TOP, z - plinth, snapped)) z = snapped + plinth;
    part.SetPosZ(z);
    part.Run();
    return false;
}

DropContext ReadDrop(CPO_QZ& part) {
    DropContext d;
    d.hit = GetRvAlignAndDrop()->SetAlignByDrop_GetCurrentHitPo(&part);
    // With no hit, the other fields keep their defaults and callers fall back to the base drop.
    if (!d.hit) return d;
    d.at = GetQzMc()->PickGetPickPointLocal();
    d.own = IsVariant(part);
    d.hitVariant = IsVariant(*d.hit);
    return d;
}

bool PlaceOnHit(CPO_QZ& part, const CPO_QZ& hit, const CQzPoint3D& at) {
    double frame[4][4];
    hit.GetWorldMatrix(frame);
    // Always returns true after moving, turning and rerunning the part.
    part.SetPos(CQzMath3D::MatMulPunkt(frame, at));
    part.SetRotZ(hit.GetRotZ());
    part.Run();
    return true;
}

}  // namespace pelvok::shelving
