/*
 * Exported string helpers for number-to-text conversion, printf-style formatting, substrings,
 * prefix and suffix tests, case change, replacement, number parsing and splitting.
 */
#pragma once
#include <string>
#include "qz_export.h"

class CQzVectorString;

QZ_HOST_API std::string Qz2String(long v);
// A separate int overload, because an int argument converts equally well to long, double and bool,
// and the call would otherwise be ambiguous.
QZ_HOST_API std::string Qz2String(int v);
QZ_HOST_API std::string Qz2String(double v);
QZ_HOST_API std::string Qz2String(bool v);
// format(printf, 1, 2) has the compiler check the variadic arguments against the first parameter.
QZ_HOST_API std::string Qz2StringFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Start below 0 or beyond the length gives def; len 0 means to the end.
QZ_HOST_API std::string QZSubstr(const std::string& s, long start, long len, const std::string& def = "");
QZ_HOST_API bool QzStringStartsWith(const std::string& s, const std::string& part, bool ignoreCase);
QZ_HOST_API bool QzStringEndsWith(const std::string& s, const std::string& part, bool ignoreCase);
QZ_HOST_API std::string QZStringAsUpperCase(const std::string& s);
QZ_HOST_API std::string JXReplaceString(const std::string& s, const std::string& from, const std::string& to);
QZ_HOST_API std::string QZReplaceStringParts(const std::string& s, const std::string& from, const std::string& to);
// line and function default to 0 and empty, so callers may pass only the text.
QZ_HOST_API double atof_QZ(const std::string& s, long line = 0, const std::string& function = "");
QZ_HOST_API long atol_QZ(const std::string& s, long line = 0, const std::string& function = "");
QZ_HOST_API void QzSplit(const std::string& s, const std::string& separator, CQzVectorString& out);
