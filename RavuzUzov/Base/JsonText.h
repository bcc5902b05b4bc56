#pragma once
// The JSON writer's pieces, for a coder that writes part of a large document straight to
// text instead of building its tree first. Each writes exactly the bytes `dump` writes for
// the same value, so the two can be mixed within one document.

#include <cstdint>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {
class Uuid;
}

namespace RavuzUzov::Json {

// `dump(value)` appended to `out`.
void appendText(std::string& out, const Value& value);
// A string value: quoted, with the writer's escapes.
void appendQuoted(std::string& out, std::string_view text);
// A UUID's text form, quoted (without building the text first).
void appendQuoted(std::string& out, const Uuid& id);
void appendInteger(std::string& out, std::int64_t value);
void appendUnsigned(std::string& out, std::uint64_t value);
void appendBool(std::string& out, bool value);
// A real in its shortest round-trip form; a non-finite one is refused (`EncodeError`).
void appendReal(std::string& out, double value);

// A map keyed by text as one object: `dump(encodeTextKeyedMap(map))` when `appendValue`
// writes each mapped value's text. The map's order is the writer's key order.
template <class Map, class AppendValue>
void appendTextKeyedMap(std::string& out, const Map& map, const AppendValue& appendValue) {
    out.push_back('{');
    bool first = true;
    for (const auto& entry : map) {
        if (!first) out.push_back(',');
        first = false;
        appendQuoted(out, entry.first);
        out.push_back(':');
        appendValue(out, entry.second);
    }
    out.push_back('}');
}

// A map with other keys as one array alternating keys and values, in ascending key
// order: `dump(alternatingArray(map))` when the two appenders write each key's and each
// mapped value's text.
template <class Map, class AppendKey, class AppendValue>
void appendAlternating(std::string& out, const Map& map, const AppendKey& appendKey,
                       const AppendValue& appendValue) {
    out.push_back('[');
    bool first = true;
    for (const auto& entry : map) {
        if (!first) out.push_back(',');
        first = false;
        appendKey(out, entry.first);
        out.push_back(',');
        appendValue(out, entry.second);
    }
    out.push_back(']');
}

// A list: `dump(encode(list))` when `appendElement` writes each element's text.
template <class List, class AppendElement>
void appendList(std::string& out, const List& list, const AppendElement& appendElement) {
    out.push_back('[');
    bool first = true;
    for (const auto& element : list) {
        if (!first) out.push_back(',');
        first = false;
        appendElement(out, element);
    }
    out.push_back(']');
}

}  // namespace RavuzUzov::Json
