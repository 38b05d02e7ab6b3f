#pragma once
#include <string>
#include "qzhost/qzhost.h"

// Base of every component, fitting and genline class. Besides the
// manufacturer identity it remembers the fitting linked to its own fitting and
// the placeholder it keeps there, so the placeholder goes when it goes.
class C_MASTER_RV : public CPO_RV {
public:
    C_MASTER_RV();
    ~C_MASTER_RV() override;

    // Host base run, then an empty graphic and no genlines; derived runs
    // build both again.
    void Run() override;

    std::string GetVerlinktesFittingGuid() const;
    void SetVerlinktesFittingGuid(const std::string& guid);
    // The placeholder in the linked fitting, or null when none is recorded or
    // it no longer exists.
    CPO_QZ* GetDummyObjekt() const;
    // Records obj's GUID; null forgets the placeholder.
    void SetDummyObjekt(CPO_QZ* obj);

private:
    void RemoveDummyObjekt() noexcept;

    std::string m_verlinktesFittingGuid;
    std::string m_dummyObjektGuid;
};
