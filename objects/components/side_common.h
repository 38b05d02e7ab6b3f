#pragma once
// What the outer side, the middle side and the plinth share: finding the
// cabinet they belong to, reading its finishes and features, and settling a
// colour that a cabinet names only by reference.
#include <string>
#include "qzhost/qzhost.h"

namespace pelvok::sides {

// Finish texts that stand for another finish of the same object.
inline const std::string REF_KORPUSFARBE = "Korpusfarbe";
inline const std::string REF_AUSSENSEITENFARBE = "Aussenseitenfarbe";

// Graphic assemblies of the sides are named "Grafik_" + part + suffixes.
inline const std::string GRAFIK_PREFIX = "Grafik_";

// The topmost piece above the component, or null when it hangs under no piece.
CPO_QZ* FindCabinet(CPO_QZ* component);

// Null-tolerant reads of the cabinet: no cabinet reads as empty / 0.
long CabinetClassId(const CPO_QZ* cabinet);
std::string CabinetFinish(CPO_QZ* cabinet, long finishNumber);
std::string CabinetFeature(const CPO_QZ* cabinet, const std::string& key);

// The outer-side colour `colour` as a real finish: "Korpusfarbe" stands for
// the carcase colour (finish 505) that `carcaseSource` inherits.
std::string SettleOuterSideColour(const std::string& colour, CPO_QZ* carcaseSource);

}  // namespace pelvok::sides
