#pragma once
// UTF-8 one scalar at a time: the well-formed sequences are the shortest form of a scalar
// up to U+10FFFF that is not a surrogate; anything else is malformed.

#include <cstddef>
#include <string>
#include <string_view>

namespace RavuzUzov::Utf8 {

// Decodes the scalar starting at byte `at` (which must be inside the text) into
// `scalar`; returns its length in bytes (1 to 4), or 0 when no well-formed sequence
// starts there. `scalar` is unspecified after a 0.
std::size_t decode(std::string_view text, std::size_t at, char32_t& scalar);

// Appends the scalar's shortest form; the caller passes a scalar (at most U+10FFFF).
void append(std::string& out, char32_t scalar);

// Whether the whole text is well-formed UTF-8.
bool isValid(std::string_view text);

}  // namespace RavuzUzov::Utf8
