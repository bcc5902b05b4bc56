#pragma once
// A text as a quoted literal with backslash escapes, the way error payloads appear in an
// error's textual form.

#include <string>

namespace RavuzUzov {

// Between double quotes: \" \\ \' \0 \n \r \t for those characters, \u{XX} (two
// upper-case hexadecimal digits) for the other ASCII control characters. Everything
// else, non-ASCII included, stays as it is, so identifiers read naturally in catalogue
// reports, except a scalar that would join the opening quote or an escape before it, or
// the closing quote after it: that one is written as \u{XXXX} (\u{XXXXXXXX} beyond the
// basic plane) so the literal's bounds stay visible.
std::string quotedLiteral(const std::string& text);

}  // namespace RavuzUzov
