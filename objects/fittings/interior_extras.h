#pragma once
// What the small interior fittings share on top of the fitting frame: the
// side of the fitting their area stands at, the contact boxes that make them
// findable as interior parts, the order of an article for their fitted size,
// and the carcase interior colour that inner carcases pass to their drawers.
#include <string>

#include "objects/fittings/fitting_frame.h"

namespace pelvok::interior {

// The run of a fitting that stops at once, without its base run and without
// running its children, when the host gives no object in `needs`; otherwise
// the fitting frame's run (the body ends with ChildRun(0)).
template <class Body>
void RunOrStop(CPO_QZ& fitting, long line, const char* name, unsigned needs, Body&& body,
               CallSite handler = CallSite::current()) {
    RunFrame(
        line, name,
        [&] {
            const fitting::Context context = fitting::ReadContext(fitting, needs);
            if (!fitting::IsComplete(context, needs)) return;
            body(context);
            fitting.ChildRun(0);
        },
        handler);
}

// "_L" when the area begins at the left edge of its fitting object, "_R" when
// it ends at the right edge (the right edge wins for an area that spans the
// whole fitting), else "". Needs the fitting object and the insert master.
std::string AreaSide(const fitting::Context& context);

// The contact boxes of an interior part: one under its class id, one under the
// mark every interior part carries.
void InteriorContactBoxes(CPO_QZ& fitting);

// The article query of the fitting's own size, unrounded, with `search` as
// its first search text.
fitting::ArticleQuery OwnSizeQuery(const CPO_QZ& fitting, const std::string& model, const std::string& search);

// A surcharge order of count 1 at (main, sub) carrying the fitting's own size
// and the article's property keys.
fitting::SurchargeSpec FittedOrder(const CPO_QZ& fitting, long main, long sub, long surchargeType);

// The article of `query` ordered as `order`; `conflict` when the catalogue has
// none. Returns the surcharge or null.
CPO_QZ* OrderArticle(CPO_QZ& fitting, const fitting::ArticleQuery& query, const fitting::SurchargeSpec& order,
                     const std::string& conflict);

// The carcase interior colour (finish 516): the fitting's own carcase colour
// (finish 505) when the cabinet asks for it ("Korpusfarbe"), otherwise the
// fitting's own value goes so that it inherits again. `cabinetInterior` and
// `ownCarcase` are read before the base run.
void SettleCarcaseInterior(CPO_QZ& fitting, const std::string& cabinetInterior, const std::string& ownCarcase);

// The body the clothes lift and the T division share: the base run, the
// interior contact boxes, the assembly named after the type code at the
// fitting's own size, and the article of that size (with `secondSearch`)
// ordered at the pair both use.
void LiftOrDivisionBody(C_MASTER_RV& fitting, const fitting::Context& context, const std::string& secondSearch);

// The carcase interior colour that follows the fitting's own carcase colour.
inline const std::string AS_CARCASE_COLOUR = "Korpusfarbe";

}  // namespace pelvok::interior
