#include "objects/components/C_RV_FRONT_VORDANE.h"

#include "core/CDaUtil.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

namespace {

constexpr pelvok::ChildPair VORDANE_FRONT_ASSEMBLY{1, 0};

// Edges of a display code: "_", then two letters each for left, right, top
// and bottom edge. The meeting edge shows the joint ("G"); the vertical mode
// names which of top ("U": the top meets) or bottom ("O") meets a front too.
const std::string MEETS_RIGHT = "RG";
const std::string MEETS_LEFT = "LG";
const std::string MEETS_TOP = "OG";
const std::string MEETS_BOTTOM = "UG";
const std::string VERTICAL_TOP = "U";
const std::string VERTICAL_BOTTOM = "O";

std::string CodePart(const std::string& code, long start, long length) { return QZSubstr(code, start, length, ""); }

// The code with one side edge replaced by the joint and the vertical joint of
// the mode; whatever followed the edges (a handle suffix) is dropped for the
// current one.
std::string CodeWithJoint(const std::string& code, bool left, const std::string& vertical, const std::string& suffix) {
    std::string top = CodePart(code, 5, 2), bottom = CodePart(code, 7, 2);
    if (vertical == VERTICAL_TOP)
        top = MEETS_TOP;
    else if (vertical == VERTICAL_BOTTOM)
        bottom = MEETS_BOTTOM;
    const std::string sides = left ? CodePart(code, 1, 2) + MEETS_RIGHT : MEETS_LEFT + CodePart(code, 3, 2);
    return CodePart(code, 0, 1) + sides + top + bottom + suffix;
}

}  // namespace

void C_RV_FRONT_VORDANE::Run() {
    pelvok::RunFrame(__LINE__, "C_RV_FRONT_VORDANE::Run", [&] {
        C_MASTER_RV::Run();

        // The codes come from the fitting above on every run, never from this
        // front's own rewrite: a changed door or handle reaches it at once,
        // and a second run writes the same codes.
        const CPO_QZ* parent = GetParent();
        const std::string left = parent ? parent->F_GS(pelvok::feat::FRONT_CODE_LINKS_S, "") : std::string();
        const std::string right = parent ? parent->F_GS(pelvok::feat::FRONT_CODE_RECHTS_S, "") : std::string();
        const std::string suffix = parent ? parent->F_GS(pelvok::feat::GRAFIK_GRIFF_ZUSATZ_S, "") : std::string();
        const std::string vertical =
            GetQzInfoCenter()->BgApDataTableGetInfoValue(this, pelvok::val::VORDANE_VERTICAL_MODE, "", 0);

        if (left.empty())
            FeatureDelFeature(pelvok::feat::FRONT_CODE_LINKS_S);
        else
            F_SS(pelvok::feat::FRONT_CODE_LINKS_S, CodeWithJoint(left, true, vertical, suffix));
        if (right.empty())
            FeatureDelFeature(pelvok::feat::FRONT_CODE_RECHTS_S);
        else
            F_SS(pelvok::feat::FRONT_CODE_RECHTS_S, CodeWithJoint(right, false, vertical, suffix));

        GetDaUtil()->ErstelleBaugruppe(this, GetStringLocal(pelvok::val::COMPONENT_BG_NAME, ""),
                                       VORDANE_FRONT_ASSEMBLY.main, VORDANE_FRONT_ASSEMBLY.sub);
        ChildRun(0);
    });
}
