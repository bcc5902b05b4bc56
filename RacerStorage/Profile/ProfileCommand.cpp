/*
 * Turns a command into JSON and back, and also writes it straight to text. The case name links the
 * routes: the payload's variant index gives the kind, the kind gives the name, and reading goes
 * the other way to pick which payload to build. The tree writer, the reader and the text writer
 * each spell out the payload's field names, so a changed field has to be changed in all three.
 * Reading finds the single case name first, then checks that its value is an object, and only then
 * decodes the fields.
 */
#include "RacerStorage/Profile/ProfileCommand.h"
#include "RacerStorage/Profile/PracticeText.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RavuzUzov/Base/JsonText.h"

#include <array>

namespace RacerStorage {

using RavuzUzov::Uuid;
using Kind = ProfileCommand::Kind;

namespace {

// Indexed by the numeric value of Kind, so the order has to match both the enum and the Payload
// variant; "buyShine" is entry 14 in all three. Swapping two entries would still compile but would
// store commands under each other's names. These strings are the coded keys, so renaming one
// changes which stored commands can be read.
constexpr std::array<std::string_view, 18> caseNames = {
    "nextProblem", "submitAnswer", "showAnswer",  "updateSettings",     "setSavingsGoal", "selectVehicle",
    "buyVehicle",  "buyUpgrade",   "startRace",   "settleRace",         "deleteProfile",  "buyItems",
    "startRaceWithItems", "buyCosmetic", "buyShine", "setLook", "setProfileLook", "removePostcard",
};

// Picks the fields at compile time from the payload's type. There is no final else, so a payload
// type without a branch compiles and produces an empty record, which is the intended result only
// for DeleteProfile.
Json::Value encodePayload(const ProfileCommand::Payload& payload) {
    using C = ProfileCommand;
    return std::visit(
        [](const auto& p) -> Json::Value {
            using P = std::decay_t<decltype(p)>;
            Json::ObjectWriter w;
            if constexpr (std::is_same_v<P, C::NextProblem>) {
                w.put("_0", p.selection);
            } else if constexpr (std::is_same_v<P, C::SubmitAnswer>) {
                w.put("problemID", p.problemID).put("answer", p.answer);
            } else if constexpr (std::is_same_v<P, C::ShowAnswer>) {
                w.put("problemID", p.problemID);
            } else if constexpr (std::is_same_v<P, C::UpdateSettings>) {
                w.put("_0", p.settings);
            } else if constexpr (std::is_same_v<P, C::SetSavingsGoal>) {
                w.putOptional("_0", p.vehicleID);
            } else if constexpr (std::is_same_v<P, C::SelectVehicle> || std::is_same_v<P, C::BuyVehicle>) {
                // The two payloads have the same shape, so their records are identical; only the
                // outer case name tells a selection from a purchase.
                w.put("_0", p.vehicleID);
            } else if constexpr (std::is_same_v<P, C::BuyUpgrade>) {
                w.put("vehicleID", p.vehicleID).put("characteristic", p.characteristic).put("toLevel", p.toLevel);
            } else if constexpr (std::is_same_v<P, C::StartRace>) {
                w.put("raceID", p.raceID).put("vehicleID", p.vehicleID).put("seed", p.seed);
            } else if constexpr (std::is_same_v<P, C::SettleRace>) {
                w.put("_0", p.raceID);
            } else if constexpr (std::is_same_v<P, C::DeleteProfile>) {
            } else if constexpr (std::is_same_v<P, C::BuyItems>) {
                // The item map goes through the codec's text-keyed form, matched by
                // decodeTextKeyedMap on the reading side; the two calls have to change together.
                w.putValue("_0", StorageCodec::encodeTextKeyedMap(p.items));
            } else if constexpr (std::is_same_v<P, C::StartRaceWithItems>) {
                w.put("raceID", p.raceID).put("vehicleID", p.vehicleID).put("seed", p.seed).put("items", p.items);
            } else if constexpr (std::is_same_v<P, C::BuyCosmetic>) {
                w.put("_0", p.cosmeticID);
            } else if constexpr (std::is_same_v<P, C::BuyShine>) {
                w.put("vehicleID", p.vehicleID).put("level", p.level);
            } else if constexpr (std::is_same_v<P, C::SetLook>) {
                w.put("vehicleID", p.vehicleID).put("look", p.look);
            } else if constexpr (std::is_same_v<P, C::SetProfileLook>) {
                w.put("_0", p.look);
            } else if constexpr (std::is_same_v<P, C::RemovePostcard>) {
                w.put("_0", p.postcardID);
            }
            return w.take();
        },
        payload);
}

// Builds the payload for a kind already matched by name. Braced initialisation evaluates its
// arguments from left to right, so fields are read in the order written: for submitAnswer,
// "problemID" is read before "answer". That order decides which error is reported when several
// fields are bad.
ProfileCommand::Payload decodePayload(Kind kind, const Json::Reader& r) {
    using C = ProfileCommand;
    switch (kind) {
    case Kind::nextProblem: return C::NextProblem{r.get<RavuzUzov::PracticeSelection>("_0")};
    case Kind::submitAnswer: return C::SubmitAnswer{r.get<Uuid>("problemID"), r.get<std::int64_t>("answer")};
    case Kind::showAnswer: return C::ShowAnswer{r.get<Uuid>("problemID")};
    case Kind::updateSettings: return C::UpdateSettings{r.get<ProfileSettings>("_0")};
    // Read as optional, because a command that clears the goal has no vehicle to name.
    case Kind::setSavingsGoal: return C::SetSavingsGoal{r.getOptional<std::string>("_0")};
    case Kind::selectVehicle: return C::SelectVehicle{r.get<std::string>("_0")};
    case Kind::buyVehicle: return C::BuyVehicle{r.get<std::string>("_0")};
    case Kind::buyUpgrade:
        return C::BuyUpgrade{r.get<std::string>("vehicleID"), r.get<RavuzUzov::VehicleCharacteristic>("characteristic"),
                             r.get<std::int64_t>("toLevel")};
    case Kind::startRace:
        return C::StartRace{r.get<Uuid>("raceID"), r.get<std::string>("vehicleID"), r.get<std::uint64_t>("seed")};
    case Kind::settleRace: return C::SettleRace{r.get<Uuid>("_0")};
    // Reads nothing from the record, so any members inside it are ignored.
    case Kind::deleteProfile: return C::DeleteProfile{};
    case Kind::buyItems: return C::BuyItems{StorageCodec::decodeTextKeyedMap<std::int64_t>(r.field("_0"))};
    case Kind::startRaceWithItems:
        return C::StartRaceWithItems{r.get<Uuid>("raceID"), r.get<std::string>("vehicleID"),
                                     r.get<std::uint64_t>("seed"), r.get<std::vector<std::string>>("items")};
    case Kind::buyCosmetic: return C::BuyCosmetic{r.get<std::string>("_0")};
    case Kind::buyShine: return C::BuyShine{r.get<std::string>("vehicleID"), r.get<std::int64_t>("level")};
    case Kind::setLook: return C::SetLook{r.get<std::string>("vehicleID"), r.get<CosmeticLook>("look")};
    case Kind::setProfileLook: return C::SetProfileLook{r.get<CosmeticLook>("_0")};
    case Kind::removePostcard: return C::RemovePostcard{r.get<Uuid>("_0")};
    }
    // Reached only if kind matches no enumerator. Kinds from kindFromCaseName can't get here,
    // since they are cast from an index below 18.
    r.corrupted("unknown command");
}

}  // namespace

// Uses at(), so a value outside the table throws std::out_of_range instead of reading past its
// end.
std::string_view ProfileCommand::caseName(Kind kind) {
    return caseNames.at(static_cast<std::size_t>(kind));
}

// Compares whole names, case included, and returns the index of the match as a Kind: "startRace"
// gives 8, while "startRaceWithItems" gives 12 and is not taken for its shorter prefix.
std::optional<Kind> ProfileCommand::kindFromCaseName(std::string_view name) {
    for (std::size_t i = 0; i < caseNames.size(); ++i) {
        if (caseNames[i] == name) return static_cast<Kind>(i);
    }
    return std::nullopt;
}

void fromJson(const Json::Reader& reader, ProfileCommand& out) {
    if (!reader.isObject()) reader.fail(Json::DecodeError::Kind::wrongType, "expected an object");
    std::optional<Kind> found;
    std::string key;
    int count = 0;
    // Counts recognised names instead of stopping at the first, so that an ambiguous record can be
    // told apart. One holding "note" and "buyShine" counts 1 and is accepted; one holding
    // "buyShine" and "setLook" counts 2 and is refused.
    for (const auto& member : reader.value().items()) {
        if (const auto kind = ProfileCommand::kindFromCaseName(member.key())) {
            ++count;
            found = kind;
            key = member.key();
        }
    }
    // Also covers a count of 0, where found is still empty. Past this check found and key were set
    // exactly once and belong to the same member, which the dereference below relies on.
    if (count != 1) reader.fail(Json::DecodeError::Kind::wrongType, "Invalid number of keys found, expected one.");
    const auto nested = reader.field(key);
    // Applies to every case, even the one without fields: {"deleteProfile":{}} passes,
    // {"deleteProfile":null} does not.
    if (!nested.isObject()) nested.fail(Json::DecodeError::Kind::wrongType, "expected an object");
    // The only write to out, made after decoding has finished, so a decode that throws leaves the
    // previous payload in place.
    out.payload = decodePayload(*found, nested);
}

Json::Value toJson(const ProfileCommand& value) {
    Json::Value out = Json::Value::object();
    out[std::string(ProfileCommand::caseName(value.kind()))] = encodePayload(value.payload);
    return out;
}

// Appends after whatever out already holds. Field order here differs from encodePayload on
// purpose: that function may put fields in any order, but this text is final, so each branch has
// to list its names sorted.
void appendCommandText(std::string& out, const ProfileCommand& value) {
    // The members of `toJson` and `encodePayload` above, each payload's in the sorted order
    // the tree writes them.
    using C = ProfileCommand;
    // Generic so that the same call can quote names, string ids and Uuids.
    const auto quoted = [&](const auto& text) { Json::appendQuoted(out, text); };
    out += "{";
    quoted(ProfileCommand::caseName(value.kind()));
    out += ":{";
    std::visit(
        [&](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, C::NextProblem>) {
                out += "\"_0\":";
                appendSelectionText(out, p.selection);
            } else if constexpr (std::is_same_v<P, C::SubmitAnswer>) {
                // "answer" sorts before "problemID", although encodePayload puts them the other
                // way round.
                out += "\"answer\":";
                Json::appendInteger(out, p.answer);
                out += ",\"problemID\":";
                quoted(p.problemID);
            } else if constexpr (std::is_same_v<P, C::ShowAnswer>) {
                out += "\"problemID\":";
                quoted(p.problemID);
            } else if constexpr (std::is_same_v<P, C::UpdateSettings>) {
                out += "\"_0\":";
                appendSettingsText(out, p.settings);
            } else if constexpr (std::is_same_v<P, C::SetSavingsGoal>) {
                // With no vehicle the member is left out, giving {"setSavingsGoal":{}}, which the
                // reader's optional lookup accepts as no goal.
                if (p.vehicleID) {
                    out += "\"_0\":";
                    quoted(*p.vehicleID);
                }
            } else if constexpr (std::is_same_v<P, C::SelectVehicle> || std::is_same_v<P, C::BuyVehicle>) {
                out += "\"_0\":";
                quoted(p.vehicleID);
            } else if constexpr (std::is_same_v<P, C::BuyUpgrade>) {
                out += "\"characteristic\":";
                quoted(Json::rawValue(p.characteristic));
                out += ",\"toLevel\":";
                Json::appendInteger(out, p.toLevel);
                out += ",\"vehicleID\":";
                quoted(p.vehicleID);
            } else if constexpr (std::is_same_v<P, C::StartRace>) {
                out += "\"raceID\":";
                quoted(p.raceID);
                out += ",\"seed\":";
                // The seed is a full 64-bit unsigned value, so it needs the unsigned writer;
                // values above the signed maximum would not fit the other one.
                Json::appendUnsigned(out, p.seed);
                out += ",\"vehicleID\":";
                quoted(p.vehicleID);
            } else if constexpr (std::is_same_v<P, C::SettleRace>) {
                out += "\"_0\":";
                quoted(p.raceID);
            } else if constexpr (std::is_same_v<P, C::DeleteProfile>) {
            } else if constexpr (std::is_same_v<P, C::BuyItems>) {
                out += "\"_0\":";
                // p.items is a std::map, so its ids are iterated in ascending order whatever order
                // they were added in.
                Json::appendTextKeyedMap(out, p.items, Json::appendInteger);
            } else if constexpr (std::is_same_v<P, C::StartRaceWithItems>) {
                out += "\"items\":";
                // Unlike the member names, the items are not sorted: the list keeps the order the
                // command was given.
                Json::appendList(out, p.items, [](std::string& text, const std::string& itemID) {
                    Json::appendQuoted(text, itemID);
                });
                out += ",\"raceID\":";
                quoted(p.raceID);
                out += ",\"seed\":";
                Json::appendUnsigned(out, p.seed);
                out += ",\"vehicleID\":";
                quoted(p.vehicleID);
            } else if constexpr (std::is_same_v<P, C::BuyCosmetic>) {
                out += "\"_0\":";
                quoted(p.cosmeticID);
            } else if constexpr (std::is_same_v<P, C::BuyShine>) {
                out += "\"level\":";
                Json::appendInteger(out, p.level);
                out += ",\"vehicleID\":";
                quoted(p.vehicleID);
            } else if constexpr (std::is_same_v<P, C::SetLook>) {
                out += "\"look\":";
                appendLookText(out, p.look);
                out += ",\"vehicleID\":";
                quoted(p.vehicleID);
            } else if constexpr (std::is_same_v<P, C::SetProfileLook>) {
                out += "\"_0\":";
                appendLookText(out, p.look);
            } else if constexpr (std::is_same_v<P, C::RemovePostcard>) {
                out += "\"_0\":";
                quoted(p.postcardID);
            }
        },
        value.payload);
    // Closes the payload record and then the outer one. A DeleteProfile command adds nothing in
    // between and ends up as {"deleteProfile":{}}.
    out += "}}";
}

}  // namespace RacerStorage
