#pragma once
// Where objects are: a uniform grid over the floor plan holding the world
// boxes of the objects, so that neighbour tables and ray probes look at the
// few objects near a box or a segment instead of the whole scene.
//
// Every object has an entry (a member of its host data). Changes only mark
// the entry stale: a move, turn, attach or detach marks the object's whole
// subtree (children's world boxes hang on their parent's frame), a resize or
// a change of contact boxes the object alone. Stale entries are brought up to
// date when the next query runs, so a run that sets the same size many times
// costs one refresh. The grid only narrows the candidates down: callers keep
// their own exact tests, so a generous box never changes a result.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CPO_QZ;
struct QzObjectData;
struct CQzPoint3D;

// A world-aligned box.
struct QzWorldBox {
    double lo[3] = {0, 0, 0};
    double hi[3] = {0, 0, 0};
};

// What a caller will look at: objects of these classes (null: any), and
// only objects holding contact boxes. The index answers it from what its
// cells hold, so the objects a caller would drop at once are never read.
struct QzSpatialFilter {
    const std::vector<long>* classes = nullptr;
    bool withContactBoxes = false;
};

class QzSpatialEntry {
public:
    explicit QzSpatialEntry(const QzObjectData& owner);
    QzSpatialEntry(const QzSpatialEntry&) = delete;
    QzSpatialEntry& operator=(const QzSpatialEntry&) = delete;
    ~QzSpatialEntry();

    // The object moved, turned, or changed parent: its subtree's boxes moved.
    void MarkMoved();
    // The object's own box or contact boxes changed.
    void MarkResized();

private:
    friend class QzSpatialIndex;
    enum class Place : std::uint8_t { None, Cells, Everywhere };

    const QzObjectData& m_owner;
    double m_world[4][4];        // valid unless this or an ancestor is marked moved
    // What m_world was made from: a run that sets the same place again
    // costs a comparison, not a new matrix.
    double m_pos[3], m_rot[3];
    const CPO_QZ* m_parent = nullptr;
    bool m_moved = false;        // subtree stale
    bool m_resized = false;      // own box stale
    long m_dirtySlot = -1;       // position in the index's stale list
    Place m_place = Place::None;
    int m_lo[3] = {0, 0, 0}, m_hi[3] = {0, 0, 0};  // cells covered (Place::Cells)
    // What the cells hold for this entry (Place::Cells): an unchanged box is
    // not written again, so a settled run never reads its cells.
    float m_boxLo[3] = {0, 0, 0}, m_boxHi[3] = {0, 0, 0};
    long m_classId = 0;
    bool m_contactBoxes = false;
    size_t m_everywhereSlot = 0;                  // position in the list of Place::Everywhere
    std::uint64_t m_stamp = 0;                    // last query that handed this entry out
    std::uint64_t m_index = 0;                    // the index the places above refer to
};

class QzSpatialIndex {
public:
    QzSpatialIndex();

    // Edge of one grid cell in millimetres.
    static constexpr double kCell = 1000.0;

    // Objects whose world box may reach into `region` (world coordinates),
    // each once, in no set order; the scene root and detached objects
    // included, as callers filter by their own rules.
    std::vector<CPO_QZ*> Near(const QzWorldBox& region, const QzSpatialFilter& filter = {});
    // Objects whose world box may come within `slack` of the segment
    // start + t * dir, t in [0, len], dir of unit length.
    std::vector<CPO_QZ*> Along(const CQzPoint3D& start, const CQzPoint3D& dir, double len, double slack,
                               const QzSpatialFilter& filter = {});
    // How far (beyond its own box) the corner box of an upright object may
    // reach when seen from a turned frame: callers asking from a frame turned
    // by other than right angles widen their region by this much.
    double TurnedReach();

    // Objects handed out by queries so far (tests check that far objects are
    // never handed out).
    std::uint64_t Visited() const { return m_visited; }

private:
    friend class QzSpatialEntry;
    // An entry last kept by another index (one of a closed scene, for an
    // object that outlived it) starts afresh here.
    void Adopt(QzSpatialEntry& e);
    void Stale(QzSpatialEntry& e);
    void Forget(QzSpatialEntry& e);
    void Refresh();
    void RefreshSubtree(QzSpatialEntry& e, const double parentWorld[4][4], bool parentMoved);
    void Place(QzSpatialEntry& e);
    void Unplace(QzSpatialEntry& e);
    void Collect(QzSpatialEntry* e, std::vector<CPO_QZ*>& out);
    template <class F>
    void ForEachItem(QzSpatialEntry& e, F f);  // f(cell, item) for e's item in each of its cells

    void Gather(const QzWorldBox& region, const QzSpatialFilter& filter, std::vector<CPO_QZ*>& out);

    // An entry in a cell, with its world box (rounded outwards), so that a
    // query tells what meets its region without visiting the objects.
    struct Item {
        QzSpatialEntry* entry;
        long classId;
        bool contactBoxes;
        float lo[3], hi[3];
    };
    static void Remember(QzSpatialEntry& e, const Item& item);
    std::unordered_map<std::uint64_t, std::vector<Item>> m_cells;
    std::vector<QzSpatialEntry*> m_everywhere;  // too large for the grid, or not finite
    std::vector<QzSpatialEntry*> m_stale;
    std::uint64_t m_stamp = 0;
    std::uint64_t m_visited = 0;
    double m_turnedReach = 0.0;
    std::uint64_t m_id;  // tells the indexes of successive scenes apart
};
