/*
 * Provides the containers the host hands to modules: a vector that can refuse duplicates, a ragged
 * string table addressed by column and row, a set of such tables kept by name, and a key search
 * that fills a list of pointers to an object's descendants. The table's reads never fail and
 * return a caller's default outside the filled cells.
 */
#include <algorithm>
#include "host_internal.h"

template <class T>
void CQzVector<T>::Add(const T& v, bool allowDuplicate) {
    // Duplicates are found by a linear scan with operator==, so a refusing Add costs time in the
    // size of the vector.
    if (!allowDuplicate && std::find(m_items.begin(), m_items.end(), v) != m_items.end()) return;
    m_items.push_back(v);
}

template <class T>
void CQzVector<T>::Sort() {
    std::sort(m_items.begin(), m_items.end());
}

template class CQzVector<std::string>;
template class CQzVector<double>;
template class CQzVector<long>;

long CJxStringDataTable::GetRowCount() const { return static_cast<long>(m_rows.size()); }

// Rows may differ in length, so this is the longest row's length: rows [a] and [a,b,c] give 3, and
// no rows give 0.
long CJxStringDataTable::GetColCount() const {
    size_t n = 0;
    for (const auto& r : m_rows) n = std::max(n, r.size());
    return static_cast<long>(n);
}

std::string CJxStringDataTable::GetString(long col, long row, const std::string& def) const {
    if (row < 0 || row >= GetRowCount() || col < 0) return def;
    const auto& r = m_rows[static_cast<size_t>(row)];
    if (col >= static_cast<long>(r.size())) return def;
    return r[static_cast<size_t>(col)];
}

void CJxStringDataTable::Reset() { m_rows.clear(); }

long CJxStringDataTable::AddRow(const std::vector<std::string>& cells) {
    m_rows.push_back(cells);
    return GetRowCount() - 1;
}

// Pads with empty rows and empty cells as needed: column 2 of row 3 in an empty table gives four
// rows, the last with three cells.
void CJxStringDataTable::SetString(long col, long row, const std::string& text) {
    if (row < 0 || col < 0) return;
    while (GetRowCount() <= row) m_rows.emplace_back();
    auto& r = m_rows[static_cast<size_t>(row)];
    if (static_cast<long>(r.size()) <= col) r.resize(static_cast<size_t>(col) + 1);
    r[static_cast<size_t>(col)] = text;
}

bool CJxStringDataTable::ContainsInColumn(long col, const std::string& text) const {
    for (long r = 0; r < GetRowCount(); ++r)
        if (GetString(col, r, "\x01") == text) return true;
    return false;
}

CJxStringDataTable* CTableContainerString::GetTablePointer(const std::string& name) {
    auto it = m_tables.find(name);
    return it == m_tables.end() ? nullptr : &it->second;
}

const CJxStringDataTable* CTableContainerString::GetTablePointer(const std::string& name) const {
    auto it = m_tables.find(name);
    return it == m_tables.end() ? nullptr : &it->second;
}

// A name already present returns its existing table unchanged; only a new name gets an empty one.
CJxStringDataTable* CTableContainerString::CreateTable(const std::string& name) { return &m_tables[name]; }

void CTableContainerString::RemoveTable(const std::string& name) { m_tables.erase(name); }

std::vector<std::string> CTableContainerString::GetNames() const {
    std::vector<std::string> out;
    for (const auto& [n, t] : m_tables) out.push_back(n);
    return out;
}

namespace {
// Reads the host data in place: a search runs over whole pieces on every
// run, and a copy of each child list would cost more than the search.
void CollectWithKey(CPO_QZ* obj, long key, long depthLeft, std::vector<CPO_QZ*>& out) {
    // depthLeft counts the levels still to go down; -1 means no limit and stays -1. obj itself is
    // never tested, only its descendants, in pre-order.
    if (depthLeft == 0) return;
    for (CPO_QZ* c : HostData(obj).childPtrs) {
        if (HostData(c).keys.count(key)) out.push_back(c);
        CollectWithKey(c, key, depthLeft < 0 ? -1 : depthLeft - 1, out);
    }
}
}  // namespace

void CSearchLOList::SearchKeyRecursivDown(long key, CPO_QZ* root, bool, bool) {
    m_items.clear();
    if (root) CollectWithKey(root, key, -1, m_items);
}

void CSearchLOList::SearchKey(CPO_QZ* root, long key, long depth) {
    m_items.clear();
    // Depth 1 collects direct children only, and 0 or less finds nothing.
    if (root && depth > 0) CollectWithKey(root, key, depth, m_items);
}

CPO_QZ* CSearchLOList::GetLO(long i) const {
    if (i < 0 || i >= GetCount()) return nullptr;
    return m_items[static_cast<size_t>(i)];
}
