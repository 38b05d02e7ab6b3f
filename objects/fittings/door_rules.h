#pragma once
// Rules the two hinged-door fittings (C_FI_DREHTUER, C_FI_DREHTUER_DREN)
// share: when a door becomes a double door, the hinge option of a single
// door, and the construction bottoms behind the door.
#include <string>

#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"

namespace pelvok::door {

using names::HINGE_DOUBLE;
// Edge letters where the two leaves of a double door meet.
inline const std::string MEETS_RIGHT_LEAF = "RG";
inline const std::string MEETS_LEFT_LEAF = "LG";

// The hinge side of this run. A door wider than `doubleFrom` is a double
// door; so is one wider than high once it has been found too wide for one
// leaf (the door-too-wide flag). The hinge is kept on the door between runs
// where the area names one or the flag rule applies, and a double-door hinge
// inherited by a narrow door is dropped.
std::string DecideHinge(CPO_QZ& door, const fitting::Context& context, double doubleFrom);

// The hinge option of a single door: offered with its pick box, and the
// user's choice replaces the hinge. A double door has no hinge side to
// choose: the option is withdrawn (the choice stays stored for when the door
// is single again). Returns the hinge after the choice.
std::string HingeOption(CPO_QZ& door, const std::string& hinge);

// The door's assembly, named "DREHTUER_" + `name` (hinge and variant), at
// its fixed pair.
CPO_QZ* DoorAssembly(CPO_QZ& door, const std::string& name);

// Letters of a front display code from pos (count of them, or the rest);
// "" beyond the code's end.
std::string CodePart(const std::string& code, size_t pos, size_t count = std::string::npos);

// The construction bottoms below and above the door in the linked fitting,
// and the middle one behind it where the type code asks for it.
void ConstructionBottoms(CPO_QZ& door, const fitting::Context& context, const fitting::MiddleSides& sides,
                         bool glass);

}  // namespace pelvok::door
