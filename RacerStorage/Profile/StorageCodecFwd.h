#pragma once
// The store's coding names for headers that only declare a record's coding functions
//     void fromJson(const Json::Reader&, T&);   Json::Value toJson(const T&);
// and hold dates or bytes, without pulling in the JSON library. Sources that code or
// decode include StorageCodec.h.

#include <cstdint>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Base/JsonRawValues.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace RacerStorage {

namespace Json = RavuzUzov::Json;
using RavuzUzov::Timestamp;
using Bytes = std::vector<std::uint8_t>;

}  // namespace RacerStorage
