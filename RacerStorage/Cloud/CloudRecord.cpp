/*
 * Stores a record's fields as a list searched by key, and turns a record's system fields into
 * bytes and back. The encoder writes a JSON object of six members, and the decoder takes only an
 * object of exactly six with the same version number, so a change to one needs the matching change
 * in the other. Standard exceptions raised while decoding come out as invalidRecord.
 */
#include "RacerStorage/Cloud/CloudRecord.h"

#include <algorithm>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerStorage {

const CloudFieldValue* CloudRecord::field(std::string_view key) const {
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const auto& entry) { return entry.first == key; });
    // The pointer leads into the fields vector, so a later set that appends can leave it dangling.
    return found == fields.end() ? nullptr : &found->second;
}

void CloudRecord::set(std::string key, CloudFieldValue value) {
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const auto& entry) { return entry.first == key; });
    // Replacing in place matters to equality too: records compare their field lists in order, so
    // the same fields in another order make an unequal record.
    if (found != fields.end()) found->second = std::move(value);
    else fields.emplace_back(std::move(key), std::move(value));
}

namespace {
constexpr std::int64_t systemFieldsVersion = 1;
constexpr std::size_t maximumSystemFieldsBytes = 64 * 1024;
}  // namespace

Bytes encodeSystemFields(const CloudSystemFields& fields) {
    const Json::Value value = Json::ObjectWriter()
                                  .put("version", systemFieldsVersion)
                                  .put("type", fields.recordType)
                                  .put("zone", fields.recordID.zoneID.zoneName)
                                  .put("owner", fields.recordID.zoneID.owner)
                                  .put("name", fields.recordID.recordName)
                                  .put("rev", fields.changeTag)
                                  .take();
    const std::string text = Json::dump(value);
    return Bytes(text.begin(), text.end());
}

CloudSystemFields decodeSystemFields(const Bytes& bytes) {
    // Bounds the input before any parsing: 65536 bytes still pass, 65537 do not.
    if (bytes.empty() || bytes.size() > maximumSystemFieldsBytes) throw CloudSyncError::invalidRecord();
    try {
        const Json::Value value = Json::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 2);
        // The count refuses an object with an extra member, which the reads by name below would
        // not notice.
        if (!value.is_object() || value.size() != 6) throw CloudSyncError::invalidRecord();
        const Json::Reader reader(value);
        if (reader.get<std::int64_t>("version") != systemFieldsVersion) throw CloudSyncError::invalidRecord();
        CloudSystemFields out;
        out.recordType = reader.get<std::string>("type");
        out.recordID.zoneID.zoneName = reader.get<std::string>("zone");
        out.recordID.zoneID.owner = reader.get<std::string>("owner");
        out.recordID.recordName = reader.get<std::string>("name");
        out.changeTag = reader.get<std::string>("rev");
        return out;
    } catch (const CloudSyncError&) {
        // Has to stand before the std::exception handler, because CloudSyncError derives from it
        // and the first matching handler wins.
        throw;
    } catch (const std::exception&) {
        throw CloudSyncError::invalidRecord();
    }
}

}  // namespace RacerStorage
