/*
 * Hinged-door rules that both door fittings call from their bodies. DecideHinge settles the hinge
 * side, and its result feeds HingeOption and the assembly name built by DoorAssembly. CodePart
 * cuts pieces out of a front display code without reading past its end. ConstructionBottoms adds
 * the middle construction bottom behind the door on top of the common front bottoms.
 */
#include "objects/fittings/door_rules.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "objects/fittings/front_fitting_common.h"

namespace pelvok::door {

namespace {

// The door's assembly: its pair and the start of its name.
constexpr ChildPair DOOR_ASSEMBLY{78784, 2121};
const std::string DOOR_ASSEMBLY_PREFIX = "DREHTUER_";

}  // namespace

// Needs the insert master in the context. Example: with doubleFrom 600, an unflagged door 700 wide
// becomes double and its stored letter is deleted. A flagged door 500 wide and 400 high also
// becomes double, because it is wider than high, and "double" is stored on it.
std::string DecideHinge(CPO_QZ& door, const fitting::Context& context, double doubleFrom) {
    const double w = door.GetDimX(), h = door.GetDimZ();
    const bool flagged = door.GetLongLocal(val::DOOR_TOO_WIDE, 0) == 1;
    std::string hinge = context.defaultHinge;
    if (w > doubleFrom || flagged) {
        if (w > h || w > doubleFrom) hinge = HINGE_DOUBLE;
        // A flagged door stores whatever hinge it ended with, even the default; an unflagged wide
        // door keeps no letter of its own.
        if (flagged)
            door.AddString(val::HINGE_LETTER, hinge, true);
        else
            door.DelString(val::HINGE_LETTER);
    }
    // A narrow door whose letter, its own or inherited, is the double one drops its own letter, so
    // a double hinge does not carry over.
    if (!flagged && (hinge == names::HINGE_LEFT || hinge == names::HINGE_RIGHT) &&
        door.GetStringGlobal(val::HINGE_LETTER, "", 0) == HINGE_DOUBLE)
        door.DelString(val::HINGE_LETTER);
    // A door with no letter of its own stores the hinge only when the area names a default hinge.
    if (door.GetStringLocal(val::HINGE_LETTER, "").empty() &&
        !context.insertMaster->GetStringLocal(val::DEFAULT_HINGE, "").empty())
        door.AddString(val::HINGE_LETTER, hinge, true);
    // The stored letter wins; without one, the hinge decided above is returned.
    return door.GetStringLocal(val::HINGE_LETTER, hinge);
}

std::string HingeOption(CPO_QZ& door, const std::string& hinge) {
    // The option key is deleted but the stored choice is not, so the choice comes back when the
    // door is single again.
    if (hinge == HINGE_DOUBLE) {
        door.DelKey(opt::DOOR_HINGE);
        return hinge;
    }
    fitting::OfferOption(door, opt::DOOR_HINGE);
    const std::string choice = fitting::ChosenText(door, opt::DOOR_HINGE);
    // An empty choice keeps the hinge that was passed in.
    return choice.empty() ? hinge : choice;
}

CPO_QZ* DoorAssembly(CPO_QZ& door, const std::string& name) {
    return GetDaUtil()->ErstelleBaugruppe(&door, DOOR_ASSEMBLY_PREFIX + name, DOOR_ASSEMBLY.main, DOOR_ASSEMBLY.sub);
}

std::string CodePart(const std::string& code, size_t pos, size_t count) {
    // The guard makes a start beyond the end give "" rather than let substr fail; for example
    // CodePart("ABCD", 1, 2) is "BC" and CodePart("AB", 5) is "".
    return pos < code.size() ? code.substr(pos, count) : std::string();
}

void ConstructionBottoms(CPO_QZ& door, const fitting::Context& context, const fitting::MiddleSides& sides,
                         bool glass) {
    front_fitting::ConstructionBottoms(door, sides, glass);
    // A table value of 1 for the type code adds the middle construction bottom behind the front;
    // any other value adds only the common bottoms.
    if (GetQzInfoCenter()->CtpTableGetInfoValue(&door, keys::FRONTEN_MIT_STANDARD_MITTELBODEN_L, 0L,
                                                context.typeCode, "", true) == 1)
        GetDaUtil()->ErzeugeKonstruktionsMittigHinterFront(&door);
}

}  // namespace pelvok::door
