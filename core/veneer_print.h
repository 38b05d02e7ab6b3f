#pragma once
// The print of the fronts whose veneer direction is a finish of their own:
// the direction symbol in the front view. One function shared by the DREN and
// FILK doors, the sideboard's sliding door and the flap and drawer fittings,
// so each of their EvaluateData4Print is one call.
#include "qzhost/qzhost.h"

namespace pelvok {

// Kind of the print view that shows the fronts.
inline constexpr long FRONT_VIEW = 50;

// Pen of a veneer-direction symbol: the host's width and colour codes, drawn
// in names::CONTINUOUS_LINE.
inline constexpr double VENEER_LINE_WIDTH = -11.0;
inline constexpr long VENEER_LINE_COLOUR = -1;

// Whether the object adds its own lines to this view: the front view, and
// the object's val::PRINT_SUPPRESSED not set.
bool DrawsIntoFrontView(const CPO_QZ& object, const CQzExportViewData* view);

// Draws the symbol of the front's veneer direction (its finish 538) into the
// front view with the matrix the host passes, then hands the view to the class
// layer's print and returns its result.
bool PrintVeneerDirection(CPO_RV& front, CQzExportViewData* view, double m[4][4]);

}  // namespace pelvok
