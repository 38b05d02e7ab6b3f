/*
 * Builds the MOXA metal structure. The type, structure colour, design and their keys are read
 * before the base run. After the base run it writes the construction type, the contact and pick
 * box, the textures and the assembly, passes the mirror and swivelling-shelf settings, writes the
 * order texts and then runs its children.
 */
#include "objects/planning/C_PO_METALLSTRUKTUR_MOXA.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/planning/planning_common.h"

using namespace pelvok;

namespace {

const std::string STANDARD_DESIGN = "Standard_Design";
const std::string PART_STRUCTURE_CARCASE = "Korpus";
const std::string NOT_STANDARD_NOTE = " kein Standard Design mehr!";

// "group: finish" of a chosen finish, as the manufacturer directory names both.
std::string FinishLine(long key, const std::string& finishText) {
    CQzInfoCenter* info = GetQzInfoCenter();
    return info->GetFinishGroupsTextFromManufacturerDirectory(names::MANUFACTURER, Qz2String(key), "") + ": " +
           info->GetFinishTextFromManufacturerDirectory(names::MANUFACTURER, finishText, "");
}

}  // namespace

C_PO_METALLSTRUKTUR_MOXA::C_PO_METALLSTRUKTUR_MOXA() { AddKey(cls::C_PO_METALLSTRUKTUR_MOXA); }

void C_PO_METALLSTRUKTUR_MOXA::Run() {
    RunFrame(__LINE__, "C_PO_METALLSTRUKTUR_MOXA::Run", [&] { RunBody(); });
}

void C_PO_METALLSTRUKTUR_MOXA::RunBody() {
    CDaUtil* util = GetDaUtil();
    const std::string type = GetStringLocal(val::TYPE, "");
    const std::string colour = util->GetAusfuehrung(this, finish::STRUKTURFARBE, false);
    const long colourKey = util->GetAusfuehrungKey(this, finish::STRUKTURFARBE);
    const std::string design = util->GetAusfuehrung(this, finish::STRUKTUR_DESIGN, false);
    const long designKey = util->GetAusfuehrungKey(this, finish::STRUKTUR_DESIGN);

    C_MASTER_PO::Run();
    const std::string constructionType = piece::ConstructionType(*this, type);
    piece::WriteConstructionType(*this, constructionType);
    piece::ContactAndPickBox(*this);

    F_SS(feat::BG_TEXTURES_S, colour);
    // The texture variable is the table's entry for the design row and the Korpus part, or empty
    // if there is none.
    F_SS(feat::BG_VARIABLE_S, GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::BG_TEXTURE_ZUSATZ_S, "", design,
                                                                       PART_STRUCTURE_CARCASE, true));
    util->ErstelleBaugruppe(this, constructionType, piece::MAIN_ASSEMBLY.main, piece::MAIN_ASSEMBLY.sub);

    util->UebertragungSpiegel(this, type);
    util->UebertragungAblageDrehbar(this, type);

    // Only the exact text Standard_Design counts as standard.
    const bool standard = design == STANDARD_DESIGN;
    // A non-standard design gets a note appended to the colour line and a second order line naming
    // the design.
    piece::OrderText(*this, FinishLine(colourKey, colour) + (standard ? "" : NOT_STANDARD_NOTE));
    if (!standard) piece::OrderText(*this, FinishLine(designKey, design));
    ChildRun(0);
}
