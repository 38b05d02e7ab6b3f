#pragma once
#include "core/C_MASTER_RV.h"

// An inserted shelf: a loose board in the interior area of a carcase. It sizes
// its board to the area, keeps clear of a glass door in front, widens its
// article towards the sides it rests on (half as much beside a middle side),
// may become a middle bottom behind a hinged door or with nothing in front,
// builds its cable-passage area and, on a shallow board, the extra part the
// user chooses, and prices itself by the cabinet's depth. A glass shelf is
// inset further, carries no extra part and is priced as clear glass.
class C_FI_EINLEGEBODEN : public C_MASTER_RV {
public:
    void Run() override;
    // Labels a middle bottom "MB" in the front view.
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
};
