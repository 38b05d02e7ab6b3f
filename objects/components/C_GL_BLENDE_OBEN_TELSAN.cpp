#include "objects/components/C_GL_BLENDE_OBEN_TELSAN.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/class_list.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/genline_part_common.h"

namespace {

namespace da_util = pelvok::da_util;
namespace gl = pelvok::genline;
namespace val = pelvok::val;

constexpr double FASCIA_THICKNESS = 19.0;
constexpr double METRES_PER_MM = 0.001;
// The host sets this bit on an end of a corner wardrobe's leg part where it
// meets the other leg's part.
constexpr long END_MEETS_CORNER = 4;

const std::string TYPE_FRONT = "BLENDEOBEN";
const std::string TYPE_LEFT = "BLENDEOBENLINKS";
const std::string TYPE_RIGHT = "BLENDEOBENRECHTS";

struct FasciaPanel {
    const std::string& type;
    long bgMain, bgSub;
    long surchargeMain, surchargeSub;
};
const FasciaPanel FRONT_PANEL{TYPE_FRONT, 84463111, 1255, 846854, 64};
const FasciaPanel LEFT_RETURN{TYPE_LEFT, 5768511, 15255, 854, 654};
const FasciaPanel RIGHT_RETURN{TYPE_RIGHT, 15151, 14555, 84234, 65234};

// An end is free unless a corner wardrobe stands there and the host marked
// the end as meeting its other leg. Without an owner at that end it is free.
bool FreeEnd(CPO_QZ* part, CPO_QZ* owner, long endValue) {
    if (owner == nullptr || !pelvok::HasTrait(owner->GetClassId(), pelvok::Trait::CORNER_WARDROBE)) return true;
    return (part->GetLongGlobal(endValue, 0, 0) & END_MEETS_CORNER) == 0;
}

// Sold by the running metre: the length in 2030 and, in metres, in 2011.
void SellByLength(CPO_QZ* part, const FasciaPanel& panel, const std::string& article, double length, double height,
                  const std::string& orderLine) {
    CPO_QZ* s = GetDaUtil()->ErstelleAufpreis(part, article, panel.surchargeMain, panel.surchargeSub, da_util::SINGLE,
                                              da_util::PLAIN_SURCHARGE);
    s->AddDoubleTemp(val::TMP_DIM_X, length);
    s->AddDoubleTemp(val::TMP_DIM_Z, height);
    s->AddDoubleTemp(val::TMP_QUANTITY, length * METRES_PER_MM);
    GetBasicTools()->SetPropertyKeysViaAusfBit(s, article, false, false);
    GetRvTools()->ErpVarnokPutAdditonalArticleText(s, Qz2StringFormat("%s", orderLine.c_str()), nullptr);
}

}  // namespace

void C_GL_BLENDE_OBEN_TELSAN::Run() {
    pelvok::RunFrame(__LINE__, "C_GL_BLENDE_OBEN_TELSAN::Run", [&] {
        const gl::Owners owners = gl::FindOwners(this);
        if (owners.first == nullptr) return;
        // A filler panel chosen at an end closes that end instead of a return;
        // a far end whose owner is gone asks for nothing.
        const std::string leftFiller = owners.first->GetStringGlobal(pelvok::opt::FILLER_LEFT, "", 0);
        const std::string rightFiller =
            owners.last ? owners.last->GetStringGlobal(pelvok::opt::FILLER_RIGHT, "", 0) : std::string();
        const gl::Programme programme = gl::TakeProgramme(this, owners.first);

        CDaUtil* util = GetDaUtil();
        CQzInfoCenter* info = GetQzInfoCenter();
        const std::string colour = gl::CopyOwnerFinish(this, owners.first, pelvok::finish::FRONTFARBE);
        const long colourKey = util->GetAusfuehrungKey(owners.first, pelvok::finish::FRONTFARBE);
        const std::string orderLine = gl::FinishOrderLine(
            info->GetFinishGroupsTextFromManufacturerDirectory(pelvok::names::MANUFACTURER, Qz2String(colourKey), ""),
            info->GetFinishTextFromManufacturerDirectory(pelvok::names::MANUFACTURER, colour, ""));

        C_MASTER_RV::Run();

        const double x = GetDimX(), y = GetDimY(), z = GetDimZ();
        util->ErstelleBaugruppe(this, FRONT_PANEL.type, FRONT_PANEL.bgMain, FRONT_PANEL.bgSub)
            ->SetDim(x, FASCIA_THICKNESS, z);
        const std::string article = gl::ArticleBySize(programme, x, y, z, 0, FRONT_PANEL.type);
        if (article.empty()) {
            RedBoxAddEntry(pelvok::keys::ARTIKELNICHTGEFUNDEN);
        } else {
            SellByLength(this, FRONT_PANEL, article, x, z, orderLine);
        }

        // The returns run back to the wall behind the front panel; each is sold
        // under the front panel's article once its own type is available.
        const double returnDepth = y - FASCIA_THICKNESS;
        auto buildReturn = [&](const FasciaPanel& panel, double px) {
            CPO_QZ* bg = util->ErstelleBaugruppe(this, panel.type, panel.bgMain, panel.bgSub);
            bg->SetDim(FASCIA_THICKNESS, returnDepth, z);
            bg->SetPos(px, FASCIA_THICKNESS, 0.0);
            // Without the front panel's article a return has nothing to be
            // sold under; the front's conflict already says so.
            if (gl::ArticleBySize(programme, x, y, z, 0, panel.type).empty() || article.empty()) {
                RedBoxAddEntry(pelvok::keys::ARTIKELNICHTGEFUNDEN);
                return;
            }
            SellByLength(this, panel, article, returnDepth, z, orderLine);
        };
        if (leftFiller.empty() && FreeEnd(this, owners.first, val::GENLINE_LEFT_END)) buildReturn(LEFT_RETURN, 0.0);
        if (rightFiller.empty() && FreeEnd(this, owners.last, val::GENLINE_RIGHT_END))
            buildReturn(RIGHT_RETURN, x - FASCIA_THICKNESS);

        ChildRun(0);
    });
}
