#pragma once
// What one run of a hinged-door wardrobe works with, shared by the wardrobe
// and its corner variant, which replaces some of the wardrobe's geometry
// steps (C_PO_DREHTUERENSCHRANK.h).
#include <optional>
#include <string>

#include "core/da_util_support.h"
#include "core/module_numbers.h"

namespace pelvok::drehtuerenschrank {

using da_util::DEFAULT_MIDDLE_SIDE;
using da_util::DEFAULT_PLINTH_PLATE_HEIGHT;
using names::FRONT_TYPE_DOORS;
using names::HINGE_DOUBLE;
// Neighbour probes run at half the wardrobe's height.
inline constexpr double PROBE_Z = 0.5;

struct RunState {
    double width = 0, depth = 0, height = 0;
    double middleSide = DEFAULT_MIDDLE_SIDE;  // thickness of the sides
    // The corner wardrobe's legs: depth of the left (back) leg, width of the
    // right (front) leg.
    double backLegDepth = 0, rightLegWidth = 0;
    double plinthHeight = DEFAULT_PLINTH_PLATE_HEIGHT;
    // How far each side rests on the front.
    double sideRestLeft = 0, sideRestRight = 0;
    std::string model, type, constructionType;
    // Finishes 505, 502, 517 and 511.
    std::string carcaseColour, plinthVariant, frontType, handleModel;
    bool touchesLeft = false, touchesRight = false;  // a wardrobe touches that side
    bool nearLeft = false, nearRight = false;        // a wardrobe stands one middle side away
    std::string lightingSuffix;                       // of the left neighbour, for the middle side
    std::optional<double> plinthInsetLeft, plinthInsetRight;
    double fillerLeft = 0, fillerRight = 0, fillerTop = 0;
    double frontOffset = 0;     // how far the front stands in front of the body
    double backPanelDepth = 0;  // added depth of a visible back wall
};

// Size and place of the front area.
struct FrontArea {
    double width = 0, depth = 0, x = 0, y = 0;
};

// The front area's assembly suffix and the hinge its article is looked up with.
struct FrontHinge {
    std::string suffix;
    std::string hinge;
};

// Depth and place along Y of the left side.
struct SidePlacement {
    double depth = 0, y = 0;
};

}  // namespace pelvok::drehtuerenschrank
