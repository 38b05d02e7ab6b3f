/*
 * Draws the veneer direction of a front into a front view's 2D drawing, then runs the front's own
 * print evaluation; other views and print-suppressed objects get only the evaluation.
 */
#include "core/veneer_print.h"

#include "core/CDaUtil.h"
#include "core/module_numbers.h"

namespace pelvok {

bool DrawsIntoFrontView(const CPO_QZ& object, const CQzExportViewData* view) {
    // A missing PRINT_SUPPRESSED value reads as 0, so it does not suppress.
    return view != nullptr && view->GetViewKind() == FRONT_VIEW && object.GetLongLocal(val::PRINT_SUPPRESSED, 0) == 0;
}

bool PrintVeneerDirection(CPO_RV& front, CQzExportViewData* view, double m[4][4]) {
    if (DrawsIntoFrontView(front, view)) {
        CDaUtil* util = GetDaUtil();
        util->FurnierVerlaufAndruck2DZeichnung(&front, view, util->GetAusfuehrungKey(&front, finish::FURNIERRICHTUNG),
                                               m, 0.0, 0.0);
    }
    // The qualified call runs CPO_RV's own evaluation without virtual dispatch, and its result is
    // returned whether or not the direction was drawn.
    return front.CPO_RV::EvaluateData4Print(view, m);
}

}  // namespace pelvok
