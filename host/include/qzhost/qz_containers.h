#pragma once
#include <map>
#include <string>
#include <vector>
#include "qz_export.h"

class CPO_QZ;

// The host's value lists. Add(v, true) keeps duplicates, Add(v, false) skips
// a value already present. Add and Sort are compiled once in the host
// library, for the three element types below, so this header needs no
// <algorithm>.
template <class T>
class CQzVector {
public:
    void Add(const T& v, bool allowDuplicate = true);
    long GetSize() const { return static_cast<long>(m_items.size()); }
    const T& GetAt(long i) const { return m_items.at(static_cast<size_t>(i)); }
    const T& operator[](long i) const { return GetAt(i); }
    void Clear() { m_items.clear(); }
    void Sort();
    const std::vector<T>& Items() const { return m_items; }

private:
    std::vector<T> m_items;
};

extern template class QZ_HOST_API CQzVector<std::string>;
extern template class QZ_HOST_API CQzVector<double>;
extern template class QZ_HOST_API CQzVector<long>;

class CQzVectorString : public CQzVector<std::string> {};
class CQzVectorDouble : public CQzVector<double> {};
class CQzVectorLong : public CQzVector<long> {};

// A table of text cells; reads out of range give the default.
class QZ_HOST_API CJxStringDataTable {
public:
    long GetRowCount() const;
    long GetColCount() const;
    std::string GetString(long col, long row, const std::string& def) const;
    void Reset();
    long AddRow(const std::vector<std::string>& cells = {});
    void SetString(long col, long row, const std::string& text);
    bool ContainsInColumn(long col, const std::string& text) const;
    const std::vector<std::vector<std::string>>& Rows() const { return m_rows; }

private:
    std::vector<std::vector<std::string>> m_rows;
};

// Named string tables of one object.
class QZ_HOST_API CTableContainerString {
public:
    CJxStringDataTable* GetTablePointer(const std::string& name);
    const CJxStringDataTable* GetTablePointer(const std::string& name) const;
    CJxStringDataTable* CreateTable(const std::string& name);
    void RemoveTable(const std::string& name);
    std::vector<std::string> GetNames() const;
    void Clear() { m_tables.clear(); }
    const std::map<std::string, CJxStringDataTable>& Tables() const { return m_tables; }

private:
    std::map<std::string, CJxStringDataTable> m_tables;
};

// Objects found by key, pre-order, children in pair order.
class QZ_HOST_API CSearchLOList {
public:
    void SearchKeyRecursivDown(long key, CPO_QZ* root, bool a, bool b);
    void SearchKey(CPO_QZ* root, long key, long depth);
    long GetCount() const { return static_cast<long>(m_items.size()); }
    CPO_QZ* GetLO(long i) const;
    void Add(CPO_QZ* o) { m_items.push_back(o); }
    void Clear() { m_items.clear(); }

private:
    std::vector<CPO_QZ*> m_items;
};
