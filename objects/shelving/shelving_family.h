#pragma once
// What every part of the shelving system shares. The parts are free-standing
// pieces that the user snaps together: none is the child of another, each
// finds the parts it touches through the host's neighbour tables, adapts to
// them on every run and snaps to a grid when it is dropped or moved. Nothing
// survives between runs but what the host object holds.
#include <string>
#include <vector>

#include "core/C_MASTER_PO.h"
#include "core/da_util_support.h"
#include "core/module_numbers.h"
#include "qzhost/qzhost.h"

namespace pelvok::shelving {

// Texts the family shares.
namespace text {
inline const std::string GRID_125 = "_Raster_125";
inline const std::string GRID_250 = "_Raster_250";
inline const std::string GRID_375 = "_Raster_375";
inline const std::string BLANK = " ";
inline const std::string GRAPHIC_PREFIX = "Grafik_";
using feat::GRAFIKNAME_S;
inline const std::string GRID_PART_ARTICLE = "Rasterteil";  // article text of the boards and sides
// The bevel graphic of a board or side: front and rear are always bevelled,
// the open ends are added to it.
inline const std::string BEVEL_BASE = "VH";
// The compartment behind a hinged front or flap and beside a back panel.
inline const std::string COMPARTMENT = "TablarBereich";
inline const std::string FAMILY_GLOSS = "Lack_hochglanz";  // colour family of high-gloss lacquer
inline const std::string SUFFIX_ROTATED = "_gedreht";      // a part turned to face the rear
}  // namespace text

// Pair of a part's drawn assembly.
inline constexpr long GRAPHIC_MAIN = 1, GRAPHIC_SUB = 0;
// A side's thickness. Parts in basic mode overlap their neighbours by it on
// the grid: the catalogue sizes them one overlap apart from their own size,
// and a drop on the grid sets them off by it.
inline constexpr double OVERLAP = 25.0;

// The six neighbour tables the host keeps per part.
enum class Side { Left, Right, Above, Below, Front, Behind };
const std::string& TableName(Side side);

// --- constructor and run frame ------------------------------------------

// Base of every shelving class. Adds no data member: the constructor writes
// the class's values, registers which classes the host records as its
// neighbours and switches the neighbour check off (the parts overlap by
// design). The class table in shelving_family.cpp holds each class's kind code,
// touch filter and further values.
class ShelvingPart : public C_MASTER_PO {
protected:
    explicit ShelvingPart(long classId);

    // The kind code, the touch filter and the switch once more, as a run that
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

// Whether `obj` is there and of class `id`.
inline bool IsClass(const CPO_QZ* obj, long id) { return obj && obj->GetClassId() == id; }

// A long that is 1 while `on`, else absent.
inline void SetFlag(CPO_QZ* object, long index, bool on) {
    if (on)
        object->AddLong(index, 1, true);
    else
        object->DelLong(index);
}

// --- construction modes -----------------------------------------------------

// Variant mode: the inherited text val::FITTING_WIDTH is non-empty; basic mode
// otherwise.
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

// --- finishes ------------------------------------------------------------------------

// The catalogue's family of a finish of the model.
using da_util::FinishFamily;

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

// A move or drop snaps on the grid between 0 and this.
inline constexpr double GRID_TOP = 9999.0;
// A drop that snaps to the highest grid line searches up to the hit's far
// face plus this.
inline constexpr double PAST_HIT = 1.0;
// A drop beside a hit follows the mouse: the host's direction of the mouse in
// the XZ plane past this threshold, left or right.
inline constexpr double MOUSE_THRESHOLD = 3.0;
inline constexpr long MOUSE_LEFT = 1, MOUSE_RIGHT = 2;
// Drop bands along the width of a board that is hit, as fractions of it.
inline constexpr double BAND_CENTRE_LOW = 0.05, BAND_LEFT = 0.3, BAND_RIGHT = 0.7, BAND_END = 0.95;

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
