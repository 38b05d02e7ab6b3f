#pragma once
#include "core/C_MASTER_RV.h"

// Door leaf of a TELSAN wardrobe front: draws the leaf with the handle that
// stands out in front of it, offers the front colour and two accessories of
// the door (a part on its inner face for a tall, wide door, a panel over its
// face) and sells the chosen ones. Its own print draws the veneer direction
// of a veneered leaf.
class C_RV_DREHTUER_TELSAN : public C_MASTER_RV {
public:
    C_RV_DREHTUER_TELSAN();
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;

private:
    struct RunState;
    void RunBody();
    void Read(RunState& run);
    // The graphic and texture features of the handle standing out in front.
    void HandleFeatures(RunState& run);
    void Leaf(const RunState& run);
    void Accessories(const RunState& run);
    bool PanelOffered(const RunState& run);

    struct Accessory;
    // Offers the accessory, and builds and sells the chosen one.
    void BuildAccessory(const Accessory& accessory, bool offered, const std::string& model,
                        const std::string& position);
};
