// Per-object change tracking. A write first keeps its group aside as it was
// at the last look; the next look compares the kept group with the current
// one and counts a change only when they differ, so a value set to what it
// already was, or a list cleared and filled again the same way, is no change.
// Numbers compare as the tree snapshot prints them (six decimals).
#include <algorithm>

#include "host_internal.h"

namespace {

bool SameNumber(double a, double b) { return a == b || Qz2String(a) == Qz2String(b); }

bool SameDoubles(const std::map<long, double>& a, const std::map<long, double>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.first == y.first && SameNumber(x.second, y.second);
           });
}

bool SameFeature(const QzFeatureValue& a, const QzFeatureValue& b) {
    if (a.index() != b.index()) return false;
    if (const double* x = std::get_if<double>(&a)) return SameNumber(*x, std::get<double>(b));
    return a == b;
}

bool SameFeatures(const std::map<std::string, QzFeatureValue>& a, const std::map<std::string, QzFeatureValue>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.first == y.first && SameFeature(x.second, y.second);
           });
}

std::array<double, 9> Geometry(const QzObjectData& d) {
    return {d.dim[0], d.dim[1], d.dim[2], d.pos[0], d.pos[1], d.pos[2], d.rot[0], d.rot[1], d.rot[2]};
}

bool SameGeometry(const std::array<double, 9>& a, const std::array<double, 9>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), SameNumber);
}

bool SameTables(const CTableContainerString& a, const CTableContainerString& b) {
    const std::vector<std::string> names = a.GetNames();
    if (names != b.GetNames()) return false;
    for (const std::string& n : names)
        if (a.GetTablePointer(n)->Rows() != b.GetTablePointer(n)->Rows()) return false;
    return true;
}

// Contact boxes by id and extent, pick boxes by key: what the snapshot shows.
bool SameContactBoxes(const std::vector<QzContactBox>& a, const std::vector<QzContactBox>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const QzContactBox& x, const QzContactBox& y) {
               return x.id == y.id && SameNumber(x.x, y.x) && SameNumber(x.y, y.y) && SameNumber(x.z, y.z) &&
                      SameNumber(x.dx, y.dx) && SameNumber(x.dy, y.dy) && SameNumber(x.dz, y.dz);
           });
}

bool SamePickBoxes(const std::vector<QzPickBox>& a, const std::vector<QzPickBox>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](const QzPickBox& x, const QzPickBox& y) { return x.key == y.key; });
}

bool SameGenlines(const std::vector<QzGenlineRequest>& a, const std::vector<QzGenlineRequest>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const QzGenlineRequest& x, const QzGenlineRequest& y) {
               return x.key == y.key && x.extra == y.extra;
           });
}

template <class T, class Same>
bool Differs(const std::optional<T>& kept, const T& now, Same same) {
    return kept && !same(*kept, now);
}

template <class T>
bool Differs(const std::optional<T>& kept, const T& now) {
    return kept && !(*kept == now);
}

bool BaselineDiffers(const QzObjectBaseline& b, const QzObjectData& d) {
    const std::vector<QzContactBox>& boxes = d.contactBoxes;
    return Differs(b.strings, d.strings) || Differs(b.longs, d.longs) || Differs(b.doubles, d.doubles, SameDoubles) ||
           Differs(b.stringsTemp, d.stringsTemp) || Differs(b.longsTemp, d.longsTemp) ||
           Differs(b.doublesTemp, d.doublesTemp, SameDoubles) || Differs(b.keys, d.keys) ||
           Differs(b.features, d.features, SameFeatures) || Differs(b.geometry, Geometry(d), SameGeometry) ||
           Differs(b.tables, d.tables, SameTables) || Differs(b.redBox, d.redBox) ||
           Differs(b.orderTexts, d.orderTexts) || Differs(b.contactBoxes, boxes, SameContactBoxes) ||
           Differs(b.pickBoxes, d.pickBoxes, SamePickBoxes) ||
           Differs(b.genlines, d.genlines.Requests(), SameGenlines) ||
           Differs(b.graphicSize, d.graphic.Entries().size()) || Differs(b.outlineSize, d.outline.Vertices().size());
}

template <class T, class V>
void Keep(std::optional<T>& slot, const V& now) {
    if (!slot) slot = now;
}

}  // namespace

namespace qzi {

void Touch(QzObjectData& d, QzGroup group) {
    if (!d.baseline) d.baseline = std::make_unique<QzObjectBaseline>();
    QzObjectBaseline& b = *d.baseline;
    switch (group) {
        case QzGroup::Strings: Keep(b.strings, d.strings); break;
        case QzGroup::Longs: Keep(b.longs, d.longs); break;
        case QzGroup::Doubles: Keep(b.doubles, d.doubles); break;
        case QzGroup::StringsTemp: Keep(b.stringsTemp, d.stringsTemp); break;
        case QzGroup::LongsTemp: Keep(b.longsTemp, d.longsTemp); break;
        case QzGroup::DoublesTemp: Keep(b.doublesTemp, d.doublesTemp); break;
        case QzGroup::Keys: Keep(b.keys, d.keys); break;
        case QzGroup::Features: Keep(b.features, d.features); break;
        case QzGroup::Geometry: Keep(b.geometry, Geometry(d)); break;
        case QzGroup::Tables: Keep(b.tables, d.tables); break;
        case QzGroup::RedBox: Keep(b.redBox, d.redBox); break;
        case QzGroup::OrderTexts: Keep(b.orderTexts, d.orderTexts); break;
        case QzGroup::ContactBoxes: Keep(b.contactBoxes, static_cast<const std::vector<QzContactBox>&>(d.contactBoxes)); break;
        case QzGroup::PickBoxes: Keep(b.pickBoxes, d.pickBoxes); break;
        case QzGroup::Genlines: Keep(b.genlines, d.genlines.Requests()); break;
        case QzGroup::Graphic: Keep(b.graphicSize, d.graphic.Entries().size()); break;
        case QzGroup::Outline: Keep(b.outlineSize, d.outline.Vertices().size()); break;
    }
}

void Bump(QzObjectData& d) { ++d.changes; }

unsigned long long ChangeCount(const CPO_QZ* obj) {
    QzObjectData& d = HostData(obj);
    if (d.baseline) {
        if (BaselineDiffers(*d.baseline, d)) ++d.changes;
        d.baseline.reset();
    }
    return d.changes;
}

}  // namespace qzi
