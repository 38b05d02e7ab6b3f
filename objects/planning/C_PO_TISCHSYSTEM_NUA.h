#pragma once
#include <string>

#include "core/C_MASTER_PO.h"

// The table system of the NUA line: a table top on an underframe, both chosen
// as options. The options set the table's size, but only when they change,
// so a size the user dragged survives until an option changes again. It
// names the graphics of top and frame, finds its article, price group and
// special-size surcharges and the surcharges of its top and frame finishes.
class C_PO_TISCHSYSTEM_NUA : public C_MASTER_PO {
public:
    C_PO_TISCHSYSTEM_NUA();
    void Run() override;

private:
    // What one run works with.
    struct RunState {
        std::string manufacturer, model, constructionType;
        // Finishes 567 and 568 and the option texts of 570 to 573, as chosen.
        std::string variant, top, width, depth, height, extension;
        long topKey = 0;
        // The size the options last applied, which the article is sold by.
        double articleWidth = 0, articleDepth = 0, articleHeight = 0;
        std::string frameGraphic;
    };

    void RunBody();
    // Stores `value` in the feature when it differs from the one stored by more
    // than the tolerance; returns whether it did.
    bool StoreOnChange(const std::string& feature, double value);

    void Prepare(RunState& run);
    void ApplySize(RunState& run);
    void Graphics(RunState& run);
    void PartSizes(const RunState& run);
    void ArticleAndPrice(const RunState& run);
    void FinishSurcharges(const RunState& run);
};
