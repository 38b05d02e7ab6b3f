#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_SET.h"

#include <string>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/shelving/slim_divider.h"

using namespace pelvok;
using namespace pelvok::shelving;

namespace {
constexpr long PLAIN_PICK_BOX = 1;
}  // namespace

C_PO_VAZ_REGAL_TEILER_SLIM_SET::C_PO_VAZ_REGAL_TEILER_SLIM_SET() : ShelvingPart(cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET) {}

void C_PO_VAZ_REGAL_TEILER_SLIM_SET::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGAL_TEILER_SLIM_SET::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGAL_TEILER_SLIM_SET::RunBody() {
    const bool variant = IsVariant(*this);
    const double w = GetDimX(), h = GetDimZ();

    const std::string constructionType = BaseRun();
    if (variant) {
        if (!HasNeighbour(*this, Side::Left) || !HasNeighbour(*this, Side::Right))
            RedBoxAddEntry(keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG);
        if (!HasNeighbour(*this, Side::Below) || !HasNeighbour(*this, Side::Above))
            RedBoxAddEntry(keys::BENOETIGT_OBEN_UNTEN_REGALBODEN);
    }
    const slim::Depth depth = slim::DrawnDepth(*this);
    // The set's assembly is named by its construction type alone.
    slim::Draw(*this, constructionType, depth, 0.0, w, h);
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, 0.0, 0.0, 0.0, w, depth.drawn, h,
                                                  cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, pick::FACE_MASK, false, false);
    GetRvPolygonHelper()->PPQuader12(this, 0.0, 0.0, 0.0, w, depth.drawn, h, PLAIN_PICK_BOX, false);
    AddString(pelvok::val::ARTICLE_BLANK, text::BLANK, true);
    ChildRun(0);
}
