#include "core/C_MASTER_PO.h"

#include "core/CDaUtil.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"

C_MASTER_PO::C_MASTER_PO() {
    SetManufacturerName(pelvok::names::MANUFACTURER);
    AddString(pelvok::val::MANUFACTURER, pelvok::names::MANUFACTURER, true);
}

C_MASTER_PO::~C_MASTER_PO() = default;

namespace {

// Rotated types share the article of the unrotated one and get no shortening
// surcharge of their own; beds and the table system price their own sizes.
bool WantsKuerzungsaufpreise(const CPO_QZ& piece) {
    const std::string typ = piece.GetStringGlobal(pelvok::val::TYPE, "", 0);
    const std::string& gedreht = pelvok::names::GEDREHT;
    if (typ.size() >= gedreht.size() && typ.compare(typ.size() - gedreht.size(), gedreht.size(), gedreht) == 0)
        return false;
    return !pelvok::HasTrait(piece.GetClassId(), pelvok::Trait::OWN_SIZE_PRICES);
}

}  // namespace

void C_MASTER_PO::Run() {
    pelvok::RunFrame(__LINE__, "C_MASTER_PO::Run", [&] {
        CPO_MASTERPO::Run();
        GetGraphicObject()->Reset();
        GetGenLines()->Reset();

        AddDouble(pelvok::val::SIDE_WALL_DISTANCE, 10.0, true);
        GetQzInfoCenter()->ApTable_WriteInfoValuesToVariableIndex(this, 5, 2, 1);
        GetBasicTools()->SetPropertyKeysViaAusfBit(this, "", false, false);

        // The host may write the flag; the base run does not use it.
        bool eindringen = false;
        GetBasicTools()->CheckNeighboursAndWriteToTable(this, m_bNachbarCheck, eindringen);

        GetDaUtil()->PrintPositionenArtikelnummerFrontansicht(this);
        if (WantsKuerzungsaufpreise(*this)) GetDaUtil()->Kuerzungsaufpreise(this);

        // The link tables are rebuilt from scratch on every run.
        CSearchLOList fittings;
        fittings.SearchKeyRecursivDown(pelvok::kind::FITTING, this, false, false);
        for (long i = 0; i < fittings.GetCount(); ++i) {
            CPO_QZ* fitting = fittings.GetLO(i);
            if (!fitting) continue;
            if (CJxStringDataTable* links = fitting->GetTableContainer()->GetTablePointer(pelvok::names::LINKFITTINGS))
                links->Reset();
        }
        GetRvTools()->LinkFittingWithBG(this, pelvok::names::FITTING_KORPUS_FRONT,
                                        pelvok::names::FITTING_KORPUS_INNEN, 2);
    });
}
