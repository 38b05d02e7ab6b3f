#include "objects/fittings/C_FI_SCHIEBETUER_VAZ.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/veneer_print.h"
#include "objects/fittings/fitting_frame.h"

namespace {

namespace fitting = pelvok::fitting;
namespace finish = pelvok::finish;
namespace val = pelvok::val;

constexpr pelvok::ChildPair VAZ_SLIDING_DOOR{845654, 5454};
constexpr pelvok::ChildPair VAZ_SLIDING_DOOR_SURCHARGE{5445, 5415};

const std::string VAZ_ANIMATION_DIMENSION_D = "PELVOK_ANIMATIONS_DIMENSION_D";

// The door's board thickness, from the bottoms' row of the table
// (fitting::CTP_THICKNESS); this without a row.
const std::string CTP_BOTTOMS_PART = "Boeden";
constexpr double VAZ_DOOR_THICKNESS_DEFAULT = 25.0;

// The door is 3 smaller than its fitting in width and height, centred in it.
constexpr double VAZ_SLIDING_DOOR_LESS = 3.0;
// A door within this much of its fitting's right end runs on the left track.
constexpr double VAZ_TRACK_RIGHT_END = 25.0;
// The door's assembly, named with its track, and its article's search text.
const std::string VAZ_SLIDING_DOOR_NAME = "Schiebetuer";
const std::string VAZ_TRACK_LEFT = "_L";
const std::string VAZ_TRACK_RIGHT = "_R";

// The width of the fitting object that its inserts leave free, and how many
// doors and gaps share it.
struct FreeWidth {
    double free = 0;
    long parts = 1;
};

FreeWidth FreeWidthOf(const CPO_QZ& fittingObject) {
    FreeWidth f;
    f.free = fittingObject.GetDimX();
    for (const CPO_QZ* child : fittingObject.GetChildren()) {
        // Only inserts take width; a placeholder of a linked part takes none.
        if (child->GetLongLocal(val::FITTING_ROLE, 0) != pelvok::fitting_role::INSERT) continue;
        f.free -= child->GetDimX();
        ++f.parts;
    }
    return f;
}

}  // namespace

C_FI_SCHIEBETUER_VAZ::C_FI_SCHIEBETUER_VAZ() { AddKey(pelvok::cls::C_FI_SCHIEBETUER_VAZ); }

void C_FI_SCHIEBETUER_VAZ::Run() {
    fitting::Run(*this, __LINE__, "C_FI_SCHIEBETUER_VAZ::Run", fitting::NEEDS_INSERT_MASTER,
                 [&](const fitting::Context& c) {
        CDaUtil* util = GetDaUtil();
        CPO_QZ* fittingObject = GetRvTools()->GetFittingPointer(this);
        const double thickness =
            GetQzInfoCenter()->CtpTableGetInfoValue(this, pelvok::keys::DIMX_D, VAZ_DOOR_THICKNESS_DEFAULT,
                                                    fitting::CTP_THICKNESS, CTP_BOTTOMS_PART, true);
        const double width = GetDimX() - VAZ_SLIDING_DOOR_LESS, depth = GetDimY(),
                     height = GetDimZ() - VAZ_SLIDING_DOOR_LESS;

        const long frontIndex = fitting::OfferFinish(*this, finish::VAZ_FRONT);
        const std::string front = fitting::Finish(*this, finish::VAZ_FRONT);
        const std::string family = pelvok::da_util::FinishFamily(c.model, frontIndex, front);
        const std::string veneer = fitting::Finish(*this, finish::VAZ_FURNIERRICHTUNG);

        C_MASTER_RV::Run();

        if (family == pelvok::names::FAMILY_VENEER)
            fitting::OfferFinish(*this, finish::VAZ_FURNIERRICHTUNG);
        else
            fitting::WithdrawFinish(*this, finish::VAZ_FURNIERRICHTUNG);
        if (family == pelvok::names::FAMILY_VENEER && veneer != pelvok::names::VENEER_LYING)
            F_SS(fitting::features::FRONT_FURNIER_RICHTUNG_S, "_" + veneer);
        else
            FeatureDelFeature(fitting::features::FRONT_FURNIER_RICHTUNG_S);

        fitting::ContactBox(*this);
        fitting::WholePickBox(*this);

        const std::string track =
            CQzMath3D::GreaterOrEqual(c.insertMaster->GetPosX(), GetDimX() - VAZ_TRACK_RIGHT_END,
                                     pelvok::da_util::LENGTH_TOLERANCE)
                ? VAZ_TRACK_LEFT
                : VAZ_TRACK_RIGHT;
        F_SD(VAZ_ANIMATION_DIMENSION_D, GetDimX() - thickness);

        CPO_QZ* door = util->ErstelleBaugruppe(this, VAZ_SLIDING_DOOR_NAME + track, VAZ_SLIDING_DOOR.main,
                                               VAZ_SLIDING_DOOR.sub);
        door->SetDim(width, depth, height);
        door->SetPos(VAZ_SLIDING_DOOR_LESS / 2, 0, VAZ_SLIDING_DOOR_LESS / 2);

        const std::string article = fitting::FindArticle(
            {c.model, width, depth, height, VAZ_SLIDING_DOOR_NAME, pelvok::names::ARTICLE_TEXT, ""});
        fitting::ArticleSurchargeOrConflict(
            *this, article,
            {VAZ_SLIDING_DOOR_SURCHARGE.main, VAZ_SLIDING_DOOR_SURCHARGE.sub, width, depth, height,
             fitting::PropertyKeys::Plain, 0},
            pelvok::keys::ARTIKELNICHTGEFUNDEN);

        if (!fittingObject) {
            DelDouble(val::SLIDING_FITTING_FREE_WIDTH);
            return;
        }
        const FreeWidth free = FreeWidthOf(*fittingObject);
        AddDouble(val::SLIDING_FITTING_FREE_WIDTH, free.free, true);
        // The door slides into the free width and past the boards between.
        if (width >= free.parts * thickness + free.free) RedBoxAddEntry(pelvok::keys::SCHIEBETUERFLAECHE_ZU_GROSS);
    });
}

bool C_FI_SCHIEBETUER_VAZ::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    if (pelvok::DrawsIntoFrontView(*this, view))
        GetDaUtil()->FurnierVerlaufAndruck2DZeichnung(
            this, view, GetDaUtil()->GetAusfuehrungKey(this, finish::VAZ_FURNIERRICHTUNG), m, 0.0, 0.0);
    return CPO_RV::EvaluateData4Print(view, m);
}
