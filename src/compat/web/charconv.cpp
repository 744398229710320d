// The floating-point conversions that emscripten's libc++ lacks (see the charconv header beside this).
#include <charconv>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

namespace {

// Length of the longest prefix of [first, last) that from_chars would read in `fmt`; 0 when none.
size_t numberLength(const char* first, const char* last, chars_format fmt) {
    const char* p = first;
    // Only a minus may lead: "+5" has no digits where they are looked for, so its length is 0.
    if (p < last && *p == '-') ++p;
    // Matches a lower-case word in any letter case, and moves p only when the whole word fits
    // before last.
    auto word = [&](const char* w) {
        const size_t n = strlen(w);
        if (size_t(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (tolower((unsigned char)p[i]) != w[i]) return false;
        p += n;
        return true;
    };
    // "infinity" is tried before "inf", or the long form would stop after three characters.
    if (word("infinity") || word("inf") || word("nan")) return size_t(p - first);
    const char* digitsStart = p;
    while (p < last && isdigit((unsigned char)*p)) ++p;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && isdigit((unsigned char)*p)) ++p;
    }
    // Digits may stand on either side of the point (".5" and "5." both pass), but a lone "." is no
    // number.
    if (p - digitsStart == 0 || (p - digitsStart == 1 && *digitsStart == '.')) return 0;
    const bool scientific = (int(fmt) & int(chars_format::scientific)) != 0;
    const bool fixed = (int(fmt) & int(chars_format::fixed)) != 0;
    const char* mantissaEnd = p;
    if (scientific && p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        const char* expDigits = q;
        while (q < last && isdigit((unsigned char)*q)) ++q;
        // An exponent counts only once it has a digit: "1e+" gives length 1 and leaves "e+"
        // unread.
        if (q > expDigits) p = q;
    }
    if (scientific && !fixed && p == mantissaEnd) return 0;  // scientific alone needs its exponent
    return size_t(p - first);
}

template <class T>
from_chars_result parse(const char* first, const char* last, T& value, chars_format fmt) {
    const size_t n = numberLength(first, last, fmt);
    if (n == 0) return {first, errc::invalid_argument};
    // The range need not end in a zero byte, which strtof and strtod rely on, so they get a copy.
    const string text(first, n);
    errno = 0;
    char* end = nullptr;
    const T v = sizeof(T) == sizeof(float) ? T(strtof(text.c_str(), &end)) : T(strtod(text.c_str(), &end));
    if (end != text.c_str() + n) return {first, errc::invalid_argument};
    // ERANGE alone is not enough: a tiny but nonzero result is kept. Only infinity or zero is
    // reported, and value then stays untouched.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {first + n, errc::result_out_of_range};
    value = v;
    return {first + n, errc()};
}

template <class T>
to_chars_result shortest(char* first, char* last, T value, int maxDigits) {
    char buf[64];
    int len = 0;
    // Adds one significant digit at a time until the text reads back as the same value: 0.1 stops
    // at "0.1", 100 at "1e+02". NaN never equals itself, so it needs its own way out.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        len = snprintf(buf, sizeof buf, "%.*g", digits, double(value));
        const T back = sizeof(T) == sizeof(float) ? T(strtof(buf, nullptr)) : T(strtod(buf, nullptr));
        if (back == value || std::isnan(value)) break;
    }
    // Checked before copying, so a short buffer is left unwritten. No terminating zero is added
    // either.
    if (len < 0 || len > last - first) return {last, errc::value_too_large};
    memcpy(first, buf, size_t(len));
    return {first + len, errc()};
}

}  // namespace

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format fmt) {
    return parse(first, last, value, fmt);
}
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format fmt) {
    return parse(first, last, value, fmt);
}
// 17 significant digits bring back any finite double exactly, and 9 any float, so the loop ends on
// a faithful text.
to_chars_result to_chars(char* first, char* last, double value) { return shortest(first, last, value, 17); }
to_chars_result to_chars(char* first, char* last, float value) { return shortest(first, last, value, 9); }

}  // namespace std
