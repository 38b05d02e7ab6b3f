#pragma once
// What the handle components share: their feature keys, the lookups in the
// handle table, a handle graphic or assembly placed on the front, and the
// surcharge that sells the handle together with its front.
#include <string>
#include "core/da_util_support.h"
#include "core/module_numbers.h"
#include "qzhost/qzhost.h"

namespace pelvok::handle {

using feat::GRAFIKNAME_S;
using feat::GRAFIK_ZUSATZ_FRONT_S;
inline const std::string GRAFIK_ANSCHLAG_ZUSATZ_S = "PELVOK_GRAFIK_ANSCHLAG_ZUSATZ_S";
inline const std::string BG_TEXTURES_GRIFF_ZUSATZ_S = "PELVOK_BG_TEXTURES_GRIFF_ZUSATZ_S";

// The first handle graphic and the handle's surcharge.
inline constexpr da_util::ChildPair GRAPHIC{8715, 7875};
inline constexpr da_util::ChildPair SURCHARGE{8754, 8454};

// Lookups in the handle table for the object (its model's rows first).
double TableDouble(CPO_QZ* object, const std::string& column, double def, const std::string& entry,
                   const std::string& part);
long TableLong(CPO_QZ* object, const std::string& column, long def, const std::string& entry,
               const std::string& part);
std::string TableText(CPO_QZ* object, const std::string& column, const std::string& def, const std::string& entry,
                      const std::string& part);

// The assembly `name` at the pair with the given size and position on the owner.
CPO_QZ* PlaceAssembly(CPO_QZ* owner, const std::string& name, da_util::ChildPair pair, double w, double d, double h,
                      double x, double y, double z);

// Sells `count` handles of the handle model with the colour text (empty when
// the colour does not decide the article). The surcharge carries the handle's
// size and belongs to the front's surcharge; the article's finish bits set its
// keys. An article the catalogue does not have is still handed on, which
// leaves the conflict on the handle.
CPO_QZ* Sell(CPO_QZ* handle, double w, double d, double h, const std::string& handleModel,
             const std::string& colourText, long count);

}  // namespace pelvok::handle

namespace pelvok::handle::telsan {

// Finish families the TELSAN handles compare: the front's and the handle colour's.
std::string Family(CPO_QZ* handle, long finishNumber);

// Rows of the handle table the TELSAN handles and fronts read: the graphic
// whose name ends in the hinge, the handle's place, its height above the
// floor, how far it stands out in front of the front, and the drawer's row.
inline const std::string ROW_WITH_HINGE = "GrafikMitAnschlag";
inline const std::string ROW_PLACE = "GriffPosition";
inline const std::string ROW_FROM_FLOOR = "GriffPositionVonBoden";
inline const std::string ROW_EXTRA_DEPTH = "ZusatzTiefe";
inline const std::string ROW_DRAWER = "Schubkasten";

// Hinge codes at the end of a door's label or a handle graphic's name.
inline const std::string HINGE_LEFT = "_L", HINGE_RIGHT = "_R";
inline constexpr long HINGE_CODE_LENGTH = 2;

// The handle's own assembly at its pair, and the name of the handle graphic.
inline constexpr da_util::ChildPair OWN_ASSEMBLY{3443, 455};
inline const std::string GRAPHIC_NAME = "Grafik_Griff";

// Sells `count` handles; the handle colour family names the article where the
// table says the colour decides it. The surcharge does not carry the key of
// the finish `withoutFinish`, so that colour is not asked on the order.
void Sell(CPO_QZ* handle, double w, double d, double h, const std::string& handleModel,
          const std::string& colourFamily, long count, long withoutFinish);

// Sells the handle when the table asks for a surcharge, then reports a
// handle that the front family does not allow; the handle stays built.
void SellAndCheck(CPO_QZ* handle, double w, double d, double h, const std::string& handleModel,
                  const std::string& colourFamily, const std::string& frontFamily, long count, long withoutFinish);

}  // namespace pelvok::handle::telsan
