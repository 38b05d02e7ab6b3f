#include "spatial_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "geo_util.h"
#include "host_internal.h"
#include "whole_number.h"

namespace {

// Every box is widened by this much, so rounding at a cell edge or the few
// nanometres of tolerance of the callers' exact tests never lose a candidate.
constexpr double kMargin = 0.01;
// An object covering more cells than this is kept in one list that every
// query visits (the scene root with its walls, a plinth along a whole wall).
constexpr long kMaxCellsPerEntry = 64;
// A query region larger than this many cells visits everything.
constexpr long kMaxCellsPerQuery = 512;
// Cell coordinates are packed into 21 bits each.
constexpr long kCellLimit = (1L << 20) - 1;
const double kSqrt3 = std::sqrt(3.0);

std::uint64_t CellKey(long x, long y, long z) {
    auto part = [](long v) { return static_cast<std::uint64_t>(v + kCellLimit + 1) & 0x1FFFFF; };
    return (part(x) << 42) | (part(y) << 21) | part(z);
}

bool Finite(const QzWorldBox& b) {
    for (int a = 0; a < 3; ++a)
        if (!std::isfinite(b.lo[a]) || !std::isfinite(b.hi[a])) return false;
    return true;
}

// Cells covered by a box; false when the box is not finite or leaves the
// packed range. The grid is laid over the floor plan only: furniture stands
// side by side far more than it stacks, and a wardrobe's height then costs
// no extra cells.
bool CellRange(const QzWorldBox& b, long lo[3], long hi[3]) {
    if (!Finite(b)) return false;
    lo[2] = hi[2] = 0;
    for (int a = 0; a < 2; ++a) {
        const std::optional<long> l = qzi::WholeNumber<long>(std::floor(b.lo[a] / QzSpatialIndex::kCell));
        const std::optional<long> h = qzi::WholeNumber<long>(std::floor(b.hi[a] / QzSpatialIndex::kCell));
        if (!l || !h || *l < -kCellLimit || *h > kCellLimit) return false;
        lo[a] = *l;
        hi[a] = *h;
    }
    return true;
}

long CellCount(const long lo[3], const long hi[3]) {
    long n = 1;
    for (int a = 0; a < 3; ++a) n *= hi[a] - lo[a] + 1;
    return n;
}

void Grow(QzWorldBox& b, const CQzPoint3D& p, bool& first) {
    const double v[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
        if (first || v[a] < b.lo[a]) b.lo[a] = v[a];
        if (first || v[a] > b.hi[a]) b.hi[a] = v[a];
    }
    first = false;
}

// The box from (x, y, z) spanning (dx, dy, dz), taken through `m`.
void GrowByBox(QzWorldBox& b, const double m[4][4], double x, double y, double z, double dx, double dy, double dz,
               bool& first) {
    for (int n = 0; n < 8; ++n) {
        const CQzPoint3D p{x + ((n & 1) ? dx : 0.0), y + ((n & 2) ? dy : 0.0), z + ((n & 4) ? dz : 0.0)};
        Grow(b, CQzMath3D::MatMulPunkt(m, p), first);
    }
}

float Below(double v) {
    float f = static_cast<float>(v);
    return static_cast<double>(f) > v ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}

float Above(double v) {
    float f = static_cast<float>(v);
    return static_cast<double>(f) < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

bool SameMatrix(const double a[4][4], const double b[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(a[r][c] == b[r][c])) return false;
    return true;
}

}  // namespace

// --- entries ------------------------------------------------------------

QzSpatialEntry::QzSpatialEntry(const QzObjectData& owner) : m_owner(owner) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto& row : m_world)
        for (double& v : row) v = nan;
    for (int a = 0; a < 3; ++a) m_pos[a] = m_rot[a] = nan;
    MarkMoved();
}

QzSpatialEntry::~QzSpatialEntry() { Scene().spatial.Forget(*this); }

void QzSpatialEntry::MarkMoved() {
    m_moved = true;
    Scene().spatial.Stale(*this);
}

void QzSpatialEntry::MarkResized() {
    m_resized = true;
    Scene().spatial.Stale(*this);
}

// --- index --------------------------------------------------------------

QzSpatialIndex::QzSpatialIndex() {
    static std::uint64_t indexes = 0;
    m_id = ++indexes;
}

void QzSpatialIndex::Adopt(QzSpatialEntry& e) {
    if (e.m_index == m_id) return;
    e.m_index = m_id;
    e.m_stamp = 0;
    e.m_dirtySlot = -1;
    e.m_place = QzSpatialEntry::Place::None;
    e.m_moved = e.m_resized = true;
    e.m_pos[0] = e.m_world[0][0] = std::numeric_limits<double>::quiet_NaN();  // nothing known is kept
}

void QzSpatialIndex::Stale(QzSpatialEntry& e) {
    Adopt(e);
    if (e.m_dirtySlot >= 0) return;
    e.m_dirtySlot = static_cast<long>(m_stale.size());
    m_stale.push_back(&e);
}

void QzSpatialIndex::Forget(QzSpatialEntry& e) {
    if (e.m_index != m_id) return;  // never kept here
    if (e.m_dirtySlot >= 0) m_stale[static_cast<size_t>(e.m_dirtySlot)] = nullptr;
    e.m_dirtySlot = -1;
    Unplace(e);
}

void QzSpatialIndex::Refresh() {
    // Entries may be listed below an ancestor that moved as well; the
    // ancestor's refresh covers them and clears their marks.
    for (size_t i = 0; i < m_stale.size(); ++i) {
        QzSpatialEntry* e = m_stale[i];
        if (!e) continue;
        e->m_dirtySlot = -1;
        // An ancestor that kept its frame leaves e's own mark in place, so
        // this goes on until e is up to date.
        while (e->m_moved || e->m_resized) {
            // The highest moved ancestor: every frame above it is up to date.
            QzObjectData* top = nullptr;
            for (const CPO_QZ* o = e->m_owner.self; o; o = HostData(o).parent)
                if (HostData(o).spatial.m_moved) top = &HostData(o);
            if (!top) {
                e->m_resized = false;
                Place(*e);
                break;
            }
            double identity[4][4];
            CQzMath3D::Identity(identity);
            const CPO_QZ* parent = top->parent;
            RefreshSubtree(top->spatial, parent ? HostData(parent).spatial.m_world : identity, false);
        }
    }
    m_stale.clear();
}

void QzSpatialIndex::RefreshSubtree(QzSpatialEntry& e, const double parentWorld[4][4], bool parentMoved) {
    Adopt(e);
    const QzObjectData& d = e.m_owner;
    bool moved = false;
    const bool samePlace = !parentMoved && e.m_parent == d.parent && std::equal(d.pos, d.pos + 3, e.m_pos) &&
                           std::equal(d.rot, d.rot + 3, e.m_rot);
    if (!samePlace) {
        double local[4][4], world[4][4];
        d.self->GetLocalMatrix(local);
        CQzMath3D::Multiply(parentWorld, local, world);
        moved = !SameMatrix(world, e.m_world);
        if (moved) CQzMath3D::Copy(world, e.m_world);
        std::copy(d.pos, d.pos + 3, e.m_pos);
        std::copy(d.rot, d.rot + 3, e.m_rot);
        e.m_parent = d.parent;
    }
    if (moved || e.m_resized) Place(e);
    e.m_moved = e.m_resized = false;
    // Children whose parent kept its frame keep theirs; those marked on their
    // own are in the stale list.
    if (moved)
        for (CPO_QZ* c : d.childPtrs) RefreshSubtree(HostData(c).spatial, e.m_world, true);
}

void QzSpatialIndex::Place(QzSpatialEntry& e) {
    const QzObjectData& d = e.m_owner;
    QzWorldBox box;
    bool first = true;
    const double half = 0.5 * std::sqrt(d.dim[0] * d.dim[0] + d.dim[1] * d.dim[1] + d.dim[2] * d.dim[2]);
    if (qzgeo::IsUpright(e.m_world)) {
        GrowByBox(box, e.m_world, 0, 0, 0, d.dim[0], d.dim[1], d.dim[2], first);
        if (std::isfinite(half)) m_turnedReach = std::max(m_turnedReach, kSqrt3 * half);
    } else {
        // Seen from any frame, the corner box lies within sqrt(3) times the
        // half diagonal of the box's centre.
        const CQzPoint3D c = CQzMath3D::MatMulPunkt(e.m_world, CQzPoint3D{d.dim[0] / 2, d.dim[1] / 2, d.dim[2] / 2});
        const double r = kSqrt3 * half;
        GrowByBox(box, e.m_world, 0, 0, 0, 0, 0, 0, first);  // keeps a non-finite frame visible
        Grow(box, CQzPoint3D{c.x - r, c.y - r, c.z - r}, first);
        Grow(box, CQzPoint3D{c.x + r, c.y + r, c.z + r}, first);
    }
    for (const QzContactBox& b : d.contactBoxes) GrowByBox(box, e.m_world, b.x, b.y, b.z, b.dx, b.dy, b.dz, first);
    for (int a = 0; a < 3; ++a) {
        box.lo[a] -= kMargin;
        box.hi[a] += kMargin;
    }

    long lo[3], hi[3];
    const bool inGrid = CellRange(box, lo, hi) && CellCount(lo, hi) <= kMaxCellsPerEntry;
    if (!inGrid && e.m_place == QzSpatialEntry::Place::Everywhere) return;
    Item item{&e, d.classId, !d.contactBoxes.empty(), {}, {}};
    for (int a = 0; a < 3; ++a) {
        item.lo[a] = Below(box.lo[a]);
        item.hi[a] = Above(box.hi[a]);
    }
    if (inGrid && e.m_place == QzSpatialEntry::Place::Cells) {
        bool same = true;
        for (int a = 0; a < 3; ++a) same = same && lo[a] == e.m_lo[a] && hi[a] == e.m_hi[a];
        if (same) {
            bool unchanged = e.m_classId == item.classId && e.m_contactBoxes == item.contactBoxes;
            for (int a = 0; a < 3; ++a)
                unchanged = unchanged && e.m_boxLo[a] == item.lo[a] && e.m_boxHi[a] == item.hi[a];
            if (!unchanged) {
                ForEachItem(e, [&item](std::vector<Item>&, Item& it) { it = item; });
                Remember(e, item);
            }
            return;
        }
    }
    Unplace(e);
    if (!inGrid) {
        e.m_place = QzSpatialEntry::Place::Everywhere;
        e.m_everywhereSlot = m_everywhere.size();
        m_everywhere.push_back(&e);
        return;
    }
    e.m_place = QzSpatialEntry::Place::Cells;
    for (int a = 0; a < 3; ++a) {
        e.m_lo[a] = static_cast<int>(lo[a]);
        e.m_hi[a] = static_cast<int>(hi[a]);
    }
    for (long x = lo[0]; x <= hi[0]; ++x)
        for (long y = lo[1]; y <= hi[1]; ++y)
            for (long z = lo[2]; z <= hi[2]; ++z) m_cells[CellKey(x, y, z)].push_back(item);
    Remember(e, item);
}

void QzSpatialIndex::Remember(QzSpatialEntry& e, const Item& item) {
    e.m_classId = item.classId;
    e.m_contactBoxes = item.contactBoxes;
    for (int a = 0; a < 3; ++a) {
        e.m_boxLo[a] = item.lo[a];
        e.m_boxHi[a] = item.hi[a];
    }
}

template <class F>
void QzSpatialIndex::ForEachItem(QzSpatialEntry& e, F f) {
    for (long x = e.m_lo[0]; x <= e.m_hi[0]; ++x)
        for (long y = e.m_lo[1]; y <= e.m_hi[1]; ++y)
            for (long z = e.m_lo[2]; z <= e.m_hi[2]; ++z) {
                auto cell = m_cells.find(CellKey(x, y, z));
                if (cell == m_cells.end()) continue;
                for (Item& it : cell->second)
                    if (it.entry == &e) {
                        f(cell->second, it);
                        break;
                    }
            }
}

void QzSpatialIndex::Unplace(QzSpatialEntry& e) {
    if (e.m_place == QzSpatialEntry::Place::Everywhere) {
        QzSpatialEntry* last = m_everywhere.back();
        m_everywhere[e.m_everywhereSlot] = last;
        last->m_everywhereSlot = e.m_everywhereSlot;
        m_everywhere.pop_back();
    } else if (e.m_place == QzSpatialEntry::Place::Cells) {
        ForEachItem(e, [](std::vector<Item>& items, Item& it) {
            it = items.back();
            items.pop_back();
        });
        // Cells left empty are dropped, so the map holds only occupied ones.
        for (long x = e.m_lo[0]; x <= e.m_hi[0]; ++x)
            for (long y = e.m_lo[1]; y <= e.m_hi[1]; ++y)
                for (long z = e.m_lo[2]; z <= e.m_hi[2]; ++z) {
                    auto cell = m_cells.find(CellKey(x, y, z));
                    if (cell != m_cells.end() && cell->second.empty()) m_cells.erase(cell);
                }
    }
    e.m_place = QzSpatialEntry::Place::None;
    if (m_cells.empty() && m_everywhere.empty()) m_turnedReach = 0.0;
}

void QzSpatialIndex::Collect(QzSpatialEntry* e, std::vector<CPO_QZ*>& out) {
    if (e->m_stamp == m_stamp) return;
    e->m_stamp = m_stamp;
    ++m_visited;
    out.push_back(e->m_owner.self);
}

namespace {
// Cells hold everything that reaches into them; only what meets the region
// itself is handed out.
bool Meets(const float lo[3], const float hi[3], const QzWorldBox& region) {
    for (int a = 0; a < 3; ++a)
        if (static_cast<double>(hi[a]) < region.lo[a] || static_cast<double>(lo[a]) > region.hi[a]) return false;
    return true;
}
}  // namespace

namespace {
bool Passes(const QzSpatialFilter& f, long classId, bool contactBoxes) {
    if (f.withContactBoxes && !contactBoxes) return false;
    return !f.classes || std::find(f.classes->begin(), f.classes->end(), classId) != f.classes->end();
}
}  // namespace

void QzSpatialIndex::Gather(const QzWorldBox& region, const QzSpatialFilter& filter, std::vector<CPO_QZ*>& out) {
    for (QzSpatialEntry* e : m_everywhere) {
        const QzObjectData& d = e->m_owner;
        if (Passes(filter, d.classId, !d.contactBoxes.empty())) Collect(e, out);
    }
    const auto take = [&](const Item& it) {
        if (Meets(it.lo, it.hi, region) && Passes(filter, it.classId, it.contactBoxes)) Collect(it.entry, out);
    };
    long lo[3], hi[3];
    if (!CellRange(region, lo, hi) || CellCount(lo, hi) > kMaxCellsPerQuery) {
        for (const auto& [key, items] : m_cells)
            for (const Item& it : items) take(it);
        return;
    }
    for (long x = lo[0]; x <= hi[0]; ++x)
        for (long y = lo[1]; y <= hi[1]; ++y)
            for (long z = lo[2]; z <= hi[2]; ++z) {
                auto cell = m_cells.find(CellKey(x, y, z));
                if (cell == m_cells.end()) continue;
                for (const Item& it : cell->second) take(it);
            }
}

std::vector<CPO_QZ*> QzSpatialIndex::Near(const QzWorldBox& region, const QzSpatialFilter& filter) {
    Refresh();
    ++m_stamp;
    std::vector<CPO_QZ*> out;
    Gather(region, filter, out);
    return out;
}

std::vector<CPO_QZ*> QzSpatialIndex::Along(const CQzPoint3D& start, const CQzPoint3D& dir, double len, double slack,
                                           const QzSpatialFilter& filter) {
    Refresh();
    ++m_stamp;
    std::vector<CPO_QZ*> out;
    // Pieces no longer than a cell, each looked up by its own box: a long
    // slanted probe does not sweep the whole box around it.
    const double pieces = std::ceil(len / kCell);
    if (!(pieces <= static_cast<double>(kMaxCellsPerQuery))) {
        QzWorldBox all;
        for (int a = 0; a < 3; ++a) {
            all.lo[a] = -std::numeric_limits<double>::infinity();
            all.hi[a] = std::numeric_limits<double>::infinity();
        }
        Gather(all, filter, out);
        return out;
    }
    const long n = std::max(1L, qzi::WholeNumber<long>(pieces).value_or(1L));  // a negative length: one piece
    for (long k = 0; k < n; ++k) {
        const CQzPoint3D a = start + dir * (len * static_cast<double>(k) / static_cast<double>(n));
        const CQzPoint3D b = start + dir * (len * static_cast<double>(k + 1) / static_cast<double>(n));
        QzWorldBox piece;
        bool first = true;
        Grow(piece, a, first);
        Grow(piece, b, first);
        for (int i = 0; i < 3; ++i) {
            piece.lo[i] -= slack;
            piece.hi[i] += slack;
        }
        Gather(piece, filter, out);
    }
    return out;
}

double QzSpatialIndex::TurnedReach() {
    Refresh();
    return m_turnedReach;
}
