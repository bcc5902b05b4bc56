#include "RavuzUzov/Catalogue/TextMap.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

TextMap readTextMap(const Json::Reader& r) {
    if (!r.isObject()) r.fail(Json::DecodeError::Kind::wrongType, "expected an object of texts");
    TextMap out;
    for (const auto& item : r.value().items()) {
        // A member's path is only worked out for its error (a reader finds its own path by
        // searching the document, so none is made for members that read well).
        if (!item.value().is_string()) (void)Json::Reader(item.value(), r.path() + "/" + item.key()).string();
        out.emplace(item.key(), item.value().get_ref<const std::string&>());
    }
    return out;
}

Json::Value textMapValue(const TextMap& map) {
    Json::Value out = Json::Value::object();
    for (const auto& [key, value] : map) out[key] = value;
    return out;
}

}  // namespace RavuzUzov
