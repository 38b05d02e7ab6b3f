#pragma once
// Splits a quantity into packs of the registered sizes: as many packs of the
// largest size as possible, stepping back to smaller sizes only where the
// remainder cannot be covered otherwise. The plinth sells its castors so.
#include <map>

class CGebindeAufteilung {
public:
    // Registers a pack size with no packs (an existing size goes back to none).
    void GebindeHinzufuegen(long groesse);
    bool HatGebindegroesse(long groesse) const;
    // Largest / smallest registered size, 0 when none is registered.
    long GroessteGebindegroesse() const;
    long KleinsteGebindegroesse() const;
    // Splits `menge` starting at pack size `startGroesse` (an unregistered
    // size starts at the largest). On success the packs are added to the
    // counts; a failed split changes no count.
    bool Aufteilen(long menge, long startGroesse);

    // Packs of a size (0 for an unregistered size).
    long Anzahl(long groesse) const;
    // Size -> packs, ascending by size.
    const std::map<long, long>& Gebinde() const { return m_gebinde; }

private:
    using Packs = std::map<long, long>;
    // The packs that split `menge` from `groesse` down, or false; touches no count.
    bool Versuchen(long menge, long groesse, Packs& packs) const;

    Packs m_gebinde;
};
