/*
 * Builds a drawer box for a Line. Build reads the inherited assembly name before the base run,
 * adds the optional pick box and the box assembly, then offers the top part and the back piece and
 * builds each one from the user's choice. A part's sizes come from the table row named by its
 * choice, with defaults where the row has no value. BuildPart looks up the article first and
 * creates the assembly and surcharge only when one is found. Children run last.
 */
#include "objects/components/drawer_box_common.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::drawer_box {

namespace {

constexpr da_util::ChildPair TOP_ASSEMBLY{546, 21}, TOP_SURCHARGE{7565, 21};
// A top part without a table row: a bar this deep and high.
constexpr double TOP_DEPTH_DEFAULT = 17.0, TOP_HEIGHT_DEFAULT = 20.0;
constexpr double BACK_HEIGHT_FIXED = 20.0;
const std::string ROW_BACK = "Hinterstueck";

// Reads the column's value for the part, optionally in a named row, and falls back to `def`.
double PartValue(CPO_QZ* box, const std::string& column, double def, const std::string& part,
                 const std::string& row = "") {
    return GetQzInfoCenter()->CtpTableGetInfoValue(box, column, def, part, row, true);
}

// A chosen part of the box: its assembly named by the choice and its
// surcharge, or the conflict when the catalogue has no article for it.
CPO_QZ* BuildPart(CPO_QZ* box, const std::string& name, da_util::ChildPair assemblyPair,
                  da_util::ChildPair surchargePair, const CQzPoint3D& at, double w, double d, double h) {
    // The lookup comes first, so a missing article leaves no assembly behind and the caller gets
    // nullptr.
    const std::string article = da_util::ProgArticle(box, w, d, h, name);
    if (article.empty()) {
        box->RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
        return nullptr;
    }
    CPO_QZ* part = GetDaUtil()->ErstelleBaugruppe(box, name, assemblyPair.main, assemblyPair.sub);
    part->SetPos(at);
    part->SetDim(w, d, h);
    return da_util::SizedSurcharge(box, article, surchargePair, da_util::SINGLE, w, d, h);
}

void TopPartOf(CPO_QZ* box) {
    const std::string name = da_util::OptionChoice(box, opt::DRAWER_TOP_PART);
    if (name.empty()) return;
    const double inset = PartValue(box, keys::POSX_D, 0.0, name);
    const double rise = PartValue(box, keys::POSZ_D, 0.0, name);
    const double depth = PartValue(box, keys::DIMY_D, TOP_DEPTH_DEFAULT, name);
    const double height = PartValue(box, keys::DIMZ_D, TOP_HEIGHT_DEFAULT, name);
    // Example: a box 600 wide with inset 25 gives a part 550 wide, which leaves 25 on each side.
    const double w = box->GetDimX() - 2 * inset;
    // Centred in depth, standing on the box's top edge.
    BuildPart(box, name, TOP_ASSEMBLY, TOP_SURCHARGE,
              CQzPoint3D(inset, (box->GetDimY() - depth) * 0.5, box->GetDimZ() + rise), w, depth, height);
}

void BackPieceOf(CPO_QZ* box, const BackPiece& piece) {
    // The key is fetched before the choice is read, so both the empty and the chosen path can
    // remove it or add it.
    const long finishKey =
        piece.carriesFinishKey ? GetDaUtil()->GetAusfuehrungKey(box, finish::SCHUBKASTEN_RUECKENTEIL) : 0;
    const std::string name = da_util::OptionChoice(box, opt::DRAWER_BACK_PIECE);
    // With no back piece chosen, the box drops the finish key, which it carries only while a piece
    // is chosen.
    if (name.empty()) {
        if (piece.carriesFinishKey) box->DelKey(finishKey);
        return;
    }
    if (piece.carriesFinishKey) box->AddKey(finishKey);
    const double inset = PartValue(box, keys::POSX_D, 0.0, name);
    const double rise = PartValue(box, keys::POSZ_D, 0.0, name);
    const double rear = piece.rearFromBackRow ? PartValue(box, keys::DIMY_D, 0.0, name, ROW_BACK)
                                              : PartValue(box, keys::POSY_D, 0.0, name);
    const double height =
        PartValue(box, keys::DIMZ_D, piece.boxHighByDefault ? box->GetDimZ() : BACK_HEIGHT_FIXED, name);
    const double w = box->GetDimX() - 2 * inset;
    // The piece starts at the front (y 0). Example: a box 500 deep with rear 12 gives a piece 488
    // deep.
    const double d = box->GetDimY() - rear;
    CPO_QZ* surcharge =
        BuildPart(box, name, piece.assembly, piece.surcharge, CQzPoint3D(inset, 0, rise), w, d, height);
    // BuildPart has already added the conflict entry, so there is no surcharge to tag.
    if (surcharge == nullptr) return;
    if (piece.propertyKeysFromArticle)
        GetBasicTools()->SetPropertyKeysViaAusfBit(surcharge, surcharge->GetStringTemp(val::TMP_ARTICLE, ""), false,
                                                   false);
    if (piece.carriesFinishKey) surcharge->AddKey(finishKey);
}

}  // namespace

void Build(C_MASTER_RV& box, const Line& line) {
    const std::string assembly = da_util::InheritedAssemblyName(box);
    // The parts below use the box's dimensions as the base run leaves them.
    box.C_MASTER_RV::Run();
    if (line.pickBox)
        GetRvPolygonHelper()->PPQuader12(&box, 0, 0, 0, box.GetDimX(), box.GetDimY(), box.GetDimZ(), pick::PLAIN_BOX,
                                         false);
    GetDaUtil()->ErstelleBaugruppe(&box, assembly, line.box.main, line.box.sub);

    // Example with BELOW_WIDTH_LIMIT: a box 1014 wide is offered the top part, and one 1015 wide
    // is not.
    const bool topOffered = line.topPart == TopPart::ALWAYS ||
                            (line.topPart == TopPart::BELOW_WIDTH_LIMIT && box.GetDimX() < TOP_PART_WIDTH_LIMIT);
    if (topOffered) {
        da_util::OfferOption(&box, opt::DRAWER_TOP_PART);
        TopPartOf(&box);
    } else if (line.topPart != TopPart::NONE) {
        // Too wide now: the offer goes, the choice stays for a box that narrows again.
        box.DelKey(opt::DRAWER_TOP_PART);
    }
    // Lines without a back piece neither offer nor withdraw that option.
    if (line.backPieceOffered) {
        da_util::OfferOption(&box, opt::DRAWER_BACK_PIECE);
        BackPieceOf(&box, line.backPiece);
    }
    box.ChildRun(0);
}

}  // namespace pelvok::drawer_box
