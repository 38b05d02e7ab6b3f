// A stand-in for pelvok_da whose one class throws where a scene asks it to,
// so the driver's failure reports can be seen end to end. Class 99000001 is a
// piece; its text 900 names the calls that throw: "run", "drop", "move", or
// "other" for a run that throws something that is not a std::exception.
#include <stdexcept>
#include <string>

#include "qzhost/qzhost.h"

namespace {

constexpr long kThrower = 99000001;
constexpr long kWhatThrows = 900;

class Thrower : public CPO_MASTERPO {
public:
    void Run() override {
        CPO_MASTERPO::Run();
        // The message holds a line break: the driver still prints one line.
        if (Asks("run")) throw std::runtime_error("run failed\non purpose");
        if (Asks("other")) throw 42;
    }
    bool SetAlignByDrop(long side, double m[4][4]) override {
        if (Asks("drop")) throw std::runtime_error("drop failed on purpose");
        return CPO_MASTERPO::SetAlignByDrop(side, m);
    }
    bool SetActionMove(long mode, const double* delta) override {
        if (Asks("move")) throw std::runtime_error("move failed on purpose");
        return CPO_MASTERPO::SetActionMove(mode, delta);
    }

private:
    bool Asks(const char* call) const { return GetStringLocal(kWhatThrows, "").find(call) != std::string::npos; }
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) long CreateInstanceLO(CPO_QZ** out, const char* first, long classId,
                                                             const char* second) {
    if (classId != kThrower) {
        GetQzDaInfo()->InfoAddWarning(130, "CreateInstanceLO", "Could not create [%s|%ld] [%s]", first ? first : "",
                                      classId, second ? second : "");
        return 0;
    }
    CPO_QZ* o = new Thrower();
    o->SetClassId(classId);
    o->SetManufacturerName("pelvok");
    o->SetTypeText("THROWER");
    *out = o;
    return 1;
}

__attribute__((visibility("default"))) void DeleteInstanceLO(CPO_QZ* obj) { delete obj; }

__attribute__((visibility("default"))) void SetQzMcPointer(CQzMc* controller) {
    _SetQzMc(controller);
    if (controller) CPO_QZ::_SetQzMcIntern(controller);
}

}
