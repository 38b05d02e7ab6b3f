// Object lifecycle: registry, attachment, creation through modules, the run
// stack, dispatch and deletion.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "host_internal.h"
#include "text_util.h"

namespace {
// Workspace and scene live together in one heap object that both accessors below reach.
struct QzHostState {
    QzWorkspace workspace;
    QzSceneState scene;
};

QzHostState& State() {
    // Never freed: objects still alive at exit must not outlive their host.
    static QzHostState* s = new QzHostState();
    return *s;
}
}  // namespace

// Both accessors create the shared state on first use, so no start-up call is needed.
QzWorkspace& Workspace() { return State().workspace; }
QzSceneState& Scene() { return State().scene; }

namespace {
using qzi::Lower;

// The flag makes a repeat call return at once; otherwise the object leaves the registry and the
// walk recurses through childPtrs.
void MarkSubtreeDeleted(CPO_QZ* obj) {
    QzObjectData& d = HostData(obj);
    if (d.beingDeleted) return;
    d.beingDeleted = true;
    qzi::Unregister(obj);
    for (CPO_QZ* c : d.childPtrs) MarkSubtreeDeleted(c);
}

// Children are freed last first, before the object itself. Each child's Detach erases it from this
// children vector, which is what lets the loop end.
void FreeSubtree(CPO_QZ* obj) {
    QzObjectData& d = HostData(obj);
    while (!d.children.empty()) FreeSubtree(d.children.back().obj);
    qzi::Detach(obj);
    // The object is removed from the run stack, so the stack holds no pointer to the freed object.
    auto& st = Scene().runStack;
    st.erase(std::remove(st.begin(), st.end(), obj), st.end());
    // The deleter is read before the object goes; without one the host frees the object with
    // delete.
    QzDeleteFn deleter = d.deleter;
    if (deleter)
        deleter(obj);
    else
        delete obj;
}
}  // namespace

namespace qzi {

bool IsHostKindId(long id) {
    switch (id) {
        case QzKind::Placeholder:
        case QzKind::Assembly:
        case QzKind::GraphicChild:
        case QzKind::Surcharge:
        case QzKind::DeveloperInfo:
        case QzKind::Element1:
        case QzKind::Element2:
        case QzKind::DimEdit:
        case QzKind::Fitting:
        case QzKind::LinkedPlaceholder:
            return true;
        default:
            return false;
    }
}

void WriteValueItem(CPO_QZ* obj, const std::string& item) {
    // Splits at the first ':' and the first '='. "120:D=2.5" stores double 120 as 2.5, and
    // "5:S=a=b" stores string "a=b". A missing separator, '=' before ':', or a type other than L,
    // D or S writes nothing.
    const size_t colon = item.find(':');
    const size_t eq = item.find('=');
    if (!obj || colon == std::string::npos || eq == std::string::npos || eq < colon) return;
    const long index = atol_QZ(item.substr(0, colon));
    const std::string type = item.substr(colon + 1, eq - colon - 1);
    const std::string value = item.substr(eq + 1);
    if (type == "L")
        obj->AddLong(index, atol_QZ(value), true);
    else if (type == "D")
        obj->AddDouble(index, atof_QZ(value), true);
    else if (type == "S")
        obj->AddString(index, value, true);
}

std::string NewGuid() {
    // Pre-increment gives the first guid n = 1, so it reads
    // {00000000-0000-4000-8000-000000000001}. The low 48 bits fill the last group and bits 48 to
    // 63 fill the first.
    unsigned long long n = ++Scene().guidCounter;
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08llX-0000-4000-8000-%012llX}", (n >> 48) & 0xFFFFFFFFull,
                  n & 0xFFFFFFFFFFFFull);
    return buf;
}

void Register(CPO_QZ* obj) { Scene().registry[HostData(obj).guid] = obj; }

void Unregister(CPO_QZ* obj) {
    auto& reg = Scene().registry;
    auto it = reg.find(HostData(obj).guid);
    // The entry is erased only if it still points at this object, so a newer object holding the
    // same guid stays registered.
    if (it != reg.end() && it->second == obj) reg.erase(it);
}

CPO_QZ* ChildAt(const CPO_QZ* parent, long main, long sub) {
    const auto& ch = HostData(parent).children;
    // children is kept sorted by (main, sub), so a binary search finds the pair; no child there
    // gives nullptr.
    auto it = std::lower_bound(ch.begin(), ch.end(), std::make_pair(main, sub),
                               [](const QzChildSlot& c, const std::pair<long, long>& p) {
                                   return std::make_pair(c.main, c.sub) < p;
                               });
    if (it != ch.end() && it->main == main && it->sub == sub) return it->obj;
    return nullptr;
}

void Attach(CPO_QZ* parent, CPO_QZ* obj, long main, long sub, bool planned) {
    QzObjectData& pd = HostData(parent);
    QzObjectData& d = HostData(obj);
    // A destructor run by the deletion may refill the pair; clear it until free.
    while (CPO_QZ* old = ChildAt(parent, main, sub)) DeleteTree(old);
    const auto& st = Scene().runStack;
    // An explicit plan or an empty run stack makes the object Planned with no creator. Otherwise
    // the object on top of the run stack becomes its creator.
    if (planned || st.empty()) {
        d.origin = QzOrigin::Planned;
        d.creatorGuid.clear();
    } else {
        d.origin = QzOrigin::Generated;
        d.creatorGuid = st.back()->GetGUID();
    }
    // A new place, origin and creator for the object, a new child for the parent.
    Bump(d);
    Bump(pd);
    d.parent = parent;
    d.main = main;
    d.sub = sub;
    QzChildSlot slot{main, sub, obj};
    // The insert point keeps children sorted, and childPtrs gets the object at the same index so
    // the two vectors stay parallel.
    auto it = std::lower_bound(pd.children.begin(), pd.children.end(), slot, [](const QzChildSlot& a, const QzChildSlot& b) {
        return std::make_pair(a.main, a.sub) < std::make_pair(b.main, b.sub);
    });
    size_t idx = static_cast<size_t>(it - pd.children.begin());
    pd.children.insert(it, slot);
    pd.childPtrs.insert(pd.childPtrs.begin() + static_cast<long>(idx), obj);
    d.spatial.MarkMoved();
}

void Detach(CPO_QZ* obj) {
    QzObjectData& d = HostData(obj);
    if (!d.parent) return;
    QzObjectData& pd = HostData(d.parent);
    Bump(pd);
    QzSceneState& scene = Scene();
    // A direct root child with sub 0 gives back its piece number: with nextFreePiece 7, detaching
    // main 3 lowers it to 3, while main 9 leaves it at 7.
    if (d.parent == scene.sceneRoot.get() && d.sub == 0 && d.main >= 1 && d.main < scene.nextFreePiece)
        scene.nextFreePiece = d.main;
    for (size_t i = 0; i < pd.children.size(); ++i) {
        if (pd.children[i].obj == obj) {
            pd.children.erase(pd.children.begin() + static_cast<long>(i));
            pd.childPtrs.erase(pd.childPtrs.begin() + static_cast<long>(i));
            break;
        }
    }
    d.parent = nullptr;
    d.spatial.MarkMoved();
}

void DeleteTree(CPO_QZ* obj) {
    // A null or already marked object is left alone, so a destructor that deletes within the
    // doomed subtree does nothing.
    if (!obj || HostData(obj).beingDeleted) return;
    // The whole subtree leaves the registry before any destructor runs, so a
    // destructor that looks objects up never finds one being deleted.
    MarkSubtreeDeleted(obj);
    FreeSubtree(obj);
}

CPO_QZ* MakeObject(long classId, const std::string& manufacturer, const std::string& parentTypeText) {
    // "_global" matches in any letter case. Every kind except Placeholder gets its class id as a
    // key, and a Fitting also gets a QZ_LINKFITTINGS table.
    if (Lower(manufacturer) == "_global") {
        CPO_QZ* obj = classId == QzKind::DimEdit ? new OIF_QZ_DimEdit() : new CPO_QZ();
        obj->SetClassId(classId);
        obj->SetManufacturerName("_global");
        if (classId != QzKind::Placeholder) obj->AddKey(classId);
        if (classId == QzKind::Fitting) obj->GetTableContainer()->CreateTable("QZ_LINKFITTINGS");
        return obj;
    }
    auto it = Workspace().modules.find(Lower(manufacturer));
    // Any other manufacturer needs a loaded module with a create function. A return other than 1,
    // or no object, gives nullptr.
    if (it == Workspace().modules.end() || !it->second.create) return nullptr;
    CPO_QZ* obj = nullptr;
    long rc = it->second.create(&obj, manufacturer.c_str(), classId, parentTypeText.c_str());
    if (rc != 1 || !obj) return nullptr;
    // The module's destroy function is stored so that FreeSubtree returns the object to the module
    // that made it.
    HostData(obj).deleter = it->second.destroy;
    HostData(obj).madeBy = it->second.name;
    return obj;
}

std::string ModuleManufacturer(const CPO_QZ* obj) {
    // "_global" and "_scene" are the host's own: the kinds it makes and the root.
    const auto isModule = [](QzAtom m) { return !m.empty() && m != "_global" && m != "_scene"; };
    // Climbs through the parents, where the first module manufacturer name, else the first madeBy,
    // wins. With neither, the object's global string 10499 answers; a null object gives an empty
    // string.
    for (const CPO_QZ* at = obj; at; at = HostData(at).parent) {
        const QzObjectData& d = HostData(at);
        if (isModule(d.manufacturerName)) return d.manufacturerName;
        if (!d.madeBy.empty()) return d.madeBy;
    }
    return obj ? obj->GetStringGlobal(10499, "", 0) : std::string();
}

void MarkRequested(CPO_QZ* parent, CPO_QZ* child) {
    QzObjectData& d = HostData(child);
    d.requested = true;
    const auto& st = Scene().runStack;
    // A generated child requested by the object now running is reassigned to it as creator and
    // bumped, but only when the creator actually changes.
    if (d.origin == QzOrigin::Generated && !st.empty() && st.back() == parent && d.creatorGuid != parent->GetGUID()) {
        d.creatorGuid = parent->GetGUID();
        Bump(d);
    }
}

void Dispatch(CPO_QZ* obj) {
    if (!obj || obj->IsBeingDeleted()) return;
    auto& st = Scene().runStack;
    // Every exit, whether normal or by exception, trims the stack back to this entry size.
    const size_t depth = st.size();
    // Only a first run asks afterwards whether the object is still there.
    const bool first = !HostData(obj).firstRunDone;
    // The guid is copied before PreFirstRun because that call may delete the object, so alive()
    // checks the registry for both guid and pointer. On later runs the guid stays empty and
    // alive() is never called.
    const std::string guid = first ? obj->GetGUID() : std::string();
    auto alive = [&] {
        auto it = Scene().registry.find(guid);
        return it != Scene().registry.end() && it->second == obj;
    };
    // An inserted element leaves insert mode once its first run has ended,
    // however that run ended.
    auto endFirstRun = [&] {
        if (first && alive()) HostData(obj).fittingInsertMode = 0;
    };
    try {
        QzObjectData& d = HostData(obj);
        if (first) {
            // Set before PreFirstRun so that a nested Dispatch of the same object does not start a
            // second first run.
            d.firstRunDone = true;
            obj->PreFirstRun();
            if (!alive()) {
                if (st.size() > depth) st.resize(depth);
                return;
            }
        }
        obj->Run();
    } catch (...) {
        endFirstRun();
        if (st.size() > depth) st.resize(depth);
        // The exception still reaches the caller once insert mode and the stack are settled.
        throw;
    }
    endFirstRun();
    if (st.size() > depth) st.resize(depth);
}

void HostKindRun(CPO_QZ* obj) {
    // While the workspace is closing, nothing runs and nothing is pushed.
    if (Workspace().closing) return;
    QzObjectData& d = HostData(obj);
    // The enclosing Dispatch pops this entry by trimming, and until then the object is creator for
    // any child attached without a plan.
    Scene().runStack.push_back(obj);
    for (const auto& c : d.children) {
        QzObjectData& cd = HostData(c.obj);
        // Children this object generated lose their requested flag, so after the run only those
        // requested again carry it.
        if (cd.origin == QzOrigin::Generated && cd.creatorGuid == d.guid) cd.requested = false;
    }
    if (d.classId == QzKind::Assembly) ExpandAssembly(obj);
    if (d.classId == QzKind::Fitting) PlaceFittingChildren(obj);
    obj->ChildRun(0);
}

namespace {
void Collect(CPO_QZ* obj, std::vector<CPO_QZ*>& out) {
    out.push_back(obj);
    // Depth first, parent before children, in child order.
    for (CPO_QZ* c : HostData(obj).childPtrs) Collect(c, out);
}
}  // namespace

std::vector<CPO_QZ*> SceneObjects() {
    std::vector<CPO_QZ*> out;
    // The list starts with the scene root itself.
    Collect(GetQzMc()->PointerGetScenePointer(), out);
    return out;
}

void TearDownScene() {
    QzSceneState& scene = Scene();
    if (!scene.sceneRoot) return;
    CPO_QZ* root = scene.sceneRoot.get();
    // Last child first, each subtree through its module's deleter; the root
    // goes last so its boxes leave the index of this scene, not the next.
    while (root->GetChildCount() > 0) DeleteTree(root->GetChild(root->GetChildCount() - 1));
    scene.sceneRoot.reset();
}

}  // namespace qzi
