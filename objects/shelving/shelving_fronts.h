#pragma once
// What the fronts of the shelving system share: their finishes and front
// types, the lying-veneer rule of the flap and drawer fronts, the scan for a
// sliding door beside them, the colour texture, the front code in the print
// view and the drop onto a shelf board. The family rules every shelving part
// follows are in shelving_family.h.
#include <string>

#include "core/module_numbers.h"
#include "objects/shelving/shelving_family.h"
#include "qzhost/qzhost.h"

namespace pelvok::shelving_fronts {

using names::FAMILY_VENEER;
using shelving::text::FAMILY_GLOSS;
using names::VENEER_LYING;

inline const std::string FRONT_WITH_BACK = "Front_mit_Rueckwand";
inline const std::string FRONT_WITHOUT_BACK = "Front_ohne_Rueckwand";
inline const std::string REAR_WITH_BACK = "Front_hinten_mit_Rueckwand";
inline const std::string REAR_WITHOUT_BACK = "Front_hinten_ohne_Rueckwand";
inline const std::string BOTH_SIDED = "Front_beidseitig";
inline const std::string BOTH_SIDED_MIRRORED = "Front_beidseitig_gespiegelt";

using shelving::text::SUFFIX_ROTATED;
inline const std::string SUFFIX_NO_ANIMATION = "_ohne_Animation";
inline const std::string SUFFIX_BOTH_SIDED = "_beidseitig";
inline const std::string SUFFIX_BOTH_SIDED_MIRRORED = "_beidseitig_gespiegelt";
// Ending of the back panel's genline key after the model.
inline const std::string BACK_PANEL_GENLINE = "_Rueckwand";

// The compartment behind a hinged front or flap: a panel or front at its
// rear or front face takes its thickness.
inline constexpr double ALLOWANCE_BACK = 17.0;
inline constexpr double ALLOWANCE_FRONT = 19.0;

// Manufacturer features of the fronts.
namespace ffeat {
using feat::DIMY_D;
using feat::FRONT_FURNIER_RICHTUNG_S;
inline const std::string INNENBEREICH_BGAP_ZUSATZ = "PELVOK_INNENBEREICH_BGAP_ZUSATZ";
using feat::BG_TEXTURES_FRONT_ZUSATZ_S;
inline const std::string OHNE_ANIMATION_ZUSATZ_S = "PELVOK_FRONT_OHNE_ANIMATION_ZUSATZ_S";
inline const std::string HINTEN_OHNE_ANIMATION_ZUSATZ_S = "PELVOK_FRONT_HINTEN_OHNE_ANIMATION_ZUSATZ_S";
inline const std::string GENLINE_DIMZ_ANPASSUNG_D = "PELVOK_GENLINE_DIMZ_ANPASSUNG_D";
inline const std::string GENLINE_POSZ_UNTERSTE_ANPASSUNG_D = "PELVOK_GENLINE_POSZ_UNTERSTE_ANPASSUNG_D";
inline const std::string FRONT_DIMZ_ANPASSUNG_D = "PELVOK_FRONT_DIMZ_ANPASSUNG_D";
using feat::GRAFIK_ZUSATZ_FRONT_S;
}  // namespace ffeat

// The front's model, type and finishes as one run reads them.
struct Finishes {
    std::string model;         // local text 10500
    std::string type;          // local text 10501
    long frontKey = 0;         // value index of the front finish
    std::string front;         // front finish
    std::string frontFamily;   // its family
    long veneerKey = 0;        // value index of the veneer direction (the option key)
    std::string veneer;        // veneer direction as the class reads it
    std::string frontType;     // front type
    std::string backFamily;    // family of the back-panel finish
};

// The thickness of the shelf boards from the catalogue; 25 without an entry.
double BoardThickness(CPO_QZ* front);

// Reads the front's texts and finishes; the veneer direction and the front
// type as they stand (the classes that map or default them do so after).
Finishes ReadFinishes(CPO_QZ* front, bool veneerLocal);

// The front type through the catalogue's per-class default ("RegalfrontKlappe",
// "RegalfrontSchubkasten"), falling back to the chosen one.
std::string MappedFrontType(CPO_QZ* front, const std::string& entry, const std::string& chosen);

// Lying veneer of the flap and drawer fronts: the inherited direction
// ("Furnierrichtung_Liegend" when none) is offered and kept locally on a
// veneered front; any other front has neither key nor text. Updates
// f.veneer to the direction used.
void ApplyInheritedVeneer(CPO_QZ* front, Finishes& f);

// The veneer-direction feature: "_" + direction on a veneered front whose
// veneer does not lie, else none.
void WriteVeneerFeature(CPO_QZ* front, const Finishes& f);

// Whether the front's table on a side holds a sliding-door front: a sliding
// door there hides the front's opening animation.
bool SlidingDoorIn(const CPO_QZ* front, shelving::Side side);

// The suffixes of the opening animations of the front face and the rear face:
// "_ohne_Animation" where a sliding door hides it, else empty.
struct Animations {
    std::string front;
    std::string rear;
};
// Looks in front only while `scanFront` and behind only while `scanBehind`
// (the front types that open that way).
Animations HiddenAnimations(CPO_QZ* front, bool scanFront, bool scanBehind);
// The two animation features as they stand.
void WriteAnimations(CPO_QZ* front, const Animations& animations);

// The back-panel genline keys of the back's finish family, then the veneer
// feature: the step after the veneer is settled.
void BackPanelKeysAndVeneer(CPO_QZ* front, const Finishes& f);

// A front is fixed on its left and right and stands between a board (or
// front) below and one above; each pair with a part missing is a conflict.
void ReportMissingSupport(CPO_QZ* front, bool left, bool right, bool below, bool above);

// Feature "PELVOK_BG_TEXTURES_FRONT_ZUSATZ_S" from the front family's colour
// combination.
void WriteColourTexture(CPO_QZ* front, const std::string& frontFamily);

// The rotation feature: only a glossy rear front with back panel shows it.
void WriteRotationFeature(CPO_QZ* front, const Finishes& f, const std::string& rotation);

// Writes the front code into a front view: the text at (x, P1's depth, z) of
// the front with P2 and P3 moved by the same offsets, size 2.0; then the
// veneer direction symbol. Does nothing outside a front view or while the
// front's print switch is set.
struct PrintCode {
    std::string code;
    double x = 0.0;       // text position's X
    double shiftX = 0.0;  // X offset of P2 and P3
    double z = 0.0;       // text position's Z and the Z offset of P2 and P3
};
void DrawFrontCode(CPO_QZ* front, CQzExportViewData* view, double matrix[4][4], const PrintCode& print);

// Drop onto a shelf board at the board's top plus `lift`: a board in variant
// mode takes the front at its left end; on a board in basic mode the pick
// snaps along the board's width on the front's grid and moves 25 right, and
// the front stands on the board whatever height of the board was picked.
// Without a grid the pick stays as it is. Runs the front; returns true.
bool DropOnBoard(CPO_QZ* front, CPO_QZ* board, double lift);


}  // namespace pelvok::shelving_fronts
