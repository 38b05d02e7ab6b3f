#pragma once
// What every genline part (plinth, cornice, back wall, cover top) shares:
// finding the planning objects it runs along, taking its programme and
// finishes from the first of them, settling a colour the owner names only by
// reference, and the article query and surcharge over the part's sizes.
//
// The host writes the part's owners on every genline pass: text -6012 holds
// the first owner's GUID, the table keys::QZ_GENLINE_PART_OWNER one row per owner
// from left to right. An owner may be gone by the time the part runs (deleted
// since the last pass), so every owner is looked up and may be missing.
#include <string>
#include <vector>
#include "core/module_numbers.h"
#include "objects/components/side_common.h"
#include "qzhost/qzhost.h"

namespace pelvok::genline {

// Texts of a colour choice that name another finish of the owner.
using sides::REF_AUSSENSEITENFARBE;
using sides::REF_KORPUSFARBE;
using names::FURNITURE_COLOUR;
inline const std::string REF_REGALFARBE = "Regalfarbe";

// Table row of the longest part a colour family's coating is made for.
inline const std::string PART_COATING_MAXIMUM = "BeschichtungMaximalmass";

// The planning objects a part runs along.
struct Owners {
    // The object named by the part's -6012; null when it is not (or no longer)
    // in the scene, and then the part builds nothing.
    CPO_QZ* first = nullptr;
    // The object of the owner table's last row (the far end of the row); null
    // when the table is empty or that object is gone. Callers then assume the
    // far end asks for nothing (no option, no overhang).
    CPO_QZ* last = nullptr;
    // Every row that still resolves, left to right; rows of objects that are
    // gone are skipped.
    std::vector<CPO_QZ*> rows;
};

// The first owner alone (-6012), or null.
CPO_QZ* FirstOwner(CPO_QZ* part);
// First owner, last owner and the rows that resolve. Without a first owner
// the rest stays empty too.
Owners FindOwners(CPO_QZ* part);

// Manufacturer (10499) and model (10500), the first owner's own values.
struct Programme {
    std::string manufacturer;
    std::string model;
};
// Reads the owner's programme and writes its model into the part's 10500, so
// the part's finish keys and catalogue lookups follow the owner's model.
Programme TakeProgramme(CPO_QZ* part, CPO_QZ* owner);

// The owner's finish `number` (inherited read, or its own value only when
// `ownOnly`), written into the part's finish of the same number. Returns the
// text written. Write the model first (TakeProgramme): finish keys depend on it.
std::string CopyOwnerFinish(CPO_QZ* part, CPO_QZ* owner, long number, bool ownOnly = false);

// Family of the part's finish `number` as it stands now (for example after
// CopyOwnerFinish, so it never lags a run behind the owner).
std::string FinishFamily(CPO_QZ* part, long number);
// Family of `text` taken as finish `number` of the part's model.
std::string FinishFamilyOf(CPO_QZ* part, long number, const std::string& text);

// A colour choice, either a real finish or a reference to a finish of the owner.
enum class ColourRef { None, Moebelfarbe, Aussenseitenfarbe, Korpusfarbe, Regalfarbe };
ColourRef ColourRefOf(const std::string& choice);

struct SettledColour {
    ColourRef ref = ColourRef::None;  // None: the choice was a real finish
    bool settled = true;              // false: the reference names no real finish
    std::string colour;               // the real finish (the choice itself for None)
};
// Settles `choice` against the owner:
// - "Moebelfarbe", "Aussenseitenfarbe": the owner's outer-side colour (finish
//   500); when that is itself "Korpusfarbe", the colour of the first outer side
//   under the owner (its carcase colour while the side still names that), and
//   without an outer side the colour is not settled;
// - "Korpusfarbe": the owner's carcase colour (505);
// - "Regalfarbe": the owner's shelf colour (526);
// - anything else is a real finish and stays as it is.
SettledColour SettleColour(CPO_QZ* owner, const std::string& choice);

// Article of the programme table by the part's sizes, each taken to whole
// millimetres (so -1, "any size", stays -1).
std::string ArticleBySize(const Programme& programme, double x, double y, double z, long classId,
                          const std::string& type, const std::string& type2 = "");

// Surcharge of `article` at (main, sub) with `count`, the sizes in the
// temporaries 2030/2040/2050 and the article's property keys. An empty
// article gives what CDaUtil::ErstelleAufpreis gives (conflict, placeholder).
CPO_QZ* SizedSurcharge(CPO_QZ* part, const std::string& article, long mainIndex, long subIndex, long count,
                       double x, double y, double z);

// The order-text line naming a finish: "group: name".
std::string FinishOrderLine(const std::string& group, const std::string& name);

}  // namespace pelvok::genline
