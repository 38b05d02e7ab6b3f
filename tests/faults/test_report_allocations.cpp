// The reports when an allocation fails while they are written: each either
// comes out whole or throws, never cut short and never ending the process
// (the JSON library frees through a stack it allocates).
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "alloc_fault.h"
#include "qzhost/qz_host.h"
#include "qzhost/qzhost.h"

namespace {

// A piece whose run reports a conflict and throws, so the scene has
// conflicts and failures to report.
class Thrower : public CPO_MASTERPO {
public:
    void Run() override {
        RedBoxAddEntry("ZU_BREIT");
        throw std::runtime_error("run failed on purpose");
    }
};
long CreateThrower(CPO_QZ** out, const char*, long id, const char*) {
    *out = new Thrower();
    (*out)->SetClassId(id);
    (*out)->SetTypeText("THROWER");
    return 1;
}
void DestroyThrower(CPO_QZ* o) { delete o; }

std::string Guid(int n) { return "{5A0E6B2C-1D3F-4E5A-9B7C-0000000000" + std::to_string(10 + n) + "}"; }

// Host kinds with values, tables and surcharges, throwing pieces and a drop:
// enough for every report to grow its stream many times.
std::string Scene() {
    std::string pieces;
    for (int i = 1; i <= 12; ++i) {
        const std::string n = std::to_string(i);
        pieces += std::string(i > 1 ? "," : "") + R"({"class": 30001, "pair": [)" + n + R"(, 0],
          "size": [600, 580, 2000], "position": [)" + n + R"(00, 0, 0],
          "values": {"long": {"10758": 4}, "double": {"10646": 10.25},
                     "text": {"10500": "M)" + n + R"(", "10542": "ART-)" + n + R"("}},
          "keys": [1508, 1511], "tables": {"Nachbarn_Links": [["a", "b"], ["c"]]},
          "children": [{"class": 30010, "pair": [46865, 123],
                        "values": {"long": {"10790": 4}, "text": {"10658": "{owner}", "10668": "x"}}},
                       {"class": 30001, "pair": [2, 0], "size": [10, 20, 30]}]})";
    }
    for (int i = 1; i <= 3; ++i)
        pieces += R"(, {"class": 1, "manufacturer": "throwing", "guid": ")" + Guid(i) + R"("})";
    return R"({"room": {"height": 2600, "text": "Room"}, "pieces": [)" + pieces + R"(],
             "drops": [{"object": ")" + Guid(1) + R"(", "position": [100, 0, 0]},
                       {"object": ")" + Guid(2) + R"(", "hit": ")" + Guid(3) + R"("}]})";
}

struct Report {
    const char* name;
    std::function<std::string()> write;
};

TEST(ReportAllocations, EveryReportIsWholeOrThrows) {
    QzHost& host = QzHost::Instance();
    host.RegisterManufacturerModule("throwing", &CreateThrower, &DestroyThrower);
    QzScene::LoadText(Scene(), "faults.json");
    host.RunUntilSettled(2);
    ASSERT_FALSE(host.Failures().empty());
    ASSERT_EQ(host.SceneEvents().size(), 2u);
    const Report reports[] = {
        {"tree", QzReport::TreeText},         {"bill", QzReport::BillText},
        {"conflicts", QzReport::ConflictsText}, {"events", QzReport::EventsText},
        {"failures", QzReport::FailuresText},   {"json", [] { return QzReport::Json(false); }},
    };
    for (const Report& r : reports) {
        SCOPED_TRACE(r.name);
        const std::string whole = r.write();
        ASSERT_FALSE(whole.empty());
        long threw = 0;
        // Fail the 0th, 1st, ... allocation of the report until one run
        // meets no failure at all.
        for (long at = 0;; ++at) {
            alloc_fault::FailNth(at + 1);
            std::string text;
            bool failed = false;
            try {
                text = r.write();
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            const bool reached = alloc_fault::Fired();
            alloc_fault::Disarm();
            if (failed) {
                ++threw;
                continue;
            }
            ASSERT_EQ(text, whole) << "allocation " << at << " failed and the report came out cut";
            if (!reached) break;
        }
        EXPECT_GT(threw, 0);
    }
    host.CloseScene();
    host.UnregisterManufacturerModules();
}

}  // namespace
