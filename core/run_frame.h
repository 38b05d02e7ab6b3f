#pragma once
// The frame every Run of the module wraps around its body: a trace line when
// the host's trace is on, and every exception reported to the host's error
// reporter under the operation's name before it travels on.
#include <source_location>
#include <utility>
#include "qzhost/qzhost.h"

namespace pelvok {

// line: the line at which the framed function begins (callers pass __LINE__);
// the report's catch line is the line of the RunFrame call itself, so each
// function has its own fixed pair. Returns what the body returns.
template <class F>
decltype(auto) RunFrame(long line, const char* name, F&& body,
                        std::source_location handler = std::source_location::current()) {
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
              std::source_location handler = std::source_location::current()) {
    if (GetTrakon()->IsTraceOn()) Trakon_AddLine2NumberFile(-line);
    try {
        return std::forward<F>(body)();
    } catch (...) {
        QZTC_Handle(line, static_cast<long>(handler.line()), name, -1, "");
        return fallback;
    }
}

}  // namespace pelvok
