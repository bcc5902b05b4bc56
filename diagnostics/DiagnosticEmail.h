#pragma once
// Whether an optional reply address is acceptable, judged by the service's rules over
// UTF-16 code units, and the one whitespace set by which reports trim their texts.

#include <string>
#include <string_view>

namespace OrreryDiagnostics::DiagnosticEmail {

// Tab, line feed, vertical tab, form feed, carriage return, space, U+00A0, U+1680,
// U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF; not U+0085 or U+200B.
bool isWhitespace(char32_t scalar);

// The text without whitespace of the set at either end.
std::string trimmed(std::string_view text);

// The empty text (after trimming) is valid: the address is optional.
bool isValid(std::string_view text);

}  // namespace OrreryDiagnostics::DiagnosticEmail
