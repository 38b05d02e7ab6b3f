#pragma once
#include <optional>

#include "core/C_MASTER_PO.h"
#include "core/class_list.h"

namespace pelvok {

// The run of the simple pieces: type, base run, construction type, boxes,
// the class's additions, the main assembly and its children. A class adds
// its preparation before the base run and its additions before the main
// assembly; a piece on a plinth reports the plinth height for its outline.
class SimplePiece : public C_MASTER_PO {
protected:
    explicit SimplePiece(long classId);

    void RunSimple();

    virtual void Prepare() {}
    virtual void Additions() {}
    // The plinth height below the piece's outline; none: no outline.
    virtual std::optional<double> OutlinePlinth() const { return std::nullopt; }
};

}  // namespace pelvok
