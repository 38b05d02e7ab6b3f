// Rooms of hinged-door wardrobes along three walls: the cost of one update
// pass over a settled room, per wardrobe, and the whole driver run (load,
// settle, reports). Every wardrobe probes for its neighbours, writes its
// neighbour tables and asks for a plinth genline, so a host that looks at the
// whole room per probe, per table or per plinth owner shows up here as a
// per-wardrobe cost growing with the room.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/entry_points.h"
#include "core/module_numbers.h"
#include "bench_support.h"
#include "test_support.h"

#ifndef PELVOK_EXAMPLES_DIR
#define PELVOK_EXAMPLES_DIR "examples"
#endif
#ifndef PELVOK_TESSVARD
#define PELVOK_TESSVARD "tessvard"
#endif

namespace {

using namespace pelvok;

constexpr double DEPTH = 580.0, HEIGHT = 2000.0, PLINTH = 30.0;
constexpr double CORNER = 1100.0;       // the corner wardrobe's width and depth
constexpr double MIDDLE_SIDE = 19.0;    // neighbours stand one middle side apart
constexpr double FILLER_GAP = 60.0;     // a side row's free end to the front wall: a filler
constexpr double WALL = 150.0;

struct Width {
    double width;
    const char* type;
};
// Mixed widths: single and double doors and a narrower one.
const Width kWidths[] = {{500, "DTS50"}, {1000, "DTS100"}, {600, "DTS60-235"}, {500, "DTS50"}, {1000, "DTS100"}};

std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string Triple(double x, double y, double z) { return "[" + Num(x) + ", " + Num(y) + ", " + Num(z) + "]"; }

std::string Wall(double x, double y, double dx, double dy) {
    return "{ \"box\": [" + Num(x) + ", " + Num(y) + ", 0, " + Num(dx) + ", " + Num(dy) + ", 2400] }";
}

std::string Piece(long cls, double x, double y, double rz, double w, const std::string& type,
                  const std::string& extra = "") {
    return "{ \"class\": " + std::to_string(cls) + ", \"position\": " + Triple(x, y, PLINTH) +
           ", \"rotation\": " + Triple(0, 0, rz) + ", \"size\": " + Triple(w, cls == cls::C_PO_DREHTUERENSCHRANK_ECK ? CORNER : DEPTH, HEIGHT) +
           ", \"values\": { \"text\": { \"10500\": \"M1\", \"10501\": \"" + type + "\" } }" + extra + " }";
}

// A room of `count` wardrobes: a back-left and a back-right corner wardrobe,
// the rest in rows along the back, left and right walls, one middle side
// apart. The side rows end 60 short of a front wall, so their end wardrobes
// take a filler.
std::string RoomScene(long count) {
    const long side = (count - 2) / 3;
    const long back = count - 2 - 2 * side;
    std::vector<std::string> pieces;
    const std::string cornerFeatures =
        ", \"features\": { \"QZ_CFT_RV\": { \"double\": 580 }, \"QZ_CFT_CR\": { \"double\": 580 } }";
    const std::string fillerLeft = ", \"options\": { \"" + std::to_string(opt::FILLER_LEFT) + "\": \"Passblende\" }";
    const std::string fillerRight = ", \"options\": { \"" + std::to_string(opt::FILLER_RIGHT) + "\": \"Passblende\" }";

    // Back-left corner, turned so that its back leg stands at the left wall
    // (x = 0) and its right leg along the back wall (y = DEPTH).
    pieces.push_back(Piece(cls::C_PO_DREHTUERENSCHRANK_ECK, CORNER, DEPTH - CORNER, 90, CORNER, "DTSECK", cornerFeatures));
    double x = CORNER + MIDDLE_SIDE;
    for (long i = 0; i < back; ++i) {
        const Width& w = kWidths[i % 5];
        pieces.push_back(Piece(cls::C_PO_DREHTUERENSCHRANK, x, 0, 0, w.width, w.type));
        x += w.width + MIDDLE_SIDE;
    }
    const double right = x + CORNER;  // the right wall's face
    pieces.push_back(Piece(cls::C_PO_DREHTUERENSCHRANK_ECK, x, DEPTH - CORNER, 0, CORNER, "DTSECK", cornerFeatures));

    // Side rows from the corners towards the front: the left row turned by 90
    // (its local x runs to +y), the right row by -90 (local x runs to -y).
    double yLeft = DEPTH - CORNER - MIDDLE_SIDE, yRight = DEPTH - CORNER - MIDDLE_SIDE;
    std::vector<std::string> leftRow;
    for (long i = 0; i < side; ++i) {
        const Width& w = kWidths[(i + 2) % 5];
        yLeft -= w.width;
        leftRow.push_back(Piece(cls::C_PO_DREHTUERENSCHRANK, DEPTH, yLeft, 90, w.width, w.type,
                                i + 1 == side ? fillerLeft : ""));
        yLeft -= MIDDLE_SIDE;
        pieces.push_back(Piece(cls::C_PO_DREHTUERENSCHRANK, right - DEPTH, yRight, -90, w.width, w.type,
                               i + 1 == side ? fillerRight : ""));
        yRight -= w.width + MIDDLE_SIDE;
    }
    pieces.insert(pieces.end(), leftRow.rbegin(), leftRow.rend());
    const double front = yLeft + MIDDLE_SIDE - FILLER_GAP;  // the front wall's inner face

    std::string s = "{\n  \"version\": 1,\n  \"room\": {\n    \"height\": 2400,\n    \"walls\": [\n      ";
    s += Wall(-WALL, DEPTH, right + 2 * WALL, WALL) + ",\n      ";                           // back
    s += Wall(-WALL, front - WALL, WALL, DEPTH - front + 2 * WALL) + ",\n      ";            // left
    s += Wall(right, front - WALL, WALL, DEPTH - front + 2 * WALL) + ",\n      ";            // right
    s += Wall(-WALL, front - WALL, right + 2 * WALL, WALL) + "\n    ],\n";                    // front
    s += "    \"values\": { \"text\": { \"1500\": \"Korpusfarbe\", \"1505\": \"Weiss\", \"1508\": \"Weiss\", "
         "\"1517\": \"Front_Tuer\" } }\n  },\n  \"pieces\": [\n";
    for (size_t i = 0; i < pieces.size(); ++i) s += "    " + pieces[i] + (i + 1 < pieces.size() ? ",\n" : "\n");
    s += "  ]\n}\n";
    return s;
}

std::string ExamplesDir() { return PELVOK_EXAMPLES_DIR; }

// A settled room in the host, the module linked in directly.
class Room {
public:
    explicit Room(long count) : m_count(count) {
        pelvok_test::ResetHost();
        QzHost& h = QzHost::Instance();
        h.RegisterManufacturerModule(names::MANUFACTURER, &CreateInstanceLO, &DeleteInstanceLO);
        try {
            h.LoadCatalogue(ExamplesDir() + "/catalogue");
            QzScene::LoadText(RoomScene(count), "room");
        } catch (const std::exception& e) {
            m_error = e.what();
            return;
        }
        if (!h.RunUntilSettled(20).settled) m_error = "the room did not settle";
    }
    ~Room() {
        pelvok_test::ResetHost();
        QzHost::Instance().ClearCatalogue();
    }
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // Empty when the room is fit to be measured: every wardrobe placed, and
    // the wardrobes inside the rows found both neighbours (their shared
    // middle side), or the room measures nothing.
    std::string Problem() const {
        if (!m_error.empty()) return m_error;
        long wardrobes = 0, shared = 0;
        for (CPO_QZ* c : GetQzMc()->PointerGetScenePointer()->GetChildren()) {
            const long id = c->GetClassId();
            if (id != cls::C_PO_DREHTUERENSCHRANK && id != cls::C_PO_DREHTUERENSCHRANK_ECK) continue;
            ++wardrobes;
            if (c->GetChildAt(84634, 848)) ++shared;
        }
        if (wardrobes != m_count) return "placed " + std::to_string(wardrobes) + " of " + std::to_string(m_count);
        // Only the side rows' front ends stand without a right-hand neighbour.
        if (shared < m_count - 2) return "only " + std::to_string(shared) + " wardrobes found their neighbours";
        return "";
    }

private:
    long m_count;
    std::string m_error;
};

// One timed pass, kept out of line so that a profiler can be pointed at it
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*OnePass*').
[[gnu::noinline]] void OnePass() { QzHost::Instance().UpdatePass(); }

void BM_UpdatePassRoom(benchmark::State& state) {
    const long count = static_cast<long>(state.range(0));
    Room room(count);
    if (const std::string p = room.Problem(); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    for (auto _ : state) OnePass();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_wardrobe"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePassRoom)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The driver as a user runs it: libraries, catalogue, scene, settling and
// the reports, in a process of its own.
void BM_DriverRoom(benchmark::State& state) {
    const long count = static_cast<long>(state.range(0));
    const std::filesystem::path scene =
        std::filesystem::temp_directory_path() / ("pelvok_room_" + std::to_string(count) + ".json");
    {
        std::ofstream out(scene, std::ios::binary);
        out << RoomScene(count);
    }
    const std::string cmd = std::string(PELVOK_TESSVARD) + " --catalogue " + ExamplesDir() +
                            "/catalogue --passes 20 --scene " + scene.string() + " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("the driver failed or the room did not settle");
            break;
        }
    }
    std::filesystem::remove(scene);
}
BENCHMARK(BM_DriverRoom)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // --room=N prints the scene of a room of N wardrobes (for tessvard) and stops.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--room=", 0) == 0) {
            std::fputs(RoomScene(std::atol(arg.c_str() + 7)).c_str(), stdout);
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pelvok_bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A wardrobe in a room of 1000 may cost at most 1.2 times one in a room
    // of 10, and a pass over 100 wardrobes takes at most half a 60 Hz frame.
    const auto passes = reporter.BySize();
    auto at10 = passes.find(10), at100 = passes.find(100), at1000 = passes.find(1000);
    if (at10 != passes.end() && at1000 != passes.end() && at10->second.perItem > 0.0) {
        const double ratio = at1000->second.perItem / at10->second.perItem;
        std::printf("per-wardrobe ratio 1000/10: %.2f (limit 1.20) %s\n", ratio, ratio <= 1.2 ? "OK" : "EXCEEDED");
    } else {
        std::printf("per-wardrobe ratio 1000/10: not measured\n");
    }
    if (at100 != passes.end()) {
        const double frame = 1.0 / 60.0;
        std::printf("one pass over 100 wardrobes: %.2f ms (a 60 Hz frame: %.2f ms) %s\n", at100->second.iteration * 1e3,
                    frame * 1e3, at100->second.iteration <= frame / 2 ? "OK" : "TOO SLOW");
    }
    return 0;
}
