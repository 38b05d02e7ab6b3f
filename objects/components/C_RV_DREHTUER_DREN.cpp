/*
 * Runs a DREN hinged door: before the base run it reads type code, model, leaf assembly name,
 * hinge code, size and the front colour offer. After the base run it settles colour variant and
 * veneer direction, draws its box, writes the front texture and builds the leaf. It looks up an
 * article by size, type code and hinge. A found article becomes a surcharge with property keys and
 * a front colour surcharge; a missing one is reported by cause. Printing adds the veneer direction
 * through the shared helper.
 */
#include "objects/components/C_RV_DREHTUER_DREN.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"
#include "objects/components/drehtuer_common.h"

namespace {

namespace da_util = pelvok::da_util;
namespace doors = pelvok::doors;
namespace keys = pelvok::keys;
namespace names = pelvok::names;
namespace val = pelvok::val;

constexpr pelvok::ChildPair DREN_DOOR_SURCHARGE{7848, 211};

}  // namespace

void C_RV_DREHTUER_DREN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_DREHTUER_DREN::Run", [&] {
        CDaUtil* util = GetDaUtil();
        const std::string typeCode = GetStringGlobal(val::TYPE_CODE, "", 0);
        const std::string model = GetStringGlobal(val::MODEL, "", 0);
        const std::string bgName = doors::LeafAssemblyName(*this);
        const std::string hinge = GetQzInfoCenter()->BgApDataTableGetInfoValue(this, val::HINGE_CODE, "", 0);
        const double w = GetDimX(), d = GetDimY(), h = GetDimZ();
        const doors::FrontColour front = doors::OfferFrontColour(*this);

        C_MASTER_RV::Run();

        doors::SettleColourVariant(*this, front);
        doors::SettleVeneerDirection(*this, front);
        GetRvPolygonHelper()->PPQuader12(this, 0, 0, 0, w, d, h, pelvok::pick::PLAIN_BOX, false);
        doors::WriteFrontTexture(*this, front);
        util->ErstelleBaugruppe(this, bgName, doors::LEAF_ASSEMBLY.main, doors::LEAF_ASSEMBLY.sub);

        const std::string article = GetArtikelTools()->GetArtikelNrFromProgTable(
            names::MANUFACTURER, model, w, d, h, 0, typeCode, "", "", "", "", -1, hinge);
        if (!article.empty()) {
            CPO_QZ* surcharge = da_util::SizedSurcharge(this, article, DREN_DOOR_SURCHARGE, da_util::SINGLE, w, d, h);
            GetBasicTools()->SetPropertyKeysViaAusfBit(surcharge, article, false, false);
            // The front colour surcharge is priced from the chosen colour key and the door's
            // width.
            util->ErmittlungFrontAufpreisFarbe(this, surcharge, front.key, w, 0);
        } else if (CQzMath3D::IsGreaterNotEqual(w, h, da_util::LENGTH_TOLERANCE)) {
            // A door wider than high is no door the catalogue can hold.
            RedBoxAddEntry(keys::TUERBREITERALSHOCH);
        } else {
            // Reached for a door no wider than high within tolerance: a 600 by 500 door gives the
            // width message, a 500 by 2000 door this one.
            RedBoxAddEntry(keys::FRONT_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        }
        ChildRun(0);
    });
}

bool C_RV_DREHTUER_DREN::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    // Print output comes only from the shared veneer-direction helper.
    return pelvok::PrintVeneerDirection(*this, view, m);
}
