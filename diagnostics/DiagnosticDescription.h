#pragma once
// The grown-up's description of a problem, bounded to 4000 UTF-16 code units (the
// service's measure) and cut only between whole characters.

#include <cstdint>
#include <string>
#include <string_view>

namespace OrreryDiagnostics::DiagnosticDescription {

inline constexpr std::int64_t limit = 4000;

// UTF-16 code units; an invalid UTF-8 sequence counts as one replacement character.
std::int64_t count(std::string_view text);
// The longest prefix of whole characters (extended grapheme clusters) within the limit;
// a text within it comes back unchanged.
std::string truncate(std::string_view text);

}  // namespace OrreryDiagnostics::DiagnosticDescription
