#pragma once
// The codec's names for headers that only declare a record's coding functions
//     void fromJson(const Json::Reader&, T&);   Json::Value toJson(const T&);
//     std::span<const Json::EnumEntry<E>> rawValues(E);
// without pulling in the JSON library. Sources that code or decode include Json.h.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace RavuzUzov::Json {

using Value = nlohmann::json;

class Reader;

template <class E>
struct EnumEntry {
    E value;
    std::string_view raw;
};

}  // namespace RavuzUzov::Json
