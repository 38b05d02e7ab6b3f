#pragma once
// What the flap and drawer fittings (C_FI_KLAPPE, C_FI_SCHUBKASTEN and their
// DREN twins) share besides the fitting frame: the front colour and its
// finish family, the veneer-direction option, the texture suffix of the
// family, the handle model's graphic suffix and the width at which a front
// changes its graphic.
#include <string>

#include "core/module_numbers.h"
#include "objects/fittings/fitting_frame.h"

namespace pelvok::front_fitting {

// The veneer direction that draws no direction mark.
using names::VENEER_LYING;

// The front colour as the user chose it (inherited), its finish family and
// its value index, which the front offers as an option.
struct FrontColour {
    long index = 0;
    std::string colour;
    std::string family;
};
// Reads the front colour and offers it (key of finish 508).
FrontColour OfferFrontColour(CPO_QZ& fitting, const std::string& model);

// The veneer-direction option: offered while the colour family makes the
// direction relevant, and the direction mark written for every direction but
// the lying one; otherwise the option is withdrawn and the mark deleted.
void VeneerDirection(CPO_QZ& fitting, const std::string& family, const std::string& veneer);

// The texture suffix the construction-type table gives the colour family ("" without).
std::string TextureSuffix(CPO_QZ& fitting, const std::string& family);

// The graphic suffix of a handle model ("" without).
std::string HandleGraphicSuffix(CPO_QZ& fitting, const std::string& handleModel);

// A front wider than the width the table gives its type code for a graphic
// change gets the wide-front graphic mark; without a row it never changes.
void WideFrontGraphic(CPO_QZ& fitting, const std::string& typeCode);

// The construction bottoms behind a front that the front area leaves open;
// `glass` for a glass front.
void ConstructionBottoms(CPO_QZ& fitting, const fitting::MiddleSides& sides, bool glass = false);

// What every flap and drawer does after reading its options: the base run,
// the surface of its colour, the veneer-direction option, the contact box and
// the pick box over the whole front.
void BaseRunAndBoxes(C_MASTER_RV& front, const FrontColour& colour, const std::string& veneer);

// The front's article for its rounded width and height, `depth` deep.
std::string FindFrontArticle(CPO_QZ& front, const std::string& model, double depth, const std::string& typeCode);

// The front surcharge of a leaf at (main, sub), ordering the leaf's size;
// without an article the conflict that the front is not available in this
// size, and null.
CPO_QZ* PriceFront(CPO_QZ& front, const std::string& article, long main, long sub, const fitting::Leaf& leaf,
                   fitting::PropertyKeys propertyKeys);

// --- flaps --------------------------------------------------------------------

// The pairs of a flap's assembly and front surcharge; a flap is hinged at the
// top.
inline constexpr ChildPair FLAP_ASSEMBLY{5454, 12};
inline constexpr ChildPair FLAP_SURCHARGE{7545, 351};
inline const std::string FLAP_HINGE_TOP = "O";

// --- drawers ------------------------------------------------------------------

// A drawer's assembly, its pair and the pair of its front surcharge.
inline const std::string DRAWER_ASSEMBLY_NAME = "Schubkasten";
inline constexpr ChildPair DRAWER_ASSEMBLY{1, 0};
inline constexpr ChildPair DRAWER_SURCHARGE{3321, 445};

// Features the drawer box reads from its drawer.
inline const std::string ZARGE_POSX_KORREKTUR_LINKS_D = "PELVOK_ZARGE_POSX_KORREKTUR_LINKS_D";
inline const std::string ZARGE_POSX_KORREKTUR_RECHTS_D = "PELVOK_ZARGE_POSX_KORREKTUR_RECHTS_D";

// The box frame moves by this much on a side where a middle side stands.
inline constexpr double FRAME_CORRECTION_AT_MIDDLE_SIDE = 7.5;

// Writes the box frame's correction on each side where a middle side stands
// and deletes it on the others.
void FrameCorrections(CPO_QZ& drawer, const fitting::MiddleSides& sides);

// The drawer box as the two-range table sizes it for the drawer and the
// cabinet's depth.
struct DrawerBox {
    double sideHeight = 0;         // height of the box sides
    double depth = 0;              // box depth
    bool depthFromCabinet = false;  // the table gave no box depth: the cabinet's depth less its back
};
// Reads the box and writes its side height on the drawer for the box.
DrawerBox SizeDrawerBox(CPO_QZ& drawer, const CPO_QZ& cabinet);

// The shortening surcharge of a drawer whose box follows a cabinet depth
// other than the article's standard depth (more than 0.5 apart): the table's
// shortening article, tied to the front surcharge, or the conflict that the
// table has none. Nothing for a box of standard depth.
void DrawerShortening(CPO_QZ& drawer, const CPO_QZ& cabinet, const std::string& model, const std::string& article,
                      const CPO_QZ& frontSurcharge, const DrawerBox& box);

}  // namespace pelvok::front_fitting
