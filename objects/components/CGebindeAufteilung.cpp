#include "objects/components/CGebindeAufteilung.h"

#include <iterator>

void CGebindeAufteilung::GebindeHinzufuegen(long groesse) { m_gebinde[groesse] = 0; }

bool CGebindeAufteilung::HatGebindegroesse(long groesse) const { return m_gebinde.count(groesse) != 0; }

long CGebindeAufteilung::GroessteGebindegroesse() const {
    return m_gebinde.empty() ? 0 : m_gebinde.rbegin()->first;
}

long CGebindeAufteilung::KleinsteGebindegroesse() const {
    return m_gebinde.empty() ? 0 : m_gebinde.begin()->first;
}

long CGebindeAufteilung::Anzahl(long groesse) const {
    auto it = m_gebinde.find(groesse);
    return it == m_gebinde.end() ? 0 : it->second;
}

bool CGebindeAufteilung::Aufteilen(long menge, long startGroesse) {
    Packs packs;
    if (!Versuchen(menge, startGroesse, packs)) return false;
    for (const auto& [groesse, anzahl] : packs) m_gebinde[groesse] += anzahl;
    return true;
}

bool CGebindeAufteilung::Versuchen(long menge, long groesse, Packs& packs) const {
    if (menge <= 0) return false;
    if (!HatGebindegroesse(groesse)) groesse = GroessteGebindegroesse();
    // Sizes below 1 would never shrink the quantity.
    const long kleinste = KleinsteGebindegroesse();
    if (kleinste < 1) return false;
    // Each pass starts at a registered size and steps to the next smaller one.
    for (;;) {
        if (groesse < kleinste) return false;
        long anzahl = menge / groesse;
        long rest = menge % groesse;
        if (rest == 0) {
            packs[groesse] += anzahl;
            return true;
        }
        // One pack of this size fewer at a time, the remainder tried with
        // every smaller size, largest first.
        auto at = m_gebinde.find(groesse);
        for (; rest < menge; rest += groesse, --anzahl) {
            for (auto k = std::make_reverse_iterator(at); k != m_gebinde.rend(); ++k) {
                Packs inner;
                if (!Versuchen(rest, k->first, inner)) continue;
                inner[groesse] += anzahl;
                for (const auto& [g, n] : inner) packs[g] += n;
                return true;
            }
        }
        if (at == m_gebinde.begin()) return false;
        groesse = std::prev(at)->first;
    }
}
