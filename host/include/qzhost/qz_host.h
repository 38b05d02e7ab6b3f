#pragma once
// Host side: what the application itself does with the module (loading the
// catalogue, binding modules, running scenes, drops, order view). Used by the
// driver and the tests, never by the module libraries.
#include <stdexcept>
#include <string>
#include <vector>
#include "qz_export.h"
#include "qz_math.h"

class CPO_QZ;
class CQzMc;
class CQzRangeInList;
class CSelectionSet;
struct QzContactBox;

using QzCreateFn = long (*)(CPO_QZ**, const char*, long, const char*);
using QzDeleteFn = void (*)(CPO_QZ*);
using QzSetMcFn = void (*)(CQzMc*);

struct QZ_HOST_API QzWarning {
    long code = 0;
    std::string function;
    std::string text;
};

struct QZ_HOST_API QzErrorReport {
    long line = 0;
    long catchLine = 0;
    std::string name;
};

// In-memory logs, in order, for tests; mirrored to a log file when set.
struct QZ_HOST_API QzLogs {
    std::vector<long> traceLines;
    std::vector<QzErrorReport> errorReports;
    std::vector<std::string> file2Lines;
    std::vector<std::string> loggerLines;
    std::vector<QzWarning> warnings;
    void Clear();
};

struct QZ_HOST_API QzAccessoryEntry {
    std::string manufacturer, model, tag, name;
    double quantity = 0.0;
};

struct QZ_HOST_API QzDropContext {
    std::string hitGuid;            // empty: no hit
    double matrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    CQzPoint3D pickLocal;           // pick point in the hit's frame
    double mouseDx = 0.0, mouseDz = 0.0;  // mouse movement in the hit's XZ plane
};

// What the host's move hands to SetActionMove: the mode, and the delta as
// three doubles (dx, dy, dz) in the parent's frame, already applied to the
// object's position.
namespace QzMove {
constexpr long Drag = 1;  // one step of a drag
}

// A drop or move made by a scene file, with its result: whether the object
// took it (a drop its SetAlignByDrop answer, a move not refused) and where
// the object stands once the scene has settled.
struct QZ_HOST_API QzSceneEvent {
    std::string kind;    // "drop" or "move"
    std::string object;  // GUID
    std::string hit;     // a drop's hit, "" without one
    double delta[3] = {0, 0, 0};  // a move's delta
    bool placed = false;
    double position[3] = {0, 0, 0};
    double rotation[3] = {0, 0, 0};
};

struct QZ_HOST_API QzGenlineOwnerRecord {
    std::string group;
    double gap = 0.0;
    double height = 0.0;
    long classId = 0;
};

// A catalogue file that cannot be read: names the file and line.
class QZ_HOST_API QzCatalogueError : public std::runtime_error {
public:
    QzCatalogueError(const std::string& file, long line, const std::string& what);
    const std::string& File() const { return m_file; }
    long Line() const { return m_line; }

private:
    std::string m_file;
    long m_line;
};

// A scene file that cannot be read: names the file and position.
class QZ_HOST_API QzSceneError : public std::runtime_error {
public:
    explicit QzSceneError(const std::string& what) : std::runtime_error(what) {}
};

// An exception that escaped a call of the host into an object: the object
// (I(true) when it was called), its class, the operation and the message.
struct QZ_HOST_API QzFailure {
    std::string object;
    long classId = 0;
    std::string operation;  // "Run", "SetAlignByDrop", "SetActionMove", ...
    std::string message;
};

struct QZ_HOST_API QzSettleResult {
    int passes = 0;
    bool settled = false;
    std::vector<std::string> changing;  // objects that still change (I(true))
    std::vector<QzFailure> failures;    // what threw during these passes, in order
};

class QZ_HOST_API QzHost {
public:
    static QzHost& Instance();

    // Deletes every object and clears scene state (catalogue and modules stay).
    void CloseScene();
    bool IsClosingScene() const;

    // Catalogue directory (throws QzCatalogueError).
    void LoadCatalogue(const std::string& dir);
    void ClearCatalogue();

    // Module binding by manufacturer text (case-insensitive).
    void RegisterManufacturerModule(const std::string& manufacturer, QzCreateFn create, QzDeleteFn destroy);
    void UnregisterManufacturerModules();
    bool HasModule(const std::string& manufacturer) const;
    // The manufacturer of scene objects and fitting elements that name none:
    // the one set here, else the first module bound (unbinding forgets it).
    void SetDefaultManufacturer(const std::string& manufacturer);
    const std::string& DefaultManufacturer() const;

    // A planned object: a child of parent (null = scene root) at (main, sub).
    // Module ids go through the registered factory; null when it fails.
    CPO_QZ* PlaceObject(CPO_QZ* parent, long main, long sub, long classId, const std::string& manufacturer);
    // Places the next free pair (main, 0..) under the scene root.
    CPO_QZ* PlacePiece(long classId, const std::string& manufacturer);
    void DeleteObject(CPO_QZ* obj);

    // Runs one object the way the host dispatches runs.
    void RunObject(CPO_QZ* obj);
    // One update pass: every placed piece in pair order, then genlines.
    void UpdatePass();
    QzSettleResult RunUntilSettled(int maxPasses = 4);
    // Every failure of the open scene so far, in order (its load, passes,
    // drops, moves and callbacks); closing the scene clears them.
    const std::vector<QzFailure>& Failures() const;
    void BuildGenlines();
    // Canonical text of the whole tree, used to see whether a pass changed it.
    std::string Snapshot() const;

    // Fittings: insert an element into a fitting object (through a new insert).
    // The element comes from the module of `manufacturer` (empty: the module
    // the fitting belongs to, else the default) and is in insert mode
    // (GetFittingMasterInsertmode() != 0) until its first run has ended.
    CPO_QZ* InsertFittingElement(CPO_QZ* fitting, long classId, double x, double z, double w, double h,
                                 const std::string& typeCode, const std::string& hinge,
                                 const std::string& manufacturer = "");

    // Drops and moves.
    QzDropContext& DropContext();
    bool DropObject(CPO_QZ* obj, CPO_QZ* hit, const double m[4][4]);
    CSelectionSet& MoveSelection();
    // One step of a drag: obj joins the move selection, its position takes
    // the delta and SetActionMove decides; a refused step puts it back. Then
    // the pieces whose neighbour tables held obj or that touch it now run,
    // and the genlines. Returns whether the step was taken.
    bool MoveObject(CPO_QZ* obj, const CQzPoint3D& delta);
    // The drag ends: the selection empties and the moved objects run once
    // more as objects at rest, then the genlines.
    void EndMove();
    // The drops and moves a scene file made, in order, with their results.
    std::vector<QzSceneEvent>& SceneEvents();
    const QzGenlineOwnerRecord* GetAddOnRecord(const std::string& guid) const;
    void SetAddOnRecord(const std::string& guid, const QzGenlineOwnerRecord& rec);

    // Scene values.
    void SetRoomHeight(double h);
    void AddFixedBox(CPO_QZ* owner, const QzContactBox& box);
    CQzRangeInList& RangeInList();
    void SetGridLevel(long level);
    long GetGridLevel() const;

    // Accessory entries and order view.
    std::vector<QzAccessoryEntry>& Accessories();
    void CallCallbacks(long message, long second);
    long InitCallCount(const std::string& manufacturer) const;

    // Test only: refuses the n-th child creation a run asks for from now on
    // (1: the next; CreateOrGetChildLO and CreateAndGetLo), the way a
    // factory that refuses the class does; 0 switches it off. For the tests
    // that inject faults; nothing else sets it.
    void FailChildCreation(long n);
    // Test only: the child creations counted since FailChildCreation.
    long ChildCreationsCounted() const;

    // Switches and logs.
    void SetTrace(bool on);
    void SetDeveloperMode(bool on);
    void SetLogFile(const std::string& path);
    void SetWarningsToStderr(bool on);
    QzLogs& Logs();

    // The controller the host hands to the modules.
    CQzMc* Controller();
    bool SetQzMcCalled() const;
    long SetQzMcInternCalls() const;

private:
    QzHost() = default;
};

// Scene files (JSON) and reports.
namespace QzScene {
// Loads a scene into the (closed) host; throws QzSceneError naming file and position.
QZ_HOST_API void LoadFile(const std::string& path);
QZ_HOST_API void LoadText(const std::string& text, const std::string& name = "<scene>");
QZ_HOST_API std::string SaveText();
}  // namespace QzScene

namespace QzReport {
QZ_HOST_API std::string TreeText();
QZ_HOST_API std::string BillText();
QZ_HOST_API std::string ConflictsText();
// The scene file's drops and moves with their results, one line each.
QZ_HOST_API std::string EventsText();
// Every failure of the open scene, one line each, in order:
// "<operation> of <object> (class <id>) failed: <message>" ("of ..." only
// when an object was called).
QZ_HOST_API std::string FailuresText();
// The front view: every object, in tree order, evaluated into a front view
// (kind 50) with its world matrix; the objects that drew something, with
// their lines, texts and dimensions in world coordinates.
QZ_HOST_API std::string FrontViewText();
// The tree, order view, conflicts and failures; with the front view under
// "front_view".
QZ_HOST_API std::string Json(bool withFrontView = false);
}  // namespace QzReport
