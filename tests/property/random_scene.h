#pragma once
// Random scenes and catalogues from a seed, for the property tests: every
// class id of the factory, the host kinds and unknown ids as pieces and
// children, with sizes, positions, turns, values, options and finishes drawn
// from ordinary and hostile values alike. The same seed always gives the same
// scene, on every platform (no standard distributions, whose results differ
// between libraries).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace property_test {

class Random {
public:
    // Neighbouring seeds start far apart, not one step apart.
    explicit Random(uint64_t seed) : m_state(Mix(seed ^ 0x5DEECE66Dull)) {}
    // splitmix64: small, fast and the same everywhere.
    uint64_t Next() { return Mix(m_state += 0x9E3779B97F4A7C15ull); }
    // 0 .. n-1 (n > 0).
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
    // True with a chance of percent in 100.
    bool Chance(unsigned percent) { return Below(100) < percent; }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[Below(from.size())];
    }

private:
    static uint64_t Mix(uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t m_state;
};

struct GeneratorConfig {
    std::vector<long> moduleClasses;    // every class id of the factory
    std::vector<long> planningClasses;  // those of them that are planned as pieces
    int maxDepth = 3;                 // levels of children below a piece
    int maxPieces = 5;
};

// One random scene as JSON.
nlohmann::json RandomScene(uint64_t seed, const GeneratorConfig& config);

// The catalogue files of dir (name -> text) with rows removed, their last
// cell emptied or set to a number at the edge of the range, at random; header
// and comment lines stay.
std::map<std::string, std::string> RandomCatalogue(uint64_t seed, const std::filesystem::path& dir);

// The text of a scene with one piece whose children nest depth levels deep
// (the piece is level 1).
std::string NestedSceneText(int depth, long classId);

}  // namespace property_test
