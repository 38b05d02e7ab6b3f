/*
 * Sets up a TELSAN drawer front in one run. It offers the front colour, sets or clears the veneer
 * direction and the handle texture, and sets the front's graphic suffix from the handle table. It
 * then creates the front assembly under the inherited name. The print override draws three veneer
 * strokes into the front view, lying or upright, moved in z by an offset chosen from the front's
 * height and veneer direction.
 */
#include "objects/components/C_RV_SCHUBKASTEN_TELSAN.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "core/veneer_print.h"
#include "objects/components/handle_common.h"

namespace {

namespace finish = pelvok::finish;
namespace handle = pelvok::handle;
namespace keys = pelvok::keys;
namespace names = pelvok::names;
namespace val = pelvok::val;

// Main and sub number of the drawer front's assembly.
constexpr pelvok::ChildPair DRAWER_FRONT_ASSEMBLY{9884, 456};

// The symbol sits lower on a high front and higher on a low upright one.
constexpr double HIGH_FRONT = 240.0;
// Offsets in z added to every stroke: -5 by default, -45 above HIGH_FRONT, 15 for an upright
// veneer below it.
constexpr double SYMBOL_OFFSET = -5, SYMBOL_OFFSET_HIGH = -45, SYMBOL_OFFSET_LOW_UPRIGHT = 15;

}  // namespace

// The lowest-price-group mark is added once, at construction.
C_RV_SCHUBKASTEN_TELSAN::C_RV_SCHUBKASTEN_TELSAN() { AddKey(pelvok::mark::LOWEST_PRICE_GROUP_FRONT); }

void C_RV_SCHUBKASTEN_TELSAN::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_SCHUBKASTEN_TELSAN::Run", [&] {
        CDaUtil* util = GetDaUtil();
        const std::string assembly = pelvok::da_util::InheritedAssemblyName(*this);
        AddKey(util->GetAusfuehrungKey(this, finish::FRONTFARBE));
        const std::string family = handle::telsan::Family(this, finish::FRONTFARBE);
        const std::string veneer = util->GetAusfuehrung(this, finish::FURNIERRICHTUNG, false);
        // Only an upright veneer changes the front's graphic.
        if (family == names::FAMILY_VENEER && veneer == names::VENEER_UPRIGHT)
            F_SS(pelvok::feat::FRONT_FURNIER_RICHTUNG_S, "_" + veneer);
        else
            FeatureDelFeature(pelvok::feat::FRONT_FURNIER_RICHTUNG_S);
        const std::string handleModel = util->GetAusfuehrung(this, finish::GRIFFMODELL, false);
        const std::string handleColour = util->GetAusfuehrung(this, finish::GRIFFFARBE, false);

        C_MASTER_RV::Run();
        GetRvPolygonHelper()->PPQuader12(this, 0, 0, 0, GetDimX(), GetDimY(), GetDimZ(), pelvok::pick::PLAIN_BOX,
                                         false);

        // Set even when the table gives an empty suffix, which then clears the front's suffix.
        F_SS(handle::GRAFIK_ZUSATZ_FRONT_S,
             handle::TableText(this, keys::GRAFIK_ZUSATZ_S, "", handle::telsan::ROW_DRAWER, handleModel));
        // The handle texture suffix is looked up by model and colour, and removed when empty.
        const std::string texture = handle::TableText(this, keys::BG_TEXTURE_ZUSATZ_S, "", handleModel, handleColour);
        if (!texture.empty())
            F_SS(handle::BG_TEXTURES_GRIFF_ZUSATZ_S, texture);
        else
            FeatureDelFeature(handle::BG_TEXTURES_GRIFF_ZUSATZ_S);

        util->ErstelleBaugruppe(this, assembly, DRAWER_FRONT_ASSEMBLY.main, DRAWER_FRONT_ASSEMBLY.sub);
        ChildRun(0);
    });
}

bool C_RV_SCHUBKASTEN_TELSAN::EvaluateData4Print(CQzExportViewData* view, double m[4][4]) {
    if (pelvok::DrawsIntoFrontView(*this, view) && handle::telsan::Family(this, finish::FRONTFARBE) == names::FAMILY_VENEER) {
        // The direction is read as the global value of the veneer finish's key.
        const std::string direction =
            GetStringGlobal(GetDaUtil()->GetAusfuehrungKey(this, finish::FURNIERRICHTUNG), "", 0);
        const double W = GetDimX(), H = GetDimZ();
        double o = SYMBOL_OFFSET;
        // Worked cases: H = 300 gives -45, H = 200 with an upright veneer gives 15 and with a
        // lying one -5. At exactly 240, within 0.001, neither test holds and -5 stays.
        if (CQzMath3D::Greater(H, HIGH_FRONT, 0.001)) o = SYMBOL_OFFSET_HIGH;
        if (direction == names::VENEER_UPRIGHT && CQzMath3D::Lesser(H, HIGH_FRONT, 0.001))
            o = SYMBOL_OFFSET_LOW_UPRIGHT;

        const long style = GetQzMc()->LineStyleGetLineStyleByName(names::CONTINUOUS_LINE, names::GLOBAL);
        const CQzPoint3D p1 = GetP1(), p2 = GetP2(), p6 = GetP6();
        CGraphicObject* graphic = view->GetGraphicObject();
        auto stroke = [&](const CQzPoint3D& from, double fx, double fz, const CQzPoint3D& to, double tx, double tz) {
            graphic->AddLine(m, CQzPoint3D(from.x + fx, from.y, from.z + fz), CQzPoint3D(to.x + tx, to.y, to.z + tz),
                             style, pelvok::VENEER_LINE_WIDTH, pelvok::VENEER_LINE_COLOUR);
        };
        if (direction == names::VENEER_LYING) {
            // Three lying strokes in the top right corner, the middle one longer.
            stroke(p1, W - 125, H - 25 + o, p2, -75, H - 25 + o);
            stroke(p1, W - 150, H - 50 + o, p2, -50, H - 50 + o);
            stroke(p1, W - 125, H - 75 + o, p2, -75, H - 75 + o);
        } else if (direction == names::VENEER_UPRIGHT) {
            // Three upright strokes 25 apart left of P2 and P6, the middle one moved 25 in z at
            // both ends.
            stroke(p2, -100, H - 100 + o, p6, -100, -50 + o);
            stroke(p2, -75, H - 125 + o, p6, -75, -25 + o);
            stroke(p2, -50, H - 100 + o, p6, -50, -50 + o);
        }
    }
    // Any other veneer direction draws no strokes, and the base print always runs.
    return CPO_RV::EvaluateData4Print(view, m);
}
