/*
 * Builds a floor-standing sideboard. It reads its finishes and the model-level colour families of
 * body and front, zeroes both plinth heights and runs the base piece. It then decides whether the
 * veneer direction is offered, and builds a texture suffix from the body family's special colour
 * combination plus furniture-colour markers. Last it builds the main assembly and looks up the
 * price group from both model-level families. The texture uses a second body-family lookup, made
 * on the piece itself after the base run.
 */
#include "objects/planning/C_PO_SIDEBOARD.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/korpus_common.h"
#include "objects/planning/planning_common.h"

using namespace pelvok;

namespace {

// The manufacturer form of the family lookup.
const std::string SUFFIX_PLINTH_FURNITURE_COLOUR = "_SockelMoebelfarbe";
const std::string SIDEBOARD_PRICE_GROUPS = "Sideboard";

}  // namespace

C_PO_SIDEBOARD::C_PO_SIDEBOARD() {
    AddKey(cls::C_PO_SIDEBOARD);
}

void C_PO_SIDEBOARD::Run() {
    RunFrame(__LINE__, "C_PO_SIDEBOARD::Run", [&] { RunBody(); });
}

void C_PO_SIDEBOARD::RunBody() {
    CDaUtil* util = GetDaUtil();
    CQzInfoCenter* info = GetQzInfoCenter();
    RvTools* rv = GetRvTools();
    const std::string manufacturer = GetStringLocal(val::MANUFACTURER, "");
    const std::string model = GetStringLocal(val::MODEL, "");
    const std::string type = GetStringLocal(val::TYPE, "");
    // The sideboard's outer-side colour is its body colour.
    const long keyBody = util->GetAusfuehrungKey(this, finish::AUSSENSEITENFARBE);
    const long keyFront = util->GetAusfuehrungKey(this, finish::FRONTFARBE);
    const long keyVeneer = util->GetAusfuehrungKey(this, finish::FURNIERRICHTUNG);
    const std::string bodyColour = util->GetAusfuehrung(this, finish::AUSSENSEITENFARBE, false);
    const std::string frontColour = util->GetAusfuehrung(this, finish::FRONTFARBE, false);
    // The families are looked up by manufacturer and model with the programme form, from the
    // colours read above; they feed the veneer check and the price group.
    const std::string bodyFamilyOfModel =
        rv->GetAusfFamilie_VonProgproperties(manufacturer, model, keyBody, bodyColour, false,
                                             da_util::FAMILY_FROM_PROGRAMME);
    const std::string frontFamilyOfModel =
        rv->GetAusfFamilie_VonProgproperties(manufacturer, model, keyFront, frontColour, false,
                                             da_util::FAMILY_FROM_PROGRAMME);
    const std::string carcaseColour = util->GetAusfuehrung(this, finish::KORPUSFARBE, false);
    const std::string veneer = util->GetAusfuehrung(this, finish::FURNIERRICHTUNG, false);
    const std::string plinthColour = util->GetAusfuehrung(this, finish::SOCKELFARBE_SIDEBOARD, false);

    // The sideboard stands on the floor: no plinth height.
    AddDouble(val::PLINTH_HEIGHT, 0.0, true);
    AddDouble(val::PLINTH_HEIGHT_2, 0.0, true);
    C_MASTER_PO::Run();

    // Falls back to the local type when no global construction type is set.
    const std::string constructionType = GetStringGlobal(val::CONSTRUCTION_TYPE, type, 0);
    F_SS(keys::FN_QZ_PLANTYPE_CONSTR_TYPE_S, constructionType);

    // The veneer direction is a choice only where the front colour shows one.
    const long relevant = info->CtpTableGetInfoValue(this, keys::FURNIERRICHTUNG_RELEVANT_FUER_FARBGRUPPE_L, 0L,
                                                     frontFamilyOfModel, "", true);
    // A front family with no row in the table yields 0, so the veneer option is withdrawn and its
    // feature deleted.
    if (relevant != 0) {
        AddKey(keyVeneer);
        util->FurnierVerlaufQuerMaximalHoehePruefen(this, frontFamilyOfModel, veneer);
        // Lying veneer writes no direction feature; any other direction d is written as "_d".
        if (veneer != names::VENEER_LYING)
            F_SS(korpus::features::FRONT_FURNIER_RICHTUNG_S, "_" + veneer);
        else
            FeatureDelFeature(korpus::features::FRONT_FURNIER_RICHTUNG_S);
    } else {
        DelKey(keyVeneer);
        FeatureDelFeature(korpus::features::FRONT_FURNIER_RICHTUNG_S);
    }

    piece::ContactAndPickBox(*this);

    const std::string bodyFamily = rv->GetAusfFamilie_VonProgproperties(this, keyBody, 0, false);
    std::string textures =
        info->CtpTableGetInfoValue(this, keys::KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S, std::string(), bodyFamily, "", true);
    // Both furniture-colour markers can stack: a combination C with carcase and plinth both in
    // furniture colour gives C, then "_" and the carcase colour, then the plinth suffix.
    if (carcaseColour == names::FURNITURE_COLOUR) textures += "_" + carcaseColour;
    if (plinthColour == names::FURNITURE_COLOUR) textures += SUFFIX_PLINTH_FURNITURE_COLOUR;
    F_SS(feat::BG_TEXTURES_ZUSATZ_S, textures);

    util->ErstelleBaugruppe(this, constructionType, korpus::MAIN_ASSEMBLY.main, korpus::MAIN_ASSEMBLY.sub);
    // The price group is searched with the model-level families found before the base run, not the
    // one used for the textures.
    util->PreisgruppeUeberTabelleSuchen(this, SIDEBOARD_PRICE_GROUPS, bodyFamilyOfModel, frontFamilyOfModel, "");
    ChildRun(0);
}
