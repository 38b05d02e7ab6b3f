#pragma once
// The run of a class whose body is not built yet: its base run, then its
// children run. So children no longer asked for (a shortening surcharge that
// no longer applies) go, and children placed under it (fittings) run. A class
// that gets its body later ends its own run with ChildRun(0) the same way.
#include "core/C_MASTER_PO.h"
#include "core/C_MASTER_RV.h"

namespace pelvok {

template <class Base>
class WithoutBody : public Base {
public:
    void Run() override {
        Base::Run();
        this->ChildRun(0);
    }
};

}  // namespace pelvok
