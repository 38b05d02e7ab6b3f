/*
 * Runs a simple piece in a fixed order. Subclasses plug in through Prepare, Additions and
 * OutlinePlinth: Prepare runs before the base run, and Additions runs before the main assembly is
 * created.
 */
#include "objects/planning/small_furniture.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/module_numbers.h"
#include "objects/planning/planning_common.h"

namespace pelvok {

SimplePiece::SimplePiece(long classId) { AddKey(classId); }

void SimplePiece::RunSimple() {
    // The local type is read before Prepare and the base run, and it serves as the fallback
    // construction type.
    const std::string type = GetStringLocal(val::TYPE, "");
    Prepare();
    C_MASTER_PO::Run();
    const std::string constructionType = piece::ConstructionType(*this, type);
    piece::WriteConstructionType(*this, constructionType);
    piece::ContactAndPickBox(*this);
    Additions();
    GetDaUtil()->ErstelleBaugruppe(this, constructionType, piece::MAIN_ASSEMBLY.main, piece::MAIN_ASSEMBLY.sub);
    // Example: an OutlinePlinth of 100 gives an outline from z −100. Without a value, the outline
    // stays untouched.
    if (const std::optional<double> plinth = OutlinePlinth()) piece::BoxOutline(*this, -*plinth);
    ChildRun(0);
}

}  // namespace pelvok
