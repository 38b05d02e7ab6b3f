// Object lifecycle: registry, attachment, creation through modules, the run
// stack, dispatch and deletion.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <new>
#include <string_view>
#include <utility>

#include "host_internal.h"
#include "text_util.h"

namespace {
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

QzWorkspace& Workspace() { return State().workspace; }
QzSceneState& Scene() { return State().scene; }

namespace {
using qzi::Lower;

void MarkSubtreeDeleted(CPO_QZ* obj) {
    QzObjectData& d = HostData(obj);
    if (d.beingDeleted) return;
    d.beingDeleted = true;
    qzi::Unregister(obj);
    for (CPO_QZ* c : d.childPtrs) MarkSubtreeDeleted(c);
}

// What a module factory answers.
constexpr long kFactoryMade = 1;
constexpr long kFactoryNoMemory = 2;

void FreeSubtree(CPO_QZ* obj) {
    QzObjectData& d = HostData(obj);
    while (!d.children.empty()) FreeSubtree(d.children.back().obj);
    qzi::Detach(obj);
    auto& st = Scene().runStack;
    st.erase(std::remove(st.begin(), st.end(), obj), st.end());
    qzi::ObjectDeleter{}(obj);
}

// Room for one more child in both of the parent's lists, so that inserting
// into them cannot fail half way (growing by half as push_back would).
template <class V>
void RoomForOne(V& v) {
    if (v.size() < v.capacity()) return;
    v.reserve(v.size() + std::max<size_t>(1, v.size() / 2));
}

void ReserveChild(QzObjectData& pd) {
    RoomForOne(pd.children);
    RoomForOne(pd.childPtrs);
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
    unsigned long long n = ++Scene().guidCounter;
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08llX-0000-4000-8000-%012llX}", (n >> 48) & 0xFFFFFFFFull,
                  n & 0xFFFFFFFFFFFFull);
    return buf;
}

void RegisterAs(CPO_QZ* obj, std::string_view guid) {
    auto& reg = Scene().registry;
    auto it = reg.find(guid);
    if (it == reg.end())
        reg.emplace(std::string(guid), obj);
    else
        it->second = obj;
}

void Register(CPO_QZ* obj) { RegisterAs(obj, HostData(obj).guid.View()); }

void Unregister(CPO_QZ* obj) noexcept {
    auto& reg = Scene().registry;
    auto it = reg.find(HostData(obj).guid.View());
    if (it != reg.end() && it->second == obj) reg.erase(it);
}

void ObjectDeleter::operator()(CPO_QZ* obj) const noexcept {
    if (!obj) return;
    if (QzDeleteFn deleter = HostData(obj).deleter)
        deleter(obj);
    else
        delete obj;
}

CPO_QZ* ChildAt(const CPO_QZ* parent, long main, long sub) {
    const auto& ch = HostData(parent).children;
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
    // Whatever may fail comes before the first change: room in both child
    // lists, the creator's GUID, the object's entry among the stale boxes.
    ReserveChild(pd);
    d.spatial.MarkMoved();
    // A destructor run by the deletion may refill the pair; clear it until free.
    while (CPO_QZ* old = ChildAt(parent, main, sub)) DeleteTree(old);
    ReserveChild(pd);  // a destructor's run may have added children meanwhile
    const auto& st = Scene().runStack;
    const bool generated = !planned && !st.empty();
    QzGuidText creator;
    if (generated) creator = HostData(st.back()).guid;

    // From here on nothing allocates or throws.
    d.origin = generated ? QzOrigin::Generated : QzOrigin::Planned;
    d.creatorGuid = std::move(creator);
    // A new place, origin and creator for the object, a new child for the parent.
    Bump(d);
    Bump(pd);
    d.parent = parent;
    d.main = main;
    d.sub = sub;
    QzChildSlot slot{main, sub, obj};
    auto it = std::lower_bound(pd.children.begin(), pd.children.end(), slot, [](const QzChildSlot& a, const QzChildSlot& b) {
        return std::make_pair(a.main, a.sub) < std::make_pair(b.main, b.sub);
    });
    const auto idx = it - pd.children.begin();
    pd.children.insert(it, slot);
    pd.childPtrs.insert(pd.childPtrs.begin() + idx, obj);
}

CPO_QZ* Attach(CPO_QZ* parent, OwnedObject obj, long main, long sub, bool planned) {
    Attach(parent, obj.get(), main, sub, planned);
    return obj.release();
}

void Detach(CPO_QZ* obj) {
    QzObjectData& d = HostData(obj);
    if (!d.parent) return;
    // An object that stays alive has moved out of its place; one being
    // deleted leaves the index with its boxes, and marking it could allocate.
    if (!d.beingDeleted) d.spatial.MarkMoved();
    QzObjectData& pd = HostData(d.parent);
    Bump(pd);
    QzSceneState& scene = Scene();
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
}

void DeleteTree(CPO_QZ* obj) {
    if (!obj || HostData(obj).beingDeleted) return;
    // The whole subtree leaves the registry before any destructor runs, so a
    // destructor that looks objects up never finds one being deleted.
    MarkSubtreeDeleted(obj);
    FreeSubtree(obj);
}

OwnedObject MakeOwnedObject(long classId, const std::string& manufacturer, const std::string& parentTypeText) {
    if (Lower(manufacturer) == "_global") {
        OwnedObject obj(classId == QzKind::DimEdit ? new OIF_QZ_DimEdit() : new CPO_QZ());
        obj->SetClassId(classId);
        obj->SetManufacturerName("_global");
        if (classId != QzKind::Placeholder) obj->AddKey(classId);
        if (classId == QzKind::Fitting) obj->GetTableContainer()->CreateTable("QZ_LINKFITTINGS");
        return obj;
    }
    auto it = Workspace().modules.find(Lower(manufacturer));
    if (it == Workspace().modules.end() || !it->second.create) return nullptr;
    CPO_QZ* made = nullptr;
    const long rc = it->second.create(&made, manufacturer.c_str(), classId, parentTypeText.c_str());
    OwnedObject obj;
    if (made) {
        HostData(made).deleter = it->second.destroy;
        HostData(made).madeBy = it->second.name;
        obj.reset(made);
    }
    // 1: made; 0: the factory does not know the class (a refusal); 2: the
    // factory had no memory for it, a failure like any other allocation's.
    if (rc == kFactoryNoMemory) throw std::bad_alloc();
    if (rc != kFactoryMade) return nullptr;
    return obj;
}

CPO_QZ* MakeObject(long classId, const std::string& manufacturer, const std::string& parentTypeText) {
    return MakeOwnedObject(classId, manufacturer, parentTypeText).release();
}

bool RefuseTooDeep(const char* operation, CPO_QZ* parent, long classId, long main, long sub) {
    int level = 0;  // the parent's: the root is at 0
    for (const CPO_QZ* at = parent; HostData(at).parent; at = HostData(at).parent) ++level;
    if (level < kMaxTreeDepth) return false;
    const std::string where = "no child of class " + std::to_string(classId) + " at (" + std::to_string(main) + "," +
                              std::to_string(sub) + "): the tree would be deeper than " +
                              std::to_string(kMaxTreeDepth) + " levels";
    parent->RedBoxAddEntry("QZ_TREE_TOO_DEEP");
    GetQzDaInfo()->InfoAddWarning(0, "QzHost", "%s: %s", parent->I(true).c_str(), where.c_str());
    RecordFailure(parent, operation, where);
    return true;
}

OwnedObject MakeChild(const char* operation, CPO_QZ* parent, long classId, const std::string& manufacturer, long main,
                      long sub) {
    if (RefuseTooDeep(operation, parent, classId, main, sub)) return nullptr;
    QzWorkspace& w = Workspace();
    const bool refusedByTest = w.failChildCreation > 0 && ++w.childCreations == w.failChildCreation;
    OwnedObject obj = refusedByTest ? nullptr : MakeOwnedObject(classId, manufacturer, parent->GetTypeText());
    if (!obj) {
        RecordFailure(parent, operation,
                      "no object of class " + std::to_string(classId) + " from '" + manufacturer + "' at (" +
                          std::to_string(main) + "," + std::to_string(sub) + ")");
        return nullptr;
    }
    return obj;
}

std::string ModuleManufacturer(const CPO_QZ* obj) {
    // "_global" and "_scene" are the host's own: the kinds it makes and the root.
    const auto isModule = [](QzAtom m) { return !m.empty() && m != "_global" && m != "_scene"; };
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
    const QzGuidText& parentGuid = HostData(parent).guid;
    if (d.origin == QzOrigin::Generated && !st.empty() && st.back() == parent && !(d.creatorGuid == parentGuid)) {
        d.creatorGuid = parentGuid;
        Bump(d);
    }
}

void Dispatch(CPO_QZ* obj) {
    if (!obj || obj->IsBeingDeleted()) return;
    auto& st = Scene().runStack;
    const size_t depth = st.size();
    // Only a first run asks afterwards whether the object is still there.
    const bool first = !HostData(obj).firstRunDone;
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
        throw;
    }
    endFirstRun();
    if (st.size() > depth) st.resize(depth);
}

void HostKindRun(CPO_QZ* obj) {
    if (Workspace().closing) return;
    QzObjectData& d = HostData(obj);
    Scene().runStack.push_back(obj);
    for (const auto& c : d.children) {
        QzObjectData& cd = HostData(c.obj);
        if (cd.origin == QzOrigin::Generated && cd.creatorGuid == d.guid) cd.requested = false;
    }
    if (d.classId == QzKind::Assembly) ExpandAssembly(obj);
    if (d.classId == QzKind::Fitting) PlaceFittingChildren(obj);
    obj->ChildRun(0);
}

namespace {
void Collect(CPO_QZ* obj, std::vector<CPO_QZ*>& out) {
    out.push_back(obj);
    for (CPO_QZ* c : HostData(obj).childPtrs) Collect(c, out);
}
}  // namespace

std::vector<CPO_QZ*> SceneObjects() {
    std::vector<CPO_QZ*> out;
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
