/*
 * Wardrobe steps that both wardrobe lines share. Texture suffixes are looked up by the families of
 * the outer-side and front finishes. The ceiling check adds the carcase-type row's ceiling
 * distance to the wardrobe's top and compares the sum with the scene's room height.
 */
#include "objects/planning/wardrobe_steps.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::wardrobe {

namespace {
const std::string CTP_CEILING_DISTANCE = "Deckenabstand";
// A room height at or below this counts as no real room.
constexpr double MIN_ROOM_HEIGHT = 1000.0;
}  // namespace

void WriteTextureSuffixes(CPO_QZ& wardrobe) {
    CDaUtil* util = GetDaUtil();
    RvTools* rv = GetRvTools();
    CQzInfoCenter* info = GetQzInfoCenter();
    const std::string outerFamily = rv->GetAusfFamilie_VonProgproperties(
        &wardrobe, util->GetAusfuehrungKey(&wardrobe, finish::AUSSENSEITENFARBE), 0, false);
    const std::string frontFamily = rv->GetAusfFamilie_VonProgproperties(
        &wardrobe, util->GetAusfuehrungKey(&wardrobe, finish::FRONTFARBE), 0, false);
    wardrobe.F_SS(feat::BG_TEXTURES_ZUSATZ_AUSSENSEITE_INNENFARBE_S,
                  info->CtpTableGetInfoValue(&wardrobe, keys::BG_TEXTURE_ZUSATZ_S, "", outerFamily, "", true));
    wardrobe.F_SS(feat::BG_TEXTURES_ZUSATZ_FRONT_INNENFARBE_S,
                  info->CtpTableGetInfoValue(&wardrobe, keys::BG_TEXTURE_ZUSATZ_S, "", frontFamily, "", true));
}

void CheckCeiling(CPO_QZ& wardrobe, const std::string& entry, double defaultDistance, const std::string& conflict) {
    // The ceiling distance comes from the row named by entry, or defaultDistance when that row is
    // missing.
    const double ceilingDistance = GetQzInfoCenter()->CtpTableGetInfoValue(&wardrobe, keys::DIMZ_D, defaultDistance,
                                                                           entry, CTP_CEILING_DISTANCE, false);
    CPO_QZ* scene = GetQzMc()->PointerGetScenePointer();
    // Without a scene the room height is 0, so the check returns at once.
    const double roomHeight = scene ? scene->GetDoubleLocal(val::ROOM_HEIGHT, 0.0) : 0.0;
    if (roomHeight <= MIN_ROOM_HEIGHT) return;
    // Example: a distance of 40 and a top z of 2400 in a room 2420 high give 2440 > 2420, which
    // raises the conflict.
    if (ceilingDistance + wardrobe.GetP7w().z > roomHeight) wardrobe.RedBoxAddEntry(conflict);
}

}  // namespace pelvok::wardrobe
