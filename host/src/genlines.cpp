// Genlines: pieces ask for a run of parts (plinth, cornice, back wall, cover
// top) by key; after every pass the builder joins neighbouring pieces with the
// same key into rows and keeps one part per row under the scene root.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>

#include "geo_util.h"
#include "host_internal.h"

namespace {

// The features a genline part is placed by: insets and height, for the
// parts below and on top of the owner and for the top filler.
const char* const kInsetFeatures[] = {
    "PELVOK_EINSTAND_SEITLICH_L_D", "PELVOK_EINSTAND_SEITLICH_R_D", "PELVOK_EINSTAND_VORNE_D",
    "PELVOK_EINSTAND_HINTEN_D", "PELVOK_DIMZ_D", "PELVOK_BLENDE_OBEN_EINSTAND_SEITLICH_L_D",
    "PELVOK_BLENDE_OBEN_EINSTAND_SEITLICH_R_D", "PELVOK_BLENDE_OBEN_EINSTAND_VORNE_D",
    "PELVOK_BLENDE_OBEN_EINSTAND_HINTEN_D", "PELVOK_BLENDE_OBEN_DIMZ_D"};

}  // namespace

void RvGenTools::AddGenlineByKey(CPO_QZ* obj, const std::string& key, const std::string& extra) {
    if (!obj) return;
    std::map<std::string, double> insets;
    for (const char* name : kInsetFeatures)
        if (obj->FeatureExists(name)) insets[name] = obj->F_GD(name, 0.0, 0, true);
    obj->GetGenLines()->Add(key, extra, std::move(insets));
}

namespace {

// Genline parts live at this main index of the scene root, so they never
// collide with the pairs of placed pieces.
constexpr long kGenlineMain = 9000;
constexpr long kEndMeetsCorner = 4;
constexpr double kFrontTolerance = 1.0;
constexpr double kMaxGap = 25.0;
constexpr double kEps = 1e-9;

const char* const kOwnerTable = "QZ_GENLINE_PART_OWNER";
const char* const kEckL = "_Eck_L";
const char* const kEckR = "_Eck_R";

// The L-shaped corner wardrobe: its "_Eck_L" / "_Eck_R" requests lie along its
// legs, sized by the leg features its run writes.
constexpr long kCornerWardrobe = 22000083;
const char* const kLeftLegDepth = "PELVOK_CFT_RV_D";
const char* const kRightLegWidth = "PELVOK_CFT_CR_D";
constexpr double kQuarterTurn = -90.0;

enum class Leg { None, Left, Right };

// One request of one owner, with the footprint it gives its row: a frame whose
// X runs along the row and whose Y = 0 is the front, the length along X from
// the frame's origin and the depth behind the front.
struct Owner {
    CPO_QZ* obj = nullptr;
    std::string key;  // the request's own key
    // As the owner wrote them for this request; read in place, as only the
    // ends of a row need them and the requests stay put while rows are built.
    const std::map<std::string, double>* insets = nullptr;
    Leg leg = Leg::None;
    size_t order = 0;  // the request's place among all requests, owners in tree order
    double frame[4][4];
    double length = 0, depth = 0;
    double lo = 0, hi = 0;  // X range along the row direction
    double front = 0;       // front face along the row's Y
};

struct Row {
    std::string key;
    std::vector<Owner*> owners;  // left to right
    const QzGenlinePattern* pattern = nullptr;
    CPO_QZ* part = nullptr;
};

bool SameRotation(const double a[4][4], const double b[4][4]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(a[r][c] - b[r][c]) > 1e-6) return false;
    return true;
}

double Dot(const double m[4][4], int col, const CQzPoint3D& p) {
    return m[0][col] * p.x + m[1][col] * p.y + m[2][col] * p.z;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string WithoutCornerEnding(const std::string& key) { return key.substr(0, key.size() - std::strlen(kEckL)); }

Leg LegOf(const CPO_QZ* obj, const std::string& key) {
    if (obj->GetClassId() != kCornerWardrobe) return Leg::None;
    if (EndsWith(key, kEckL)) return Leg::Left;
    if (EndsWith(key, kEckR)) return Leg::Right;
    return Leg::None;
}

// A leg feature that is missing or not positive leaves the leg the whole
// wardrobe, as the wardrobe itself reads it; a leg never outgrows the wardrobe.
double LegSize(const CPO_QZ* obj, const char* feature, double whole) {
    const double v = obj->F_GD(feature, 0.0, 0, true);
    return v > 0 ? std::min(v, whole) : whole;
}

// The left leg runs along the back from the left face to the inner corner; the
// right leg runs forward from the inner corner to its front end, so its frame
// is turned a quarter turn about Z. Both begin or end at the inner corner.
void SetFootprint(Owner& o) {
    double world[4][4];
    o.obj->GetWorldMatrix(world);
    const double w = o.obj->GetDimX(), d = o.obj->GetDimY();
    double offset[4][4];
    if (o.leg == Leg::None) {
        CQzMath3D::Identity(offset);
        o.length = w;
        o.depth = d;
    } else {
        const double leftDepth = LegSize(o.obj, kLeftLegDepth, d);
        const double rightWidth = LegSize(o.obj, kRightLegWidth, w);
        if (o.leg == Leg::Left) {
            CQzMath3D::Translation(0, d - leftDepth, 0, offset);
            o.length = w - rightWidth;
            o.depth = leftDepth;
        } else {
            double move[4][4], turn[4][4];
            CQzMath3D::Translation(w - rightWidth, d - leftDepth, 0, move);
            CQzMath3D::Rotation(0, 0, kQuarterTurn, turn);
            CQzMath3D::Multiply(move, turn, offset);
            o.length = d - leftDepth;
            o.depth = rightWidth;
        }
    }
    CQzMath3D::Multiply(world, offset, o.frame);
}

CQzPoint3D FrameOrigin(const Owner& o) { return {o.frame[0][3], o.frame[1][3], o.frame[2][3]}; }

CQzPoint3D FrameEnd(const Owner& o) { return CQzMath3D::MatMulPunkt(o.frame, {o.length, 0, 0}); }

// The rotation part of a world matrix, bit for bit: owners with equal keys
// have the same rotation without any tolerance.
using RotationKey = std::array<std::uint64_t, 9>;

RotationKey KeyOf(const double m[4][4]) {
    RotationKey k;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) std::memcpy(&k[static_cast<size_t>(r * 3 + c)], &m[r][c], sizeof(double));
    return k;
}

bool Joins(const Owner& a, const Owner& b) {
    if (!SameRotation(a.frame, b.frame)) return false;
    if (std::fabs(a.front - b.front) > kFrontTolerance + kEps) return false;
    double gap = std::max(a.lo - b.hi, b.lo - a.hi);
    return !(gap > kMaxGap + kEps);
}

bool FiniteRowCoordinates(const Owner& o) {
    return std::isfinite(o.lo) && std::isfinite(o.hi) && std::isfinite(o.front);
}

// Joins the owners of one key into rows: same rotation, front faces within 1,
// gaps of at most 25 along the row. Owners of one rotation are swept left to
// right, so each meets only the owners that reach near its left end.
std::vector<std::vector<Owner*>> JoinRows(std::vector<Owner>& owners) {
    const size_t n = owners.size();
    std::vector<size_t> root(n);
    std::iota(root.begin(), root.end(), size_t{0});
    auto find = [&](size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };

    // Rotations bit for bit, in order of their first owner. Row coordinates
    // are measured in the frame of the first owner of the same rotation, so
    // every member of a row shares one axis.
    struct Rotation {
        size_t first;          // first owner of exactly this rotation
        size_t ref;            // first owner of the same rotation within tolerance
        std::vector<size_t> members;
    };
    std::vector<Rotation> rotations;
    std::map<RotationKey, size_t> byKey;
    for (size_t i = 0; i < n; ++i) {
        auto [it, added] = byKey.try_emplace(KeyOf(owners[i].frame), rotations.size());
        if (added) {
            size_t ref = i;
            for (const Rotation& r : rotations)
                if (r.first < ref && SameRotation(owners[r.first].frame, owners[i].frame)) ref = r.first;
            rotations.push_back({i, ref, {}});
        }
        rotations[it->second].members.push_back(i);
    }
    for (const Rotation& r : rotations)
        for (size_t i : r.members) {
            // The first owner of a matching rotation comes before every other
            // owner of this one, or it is this rotation's first owner.
            const double (*ref)[4] = owners[r.ref].frame;
            Owner& o = owners[i];
            CQzPoint3D p1 = FrameOrigin(o), p2 = FrameEnd(o);
            double x1 = Dot(ref, 0, p1), x2 = Dot(ref, 0, p2);
            o.lo = std::min(x1, x2);
            o.hi = std::max(x1, x2);
            o.front = Dot(ref, 1, p1);
        }

    // Owners whose coordinates are not numbers are compared with everyone.
    std::vector<size_t> odd;
    for (size_t i = 0; i < n; ++i)
        if (!FiniteRowCoordinates(owners[i])) odd.push_back(i);
    for (size_t i : odd)
        for (size_t j = 0; j < n; ++j)
            if (j != i && Joins(owners[std::min(i, j)], owners[std::max(i, j)])) root[find(i)] = find(j);

    // The rest: every pair of rotations that match within tolerance (nearly
    // always a rotation with itself) is swept along the row axis.
    for (size_t g = 0; g < rotations.size(); ++g)
        for (size_t h = g; h < rotations.size(); ++h) {
            if (!SameRotation(owners[rotations[g].first].frame, owners[rotations[h].first].frame)) continue;
            std::vector<size_t> swept;
            for (size_t k : {g, h}) {
                for (size_t i : rotations[k].members)
                    if (FiniteRowCoordinates(owners[i])) swept.push_back(i);
                if (g == h) break;
            }
            std::sort(swept.begin(), swept.end(), [&](size_t a, size_t b) {
                return owners[a].lo < owners[b].lo || (owners[a].lo == owners[b].lo && a < b);
            });
            // Owners ending well before the current left end can join nothing
            // further right; the margin keeps rounding out of the cut.
            std::vector<size_t> open;
            for (size_t i : swept) {
                const double cut = owners[i].lo - (kMaxGap + 1.0);
                open.erase(std::remove_if(open.begin(), open.end(), [&](size_t j) { return owners[j].hi < cut; }),
                           open.end());
                for (size_t j : open)
                    if (Joins(owners[std::min(i, j)], owners[std::max(i, j)])) root[find(i)] = find(j);
                open.push_back(i);
            }
        }
    std::map<size_t, std::vector<Owner*>> groups;
    for (size_t i = 0; i < n; ++i) groups[find(i)].push_back(&owners[i]);
    std::vector<std::vector<Owner*>> rows;
    for (auto& [r, members] : groups) {
        std::sort(members.begin(), members.end(), [](const Owner* a, const Owner* b) {
            if (std::fabs(a->lo - b->lo) > kEps) return a->lo < b->lo;
            return a->order < b->order;
        });
        rows.push_back(members);
    }
    // A corner wardrobe may lead two rows of one group (both legs); its left
    // leg asked first.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.front()->order < b.front()->order;
    });
    return rows;
}

struct Insets {
    double left = 0, right = 0, front = 0, back = 0, height = 0;
};

// What the owner wrote for its request; a feature it wrote only after
// asking is read as it stands now.
double InsetOf(const Owner& o, const std::string& name) {
    const auto it = o.insets->find(name);
    return it != o.insets->end() ? it->second : o.obj->F_GD(name, 0.0, 0, true);
}

Insets ReadInsets(const Owner& first, const Owner& last, bool top) {
    const std::string p = top ? "PELVOK_BLENDE_OBEN_" : "PELVOK_";
    Insets in;
    in.left = InsetOf(first, p + "EINSTAND_SEITLICH_L_D");
    in.right = InsetOf(last, p + "EINSTAND_SEITLICH_R_D");
    in.front = InsetOf(first, p + "EINSTAND_VORNE_D");
    in.back = InsetOf(first, p + "EINSTAND_HINTEN_D");
    in.height = InsetOf(first, p + "DIMZ_D");
    return in;
}

// Places the part in the first owner's footprint frame: from its left end
// (plus the left inset) to the last owner's right end (minus the right
// inset). A leg's end at the inner corner takes no inset: the legs' parts meet
// there.
void PlacePart(CPO_QZ* part, const Row& row) {
    const Owner& first = *row.owners.front();
    const Owner& last = *row.owners.back();
    const std::string& placement = row.pattern->placement;
    Insets in = ReadInsets(first, last, placement == "top");
    if (first.leg == Leg::Right) in.left = 0;
    if (last.leg == Leg::Left) in.right = 0;

    CQzPoint3D lastStart, lastEnd;
    CQzMath3D::MatMulPunktInverse(first.frame, FrameOrigin(last), lastStart, true);
    CQzMath3D::MatMulPunktInverse(first.frame, FrameEnd(last), lastEnd, true);
    double startX = in.left;
    double endX = std::max(lastStart.x, lastEnd.x) - in.right;
    double ownerDepth = first.depth;
    double ownerHeight = first.obj->GetDimZ();

    double x = startX, y = in.front, z = 0.0;
    double dx = endX - startX, dy = ownerDepth - in.front - in.back, dz = in.height;
    if (placement == "below") {
        z = -in.height;
    } else if (placement == "top" || placement == "ontop") {
        z = ownerHeight;
    } else if (placement == "back") {
        y = ownerDepth;
        dy = row.pattern->thickness;
    }

    double offset[4][4], world[4][4];
    CQzMath3D::Translation(x, y, z, offset);
    CQzMath3D::Multiply(first.frame, offset, world);
    qzgeo::PlaceAtWorld(part, world, false);
    part->SetDim(qzgeo::Clean(dx), qzgeo::Clean(dy), qzgeo::Clean(dz));
}

// Bit 4 at an end where the corner joint is: a row ending with an "_Eck_L"
// request meets the row that starts with the same owner's "_Eck_R" request,
// and the other way round.
bool RowWithEnd(const std::vector<Row>& rows, const CPO_QZ* obj, const std::string& key, bool atStart) {
    for (const Row& o : rows) {
        if (!o.part) continue;
        const Owner* end = atStart ? o.owners.front() : o.owners.back();
        if (end->obj == obj && end->key == key) return true;
    }
    return false;
}

void EndBits(const Row& row, const std::vector<Row>& rows, long& leftBits, long& rightBits) {
    leftBits = rightBits = 0;
    const Owner& first = *row.owners.front();
    const Owner& last = *row.owners.back();
    if (EndsWith(last.key, kEckL) && RowWithEnd(rows, last.obj, WithoutCornerEnding(last.key) + kEckR, true))
        rightBits = kEndMeetsCorner;
    if (EndsWith(first.key, kEckR) && RowWithEnd(rows, first.obj, WithoutCornerEnding(first.key) + kEckL, false))
        leftBits = kEndMeetsCorner;
}

std::string PartManufacturer(const CPO_QZ* owner) {
    std::string m = owner->GetManufacturerName();
    if (m.empty() || m == "_global" || m == "_scene") return "pelvok";
    return m;
}

}  // namespace

namespace {

// The objects with requests attached under the root (not the root itself nor
// one being deleted), in pre-order of the tree: the paths
// of (main, sub) pairs from the root compare as the pre-order does, since a
// parent's children are kept sorted by their pair and each pair is unique.
std::vector<CPO_QZ*> RequestersInTreeOrder(CPO_QZ* root) {
    using Path = std::vector<std::pair<long, long>>;
    std::vector<std::pair<Path, CPO_QZ*>> found;
    for (const QzObjectData* d : Scene().genlineRequesters.Items()) {
        CPO_QZ* obj = d->self;
        if (obj == root || d->beingDeleted || d->genlines.Requests().empty()) continue;
        Path path;
        const CPO_QZ* at = obj;
        for (; at && at != root; at = HostData(at).parent) path.emplace_back(HostData(at).main, HostData(at).sub);
        if (at != root) continue;  // detached
        std::reverse(path.begin(), path.end());
        found.emplace_back(std::move(path), obj);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CPO_QZ*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace

void QzHost::BuildGenlines() {
    CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    QzWorkspace& h = Workspace();

    // Requests by key, owners in tree order (an owner counts once per key). A
    // corner wardrobe's leg request joins the rows of the key without the
    // corner ending, so each leg meets the pieces standing along it.
    std::vector<CPO_QZ*> objects = RequestersInTreeOrder(root);
    std::map<std::string, std::vector<Owner>> byKey;
    size_t order = 0;
    for (CPO_QZ* obj : objects) {
        std::set<std::string> seen;
        for (const QzGenlineRequest& r : HostData(obj).genlines.Requests()) {
            if (!seen.insert(r.key).second) continue;
            Owner o;
            o.obj = obj;
            o.key = r.key;
            o.insets = &r.insets;
            o.leg = LegOf(obj, r.key);
            o.order = order++;
            SetFootprint(o);
            byKey[o.leg == Leg::None ? r.key : WithoutCornerEnding(r.key)].push_back(o);
        }
    }

    // A row holding a corner leg takes the key of its first leg: the part
    // keeps the corner's class and its end bits.
    std::vector<Row> rows;
    for (auto& [key, owners] : byKey) {
        // Keys without a pattern make no part: such a group is not joined.
        bool anyPattern = h.catalogue.Genline(key) != nullptr;
        for (size_t i = 0; i < owners.size() && !anyPattern; ++i)
            anyPattern = owners[i].leg != Leg::None && h.catalogue.Genline(owners[i].key) != nullptr;
        if (!anyPattern) continue;
        for (auto& members : JoinRows(owners)) {
            Row row;
            row.key = key;
            for (const Owner* o : members)
                if (o->leg != Leg::None) {
                    row.key = o->key;
                    break;
                }
            row.pattern = h.catalogue.Genline(row.key);
            if (!row.pattern) continue;
            row.owners = std::move(members);
            rows.push_back(std::move(row));
        }
    }

    // Existing parts by (key, first owner).
    std::vector<CPO_QZ*> allParts;
    std::map<std::pair<std::string, std::string>, CPO_QZ*> existing;
    for (CPO_QZ* c : root->GetChildren()) {
        const QzObjectData& d = HostData(c);
        if (!d.isGenlinePart) continue;
        allParts.push_back(c);
        existing.emplace(std::make_pair(d.genlineKey, c->GetStringLocal(-6012, "")), c);
    }

    std::set<CPO_QZ*> kept;
    for (Row& row : rows) {
        const std::string firstGuid = row.owners.front()->obj->GetGUID();
        auto it = existing.find({row.key, firstGuid});
        CPO_QZ* part = nullptr;
        if (it != existing.end() && !kept.count(it->second)) {
            part = it->second;
            if (part->GetClassId() != row.pattern->classId) part = nullptr;
        }
        if (!part) {
            long sub = root->GetFreeAufrufIndexSchluessel(kGenlineMain);
            part = PlaceObject(root, kGenlineMain, sub, row.pattern->classId,
                               PartManufacturer(row.owners.front()->obj));
            if (!part) continue;
            HostData(part).isGenlinePart = true;
            HostData(part).genlineKey = row.key;
        }
        kept.insert(part);
        row.part = part;
    }

    // Parts of rows that vanished go before the others are rebuilt.
    for (CPO_QZ* part : allParts)
        if (!kept.count(part)) DeleteObject(part);

    for (Row& row : rows) {
        if (!row.part) continue;
        CPO_QZ* part = row.part;
        part->AddString(-6012, row.owners.front()->obj->GetGUID(), true);
        CTableContainerString* tables = part->GetTableContainer();
        CJxStringDataTable* owners = tables->GetTablePointer(kOwnerTable);
        if (!owners) owners = tables->CreateTable(kOwnerTable);
        owners->Reset();
        for (const Owner* o : row.owners) owners->AddRow({o->obj->GetGUID()});
        long leftBits = 0, rightBits = 0;
        EndBits(row, rows, leftBits, rightBits);
        part->AddLong(-6009, leftBits, true);
        part->AddLong(-6010, rightBits, true);
        PlacePart(part, row);
    }

    // A part's run may take objects down, so each is looked up again.
    std::vector<std::string> guids;
    for (const Row& row : rows)
        if (row.part) guids.push_back(row.part->GetGUID());
    // One failing part must not keep the others from running, as in a pass.
    for (const std::string& g : guids) {
        CPO_QZ* part = GetQzMc()->SearchLObyGuid(g, -1);
        if (!part) continue;
        try {
            RunObject(part);
        } catch (...) {
            // Looked up again: the run may have taken the part down.
            qzi::RecordFailure(GetQzMc()->SearchLObyGuid(g, -1), "Run");
        }
    }
}
