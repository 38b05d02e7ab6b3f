#include "objects/fittings/C_FI_KLAPPE.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/veneer_print.h"
#include "objects/fittings/fitting_frame.h"
#include "objects/fittings/front_fitting_common.h"

namespace {

namespace fitting = pelvok::fitting;
namespace front = pelvok::front_fitting;
namespace finish = pelvok::finish;
namespace keys = pelvok::keys;

constexpr long BG_MAIN = 5454, BG_SUB = 12;
constexpr long SURCHARGE_MAIN = 7545, SURCHARGE_SUB = 351;

// A flap is hinged at the top.
const std::string HINGE_TOP = "O";
const std::string ACOUSTIC_ENDING = "AKUSTIK";
// Texture suffixes of an acoustic flap: high gloss stays, and a fitting of
// acoustic fronts only shows the carcase's inner colour.
const std::string SUFFIX_HIGH_GLOSS = "_Hochglanz";
const std::string SUFFIX_INNER_COLOUR = "_Korpus_Innenfarbe";

// Whether every front fitting in the fitting object is an acoustic flap.
bool OnlyAcousticFronts(CPO_QZ* fittingObject) {
    CSearchLOList fronts;
    fronts.SearchKeyRecursivDown(pelvok::mark::FRONT_FITTING, fittingObject, false, false);
    for (long i = 0; i < fronts.GetCount(); ++i)
        if (!fronts.GetLO(i)->IfIsKey(pelvok::opt::ACOUSTIC_FLAP)) return false;
    return true;
}

}  // namespace

C_FI_KLAPPE::C_FI_KLAPPE() { fitting::MarkFrontFitting(*this, pelvok::names::FRONT_KLAPPE); }

void C_FI_KLAPPE::Run() {
    fitting::Run(*this, __LINE__, "C_FI_KLAPPE::Run", fitting::NEEDS_FITTING_OBJECT | fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        CQzInfoCenter* info = GetQzInfoCenter();
        const bool acoustic = QzStringEndsWith(c.typeCode, ACOUSTIC_ENDING, false);

        // A type code with a fixed handle sets the handle before anything
        // reads it, so the first run already builds with it.
        const std::string fixedHandle =
            info->CtpTableGetInfoValue(this, keys::GRIFF_FEST_ZUGEWIESEN_S, std::string(), c.typeCode, "", true);
        if (!fixedHandle.empty()) AddString(util->GetAusfuehrungKey(this, finish::GRIFFMODELL), fixedHandle, true);

        const front::FrontColour colour = front::OfferFrontColour(*this, c.model);
        if (acoustic)
            fitting::OfferFinish(*this, front::FINISH_AKUSTIK);
        else
            fitting::WithdrawFinish(*this, front::FINISH_AKUSTIK);
        const std::string handleModel = fitting::Finish(*this, finish::GRIFFMODELL);
        fitting::OfferFinish(*this, finish::GRIFFMODELL);
        fitting::OfferFinish(*this, front::FINISH_GRIFFFARBE);
        const std::string veneer = fitting::Finish(*this, finish::FURNIERRICHTUNG);
        F_SS(pelvok::feat::FI_FRONT_ANSCHLAG_S, HINGE_TOP);

        front::BaseRunAndBoxes(*this, colour, veneer);

        std::string suffix = front::TextureSuffix(*this, colour.family);
        if (acoustic) {
            AddKey(pelvok::opt::ACOUSTIC_FLAP);
            if (suffix != SUFFIX_HIGH_GLOSS) suffix.clear();
            if (OnlyAcousticFronts(c.fittingObject)) suffix = SUFFIX_INNER_COLOUR;
        } else {
            DelKey(pelvok::opt::ACOUSTIC_FLAP);
        }
        F_SS(fitting::features::BG_TEXTURES_FRONT_ZUSATZ_S, suffix);

        const fitting::MiddleSides sides = fitting::ProbeMiddleSides(*this, fitting::Rays::Front);

        std::string grooveVariant;
        if (handleModel == fitting::HANDLE_GROOVE) {
            F_SS(pelvok::feat::GRIFF_NUT_POSITION_S, pelvok::names::GRIFF_NUT_OBEN);
            grooveVariant = util->ErmittlungGriffNutVariante(this, pelvok::names::GRIFF_NUT_OBEN, "");
        } else {
            FeatureDelFeature(pelvok::feat::GRIFF_NUT_POSITION_S);
        }

        const double gap = fitting::Gap(*this);
        const fitting::Leaf leaf =
            fitting::LeafWithin(*this, fitting::GapRule(*this, c, sides, gap, handleModel), gap);

        const std::string code = util->ErmittlungFrontSeitenDarstellungsCode(this, c.insertMaster);
        std::string graphicSuffix = front::HandleGraphicSuffix(*this, handleModel);
        front::WideFrontGraphic(*this, c.typeCode);
        graphicSuffix += grooveVariant;
        if (!fixedHandle.empty()) graphicSuffix.clear();
        F_SS(fitting::features::FRONT_CODE_S, code + graphicSuffix);

        if (CPO_QZ* bg = util->ErstelleBaugruppe(this, c.typeCode, BG_MAIN, BG_SUB)) fitting::Place(*bg, leaf);
        front::ConstructionBottoms(*this, sides);

        const std::string article = front::FindFrontArticle(*this, c.model, GetDimY(), c.typeCode);
        if (CPO_QZ* surcharge =
                front::PriceFront(*this, article, SURCHARGE_MAIN, SURCHARGE_SUB, leaf, fitting::PropertyKeys::Flagged))
            fitting::TipOnOrderText(*surcharge, handleModel);
    });
}

bool C_FI_KLAPPE::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    return pelvok::PrintVeneerDirection(*this, view, m);
}
