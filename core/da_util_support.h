#pragma once
// Small steps that several CDaUtil sources share: offering and withdrawing an
// option, dropping a part an earlier run built, the article lookup of a part,
// a surcharge that carries the size of what it orders, probes with a touch
// filter, points taken into another object's frame, the plinth plate's height
// and the assembly name a component inherits. Internal to the module.
#include <initializer_list>
#include <string>
#include <vector>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::da_util {

// Two lengths are equal within this.
inline constexpr double LENGTH_TOLERANCE = 0.001;

// Thickness of a middle side where the wardrobe gives none.
inline constexpr double DEFAULT_MIDDLE_SIDE = 19.0;

// Height of the plinth plate, from its row of the carcase-type table; this
// without a row.
inline constexpr double DEFAULT_PLINTH_PLATE_HEIGHT = 30.0;
inline const std::string PLINTH_PLATE_ROW = "Sockelplatte";
inline double PlinthPlateHeight(CPO_QZ* object) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(object, keys::DIMZ_D, DEFAULT_PLINTH_PLATE_HEIGHT,
                                                   PLINTH_PLATE_ROW, "", false);
}

// Surcharges of the shared operations are all plain target surcharges.
inline constexpr ESollIstType PLAIN_SURCHARGE = 0;
inline constexpr long SINGLE = 1;

using pelvok::ChildPair;

// The user's choice for an option: the inherited text at the key's index.
inline std::string OptionChoice(const CPO_QZ* object, long key) { return object->GetStringGlobal(key, "", 0); }

// Whether the object is, or sits inside, an assembly of that name: building
// that assembly beneath it would repeat it without end.
inline bool SitsInAssembly(const CPO_QZ& object, const std::string& name) {
    for (const CPO_QZ* obj = &object; obj != nullptr; obj = obj->GetParent())
        if (obj->GetClassId() == kind::ASSEMBLY && obj->GetStringLocal(val::ASSEMBLY_NAME, "") == name) return true;
    return false;
}

// The assembly name a component inherits (value 14099), or the fallback where
// there is none or it names an assembly the component already sits in: a row
// that gives its part no name of its own would otherwise hand it the name of
// the very assembly that made it.
inline std::string InheritedAssemblyName(const CPO_QZ& component, const std::string& fallback = "") {
    const std::string name = component.GetStringGlobal(val::COMPONENT_BG_NAME, fallback, 0);
    return SitsInAssembly(component, name) ? fallback : name;
}

// Offers the option key with a pick box over the whole object.
inline void OfferOption(CPO_QZ* object, long key) {
    object->AddKey(key);
    GetRvPolygonHelper()->PPQuader11(object, key, pick::FACE_MASK, false, pick::PICK_LEVEL, 0);
}

// Removes a key together with the text value at its index (an option and the
// choice stored on the object, or a finish key and its finish).
inline void WithdrawKeyAndText(CPO_QZ* object, long key) {
    object->DelKey(key);
    object->DelString(key);
}

// A part of an earlier run that this run no longer orders goes at the
// object's next ChildRun, also for a caller whose run does not sweep.
inline void DropChildAt(CPO_QZ* object, ChildPair p) {
    if (CPO_QZ* child = object->GetChildAt(p.main, p.sub)) child->SetDeleteThisLoNextRunFromParentOrCheckToDo(true);
}

inline void DropChildrenAt(CPO_QZ* object, std::initializer_list<ChildPair> pairs) {
    for (const ChildPair& p : pairs) DropChildAt(object, p);
}

// The family (veneer, lacquer, ...) of a finish text of the model, as the
// manufacturer's programme properties give it.
inline constexpr long FAMILY_FROM_PROGRAMME = 7;
inline std::string FinishFamily(const std::string& model, long key, const std::string& finish) {
    return GetRvTools()->GetAusfFamilie_VonProgproperties(names::MANUFACTURER, model, key, finish, false,
                                                          FAMILY_FROM_PROGRAMME);
}

// Article of a part of the object's model with the given size and first two
// texts ("" when the catalogue has none).
inline std::string ProgArticle(const CPO_QZ* object, double w, double d, double h, const std::string& first,
                               const std::string& second = "") {
    return GetArtikelTools()->GetArtikelNrFromProgTable(names::MANUFACTURER, object->GetStringGlobal(val::MODEL, "", 0),
                                                        w, d, h, 0, first, second, "", "", "", -1, "", nullptr);
}

// Orders the article once at the pair; the surcharge carries the width, depth
// and height of the ordered part.
inline CPO_QZ* SizedSurcharge(CPO_QZ* object, const std::string& article, ChildPair p, long count, double w, double d,
                              double h) {
    CPO_QZ* surcharge = GetDaUtil()->ErstelleAufpreis(object, article, p.main, p.sub, count, PLAIN_SURCHARGE);
    surcharge->AddDoubleTemp(val::TMP_DIM_X, w);
    surcharge->AddDoubleTemp(val::TMP_DIM_Y, d);
    surcharge->AddDoubleTemp(val::TMP_DIM_Z, h);
    return surcharge;
}

// A world point in the frame given by a world matrix, or by an object.
inline CQzPoint3D InFrameOf(const double frame[4][4], const CQzPoint3D& world) {
    CQzPoint3D local;
    CQzMath3D::MatMulPunktInverse(frame, world, local, true);
    return local;
}

inline CQzPoint3D InFrameOf(const CPO_QZ* frame, const CQzPoint3D& world) {
    double m[4][4];
    frame->GetWorldMatrix(m);
    return InFrameOf(m, world);
}

// Probes along a line from the object with the touch filter set to `ids`; on a
// hit the length becomes the distance and the owner of the box is returned.
inline CPO_QZ* ProbeWithFilter(CPO_QZ* object, std::vector<long> ids, const CQzPoint3D& start,
                               const CQzPoint3D& dir, double& length) {
    CQzMc* mc = GetQzMc();
    mc->TouchInfoFilterReset();
    ids.push_back(0);
    mc->TouchInfoSetFilterList(ids);
    CQzPoint3D hit;
    return mc->TouchInfoGetIntersectionLineWithPoly(object, start, dir, hit, length, 1, "");
}

}  // namespace pelvok::da_util
