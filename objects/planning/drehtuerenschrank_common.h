#pragma once
// What the hinged-door wardrobe and its corner twin share: the run of the
// body, the front step, the basic add-on, the drop alignment and the front
// colour pushed down before the first run. The two classes only pick the
// variant; every difference of the corner wardrobe is decided here, in one
// place, by that flag.
#include <functional>

#include "core/C_MASTER_PO.h"

namespace pelvok::drehtuerenschrank {

enum class Bauart { Schrank, Eckschrank };

// Class id, key and the host values every hinged-door wardrobe starts with.
void Konstruktor(CPO_QZ& schrank, long classId);

// The whole run after the class has switched its neighbour check off: the
// preparation, C_MASTER_PO::Run, the basic add-on (through `grundanbau`, the
// class's own member) and the body down to ChildRun.
void Run(C_MASTER_PO& schrank, Bauart bauart, const std::function<void()>& grundanbau);

// Registers the basic add-on with the host and writes the side thicknesses.
void Grundanbauverhalten(CPO_QZ& schrank);

// Placing after a drop: the host's placement, then one middle-side thickness
// of shift beside a piece of another size.
bool SetAlignByDrop(CPO_MASTERPO& schrank, Bauart bauart, long side, double matrix[4][4]);

// Moves a front colour chosen on the wardrobe itself down to its fronts.
void PreFirstRun(CPO_QZ& schrank);

}  // namespace pelvok::drehtuerenschrank
