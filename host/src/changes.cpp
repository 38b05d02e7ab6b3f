// Per-object change tracking. Each group keeps a fingerprint of itself as it
// was at the last look (a group's first write ever takes it then); the next
// look fingerprints the groups written since and counts a change only when
// one differs, so a value set to what it already was, or a list cleared and
// filled again the same way, is no change.
// Fingerprints instead of copies: a pass over a large room writes to most of
// its objects, and copying their groups aside cost more than the runs.
// Numbers are fingerprinted as the tree snapshot prints them (six decimals).
#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "host_internal.h"
#include "whole_number.h"

namespace {

// 64-bit mixing (splitmix64's finaliser): every input bit reaches every
// output bit, so fingerprints of different groups collide only by chance.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    std::uint64_t x = h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t Of(const std::string& s) { return std::hash<std::string_view>{}(s); }
std::uint64_t Of(long v) { return static_cast<std::uint64_t>(v); }
// An atom stands for its text within the process.
std::uint64_t Of(QzAtom a) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(a.Id())); }
// Numbers that print alike (six decimals) fingerprint alike; beyond the range
// where a millionth is exact, the bits stand for themselves.
std::uint64_t Of(double v) {
    if (std::isfinite(v) && std::fabs(v) < 9e12)
        if (const std::optional<long long> micro = qzi::WholeNumber<long long>(std::round(v * 1e6)))
            return static_cast<std::uint64_t>(*micro);
    if (std::isnan(v)) return 0x7ff8000000000000ULL;
    return std::bit_cast<std::uint64_t>(v);
}
std::uint64_t Of(const QzFeatureValue& v) {
    return Mix(v.index(), std::visit([](const auto& x) { return Of(x); }, v));
}

template <class Map>
std::uint64_t OfMap(const Map& m) {
    std::uint64_t h = m.size();
    for (const auto& [k, v] : m) h = Mix(Mix(h, Of(k)), Of(v));
    return h;
}

template <class List>
std::uint64_t OfList(const List& l) {
    std::uint64_t h = l.size();
    for (const auto& v : l) h = Mix(h, Of(v));
    return h;
}

std::uint64_t OfTables(const CTableContainerString& t) {
    std::uint64_t h = 0;
    for (const auto& [name, table] : t.Tables()) {
        h = Mix(h, Of(name));
        h = Mix(h, table.Rows().size());
        for (const auto& row : table.Rows()) h = Mix(h, OfList(row));
    }
    return h;
}

// Contact boxes by id and extent, pick boxes by key: what the snapshot shows.
std::uint64_t OfContactBoxes(const std::vector<QzContactBox>& boxes) {
    std::uint64_t h = boxes.size();
    for (const QzContactBox& b : boxes)
        for (std::uint64_t v : {Of(b.id), Of(b.x), Of(b.y), Of(b.z), Of(b.dx), Of(b.dy), Of(b.dz)}) h = Mix(h, v);
    return h;
}

std::uint64_t OfPickBoxes(const std::vector<QzPickBox>& boxes) {
    std::uint64_t h = boxes.size();
    for (const QzPickBox& b : boxes) h = Mix(h, Of(b.key));
    return h;
}

std::uint64_t OfGenlines(const std::vector<QzGenlineRequest>& requests) {
    std::uint64_t h = requests.size();
    for (const QzGenlineRequest& r : requests) h = Mix(Mix(h, Of(r.key)), Of(r.extra));
    return h;
}

std::uint64_t Fingerprint(const QzObjectData& d, QzGroup group) {
    switch (group) {
        case QzGroup::Strings: return OfMap(d.strings);
        case QzGroup::Longs: return OfMap(d.longs);
        case QzGroup::Doubles: return OfMap(d.doubles);
        case QzGroup::StringsTemp: return OfMap(d.stringsTemp);
        case QzGroup::LongsTemp: return OfMap(d.longsTemp);
        case QzGroup::DoublesTemp: return OfMap(d.doublesTemp);
        case QzGroup::Keys: return OfList(d.keys);
        case QzGroup::Features: return OfMap(d.features);
        case QzGroup::Geometry: {
            std::uint64_t h = 0;
            for (const double* a : {d.dim, d.pos, d.rot})
                for (int i = 0; i < 3; ++i) h = Mix(h, Of(a[i]));
            return h;
        }
        case QzGroup::Tables: return OfTables(d.tables);
        case QzGroup::RedBox: return OfList(d.redBox);
        case QzGroup::OrderTexts: return OfList(d.orderTexts);
        case QzGroup::ContactBoxes: return OfContactBoxes(d.contactBoxes);
        case QzGroup::PickBoxes: return OfPickBoxes(d.pickBoxes);
        case QzGroup::Genlines: return OfGenlines(d.genlines.Requests());
        case QzGroup::Graphic: return d.graphic.Entries().size();
        case QzGroup::Outline: return d.outline.Vertices().size();
    }
    return 0;
}

}  // namespace

namespace qzi {

void Touch(QzObjectData& d, QzGroup group) {
    const auto g = static_cast<unsigned>(group);
    const std::uint32_t bit = 1u << g;
    if (d.kept.touched & bit) return;
    d.kept.touched |= bit;
    // After its first look a group's fingerprint is the one that look took,
    // so a write need not read the group (often just before replacing it).
    if (d.kept.known & bit) return;
    d.kept.known |= bit;
    d.kept.fingerprint[g] = Fingerprint(d, group);
}

void Bump(QzObjectData& d) { ++d.changes; }

unsigned long long ChangeCount(const CPO_QZ* obj) {
    QzObjectData& d = HostData(obj);
    bool changed = false;
    for (std::uint32_t left = d.kept.touched; left != 0; left &= left - 1) {
        const auto g = static_cast<unsigned>(std::countr_zero(left));
        const std::uint64_t now = Fingerprint(d, static_cast<QzGroup>(g));
        changed = changed || now != d.kept.fingerprint[g];
        d.kept.fingerprint[g] = now;
    }
    if (changed) ++d.changes;
    d.kept.touched = 0;
    return d.changes;
}

}  // namespace qzi
