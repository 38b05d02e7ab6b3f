#pragma once
// What the compartments and the middle bottom share: the free space of a
// compartment ends at the next middle bottom or drawer, it may be lit and get
// extra back walls, its back holds the cable-passage area, and its floor may
// carry an inlay. A middle bottom in compartment mode is the floor of the
// compartment above it, so it builds the same parts on its top face.
#include <string>
#include "core/C_MASTER_RV.h"

namespace pelvok::compartment {

// Name of the cable-passage assemblies (behind a compartment, through a bottom).
inline const std::string PASSAGE_AREA = "Kabeldurchlassbereich";
// A floor inlay is offered in spaces less deep than this.
inline constexpr double INLAY_MAX_DEPTH = 401.0;
// Drawer fronts are searched for this far in front of a space; one found
// there ends the space above the floor.
inline constexpr double DRAWER_PROBE_FRONT = -15.0;

// Depth of the back panel behind the compartment: deeper in a hanging carcase.
double PanelDepth(const CPO_QZ* object);

// The option's choice when it is offered, else "" after withdrawing the key;
// a withdrawn choice stays stored, so it comes back with the offer.
std::string OfferWhen(CPO_QZ* object, long key, bool offered);

// Lighting of a space of height `height` whose floor lies at `floorZ`,
// withdrawn when a drawer closes the space within reach.
void Lighting(CPO_QZ* object, double floorZ, double height);

// The double and mirror back walls; returns the depth they take behind
// `backOffset`.
double BackWalls(CPO_QZ* object, double height, double backOffset);

// The back walls do not apply: their offers and the double wall's finish go.
void WithdrawBackWalls(CPO_QZ* object);

// The cable-passage area at the back of a space of height `height` on `floorZ`.
CPO_QZ* BackPassageArea(CPO_QZ* object, double floorZ, double height, double panelDepth, double backOffset);

// Floor inlay, offered while the space is shallow enough: `depth` is the depth
// left in front of the back, `floorZ` where the inlay lies, `pickHeight` the
// height of its pick box.
void FloorInlay(CPO_QZ* object, bool offered, double floorZ, double depth, double pickHeight);

// Where an inlay's assembly and surcharge sit and how wide it is: the
// compartment's inlay spans the compartment, an inserted shelf's its board.
struct InlayPlace {
    double width;
    long assemblyMain, assemblySub;
    long surchargeMain, surchargeSub;
};
void FloorInlay(CPO_QZ* object, bool offered, double floorZ, double depth, double pickHeight,
                const InlayPlace& place);

// Where the two compartment classes differ: the lines build their carcases
// from different panels.
struct Line {
    // The drawer search starts this far below the floor; a drawer front that
    // reaches down there still ends the compartment.
    double drawerProbeBelow;
    // Added to the drawer search's reach and taken off its distance again.
    double drawerProbeAllowance;
    // The compartment fills the cabinet's inner height when the cabinet is
    // this much higher: twice the material thickness (read from the table),
    // or a fixed loss.
    bool innerLossFromMaterial;
    double fixedInnerLoss;
    // Media parts sit this far in from the sides and this far below the floor.
    double mediaSideInset;
    double mediaBelow;
    // The TV plate's article names the finish that further describes it.
    bool plateArticleNamesFinish;
    // Lighting, extra back walls and the floor inlay are offered.
    bool fullOptions;
    // Depth of the back panel, 0: as the carcase says (PanelDepth).
    double fixedPanelDepth;
};

// The body of a compartment's run (the caller wraps it in its run frame).
void RunCompartment(C_MASTER_RV* self, const Line& line);

}  // namespace pelvok::compartment
