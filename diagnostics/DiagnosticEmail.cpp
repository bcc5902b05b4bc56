/*
 * Trims texts and checks the shape of an address on decoded UTF-16 units. Both public text
 * functions share one trimming helper, so an address is judged in the same form that trimmed
 * returns.
 */
#include "diagnostics/DiagnosticEmail.h"

#include <unicode/unistr.h>

namespace OrreryDiagnostics::DiagnosticEmail {

namespace {

icu::UnicodeString trimmedUnits(std::string_view text) {
    const auto units = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    int32_t start = 0;
    // Exclusive end. In a text of whitespace alone, start reaches end, the second loop does
    // nothing and the result is empty.
    int32_t end = units.length();
    // Every character of the set is a single UTF-16 unit.
    while (start < end && isWhitespace(units.charAt(start))) ++start;
    while (end > start && isWhitespace(units.charAt(end - 1))) --end;
    return icu::UnicodeString(units, start, end - start);
}

}  // namespace

bool isWhitespace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

std::string trimmed(std::string_view text) {
    std::string out;
    trimmedUnits(text).toUTF8String(out);
    return out;
}

bool isValid(std::string_view text) {
    const icu::UnicodeString address = trimmedUnits(text);
    const int32_t length = address.length();
    if (length == 0) return true;
    if (length > 254) return false;
    // Index of the '@' found so far; -1 means none, and a second one rejects the address.
    int32_t at = -1;
    for (int32_t i = 0; i < length; ++i) {
        const char16_t unit = address.charAt(i);
        if (isWhitespace(unit)) return false;
        if (unit == u'@') {
            if (at >= 0) return false;
            at = i;
        }
    }
    if (at < 0) return false;
    const int32_t localLength = at;
    if (localLength < 1 || localLength > 64) return false;
    const int32_t domainStart = at + 1;
    const int32_t domainLength = length - domainStart;
    if (domainLength < 4) return false;
    // A full stop with at least one unit before it and two after it, inside the domain.
    for (int32_t i = 1; i <= domainLength - 3; ++i) {
        // For the domain "a.bc" the length is 4, so i is only 1 and finds the full stop; in "ab.c"
        // the full stop is at 2, past the last index tried.
        if (address.charAt(domainStart + i) == u'.') return true;
    }
    return false;
}

}  // namespace OrreryDiagnostics::DiagnosticEmail
