#pragma once
#include <string>
#include <vector>

#include "core/C_MASTER_RV.h"
#include "objects/fittings/fitting_frame.h"

// The hinged door placed as a fitting into a carcase's front area: a single
// door hinged left or right, or a double door, a glass front or a special
// front type. It sizes its leaf to the opening, writes the display codes for
// its assembly, builds the construction bottoms behind it, prices its front
// and gives that price the lowest price group of its door leaves, with a
// colour-contrast surcharge for each leaf of another group.
class C_FI_DREHTUER : public C_MASTER_RV {
public:
    C_FI_DREHTUER();

    void Run() override;
    // Pushes a front colour or veneer chosen on the door down to its leaves,
    // once, before the first run.
    void PreFirstRun() override;

private:
    struct Front;
    struct DoorLeaf;

    void Body(const pelvok::fitting::Context& context);
    Front ReadFront(const pelvok::fitting::Context& context);
    void TextureSuffix(const pelvok::fitting::Context& context, const Front& front);
    void Groove(const pelvok::fitting::Context& context, Front& front);
    pelvok::fitting::Leaf SizeLeaf(const pelvok::fitting::Context& context, Front& front);
    void FrontCodes(const pelvok::fitting::Context& context, const Front& front);
    void TooWide(const Front& front, const pelvok::fitting::Leaf& leaf);
    void Price(const pelvok::fitting::Context& context, const Front& front, const pelvok::fitting::Leaf& leaf);
    std::vector<DoorLeaf> Leaves(const std::string& model);
    void LeafPriceGroups(const std::string& model, CPO_QZ& surcharge);
    void WithoutArticle();
};
