#pragma once
#include <string>

#include "objects/planning/small_furniture.h"

// The side table: it stands on a plinth genline of its plinth variant and takes
// its textures from the colour combination and the furniture colour.
class C_PO_BEISTELLTISCH : public pelvok::SimplePiece {
public:
    C_PO_BEISTELLTISCH();
    void Run() override;

protected:
    void Prepare() override;
    void Additions() override;
    std::optional<double> OutlinePlinth() const override { return m_plinthHeight; }

private:
    double m_plinthHeight = 0.0;  // of this run
    std::string m_plinthVariant;
    std::string m_carcaseColour;
};
