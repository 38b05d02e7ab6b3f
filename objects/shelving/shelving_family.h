#pragma once
// What every part of the shelving system shares. The parts are free-standing
// pieces that the user snaps together: none is the child of another, each
// finds the parts it touches through the host's neighbour tables, adapts to
// them on every run and snaps to a grid when it is dropped or moved. Nothing
// survives between runs but what the host object holds.
#include <string>
#include <vector>

#include "core/C_MASTER_PO.h"
#include "qzhost/qzhost.h"

namespace pelvok::shelving {

// Values the shelving parts share with the host.
namespace val {
inline constexpr long PIECE_MASK = 10999;        // long: per class, written by the constructor
inline constexpr long ADDON_ON = 13270;          // long: 1, the back panel writes it before the mask
inline constexpr long MOVE_MODE = 10740;         // long: 0, written once by the constructor
inline constexpr long PLINTH_HEIGHT = 10700;     // double: plinth height of the current run
inline constexpr long GRID_125 = 10706;          // text: grid names of the three grid levels
inline constexpr long GRID_250 = 10707;
inline constexpr long GRID_375 = 10708;
inline constexpr long ARTICLE = 10542;           // text: article number
inline constexpr long ARTICLE_BLANK = 10759;     // text: one blank
inline constexpr long CONSTRUCTION_MODE = 10782; // text, inherited: non-empty is variant mode
inline constexpr long UPRIGHT = 10779;           // long: 2 on the upright parts
inline constexpr long DRAWN_X = 10560;           // double: drawn length less the width
inline constexpr long DRAWN_Y = 10561;           // double: drawn depth less the depth
inline constexpr long DRAWN_Z = 10562;           // double: drawn height less the height
}  // namespace val

// Texts the family shares.
namespace text {
inline const std::string GRID_125 = "_Raster_125";
inline const std::string GRID_250 = "_Raster_250";
inline const std::string GRID_375 = "_Raster_375";
inline const std::string BLANK = " ";
inline const std::string GRAPHIC_PREFIX = "Grafik_";
inline const std::string GRAFIKNAME_S = "PELVOK_GRAFIKNAME_S";
}  // namespace text

// The six neighbour tables the host keeps per part.
enum class Side { Left, Right, Above, Below, Front, Behind };
const std::string& TableName(Side side);

// --- constructor and run frame ------------------------------------------

// Base of every shelving class. Adds no data member: the constructor writes
// the class's values, registers which classes the host records as its
// neighbours and switches the neighbour check off (the parts overlap by
// design). The class table in shelving_family.cpp holds each class's mask,
// touch filter and further values.
class ShelvingPart : public C_MASTER_PO {
protected:
    explicit ShelvingPart(long classId);

    // The mask, the touch filter and the switch once more, as a run that
    // starts with them does.
    void Register();
    // The base run and the construction-type feature; returns the
    // construction type (inherited 10781, default the local type 10501).
    std::string BaseRun();
};

// The touch filter of a class (without the terminating 0); empty for a class
// outside the family.
std::vector<long> TouchFilter(long classId);

// --- neighbour tables ----------------------------------------------------

// Rows of the table on that side; a missing table has none. A part has a
// neighbour on a side when this is at least 1, whatever the rows name.
long NeighbourRows(const CPO_QZ& part, Side side);
bool HasNeighbour(const CPO_QZ& part, Side side);
// The objects the rows name, in row order; rows whose object is gone are skipped.
std::vector<CPO_QZ*> Neighbours(const CPO_QZ& part, Side side);

// --- steps the parts share ----------------------------------------------------

// The contact box of `classId` and the plain pick box over the part's size,
// then the grid names.
void BoxesAndGrid(CPO_QZ& part, long classId, double w, double d, double h);
// A part standing in the plinth's height (its position no higher) builds the
// plinth genline of its model and plinth variant; an end with a neighbour
// beside it is set in as at a shared side.
void PlinthGenline(CPO_QZ& part, const std::string& model, double plinth, bool left, bool right);
// The outline is the drawn box from `lower` to `upper`.
void DrawnOutline(CPO_QZ& part, const CQzPoint3D& lower, const CQzPoint3D& upper);

// --- corner transform and flush test --------------------------------------

// A neighbour's lower (P1) and upper (P7) corner in the frame of the topmost
// planning object above the part (the part itself when none is above it).
struct Corners {
    CQzPoint3D lower;
    CQzPoint3D upper;
};
Corners CornersSeenFrom(CPO_QZ& part, const CPO_QZ& neighbour);
bool Flush(double a, double b);

// --- construction modes -----------------------------------------------------

// Variant mode: the inherited text 10782 is non-empty; basic mode otherwise.
bool IsVariant(const CPO_QZ& part);

// --- plinth height -----------------------------------------------------------

// The plinth height T of the part's plinth variant (finish 502), 0 without.
double PlinthHeight(CPO_QZ& part);

// --- grid -----------------------------------------------------------------------

// Writes the three grid names: model + "_Raster_125", "_250", "_375".
void WriteGridNames(CPO_QZ& part);
// The grid of the host's grid level from the part's own grid names; null
// when there is none.
CQzRaster* Grid(CPO_QZ& part);
// Snap `result` on the part's grid. Without a grid `result` is left alone and
// false comes back; with one the grid's own answer is ignored and true comes
// back, so the caller knows whether a snap happened.
bool SnapRounded(CPO_QZ& part, double min, double max, double value, double& result);
bool SnapHighest(CPO_QZ& part, double min, double max, double bound, double& result);

// --- article ------------------------------------------------------------------------

struct ArticleQuery {
    std::string manufacturer;
    std::string model;
    double width = 0.0;
    double depth = 0.0;
    double height = 0.0;
    long classOr0 = 0;
    std::string text1;
    std::string text2;
};
// The catalogue's article for the query ("" when none).
std::string LookUpArticle(const ArticleQuery& query);
// Stores a found article in 10542; a missing one is the conflict
// keys::ARTIKELNICHTGEFUNDEN and takes an earlier article along, so the bill never
// prices a part by a size it no longer has. Then 10759 = " ".
void StoreArticle(CPO_QZ& part, const std::string& article);
// Both in one; returns the article ("" when none).
std::string Article(CPO_QZ& part, const ArticleQuery& query);

// --- front-view print ------------------------------------------------------------------

// The front-view code of a part: written only into a front view (kind 50)
// and while the part's long 13250 is 0. The text stands at `at` in the
// part's frame, its second and third points are the part's P2 and P3 moved
// by `shift`; it is drawn with `matrix` in the continuous line style, aligned
// 4, text size 2.0. Returns whether it was written. The caller ends its print
// with the base operation.
bool PrintCode(CPO_QZ& part, CQzExportViewData* view, double matrix[4][4], const CQzPoint3D& at,
               const CQzPoint3D& shift, const std::string& code);

// --- move and drop ---------------------------------------------------------------------

// The move of the boards: the host's refusal wins; otherwise the height above
// the plinth snaps to the grid (0 to 9999), the part stands there and runs.
// Returns false, as a move the part accepted.
bool MoveOnGrid(CPO_MASTERPO& part, long mode, const double* delta);

// What a drop rule needs: the hit, the pick point in the hit's frame and the
// construction modes of both.
struct DropContext {
    CPO_QZ* hit = nullptr;
    CQzPoint3D at;
    bool own = false;
    bool hitVariant = false;
};
// The current hit; null when there is none.
DropContext ReadDrop(CPO_QZ& part);
// Places the part at `at` in the hit's frame with the hit's rotation about Z,
// runs it and returns true.
bool PlaceOnHit(CPO_QZ& part, const CPO_QZ& hit, const CQzPoint3D& at);

}  // namespace pelvok::shelving
