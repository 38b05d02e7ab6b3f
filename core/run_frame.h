#pragma once
// The frame every Run of the module wraps around its body: a trace line when
// the host's trace is on, and every exception reported to the host's error
// reporter under the operation's name before it travels on.
#include <utility>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif
#include "qzhost/qzhost.h"

namespace pelvok {

#if defined(__cpp_lib_source_location)
using CallSite = std::source_location;
#else
// clang 14 with libstdc++ 12 has no std::source_location; the builtin gives
// the same caller's line when used as a default argument.
struct CallSite {
    static constexpr CallSite current(unsigned line = __builtin_LINE()) noexcept { return CallSite{line}; }
    constexpr unsigned line() const noexcept { return m_line; }
    unsigned m_line = 0;
};
#endif

// line: the line at which the framed function begins (callers pass __LINE__);
// the report's catch line is the line of the RunFrame call itself, so each
// function has its own fixed pair. Returns what the body returns.
template <class F>
decltype(auto) RunFrame(long line, const char* name, F&& body,
                        CallSite handler = CallSite::current()) {
    if (GetTrakon()->IsTraceOn()) Trakon_AddLine2NumberFile(-line);
    try {
        return std::forward<F>(body)();
    } catch (...) {
        QZTC_Handle(line, static_cast<long>(handler.line()), name, -1, "");
        throw;
    }
}

// The same frame for operations that must not pass an exception on (the drop
// alignment of the pieces): the exception is reported and `fallback` returned.
template <class R, class F>
R ReportFrame(long line, const char* name, R fallback, F&& body,
              CallSite handler = CallSite::current()) {
    if (GetTrakon()->IsTraceOn()) Trakon_AddLine2NumberFile(-line);
    try {
        return std::forward<F>(body)();
    } catch (...) {
        QZTC_Handle(line, static_cast<long>(handler.line()), name, -1, "");
        return fallback;
    }
}

}  // namespace pelvok
