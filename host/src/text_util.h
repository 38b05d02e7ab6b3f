#pragma once
// Text helpers shared by the host's readers and lookups: ASCII case folding
// and numbers read the same way whatever locale the process runs in.
#include <string>
#include <string_view>

namespace qzi {

// ASCII case only: manufacturer names, file headers and keys are ASCII, and
// a locale must not change what matches.
inline char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

inline std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Upper(c);
    return out;
}

// A decimal number: an optional sign, digits with at most one '.', an
// optional exponent, nothing else. Rounded to the nearest double; beyond
// the largest double it is +-HUGE_VAL, below the smallest denormal +-0.
// False when the text is not of that form.
bool ParseDecimal(std::string_view s, double& out);
// A whole number: an optional sign and digits. False when the text is not
// of that form or the number does not fit.
bool ParseWhole(std::string_view s, long long& out);

}  // namespace qzi
