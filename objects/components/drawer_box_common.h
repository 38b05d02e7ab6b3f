#pragma once
// The drawer boxes of the four lines build one way: the box assembly, then up
// to two optional parts the user may choose, a top part lying across the top
// of the box and a back piece standing inside it, each with its assembly and
// its surcharge. The lines differ only in which parts they offer, the pairs
// the parts use and a few table columns; a Line names those differences.
#include "core/C_MASTER_RV.h"
#include "core/da_util_support.h"

namespace pelvok::drawer_box {

// When a line offers the top part.
enum class TopPart { NONE, BELOW_WIDTH_LIMIT, ALWAYS };

// A DREN box this wide or wider takes no top part.
inline constexpr double TOP_PART_WIDTH_LIMIT = 1015.0;

struct BackPiece {
    da_util::ChildPair assembly, surcharge;
    // The rear allowance comes from the "Hinterstueck" row's depth, else from
    // the part row's position in depth.
    bool rearFromBackRow;
    // Without a table row the piece is as high as the box, else a fixed height.
    bool boxHighByDefault;
    // The article's finish bits set the surcharge's keys.
    bool propertyKeysFromArticle;
    // The box and the surcharge carry the key of the back piece's finish.
    bool carriesFinishKey;
};

struct Line {
    da_util::ChildPair box;
    bool pickBox;
    TopPart topPart;
    bool backPieceOffered;
    BackPiece backPiece;
};

// The body of a drawer box's run: the base run, the box assembly, the parts
// and the children's run.
void Build(C_MASTER_RV& box, const Line& line);

}  // namespace pelvok::drawer_box
