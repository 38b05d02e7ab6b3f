#include "objects/planning/small_furniture.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/module_numbers.h"
#include "objects/planning/planning_common.h"

namespace pelvok {

namespace {
constexpr long MAIN_ASSEMBLY_MAIN = 1, MAIN_ASSEMBLY_SUB = 0;
}  // namespace

SimplePiece::SimplePiece(long classId) { AddKey(classId); }

void SimplePiece::RunSimple() {
    const std::string type = GetStringLocal(val::TYPE, "");
    Prepare();
    C_MASTER_PO::Run();
    const std::string constructionType = piece::ConstructionType(*this, type);
    piece::WriteConstructionType(*this, constructionType);
    piece::ContactAndPickBox(*this);
    Additions();
    GetDaUtil()->ErstelleBaugruppe(this, constructionType, MAIN_ASSEMBLY_MAIN, MAIN_ASSEMBLY_SUB);
    if (const std::optional<double> plinth = OutlinePlinth()) piece::BoxOutline(*this, -*plinth);
    ChildRun(0);
}

}  // namespace pelvok
