// The module's one way from a double to an integer: finite, truncated, within
// the type's range, or nothing; the same table as the host's helper answers.
#include <gtest/gtest.h>

#include "../host/whole_number_cases.h"
#include "core/whole_number.h"

namespace {

TEST(WholeNumber, ModuleGivesTheTruncationWithinRangeAndNothingElse) {
    whole_number_cases::ExpectEveryCase(
        [](auto type, double value) { return pelvok::da_util::WholeNumber<decltype(type)>(value); });
}

}  // namespace
