#pragma once
#include "core/C_MASTER_RV.h"

// Handle of a hinged door, flap or drawer front of the general lines: takes
// its size and place on the front from the handle table, draws one handle or,
// on a wide drawer or flap front, two mirrored ones, moves to the edge next
// to flush neighbours with the same handle, and sells the handles.
class C_RV_GRIFF : public C_MASTER_RV {
public:
    void Run() override;

private:
    // Where the handle goes and how wide it is, before the neighbours are looked at.
    struct Place {
        double w, d, h;
        double x, z;
        long count;
    };
    struct RunState;
    void RunBody();
    void Read(RunState& run);
    // The handle's size from the table.
    void Size(RunState& run);
    // Where the handle sits on the front, and whether a wide front carries two.
    void PlaceOnFront(RunState& run);
    void Graphics(const RunState& run);
    // Moves the handle towards flush neighbours of the same handle model.
    void PlaceByNeighbours(Place& place, const std::string& handleModel);
};
