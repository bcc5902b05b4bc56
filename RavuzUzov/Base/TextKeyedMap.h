#pragma once
// Maps keyed by text, coded as one JSON object (key to value); a member holding null is
// refused. The alternating-array form in Json.h is for maps with other keys.

#include <map>
#include <string>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov::Json {

template <class T>
std::map<std::string, T> decodeTextKeyedMap(const Reader& reader) {
    if (!reader.isObject()) reader.fail(DecodeError::Kind::wrongType, "expected an object");
    std::map<std::string, T> out;
    for (const auto& member : reader.value().items()) out.emplace(member.key(), reader.field(member.key()).as<T>());
    return out;
}

template <class T>
Value encodeTextKeyedMap(const std::map<std::string, T>& map) {
    Value out = Value::object();
    for (const auto& [key, mapped] : map) out[key] = encode(mapped);
    return out;
}

}  // namespace RavuzUzov::Json
