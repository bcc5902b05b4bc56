/*
 * Reads folded totals from JSON into a ProfileHistory and writes them back by two routes: `toJson`
 * builds a value tree, while `appendHistoryText` appends the finished text straight to a string.
 * Both writers must agree on the keys and on which empty parts they leave out, so a new field has
 * to be added to the reader and to both writers. The text writer also has to keep the keys sorted
 * by hand.
 */
#include "RacerStorage/Profile/ProfileHistory.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RavuzUzov/Base/JsonText.h"

namespace RacerStorage {

void fromJson(const Json::Reader& reader, ProfileHistory& out) {
    out.foldedProblems = reader.get<std::int64_t>("foldedProblems");
    out.foldedLifetimePointsUnits = reader.get<std::int64_t>("foldedLifetimePointsUnits");
    out.foldedReceipts = reader.get<std::int64_t>("foldedReceipts");
    out.foldedPointsUnits = reader.get<std::int64_t>("foldedPointsUnits");
    out.foldedChargeUnits = reader.get<std::int64_t>("foldedChargeUnits");
    out.foldedRaces = StorageCodec::decodeTextKeyedMap<RaceTally>(reader.field("foldedRaces"));
    out.receiptOrder = reader.get<std::vector<RavuzUzov::Uuid>>("receiptOrder");
    out.raceOrder = reader.get<std::vector<RavuzUzov::Uuid>>("raceOrder");
    // Cleared first because `out` may already hold entries: without this, an absent key would
    // leave the old ones in place.
    out.foldedItems.clear();
    if (const auto items = reader.optionalField("foldedItems")) {
        out.foldedItems = StorageCodec::decodeTextKeyedMap<ItemTally>(*items);
    }
    // An absent count reads as 0, the one value for which the writers leave the key out, so a
    // round trip gives back an equal history.
    out.foldedCosmetics = reader.getOptional<std::int64_t>("foldedCosmetics").value_or(0);
    out.foldedShine.clear();
    if (const auto shine = reader.optionalField("foldedShine")) {
        out.foldedShine = StorageCodec::decodeTextKeyedMap<std::int64_t>(*shine);
    }
}

Json::Value toJson(const ProfileHistory& value) {
    Json::ObjectWriter writer;
    writer.put("foldedProblems", value.foldedProblems)
        .put("foldedLifetimePointsUnits", value.foldedLifetimePointsUnits)
        .put("foldedReceipts", value.foldedReceipts)
        .put("foldedPointsUnits", value.foldedPointsUnits)
        .put("foldedChargeUnits", value.foldedChargeUnits)
        .putValue("foldedRaces", StorageCodec::encodeTextKeyedMap(value.foldedRaces))
        .put("receiptOrder", value.receiptOrder)
        .put("raceOrder", value.raceOrder);
    // This condition and the two after it are repeated in `appendHistoryText`; if they drift
    // apart, the two writers give different output for the same history.
    if (!value.foldedItems.empty()) writer.putValue("foldedItems", StorageCodec::encodeTextKeyedMap(value.foldedItems));
    if (value.foldedCosmetics != 0) writer.put("foldedCosmetics", value.foldedCosmetics);
    if (!value.foldedShine.empty()) writer.putValue("foldedShine", StorageCodec::encodeTextKeyedMap(value.foldedShine));
    return writer.take();
}

void appendHistoryText(std::string& out, const ProfileHistory& value) {
    // Gives `appendQuoted` the string-and-id shape that `appendList` is handed below for both id
    // lists.
    const auto appendID = [](std::string& text, const RavuzUzov::Uuid& id) { Json::appendQuoted(text, id); };
    // The members of `toJson` above, in the sorted order the tree writes them.
    out += "{\"foldedChargeUnits\":";
    Json::appendInteger(out, value.foldedChargeUnits);
    // Each later key brings its own leading comma. That works because "foldedChargeUnits" is
    // written unconditionally and comes first.
    if (value.foldedCosmetics != 0) {
        out += ",\"foldedCosmetics\":";
        Json::appendInteger(out, value.foldedCosmetics);
    }
    if (!value.foldedItems.empty()) {
        out += ",\"foldedItems\":";
        Json::appendTextKeyedMap(out, value.foldedItems, appendItemTallyText);
    }
    out += ",\"foldedLifetimePointsUnits\":";
    Json::appendInteger(out, value.foldedLifetimePointsUnits);
    out += ",\"foldedPointsUnits\":";
    Json::appendInteger(out, value.foldedPointsUnits);
    out += ",\"foldedProblems\":";
    Json::appendInteger(out, value.foldedProblems);
    out += ",\"foldedRaces\":";
    Json::appendTextKeyedMap(out, value.foldedRaces, appendRaceTallyText);
    out += ",\"foldedReceipts\":";
    Json::appendInteger(out, value.foldedReceipts);
    if (!value.foldedShine.empty()) {
        out += ",\"foldedShine\":";
        Json::appendTextKeyedMap(out, value.foldedShine, Json::appendInteger);
    }
    // Sorted order puts "raceOrder" before "receiptOrder", unlike the call order in `toJson`. Only
    // the keys are sorted; the ids inside each list keep their own order.
    out += ",\"raceOrder\":";
    Json::appendList(out, value.raceOrder, appendID);
    out += ",\"receiptOrder\":";
    Json::appendList(out, value.receiptOrder, appendID);
    out += '}';
}

}  // namespace RacerStorage
