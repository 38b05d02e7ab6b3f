// Global service getters, the controller's plain operations, trace and logs.
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "host_internal.h"

// Gives the host's shared state to callers. The service getters return addresses of members of the
// single workspace, and the scene root is built lazily on its first request. Each logging function
// keeps its message in the workspace logs and also appends it to the log file when one is set.
// CreateOrGetChildLO reuses a child of the right class at a (main, sub) slot, and otherwise builds
// the replacement before it deletes the old child. Global temporaries and the GUID registry live
// in the scene state, while logs, flags and counters live in the workspace.
CPO_QZ* SceneRoot() {
    QzSceneState& h = Scene();
    if (!h.sceneRoot) {
        h.sceneRoot = std::make_unique<CPO_QZ>();
        h.sceneRoot->SetClassId(-1);
        h.sceneRoot->SetTypeText("SCENE");
        h.sceneRoot->SetManufacturerName("_scene");
        // One fixed GUID, so a reloaded scene reads the same as the saved one.
        h.sceneRoot->SetGUID("{00000000-0000-0000-0000-000000000000}");
    }
    return h.sceneRoot.get();
}

// The file is reopened in append mode for every line and closed at scope end, so each line is on
// disk before the call returns. An empty path turns file logging off, but the in-memory lists
// still fill.
void qzi::AppendLog(const std::string& line) {
    const std::string& path = Workspace().logFile;
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app);
    out << line << '\n';
}

// Only the in-memory lists are emptied; lines already appended to the log file stay there.
void QzLogs::Clear() {
    traceLines.clear();
    errorReports.clear();
    file2Lines.clear();
    loggerLines.clear();
    warnings.clear();
}

CQzMc* GetQzMc() { return &Workspace().controller; }
// The pointer passed in is ignored and only the call is recorded, so GetQzMc keeps returning the
// workspace controller.
void _SetQzMc(CQzMc*) { Workspace().setQzMcCalled = true; }
CQzInfoCenter* GetQzInfoCenter() { return &Workspace().infoCenter; }
CQZArtikelTools* GetArtikelTools() { return &Workspace().articleTools; }
RvTools* GetRvTools() { return &Workspace().rvTools; }
CQZBasicTools* GetBasicTools() { return &Workspace().basicTools; }
CRvPolygonHelper* GetRvPolygonHelper() { return &Workspace().polygonHelper; }
CRvAlignAndDrop* GetRvAlignAndDrop() { return &Workspace().alignAndDrop; }
CQzRasterVerwaltung* GetQzRasterVerwaltung() { return &Workspace().rasterVerwaltung; }
CVarGlobalTemp* GetVarGlobalTemp() { return &Workspace().varGlobalTemp; }
CQzDaTools* GetDaTools() { return &Workspace().daTools; }
RvGenTools* GetRvGenTools() { return &Workspace().genTools; }
IQZ_DAInfo* GetQzDaInfo() { return &Workspace().daInfo; }
CTrakon* GetTrakon() { return &Workspace().trakon; }

// Returns null when the parent is missing, is being deleted, or gets no object from the factory.
// The trailing pointer argument is ignored.
CPO_QZ* CQzMc::CreateOrGetChildLO(long main, long sub, CPO_QZ* parent, long id, const std::string& manufacturer,
                                  void*) {
    if (!parent || parent->IsBeingDeleted()) return nullptr;
    CPO_QZ* old = qzi::ChildAt(parent, main, sub);
    if (old && old->GetClassId() == id) {
        qzi::MarkRequested(parent, old);
        return old;
    }
    // Another kind at the pair is replaced only once the new kind exists: a
    // factory that still refuses the class leaves the old child (and its
    // GUID) alone, so a placeholder for a missing article stays stable.
    qzi::OwnedObject obj = qzi::MakeChild("CreateOrGetChildLO", parent, id, manufacturer, main, sub);
    if (!obj) return nullptr;
    if (old) qzi::DeleteTree(old);
    // A destructor run by the deletion may have started to delete the parent.
    if (parent->IsBeingDeleted()) return nullptr;
    CPO_QZ* child = qzi::Attach(parent, std::move(obj), main, sub, false);
    qzi::MarkRequested(parent, child);
    return child;
}

// The counter is reset together with the new limit, so creations are counted from this call on.
void QzHost::FailChildCreation(long n) {
    Workspace().failChildCreation = n;
    Workspace().childCreations = 0;
}

long QzHost::ChildCreationsCounted() const { return Workspace().childCreations; }

// An empty GUID never matches, whatever the registry holds.
CPO_QZ* Registered(const std::string& guid) {
    if (guid.empty()) return nullptr;
    auto it = Scene().registry.find(guid);
    return it == Scene().registry.end() ? nullptr : it->second;
}

// The second argument is ignored, and the lookup goes to the scene-wide registry.
CPO_QZ* CQzMc::SearchLObyGuid(const std::string& guid, long) { return Registered(guid); }

bool CQzMc::IsDeveloperMode() const { return Workspace().developer; }
void CQzMc::SetDeveloperMode(bool on) { Workspace().developer = on; }
CPO_QZ* CQzMc::PointerGetScenePointer() { return SceneRoot(); }
// Both levels are fixed at zero, whatever the scene holds.
long CQzMc::GetPickLevelGlobal() const { return 0; }
long CQzMc::GetDimensionMode() const { return 0; }

// An index that was never set yields def; SetLong overwrites any earlier value.
long CVarGlobalTemp::GetLong(long i, long def) const {
    auto it = Scene().globalTemp.find(i);
    return it == Scene().globalTemp.end() ? def : it->second;
}
void CVarGlobalTemp::SetLong(long i, long v) { Scene().globalTemp[i] = v; }

// The arguments are formatted once, and the text then goes to the warnings list, to stderr when
// warningsToStderr is set, and to the log file. A null function name is recorded as empty.
void IQZ_DAInfo::InfoAddWarning(long code, const char* function, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string text = qzi::VFormat(format, ap);
    va_end(ap);
    QzWarning w{code, function ? function : "", text};
    Workspace().logs.warnings.push_back(w);
    std::string line = "warning " + std::to_string(code) + " " + w.function + ": " + text;
    if (Workspace().warningsToStderr) std::cerr << line << '\n';
    qzi::AppendLog(line);
}

void Trakon_AddLine2NumberFile(long line) {
    Workspace().logs.traceLines.push_back(line);
    qzi::AppendLog("trace " + std::to_string(line));
}

void QZTC_Handle(long line, long catchLine, const char* name, long, const char*) {
    QzErrorReport r{line, catchLine, name ? name : ""};
    Workspace().logs.errorReports.push_back(r);
    qzi::AppendLog("error " + r.name + " " + std::to_string(line) + "/" + std::to_string(catchLine));
}

// Uses the same line format as LogRVFStamp2 but fills file2Lines, so the two sources stay apart in
// memory while the log file shows both unmarked.
void Trakon_File2(const char* function, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string text = qzi::VFormat(format, ap);
    va_end(ap);
    std::string line = std::string(function ? function : "") + ": " + text;
    Workspace().logs.file2Lines.push_back(line);
    qzi::AppendLog(line);
}

void LogRVFStamp2(const char* function, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string text = qzi::VFormat(format, ap);
    va_end(ap);
    std::string line = std::string(function ? function : "") + ": " + text;
    Workspace().logs.loggerLines.push_back(line);
    qzi::AppendLog(line);
}
