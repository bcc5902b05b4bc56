/*
 * Reads and writes race and item tallies as JSON, in two forms that must agree: toJson builds a
 * value tree, and the append functions write the same object straight into a string. Reading
 * checks the counts, writing does not.
 */
#include "RacerStorage/Profile/Tallies.h"

#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/JsonText.h"

namespace RacerStorage {

void fromJson(const Json::Reader& reader, RaceTally& out) {
    out.wins = reader.get<std::int64_t>("wins");
    out.losses = reader.get<std::int64_t>("losses");
    out.ties = reader.get<std::int64_t>("ties");
    // Zero is allowed. The members are assigned before this check, so `out` already holds the
    // refused counts when it throws.
    if (out.wins < 0 || out.losses < 0 || out.ties < 0) throw StorageError::invalid("Invalid race tally.");
}

Json::Value toJson(const RaceTally& value) {
    return Json::ObjectWriter().put("wins", value.wins).put("losses", value.losses).put("ties", value.ties).take();
}

// Wins 2, losses 1, ties 0 give {"losses":1,"ties":0,"wins":2}. A new member has to go into both
// writers, here at its sorted place.
void appendRaceTallyText(std::string& out, const RaceTally& value) {
    // The members of `toJson` above, in the sorted order the tree writes them.
    out += "{\"losses\":";
    Json::appendInteger(out, value.losses);
    out += ",\"ties\":";
    Json::appendInteger(out, value.ties);
    out += ",\"wins\":";
    Json::appendInteger(out, value.wins);
    out += '}';
}

void fromJson(const Json::Reader& reader, ItemTally& out) {
    out.bought = reader.get<std::int64_t>("bought");
    out.used = reader.get<std::int64_t>("used");
    out.returned = reader.get<std::int64_t>("returned");
    // Each count is checked on its own; how they relate, such as used against bought, is not
    // tested.
    if (out.bought < 0 || out.used < 0 || out.returned < 0) throw StorageError::invalid("Invalid item tally.");
}

Json::Value toJson(const ItemTally& value) {
    return Json::ObjectWriter()
        .put("bought", value.bought)
        .put("used", value.used)
        .put("returned", value.returned)
        .take();
}

// The order here is bought, returned, used, unlike the put calls above, whose order does not
// decide the text.
void appendItemTallyText(std::string& out, const ItemTally& value) {
    // The members of `toJson` above, in the sorted order the tree writes them.
    out += "{\"bought\":";
    Json::appendInteger(out, value.bought);
    out += ",\"returned\":";
    Json::appendInteger(out, value.returned);
    out += ",\"used\":";
    Json::appendInteger(out, value.used);
    out += '}';
}

}  // namespace RacerStorage
