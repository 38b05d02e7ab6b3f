/*
 * Carries out the steps the small interior fittings share. AreaSide compares the insert master's X
 * extent with the fitting object's width. OwnSizeQuery and FittedOrder copy the fitting's
 * unrounded own size into an article search and into a surcharge order with plain property keys.
 * OrderArticle joins the two and turns an empty find into a conflict. LiftOrDivisionBody chains
 * the base run, the contact boxes, the assembly and that order for the two fittings that share it.
 */
#include "objects/fittings/interior_extras.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::interior {

namespace {

// Each LiftOrDivisionBody call uses these pairs, so the lift and the division build and order at
// the same places.
constexpr long LIFT_OR_DIVISION_BODY_MAIN = 7886, LIFT_OR_DIVISION_BODY_SUB = 745;
constexpr long LIFT_OR_DIVISION_SURCHARGE_MAIN = 7985, LIFT_OR_DIVISION_SURCHARGE_SUB = 25;

}  // namespace

std::string AreaSide(const fitting::Context& context) {
    // Without either object there is nothing to compare, so the area counts as standing at neither
    // side.
    if (!context.fittingObject || !context.insertMaster) return "";
    const CPO_QZ& area = *context.insertMaster;
    const double tolerance = da_util::LENGTH_TOLERANCE;
    // The right edge is tested first. An area at X 0 and 600 wide in a 600 wide fitting matches
    // both edges and returns "_R".
    if (CQzMath3D::Equal(area.GetPosX() + area.GetDimX(), context.fittingObject->GetDimX(), tolerance)) return "_R";
    if (CQzMath3D::Equal(area.GetPosX(), 0.0, tolerance)) return "_L";
    return "";
}

void InteriorContactBoxes(CPO_QZ& fitting) {
    fitting::ContactBox(fitting);
    GetRvPolygonHelper()->MakeContactpolyQuader11(&fitting, mark::INTERIOR_PART, pick::FACE_MASK, false, false);
}

fitting::ArticleQuery OwnSizeQuery(const CPO_QZ& fitting, const std::string& model, const std::string& search) {
    fitting::ArticleQuery query;
    query.model = model;
    query.width = fitting.GetDimX();
    query.depth = fitting.GetDimY();
    query.height = fitting.GetDimZ();
    query.search = search;
    return query;
}

fitting::SurchargeSpec FittedOrder(const CPO_QZ& fitting, long main, long sub, long surchargeType) {
    fitting::SurchargeSpec order;
    order.main = main;
    order.sub = sub;
    order.width = fitting.GetDimX();
    order.depth = fitting.GetDimY();
    order.height = fitting.GetDimZ();
    order.keys = fitting::PropertyKeys::Plain;
    order.surchargeType = surchargeType;
    return order;
}

CPO_QZ* OrderArticle(CPO_QZ& fitting, const fitting::ArticleQuery& query, const fitting::SurchargeSpec& order,
                     const std::string& conflict) {
    return fitting::ArticleSurchargeOrConflict(fitting, fitting::FindArticle(query), order, conflict);
}

void SettleCarcaseInterior(CPO_QZ& fitting, const std::string& cabinetInterior, const std::string& ownCarcase) {
    CDaUtil* util = GetDaUtil();
    // Only the exact text "Korpusfarbe" copies the own carcase colour. Deleting the key under any
    // other value lets finish 516 inherit again.
    if (cabinetInterior == AS_CARCASE_COLOUR)
        util->SetAusfuehrung(&fitting, finish::KORPUSINNENFARBE, ownCarcase);
    else
        fitting.DelString(util->GetAusfuehrungKey(&fitting, finish::KORPUSINNENFARBE));
}

void LiftOrDivisionBody(C_MASTER_RV& fitting, const fitting::Context& context, const std::string& secondSearch) {
    // Qualifying the call runs the base class's Run even when the fitting's own class overrides
    // Run.
    fitting.C_MASTER_RV::Run();
    InteriorContactBoxes(fitting);
    GetDaUtil()->ErstelleBaugruppe(&fitting, context.typeCode, LIFT_OR_DIVISION_BODY_MAIN, LIFT_OR_DIVISION_BODY_SUB);
    fitting::ArticleQuery query = OwnSizeQuery(fitting, context.model, context.typeCode);
    // The type code stays the first search text, and this adds the second.
    query.search2 = secondSearch;
    // The returned surcharge is dropped; a missing article leaves only the conflict on the
    // fitting.
    OrderArticle(fitting, query,
                 FittedOrder(fitting, LIFT_OR_DIVISION_SURCHARGE_MAIN, LIFT_OR_DIVISION_SURCHARGE_SUB,
                             fitting::SIZED_ORDER),
                 keys::INNENEINTEILUNG_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
}

}  // namespace pelvok::interior
