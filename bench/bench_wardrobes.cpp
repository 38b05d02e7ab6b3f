// Rows of touching hinged-door wardrobes: the cost of one update pass over a
// settled row, per wardrobe. Every wardrobe probes for its neighbours and asks
// for a plinth genline, so a host that scans the whole scene per probe or per
// owner shows up here as a per-wardrobe cost growing with the row.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/entry_points.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "bench_support.h"
#include "test_support.h"

namespace {

using namespace pelvok;

constexpr double WIDTH = 600.0, DEPTH = 580.0, HEIGHT = 2000.0;
constexpr double MIDDLE_SIDE = 19.0;  // the catalogue's middle side: neighbours share it
constexpr long FINISH_BASE = 1000;    // finish keys of model M1

std::string Article(const std::string& t1, const std::string& t2, const std::string& w, const std::string& article) {
    return "pelvok;M1;0;" + t1 + ";" + t2 + ";*;*;*;*;*;*;*;*;*;*;" + w + ";20;20;*;*;" + article + "\n";
}

std::string DoorRow(const std::string& assembly, long sub, const std::string& x, const std::string& dx) {
    return assembly + ";1;" + std::to_string(sub) + ";;" + std::to_string(cls::C_RV_DREHTUER_TELSAN) + ";pelvok;" +
           x + ";;;" + dx + ";;;;;;" + std::to_string(mark::LOWEST_PRICE_GROUP_FRONT) + ";" +
           std::to_string(FINISH_BASE + finish::FRONTFARBE) + ":S=Weiss;;\n";
}

// Model M1 with single doors, its plinth genline and one colour.
std::map<std::string, std::string> Catalogue() {
    std::map<std::string, std::string> f;
    f["prog_info.csv"] = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;1000\n";
    f["ctp.csv"] =
        "manufacturer;model;entry;part;column;value\n"
        "pelvok;*;Drehtuerenschrank;Mittelseite;DIMX_D;19\n"
        "pelvok;*;Sockelplatte;\"\";DIMZ_D;30\n"
        "pelvok;*;Front_Tuer;FittingKorrektur;DIMZ_D;12\n";
    f["articles.csv"] =
        "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n" +
        Article("Front_Tuer", "L", "500;700", "FT-L") + Article("Front_Tuer", "R", "500;700", "FT-R");
    f["assemblies.csv"] =
        "assembly;main;sub;label;class;manufacturer;x;y;z;dx;dy;dz;rx;ry;rz;keys;values;data;fitting\n" +
        DoorRow("Front_Tuer", 0, "0", "W");
    f["price_groups.csv"] = "manufacturer;model;colour;group\npelvok;M1;Weiss;3\n";
    f["directory.csv"] = "manufacturer;directory;key;text\npelvok;finish;Weiss;Weiss matt\n";
    f["genlines.csv"] = "pattern;class;placement;thickness\nSockelplatte*;22000004;below;\n";
    return f;
}

// A settled row of `count` wardrobes standing one middle side apart.
class Row {
public:
    explicit Row(long count) {
        pelvok_test::ResetHost();
        QzHost& h = QzHost::Instance();
        h.ClearCatalogue();
        h.RegisterManufacturerModule(names::MANUFACTURER, &CreateInstanceLO, &DeleteInstanceLO);
        m_catalogue = std::make_unique<pelvok_test::TempCatalogue>(Catalogue());
        m_catalogue->Load();
        for (long i = 0; i < count; ++i) {
            CPO_QZ* s = h.PlacePiece(cls::C_PO_DREHTUERENSCHRANK, names::MANUFACTURER);
            if (!s) return;
            s->AddString(val::MODEL, "M1", true);
            s->AddString(FINISH_BASE + finish::FRONTTYP, "Front_Tuer", true);
            s->SetDim(WIDTH, DEPTH, HEIGHT);
            s->SetPos(static_cast<double>(i) * (WIDTH + MIDDLE_SIDE), 0.0, 0.0);
            m_wardrobes.push_back(s);
        }
        m_settled = h.RunUntilSettled(20).settled;
    }
    ~Row() {
        pelvok_test::ResetHost();
        QzHost::Instance().ClearCatalogue();
    }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    bool Ok(long count) const { return m_settled && static_cast<long>(m_wardrobes.size()) == count; }
    // Inner wardrobes must have found both neighbours, or the row measures nothing.
    bool NeighboursFound() const {
        for (size_t i = 1; i + 1 < m_wardrobes.size(); ++i)
            if (!m_wardrobes[i]->GetChildAt(84634, 848)) return false;  // the shared middle side
        return true;
    }

private:
    std::unique_ptr<pelvok_test::TempCatalogue> m_catalogue;
    std::vector<CPO_QZ*> m_wardrobes;
    bool m_settled = false;
};

void BM_UpdatePassRow(benchmark::State& state) {
    const long count = static_cast<long>(state.range(0));
    Row row(count);
    if (!row.Ok(count)) {
        state.SkipWithError("the row did not settle");
        return;
    }
    if (!row.NeighboursFound()) {
        state.SkipWithError("the wardrobes did not find their neighbours");
        return;
    }
    for (auto _ : state) QzHost::Instance().UpdatePass();
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per wardrobe run.
    state.counters["per_wardrobe"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePassRow)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pelvok_bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The host's neighbour search must not grow with the row: a wardrobe in a
    // row of 100 may cost at most twice one in a row of 10.
    const auto bySize = reporter.BySize();
    auto at10 = bySize.find(10), at100 = bySize.find(100);
    if (at10 == bySize.end() || at100 == bySize.end() || at10->second.perItem <= 0.0) {
        std::printf("per-wardrobe ratio 100/10: not measured\n");
        return 0;
    }
    const double ratio = at100->second.perItem / at10->second.perItem;
    std::printf("per-wardrobe ratio 100/10: %.2f (limit 2.00) %s\n", ratio, ratio <= 2.0 ? "OK" : "EXCEEDED");
    return 0;
}
