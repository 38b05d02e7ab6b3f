// The host's move: one drag step at a time, with reruns limited to the
// pieces the moved object touched before or touches now, so a step costs the
// same in a small and a large scene.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "geo_util.h"
#include "host_internal.h"

namespace {

constexpr double kTouch = 0.001;  // as the neighbour tables count a touch
constexpr double kMoveSlack = 2 * kTouch;

bool IsPiece(const CPO_QZ* obj, const CPO_QZ* root) {
    return obj && obj->GetParent() == root && !obj->IsBeingDeleted() && !HostData(obj).isGenlinePart;
}

QzWorldBox Around(const CPO_QZ* obj) {
    double w[4][4];
    obj->GetWorldMatrix(w);
    const qzgeo::Extent e = qzgeo::ExtentThrough(obj, w);
    QzWorldBox box;
    for (int a = 0; a < 3; ++a) {
        box.lo[a] = e.lo[a] - kMoveSlack;
        box.hi[a] = e.hi[a] + kMoveSlack;
    }
    return box;
}

bool TableHolds(const CPO_QZ* piece, const std::string& guid) {
    static const char* const kTables[6] = {"Nachbarn_Links", "Nachbarn_Rechts", "Nachbarn_Oben",
                                           "Nachbarn_Unten", "Nachbarn_Vorne",  "Nachbarn_Hinten"};
    for (const char* name : kTables) {
        const CJxStringDataTable* t = piece->GetTableContainer()->GetTablePointer(name);
        if (!t) continue;
        for (long r = 0; r < t->GetRowCount(); ++r)
            if (t->GetString(0, r, "") == guid) return true;
    }
    return false;
}

// Pieces near obj's box whose neighbour tables name it.
std::vector<CPO_QZ*> Holding(CPO_QZ* obj) {
    CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    const std::string guid = obj->GetGUID();
    std::vector<CPO_QZ*> out;
    for (CPO_QZ* cand : Scene().spatial.Near(Around(obj)))
        if (cand != obj && IsPiece(cand, root) && TableHolds(cand, guid)) out.push_back(cand);
    return out;
}

// Pieces whose neighbour tables would name obj where it stands now: their
// filter takes its class and their boxes meet its box face to face.
std::vector<CPO_QZ*> Touching(CPO_QZ* obj) {
    CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    const long id = obj->GetClassId();
    double w[4][4];
    obj->GetWorldMatrix(w);
    const qzgeo::Extent own = qzgeo::ExtentThrough(obj, w);
    std::vector<CPO_QZ*> out;
    for (CPO_QZ* cand : Scene().spatial.Near(Around(obj))) {
        if (cand == obj || !IsPiece(cand, root)) continue;
        const std::vector<long>& filter = HostData(cand).neighbourFilter;
        if (std::find(filter.begin(), filter.end(), id) == filter.end()) continue;
        double cw[4][4];
        cand->GetWorldMatrix(cw);
        const qzgeo::Extent e = qzgeo::ExtentThrough(cand, cw);
        int apart = 0, overlapping = 0;
        for (int a = 0; a < 3; ++a) {
            const double ov = qzgeo::Overlap(own, e, a);
            if (ov < -kTouch) ++apart;
            if (ov > kTouch) ++overlapping;
        }
        if (apart == 0 && overlapping >= 2) out.push_back(cand);
    }
    return out;
}

// What the genline builder and its parts take from an owner: its requests,
// where it stands and what it holds. A step whose reruns leave all of this
// alike on every owner, and whose moved object asks for no genline, leaves the
// genlines as they are.
struct GenlineInputs {
    std::vector<std::pair<std::string, std::string>> requests;
    std::array<double, 9> geometry{};
    decltype(QzObjectData::features) features;
    decltype(QzObjectData::longs) longs;
    decltype(QzObjectData::doubles) doubles;
    decltype(QzObjectData::strings) strings;
    bool operator==(const GenlineInputs&) const = default;
};

GenlineInputs InputsOf(const CPO_QZ* obj) {
    const QzObjectData& d = HostData(obj);
    GenlineInputs in;
    for (const QzGenlineRequest& r : d.genlines.Requests()) in.requests.emplace_back(r.key, r.extra);
    for (int a = 0; a < 3; ++a) {
        in.geometry[a] = d.dim[a];
        in.geometry[3 + a] = d.pos[a];
        in.geometry[6 + a] = d.rot[a];
    }
    in.features = d.features;
    in.longs = d.longs;
    in.doubles = d.doubles;
    in.strings = d.strings;
    return in;
}

bool AsksForGenlines(const CPO_QZ* obj) { return !HostData(obj).genlines.Requests().empty(); }

// A run that throws is the scene's failure; the step goes on with the others.
void RunRecorded(CPO_QZ* obj) {
    QzFailure site = qzi::FailureSite(obj, "Run");
    try {
        qzi::Dispatch(obj);
    } catch (...) {
        qzi::RecordFailure(std::move(site));
    }
}

// Runs the pieces in tree order, each once, looked up again before its run
// (an earlier run may have removed it). Returns whether an owner of genlines
// among them changed what the genlines are built from.
bool RunInTreeOrder(std::vector<CPO_QZ*> pieces) {
    std::sort(pieces.begin(), pieces.end(), [](const CPO_QZ* a, const CPO_QZ* b) {
        if (a->GetMainIndex() != b->GetMainIndex()) return a->GetMainIndex() < b->GetMainIndex();
        return a->GetSubIndex() < b->GetSubIndex();
    });
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    std::vector<std::string> guids;
    std::vector<GenlineInputs> before;
    for (CPO_QZ* p : pieces) {
        guids.push_back(p->GetGUID());
        before.push_back(InputsOf(p));
    }
    bool genlinesChanged = false;
    for (size_t i = 0; i < guids.size(); ++i) {
        CPO_QZ* p = Registered(guids[i]);
        if (!p) {
            genlinesChanged = genlinesChanged || !before[i].requests.empty();
            continue;
        }
        RunRecorded(p);
        if (!(p = Registered(guids[i]))) {
            genlinesChanged = genlinesChanged || !before[i].requests.empty();
            continue;
        }
        if ((!before[i].requests.empty() || AsksForGenlines(p)) && !(InputsOf(p) == before[i])) genlinesChanged = true;
    }
    return genlinesChanged;
}

}  // namespace

bool QzHost::MoveObject(CPO_QZ* obj, const CQzPoint3D& delta) {
    if (!obj || obj == GetQzMc()->PointerGetScenePointer() || obj->IsBeingDeleted()) return false;
    const std::string guid = obj->GetGUID();
    std::vector<CPO_QZ*> reruns = Holding(obj);
    bool genlines = AsksForGenlines(obj);
    Scene().moveSelection.Add(guid);

    const double x = obj->GetPosX(), y = obj->GetPosY(), z = obj->GetPosZ();
    obj->SetPos(x + delta.x, y + delta.y, z + delta.z);
    const unsigned long long runsBefore = HostData(obj).baseRuns;
    double d[3] = {delta.x, delta.y, delta.z};
    // A move that throws is refused, and the failure is the scene's.
    bool refused = true;
    QzFailure site = qzi::FailureSite(obj, "SetActionMove");
    try {
        refused = obj->SetActionMove(QzMove::Drag, d);
    } catch (...) {
        qzi::RecordFailure(std::move(site));
    }
    obj = Registered(guid);
    if (!obj) return false;
    if (refused) {
        obj->SetPos(x, y, z);
        return false;
    }
    // A piece whose move does not run it runs here, so its own tables see
    // where it stands before its neighbours run.
    if (HostData(obj).baseRuns == runsBefore) RunRecorded(obj);
    obj = Registered(guid);
    if (!obj) {
        BuildGenlines();
        return true;
    }
    genlines = AsksForGenlines(obj) || genlines;
    for (CPO_QZ* p : Touching(obj)) reruns.push_back(p);
    if (RunInTreeOrder(reruns) || genlines) BuildGenlines();
    return true;
}

void QzHost::EndMove() {
    const std::vector<std::string> moved = Scene().moveSelection.Guids();
    Scene().moveSelection.Clear();
    std::vector<CPO_QZ*> pieces;
    bool genlines = false;
    for (const std::string& g : moved) {
        if (CPO_QZ* p = Registered(g)) {
            pieces.push_back(p);
            genlines = genlines || AsksForGenlines(p);
        } else {
            genlines = true;  // gone during the drag: its genlines may be gone too
        }
    }
    if (RunInTreeOrder(pieces) || genlines) BuildGenlines();
}

std::vector<QzSceneEvent>& QzHost::SceneEvents() { return Scene().events; }
