#include "RavuzUzov/Catalogue/TextMap.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

TextMap readTextMap(const Json::Reader& r) {
    if (!r.isObject()) r.fail(Json::DecodeError::Kind::wrongType, "expected an object of texts");
    TextMap out;
    for (const auto& item : r.value().items()) {
        const Json::Reader member(item.value(), r.path() + "/" + item.key());
        out.emplace(item.key(), member.string());
    }
    return out;
}

Json::Value textMapValue(const TextMap& map) {
    Json::Value out = Json::Value::object();
    for (const auto& [key, value] : map) out[key] = value;
    return out;
}

}  // namespace RavuzUzov
