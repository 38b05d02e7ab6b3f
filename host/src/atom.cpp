#include "atom.h"

#include <unordered_set>

namespace {
// Nodes never move, so the pointers atoms hold stay valid as the pool grows.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_set<std::string, TextHash, std::equal_to<>>& Pool() {
    static auto* pool = new std::unordered_set<std::string, TextHash, std::equal_to<>>();  // outlives every object
    return *pool;
}

const std::string* Intern(std::string_view text) {
    auto& pool = Pool();
    auto it = pool.find(text);
    if (it == pool.end()) it = pool.emplace(text).first;
    return &*it;
}
}  // namespace

QzAtom::QzAtom() {
    static const std::string* empty = Intern("");
    m_text = empty;
}

QzAtom::QzAtom(std::string_view text) : m_text(Intern(text)) {}
