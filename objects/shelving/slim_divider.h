#pragma once
// What the slim dividers share: they stand 5 back from the front face, leave
// room at the rear for a back panel behind them, and stretch across small
// gaps to their neighbours with short probes.
#include <string>
#include <vector>

#include "qzhost/qzhost.h"

namespace pelvok::shelving::slim {

// The drawn parts stand this far back from the front face.
inline constexpr double FRONT_INSET = 5.0;
inline constexpr long ELEMENT_MAIN = 4545, ELEMENT_SUB = 5754;
inline const std::string ARTICLE_TEXT = "Teiler_Slim";  // article text of the divider board and side

// The depth a divider is drawn with: a back panel within the last 30 before
// its rear face takes 17 at the rear, else 5 stay free there.
struct Depth {
    double drawn = 0.0;
    std::string graphicName;  // "_V" before a back panel, else "_VH"
};
Depth DrawnDepth(CPO_QZ& part);

// A probe of 25.1 from `start` along `direction` (the part's frame) against
// the given classes. The stretch is the distance to a hit, or the full 25.1
// when nothing is hit.
struct Gap {
    double stretch = 0.0;
    bool hit = false;
};
Gap ProbeGap(CPO_QZ& part, const CQzPoint3D& start, const CQzPoint3D& direction, const std::vector<long>& classes);

// The graphic name feature, the graphic assembly (at the family's graphic
// pair) and the host element, all at (x, 5, 0) with the drawn size.
void Draw(CPO_QZ& part, const std::string& assembly, const Depth& depth, double x, double dx, double dz);

}  // namespace pelvok::shelving::slim
