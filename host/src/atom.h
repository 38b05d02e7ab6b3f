#pragma once
// Texts that many objects share: type texts, manufacturers, feature keys,
// assembly names. Each distinct text is kept once for the life of the
// process and an object holds a pointer to it, so comparing two is comparing
// pointers and reading one reads memory all objects share, where a copy per
// object would cost a heap block per object on every pass over a room.
// The set of such texts is bounded by what the modules and the catalogue
// use; the host is single-threaded, and so is the pool.
#include <compare>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

class QzAtom {
public:
    QzAtom();
    // A text converts to its atom.
    QzAtom(std::string_view text);                              // NOLINT
    QzAtom(const std::string& text) : QzAtom(std::string_view(text)) {}  // NOLINT
    QzAtom(const char* text) : QzAtom(std::string_view(text)) {}         // NOLINT

    const std::string& str() const { return *m_text; }
    operator const std::string&() const { return *m_text; }  // NOLINT
    bool empty() const { return m_text->empty(); }
    // Stands for the text within this process (fingerprints, hashing).
    const void* Id() const { return m_text; }

    friend bool operator==(QzAtom a, QzAtom b) { return a.m_text == b.m_text; }
    friend bool operator==(QzAtom a, std::string_view b) { return *a.m_text == b; }
    // Ordered by text, so maps keyed by atoms list their keys as text maps do.
    friend std::strong_ordering operator<=>(QzAtom a, QzAtom b) {
        return a.m_text == b.m_text ? std::strong_ordering::equal : *a.m_text <=> *b.m_text;
    }
    friend std::strong_ordering operator<=>(QzAtom a, std::string_view b) {
        return std::string_view(*a.m_text) <=> b;
    }
    // Exact overloads for texts, so that no text is made an atom to compare.
    friend bool operator==(QzAtom a, const std::string& b) { return *a.m_text == b; }
    friend bool operator==(QzAtom a, const char* b) { return *a.m_text == b; }
    friend std::strong_ordering operator<=>(QzAtom a, const std::string& b) { return *a.m_text <=> b; }
    friend std::strong_ordering operator<=>(QzAtom a, const char* b) {
        return std::string_view(*a.m_text) <=> std::string_view(b);
    }
    friend std::ostream& operator<<(std::ostream& out, QzAtom a) { return out << *a.m_text; }

private:
    const std::string* m_text;
};
