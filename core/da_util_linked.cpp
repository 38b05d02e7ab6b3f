// Consequences that cross from one fitting of a carcase into the fitting
// linked to it: placeholders of components and construction bottoms at fronts.
#include "core/CDaUtil.h"
#include "core/C_MASTER_RV.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"

using namespace pelvok;
using namespace pelvok::da_util;

namespace {

// Placeholders sit under this main index of the linked fitting.
constexpr long PLACEHOLDER_MAIN = 896;
constexpr long NO_SUB_INDEX = -1;
// A placeholder of a middle side is a thin slab centred on it.
constexpr double PLACEHOLDER_WIDTH = 3.0;
constexpr long PLACEHOLDER_MODE = 3;
constexpr long PLACEHOLDER_ACTIVE = 1;

// Child pairs of the construction bottoms under their front.
constexpr long BOTTOM_BELOW_MAIN = 19465;
constexpr long BOTTOM_BELOW_SUB = 54;
constexpr long BOTTOM_ABOVE_MAIN = 19466;
constexpr long BOTTOM_ABOVE_SUB = 55;
constexpr long BOTTOM_MIDDLE_MAIN = 3454;
constexpr long BOTTOM_MIDDLE_SUB = 54;

// Fronts closer than this to the fitting's bottom or top need no bottom there.
constexpr double EDGE_MARGIN = 20.0;
// A drawer narrower than this sitting on another kind of front has its bottom lowered.
constexpr double NARROW_DRAWER = 840.0;
constexpr double NARROW_DRAWER_LOWERING = 7.0;
// The middle bottom keeps this much room behind the front.
constexpr double MIDDLE_BOTTOM_CLEARANCE = 1.0;

// Carcase-type table rows and parts, with the defaults the carcases are built to.
const std::string ENTRY_CLEARANCE_Y = "LuftBisFittingbereich";
const std::string PART_Y = "DY";
constexpr double DEFAULT_CLEARANCE_Y = 1.0;
const std::string ENTRY_CLEARANCE_X = "Luft";
const std::string PART_X = "DX";
constexpr double DEFAULT_CLEARANCE_X = 3.0;
const std::string ENTRY_THICKNESS = "Materialstaerke";
constexpr double DEFAULT_THICKNESS = 19.0;

CJxStringDataTable* LinkTable(CPO_QZ* fitting) {
    if (fitting == nullptr) return nullptr;
    return fitting->GetTableContainer()->GetTablePointer(names::LINKFITTINGS);
}

// The GUID in the given row of the fitting's link table ("" when none).
std::string LinkedGuid(CPO_QZ* fitting, bool lastRow) {
    CJxStringDataTable* table = LinkTable(fitting);
    if (table == nullptr || table->GetRowCount() <= 0) return {};
    return table->GetString(0, lastRow ? table->GetRowCount() - 1 : 0, "");
}

CPO_QZ* LinkedFitting(CPO_QZ* fitting, bool lastRow) {
    const std::string guid = LinkedGuid(fitting, lastRow);
    if (guid.empty()) return nullptr;
    return GetQzMc()->SearchLObyGuid(guid, -1);
}

// Marks the component's placeholder, lets its parent remove it at once and
// forgets it together with its sub index.
void WithdrawPlaceholder(C_MASTER_RV* owner) {
    CPO_QZ* placeholder = owner->GetDummyObjekt();
    owner->DelLong(val::PLACEHOLDER_SUB_INDEX);
    if (placeholder == nullptr) return;
    placeholder->SetDeleteThisLoNextRunFromParentOrCheckToDo(true);
    CPO_QZ* parent = placeholder->GetParent();
    owner->SetDummyObjekt(nullptr);
    if (parent != nullptr && !parent->IsBeingDeleted()) parent->Run();
}

bool IsOwnPlaceholder(const CPO_QZ* candidate, const CPO_QZ* owner) {
    return candidate->GetClassId() == kind::LINKED_PLACEHOLDER &&
           candidate->GetStringLocal(val::LINKED_PLACEHOLDER_OWNER, "") == owner->GetGUID();
}

// The kept sub index while the pair in the linked fitting is free or holds
// this component's own placeholder; otherwise a free one, stored again.
long PlaceholderSubIndex(CPO_QZ* component, CPO_QZ* linked) {
    long sub = component->GetLongLocal(val::PLACEHOLDER_SUB_INDEX, NO_SUB_INDEX);
    if (sub >= 0) {
        CPO_QZ* atPair = linked->GetChildAt(PLACEHOLDER_MAIN, sub);
        if (atPair != nullptr && !IsOwnPlaceholder(atPair, component)) sub = NO_SUB_INDEX;
    }
    if (sub < 0) {
        sub = linked->GetFreeAufrufIndexSchluessel(PLACEHOLDER_MAIN);
        component->AddLong(val::PLACEHOLDER_SUB_INDEX, sub, true);
    }
    return sub;
}

struct BottomTable {
    double clearanceY;
    double clearanceX;
    double thickness;
};

BottomTable ReadBottomTable(CPO_QZ* front) {
    CQzInfoCenter* info = GetQzInfoCenter();
    BottomTable t{};
    t.clearanceY = info->CtpTableGetInfoValue(front, keys::DIMY_D, DEFAULT_CLEARANCE_Y, ENTRY_CLEARANCE_Y, PART_Y,
                                              false);
    t.clearanceX = info->CtpTableGetInfoValue(front, keys::DIMX_D, DEFAULT_CLEARANCE_X, ENTRY_CLEARANCE_X, PART_X,
                                              false);
    t.thickness = info->CtpTableGetInfoValue(front, keys::DIMX_D, DEFAULT_THICKNESS, ENTRY_THICKNESS, "", false);
    return t;
}

// A construction bottom under the front at (main, sub), or null when the
// factory gives none.
CPO_QZ* ConstructionBottom(CPO_QZ* front, long mainIndex, long subIndex, const std::string& name) {
    CPO_QZ* bottom = GetQzMc()->CreateOrGetChildLO(mainIndex, subIndex, front, cls::C_RV_MITTELBODEN,
                                                   names::MANUFACTURER, nullptr);
    if (bottom == nullptr) return nullptr;
    bottom->F_SL(feat::BIN_MITTELBODEN_L, 1);
    bottom->SetRot(0.0, 0.0, 0.0);
    bottom->AddString(val::ASSEMBLY_NAME, name, true);  // a construction bottom's name
    return bottom;
}

bool BeingInserted(CPO_QZ* front) {
    const auto* rv = dynamic_cast<const CPO_RV*>(front);
    return rv != nullptr && rv->GetFittingMasterInsertmode() != 0;
}

// Kind of the front held by an area of the fitting ("" when it holds none).
std::string FrontKindOf(const CPO_QZ* area) {
    const CPO_QZ* front = area->GetFirstChild();
    return front == nullptr ? std::string() : front->GetStringGlobal(val::FRONT_KIND, "", 0);
}

}  // namespace

void CDaUtil::ErzeugeDummyObjektImVerlinktenFitting(CPO_QZ* component, long classId) {
    auto* owner = dynamic_cast<C_MASTER_RV*>(component);
    if (owner == nullptr) return;

    // Without its own fitting the component has no frame to place from.
    CPO_QZ* fitting = GetRvTools()->GetFittingPointer(component);
    if (fitting == nullptr) {
        WithdrawPlaceholder(owner);
        return;
    }

    const std::string current = LinkedGuid(fitting, true);
    if (!current.empty()) {
        // A link to another fitting: the placeholder in the old one must not
        // stay behind, and its index there means nothing in the new one.
        const std::string stored = owner->GetVerlinktesFittingGuid();
        if (!stored.empty() && stored != current) WithdrawPlaceholder(owner);
        owner->SetVerlinktesFittingGuid(current);
    }

    CPO_QZ* linked = GetQzMc()->SearchLObyGuid(owner->GetVerlinktesFittingGuid(), -1);
    if (linked == nullptr) {
        WithdrawPlaceholder(owner);
        return;
    }
    CPO_QZ* recorded = owner->GetDummyObjekt();
    if (recorded != nullptr && recorded->GetParent() != linked) WithdrawPlaceholder(owner);

    const CQzPoint3D p1Linked = InFrameOf(fitting, linked->GetP1w());
    const CQzPoint3D p1Component = InFrameOf(fitting, component->GetP1w());

    const long sub = PlaceholderSubIndex(component, linked);
    CPO_QZ* placeholder = GetQzMc()->CreateOrGetChildLO(PLACEHOLDER_MAIN, sub, linked, kind::LINKED_PLACEHOLDER,
                                                        names::GLOBAL, nullptr);
    if (placeholder == nullptr) return;
    placeholder->AddLong(val::PLACEHOLDER_OWNER_CLASS, classId, true);
    owner->SetDummyObjekt(placeholder);

    if (HasTrait(classId, Trait::STACKING_DRAWER_FRONT)) {
        const double height =
            component->F_GD(feat::ZARGE_UNTEN_VERSCHUB_DZ_D, 0.0) + component->F_GD(feat::ZARGE_DZ_D, 0.0);
        placeholder->SetDim(linked->GetDimX(), linked->GetDimY(), height);
        placeholder->SetPos(p1Component);
    } else {
        // The placeholder lives in the linked fitting's frame: the component's
        // corner less the linked fitting's corner, then centred on the component.
        placeholder->SetDim(PLACEHOLDER_WIDTH, linked->GetDimY(), linked->GetDimZ());
        const double x =
            p1Component.x - p1Linked.x + component->GetDimX() * 0.5 - PLACEHOLDER_WIDTH * 0.5;
        placeholder->SetPos(x, p1Component.y, p1Component.z);
    }

    placeholder->AddLong(val::LINKED_PLACEHOLDER_MODE, PLACEHOLDER_MODE, true);
    placeholder->AddLong(val::LINKED_PLACEHOLDER_ACTIVE, PLACEHOLDER_ACTIVE, true);
    placeholder->AddString(val::LINKED_PLACEHOLDER_OWNER, component->GetGUID(), true);
}

void CDaUtil::ErzeugeKonstruktionsBoedenAnFront(CPO_QZ* front, long /*modus: every caller passes 2*/,
                                                const std::string& name, bool mittelseiteLinks,
                                                bool mittelseiteRechts, bool glasfront) {
    if (BeingInserted(front)) {
        ResetValuesFrom_ErzeugeKonstruktionsBoedenAnFront(front);
        return;
    }
    CPO_QZ* fitting = GetRvTools()->GetFittingPointer(front);
    CPO_QZ* linked = LinkedFitting(fitting, false);
    if (linked == nullptr) return;

    if (!front->ExistsLongLocal(val::FRONT_HANDLED)) front->AddLong(val::FRONT_HANDLED, 1, true);

    const std::string ownKind = front->GetStringGlobal(val::FRONT_KIND, "", 0);
    CPO_QZ* area = front->GetParent();
    const double z = area != nullptr ? area->GetPosZ() : front->GetPosZ();
    const double x = area != nullptr ? area->GetPosX() : front->GetPosX();
    const double t = z + front->GetDimZ();

    std::string kindBelow;
    std::string kindAbove;
    for (CPO_QZ* other : fitting->GetChildren()) {
        if (other->GetChildCount() <= 0) continue;
        if (!CQzMath3D::Equal(other->GetPosX(), x, CQzMath3D::EpsilonMed)) continue;
        if (CQzMath3D::Equal(other->GetPosZ() + other->GetDimZ(), z, CQzMath3D::EpsilonMed))
            kindBelow = FrontKindOf(other);
        if (CQzMath3D::Equal(other->GetPosZ(), t, CQzMath3D::EpsilonMed)) kindAbove = FrontKindOf(other);
    }

    double lowering = 0.0;
    if (fitting->GetChildCount() > 0) {
        const std::string lastChildGuid = fitting->GetChild(fitting->GetChildCount() - 1)->GetGUID();
        bool noBottomBelow = false;
        if (ownKind == names::FRONT_SCHUBKASTEN) {
            // A drawer on the carcase floor or on another drawer needs nothing below.
            if (kindBelow.empty() || kindBelow == ownKind)
                noBottomBelow = true;
            else if (front->GetDimX() < NARROW_DRAWER)
                lowering = NARROW_DRAWER_LOWERING;
        }
        if (noBottomBelow) {
            front->AddLong(val::NO_BOTTOM_BELOW, 1, true);
            front->AddString(val::LAST_CHILD_GUID_BELOW, lastChildGuid, true);
        }
        if (!kindAbove.empty()) {
            front->AddLong(val::NO_BOTTOM_ABOVE, 1, true);
            front->AddString(val::LAST_CHILD_GUID_ABOVE, lastChildGuid, true);
        }
    }

    const BottomTable table = ReadBottomTable(front);
    double insetLeft = table.thickness - table.clearanceX * 0.5;
    double insetRight = insetLeft;
    // A middle side behind an edge carries half of the bottom's bearing there.
    if (mittelseiteLinks) insetLeft = (table.thickness - table.clearanceX) * 0.5;
    if (mittelseiteRechts) insetRight = (table.thickness - table.clearanceX) * 0.5;
    double clearanceY = table.clearanceY;
    if (glasfront) clearanceY = clearanceY + table.thickness - front->GetDimY();

    const double width = front->GetDimX() - insetLeft - insetRight;
    const double posX = front->GetPosX() + insetLeft;
    const double posY = front->GetDimY() + clearanceY;

    if (!front->ExistsLongLocal(val::NO_BOTTOM_BELOW) && CQzMath3D::Greater(z, EDGE_MARGIN, LENGTH_TOLERANCE)) {
        if (CPO_QZ* below = ConstructionBottom(front, BOTTOM_BELOW_MAIN, BOTTOM_BELOW_SUB, name)) {
            below->SetDim(width, linked->GetDimY(), table.thickness);
            below->SetPos(posX, posY, -(table.thickness * 0.5 + lowering));
        }
    }
    if (!front->ExistsLongLocal(val::NO_BOTTOM_ABOVE) &&
        CQzMath3D::Lesser(t, fitting->GetDimZ() - EDGE_MARGIN, LENGTH_TOLERANCE)) {
        if (CPO_QZ* above = ConstructionBottom(front, BOTTOM_ABOVE_MAIN, BOTTOM_ABOVE_SUB, name)) {
            above->SetDim(width, linked->GetDimY(), table.thickness);
            above->SetPos(posX, posY, front->GetDimZ() - table.thickness * 0.5);
        }
    }

    // The decisions hold for this run only.
    front->DelLong(val::NO_BOTTOM_BELOW);
    front->DelLong(val::NO_BOTTOM_ABOVE);
}

void CDaUtil::ErzeugeKonstruktionsMittigHinterFront(CPO_QZ* front) {
    if (BeingInserted(front)) return;
    CPO_QZ* linked = LinkedFitting(GetRvTools()->GetFittingPointer(front), false);
    if (linked == nullptr) {
        ResetValuesFrom_ErzeugeKonstruktionsBoedenAnFront(front);
        return;
    }
    const BottomTable table = ReadBottomTable(front);
    const double inset = table.thickness - table.clearanceX * 0.5;
    CPO_QZ* middle = ConstructionBottom(front, BOTTOM_MIDDLE_MAIN, BOTTOM_MIDDLE_SUB, names::MITTELBODEN);
    if (middle == nullptr) return;
    middle->SetDim(front->GetDimX() - 2.0 * inset, linked->GetDimY(), table.thickness);
    middle->SetPos(front->GetPosX() + inset, front->GetDimY() + MIDDLE_BOTTOM_CLEARANCE,
                   front->GetDimZ() * 0.5 - table.thickness * 0.5);
    middle->AddLong(val::MIDDLE_CONSTRUCTION_BOTTOM, 1, true);
}

void CDaUtil::ResetValuesFrom_ErzeugeKonstruktionsBoedenAnFront(CPO_QZ* front) {
    front->DelLong(val::FRONT_HANDLED);
    front->DelLong(val::NO_BOTTOM_BELOW);
    front->DelLong(val::NO_BOTTOM_ABOVE);
}
