// The host side: modules, placing and running objects, update passes.
#include <algorithm>
#include <cctype>
#include <sstream>
#include <unordered_map>

#include "host_internal.h"
#include "text_util.h"

namespace {
using qzi::Lower;

// One object's state in a canonical text form (children not included).
std::string ObjectState(CPO_QZ* o) {
    // Writes the groups in one fixed order: identity and geometry, the local and temporary value
    // maps, keys, features, tables and the per-run outputs, with every double through Qz2String.
    // Graphic and outline appear only as entry counts.
    const QzObjectData& d = HostData(o);
    std::ostringstream s;
    s << d.classId << " " << d.guid << " " << d.typeText << " (" << d.main << "," << d.sub << ")";
    s << " dim " << Qz2String(d.dim[0]) << "," << Qz2String(d.dim[1]) << "," << Qz2String(d.dim[2]);
    s << " pos " << Qz2String(d.pos[0]) << "," << Qz2String(d.pos[1]) << "," << Qz2String(d.pos[2]);
    s << " rot " << Qz2String(d.rot[0]) << "," << Qz2String(d.rot[1]) << "," << Qz2String(d.rot[2]);
    // A generated object carries its creator's GUID; a planned one carries only the word planned.
    s << (d.origin == QzOrigin::Generated ? " gen " + d.creatorGuid.str() : std::string(" planned"));
    for (const auto& [i, v] : d.strings) s << " S" << i << "=" << v;
    for (const auto& [i, v] : d.longs) s << " L" << i << "=" << v;
    for (const auto& [i, v] : d.doubles) s << " D" << i << "=" << Qz2String(v);
    for (const auto& [i, v] : d.stringsTemp) s << " tS" << i << "=" << v;
    for (const auto& [i, v] : d.longsTemp) s << " tL" << i << "=" << v;
    for (const auto& [i, v] : d.doublesTemp) s << " tD" << i << "=" << Qz2String(v);
    for (long k : d.keys) s << " K" << k;
    for (const auto& [k, v] : d.features) {
        s << " F" << k << "=";
        if (auto p = std::get_if<std::string>(&v)) s << "S:" << *p;
        if (auto p = std::get_if<long>(&v)) s << "L:" << *p;
        if (auto p = std::get_if<double>(&v)) s << "D:" << Qz2String(*p);
    }
    for (const std::string& name : d.tables.GetNames()) {
        s << " T" << name << "[";
        for (const auto& row : d.tables.GetTablePointer(name)->Rows()) {
            for (const auto& cell : row) s << cell << "|";
            s << ";";
        }
        s << "]";
    }
    for (const auto& r : d.redBox) s << " R" << r;
    for (const auto& t : d.orderTexts) s << " O" << t;
    for (const auto& b : d.contactBoxes)
        s << " C" << b.id << ":" << Qz2String(b.x) << "," << Qz2String(b.y) << "," << Qz2String(b.z) << ","
          << Qz2String(b.dx) << "," << Qz2String(b.dy) << "," << Qz2String(b.dz);
    for (const auto& b : d.pickBoxes) s << " P" << b.key;
    for (const auto& g : d.genlines.Requests()) s << " G" << g.key << "/" << g.extra;
    for (const auto& a : d.animation)
        s << " A" << Qz2String(a.dx) << "," << Qz2String(a.dy) << "," << Qz2String(a.dz) << "," << Qz2String(a.a)
          << "," << Qz2String(a.b) << "," << Qz2String(a.c);
    s << " graphic " << d.graphic.Entries().size() << " outline " << d.outline.Vertices().size();
    return s.str();
}

// One object as the settle loop sees it after a pass.
struct Look {
    // serial tells objects apart across passes; changes is the object's change count at the time
    // of the look.
    unsigned long long serial = 0;
    unsigned long long changes = 0;
    std::string name;  // I(true), kept for an object that is gone by the next look
};

std::vector<Look> LookAtScene() {
    std::vector<Look> out;
    // ChangeCount compares the groups written since the object's previous look, so calling it here
    // is what moves the count forward for the next look.
    for (CPO_QZ* o : qzi::SceneObjects()) out.push_back({HostData(o).serial, qzi::ChangeCount(o), o->I(true)});
    return out;
}

// The objects that changed between two looks: changed or new ones in tree
// order, then the ones that are gone.
std::vector<std::string> Changed(const std::vector<Look>& before, const std::vector<Look>& after) {
    std::vector<std::string> out;
    const auto same = [](const Look& a, const Look& b) { return a.serial == b.serial && a.changes == b.changes; };
    // Fast path: the same objects in the same order with the same counts means nothing changed,
    // and no maps are built.
    if (before.size() == after.size() && std::equal(before.begin(), before.end(), after.begin(), same)) return out;
    std::unordered_map<unsigned long long, unsigned long long> old, now;
    for (const Look& l : before) old[l.serial] = l.changes;
    for (const Look& l : after) {
        now[l.serial] = l.changes;
        auto it = old.find(l.serial);
        // An object is reported when its serial is new or its count moved. With before {1:3, 2:5}
        // and after {1:3, 2:6, 4:0}, objects 2 and 4 are reported.
        if (it == old.end() || it->second != l.changes) out.push_back(l.name);
    }
    // Serials present before but missing now are listed last, with a removed suffix.
    for (const Look& l : before)
        if (!now.count(l.serial)) out.push_back(l.name + " (removed)");
    return out;
}

void CollectStates(CPO_QZ* o, const std::string& path, std::vector<std::pair<std::string, std::string>>& out) {
    // The key is the pair path from the root, such as "/3,0/1,2", then the object's I(true) text.
    // Children follow their parent, in childPtrs order.
    out.emplace_back(path + " " + o->I(true), ObjectState(o));
    for (CPO_QZ* c : HostData(o).childPtrs)
        CollectStates(c, path + "/" + std::to_string(c->GetMainIndex()) + "," + std::to_string(c->GetSubIndex()), out);
}
}  // namespace

QzCatalogueError::QzCatalogueError(const std::string& file, long line, const std::string& what)
    : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what),
      m_file(file),
      m_line(line) {}

QzHost& QzHost::Instance() {
    // A single instance, built on the first call.
    static QzHost host;
    return host;
}

void QzHost::CloseScene() {
    QzWorkspace& w = Workspace();
    // closing stays set through the teardown, so code that runs while objects are deleted can ask
    // IsClosingScene.
    w.closing = true;
    qzi::TearDownScene();
    // A fresh value: no object, GUID, drop, selection or order entry of the
    // old scene reaches the next one.
    Scene() = QzSceneState{};
    w.closing = false;
}

bool QzHost::IsClosingScene() const { return Workspace().closing; }

void QzHost::LoadCatalogue(const std::string& dir) {
    Catalogue fresh;
    fresh.Load(dir);
    // Loads into a local first, so a load that throws leaves the current catalogue in place.
    // Rasters made from the old grids are then dropped.
    Workspace().catalogue = std::move(fresh);
    Workspace().rasters.clear();
}

void QzHost::ClearCatalogue() {
    Workspace().catalogue.Clear();
    Workspace().rasters.clear();
}

void QzHost::RegisterManufacturerModule(const std::string& manufacturer, QzCreateFn create, QzDeleteFn destroy) {
    // Keyed in lower case, so HasModule ignores case. Registering the same name again replaces the
    // binding but keeps the first default manufacturer.
    Workspace().modules[Lower(manufacturer)] = QzModuleBinding{create, destroy, manufacturer};
    // A host with one module needs nothing more to know where objects come from.
    if (Workspace().defaultManufacturer.empty()) Workspace().defaultManufacturer = manufacturer;
}

void QzHost::UnregisterManufacturerModules() {
    Workspace().modules.clear();
    Workspace().defaultManufacturer.clear();
}

void QzHost::SetDefaultManufacturer(const std::string& manufacturer) {
    Workspace().defaultManufacturer = manufacturer;
}

const std::string& QzHost::DefaultManufacturer() const { return Workspace().defaultManufacturer; }

bool QzHost::HasModule(const std::string& manufacturer) const { return Workspace().modules.count(Lower(manufacturer)) > 0; }

CPO_QZ* QzHost::PlaceObject(CPO_QZ* parent, long main, long sub, long classId, const std::string& manufacturer) {
    // A null parent means the scene root. A parent being deleted takes no new child, and a factory
    // refusal also gives null.
    if (!parent) parent = SceneRoot();
    if (parent->IsBeingDeleted()) return nullptr;
    qzi::OwnedObject obj = qzi::MakeOwnedObject(classId, manufacturer, parent->GetTypeText());
    if (!obj) return nullptr;
    // planned true: the object counts as planned, not as made by a run.
    return qzi::Attach(parent, std::move(obj), main, sub, true);
}

CPO_QZ* QzHost::PlacePiece(long classId, const std::string& manufacturer) {
    CPO_QZ* root = SceneRoot();
    // Every pair below the hint is taken, so the scan starts there.
    long& hint = Scene().nextFreePiece;
    // Suppose the hint is 4 and (4,0) and (5,0) are taken: the piece goes to main 6 and the hint
    // becomes 7. A failed placement leaves the hint as it was.
    long main = std::max(1L, hint);
    while (root->CheckIfChildIsBorn(main, 0)) ++main;
    CPO_QZ* obj = PlaceObject(root, main, 0, classId, manufacturer);
    if (obj) hint = main + 1;
    return obj;
}

void QzHost::DeleteObject(CPO_QZ* obj) { qzi::DeleteTree(obj); }

void QzHost::RunObject(CPO_QZ* obj) { qzi::Dispatch(obj); }

void QzHost::UpdatePass() {
    CPO_QZ* root = SceneRoot();
    std::vector<std::pair<long, long>> pairs;
    // Marked children are deleted at once, and genline parts are not run. Pairs are kept instead
    // of pointers because running one piece may delete or replace others.
    for (CPO_QZ* c : root->GetChildren()) {
        if (c->IsMarkedForDeletion())
            qzi::DeleteTree(c);
        else if (!HostData(c).isGenlinePart)
            pairs.emplace_back(c->GetMainIndex(), c->GetSubIndex());
    }
    for (const auto& [m, s] : pairs) {
        // Looked up again by pair, and skipped when the slot has emptied since.
        CPO_QZ* c = qzi::ChildAt(root, m, s);
        if (!c) continue;
        // One failing piece must not keep the others from running; the
        // failure is the caller's to report.
        QzFailure site = qzi::FailureSite(c, "Run");
        try {
            qzi::Dispatch(c);
        } catch (...) {
            qzi::RecordFailure(std::move(site));
        }
    }
    // Genlines are built once, after every piece has run.
    BuildGenlines();
}

std::string QzHost::Snapshot() const {
    std::vector<std::pair<std::string, std::string>> states;
    CollectStates(SceneRoot(), "", states);
    std::string out;
    for (const auto& [k, v] : states) out += k + " :: " + v + "\n";
    return out;
}

QzSettleResult QzHost::RunUntilSettled(int maxPasses) {
    QzSettleResult r;
    const std::vector<QzFailure>& failures = Scene().failures;
    const size_t failuresBefore = failures.size();
    std::vector<Look> before = LookAtScene();
    // At least one pass runs even when maxPasses is 0 or negative. Each pass is compared with the
    // one before it, so settled means the last pass changed nothing.
    for (int pass = 1; pass <= std::max(1, maxPasses); ++pass) {
        UpdatePass();
        std::vector<Look> after = LookAtScene();
        r.passes = pass;
        r.changing = Changed(before, after);
        if (r.changing.empty()) {
            r.settled = true;
            break;
        }
        before = std::move(after);
    }
    // Only failures added during this call are returned. KeepOnce drops repeats, so a fault
    // already kept by an earlier call is not returned again.
    r.failures.assign(failures.begin() + static_cast<long>(failuresBefore), failures.end());
    return r;
}

const std::vector<QzFailure>& QzHost::Failures() const { return Scene().failures; }

QzFailure qzi::FailureSite(const CPO_QZ* obj, const char* operation) {
    QzFailure f;
    f.operation = operation;
    if (obj) {
        f.object = obj->I(true);
        f.classId = obj->GetClassId();
    }
    return f;
}

namespace {
// A failure that comes back on every pass (a run that throws, a child the host
// refuses) is one fault: it is kept once, where it first happened. The log
// still has a line for every time.
void KeepOnce(QzFailure f) {
    Trakon_File2("QzHost", "%s of %s failed: %s", f.operation.c_str(), f.object.c_str(), f.message.c_str());
    std::vector<QzFailure>& kept = Scene().failures;
    for (const QzFailure& k : kept)
        if (k.object == f.object && k.operation == f.operation && k.message == f.message) return;
    kept.push_back(std::move(f));
}
}  // namespace

void qzi::RecordFailure(const CPO_QZ* obj, const char* operation, const std::string& message) {
    QzFailure f = FailureSite(obj, operation);
    f.message = message;
    KeepOnce(std::move(f));
}

void qzi::RecordFailure(QzFailure site) {
    try {
        // Rethrows the exception in flight to read its message. Called outside a catch block, the
        // bare throw ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        site.message = e.what();
    } catch (...) {
        site.message = "an exception that is not a std::exception";
    }
    KeepOnce(std::move(site));
}

void qzi::RecordFailure(const CPO_QZ* obj, const char* operation) { RecordFailure(FailureSite(obj, operation)); }

void QzHost::SetRoomHeight(double h) { SceneRoot()->AddDouble(-10020, h, true); }

void QzHost::AddFixedBox(CPO_QZ* owner, const QzContactBox& box) {
    QzContactBox b = box;
    // fixed is forced on, whatever the caller passed. A null owner puts the box on the scene root.
    b.fixed = true;
    (owner ? owner : SceneRoot())->AddContactBox(b);
}

void QzHost::SetGridLevel(long level) { Workspace().gridLevel = level; }
long QzHost::GetGridLevel() const { return Workspace().gridLevel; }
void QzHost::SetTrace(bool on) { Workspace().trakon.SetTraceOn(on); }
void QzHost::SetDeveloperMode(bool on) { Workspace().developer = on; }
void QzHost::SetLogFile(const std::string& path) { Workspace().logFile = path; }
void QzHost::SetWarningsToStderr(bool on) { Workspace().warningsToStderr = on; }
QzLogs& QzHost::Logs() { return Workspace().logs; }
CQzMc* QzHost::Controller() { return &Workspace().controller; }
bool QzHost::SetQzMcCalled() const { return Workspace().setQzMcCalled; }
long QzHost::SetQzMcInternCalls() const { return Workspace().setQzMcInternCalls; }
