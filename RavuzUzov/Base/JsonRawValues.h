#pragma once
// An enumeration's cases and their raw strings, from the one table its header declares:
//     std::span<const RavuzUzov::Json::EnumEntry<E>> rawValues(E);
// For code that names or looks up cases without coding JSON; Json.h reads and writes them.

#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonErrors.h"
#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov::Json {

// The raw string of an enumeration case, from its one table.
template <class E>
std::string_view rawValue(E value) {
    for (const auto& entry : rawValues(E{})) {
        if (entry.value == value) return entry.raw;
    }
    throw EncodeError("enumeration case without a raw value");
}

// The case whose raw string is exactly `raw`, or none.
template <class E>
std::optional<E> enumFromRaw(std::string_view raw) {
    for (const auto& entry : rawValues(E{})) {
        if (entry.raw == raw) return entry.value;
    }
    return std::nullopt;
}

}  // namespace RavuzUzov::Json
