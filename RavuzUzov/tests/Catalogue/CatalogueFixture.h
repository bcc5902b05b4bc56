#pragma once
// The hand-made fixture catalogues under testdata/: a valid content version 1 catalogue
// without depth tables, its asset inventory, and helpers to mutate and decode them.

#include <fstream>
#include <sstream>
#include <string>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/AssetInventory.h"
#include "RavuzUzov/Catalogue/GameContent.h"

namespace RavuzUzov::Fixture {

inline std::string testdataPath(const std::string& name) { return std::string(RACER_TEST_SOURCE_DIR) + "/testdata/" + name; }

inline std::string readText(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream out;
    out << stream.rdbuf();
    return out.str();
}

inline Json::Value json(const std::string& name) { return Json::parse(readText(testdataPath(name))); }

inline Json::Value contentJson() { return json("game-content-v1.json"); }
inline Json::Value inventoryJson() { return json("asset-inventory-v1.json"); }

template <class T>
T decode(const Json::Value& value) {
    return Json::Reader(value).as<T>();
}

inline GameContent content() { return decode<GameContent>(contentJson()); }
// The same catalogue as content version 2 with small depth tables: a garage of two
// standard, one pro and one legend vehicle (standard and pro buyable), six items, and a
// season book of seven seasons from season 2 whose last season drives a legend vehicle.
inline Json::Value depthContentJson() { return json("game-content-v2.json"); }
inline GameContent depthContent() { return decode<GameContent>(depthContentJson()); }
inline AssetInventory inventory() { return decode<AssetInventory>(inventoryJson()); }

}  // namespace RavuzUzov::Fixture
