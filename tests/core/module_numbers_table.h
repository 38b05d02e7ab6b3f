#pragma once
// core/module_numbers.h read as text: its numbered constants by namespace and
// the store each number lives in. Read as text so that a constant added later
// is checked without a change to the tests.
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace pelvok_test {

inline std::string ModuleNumbersText() {
    return ReadFile(std::filesystem::path(PELVOK_EXAMPLES_DIR).parent_path() / "core" / "module_numbers.h");
}

struct NumberedConstant {
    std::string ns;
    std::string name;
    long number = 0;
};

// The numbered constants of every namespace inside pelvok, comments dropped.
// A namespace ends at the first line that starts with "}".
inline std::vector<NumberedConstant> NumberedConstants(const std::string& header) {
    const std::regex opening(R"(^namespace (\w+) \{)");
    const std::regex constant(R"(inline constexpr long (\w+) = (-?\d+);)");
    std::vector<NumberedConstant> out;
    std::string ns;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(0, line.find("//"));
        std::smatch m;
        if (std::regex_search(line, m, opening)) {
            ns = m[1].str() == "pelvok" ? "" : m[1].str();
        } else if (line.rfind("}", 0) == 0) {
            ns.clear();
        } else if (!ns.empty() && std::regex_search(line, m, constant)) {
            out.push_back({ns, m[1].str(), std::stol(m[2].str())});
        }
    }
    return out;
}

// The store a constant's number lives in. Mostly its namespace; where one
// namespace names numbers of two stores they are told apart, and where two
// namespaces name numbers of one store they are put together.
inline std::string StoreOf(const NumberedConstant& c) {
    if (c.ns == "val") {
        // The object's temporaries and the host's global temporaries are
        // stores of their own beside its values.
        if (c.name.rfind("TMP_", 0) == 0) return "val temporaries";
        if (c.name == "DROP_SIDE") return "global temporaries";
        return "val";
    }
    // Option and marker keys are both keys of the object; the room's and a
    // neighbour's contact-box ids are not keys.
    if (c.ns == "mark" && (c.name == "WALL" || c.name == "SIDE_UNIT")) return "contact boxes";
    if (c.ns == "opt" || c.ns == "mark") return "keys";
    return c.ns;
}

// "store: A = B (number)" for every number a store names twice.
inline std::vector<std::string> NamedTwice(const std::vector<NumberedConstant>& constants) {
    std::map<std::pair<std::string, long>, std::string> first;
    std::vector<std::string> out;
    for (const NumberedConstant& c : constants) {
        const std::string qualified = c.ns + "::" + c.name;
        auto [it, added] = first.emplace(std::make_pair(StoreOf(c), c.number), qualified);
        if (!added)
            out.push_back(StoreOf(c) + ": " + it->second + " = " + qualified + " (" + std::to_string(c.number) + ")");
    }
    return out;
}

}  // namespace pelvok_test
