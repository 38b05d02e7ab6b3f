#pragma once
// The value maps and key sets of an object: a sorted vector with the parts
// of the std::map and std::set interfaces the host uses. An object holds a
// few dozen values of each kind; kept in one block they are read with a
// handful of cache lines instead of one node each, which is what a pass over
// a large room spends its time on.
#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

template <class K, class V>
class QzFlatMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    void clear() { m_items.clear(); }

    // Lookups take anything that compares with a key (an atom's text), so a
    // search never has to make a key.
    template <class Q>
    iterator find(const Q& k) {
        auto it = LowerBound(k);
        return it != m_items.end() && it->first == k ? it : m_items.end();
    }
    template <class Q>
    const_iterator find(const Q& k) const {
        auto it = LowerBound(k);
        return it != m_items.end() && it->first == k ? it : m_items.end();
    }
    template <class Q>
    std::size_t count(const Q& k) const { return find(k) != end() ? 1 : 0; }
    const V& at(const K& k) const {
        auto it = find(k);
        if (it == end()) throw std::out_of_range("QzFlatMap::at");
        return it->second;
    }
    V& operator[](const K& k) {
        auto it = LowerBound(k);
        if (it == m_items.end() || it->first != k) it = m_items.insert(it, value_type(k, V{}));
        return it->second;
    }
    template <class Q>
    std::size_t erase(const Q& k) {
        auto it = find(k);
        if (it == end()) return 0;
        m_items.erase(it);
        return 1;
    }
    bool operator==(const QzFlatMap& o) const { return m_items == o.m_items; }

private:
    template <class Q>
    iterator LowerBound(const Q& k) {
        return std::lower_bound(m_items.begin(), m_items.end(), k,
                                [](const value_type& e, const Q& key) { return e.first < key; });
    }
    template <class Q>
    const_iterator LowerBound(const Q& k) const {
        return std::lower_bound(m_items.begin(), m_items.end(), k,
                                [](const value_type& e, const Q& key) { return e.first < key; });
    }
    std::vector<value_type> m_items;
};

// A key set: sorted, with room for a few keys in the set itself, so that
// the usual handful of keys costs no heap block of its own (a key search
// reads the keys of every object of a piece on each run).
template <class K, std::size_t N = 6>
class QzFlatSet {
public:
    using key_type = K;
    using const_iterator = const K*;
    using iterator = const_iterator;

    QzFlatSet() = default;
    QzFlatSet(const QzFlatSet& o) { *this = o; }
    QzFlatSet& operator=(const QzFlatSet& o) {
        if (this == &o) return *this;
        clear();
        for (const K& k : o) insert(k);
        return *this;
    }

    const_iterator begin() const { return Data(); }
    const_iterator end() const { return Data() + m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    void clear() {
        m_size = 0;
        m_onHeap = false;
        m_heap.clear();
    }
    std::size_t count(const K& k) const { return std::binary_search(begin(), end(), k) ? 1 : 0; }
    void insert(const K& k) {
        const K* at = std::lower_bound(begin(), end(), k);
        if (at != end() && *at == k) return;
        const std::size_t i = static_cast<std::size_t>(at - begin());
        if (!m_onHeap && m_size < N) {
            std::copy_backward(m_inline.begin() + static_cast<long>(i), m_inline.begin() + static_cast<long>(m_size),
                               m_inline.begin() + static_cast<long>(m_size) + 1);
            m_inline[i] = k;
            ++m_size;
            return;
        }
        if (!m_onHeap) {
            m_heap.assign(m_inline.begin(), m_inline.begin() + static_cast<long>(m_size));
            m_onHeap = true;
        }
        m_heap.insert(m_heap.begin() + static_cast<long>(i), k);
        m_size = m_heap.size();
    }
    std::size_t erase(const K& k) {
        const K* at = std::lower_bound(begin(), end(), k);
        if (at == end() || *at != k) return 0;
        const std::size_t i = static_cast<std::size_t>(at - begin());
        if (m_onHeap) {
            m_heap.erase(m_heap.begin() + static_cast<long>(i));
        } else {
            std::copy(m_inline.begin() + static_cast<long>(i) + 1, m_inline.begin() + static_cast<long>(m_size),
                      m_inline.begin() + static_cast<long>(i));
        }
        --m_size;
        return 1;
    }
    bool operator==(const QzFlatSet& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

private:
    const K* Data() const { return m_onHeap ? m_heap.data() : m_inline.data(); }

    std::array<K, N> m_inline{};
    std::size_t m_size = 0;
    bool m_onHeap = false;
    std::vector<K> m_heap;  // all keys, once there were more than N
};
