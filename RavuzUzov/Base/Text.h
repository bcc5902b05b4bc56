#pragma once
// Text measures used by the rules. All texts are UTF-8.
// - characters: user-perceived characters (extended grapheme clusters);
// - scalars: Unicode scalar values;
// - bytes: UTF-8 bytes (std::string::size()).
// "Blank" is nothing left after trimming the Unicode space separators and the tab from
// both ends; line breaks are not trimmed.

#include <cstddef>
#include <string>
#include <string_view>

namespace RavuzUzov::Text {

bool isValidUtf8(std::string_view text);

std::size_t characterCount(std::string_view text);
std::size_t scalarCount(std::string_view text);

// Space separators (general category Zs) and the tab.
bool isWhitespace(char32_t scalar);
// Whitespace plus line feed, vertical tab, form feed, carriage return, next line,
// line separator and paragraph separator.
bool isWhitespaceOrNewline(char32_t scalar);

std::string_view trimmingWhitespace(std::string_view text);
std::string_view trimmingWhitespaceAndNewlines(std::string_view text);
bool isBlank(std::string_view text);

// The first `count` scalars of the text (all of it when shorter).
std::string_view prefixScalars(std::string_view text, std::size_t count);
// The first `count` characters of the text (all of it when shorter).
std::string_view prefixCharacters(std::string_view text, std::size_t count);

// Upper case by the locale-independent full Unicode mapping ("ß" becomes "SS"); invalid
// UTF-8 sequences become U+FFFD.
std::string uppercased(std::string_view text);

}  // namespace RavuzUzov::Text
