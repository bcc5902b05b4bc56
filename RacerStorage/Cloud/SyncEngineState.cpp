/*
 * Keeps the pending record changes, the pending zone changes and an optional feed token, and
 * carries them through a JSON text and back. Both lists stay in the order of adding and hold no
 * change twice: adding skips a repeat, while reading a text that contains one refuses the whole
 * text. The writer and the reader share their key names and the size limit, so a change to one
 * side needs the same change in the other.
 */
#include "RacerStorage/Cloud/SyncEngineState.h"

#include <algorithm>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerStorage {
namespace {

// Reading accepts this number only, so raising it makes texts saved under the earlier number
// unreadable unless the reader learns to take both.
constexpr std::int64_t engineStateVersion = 1;

[[noreturn]] void refuseState() { throw CloudSyncError::invalidRecord(); }

Json::Value zoneValue(const CloudZoneID& zone) {
    return Json::ObjectWriter().put("zone", zone.zoneName).put("owner", zone.owner).take();
}

CloudZoneID readZone(const Json::Reader& reader) {
    return {reader.get<std::string>("zone"), reader.get<std::string>("owner")};
}

}  // namespace

// Adding a change already pending leaves it at its old place in the list; it does not move to the
// end.
void SyncEngineState::add(const CloudPendingRecordZoneChange& change) {
    if (!contains(change)) recordChanges_.push_back(change);
}

// Removing a change that is not pending does nothing.
void SyncEngineState::remove(const CloudPendingRecordZoneChange& change) { std::erase(recordChanges_, change); }

bool SyncEngineState::contains(const CloudPendingRecordZoneChange& change) const {
    return std::find(recordChanges_.begin(), recordChanges_.end(), change) != recordChanges_.end();
}

void SyncEngineState::add(const CloudPendingDatabaseChange& change) {
    if (std::find(databaseChanges_.begin(), databaseChanges_.end(), change) == databaseChanges_.end()) databaseChanges_.push_back(change);
}

void SyncEngineState::remove(const CloudPendingDatabaseChange& change) { std::erase(databaseChanges_, change); }

std::string SyncEngineState::serialized() const {
    Json::Value records = Json::Value::array();
    for (const auto& change : recordChanges_) {
        Json::Value value = zoneValue(change.recordID.zoneID);
        // The words written here are the only two the reader accepts; the zone list uses the same
        // pair.
        value["kind"] = change.kind == CloudPendingRecordZoneChange::Kind::saveRecord ? "save" : "delete";
        value["name"] = change.recordID.recordName;
        records.push_back(std::move(value));
    }
    Json::Value zones = Json::Value::array();
    for (const auto& change : databaseChanges_) {
        Json::Value value = zoneValue(change.zoneID);
        value["kind"] = change.kind == CloudPendingDatabaseChange::Kind::saveZone ? "save" : "delete";
        zones.push_back(std::move(value));
    }
    Json::Value state = Json::Value::object();
    state["version"] = engineStateVersion;
    state["records"] = std::move(records);
    state["zones"] = std::move(zones);
    // Without a token the key is left out, and the reader takes its absence as no token.
    if (token_) {
        Json::Value token = zoneValue(token_->zone);
        // This is the zone's identity, kept beside the "zone" and "owner" names that zoneValue has
        // already put in the same object.
        token["zoneID"] = token_->zoneIdentity;
        token["since"] = token_->lastSequence;
        state["token"] = std::move(token);
    }
    std::string text = Json::dump(state);
    // Measured on the finished text against the limit the reader applies, so a text returned from
    // here is not refused there for its size.
    if (text.size() > maximumBytes) refuseState();
    return text;
}

SyncEngineState SyncEngineState::deserialized(std::string_view text) {
    // Tested before parsing, so an oversized text costs no parsing work.
    if (text.size() > maximumBytes) refuseState();
    try {
        const Json::Value value = Json::parse(text, 4);
        if (!value.is_object()) refuseState();
        const Json::Reader reader(value);
        if (reader.get<std::int64_t>("version") != engineStateVersion) refuseState();
        SyncEngineState state;
        const Json::Reader records = reader.field("records");
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Json::Reader change = records.element(i);
            const std::string& kind = change.field("kind").string();
            if (kind != "save" && kind != "delete") refuseState();
            const CloudPendingRecordZoneChange read{
                kind == "save" ? CloudPendingRecordZoneChange::Kind::saveRecord : CloudPendingRecordZoneChange::Kind::deleteRecord,
                CloudRecordID{change.get<std::string>("name"), readZone(change)}};
            // Compared with the changes read so far. Pushing a repeat would break the rule that
            // add() keeps for this list.
            if (state.contains(read)) refuseState();
            state.recordChanges_.push_back(read);
        }
        const Json::Reader zones = reader.field("zones");
        for (std::size_t i = 0; i < zones.size(); ++i) {
            const Json::Reader change = zones.element(i);
            const std::string& kind = change.field("kind").string();
            if (kind != "save" && kind != "delete") refuseState();
            const CloudPendingDatabaseChange read{
                kind == "save" ? CloudPendingDatabaseChange::Kind::saveZone : CloudPendingDatabaseChange::Kind::deleteZone,
                readZone(change)};
            if (std::find(state.databaseChanges_.begin(), state.databaseChanges_.end(), read) != state.databaseChanges_.end()) {
                refuseState();
            }
            state.databaseChanges_.push_back(read);
        }
        if (const auto token = reader.optionalField("token")) {
            // Within a token that is present all four texts are required; one missing refuses the
            // whole state and not just the token.
            state.token_ = CloudFeedToken{readZone(*token), token->get<std::string>("zoneID"), token->get<std::string>("since")};
        }
        return state;
    } catch (const CloudSyncError&) {
        // Passes a refusal on as it is. The handler below turns other standard exceptions, such as
        // those from parsing or a missing field, into that same refusal, so a caller has one kind
        // of error to handle. The partly filled state is dropped in both cases.
        throw;
    } catch (const std::exception&) {
        refuseState();
    }
}

}  // namespace RacerStorage
