/*
 * Runs a plain inserted shelf through the shared board routine inside the fitting frame, which
 * needs both cabinet and insert master, and labels a middle bottom "MB" when printed.
 */
#include "objects/fittings/C_FI_EINLEGEBODEN.h"

#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/shelf_common.h"

namespace fitting = pelvok::fitting;
namespace shelf = pelvok::shelf;

void C_FI_EINLEGEBODEN::Run() {
    fitting::Run(*this, __LINE__, "C_FI_EINLEGEBODEN::Run", fitting::NEEDS_CABINET | fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) { shelf::RunBoard(*this, c, shelf::PLAIN); });
}

bool C_FI_EINLEGEBODEN::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    return shelf::PrintMiddleBottomLabel(*this, view, m, "MB");
}
