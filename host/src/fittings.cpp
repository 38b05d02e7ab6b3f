/*
 * Maintains the fitting structure inside a piece: fitting-class objects carrying role 1000 are
 * fittings, and those carrying role 1001 are inserts, each holding one element at slot (1,0).
 * Lookups climb to the nearest ancestor with a role, or find the element of an insert stacked
 * directly above or below. Links between fittings of two kinds are kept as guid rows in each
 * fitting's link table. PlaceFittingChildren forces placements on every run, and
 * InsertFittingElement builds an insert and its element and places them once right away.
 */
#include <algorithm>

#include "geo_util.h"
#include "host_internal.h"

namespace {

constexpr long kFittingRole = 2700;  // long: 1000 fitting object, 1001 insert
constexpr long kRoleFitting = 1000;
constexpr long kRoleInsert = 1001;
const char* const kLinkTable = "QZ_LINKFITTINGS";

bool IsFittingKind(const CPO_QZ* o) { return o && o->GetClassId() == QzKind::Fitting; }
bool IsRootFitting(const CPO_QZ* o) {
    // The role is read with default 0, so a fitting-class object without it is neither a fitting
    // nor an insert.
    return IsFittingKind(o) && o->GetLongLocal(kFittingRole, 0) == kRoleFitting;
}
bool IsInsert(const CPO_QZ* o) { return IsFittingKind(o) && o->GetLongLocal(kFittingRole, 0) == kRoleInsert; }

CPO_QZ* NearestAncestor(CPO_QZ* obj, long role) {
    if (!obj) return nullptr;
    // The search starts at the parent, so obj never matches itself; the closest match upward wins.
    for (CPO_QZ* p = obj->GetParent(); p; p = p->GetParent())
        if (IsFittingKind(p) && p->GetLongLocal(kFittingRole, 0) == role) return p;
    return nullptr;
}

// Walks every descendant of node depth-first, also below a match, so nested fittings of the kind
// are collected too; node itself is never tested.
void CollectRootFittings(CPO_QZ* node, const std::string& kind, std::vector<CPO_QZ*>& out) {
    for (CPO_QZ* c : node->GetChildren()) {
        if (IsRootFitting(c) && c->GetStringLocal(1000, "") == kind) out.push_back(c);
        CollectRootFittings(c, kind, out);
    }
}

CJxStringDataTable* LinkTable(CPO_QZ* o) {
    CTableContainerString* tc = o->GetTableContainer();
    CJxStringDataTable* t = tc->GetTablePointer(kLinkTable);
    return t ? t : tc->CreateTable(kLinkTable);
}

void AppendOnce(CJxStringDataTable* t, const std::string& guid) {
    // One guid per row in column 0; a guid already present is skipped, so repeating the link step
    // adds no rows.
    if (!t->ContainsInColumn(0, guid)) t->AddRow({guid});
}

// The neighbouring element of `element` inside its fitting: below (up=false)
// or above (up=true).
CPO_QZ* AdjacentElement(CPO_QZ* element, bool up) {
    CPO_QZ* insert = NearestAncestor(element, kRoleInsert);
    if (!insert) return nullptr;
    CPO_QZ* fitting = insert->GetParent();
    if (!fitting) return nullptr;
    const double x0 = insert->GetPosX(), x1 = x0 + insert->GetDimX();
    const double bottom = insert->GetPosZ(), top = bottom + insert->GetDimZ();
    for (CPO_QZ* other : fitting->GetChildren()) {
        if (other == insert || !IsInsert(other)) continue;
        double ob = other->GetPosZ(), ot = ob + other->GetDimZ();
        // Another insert qualifies when its bottom meets this top (up) or its top meets this
        // bottom (down) within 0.001; an insert at z 0 with height 500 looks upward for a bottom
        // at 500.
        if (!CQzMath3D::Equal(up ? ob : ot, up ? top : bottom, 0.001)) continue;
        double ox0 = other->GetPosX(), ox1 = ox0 + other->GetDimX();
        // The min/max pairs let a negative width still give a span: x 0..600 against 300..900
        // overlaps by 300.
        double overlap = std::min(std::max(x0, x1), std::max(ox0, ox1)) - std::max(std::min(x0, x1), std::min(ox0, ox1));
        if (overlap <= 0.001) continue;
        // The first qualifying insert in child order decides; if its first child is the element
        // itself, the search moves on.
        CPO_QZ* e = other->GetFirstChild();
        if (e && e != element) return e;
    }
    return nullptr;
}

}  // namespace

CPO_QZ* RvTools::SearchHighestPo(CPO_QZ* obj, long, long s, long, bool) {
    if (!obj) return nullptr;
    CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    CPO_QZ* top = nullptr;
    // The loop keeps overwriting top while it climbs, so the result is the outermost master piece
    // below the scene root, not the nearest one.
    for (CPO_QZ* p = obj->GetParent(); p && p != root; p = p->GetParent())
        if (dynamic_cast<CPO_MASTERPO*>(p)) top = p;
    if (top) return top;
    // Only with s 0 may obj itself be the answer, and only when no master piece lies above it.
    if (s == 0 && dynamic_cast<CPO_MASTERPO*>(obj)) return obj;
    return nullptr;
}

CPO_QZ* RvTools::GetFittingPointer(CPO_QZ* obj) { return NearestAncestor(obj, kRoleFitting); }

CPO_QZ* RvTools::GetFittingMasterInsertPointer(CPO_QZ* obj) { return NearestAncestor(obj, kRoleInsert); }

void RvTools::LinkFittingWithBG(CPO_QZ* piece, const std::string& kindA, const std::string& kindB, long mode) {
    if (!piece) return;
    std::vector<CPO_QZ*> as, bs;
    CollectRootFittings(piece, kindA, as);
    CollectRootFittings(piece, kindB, bs);
    if (as.empty() || bs.empty()) return;
    double pw[4][4];
    piece->GetWorldMatrix(pw);
    std::vector<qzgeo::Extent> eb;
    // All extents are taken in the piece's own frame, so fittings in different sub-objects compare
    // in one frame.
    for (CPO_QZ* b : bs) eb.push_back(qzgeo::ExtentIn(b, pw));
    for (CPO_QZ* a : as) {
        qzgeo::Extent ea = qzgeo::ExtentIn(a, pw);
        CJxStringDataTable* ta = LinkTable(a);
        for (size_t i = 0; i < bs.size(); ++i) {
            CPO_QZ* b = bs[i];
            if (b == a) continue;
            // A pair links only when it overlaps by more than 0.001 on axes 0 and 2; axis 1 is not
            // compared.
            if (qzgeo::Overlap(ea, eb[i], 0) <= 0.001 || qzgeo::Overlap(ea, eb[i], 2) <= 0.001) continue;
            AppendOnce(ta, b->GetGUID());
            // Mode 2 records the link on both sides; any other mode records it only on the kind-A
            // fitting.
            if (mode == 2) AppendOnce(LinkTable(b), a->GetGUID());
        }
    }
}

CPO_QZ* RvTools::ErmittleAngrenzendesFittingUnten(CPO_QZ* element, long) { return AdjacentElement(element, false); }

CPO_QZ* RvTools::ErmittleAngrenzendesFittingOben(CPO_QZ* element, long) { return AdjacentElement(element, true); }

namespace qzi {

// Forced placements of the fitting structure, applied at every run of a
// fitting object or insert before its children run. An insert keeps its own
// x, z, width and height (set at insertion, moved by snapping); only the
// depth axis and the rotation are forced.
void PlaceFittingChildren(CPO_QZ* obj) {
    if (!obj) return;
    CPO_QZ* parent = obj->GetParent();
    long role = obj->GetLongLocal(kFittingRole, 0);
    if (role == kRoleFitting) {
        obj->SetPos(0, 0, 0);
        obj->SetRot(0, 0, 0);
        if (parent) obj->SetDim(parent->GetDimX(), parent->GetDimY(), parent->GetDimZ());
    } else if (role == kRoleInsert) {
        obj->SetPosY(0);
        obj->SetRot(0, 0, 0);
        if (parent) obj->SetDimY(parent->GetDimY());
        // The element is stretched to the insert's box, so any size change of the insert reaches
        // its element at the next run.
        if (CPO_QZ* e = qzi::ChildAt(obj, 1, 0)) {
            e->SetPos(0, 0, 0);
            e->SetRot(0, 0, 0);
            e->SetDim(obj->GetDimX(), obj->GetDimY(), obj->GetDimZ());
        }
    }
}

}  // namespace qzi

CPO_QZ* QzHost::InsertFittingElement(CPO_QZ* fitting, long classId, double x, double z, double w, double h,
                                     const std::string& typeCode, const std::string& hinge,
                                     const std::string& manufacturer) {
    if (!fitting) return nullptr;
    // Inserts are numbered in insertion order: after the highest one present.
    long n = 0;
    for (CPO_QZ* c : fitting->GetChildren())
        if (c->GetMainIndex() == 100) n = std::max(n, c->GetSubIndex() + 1);

    CPO_QZ* insert = qzi::MakeObject(QzKind::Fitting, "_global", "");
    if (!insert) return nullptr;
    qzi::Attach(fitting, insert, 100, n, true);
    insert->AddKey(QzKind::Fitting);
    insert->AddLong(kFittingRole, kRoleInsert);
    insert->AddString(1003, typeCode);
    insert->AddString(10580, hinge);
    insert->AddLong(2002, 1);
    LinkTable(insert)->Reset();
    insert->SetPos(x, 0, z);
    insert->SetRot(0, 0, 0);
    insert->SetDim(w, fitting->GetDimY(), h);

    // The manufacturer comes from the argument, else from the fitting's module, else from the
    // default.
    std::string module = manufacturer.empty() ? qzi::ModuleManufacturer(fitting) : manufacturer;
    if (module.empty()) module = DefaultManufacturer();
    CPO_QZ* element = qzi::MakeObject(classId, module, insert->GetTypeText());
    if (!element) {
        // No empty insert is left behind when the factory refuses the class.
        qzi::DeleteTree(insert);
        return nullptr;
    }
    // Slot (1,0) is the one PlaceFittingChildren reads, so placing right after attaching makes the
    // element fill the insert before its first run.
    qzi::Attach(insert, element, 1, 0, true);
    qzi::PlaceFittingChildren(insert);
    // The element knows it is being inserted until its first run has ended
    // (the dispatch clears the mode).
    HostData(element).fittingInsertMode = 1;
    return element;
}
