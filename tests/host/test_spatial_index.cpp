// The spatial index behind neighbour tables and ray probes: after any mix of
// moves, turns, resizes, attaches, detaches and deletions it still hands out
// every object whose world box meets a region or a segment, and it leaves
// far objects alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "geo_fixture.h"
#include "geo_util.h"
#include "host_internal.h"

using geo_test::Box;
using geo_test::Place;

namespace {

constexpr long kId = 7;

// The true world box of an object: its size box and contact boxes, taken
// through its world matrix as the host builds it.
QzWorldBox TrueBox(const CPO_QZ* o) {
    double w[4][4];
    o->GetWorldMatrix(w);
    QzWorldBox b;
    bool first = true;
    auto grow = [&](double x, double y, double z, double dx, double dy, double dz) {
        for (int n = 0; n < 8; ++n) {
            CQzPoint3D p = CQzMath3D::MatMulPunkt(
                w, CQzPoint3D{x + ((n & 1) ? dx : 0.0), y + ((n & 2) ? dy : 0.0), z + ((n & 4) ? dz : 0.0)});
            const double v[3] = {p.x, p.y, p.z};
            for (int a = 0; a < 3; ++a) {
                if (first || v[a] < b.lo[a]) b.lo[a] = v[a];
                if (first || v[a] > b.hi[a]) b.hi[a] = v[a];
            }
            first = false;
        }
    };
    grow(0, 0, 0, o->GetDimX(), o->GetDimY(), o->GetDimZ());
    for (const QzContactBox& c : o->GetContactBoxes()) grow(c.x, c.y, c.z, c.dx, c.dy, c.dz);
    return b;
}

bool Meets(const QzWorldBox& a, const QzWorldBox& b, double slack = 0.0) {
    for (int i = 0; i < 3; ++i)
        if (a.hi[i] + slack < b.lo[i] || a.lo[i] - slack > b.hi[i]) return false;
    return true;
}

// Whether the segment s + t*d, t in [0, len], meets the box (slab test).
bool SegmentMeets(const CQzPoint3D& s, const CQzPoint3D& d, double len, const QzWorldBox& b) {
    const double sv[3] = {s.x, s.y, s.z}, dv[3] = {d.x, d.y, d.z};
    double t0 = 0, t1 = len;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(dv[a]) < 1e-12) {
            if (sv[a] < b.lo[a] || sv[a] > b.hi[a]) return false;
            continue;
        }
        double ta = (b.lo[a] - sv[a]) / dv[a], tb = (b.hi[a] - sv[a]) / dv[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    return t0 <= t1;
}

bool Upright(const CPO_QZ* o) {
    double w[4][4];
    o->GetWorldMatrix(w);
    return qzgeo::IsUpright(w);
}

class SpatialIndex : public geo_test::GeoTest {
protected:
    static QzSpatialIndex& Index() { return Scene().spatial; }
    static CPO_QZ* Root() { return GetQzMc()->PointerGetScenePointer(); }
};

// A seeded run of random edits on a small forest; after each edit a random
// region and a random segment are asked for and checked against the true
// world boxes of every object in the scene.
TEST_F(SpatialIndex, FindsEveryObjectThatMeetsTheRegionAfterAnyEdit) {
    std::mt19937 rng(20261217);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    const double angles[] = {0, 90, 180, -90, 30, 45};

    std::vector<CPO_QZ*> alive;   // every object made here and not deleted
    std::vector<CPO_QZ*> loose;   // detached, not deleted
    long nextMain = 1;
    auto attachSomewhere = [&](CPO_QZ* o) {
        std::vector<CPO_QZ*> hosts{Root()};
        for (CPO_QZ* a : alive)
            if (a != o && !qzgeo::IsAncestorOrSelf(o, a) && std::find(loose.begin(), loose.end(), a) == loose.end())
                hosts.push_back(a);
        qzi::Attach(hosts[pick(hosts.size())], o, nextMain++, 0, true);
    };
    auto make = [&] {
        std::vector<CPO_QZ*> parents{nullptr};
        for (CPO_QZ* a : alive)
            if (std::find(loose.begin(), loose.end(), a) == loose.end()) parents.push_back(a);
        CPO_QZ* parent = parents[pick(parents.size())];
        CPO_QZ* o = Place(parent, nextMain++, 0, pick(2) ? geo_test::kPiece : geo_test::kComponent,
                          uniform(-3000, 3000), uniform(-3000, 3000), uniform(-500, 500), uniform(-50, 900),
                          uniform(10, 900), uniform(10, 2200), angles[pick(6)]);
        if (pick(3) == 0) o->AddContactBox(Box(kId, uniform(-500, 500), 0, 0, uniform(1, 300), 50, 50));
        alive.push_back(o);
    };
    for (int i = 0; i < 25; ++i) make();

    const std::vector<std::function<void(CPO_QZ*)>> edits = {
        [&](CPO_QZ* o) { o->SetPos(uniform(-3000, 3000), uniform(-3000, 3000), uniform(-500, 500)); },
        [&](CPO_QZ* o) { o->SetPosX(o->GetPosX() + uniform(-1500, 1500)); },
        [&](CPO_QZ* o) { o->SetRot(0, 0, angles[pick(6)]); },
        [&](CPO_QZ* o) { o->SetRot(angles[pick(6)], 0, 0); },
        [&](CPO_QZ* o) { o->SetDim(uniform(-300, 1500), uniform(1, 1500), uniform(1, 2500)); },
        [&](CPO_QZ* o) { o->SetDimZ(uniform(1, 5000)); },
        [&](CPO_QZ* o) { o->AddContactBox(Box(kId, uniform(-900, 900), uniform(-900, 900), 0, 200, 200, 200)); },
        [&](CPO_QZ* o) { o->ClearRunBoxes(); },
        [&](CPO_QZ* o) {
            if (std::find(loose.begin(), loose.end(), o) != loose.end()) return;
            qzi::Detach(o);
            loose.push_back(o);
        },
        [&](CPO_QZ* o) {
            auto it = std::find(loose.begin(), loose.end(), o);
            if (it == loose.end()) return;
            loose.erase(it);
            attachSomewhere(o);
        },
        [&](CPO_QZ*) { make(); },
        // The same size, place and boxes again, as every settled run writes them.
        [&](CPO_QZ* o) {
            o->SetDim(o->GetDimX(), o->GetDimY(), o->GetDimZ());
            o->SetPos(o->GetPosX(), o->GetPosY(), o->GetPosZ());
            o->SetRot(o->GetRotX(), o->GetRotY(), o->GetRotZ());
            const std::vector<QzContactBox> boxes = o->GetContactBoxes();
            o->ClearRunBoxes();
            for (const QzContactBox& b : boxes) o->AddContactBox(b);
        },
        [&](CPO_QZ* o) { o->SetClassId(o->GetClassId() == geo_test::kPiece ? geo_test::kComponent : geo_test::kPiece); },
        [&](CPO_QZ* o) {
            if (std::find(loose.begin(), loose.end(), o) != loose.end()) return;
            std::vector<CPO_QZ*> gone;
            for (CPO_QZ* a : alive)
                if (qzgeo::IsAncestorOrSelf(o, a)) gone.push_back(a);
            QzHost::Instance().DeleteObject(o);
            for (CPO_QZ* g : gone) alive.erase(std::find(alive.begin(), alive.end(), g));
        },
    };

    for (int step = 0; step < 400; ++step) {
        if (alive.empty()) make();
        const size_t kind = pick(edits.size());
        edits[kind](alive[pick(alive.size())]);
        SCOPED_TRACE("step " + std::to_string(step) + ", edit " + std::to_string(kind));

        QzWorldBox region;
        for (int a = 0; a < 3; ++a) {
            const double c = uniform(-3500, 3500), h = uniform(0, 1200);
            region.lo[a] = c - h;
            region.hi[a] = c + h;
        }
        const std::vector<CPO_QZ*> near = Index().Near(region);
        const std::set<CPO_QZ*> nearSet(near.begin(), near.end());
        EXPECT_EQ(nearSet.size(), near.size()) << "an object handed out twice";
        for (CPO_QZ* o : qzi::SceneObjects()) {
            const QzWorldBox b = TrueBox(o);
            if (Meets(b, region)) {
                EXPECT_TRUE(nearSet.count(o)) << o->GetGUID() << " meets the region";
            }
            // Upright objects are kept by their true box, widened a little.
            if (nearSet.count(o) && o != Root() && Upright(o)) {
                EXPECT_TRUE(Meets(b, region, 0.05)) << o->GetGUID() << " is far from the region";
            }
        }

        // Filtered as neighbour tables ask: by class and contact boxes.
        const std::vector<long> pieces{geo_test::kPiece};
        const std::vector<CPO_QZ*> boxed = Index().Near(region, {&pieces, true});
        const std::set<CPO_QZ*> boxedSet(boxed.begin(), boxed.end());
        for (CPO_QZ* o : qzi::SceneObjects()) {
            const bool wanted = o->GetClassId() == geo_test::kPiece && !o->GetContactBoxes().empty();
            if (wanted && Meets(TrueBox(o), region)) {
                EXPECT_TRUE(boxedSet.count(o)) << o->GetGUID() << " is a boxed piece in the region";
            }
            if (boxedSet.count(o)) {
                EXPECT_TRUE(wanted) << o->GetGUID() << " does not pass the filter";
            }
        }

        const CQzPoint3D s{uniform(-3500, 3500), uniform(-3500, 3500), uniform(-600, 600)};
        const double ang = uniform(0, 6.283);
        const CQzPoint3D d{std::cos(ang), std::sin(ang), 0};
        const double len = uniform(1, 5000);
        const std::vector<CPO_QZ*> along = Index().Along(s, d, len, 0.01);
        const std::set<CPO_QZ*> alongSet(along.begin(), along.end());
        for (CPO_QZ* o : qzi::SceneObjects()) {
            if (SegmentMeets(s, d, len, TrueBox(o))) {
                EXPECT_TRUE(alongSet.count(o)) << o->GetGUID() << " meets the segment";
            }
        }
        if (HasFailure()) break;
    }
    for (CPO_QZ* l : loose) QzHost::Instance().DeleteObject(l);
}

TEST_F(SpatialIndex, FarObjectsAreNeverHandedOut) {
    // A probing wardrobe and its touching neighbour, and a far row of 300 more, each
    // with a contact box of the probed id.
    CPO_QZ* obj = Place(nullptr, 1, 0, geo_test::kPiece, 0, 0, 0, 600, 580, 2000);
    CPO_QZ* next = Place(nullptr, 2, 0, geo_test::kPiece, 600, 0, 0, 600, 580, 2000);
    GetRvPolygonHelper()->MakeContactpolyQuader11(next, kId, 63, false, false);
    for (long i = 0; i < 300; ++i) {
        CPO_QZ* far = Place(nullptr, 10 + i, 0, geo_test::kPiece, 50000 + 619.0 * static_cast<double>(i), 0, 0, 600,
                            580, 2000);
        GetRvPolygonHelper()->MakeContactpolyQuader11(far, kId, 63, false, false);
    }
    GetQzMc()->TouchInfoFilterReset();
    GetQzMc()->TouchInfoSetFilter(kId, 0);
    GetBasicTools()->TouchInfoSetFilter(obj, geo_test::kPiece, 0);

    const auto before = Index().Visited();
    CQzPoint3D hit;
    double len = 100;
    EXPECT_EQ(GetQzMc()->TouchInfoGetIntersectionLineWithPoly(obj, {600, 290, 1000}, {1, 0, 0}, hit, len, 1, ""), next);
    EXPECT_DOUBLE_EQ(len, 0);
    bool flag = false;
    GetBasicTools()->CheckNeighboursAndWriteToTable(obj, true, flag);
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Rechts"), geo_test::Guids({next}));
    // Both queries together saw the root, obj and next, not the far row.
    EXPECT_LE(Index().Visited() - before, 6u);
}

// A filtered query hands out exactly the near objects a caller keeps: those
// of its classes, or those holding contact boxes; a class set after the
// object was filed, and boxes added later, are seen by the next query.
TEST_F(SpatialIndex, FilteredQueriesFollowClassesAndContactBoxes) {
    CPO_QZ* piece = Place(nullptr, 1, 0, geo_test::kPiece, 0, 0, 0, 600, 580, 2000);
    CPO_QZ* other = Place(nullptr, 2, 0, geo_test::kOtherPiece, 600, 0, 0, 600, 580, 2000);
    CPO_QZ* part = Place(piece, 1, 0, geo_test::kComponent, 0, 0, 0, 100, 100, 100);
    QzWorldBox region;
    for (int a = 0; a < 3; ++a) region.lo[a] = -100, region.hi[a] = 1500;
    const auto sorted = [](std::vector<CPO_QZ*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };

    const std::vector<long> pieces{geo_test::kPiece};
    EXPECT_EQ(Index().Near(region, {&pieces, false}), std::vector<CPO_QZ*>{piece});
    EXPECT_TRUE(Index().Near(region, {nullptr, true}).empty());
    EXPECT_TRUE(Index().Along({-50, 50, 50}, {1, 0, 0}, 2000, 0.01, {nullptr, true}).empty());

    other->SetClassId(geo_test::kPiece);
    GetRvPolygonHelper()->MakeContactpolyQuader11(part, kId, 63, false, false);
    EXPECT_EQ(sorted(Index().Near(region, {&pieces, false})), sorted({piece, other}));
    EXPECT_EQ(Index().Near(region, {nullptr, true}), std::vector<CPO_QZ*>{part});
    EXPECT_EQ(Index().Along({-50, 50, 50}, {1, 0, 0}, 2000, 0.01, {nullptr, true}), std::vector<CPO_QZ*>{part});
    // Unfiltered, the root and all three are candidates.
    EXPECT_EQ(sorted(Index().Near(region)), sorted({Root(), piece, other, part}));
}

// Parents carry their children: every edit of a parent moves, turns or
// drops the child's box, and the probe and the neighbour table see it.
struct ParentCase {
    const char* name;
    std::function<void(CPO_QZ* grand, CPO_QZ* parent)> edit;
    bool found;
    bool parentLeftLoose = false;  // the test deletes it afterwards
};

TEST_F(SpatialIndex, ProbesAndTablesFollowEditsOfAncestors) {
    // The grandparent starts 20000 away, so the index first holds the child
    // far off; each edit brings it (back) into obj's reach, or not.
    const ParentCase cases[] = {
        {"as placed", [](CPO_QZ*, CPO_QZ*) {}, false},
        {"grandparent moved in", [](CPO_QZ* g, CPO_QZ*) { g->SetPosX(0); }, true},
        // Turned by 180 about a point 1800 along: the child's box lands at x 600..1200.
        {"grandparent turned into place", [](CPO_QZ* g, CPO_QZ*) { g->SetPos(1800, 580, 0), g->SetRotZ(180); }, true},
        {"parent moved in", [](CPO_QZ*, CPO_QZ* p) { p->SetPosX(-20000); }, true},
        {"grandparent moved in, parent moved up", [](CPO_QZ* g, CPO_QZ* p) { g->SetPosX(0), p->SetPosZ(5000); },
         false},
        // A parent's own size does not move its children.
        {"grandparent moved in, parent resized", [](CPO_QZ* g, CPO_QZ* p) { g->SetPosX(0), p->SetDim(10, 10, 10); },
         true},
        {"grandparent moved in, parent detached", [](CPO_QZ* g, CPO_QZ* p) { g->SetPosX(0), qzi::Detach(p); }, false,
         true},
        {"parent attached at the root",
         [](CPO_QZ*, CPO_QZ* p) {
             qzi::Detach(p);
             qzi::Attach(GetQzMc()->PointerGetScenePointer(), p, 50, 0, true);
         },
         true},
        {"grandparent moved in, parent deleted",
         [](CPO_QZ* g, CPO_QZ* p) { g->SetPosX(0), QzHost::Instance().DeleteObject(p); }, false},
    };
    for (const ParentCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        geo_test::Reset();
        // obj at x 0..600; the child 600 along its parent and grandparent,
        // touching obj's right face once they stand at the origin.
        CPO_QZ* obj = Place(nullptr, 1, 0, geo_test::kPiece, 0, 0, 0, 600, 580, 2000);
        CPO_QZ* grand = Place(nullptr, 2, 0, geo_test::kComponent, 20000, 0, 0, 100, 100, 100);
        CPO_QZ* parent = Place(grand, 1, 0, geo_test::kComponent, 0, 0, 0, 100, 100, 100);
        CPO_QZ* child = Place(parent, 1, 0, geo_test::kPiece, 600, 0, 0, 600, 580, 2000);
        GetRvPolygonHelper()->MakeContactpolyQuader11(child, kId, 63, false, false);
        GetQzMc()->TouchInfoFilterReset();
        GetQzMc()->TouchInfoSetFilter(kId, 0);
        GetBasicTools()->TouchInfoSetFilter(obj, geo_test::kPiece, 0);
        // Ask once before the edit, so the index holds the old places.
        bool flag = false;
        GetBasicTools()->CheckNeighboursAndWriteToTable(obj, true, flag);

        pc.edit(grand, parent);
        CQzPoint3D hit;
        double len = 100;
        CPO_QZ* hitObj = GetQzMc()->TouchInfoGetIntersectionLineWithPoly(obj, {600, 290, 1000}, {1, 0, 0}, hit, len, 1, "");
        GetBasicTools()->CheckNeighboursAndWriteToTable(obj, true, flag);
        const std::vector<std::string> right = geo_test::TableColumn0(obj, "Nachbarn_Rechts");
        if (pc.found) {
            EXPECT_EQ(hitObj, child);
            EXPECT_EQ(right, geo_test::Guids({child}));
        } else {
            EXPECT_EQ(hitObj, nullptr);
            EXPECT_TRUE(right.empty());
        }
        if (pc.parentLeftLoose) QzHost::Instance().DeleteObject(parent);
    }
}

TEST_F(SpatialIndex, TurnedObjectsSeeUprightCandidatesByTheirCornerBoxes) {
    // obj turned by 45: in its frame an upright bar far to the left spans a
    // corner box whose right face is obj's left face, though in the world
    // the bar stays 29 away from obj's box.
    CPO_QZ* obj = Place(nullptr, 1, 0, geo_test::kPiece, 0, 0, 0, 100, 100, 100, 45);
    CPO_QZ* bar = Place(nullptr, 2, 0, geo_test::kPiece, -1100, 0, 0, 1000, 100, 100);
    double ow[4][4];
    obj->GetWorldMatrix(ow);
    ASSERT_GT(qzgeo::ExtentThrough(obj, ow).lo[0] - (-100.0), 29.0);
    GetBasicTools()->TouchInfoSetFilter(obj, geo_test::kPiece, 0);
    bool flag = false;
    GetBasicTools()->CheckNeighboursAndWriteToTable(obj, true, flag);
    EXPECT_EQ(geo_test::TableColumn0(obj, "Nachbarn_Links"), geo_test::Guids({bar}));

    // The other way round the bar sees nothing: its frame is upright.
    GetBasicTools()->TouchInfoSetFilter(bar, geo_test::kPiece, 0);
    GetBasicTools()->CheckNeighboursAndWriteToTable(bar, true, flag);
    for (const char* t : {"Nachbarn_Links", "Nachbarn_Rechts", "Nachbarn_Unten", "Nachbarn_Oben", "Nachbarn_Vorne",
                          "Nachbarn_Hinten"})
        EXPECT_TRUE(geo_test::TableColumn0(bar, t).empty()) << t;
}

TEST_F(SpatialIndex, AnObjectThatOutlivesItsSceneIsFoundInTheNext) {
    CPO_QZ* block = Place(nullptr, 2, 0, geo_test::kPiece, 0, 0, 500, 100, 100, 100);
    block->AddContactBox(Box(kId, 0, 0, 0, 100, 100, 100));
    CPO_QZ* part = Place(block, 1, 0, geo_test::kComponent, 0, 0, 200, 100, 100, 100);
    part->AddContactBox(Box(kId, 0, 0, 0, 100, 100, 100));
    CQzPoint3D hit;
    double len = 1000;
    GetQzMc()->TouchInfoFilterReset();
    GetQzMc()->TouchInfoSetFilter(kId, 0);
    EXPECT_EQ(GetQzMc()->TouchInfoGetIntersectionLineWithPoly(nullptr, {50, 50, 0}, {0, 0, 1}, hit, len, 1, ""), block);
    // Taken out before the scene closes, kept alive, and put into the next.
    qzi::Detach(block);
    QzHost::Instance().CloseScene();
    qzi::Attach(Root(), block, 1, 0, true);
    block->SetPosZ(300);
    len = 1000;
    GetQzMc()->TouchInfoSetFilter(kId, 0);
    EXPECT_EQ(GetQzMc()->TouchInfoGetIntersectionLineWithPoly(nullptr, {50, 50, 0}, {0, 0, 1}, hit, len, 1, ""), block);
    EXPECT_DOUBLE_EQ(len, 300);
    len = 1000;
    EXPECT_EQ(GetQzMc()->TouchInfoGetIntersectionLineWithPoly(nullptr, {50, 50, 450}, {0, 0, 1}, hit, len, 1, ""), part);
    EXPECT_DOUBLE_EQ(len, 50);
}

TEST_F(SpatialIndex, LongProbesAndHugeOrBrokenBoxesAreStillFound) {
    GetQzMc()->TouchInfoFilterReset();
    GetQzMc()->TouchInfoSetFilter(kId, 0);
    CPO_QZ* probe = Place(nullptr, 1, 0, geo_test::kPiece, 0, 0, 0, 10, 10, 10);
    // A slanted probe 30 m long through many cells meets a small box at its end.
    CPO_QZ* end = Place(nullptr, 2, 0, geo_test::kPiece, 21200, 21200, 0, 10, 10, 10);
    end->AddContactBox(Box(kId, 0, 0, 0, 10, 10, 10));
    CQzPoint3D hit;
    const double s = std::sqrt(0.5);
    double len = 30000;
    EXPECT_EQ(GetQzMc()->TouchInfoGetIntersectionLineWithPoly(probe, {5, 5, 5}, {s, s, 0}, hit, len, 1, ""), end);

    // A box far larger than the grid is kept where every query meets it.
    CPO_QZ* slab = Place(nullptr, 3, 0, geo_test::kPiece, -1e6, 100, 0, 10, 10, 10);
    slab->AddContactBox(Box(kId, 0, 0, 0, 2e6, 10, 10));
    len = 30000;
    EXPECT_EQ(GetQzMc()->TouchInfoGetIntersectionLineWithPoly(probe, {5, 5, 5}, {0, 1, 0}, hit, len, 1, ""), slab);
    EXPECT_DOUBLE_EQ(len, 95);

    // A position that is not a number leaves the grid alone, but the object
    // is still handed out, so the exact tests decide about it as before.
    end->SetPosX(std::nan(""));
    const std::vector<CPO_QZ*> along = Scene().spatial.Along({5, 5, 5}, {0, 1, 0}, 100, 0.01);
    EXPECT_NE(std::find(along.begin(), along.end(), end), along.end());
    EXPECT_NE(std::find(along.begin(), along.end(), slab), along.end());
}

}  // namespace
