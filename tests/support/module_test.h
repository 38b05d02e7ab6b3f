#pragma once
// The shared host fixture with the module bound, for the tests that link the
// module's classes in (the host's own tests do not).
#include "core/entry_points.h"
#include "core/module_numbers.h"
#include "test_support.h"

namespace pelvok_test {

class ModuleTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        QzHost::Instance().RegisterManufacturerModule(pelvok::names::MANUFACTURER, &CreateInstanceLO,
                                                      &DeleteInstanceLO);
        // As the driver does: a piece that names no manufacturer is the
        // module's, whatever another test of the program registered first.
        QzHost::Instance().SetDefaultManufacturer(pelvok::names::MANUFACTURER);
    }
};

}  // namespace pelvok_test
