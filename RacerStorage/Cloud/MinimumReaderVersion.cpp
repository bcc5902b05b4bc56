// The minimum reader version of a payload. The payload is parsed once, building only the
// members where newer features show; those are then checked against a loose view of the
// state (every other key is ignored, a null optional counts as absent, types are strict),
// and the feature questions are asked from the newest down.

#include <array>
#include <exception>
#include <string_view>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Cloud/CloudValues.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/JsonSieve.h"

namespace RacerStorage::CloudFormat {

namespace {

using Value = RavuzUzov::Json::Value;

// Held per thread: an override set on one thread does not change what another thread sees. Empty
// means the built version applies.
thread_local std::optional<std::int64_t> readerVersionOverride;

// --- The loose view: each check says whether a value has the form the view reads. ---

// A 64-bit signed integer as the codec reads one: a JSON integer in range, never a real.
bool isInteger(const Value& v) {
    // The unsigned case comes first because an unsigned value also answers yes to
    // is_number_integer, and it alone can exceed the signed range: 9223372036854775807 passes,
    // 9223372036854775808 does not.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX);
    return v.is_number_integer();
}

// Call this only on a value that passed isInteger. The cast does not check the range, so a larger
// unsigned number would come out negative.
std::int64_t integer(const Value& v) {
    return v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>()) : v.get<std::int64_t>();
}

// The member under `key`, or null when it is absent or null.
const Value* optionalMember(const Value& object, std::string_view key) {
    // The pointer leads into `object` and holds only while that value lives unchanged.
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

template <class Check>
bool isMapOf(const Value& v, Check&& check) {
    // An empty object passes, since no member is there to fail the check.
    if (!v.is_object()) return false;
    for (const auto& [key, member] : v.items()) {
        (void)key;
        if (!check(member)) return false;
    }
    return true;
}

template <class Check>
bool isArrayOf(const Value& v, Check&& check) {
    if (!v.is_array()) return false;
    for (const auto& element : v) {
        if (!check(element)) return false;
    }
    return true;
}

// Alternating key strings and values; the keys are dropped.
template <class Check>
bool isValuesOf(const Value& v, Check&& check) {
    // An odd length means a key without its value and is refused. This also makes v[i + 1] below
    // stay in range: for ["a", x, "b", y] the check sees x and y.
    if (!v.is_array() || v.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < v.size(); i += 2) {
        if (!v[i].is_string() || !check(v[i + 1])) return false;
    }
    return true;
}

// An optional member passes when absent, null, or of the checked form.
template <class Check>
bool optionalIs(const Value& object, std::string_view key, Check&& check) {
    const Value* member = optionalMember(object, key);
    return member == nullptr || check(*member);
}

// A required member: present, not null, of the checked form.
template <class Check>
bool requiredIs(const Value& object, std::string_view key, Check&& check) {
    const Value* member = optionalMember(object, key);
    return member != nullptr && check(*member);
}

bool isString(const Value& v) { return v.is_string(); }
bool isIntegerMap(const Value& v) { return isMapOf(v, isInteger); }

// All four levels are required because upgradeDepth later reads each of them with no test for
// absence.
bool isUpgradeLevels(const Value& v) {
    return v.is_object() && requiredIs(v, "speed", isInteger) && requiredIs(v, "acceleration", isInteger) &&
           requiredIs(v, "handling", isInteger) && requiredIs(v, "ruggedness", isInteger);
}

// classDepth reads the vehicle of both participants directly, so neither may lack one once an
// attempt is present.
bool isParticipant(const Value& v) { return v.is_object() && requiredIs(v, "vehicleID", isString); }

bool isAttempt(const Value& v) {
    return v.is_object() && requiredIs(v, "player", isParticipant) && requiredIs(v, "rival", isParticipant);
}

bool isRace(const Value& v) {
    return v.is_object() && optionalIs(v, "items", [](const Value& items) { return isArrayOf(items, isString); }) &&
           optionalIs(v, "attempt", isAttempt);
}

bool isReceipt(const Value& v) {
    return v.is_object() && optionalIs(v, "itemsDelta", isIntegerMap) && optionalIs(v, "kind", isString);
}

// A negative count breaks the form, and with it the whole payload: one tally of -1 is enough to
// make the payload count as not understood.
bool isTallyCount(const Value& v) { return isInteger(v) && integer(v) >= 0; }

bool isItemTally(const Value& v) {
    return v.is_object() && requiredIs(v, "bought", isTallyCount) && requiredIs(v, "used", isTallyCount) &&
           requiredIs(v, "returned", isTallyCount);
}

bool isHistory(const Value& v) {
    return v.is_object() && optionalIs(v, "foldedItems", [](const Value& m) { return isMapOf(m, isItemTally); }) &&
           optionalIs(v, "foldedCosmetics", isInteger) && optionalIs(v, "foldedShine", isIntegerMap);
}

// The equipped map is required, though it may be empty, because lookHasNewerSlot and looksDepth
// read it without asking whether it exists.
bool isLook(const Value& v) {
    return v.is_object() && requiredIs(v, "equipped", [](const Value& m) { return isMapOf(m, isString); }) &&
           optionalIs(v, "number", isInteger);
}

bool isEconomy(const Value& v) {
    return v.is_object() && requiredIs(v, "vehicles", [](const Value& m) { return isMapOf(m, isUpgradeLevels); });
}

// The gate in front of Probe, whose methods read members and string references without checking
// types again. Whatever they rely on has to be checked here first. Only the economy with its
// vehicles is required; a payload with nothing else passes and reads as having no newer features
// in the other places. One wrong type in a listed member fails the whole payload.
bool isProbe(const Value& v) {
    return v.is_object() && requiredIs(v, "economy", isEconomy) && optionalIs(v, "inventory", isIntegerMap) &&
           optionalIs(v, "races", [](const Value& a) { return isValuesOf(a, isRace); }) &&
           optionalIs(v, "transactions", [](const Value& a) { return isValuesOf(a, isReceipt); }) &&
           optionalIs(v, "history", isHistory) &&
           optionalIs(v, "ownedCosmetics", [](const Value& a) { return isArrayOf(a, isString); }) &&
           optionalIs(v, "shine", isIntegerMap) &&
           optionalIs(v, "vehicleLooks", [](const Value& m) { return isMapOf(m, isLook); }) &&
           optionalIs(v, "profileLook", isLook) && optionalIs(v, "counters", isIntegerMap) &&
           optionalIs(v, "selectedVehicleID", isString) && optionalIs(v, "savingsGoalVehicleID", isString) &&
           optionalIs(v, "album", [](const Value& a) { return a.is_array(); });
}

// --- What the view reads: the payload's other members (the practice record, the folded
// race tallies, most of a race) are checked as JSON and never built. ---

using RavuzUzov::Json::Sieve;

// A null entry keeps the member with its contents, while a pointer narrows what is kept inside it.
// The sieves refer to one another by address, so an inner one is defined before the one that uses
// it.
const Sieve participantSieve{{{"vehicleID", nullptr}}};
const Sieve attemptSieve{{{"player", &participantSieve}, {"rival", &participantSieve}}};
const Sieve raceSieve{{{"items", nullptr}, {"attempt", &attemptSieve}}};
const Sieve receiptSieve{{{"itemsDelta", nullptr}, {"kind", nullptr}}};
const Sieve historySieve{{{"foldedItems", nullptr}, {"foldedCosmetics", nullptr}, {"foldedShine", nullptr}}};
const Sieve noMembers{};  // the album: only whether it is an array and holds anything
// Every top-level member that isProbe or Probe reads must be listed here. One left out would not
// be built, would look absent to both, and its feature would go unnoticed without an error. The
// same holds for the nested sieves, such as a new member read from a race.
const Sieve payloadSieve{{{"economy", nullptr},
                          {"inventory", nullptr},
                          {"races", &raceSieve},
                          {"transactions", &receiptSieve},
                          {"history", &historySieve},
                          {"ownedCosmetics", nullptr},
                          {"shine", nullptr},
                          {"vehicleLooks", nullptr},
                          {"profileLook", nullptr},
                          {"counters", nullptr},
                          {"selectedVehicleID", nullptr},
                          {"savingsGoalVehicleID", nullptr},
                          {"album", &noMembers}}};

// --- The questions, over a payload that passed `isProbe`. ---

const Value& emptyObject() {
    // A static value, because Probe keeps references to what objectOrEmpty returns; a temporary
    // would be gone by the time a question is asked.
    static const Value empty = Value::object();
    return empty;
}
const Value& emptyArray() {
    static const Value empty = Value::array();
    return empty;
}

// A member that may be missing, read as empty when it is.
const Value& objectOrEmpty(const Value* object, std::string_view key) {
    // Accepting a null object lets callers pass an absent `history` straight in and get an empty
    // result.
    if (object == nullptr) return emptyObject();
    const Value* member = optionalMember(*object, key);
    return member ? *member : emptyObject();
}
const Value& arrayOrEmpty(const Value& object, std::string_view key) {
    const Value* member = optionalMember(object, key);
    return member ? *member : emptyArray();
}

// Only presence counts, not the value: an inventory entry of 0 is still a key. A null is not told
// apart here, unlike in optionalMember, but the maps asked about have passed checks that refuse
// null members.
bool hasKey(const Value& object, std::string_view key) { return object.find(key) != object.end(); }

// The values of an alternating array.
template <class Visit>
bool anyValue(const Value& values, Visit&& visit) {
    // Starts at 1 and steps by 2 to skip the keys: four elements give visits to indexes 1 and 3.
    // An empty array gives false.
    for (std::size_t i = 1; i < values.size(); i += 2) {
        if (visit(values[i])) return true;
    }
    return false;
}

// Asks the feature questions over one parsed payload. It copies nothing: the members are
// references and pointers into the payload, which must outlive the probe. Missing containers read
// as empty ones, so the questions can loop without testing for them; `history` and `profileLook`
// stay pointers because their absence is tested.
struct Probe {
    const Value& root;
    const Value& vehicles;
    const Value& inventory;
    const Value& races;
    const Value& transactions;
    const Value* history;
    const Value& ownedCosmetics;
    const Value& shine;
    const Value& vehicleLooks;
    const Value* profileLook;
    const Value& counters;
    const Value& album;

    explicit Probe(const Value& payload)
        : root(payload),
          vehicles(payload.at("economy").at("vehicles")),
          inventory(objectOrEmpty(&payload, "inventory")),
          races(arrayOrEmpty(payload, "races")),
          transactions(arrayOrEmpty(payload, "transactions")),
          history(optionalMember(payload, "history")),
          ownedCosmetics(arrayOrEmpty(payload, "ownedCosmetics")),
          shine(objectOrEmpty(&payload, "shine")),
          vehicleLooks(objectOrEmpty(&payload, "vehicleLooks")),
          profileLook(optionalMember(payload, "profileLook")),
          counters(objectOrEmpty(&payload, "counters")),
          album(arrayOrEmpty(payload, "album")) {}

    // Null text gives false, so the result of optionalMember can be passed in untested. Text that
    // is there must be a string, which isProbe has made sure of.
    bool startsWith(const Value* text, std::string_view prefix) const {
        return text && text->get_ref<const std::string&>().starts_with(prefix);
    }

    // The slot's key alone decides; the string stored under it is not looked at.
    bool lookHasNewerSlot(const Value& look) const {
        static constexpr std::array<std::string_view, 4> slots = {"bodyKit", "rims", "helmet", "outfit"};
        const Value& equipped = look.at("equipped");
        for (const auto slot : slots) {
            if (hasKey(equipped, slot)) return true;
        }
        return false;
    }

    // Looks at what is owned as well as what is worn, so an unworn "rims-" item is enough for a
    // yes. The slots are tested in each vehicle's look and in the profile's own look.
    bool cosmeticDepth() const {
        static constexpr std::array<std::string_view, 4> prefixes = {"bodykit-", "rims-", "helmet-avatar-",
                                                                     "outfit-avatar-"};
        for (const auto& id : ownedCosmetics) {
            const auto& text = id.get_ref<const std::string&>();
            for (const auto prefix : prefixes) {
                if (text.starts_with(prefix)) return true;
            }
        }
        for (const auto& look : vehicleLooks) {
            if (lookHasNewerSlot(look)) return true;
        }
        return profileLook && lookHasNewerSlot(*profileLook);
    }

    // Legend and pro vehicles show in the same places.
    bool classDepth(std::string_view counter, std::string_view prefix) const {
        // The counter's key is enough, even at a value of 0.
        if (hasKey(counters, counter)) return true;
        for (const auto& [id, levels] : vehicles.items()) {
            (void)levels;
            if (std::string_view(id).starts_with(prefix)) return true;
        }
        // The selected vehicle and the savings goal are tested apart from the owned vehicles, as
        // each may name a vehicle that is not among them.
        if (startsWith(optionalMember(root, "selectedVehicleID"), prefix) ||
            startsWith(optionalMember(root, "savingsGoalVehicleID"), prefix)) {
            return true;
        }
        // Races without an attempt are passed over. In an attempt the rival's vehicle counts as
        // much as the player's, so a "legend-" rival alone is a yes for that prefix.
        return anyValue(races, [&](const Value& race) {
            const Value* attempt = optionalMember(race, "attempt");
            return attempt && (startsWith(&attempt->at("player").at("vehicleID"), prefix) ||
                               startsWith(&attempt->at("rival").at("vehicleID"), prefix));
        });
    }

    // The camera is looked for in each place an item can be named: inventory, race items, receipt
    // deltas and folded tallies. A camera that was used up can have left the inventory and still
    // be named in one of the others.
    bool albumDepth() const {
        static constexpr std::string_view camera = "race-camera";
        if (!album.empty()) return true;
        for (const auto& id : ownedCosmetics) {
            if (id.get_ref<const std::string&>().starts_with("sticker.")) return true;
        }
        if (hasKey(inventory, camera)) return true;
        if (anyValue(races, [&](const Value& race) {
                for (const auto& item : arrayOrEmpty(race, "items")) {
                    if (item.get_ref<const std::string&>() == camera) return true;
                }
                return false;
            })) {
            return true;
        }
        if (anyValue(transactions, [&](const Value& receipt) {
                const Value* kind = optionalMember(receipt, "kind");
                // The delta's sign and size do not matter; a camera entry of -1 counts as much as
                // one of 1. The kind, in contrast, must match in full.
                return hasKey(objectOrEmpty(&receipt, "itemsDelta"), camera) ||
                       (kind && kind->get_ref<const std::string&>() == "removePostcard");
            })) {
            return true;
        }
        return hasKey(objectOrEmpty(history, "foldedItems"), camera);
    }

    bool looksDepth() const {
        if (!ownedCosmetics.empty() || !shine.empty() || !vehicleLooks.empty()) return true;
        // A profile look that is present but has nothing equipped and no number does not count as
        // a use of looks.
        if (profileLook && (!profileLook->at("equipped").empty() || optionalMember(*profileLook, "number"))) return true;
        if (history) {
            const Value* folded = optionalMember(*history, "foldedCosmetics");
            // A folded count of 0 says nothing was folded, so it is treated like an absent one.
            if (folded && integer(*folded) != 0) return true;
        }
        if (!objectOrEmpty(history, "foldedShine").empty()) return true;
        static constexpr std::array<std::string_view, 4> kinds = {"buyCosmetic", "buyShine", "setLook",
                                                                  "setProfileLook"};
        // Receipts are asked as well, so a profile whose owned cosmetics, shine and looks are now
        // empty still counts if one of these purchases or settings is on record.
        return anyValue(transactions, [&](const Value& receipt) {
            const Value* kind = optionalMember(receipt, "kind");
            if (!kind) return false;
            for (const auto k : kinds) {
                if (kind->get_ref<const std::string&>() == k) return true;
            }
            return false;
        });
    }

    bool itemsDepth() const {
        if (!inventory.empty()) return true;
        // Here the member's presence decides: a race with an empty `items` array counts, while an
        // empty inventory above does not. A null member counts as absent. The same goes for
        // `itemsDelta` below.
        if (anyValue(races, [](const Value& race) { return optionalMember(race, "items") != nullptr; })) return true;
        if (anyValue(transactions, [](const Value& r) { return optionalMember(r, "itemsDelta") != nullptr; })) {
            return true;
        }
        return !objectOrEmpty(history, "foldedItems").empty();
    }

    // One level of 4 or more on one vehicle is enough: speed 3 with handling 4 gives true, and 3
    // in all four gives false.
    bool upgradeDepth() const {
        for (const auto& levels : vehicles) {
            for (const char* key : {"speed", "acceleration", "handling", "ruggedness"}) {
                if (integer(levels.at(key)) >= 4) return true;
            }
        }
        return false;
    }

    // The first yes decides, so the order carries the result. A payload with a "legend-" vehicle
    // and a speed of 4 would satisfy both classDepth and upgradeDepth, and gets legendDepthVersion
    // because that question comes earlier. A question for a newer feature belongs above the ones
    // for older features.
    std::int64_t readerVersion() const {
        if (cosmeticDepth()) return cosmeticDepthVersion;
        if (classDepth("bookFrom.legend", "legend-")) return legendDepthVersion;
        if (classDepth("bookFrom.pro", "pro-")) return proDepthVersion;
        if (albumDepth()) return albumDepthVersion;
        if (looksDepth()) return looksDepthVersion;
        if (itemsDepth()) return itemsDepthVersion;
        if (upgradeDepth()) return upgradeDepthVersion;
        // No newer feature was found. This is the same floor the overload without a payload gives
        // from schema 4 on.
        return 2;
    }
};

}  // namespace

std::int64_t supportedReaderVersion() { return readerVersionOverride.value_or(builtReaderVersion); }

// Saves the override in force before replacing it, so scopes can nest: with 5 set outside and 3
// inside, the end of the inner scope brings back 5. This needs scopes to end in reverse order, on
// the thread that began them.
ScopedReaderVersion::ScopedReaderVersion(std::int64_t version) : previous_(readerVersionOverride) {
    readerVersionOverride = version;
}

ScopedReaderVersion::~ScopedReaderVersion() { readerVersionOverride = previous_; }

// The answer from the schema alone, with no look at features: schema 3 gives 1, schema 4 gives 2.
// For the same schema the overload below may give a higher version.
std::int64_t minimumReaderVersion(std::int64_t schemaVersion) { return schemaVersion < 4 ? 1 : 2; }

std::int64_t minimumReaderVersion(std::int64_t schemaVersion, std::span<const std::uint8_t> payload) {
    // Older schemas are answered before parsing, so their payload is not looked at: schema 3 gives
    // 1 even when the bytes are not JSON.
    if (schemaVersion < 4) return 1;
    try {
        const Value root = RavuzUzov::Json::parse(
            std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()), payloadSieve);
        // Valid JSON of an unexpected form gets the same answer as JSON that cannot be parsed.
        // This test must stay ahead of Probe, whose constructor reads the economy's vehicles
        // directly.
        if (!isProbe(root)) return cosmeticDepthVersion;
        return Probe(root).readerVersion();
    } catch (const std::exception&) {
        // Not JSON, too deep, or out of memory: a payload that cannot be understood needs
        // the newest reader.
        return cosmeticDepthVersion;
    }
}

}  // namespace RacerStorage::CloudFormat

namespace RacerStorage {

// Does not validate the revision first. A damaged payload under schema 4 or later therefore gives
// cosmeticDepthVersion and not an error.
std::int64_t ProfileRevision::minimumReaderVersion() const {
    return CloudFormat::minimumReaderVersion(schemaVersion, payload);
}

}  // namespace RacerStorage
