/*
 * String helpers for the host API: number-to-text, printf-style formatting, substrings, prefix and
 * suffix tests, replacing, splitting, and reading numbers from text the same way under any locale.
 * The lenient readers atof_QZ and atol_QZ first cut the text down to a plain number with
 * NumberPrefix, then hand it to the strict qzi::ParseDecimal and qzi::ParseWhole, which accept
 * only a whole string of that form and rest on std::from_chars. When a decimal lies outside a
 * double's range, BeyondLargest decides from the digits alone whether it becomes infinity or zero.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <vector>

#include "host_internal.h"
#include "text_util.h"

std::string Qz2String(long v) { return std::to_string(v); }
std::string Qz2String(int v) { return std::to_string(v); }

// Six fixed decimals, then trailing zeros and a bare point are cut: 1.5 prints "1.500000" and
// becomes "1.5", 100.0 becomes "100" because the search for the last non-zero stops at the point,
// and -0.0000001 prints "-0.000000", ends as "-0" and is turned into "0".
std::string Qz2String(double v) {
    if (std::isnan(v)) return "nan";
    // Large enough for "%.6f" of any double (about 320 characters).
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string Qz2String(bool v) { return v ? "true" : "false"; }

std::string qzi::VFormat(const char* format, va_list ap) {
    if (!format) return {};
    va_list ap2;
    // The first vsnprintf uses up ap, so a copy is kept for the second pass that writes.
    va_copy(ap2, ap);
    // A null buffer of size 0 only measures: n is the length without the terminator, negative on a
    // format error, and zero or less yields an empty string.
    const int n = std::vsnprintf(nullptr, 0, format, ap);
    std::string out;
    if (n > 0) {
        // One byte more for the terminator vsnprintf writes; only the n characters are kept.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, ap2);
        out.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(ap2);
    return out;
}

std::string Qz2StringFormat(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string out = qzi::VFormat(format, ap);
    va_end(ap);
    return out;
}

// A start outside the string gives def; a length of zero or less means to the end, and a length
// past the end is cut by substr: QZSubstr("abcdef", 2, 0, d) and QZSubstr("abcdef", 2, 10, d) both
// give "cdef".
std::string QZSubstr(const std::string& s, long start, long len, const std::string& def) {
    if (start < 0 || start >= static_cast<long>(s.size())) return def;
    if (len <= 0) return s.substr(static_cast<size_t>(start));
    return s.substr(static_cast<size_t>(start), static_cast<size_t>(len));
}

namespace {
// Compares b against a from position at; callers check beforehand that b fits in a from there.
bool SameChars(const std::string& a, size_t at, const std::string& b, bool ignoreCase) {
    for (size_t i = 0; i < b.size(); ++i) {
        char x = a[at + i], y = b[i];
        if (ignoreCase ? qzi::Lower(x) != qzi::Lower(y) : x != y) return false;
    }
    return true;
}
std::string ReplaceAll(const std::string& s, const std::string& from, const std::string& to) {
    // An empty pattern would match at every position without advancing, so the text comes back
    // unchanged.
    if (from.empty()) return s;
    std::string out;
    size_t pos = 0;
    while (true) {
        // The search resumes after the replaced match, so matches never overlap and inserted text
        // is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
        size_t hit = s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    out.append(s, pos, std::string::npos);
    return out;
}
// Reads blanks, a sign and digits with one '.' or ','; stops at anything else.
std::string NumberPrefix(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::string out;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    bool point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            out += c;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            out += '.';
        } else {
            break;
        }
    }
    return out;
}
}  // namespace

bool QzStringStartsWith(const std::string& s, const std::string& part, bool ignoreCase) {
    // The size test comes first so SameChars never reads past s; an empty part always matches.
    return part.size() <= s.size() && SameChars(s, 0, part, ignoreCase);
}

bool QzStringEndsWith(const std::string& s, const std::string& part, bool ignoreCase) {
    return part.size() <= s.size() && SameChars(s, s.size() - part.size(), part, ignoreCase);
}

std::string QZStringAsUpperCase(const std::string& s) { return qzi::Upper(s); }

std::string JXReplaceString(const std::string& s, const std::string& from, const std::string& to) {
    return ReplaceAll(s, from, to);
}

std::string QZReplaceStringParts(const std::string& s, const std::string& from, const std::string& to) {
    return ReplaceAll(s, from, to);
}

// Text without leading digits reads as 0, as "kg" and "-" do, while ".5" reads 0.5; the last two
// parameters are not used.
double atof_QZ(const std::string& s, long, const std::string&) {
    double v = 0.0;
    return qzi::ParseDecimal(NumberPrefix(s), v) ? v : 0.0;  // 0 without digits
}

long atol_QZ(const std::string& s, long, const std::string&) {
    // The whole part read as an integer: through a double, longs beyond 2^53
    // would lose their last digits.
    std::string n = NumberPrefix(s);
    // Everything from the point on is dropped, which truncates towards zero: "-3,7" becomes
    // "-3.7", then "-3", then -3, and ".5" leaves no digits and gives 0.
    const size_t point = n.find('.');
    if (point != std::string::npos) n.erase(point);
    long long v = 0;
    if (!qzi::ParseWhole(n, v)) return 0;  // no digits, or beyond a long
    return static_cast<long>(v);
}

void QzSplit(const std::string& s, const std::string& separator, CQzVectorString& out) {
    out.Clear();
    // An empty separator splits nothing: the whole text is the one entry.
    if (separator.empty()) {
        out.Add(s, true);
        return;
    }
    size_t pos = 0;
    while (true) {
        size_t hit = s.find(separator, pos);
        if (hit == std::string::npos) {
            // The part after the last separator is always added, so "a,,b," split at "," gives
            // "a", "", "b" and "", and an empty text gives one empty entry.
            out.Add(s.substr(pos), true);
            return;
        }
        out.Add(s.substr(pos, hit - pos), true);
        pos = hit + separator.size();
    }
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether an unsigned decimal that does not fit a double lies beyond the
// largest one (else below the smallest denormal): its first significant digit
// stands at 10^(lead + exponent - 1).
bool BeyondLargest(std::string_view s) {
    // Clamping lead and exponent to kFar keeps long runs of digits from overflowing while still
    // leaving such values far past either limit.
    constexpr long long kFar = 1'000'000'000'000'000LL;  // far past any double, far from overflowing
    size_t i = 0;
    long long lead = 0;
    bool significant = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        significant = significant || s[i] != '0';
        if (significant) lead = std::min(lead + 1, kFar);
    }
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            if (significant) continue;
            significant = s[i] != '0';
            // Leading fraction zeros move the first digit down: "0.001e-400" ends with lead -2 and
            // exponent -400, so -402 is not above 0 and the value falls below the smallest
            // denormal, while "1e400" gives 1 + 400 and lies beyond the largest.
            if (!significant) lead = std::max(lead - 1, -kFar);
        }
    long long exponent = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        for (; i < s.size() && IsDigit(s[i]); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), kFar);
    }
    return lead + (negative ? -exponent : exponent) > 0;
}

}  // namespace

namespace qzi {

bool ParseDecimal(std::string_view s, double& out) {
    // The sign is taken off here and applied afterwards, because from_chars does not accept a
    // leading '+'.
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    // from_chars alone would also read "inf" and "nan".
    if (s.empty() || !(IsDigit(s.front()) || s.front() == '.')) return false;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // Trailing text such as "1.2x", or a lone "." that from_chars cannot read at all, rejects the
    // whole string.
    if (end != s.data() + s.size()) return false;
    // Out of range, v is set from BeyondLargest rather than from from_chars.
    if (ec == std::errc::result_out_of_range)
        v = BeyondLargest(s) ? HUGE_VAL : 0.0;
    else if (ec != std::errc())
        return false;
    out = negative ? -v : v;
    return true;
}

bool ParseWhole(std::string_view s, long long& out) {
    // from_chars takes '-' but not '+', so '+' is stripped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const size_t sign = !s.empty() && s.front() == '-' ? 1 : 0;
    // A lone sign, or a sign not followed by a digit, is refused here; a value beyond long long
    // makes from_chars fail and the result false.
    if (s.size() == sign || !IsDigit(s[sign])) return false;
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

}  // namespace qzi
