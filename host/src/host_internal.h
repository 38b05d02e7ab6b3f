#pragma once
// Inner state of the host layer. Only host sources include this file.
#include <cstdarg>
#include <cstdint>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>
#include "atom.h"
#include "catalogue.h"
#include "flat_map.h"
#include "guid_text.h"
#include "qzhost/qz_host.h"
#include "qzhost/qzhost.h"
#include "spatial_index.h"

struct QzChildSlot {
    long main = 0;
    long sub = 0;
    CPO_QZ* obj = nullptr;
};

using QzFeatureValue = std::variant<std::string, long, double>;

struct QzObjectData;

// The parts of an object's state that a pass can change, each tracked on its
// own so that a look fingerprints only the groups written since the last one.
enum class QzGroup {
    Strings, Longs, Doubles, StringsTemp, LongsTemp, DoublesTemp, Keys, Features, Geometry, Tables,
    RedBox, OrderTexts, ContactBoxes, PickBoxes, Genlines, Graphic, Outline
};

constexpr unsigned kQzGroupCount = static_cast<unsigned>(QzGroup::Outline) + 1;

// Fingerprints of an object's groups as they were at the last look (a
// group's first write ever takes its first one, see changes.cpp).
struct QzChangeMarks {
    std::uint32_t touched = 0;  // bit per group written since the last look
    std::uint32_t known = 0;    // bit per group whose fingerprint is taken
    std::array<std::uint64_t, kQzGroupCount> fingerprint{};
};

// The contact boxes of one object. Every change marks the object's entry in
// the spatial index stale, so probes and neighbour tables see the boxes as
// they are now.
class QzContactBoxList {
public:
    using iterator = std::vector<QzContactBox>::iterator;
    using const_iterator = std::vector<QzContactBox>::const_iterator;

    explicit QzContactBoxList(const QzObjectData& owner) : m_owner(owner) {}
    QzContactBoxList(const QzContactBoxList&) = delete;
    QzContactBoxList& operator=(const QzContactBoxList&) = delete;

    void push_back(const QzContactBox& box);
    iterator erase(const_iterator first, const_iterator last);
    iterator begin() { return m_boxes.begin(); }
    iterator end() { return m_boxes.end(); }
    const_iterator begin() const { return m_boxes.begin(); }
    const_iterator end() const { return m_boxes.end(); }
    bool empty() const { return m_boxes.empty(); }
    size_t size() const { return m_boxes.size(); }
    operator const std::vector<QzContactBox>&() const { return m_boxes; }

private:
    const QzObjectData& m_owner;
    std::vector<QzContactBox> m_boxes;
};

// Members a run reads on every object come first, the rarely read ones
// last: a pass over a large room reads each object from memory, and the
// fewer cache lines it spans, the less a room's size costs per piece.
struct QzObjectData {
    CPO_QZ* self = nullptr;

    // tree and identity
    CPO_QZ* parent = nullptr;
    long main = 0, sub = 0;
    long classId = 0;
    std::vector<CPO_QZ*> childPtrs;     // sorted by (main, sub), for begin()/end()
    QzFlatSet<long> keys;
    QzAtom typeText, manufacturerName;
    QzAtom madeBy;  // the manufacturer whose module made the object; empty for host kinds

    // lifecycle: origin, sweep marks and deletion state
    QzOrigin origin = QzOrigin::Planned;
    bool requested = false;
    bool deleteMark = false;
    bool beingDeleted = false;
    bool firstRunDone = false;
    bool locked = false;
    bool expandedOnce = false;
    bool hasRow = false;
    bool isGenlinePart = false;
    std::vector<QzChildSlot> children;  // same order as childPtrs, with the pairs
    QzGuidText guid;
    QzGuidText creatorGuid;  // generated objects: the object whose run made it

    // geometry, relative to the parent (rotation in degrees about P1)
    double dim[3] = {0, 0, 0};
    double pos[3] = {0, 0, 0};
    double rot[3] = {0, 0, 0};

    // values: six maps, local and temporary, never read across types
    QzFlatMap<long, std::string> strings;
    QzFlatMap<long, long> longs;
    QzFlatMap<long, double> doubles;
    QzFlatMap<QzAtom, QzFeatureValue> features;

    // what a run clears and writes again
    std::vector<std::string> redBox;
    std::vector<std::string> orderTexts;
    QzContactBoxList contactBoxes{*this};
    std::vector<QzPickBox> pickBoxes;
    CTableContainerString tables;
    CGraphicObject graphic;
    CGenLines genlines;

    // Change tracking: serial tells objects apart across passes (addresses
    // are reused); changes moves whenever the state really changed.
    unsigned long long serial = 0;
    unsigned long long changes = 0;
    QzChangeMarks kept;

    unsigned long long baseRuns = 0;  // host base runs so far (the move asks whether one ran)
    QzDeleteFn deleter = nullptr;  // null: plain delete

    // assembly expansion: on a 30000 object, the name last expanded
    // and the pairs it made; on an expanded child, the row that made it.
    QzAtom expandedName;
    std::vector<std::pair<long, long>> expandedPairs;
    QzAtom rowAssembly;
    long rowMain = 0, rowSub = 0;

    // genline part: the key and first owner it was built for
    QzAtom genlineKey;

    QzSpatialEntry spatial{*this};  // where the object is (spatial_index.h)
    QzFlatMap<long, std::string> stringsTemp;
    QzFlatMap<long, long> longsTemp;
    QzFlatMap<long, double> doublesTemp;
    CPolyline outline;
    std::vector<QzAnimationStep> animation;
    long fittingInsertMode = 0;
    std::vector<long> neighbourFilter;  // CQZBasicTools::TouchInfoSetFilter
    size_t requesterSlot = static_cast<size_t>(-1);  // place among the genline requesters
};

// A set of objects kept by their host data in one block, each object knowing
// its slot: adding, removing and walking it never hops through nodes or the
// objects themselves. A slot left from a closed scene's list is not trusted.
class QzRequesterList {
public:
    void Add(QzObjectData& d) {
        if (Holds(d)) return;
        d.requesterSlot = m_items.size();
        m_items.push_back(&d);
    }
    void Remove(QzObjectData& d) {
        if (!Holds(d)) return;
        QzObjectData* last = m_items.back();
        m_items[d.requesterSlot] = last;
        last->requesterSlot = d.requesterSlot;
        m_items.pop_back();
        d.requesterSlot = kNoSlot;
    }
    const std::vector<QzObjectData*>& Items() const { return m_items; }

    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

private:
    bool Holds(const QzObjectData& d) const { return d.requesterSlot < m_items.size() && m_items[d.requesterSlot] == &d; }
    std::vector<QzObjectData*> m_items;
};

struct QzModuleBinding {
    QzCreateFn create = nullptr;
    QzDeleteFn destroy = nullptr;
    std::string name;
};

// What outlives a scene: the services handed to the modules, the catalogue,
// the bound modules, switches, logs and the callback list.
struct QzWorkspace {
    CQzMc controller;
    CQzInfoCenter infoCenter;
    CQZArtikelTools articleTools;
    RvTools rvTools;
    CQZBasicTools basicTools;
    CRvPolygonHelper polygonHelper;
    CRvAlignAndDrop alignAndDrop;
    CQzRasterVerwaltung rasterVerwaltung;
    CVarGlobalTemp varGlobalTemp;
    CQzDaTools daTools;
    RvGenTools genTools;
    IQZ_DAInfo daInfo;
    CTrakon trakon;
    CQzFunctionCallController callbacks;

    std::map<std::string, QzModuleBinding> modules;  // key: lower-case manufacturer
    std::string defaultManufacturer;  // for scene objects and elements that name none
    Catalogue catalogue;
    std::map<std::string, std::unique_ptr<CQzRaster>> rasters;  // made from the catalogue's grids
    std::map<std::string, long> initCalls;
    QzLogs logs;
    std::string logFile;
    bool warningsToStderr = false;
    bool developer = false;
    bool closing = false;  // a scene is being torn down
    bool setQzMcCalled = false;
    long setQzMcInternCalls = 0;
    long gridLevel = 1;
    // Test-only refusal of the n-th child creation (QzHost::FailChildCreation).
    long failChildCreation = 0;
    long childCreations = 0;
};

// The GUID registry, looked up by any text form of a GUID without making a
// std::string of it: a deletion finds its entry without allocating.
struct QzTextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using QzRegistry = std::unordered_map<std::string, CPO_QZ*, QzTextHash, std::equal_to<>>;

// One planning scene, held by value: closing a scene tears its tree down and
// puts a fresh value in its place, so nothing of it reaches the next scene.
struct QzSceneState {
    QzSceneState() = default;
    QzSceneState(const QzSceneState&) = delete;
    QzSceneState& operator=(const QzSceneState&) = delete;
    QzSceneState& operator=(QzSceneState&&) = default;

    // World boxes of all objects, for neighbour and probe queries. Declared
    // before the scene root, so the root's entries can still leave it when
    // the root is destroyed.
    QzSpatialIndex spatial;
    // Objects whose genline requests were handed out for writing, attached or
    // not, until they are destroyed: the genline builder looks only at these.
    QzRequesterList genlineRequesters;
    std::unique_ptr<CPO_QZ> sceneRoot;  // made on first use
    QzRegistry registry;
    std::vector<CPO_QZ*> runStack;
    unsigned long long guidCounter = 0;
    std::vector<long> touchFilter;
    std::map<long, long> globalTemp;
    QzDropContext drop;
    CSelectionSet moveSelection;
    CQzRangeInList rangeIn;
    std::map<std::string, QzGenlineOwnerRecord> addOn;
    std::vector<QzAccessoryEntry> accessories;
    long nextFreePiece = 1;  // every (main, 0) below it under the root is taken
    std::vector<QzSceneEvent> events;  // drops and moves of the scene file
    std::vector<QzFailure> failures;   // exceptions that escaped calls into objects
};

QzWorkspace& Workspace();
QzSceneState& Scene();

// The object registered under the GUID, or nullptr.
CPO_QZ* Registered(const std::string& guid);
// The scene's root object, made on first use.
CPO_QZ* SceneRoot();

// The host side of an object; module code only ever sees the opaque type.
struct QzObjectAccess {
    static QzObjectData& Of(const CPO_QZ& obj) { return *obj.m_d; }
};
inline QzObjectData& HostData(const CPO_QZ* obj) { return QzObjectAccess::Of(*obj); }

// Lifecycle helpers shared by the host sources.
namespace qzi {
std::string NewGuid();
// Registers obj under its GUID, or under guid (strong: on failure the
// registry is as it was). Another object under the same GUID is replaced.
void Register(CPO_QZ* obj);
void RegisterAs(CPO_QZ* obj, std::string_view guid);
// Never allocates: it runs on the deletion path.
void Unregister(CPO_QZ* obj) noexcept;

// Frees an object that is not (or no longer) in the tree: through its
// module's deleter, a host kind directly.
struct ObjectDeleter {
    void operator()(CPO_QZ* obj) const noexcept;
};
// A new object is owned this way until it is attached, so a failure on the
// way frees it with anything it holds.
using OwnedObject = std::unique_ptr<CPO_QZ, ObjectDeleter>;

// Attaches obj under parent at (main, sub), first deleting whatever holds
// the pair. planned false: generated, with the top of the run stack as
// creator (planned anyway when no run is active). Either obj is attached
// with the parent's lists in step, or (when it throws) neither obj nor the
// parent's lists changed.
void Attach(CPO_QZ* parent, CPO_QZ* obj, long main, long sub, bool planned);
// The same for a new object: taken over once attached, freed when it is not.
CPO_QZ* Attach(CPO_QZ* parent, OwnedObject obj, long main, long sub, bool planned);
// Takes obj out of its parent's lists. On the deletion path (obj being
// deleted) it never allocates.
void Detach(CPO_QZ* obj);
// Deletes the subtree post-order; module objects through their module.
void DeleteTree(CPO_QZ* obj);
// Makes an object of a host kind or through a module factory; not attached.
// Null when the factory refuses the class (or no module is bound); a factory
// without memory for it throws std::bad_alloc.
OwnedObject MakeOwnedObject(long classId, const std::string& manufacturer, const std::string& parentTypeText);
// The same for a caller that keeps the object itself.
CPO_QZ* MakeObject(long classId, const std::string& manufacturer, const std::string& parentTypeText);
// The deepest a tree may be: a piece is at level 1, its children at 2, and
// so on. Every walk over the tree (runs, reports, saving, teardown) recurses
// once per level, so a scene file may not nest deeper, and a run may not
// build deeper (a class that makes itself again below itself would build
// without end); 64 is far beyond any planned tree and far below what the
// stack holds, even in a sanitizer build.
constexpr int kMaxTreeDepth = 64;
// Whether a child under parent would be deeper than kMaxTreeDepth; if so,
// the parent gets the conflict "QZ_TREE_TOO_DEEP", the host's information
// channel a warning and the scene a failure of `operation` on the parent.
bool RefuseTooDeep(const char* operation, CPO_QZ* parent, long classId, long main, long sub);
// A child a run asks for through `operation` (CreateOrGetChildLO,
// CreateAndGetLo), made and not attached: null when the depth bound, the
// factory or the test switch refuses it. A refusal by the factory (or the
// switch) is recorded as a failure of `operation` on the parent.
OwnedObject MakeChild(const char* operation, CPO_QZ* parent, long classId, const std::string& manufacturer, long main,
                      long sub);
// The manufacturer whose module an object belongs to: its own manufacturer
// when that names a module, else the one whose module made it, else its
// nearest ancestor's; failing all, its inherited text 10499. Empty when
// nothing names one.
std::string ModuleManufacturer(const CPO_QZ* obj);
// Host dispatch of a run (PreFirstRun once, run stack restored, rethrows).
void Dispatch(CPO_QZ* obj);
// The child at a pair or null.
CPO_QZ* ChildAt(const CPO_QZ* parent, long main, long sub);
// Marks a returned child as requested and applies adoption.
void MarkRequested(CPO_QZ* parent, CPO_QZ* child);
// Run of the host kinds (fitting placement, assembly expansion).
void HostKindRun(CPO_QZ* obj);
void ExpandAssembly(CPO_QZ* obj);
void PlaceFittingChildren(CPO_QZ* obj);
void AppendLog(const std::string& line);
// Records the exception being handled (call it inside a catch block) as a
// failure of `operation` on obj, and writes it to the log.
void RecordFailure(const CPO_QZ* obj, const char* operation);
// The failure a call of `operation` into obj would be (no message yet), taken
// before the call: the call may take obj down before it throws.
QzFailure FailureSite(const CPO_QZ* obj, const char* operation);
// Records `site` with the message of the exception being handled (call it
// inside a catch block), and writes it to the log.
void RecordFailure(QzFailure site);
// Records a failure the host found itself (no exception in flight).
void RecordFailure(const CPO_QZ* obj, const char* operation, const std::string& message);
// The kinds the host makes itself (made with the manufacturer "_global").
bool IsHostKindId(long id);
// Writes one catalogue value item "index:type=value" (type L, D or S) as a local value.
void WriteValueItem(CPO_QZ* obj, const std::string& item);
// printf into a string.
std::string VFormat(const char* format, va_list ap);
// Every object attached to the scene root, pre-order.
std::vector<CPO_QZ*> SceneObjects();
// Deletes every object of the scene (the root last), each through its module.
void TearDownScene();
// Change tracking. Touch marks a group as written (a group's first write ever
// also takes its fingerprint, for the next look to compare with); Bump counts
// a change of identity, pair, origin or children at once.
void Touch(QzObjectData& d, QzGroup group);
void Bump(QzObjectData& d);
// Looks at the object: a group that differs from what it was at the last
// look counts as one change. Returns the change count.
unsigned long long ChangeCount(const CPO_QZ* obj);
}  // namespace qzi
