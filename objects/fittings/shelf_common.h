#pragma once
// What the inserted shelves share: the board shelf of the plain and DREN
// lines (sized to its area, widened towards the sides it rests on, set back
// behind the front, possibly a middle bottom, with its cable passage and extra
// part), the middle-bottom choice, the article that is not available in a size
// and the label a shelf writes into the front view.
#include <string>
#include <vector>

#include "core/C_MASTER_RV.h"
#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"

namespace pelvok::shelf {

// Type code of a glass shelf in the plain and DREN lines.
inline const std::string GLASS_SHELF = "GLASBODEN";
// The search text a shelf chosen as middle bottom orders.
inline const std::string MIDDLE_BOTTOM = "MITTELBODEN";
// The shelf's article number, published on the cabinet.
inline const std::string BODEN_ARTNR_S = "PELVOK_BODEN_ARTNR_S";

// The DREN front fittings, and how far an inserted part keeps behind one
// found in front of it.
inline const std::vector<long> DREN_FRONTS{cls::C_FI_SCHUBKASTEN_DREN, cls::C_FI_DREHTUER_DREN,
                                           cls::C_FI_KLAPPE_DREN};
inline constexpr double DREN_FRONT_SET_BACK = 13.0;

// Where the plain and DREN board shelves differ.
struct Line {
    long colourFinish;              // offered colour: inner colour or carcase colour
    bool innerColourFromCabinet;    // "Korpusinnenfarbe" takes the cabinet's colour
    std::vector<long> fronts;       // front fittings looked for in front of the shelf
    double frontSetBack;            // distance kept from any front found
    double thicknessDefault;        // material thickness without a table row
    bool allowanceLessGap;          // the side allowance is the thickness less the gap
    bool depthAddition;             // the table adds depth by type code and carcase variant
    double articleWidthLess;        // taken off the widened article width
    bool extraPart;                 // a shallow board may carry an extra part
};

extern const Line PLAIN;
extern const Line DREN;

// The run body of a board shelf of `line` (the caller wraps it in the
// fitting frame with the cabinet and the area as needs).
void RunBoard(C_MASTER_RV& shelf, const fitting::Context& context, const Line& line);

// Offers the middle-bottom option while `offered` and returns the search text:
// the choice, or `search` without one. A shelf that may not be a middle bottom
// withdraws the offer (the choice stays stored). Writes or removes the shelf's
// middle-bottom mark and returns whether it is set.
bool SettleMiddleBottom(CPO_QZ& shelf, bool offered, std::string& search);

// The surcharge of a shelf article at the pair, or the shelf's conflict that
// its interior is not available in this size (null then).
CPO_QZ* ShelfSurcharge(CPO_QZ& shelf, const std::string& article, const fitting::SurchargeSpec& order);

// A text of the shelf in the front view: the first point is the shelf's P1
// with x and z replaced, the other two its P2 and P3 moved by the same x and
// z. Draws only in the front view of a shelf whose print is not switched off.
void DrawLabel(CPO_QZ& shelf, CQzExportViewData* view, double m[4][4], const std::string& text, double x, double z,
               double size);

// The label of a shelf that is a middle bottom ("MB", "ZWB") above its middle,
// then the class layer's print, whose result is returned.
bool PrintMiddleBottomLabel(CPO_RV& shelf, CQzExportViewData* view, double m[4][4], const std::string& text);

}  // namespace pelvok::shelf
