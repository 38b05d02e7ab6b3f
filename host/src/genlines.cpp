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
#include <string_view>

#include "geo_util.h"
#include "host_internal.h"
#include "text_util.h"

namespace {

// A request is placed by insets and a height that its owner writes as
// features named after its manufacturer: "<MANUFACTURER>_" + one of these for
// the parts below and on top of it, "<MANUFACTURER>_BLENDE_OBEN_" + one of
// these for the top filler. A host serves any manufacturer's module this way.
enum InsetName { kLeftInset, kRightInset, kFrontInset, kBackInset, kHeight };
constexpr std::array<const char*, 5> kInsetNames = {"EINSTAND_SEITLICH_L_D", "EINSTAND_SEITLICH_R_D",
                                                     "EINSTAND_VORNE_D", "EINSTAND_HINTEN_D", "DIMZ_D"};
constexpr const char* kTopFillerForm = "BLENDE_OBEN_";

std::string InsetFeature(const CPO_QZ* owner, bool topFiller, InsetName name) {
    return qzi::Upper(qzi::ModuleManufacturer(owner)) + "_" + (topFiller ? kTopFillerForm : "") + kInsetNames[name];
}

}  // namespace

void RvGenTools::AddGenlineByKey(CPO_QZ* obj, const std::string& key, const std::string& extra) {
    if (!obj) return;
    std::map<std::string, double> insets;
    for (bool topFiller : {false, true})
        for (InsetName name : {kLeftInset, kRightInset, kFrontInset, kBackInset, kHeight}) {
            const std::string feature = InsetFeature(obj, topFiller, name);
            if (obj->FeatureExists(feature)) insets[feature] = obj->F_GD(feature, 0.0, 0, true);
        }
    obj->GetGenLines()->Add(key, extra, std::move(insets));
}

namespace {

// Genline parts live at this main index of the scene root, so they never
// collide with the pairs of placed pieces.
constexpr long kGenlineMain = 9000;
constexpr long kEndMeetsCorner = 4;
constexpr double kFrontTolerance = 1.0;
constexpr double kMaxGap = 25.0;
constexpr double kLengthEps = 1e-9;

const char* const kOwnerTable = "QZ_GENLINE_PART_OWNER";

// The corner endings: an owner that asks for one key with both endings is
// L-shaped, and those two requests lie along its legs.
constexpr std::string_view kLeftLegEnding = "_Eck_L";
constexpr std::string_view kRightLegEnding = "_Eck_R";

// The host's cabinet form of an L-shaped piece: the depth of its left leg
// (along the back) and the width of its right leg (along the side).
const std::string kLeftLegDepth = "QZ_CFT_RV";
const std::string kRightLegWidth = "QZ_CFT_CR";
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

std::string WithoutCornerEnding(const std::string& key) { return key.substr(0, key.size() - kLeftLegEnding.size()); }

std::string WithEnding(const std::string& key, std::string_view ending) {
    return WithoutCornerEnding(key) + std::string(ending);
}

// The leg a request lies along, given every key its owner asked for.
Leg LegOf(const std::string& key, const std::set<std::string>& ownerKeys) {
    if (key.ends_with(kLeftLegEnding) && ownerKeys.count(WithEnding(key, kRightLegEnding))) return Leg::Left;
    if (key.ends_with(kRightLegEnding) && ownerKeys.count(WithEnding(key, kLeftLegEnding))) return Leg::Right;
    return Leg::None;
}

// Read as the piece reads its own cabinet form: a feature that is missing or
// not positive leaves the leg the whole piece; a leg never outgrows the piece.
double LegSize(const CPO_QZ* obj, const std::string& feature, double whole) {
    const double v = obj->F_GD(feature, whole, 0, false, false);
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
    if (std::fabs(a.front - b.front) > kFrontTolerance + kLengthEps) return false;
    double gap = std::max(a.lo - b.hi, b.lo - a.hi);
    return !(gap > kMaxGap + kLengthEps);
}

bool FiniteRowCoordinates(const Owner& o) {
    return std::isfinite(o.lo) && std::isfinite(o.hi) && std::isfinite(o.front);
}

// Joins the owners of one key into rows: same rotation, front faces within 1,
// gaps of at most 25 along the row. Owners of one rotation are swept left to
// right, so each meets only the owners that reach near its left end.
class RowJoiner {
public:
    explicit RowJoiner(std::vector<Owner>& owners) : m_owners(owners), m_root(owners.size()) {
        std::iota(m_root.begin(), m_root.end(), size_t{0});
    }

    std::vector<std::vector<Owner*>> Rows() {
        GroupRotations();
        MeasureAlongRows();
        JoinOddOwners();
        SweepMatchingRotations();
        return Collect();
    }

private:
    struct Rotation {
        size_t first;  // first owner of exactly this rotation
        size_t ref;    // first owner of the same rotation within tolerance
        std::vector<size_t> members;
    };

    size_t Find(size_t i) {
        while (m_root[i] != i) i = m_root[i] = m_root[m_root[i]];
        return i;
    }

    void JoinIfTheyMeet(size_t i, size_t j) {
        if (Joins(m_owners[std::min(i, j)], m_owners[std::max(i, j)])) m_root[Find(i)] = Find(j);
    }

    // Rotations bit for bit, in order of their first owner.
    void GroupRotations() {
        std::map<RotationKey, size_t> byKey;
        for (size_t i = 0; i < m_owners.size(); ++i) {
            auto [it, added] = byKey.try_emplace(KeyOf(m_owners[i].frame), m_rotations.size());
            if (added) {
                size_t ref = i;
                for (const Rotation& r : m_rotations)
                    if (r.first < ref && SameRotation(m_owners[r.first].frame, m_owners[i].frame)) ref = r.first;
                m_rotations.push_back({i, ref, {}});
            }
            m_rotations[it->second].members.push_back(i);
        }
    }

    // Row coordinates are measured in the frame of the first owner of the
    // same rotation, so every member of a row shares one axis. The first owner
    // of a matching rotation comes before every other owner of this one, or
    // it is this rotation's first owner.
    void MeasureAlongRows() {
        for (const Rotation& r : m_rotations)
            for (size_t i : r.members) {
                const double(*ref)[4] = m_owners[r.ref].frame;
                Owner& o = m_owners[i];
                CQzPoint3D p1 = FrameOrigin(o), p2 = FrameEnd(o);
                double x1 = Dot(ref, 0, p1), x2 = Dot(ref, 0, p2);
                o.lo = std::min(x1, x2);
                o.hi = std::max(x1, x2);
                o.front = Dot(ref, 1, p1);
            }
    }

    // Owners whose coordinates are not numbers are compared with everyone.
    void JoinOddOwners() {
        std::vector<size_t> odd;
        for (size_t i = 0; i < m_owners.size(); ++i)
            if (!FiniteRowCoordinates(m_owners[i])) odd.push_back(i);
        for (size_t i : odd)
            for (size_t j = 0; j < m_owners.size(); ++j)
                if (j != i) JoinIfTheyMeet(i, j);
    }

    // The rest: every pair of rotations that match within tolerance (nearly
    // always a rotation with itself) is swept along the row axis.
    void SweepMatchingRotations() {
        for (size_t g = 0; g < m_rotations.size(); ++g)
            for (size_t h = g; h < m_rotations.size(); ++h)
                if (SameRotation(m_owners[m_rotations[g].first].frame, m_owners[m_rotations[h].first].frame))
                    Sweep(Swept(g, h));
    }

    // The finite owners of rotations g and h, left to right.
    std::vector<size_t> Swept(size_t g, size_t h) const {
        std::vector<size_t> swept;
        for (size_t k : {g, h}) {
            for (size_t i : m_rotations[k].members)
                if (FiniteRowCoordinates(m_owners[i])) swept.push_back(i);
            if (g == h) break;
        }
        std::sort(swept.begin(), swept.end(), [&](size_t a, size_t b) {
            return m_owners[a].lo < m_owners[b].lo || (m_owners[a].lo == m_owners[b].lo && a < b);
        });
        return swept;
    }

    // Owners ending well before the current left end can join nothing
    // further right; the margin keeps rounding out of the cut.
    void Sweep(const std::vector<size_t>& swept) {
        std::vector<size_t> open;
        for (size_t i : swept) {
            const double cut = m_owners[i].lo - (kMaxGap + 1.0);
            open.erase(std::remove_if(open.begin(), open.end(), [&](size_t j) { return m_owners[j].hi < cut; }),
                       open.end());
            for (size_t j : open) JoinIfTheyMeet(i, j);
            open.push_back(i);
        }
    }

    // Each row left to right; the rows in the order their first owner asked.
    // A corner piece may lead two rows of one group (both legs); its left leg
    // asked first.
    std::vector<std::vector<Owner*>> Collect() {
        std::map<size_t, std::vector<Owner*>> groups;
        for (size_t i = 0; i < m_owners.size(); ++i) groups[Find(i)].push_back(&m_owners[i]);
        std::vector<std::vector<Owner*>> rows;
        for (auto& [r, members] : groups) {
            std::sort(members.begin(), members.end(), [](const Owner* a, const Owner* b) {
                if (std::fabs(a->lo - b->lo) > kLengthEps) return a->lo < b->lo;
                return a->order < b->order;
            });
            rows.push_back(members);
        }
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.front()->order < b.front()->order;
        });
        return rows;
    }

    std::vector<Owner>& m_owners;
    std::vector<size_t> m_root;
    std::vector<Rotation> m_rotations;
};

struct Insets {
    double left = 0, right = 0, front = 0, back = 0, height = 0;
};

// What the owner wrote for its request; a feature it wrote only after
// asking is read as it stands now.
double InsetOf(const Owner& o, bool topFiller, InsetName name) {
    const std::string feature = InsetFeature(o.obj, topFiller, name);
    const auto it = o.insets->find(feature);
    return it != o.insets->end() ? it->second : o.obj->F_GD(feature, 0.0, 0, true);
}

Insets ReadInsets(const Owner& first, const Owner& last, bool topFiller) {
    Insets in;
    in.left = InsetOf(first, topFiller, kLeftInset);
    in.right = InsetOf(last, topFiller, kRightInset);
    in.front = InsetOf(first, topFiller, kFrontInset);
    in.back = InsetOf(first, topFiller, kBackInset);
    in.height = InsetOf(first, topFiller, kHeight);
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
    if (last.key.ends_with(kLeftLegEnding) && RowWithEnd(rows, last.obj, WithEnding(last.key, kRightLegEnding), true))
        rightBits = kEndMeetsCorner;
    if (first.key.ends_with(kRightLegEnding) &&
        RowWithEnd(rows, first.obj, WithEnding(first.key, kLeftLegEnding), false))
        leftBits = kEndMeetsCorner;
}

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

// One build of the genlines: the requests grouped by the key their rows
// take, the rows, and the part of each row.
struct GenlineBuild {
    CPO_QZ* root = nullptr;
    const Catalogue& catalogue;
    std::map<std::string, std::vector<Owner>> byKey;
    std::vector<Row> rows;
};

// Requests by key, owners in tree order (an owner counts once per key). A
// leg's request joins the rows of its key without the corner ending, so each
// leg meets the pieces standing along it.
void CollectRequests(GenlineBuild& b) {
    size_t order = 0;
    for (CPO_QZ* obj : RequestersInTreeOrder(b.root)) {
        const std::vector<QzGenlineRequest>& requests = HostData(obj).genlines.Requests();
        std::set<std::string> keys;
        for (const QzGenlineRequest& r : requests) keys.insert(r.key);
        std::set<std::string> seen;
        for (const QzGenlineRequest& r : requests) {
            if (!seen.insert(r.key).second) continue;
            Owner o;
            o.obj = obj;
            o.key = r.key;
            o.insets = &r.insets;
            o.leg = LegOf(r.key, keys);
            o.order = order++;
            SetFootprint(o);
            b.byKey[o.leg == Leg::None ? r.key : WithoutCornerEnding(r.key)].push_back(o);
        }
    }
}

// A row holding a leg takes the key of its first leg: the part keeps the
// corner pattern's class and its end bits. Keys without a pattern make no
// part: such a group is not joined.
void FormRows(GenlineBuild& b) {
    for (auto& [key, owners] : b.byKey) {
        bool anyPattern = b.catalogue.Genline(key) != nullptr;
        for (size_t i = 0; i < owners.size() && !anyPattern; ++i)
            anyPattern = owners[i].leg != Leg::None && b.catalogue.Genline(owners[i].key) != nullptr;
        if (!anyPattern) continue;
        for (auto& members : RowJoiner(owners).Rows()) {
            Row row;
            row.key = key;
            for (const Owner* o : members)
                if (o->leg != Leg::None) {
                    row.key = o->key;
                    break;
                }
            row.pattern = b.catalogue.Genline(row.key);
            if (!row.pattern) continue;
            row.owners = std::move(members);
            b.rows.push_back(std::move(row));
        }
    }
}

// A row keeps the part of its key and first owner while the part's class
// still fits, else it gets a new one from the first owner's module. Parts of
// rows that vanished go before the others are rebuilt.
void MatchParts(GenlineBuild& b) {
    QzHost& host = QzHost::Instance();
    std::vector<CPO_QZ*> allParts;
    std::map<std::pair<std::string, std::string>, CPO_QZ*> existing;
    for (CPO_QZ* c : b.root->GetChildren()) {
        const QzObjectData& d = HostData(c);
        if (!d.isGenlinePart) continue;
        allParts.push_back(c);
        existing.emplace(std::make_pair(d.genlineKey, c->GetStringLocal(-6012, "")), c);
    }

    std::set<CPO_QZ*> kept;
    for (Row& row : b.rows) {
        const CPO_QZ* firstOwner = row.owners.front()->obj;
        auto it = existing.find({row.key, firstOwner->GetGUID()});
        CPO_QZ* part = nullptr;
        if (it != existing.end() && !kept.count(it->second)) {
            part = it->second;
            if (part->GetClassId() != row.pattern->classId) part = nullptr;
        }
        if (!part) {
            long sub = b.root->GetFreeAufrufIndexSchluessel(kGenlineMain);
            part = host.PlaceObject(b.root, kGenlineMain, sub, row.pattern->classId,
                                    qzi::ModuleManufacturer(firstOwner));
            if (!part) continue;
            HostData(part).isGenlinePart = true;
            HostData(part).genlineKey = row.key;
        }
        kept.insert(part);
        row.part = part;
    }
    for (CPO_QZ* part : allParts)
        if (!kept.count(part)) host.DeleteObject(part);
}

// What a part reads of its row: its first owner, the owners left to right,
// the end bits, and its place along the row.
void DescribePart(const Row& row, const std::vector<Row>& rows) {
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

}  // namespace

void QzHost::BuildGenlines() {
    GenlineBuild build{GetQzMc()->PointerGetScenePointer(), Workspace().catalogue, {}, {}};
    CollectRequests(build);
    FormRows(build);
    MatchParts(build);
    std::vector<Row>& rows = build.rows;
    for (const Row& row : rows)
        if (row.part) DescribePart(row, rows);

    // A part's run may take objects down, so each is looked up again.
    std::vector<std::string> guids;
    for (const Row& row : rows)
        if (row.part) guids.push_back(row.part->GetGUID());
    // One failing part must not keep the others from running, as in a pass.
    for (const std::string& g : guids) {
        CPO_QZ* part = GetQzMc()->SearchLObyGuid(g, -1);
        if (!part) continue;
        QzFailure site = qzi::FailureSite(part, "Run");
        try {
            RunObject(part);
        } catch (...) {
            qzi::RecordFailure(std::move(site));
        }
    }
}
