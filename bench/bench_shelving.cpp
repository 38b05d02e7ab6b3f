// Walls of shelving parts on the sample catalogue: one board dragged through
// the host's move over grid steps. Each step snaps the board and reruns the
// parts that touched it or touch it now, so its cost must not grow with the
// wall: a host or a part that looks at the whole wall per step shows up as a
// time per move growing from the small wall to the large one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/entry_points.h"
#include "core/module_numbers.h"
#include "test_support.h"

#ifndef PELVOK_EXAMPLES_DIR
#define PELVOK_EXAMPLES_DIR "examples"
#endif

namespace {

using namespace pelvok;

constexpr double BAY = 800.0, SIDE = 25.0, BOARD = 25.0, DEPTH = 400.0, FRONT = 19.0;
constexpr double PLINTH = 60.0, LEVEL = 375.0;
constexpr int LEVELS = 4;
constexpr double GRID = 125.0;
// One drag: two grid steps up and two down, so every iteration starts where
// the last one began.
const double kSteps[] = {GRID, GRID, -GRID, -GRID};
constexpr long STEPS_PER_DRAG = 4;

class Wall {
public:
    // `count` parts in bays from left to right: a side, the bay's boards,
    // a hinged door on the lowest board and a back panel above it.
    explicit Wall(long count) {
        pelvok_test::ResetHost();
        QzHost& h = QzHost::Instance();
        h.RegisterManufacturerModule(names::MANUFACTURER, &CreateInstanceLO, &DeleteInstanceLO);
        try {
            h.LoadCatalogue(std::string(PELVOK_EXAMPLES_DIR) + "/catalogue");
        } catch (const std::exception& e) {
            m_error = e.what();
            return;
        }
        CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
        root->AddString(2000 + finish::SOCKELVARIANTE, "Sockel_60", true);
        const long bays = count / (2 + LEVELS + 1) + 1;
        for (long b = 0; b < bays && m_parts < count; ++b) {
            const double x = b * (BAY + SIDE);
            Add(cls::C_PO_VAZ_REGALSEITE, "VAZ_RS", x, 0, PLINTH, SIDE, DEPTH, LEVELS * LEVEL - LEVEL + BOARD, count);
            for (int l = 0; l < LEVELS; ++l) {
                CPO_QZ* board = Add(cls::C_PO_VAZ_REGALBODEN, "VAZ_RB", x + SIDE, 0, PLINTH + l * LEVEL, BAY, DEPTH,
                                    BOARD, count);
                if (b == bays / 2 && l == 2) m_dragged = board;
            }
            Add(cls::C_PO_VAZ_REGALFRONT_DREHTUER, "VAZ_DT", x + SIDE, 0, PLINTH + BOARD, BAY, FRONT, LEVEL - BOARD,
                count);
            Add(cls::C_PO_VAZ_REGAL_RUECKWAND, "VAZ_RW", x + SIDE, DEPTH - 17, PLINTH + LEVEL + BOARD, BAY, 17,
                LEVEL - BOARD, count);
        }
        if (m_parts != count || m_dragged == nullptr) {
            m_error = "the wall has " + std::to_string(m_parts) + " parts";
            return;
        }
        if (!h.RunUntilSettled(20).settled) m_error = "the wall did not settle";
    }
    ~Wall() {
        pelvok_test::ResetHost();
        QzHost::Instance().ClearCatalogue();
    }
    Wall(const Wall&) = delete;
    Wall& operator=(const Wall&) = delete;

    const std::string& Problem() const { return m_error; }
    CPO_QZ* Dragged() const { return m_dragged; }

private:
    CPO_QZ* Add(long classId, const char* type, double x, double y, double z, double w, double d, double h,
                long count) {
        if (m_parts >= count) return nullptr;
        CPO_QZ* o = QzHost::Instance().PlacePiece(classId, names::MANUFACTURER);
        if (o == nullptr) return nullptr;
        ++m_parts;
        o->AddString(val::MODEL, "VAZ", true);
        o->AddString(val::TYPE, type, true);
        o->SetDim(w, d, h);
        o->SetPos(x, y, z);
        return o;
    }

    long m_parts = 0;
    CPO_QZ* m_dragged = nullptr;
    std::string m_error;
};

// One drag, kept out of line for a profiler.
[[gnu::noinline]] bool OneDrag(CPO_QZ* board) {
    QzHost& h = QzHost::Instance();
    bool moved = true;
    for (double dz : kSteps) moved = h.MoveObject(board, CQzPoint3D(0, 0, dz)) && moved;
    h.EndMove();
    return moved;
}

void BM_DragBoardInWall(benchmark::State& state) {
    const long count = static_cast<long>(state.range(0));
    Wall wall(count);
    if (!wall.Problem().empty()) {
        state.SkipWithError(wall.Problem().c_str());
        return;
    }
    const double start = wall.Dragged()->GetPosZ();
    for (auto _ : state) {
        if (!OneDrag(wall.Dragged())) {
            state.SkipWithError("a step was refused");
            return;
        }
    }
    // Snapped back onto its start: the drag measured what it meant to.
    if (wall.Dragged()->GetPosZ() != start) state.SkipWithError("the board did not come back to its place");
    state.counters["per_move"] = benchmark::Counter(
        static_cast<double>(STEPS_PER_DRAG), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragBoardInWall)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pelvok_bench::Reporter reporter("per_move");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A move in a wall of 500 parts may cost at most 1.5 times one in a wall of 50.
    const auto bySize = reporter.BySize();
    auto at50 = bySize.find(50), at500 = bySize.find(500);
    if (at50 == bySize.end() || at500 == bySize.end() || at50->second.perItem <= 0.0) {
        std::printf("per-move ratio 500/50: not measured\n");
        return 0;
    }
    const double ratio = at500->second.perItem / at50->second.perItem;
    std::printf("time per move: %.1f us at 50 parts, %.1f us at 500 parts\n", at50->second.perItem * 1e6,
                at500->second.perItem * 1e6);
    std::printf("per-move ratio 500/50: %.2f (limit 1.50) %s\n", ratio, ratio <= 1.5 ? "OK" : "EXCEEDED");
    return 0;
}
