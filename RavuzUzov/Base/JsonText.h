#pragma once
// The JSON writer's pieces, for a coder that writes part of a large document straight to
// text instead of building its tree first. Each writes exactly the bytes `dump` writes for
// the same value, so the two can be mixed within one document.

#include <cstdint>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov::Json {

// `dump(value)` appended to `out`.
void appendText(std::string& out, const Value& value);
// A string value: quoted, with the writer's escapes.
void appendQuoted(std::string& out, std::string_view text);
void appendInteger(std::string& out, std::int64_t value);
void appendUnsigned(std::string& out, std::uint64_t value);
// A real in its shortest round-trip form; a non-finite one is refused (`EncodeError`).
void appendReal(std::string& out, double value);

}  // namespace RavuzUzov::Json
