#pragma once
// Objects with text keys and text values, as the catalogue stores its name maps.

#include <map>
#include <string>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

using TextMap = std::map<std::string, std::string>;

// Every member must hold a text; anything else fails with wrongType at its path.
TextMap readTextMap(const Json::Reader& r);
Json::Value textMapValue(const TextMap& map);

}  // namespace RavuzUzov
