/*
 * Runs the slim divider set: the shared base run, then neighbour checks in variant mode only. The
 * set is drawn at its own stored width and height with the family's drawn depth, and its contact
 * and pick boxes cover the same size. Nothing is stretched or looked up; only the blank article
 * text is written.
 */
#include "objects/shelving/C_PO_VAZ_REGAL_TEILER_SLIM_SET.h"

#include <string>

#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/shelving/slim_divider.h"

using namespace pelvok;

C_PO_VAZ_REGAL_TEILER_SLIM_SET::C_PO_VAZ_REGAL_TEILER_SLIM_SET() : ShelvingPart(cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET) {}

void C_PO_VAZ_REGAL_TEILER_SLIM_SET::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGAL_TEILER_SLIM_SET::Run", [&] { RunBody(); });
}

void C_PO_VAZ_REGAL_TEILER_SLIM_SET::RunBody() {
    const bool variant = shelving::IsVariant(*this);
    const double w = GetDimX(), h = GetDimZ();

    const std::string constructionType = BaseRun();
    // Both checks may add an entry in the same run, one for left/right and one for above/below.
    if (variant) {
        if (!shelving::HasNeighbour(*this, shelving::Side::Left) ||
            !shelving::HasNeighbour(*this, shelving::Side::Right))
            RedBoxAddEntry(keys::BENOETIGT_LINKS_RECHTS_BEFESTIGUNG);
        if (!shelving::HasNeighbour(*this, shelving::Side::Below) ||
            !shelving::HasNeighbour(*this, shelving::Side::Above))
            RedBoxAddEntry(keys::BENOETIGT_OBEN_UNTEN_REGALBODEN);
    }
    const shelving::slim::Depth depth = shelving::slim::DrawnDepth(*this);
    // The set's assembly is named by its construction type alone.
    shelving::slim::Draw(*this, constructionType, depth, 0.0, w, h);
    GetRvPolygonHelper()->MakeContactpolyQuader11(this, 0.0, 0.0, 0.0, w, depth.drawn, h,
                                                  cls::C_PO_VAZ_REGAL_TEILER_SLIM_SET, pick::FACE_MASK, false, false);
    GetRvPolygonHelper()->PPQuader12(this, 0.0, 0.0, 0.0, w, depth.drawn, h, pick::PLAIN_BOX, false);
    // Unlike StoreArticle, this neither sets nor clears an article number.
    AddString(pelvok::val::ARTICLE_BLANK, shelving::text::BLANK, true);
    ChildRun(0);
}
