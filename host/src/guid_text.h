#pragma once
// An object's GUID, kept in the object itself. The host's GUIDs are 38
// characters, past what a std::string keeps inline, so each would be a heap
// block of its own; a run compares every child's creator with its own GUID,
// and in a large room each such block is a trip to memory.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

class QzGuidText {
public:
    static constexpr std::size_t kInline = 38;

    QzGuidText() = default;
    QzGuidText(const QzGuidText& o) { Assign(o.View()); }
    QzGuidText& operator=(const QzGuidText& o) {
        if (this != &o) Assign(o.View());
        return *this;
    }
    // Moves never allocate: a text prepared aside is put in place without a
    // chance to fail, as the tree operations need.
    QzGuidText(QzGuidText&& o) noexcept { Swap(o); }
    QzGuidText& operator=(QzGuidText&& o) noexcept {
        Swap(o);
        return *this;
    }
    void Swap(QzGuidText& o) noexcept {
        char tmp[kInline];
        std::copy_n(m_text, kInline, tmp);
        std::copy_n(o.m_text, kInline, m_text);
        std::copy_n(tmp, kInline, o.m_text);
        std::swap(m_size, o.m_size);
        m_long.swap(o.m_long);
    }
    QzGuidText& operator=(std::string_view s) {
        Assign(s);
        return *this;
    }
    QzGuidText& operator=(const std::string& s) { return *this = std::string_view(s); }
    QzGuidText& operator=(const char* s) { return *this = std::string_view(s); }

    // Texts of other forms (from scene files) are kept as they are.
    std::string_view View() const { return m_long ? std::string_view(*m_long) : std::string_view(m_text, m_size); }
    std::string str() const { return std::string(View()); }
    operator std::string() const { return str(); }  // NOLINT: reads as the text it holds
    bool empty() const { return View().empty(); }
    void clear() { Assign({}); }

    friend bool operator==(const QzGuidText& a, const QzGuidText& b) { return a.View() == b.View(); }
    friend bool operator==(const QzGuidText& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const QzGuidText& a, const char* b) { return a.View() == b; }
    friend std::ostream& operator<<(std::ostream& out, const QzGuidText& g) { return out << g.View(); }

private:
    void Assign(std::string_view s) {
        if (s.size() <= kInline) {
            // Copied before the long text goes: s may point into it.
            char tmp[kInline];
            std::copy_n(s.data(), s.size(), tmp);
            std::copy_n(tmp, s.size(), m_text);
            m_size = static_cast<std::uint8_t>(s.size());
            m_long.reset();
        } else {
            m_long = std::make_unique<std::string>(s);
            m_size = 0;
        }
    }

    char m_text[kInline] = {};
    std::uint8_t m_size = 0;
    std::unique_ptr<std::string> m_long;
};
