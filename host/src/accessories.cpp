// Accessory entries, the callback list, manufacturer initialisation, planned
// programmes and the range-in list.
#include <algorithm>
#include <set>
#include <utility>

#include "host_internal.h"

// --- callback list ------------------------------------------------------

CQzFunctionCallController* CQzFunctionCallController::GetQzFunctionCallPointer() { return &Workspace().callbacks; }

void CQzFunctionCallController::AddFunction(QzCallback fn) {
    // A null entry could only crash the order build later.
    if (fn) m_functions.push_back(fn);
}

namespace {
constexpr long kBuildOrder = 100;  // the message that builds the order
}  // namespace

void QzHost::CallCallbacks(long message, long second) {
    // Every order build makes the accessory entries anew, so a repeated build
    // does not add up and what is no longer planned drops out.
    if (message == kBuildOrder) Scene().accessories.clear();
    // A copy: a callback may register another one while the list is walked.
    // A callback that throws belongs to no object; the others still run.
    const std::vector<QzCallback> functions = Workspace().callbacks.Functions();
    for (QzCallback fn : functions) {
        try {
            fn(message, second);
        } catch (...) {
            qzi::RecordFailure(nullptr, "Callback");
        }
    }
}

// --- accessories and initialisation ------------------------------------

std::vector<QzAccessoryEntry>& QzHost::Accessories() { return Scene().accessories; }

long QzHost::InitCallCount(const std::string& manufacturer) const {
    auto it = Workspace().initCalls.find(manufacturer);
    return it == Workspace().initCalls.end() ? 0 : it->second;
}

std::string RvTools::ErpVarnokZubehoerMoebelprogAutomatischEintragen(
    const std::string& manufacturer, const std::string& model, const std::string&, const std::string& tag,
    const std::string& name, double quantity, double, double, double, const std::string&, const std::string&,
    const std::string&, const std::string&, const std::string&, const std::string&, const std::string&, long,
    const std::string&, const std::string&, const std::string&, const std::string&, CQzVectorString&,
    const std::string&) {
    // Each call is an entry of its own: two shelf groups of one model are two
    // lines of the order, not one.
    Scene().accessories.push_back(QzAccessoryEntry{manufacturer, model, tag, name, quantity});
    return "";
}

// The driver loads the catalogue itself; what is left here is to count the
// calls so that tests can see the initialisation ran.
void RvTools::DoAllInitStuffForManufacturer(const std::string& manufacturer, long, const std::string&) {
    ++Workspace().initCalls[manufacturer];
}

// --- planned programmes ----------------------------------------------

void CQzInfoCenter::ProgInfoGetPlannedPrograms(CJxStringDataTable& table) {
    table.Reset();
    CPO_QZ* root = GetQzMc()->PointerGetScenePointer();
    if (!root) return;
    std::set<std::pair<std::string, std::string>> seen;
    for (CPO_QZ* child : root->GetChildren()) {
        if (!dynamic_cast<CPO_MASTERPO*>(child)) continue;
        std::pair<std::string, std::string> program{child->GetStringGlobal(10499, "", 0),
                                                    child->GetStringGlobal(10500, "", 0)};
        if (!seen.insert(program).second) continue;
        table.AddRow({program.first, program.second});
    }
}

// --- range-in list -----------------------------------------------------

void CQzRangeInList::SortByGroup() {
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const CQzRangeInEntry& a, const CQzRangeInEntry& b) { return a.group < b.group; });
}

const CQzRangeInEntry* CQzRangeInList::GetEntry(long i) const {
    if (i < 0 || i >= GetCount()) return nullptr;
    return &m_entries[static_cast<size_t>(i)];
}

void CQzRangeInList::GetMembersOfGroup(long group, CSearchLOList& out) const {
    out.Clear();
    for (const CQzRangeInEntry& e : m_entries) {
        if (e.group != group) continue;
        if (CPO_QZ* o = Workspace().controller.SearchLObyGuid(e.guid, -1)) out.Add(o);
    }
}

CQzRangeInList* CQzMc::GetRangeInList(const std::string&) { return &Scene().rangeIn; }

CQzRangeInList& QzHost::RangeInList() { return Scene().rangeIn; }
