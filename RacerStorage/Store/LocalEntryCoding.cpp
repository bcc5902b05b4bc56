#include "RacerStorage/Store/LocalEntryCoding.h"

#include "RacerStorage/Profile/StorageCodec.h"

namespace RacerStorage::LocalEntryCoding {

Json::Value uuidSet(const std::set<RavuzUzov::Uuid>& set) {
    // std::set<Uuid> runs in byte order, which is also the order of the upper-case text.
    Json::Value out = Json::Value::array();
    for (const auto& id : set) out.push_back(Json::encode(id));
    return out;
}

std::set<RavuzUzov::Uuid> readUuidSet(const Json::Reader& reader) {
    std::set<RavuzUzov::Uuid> out;
    const std::size_t n = reader.size();
    for (std::size_t i = 0; i < n; ++i) out.insert(reader.element(i).as<RavuzUzov::Uuid>());
    return out;
}

}  // namespace RacerStorage::LocalEntryCoding
