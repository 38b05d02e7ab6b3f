// Catalogue lookups against files of 1k to 50k rows: each lookup reads only
// the rows sharing its keys, so its time must not grow with the file.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "host_internal.h"
#include "test_support.h"

namespace {

constexpr long kEntries = 50;  // entries per model

// A ctp and an articles file of `rows` rows each: rows/kEntries models, every
// one with kEntries entries, plus "*" model rows the lookups must also weigh.
std::map<std::string, std::string> Files(long rows) {
    std::string ctp = "manufacturer;model;entry;part;column;value\n";
    std::string articles =
        "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n";
    const long models = rows / kEntries;
    for (long m = 0; m < models; ++m)
        for (long e = 0; e < kEntries; ++e) {
            const bool star = m == models - 1;
            const std::string model = star ? "*" : "M" + std::to_string(m);
            const std::string entry = "E" + std::to_string(e);
            ctp += "pelvok;" + model + ";" + entry + ";\"\";DIMX_D;" + std::to_string(m + e) + "\n";
            articles += "pelvok;" + model + ";0;" + entry + ";*;*;*;*;*;*;*;*;*;*;*;" + std::to_string(100 * e) +
                        ";" + std::to_string(100 * e + 99) + ";*;*;*;*;A-" + model + "-" + entry + "\n";
        }
    return {{"ctp.csv", ctp}, {"articles.csv", articles}};
}

void BM_CatalogueLookups(benchmark::State& state) {
    pelvok_test::ResetHost();
    const long rows = state.range(0);
    pelvok_test::TempCatalogue cat(Files(rows));
    cat.Load();
    const Catalogue& c = Workspace().catalogue;
    const std::string model = "M" + std::to_string(rows / kEntries / 2);
    const std::vector<std::string> texts = {"E17"};
    if (!c.Ctp("pelvok", model, "E17", "", "DIMX_D") || !c.Ctp("pelvok", "M-none", "E3", "", "DIMX_D") ||
        c.Article("pelvok", model, 1750, -1, -1, 0, texts, -1).empty()) {
        state.SkipWithError("the lookups find nothing");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Ctp("pelvok", model, "E17", "", "DIMX_D"));
        benchmark::DoNotOptimize(c.Ctp("PELVOK", "M-none", "E3", "", "DIMX_D"));  // the "*" rows answer
        benchmark::DoNotOptimize(c.Article("pelvok", model, 1750, -1, -1, 0, texts, -1));
        benchmark::DoNotOptimize(c.Ctp("pelvok", model, "E-none", "", "DIMX_D"));  // no row
    }
    state.counters["rows"] = static_cast<double>(rows);
    QzHost::Instance().ClearCatalogue();
}
BENCHMARK(BM_CatalogueLookups)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
