/*
 * Thin shared steps for simple pieces. They read the construction type and name it for the host,
 * and lay the contact and pick boxes over the whole piece. They also look up the
 * colour-combination suffix through the finish's family, write a two-corner outline, add order
 * text and test size texts.
 */
#include "objects/planning/planning_common.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::piece {

std::string ConstructionType(const CPO_QZ& piece, const std::string& type) {
    return piece.GetStringGlobal(val::CONSTRUCTION_TYPE, type, 0);
}

void WriteConstructionType(CPO_QZ& piece, const std::string& constructionType) {
    piece.F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, constructionType);
}

void ContactAndPickBox(CPO_QZ& piece) {
    CRvPolygonHelper* polygons = GetRvPolygonHelper();
    polygons->MakeContactpolyQuader11(&piece, piece.GetClassId(), pick::FACE_MASK, false, false);
    polygons->PPQuader12(&piece, 0.0, 0.0, 0.0, piece.GetDimX(), piece.GetDimY(), piece.GetDimZ(), pick::PLAIN_BOX,
                         false);
}

// Path: finish number, then its key, then its family, then the family's row in the
// colour-combination table. A family without a row gives "".
std::string ColourCombination(CPO_QZ& piece, long finishNumber) {
    const long key = GetDaUtil()->GetAusfuehrungKey(&piece, finishNumber);
    const std::string family = GetRvTools()->GetAusfFamilie_VonProgproperties(&piece, key, 0, false);
    return GetQzInfoCenter()->CtpTableGetInfoValue(&piece, keys::KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S, "", family, "",
                                                   true);
}

std::string FurnitureColourSuffix(const std::string& colour) {
    return colour == names::FURNITURE_COLOUR ? "_" + colour : std::string();
}

void BoxOutline(CPO_QZ& piece, double z0) {
    CPolyline* outline = piece.GetOutline();
    outline->Clear();
    outline->AddVertex(CQzPoint3D(0.0, 0.0, z0), 0, false, 0, nullptr);
    outline->AddVertex(CQzPoint3D(piece.GetDimX(), piece.GetDimY(), piece.GetDimZ()), 0, false, 0, nullptr);
}

void OrderText(CPO_QZ& piece, const std::string& text) {
    // The text goes in as the argument of a "%s" format, not as the format itself.
    GetRvTools()->ErpVarnokPutAdditonalArticleText(&piece, Qz2StringFormat("%s", text.c_str()), nullptr);
}

// A text reading 0 or a negative number gives false; "12.5" gives true.
bool IsSize(const std::string& text) { return atof_QZ(text, __LINE__, "pelvok::piece::IsSize") > 0.0; }

}  // namespace pelvok::piece
