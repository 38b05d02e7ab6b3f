#include "core/C_MASTER_RV.h"

#include "core/module_numbers.h"
#include "core/run_frame.h"

C_MASTER_RV::C_MASTER_RV() {
    SetManufacturerName(pelvok::names::MANUFACTURER);
    AddString(pelvok::val::MANUFACTURER, pelvok::names::MANUFACTURER, true);
}

C_MASTER_RV::~C_MASTER_RV() { RemoveDummyObjekt(); }

// The placeholder is marked and its parent run at once so it vanishes with
// its owner. The parent's run may throw (its own frame has reported it), and
// nothing may leave a destructor, so the run's failure ends here; a parent
// that is itself being deleted is not run, the mark is enough.
void C_MASTER_RV::RemoveDummyObjekt() noexcept {
    try {
        CPO_QZ* dummy = GetDummyObjekt();
        if (!dummy) return;
        dummy->SetDeleteThisLoNextRunFromParentOrCheckToDo(true);
        CPO_QZ* parent = dummy->GetParent();
        SetDummyObjekt(nullptr);
        if (parent && !parent->IsBeingDeleted()) parent->Run();
    } catch (...) {
    }
}

void C_MASTER_RV::Run() {
    pelvok::RunFrame(__LINE__, "C_MASTER_RV::Run", [&] {
        CPO_RV::Run();
        GetGraphicObject()->Reset();
        GetGenLines()->Reset();
    });
}

std::string C_MASTER_RV::GetVerlinktesFittingGuid() const { return m_verlinktesFittingGuid; }

void C_MASTER_RV::SetVerlinktesFittingGuid(const std::string& guid) { m_verlinktesFittingGuid = guid; }

CPO_QZ* C_MASTER_RV::GetDummyObjekt() const { return GetQzMc()->SearchLObyGuid(m_dummyObjektGuid, -1); }

void C_MASTER_RV::SetDummyObjekt(CPO_QZ* obj) {
    if (obj)
        m_dummyObjektGuid = obj->GetGUID();
    else
        m_dummyObjektGuid.clear();
}
