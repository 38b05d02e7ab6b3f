/*
 * Reads a door's front colour once, as its finish key, colour text and family, and hands that
 * record to helpers that derive the colour variant, the veneer direction and the front texture
 * from it. OfferFrontColour also adds the colour key to the door. SettleVeneerDirection asks the
 * info table whether the family cares about direction, then either removes the veneer key and
 * feature or adds them. LeafAssemblyName walks up from the leaf to the nearest name, going no
 * higher than the first assembly object.
 */
#include "objects/components/drehtuer_common.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::doors {

namespace {

// The pair handed to JXReplaceString when a colour-picker colour is turned into the surface
// finish.
const std::string HIGH_GLOSS = "HG";
const std::string MATT = "MATT";

}  // namespace

FrontColour ReadFrontColour(CPO_QZ& door) {
    CDaUtil* util = GetDaUtil();
    FrontColour front;
    front.key = util->GetAusfuehrungKey(&door, finish::FRONTFARBE);
    front.colour = util->GetAusfuehrung(&door, finish::FRONTFARBE, false);
    // The model is read inherited, so a door without its own model classifies its colour under a
    // parent's model.
    front.family = da_util::FinishFamily(door.GetStringGlobal(val::MODEL, "", 0), front.key, front.colour);
    return front;
}

FrontColour OfferFrontColour(CPO_QZ& door) {
    FrontColour front = ReadFrontColour(door);
    door.AddKey(front.key);
    return front;
}

void SettleColourVariant(CPO_QZ& door, const FrontColour& front) {
    CDaUtil* util = GetDaUtil();
    // Only a colour-picker colour writes a surface finish; any other colour deletes the door's own
    // value under that key.
    if (GetRvTools()->CheckIfIsColorPickerValue(front.colour))
        util->SetAusfuehrung(&door, finish::OBERFLAECHE, JXReplaceString(front.colour, HIGH_GLOSS, MATT));
    else
        door.DelString(util->GetAusfuehrungKey(&door, finish::OBERFLAECHE));
}

void SettleVeneerDirection(CPO_QZ& door, const FrontColour& front) {
    CDaUtil* util = GetDaUtil();
    const long veneerKey = util->GetAusfuehrungKey(&door, finish::FURNIERRICHTUNG);
    // The default is 0, so a family with no row in the table counts as not relevant and loses the
    // offer.
    const long relevant = GetQzInfoCenter()->CtpTableGetInfoValue(
        &door, keys::FURNIERRICHTUNG_RELEVANT_FUER_FARBGRUPPE_L, 0L, front.family, "", true);
    if (relevant == 0) {
        door.DelKey(veneerKey);
        door.FeatureDelFeature(FRONT_FURNIER_RICHTUNG_S);
        return;
    }
    const std::string direction = util->GetAusfuehrung(&door, finish::FURNIERRICHTUNG, false);
    door.AddKey(veneerKey);
    // The direction passed here is the one read before the key was added.
    util->FurnierVerlaufQuerMaximalHoehePruefen(&door, front.family, direction);
    // The lying direction clears the feature; any other direction d is written as "_" + d.
    if (direction == names::VENEER_LYING)
        door.FeatureDelFeature(FRONT_FURNIER_RICHTUNG_S);
    else
        door.F_SS(FRONT_FURNIER_RICHTUNG_S, "_" + direction);
}

void WriteFrontTexture(CPO_QZ& door, const FrontColour& front) {
    // The lookup's empty default is written as well, so a suffix from an earlier family does not
    // survive.
    door.F_SS(BG_TEXTURES_FRONT_ZUSATZ_S, GetQzInfoCenter()->CtpTableGetInfoValue(
                                              &door, keys::KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S, "", front.family,
                                              "", true));
}

std::string LeafAssemblyName(const CPO_QZ& leaf) {
    // A leaf an assembly row made without a name of its own would, reading on
    // above the assembly, find the name that assembly was expanded from and
    // build it again beneath itself without end; so the search stops there.
    for (const CPO_QZ* obj = &leaf; obj != nullptr; obj = obj->GetParent()) {
        // The search starts at the leaf itself, so the leaf's own name wins over any parent's.
        if (obj->ExistsStringLocal(val::COMPONENT_BG_NAME)) return obj->GetStringLocal(val::COMPONENT_BG_NAME, "");
        // This test comes after the name check, so the assembly's own name still counts; only
        // objects above it are never read.
        if (obj->GetClassId() == kind::ASSEMBLY) break;
    }
    return {};
}

}  // namespace pelvok::doors
