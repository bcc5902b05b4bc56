/*
 * Creates a racer's profile, answers questions about its meter and unfinished problems, and
 * converts it to and from JSON. The profile's own schemaVersion decides which members are read and
 * written: history and the compact trophy list from 3 on, the collection members such as inventory
 * and stickers from 4 on. Writing leaves out what reading can work out again, namely the ids of
 * plain race trophies and race results that match the simulation; fromJson restores them at its
 * end. toJson and encodeStateText apply the same rules, one as a tree and one as text, and must be
 * changed together.
 */
#include "RacerStorage/Profile/ProfileState.h"

#include <algorithm>
#include <tuple>

#include "RacerStorage/Profile/ContentText.h"
#include "RacerStorage/Profile/EconomyText.h"
#include "RacerStorage/Profile/PracticeText.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/JsonText.h"
#include "RavuzUzov/Race/RaceSimulation.h"
#include "RavuzUzov/Race/RaceSimulationError.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

constexpr std::string_view raceTrophyPrefix = "race:";

// Only a trophy stored under its own id is written compactly: the compact form keeps no
// key, so one stored under another key would come back under a different key.
bool isCompactEntry(const std::string& key, const SavedTrophy& trophy) {
    // A trophy kept under the key "a" with the id "race:1" fails the first test and is written in
    // full, key included.
    return key == trophy.id && ProfileState::isCompactRaceTrophy(trophy);
}

// The compactly written trophies in their written order: by award date, then id.
std::vector<const SavedTrophy*> compactRaceTrophies(const std::map<std::string, SavedTrophy>& trophies) {
    // The pointers lead into the caller's map, so they are good only while that map lives and its
    // entries are not removed.
    std::vector<const SavedTrophy*> compact;
    for (const auto& [id, trophy] : trophies) {
        if (isCompactEntry(id, trophy)) compact.push_back(&trophy);
    }
    std::sort(compact.begin(), compact.end(), [](const SavedTrophy* a, const SavedTrophy* b) {
        // Each id equals its map key here, so no two are the same and trophies with equal dates
        // still have one fixed order.
        return std::tie(a->awardedAt.secondsSinceReference, a->id) < std::tie(b->awardedAt.secondsSinceReference, b->id);
    });
    return compact;
}

Json::Value encodeRaceTrophies(const std::map<std::string, SavedTrophy>& trophies) {
    Json::Value out = Json::Value::array();
    for (const auto* trophy : compactRaceTrophies(trophies)) {
        // The id and the tier have no place in the triple: the id follows from the race id, and a
        // compact trophy has no tier. The positions are the format, so decodeRaceTrophies and
        // encodeStateText depend on this order.
        out.push_back(Json::Value::array(
            {Json::encode(trophy->raceID), Json::Value(trophy->courseID), StorageCodec::date(trophy->awardedAt)}));
    }
    return out;
}

std::vector<SavedTrophy> decodeRaceTrophies(const Json::Reader& list) {
    std::vector<SavedTrophy> out;
    const std::size_t n = list.size();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto entry = list.element(i);
        // Reading the three elements first lets a short entry fail with the decoder's own
        // error at the missing element.
        SavedTrophy trophy;
        trophy.raceID = entry.element(0).as<Uuid>();
        trophy.courseID = entry.element(1).string();
        trophy.awardedAt = StorageCodec::readDate(entry.element(2));
        // Exactly three elements are accepted: a missing one fails in the reads above, a fourth
        // fails here.
        if (entry.size() > 3) throw StorageError::invalid("Invalid trophy.");
        // This is the formula that isCompactRaceTrophy tests, so the two have to stay alike for a
        // trophy to be written compactly again.
        trophy.id = std::string(raceTrophyPrefix) + trophy.raceID.text();
        out.push_back(std::move(trophy));
    }
    return out;
}

// An unsettled race's result is derived again on reading: a race without a stored result
// gets the simulated one, a race with one learns whether it is the simulated one. A race
// the simulation refuses stays as read; validation judges it.
void rebuildUnsettledResults(std::map<Uuid, SavedRace>& races) {
    for (auto& [id, race] : races) {
        // A settled race keeps its stored result as it is and is not simulated again.
        if (race.settledAt) continue;
        std::optional<RavuzUzov::RaceSimulationResult> simulated;
        try {
            // Only RaceSimulationError is caught; any other exception leaves fromJson.
            simulated = RavuzUzov::RaceSimulation::run(race.attempt);
        } catch (const RavuzUzov::RaceSimulationError&) {
            continue;
        }
        // No stored result means the writer left it out or there was none. Marking it as derived
        // lets the next write leave it out again.
        if (!race.activeResult) {
            race.activeResult = std::move(simulated);
            race.timelineIsDerived = true;
        } else {
            // A stored result equal to the simulated one can be dropped on the next write from
            // schema 3 on. One that differs stays in activeResult and is written in full, because
            // simulating again would not bring it back.
            race.timelineIsDerived = *race.activeResult == *simulated;
        }
    }
}

}  // namespace

ProfileState::ProfileState(const Uuid& id, ProfileSettings settings, std::uint64_t seed,
                           RavuzUzov::ContentVersions contentVersions, Timestamp updatedAt) {
    // Checked before anything is moved or set, so bad settings throw and no profile comes into
    // being.
    settings.validate();
    schemaVersion = currentSchemaVersion;
    // The parameter hides the member of the same name, so this-> is needed here and for the other
    // members that share a parameter's name.
    this->id = id;
    this->settings = std::move(settings);
    economy = RavuzUzov::EconomyState(0, 0, 0, {});
    generator = RavuzUzov::PracticeGenerator(seed);
    statistics = RavuzUzov::PracticeStatistics();
    this->contentVersions = std::move(contentVersions);
    this->updatedAt = updatedAt;
}

ProfileState ProfileState::copy(const Uuid& newID) const {
    // Everything except the id is carried over, including deletedAt and updatedAt, so the copy of
    // a deleted profile is marked deleted too.
    ProfileState out = *this;
    out.id = newID;
    return out;
}

std::int64_t ProfileState::meterSizeUnits() const {
    // The size is worked out from the wins on each call and not stored, so a change of
    // completedWins changes it at once.
    return RavuzUzov::EconomyState::meterUnits(completedWins);
}

bool ProfileState::isMeterFull() const {
    // Charge beyond the size still counts as full: for a size of 40, both 40 and 45 are full and
    // 39 is not.
    return economy.chargeUnits >= meterSizeUnits();
}

const RavuzUzov::ProblemAttempt* ProfileState::unfinishedProblem(const RavuzUzov::PracticeSelection& selection) const {
    // The current problem comes first, but only if it exists in problems, is not completed and
    // belongs to the selection asked for. If one of these fails, the search goes on to the parked
    // problems.
    if (currentProblemID) {
        const auto current = problems.find(*currentProblemID);
        if (current != problems.end() && !current->second.isCompleted() &&
            current->second.fact().selection() == selection) {
            return &current->second;
        }
    }
    const auto parked = parkedProblemIDs.find(selection);
    if (parked == parkedProblemIDs.end()) return nullptr;
    const auto attempt = problems.find(parked->second);
    // A parked id without an entry in problems gives null, like no parked id at all. The pointer
    // returned leads into problems, so it must not be used after that entry is removed.
    return attempt == problems.end() ? nullptr : &attempt->second;
}

bool ProfileState::isCompactRaceTrophy(const SavedTrophy& trophy) {
    // A trophy with a tier is never compact, since the compact form could not carry the tier.
    return !trophy.tier && trophy.id == std::string(raceTrophyPrefix) + trophy.raceID.text();
}

void fromJson(const Json::Reader& reader, ProfileState& out) {
    using RavuzUzov::PracticeSelection;
    // The schema is read first because it decides which of the later members are expected.
    out.schemaVersion = reader.get<std::int64_t>("schemaVersion");
    const std::int64_t schema = out.schemaVersion;
    out.id = reader.get<Uuid>("id");
    out.settings = reader.get<ProfileSettings>("settings");
    out.economy = reader.get<RavuzUzov::EconomyState>("economy");
    out.generator = reader.get<RavuzUzov::PracticeGenerator>("generator");
    out.statistics = reader.get<RavuzUzov::PracticeStatistics>("statistics");
    // Maps with keys that are not plain text are stored as one flat array of keys and values in
    // turn: [id1, problem1, id2, problem2].
    out.problems = reader.field("problems").alternatingMap<std::map<Uuid, RavuzUzov::ProblemAttempt>>();
    out.currentProblemID = reader.getOptional<Uuid>("currentProblemID");
    out.parkedProblemIDs.clear();
    // The writers leave this member out when it is empty, so its absence means no parked problems.
    if (const auto parked = reader.optionalField("parkedProblemIDs")) {
        out.parkedProblemIDs = parked->alternatingMap<std::map<PracticeSelection, Uuid>>();
    }
    out.selectedVehicleID = reader.getOptional<std::string>("selectedVehicleID");
    out.savingsGoalVehicleID = reader.getOptional<std::string>("savingsGoalVehicleID");
    out.races = reader.field("races").alternatingMap<std::map<Uuid, SavedRace>>();
    out.activeRaceID = reader.getOptional<Uuid>("activeRaceID");
    out.trophies = StorageCodec::decodeTextKeyedMap<SavedTrophy>(reader.field("trophies"));
    out.completedWins = reader.get<std::int64_t>("completedWins");
    out.transactions = reader.field("transactions").alternatingMap<std::map<Uuid, MutationReceipt>>();
    out.acquisitionTransactions = StorageCodec::decodeTextKeyedMap<Uuid>(reader.field("acquisitionTransactions"));
    out.contentVersions = reader.get<RavuzUzov::ContentVersions>("contentVersions");
    out.deletedAt = StorageCodec::readOptionalDate(reader, "deletedAt");
    out.updatedAt = StorageCodec::readDate(reader, "updatedAt");

    // Reset first, so that reading schema 1 or 2 into an object used before leaves no old history
    // behind.
    out.history = ProfileHistory{};
    std::vector<SavedTrophy> compactTrophies;
    if (schema >= 3) {
        out.history = reader.get<ProfileHistory>("history");
        // Held aside until the end, where they are merged with the trophies that were stored in
        // full.
        compactTrophies = decodeRaceTrophies(reader.field("raceTrophies"));
    }

    // Cleared for every schema, because below 4 nothing further down fills these members and
    // values already in out would survive.
    out.inventory.clear();
    out.ownedCosmetics.clear();
    out.shine.clear();
    out.vehicleLooks.clear();
    out.profileLook = CosmeticLook{};
    out.stickers.clear();
    out.counters.clear();
    out.album.clear();
    if (schema >= 4) {
        out.inventory = StorageCodec::decodeTextKeyedMap<std::int64_t>(reader.field("inventory"));
        out.ownedCosmetics = StorageCodec::readTextSet(reader.field("ownedCosmetics"));
        out.shine = StorageCodec::decodeTextKeyedMap<std::int64_t>(reader.field("shine"));
        out.vehicleLooks = StorageCodec::decodeTextKeyedMap<CosmeticLook>(reader.field("vehicleLooks"));
        out.profileLook = reader.get<CosmeticLook>("profileLook");
        out.stickers = StorageCodec::readDateMap(reader.field("stickers"));
        out.counters = StorageCodec::decodeTextKeyedMap<std::int64_t>(reader.field("counters"));
        // Optional even in schema 4, since an empty album is not written.
        out.album = reader.getOptional<std::vector<Postcard>>("album").value_or(std::vector<Postcard>{});
    }

    for (auto& trophy : compactTrophies) {
        // Copied, not moved, because the trophy that goes into the map needs its id as well.
        auto id = trophy.id;
        // emplace refuses a key that is already there, so this catches a trophy listed twice in
        // "raceTrophies" as well as one found in both "raceTrophies" and "trophies".
        if (!out.trophies.emplace(std::move(id), std::move(trophy)).second) {
            throw StorageError::invalid("Duplicate trophy.");
        }
    }
    rebuildUnsettledResults(out.races);
}

Json::Value toJson(const ProfileState& value) {
    // The profile's own version is used, not currentSchemaVersion, so a profile of schema 2 is
    // written back in the form of schema 2.
    const std::int64_t schema = value.schemaVersion;

    Json::Value races = Json::Value::array();
    for (const auto& [id, race] : value.races) {
        races.push_back(Json::encode(id));
        if (schema >= 3 && race.timelineIsDerived && race.activeResult) {
            // The profile is const, so the result is cleared on a copy of the race and the one in
            // memory keeps its result.
            SavedRace stored = race;
            stored.activeResult.reset();
            races.push_back(Json::encode(stored));
        } else {
            races.push_back(Json::encode(race));
        }
    }

    Json::Value trophies = Json::Value::object();
    for (const auto& [id, trophy] : value.trophies) {
        // The same test picks the entries of "raceTrophies", so each trophy is written in one of
        // the two places only. Written in both, it would fail as a duplicate on reading. Below
        // schema 3 there is no compact list and all trophies stay here.
        if (schema >= 3 && isCompactEntry(id, trophy)) continue;
        trophies[id] = Json::encode(trophy);
    }

    Json::ObjectWriter writer;
    writer.put("schemaVersion", value.schemaVersion)
        .put("id", value.id)
        .put("settings", value.settings)
        .put("economy", value.economy)
        .put("generator", value.generator)
        .put("statistics", value.statistics)
        .putValue("problems", Json::alternatingArray(value.problems))
        .putOptional("currentProblemID", value.currentProblemID)
        .putOptional("selectedVehicleID", value.selectedVehicleID)
        .putOptional("savingsGoalVehicleID", value.savingsGoalVehicleID)
        .putValue("races", std::move(races))
        .putOptional("activeRaceID", value.activeRaceID)
        .putValue("trophies", std::move(trophies))
        .put("completedWins", value.completedWins)
        .putValue("transactions", Json::alternatingArray(value.transactions))
        .putValue("acquisitionTransactions", StorageCodec::encodeTextKeyedMap(value.acquisitionTransactions))
        .put("contentVersions", value.contentVersions)
        .putValue("updatedAt", StorageCodec::date(value.updatedAt));
    if (!value.parkedProblemIDs.empty()) {
        writer.putValue("parkedProblemIDs", Json::alternatingArray(value.parkedProblemIDs));
    }
    if (value.deletedAt) writer.putValue("deletedAt", StorageCodec::date(*value.deletedAt));
    if (schema >= 3) {
        writer.put("history", value.history).putValue("raceTrophies", encodeRaceTrophies(value.trophies));
    }
    if (schema >= 4) {
        writer.putValue("inventory", StorageCodec::encodeTextKeyedMap(value.inventory))
            .putValue("ownedCosmetics", StorageCodec::textSet(value.ownedCosmetics))
            .putValue("shine", StorageCodec::encodeTextKeyedMap(value.shine))
            .putValue("vehicleLooks", StorageCodec::encodeTextKeyedMap(value.vehicleLooks))
            .put("profileLook", value.profileLook)
            .putValue("stickers", StorageCodec::dateMap(value.stickers))
            .putValue("counters", StorageCodec::encodeTextKeyedMap(value.counters));
        if (!value.album.empty()) writer.put("album", value.album);
    }
    return writer.take();
}

// Writes the JSON text directly, without building a tree first. The keys stand in byte order, for
// example "schemaVersion", "selectedVehicleID", "settings", which is why members of one schema are
// scattered over several tests. A new member belongs at its sorted place, not at the end.
std::string encodeStateText(const ProfileState& state) {
    // The members of `toJson` above, in the sorted order the tree writes them.
    const std::int64_t schema = state.schemaVersion;
    const auto appendID = [](std::string& text, const Uuid& id) { Json::appendQuoted(text, id); };
    const auto appendString = [](std::string& text, const std::string& value) { Json::appendQuoted(text, value); };
    const auto appendDate = [](std::string& text, Timestamp date) {
        Json::appendReal(text, date.secondsSinceReference);
    };

    // A racer's text grows a little with each commit: room for the last text written on this
    // thread and a little more saves the doublings (and copies) of a string that grows from
    // nothing to tens of kilobytes.
    thread_local std::size_t lastSize = 0;
    std::string out;
    // The first call on a thread reserves 256 bytes; after a text of 40000 bytes the next call
    // reserves 40000 + 5000 + 256 = 45256. A wrong guess costs only memory or a regrowth, not
    // correctness.
    out.reserve(lastSize + lastSize / 8 + 256);
    // This member sorts first and is always written, so each later one can start with its own
    // comma, whichever optional members are left out.
    out += "{\"acquisitionTransactions\":";
    Json::appendTextKeyedMap(out, state.acquisitionTransactions, appendID);
    if (state.activeRaceID) {
        out += ",\"activeRaceID\":";
        Json::appendQuoted(out, *state.activeRaceID);
    }
    // Both conditions are needed to match toJson: the album belongs to schema 4 and is left out
    // when empty.
    if (schema >= 4 && !state.album.empty()) {
        out += ",\"album\":";
        Json::appendList(out, state.album, appendPostcardText);
    }
    out += ",\"completedWins\":";
    Json::appendInteger(out, state.completedWins);
    out += ",\"contentVersions\":";
    appendContentVersionsText(out, state.contentVersions);
    if (schema >= 4) {
        out += ",\"counters\":";
        Json::appendTextKeyedMap(out, state.counters, Json::appendInteger);
    }
    if (state.currentProblemID) {
        out += ",\"currentProblemID\":";
        Json::appendQuoted(out, *state.currentProblemID);
    }
    if (state.deletedAt) {
        out += ",\"deletedAt\":";
        appendDate(out, *state.deletedAt);
    }
    out += ",\"economy\":";
    appendEconomyText(out, state.economy);
    out += ",\"generator\":";
    appendGeneratorText(out, state.generator);
    if (schema >= 3) {
        out += ",\"history\":";
        appendHistoryText(out, state.history);
    }
    out += ",\"id\":";
    Json::appendQuoted(out, state.id);
    if (schema >= 4) {
        out += ",\"inventory\":";
        Json::appendTextKeyedMap(out, state.inventory, Json::appendInteger);
        out += ",\"ownedCosmetics\":";
        Json::appendList(out, state.ownedCosmetics, appendString);
    }
    if (!state.parkedProblemIDs.empty()) {
        out += ",\"parkedProblemIDs\":";
        Json::appendAlternating(out, state.parkedProblemIDs, appendSelectionText, appendID);
    }
    out += ",\"problems\":";
    Json::appendAlternating(out, state.problems, appendID, appendProblemAttemptText);
    if (schema >= 4) {
        out += ",\"profileLook\":";
        appendLookText(out, state.profileLook);
    }
    if (schema >= 3) {
        out += ",\"raceTrophies\":";
        // The list of pointers is a temporary that lives until this call ends, and the trophies it
        // leads to belong to state. Each is written in the order race id, course id, date, as in
        // encodeRaceTrophies.
        Json::appendList(out, compactRaceTrophies(state.trophies), [](std::string& text, const SavedTrophy* trophy) {
            text += '[';
            Json::appendQuoted(text, trophy->raceID);
            text += ',';
            Json::appendQuoted(text, trophy->courseID);
            text += ',';
            Json::appendReal(text, trophy->awardedAt.secondsSinceReference);
            text += ']';
        });
    }
    out += ",\"races\":";
    // The last argument says whether the result is written. Below schema 3 it is always true, so
    // older forms keep each result they have.
    Json::appendAlternating(out, state.races, appendID, [&](std::string& text, const SavedRace& race) {
        // A result the simulation gives again is left out, as in `toJson`.
        appendSavedRaceText(text, race, !(schema >= 3 && race.timelineIsDerived));
    });
    if (state.savingsGoalVehicleID) {
        out += ",\"savingsGoalVehicleID\":";
        Json::appendQuoted(out, *state.savingsGoalVehicleID);
    }
    out += ",\"schemaVersion\":";
    Json::appendInteger(out, state.schemaVersion);
    if (state.selectedVehicleID) {
        out += ",\"selectedVehicleID\":";
        Json::appendQuoted(out, *state.selectedVehicleID);
    }
    out += ",\"settings\":";
    appendSettingsText(out, state.settings);
    if (schema >= 4) {
        out += ",\"shine\":";
        Json::appendTextKeyedMap(out, state.shine, Json::appendInteger);
    }
    out += ",\"statistics\":";
    appendStatisticsText(out, state.statistics);
    if (schema >= 4) {
        out += ",\"stickers\":";
        Json::appendTextKeyedMap(out, state.stickers, appendDate);
    }
    out += ",\"transactions\":";
    Json::appendAlternating(out, state.transactions, appendID, appendReceiptText);
    out += ",\"trophies\":{";
    // Commas depend on what was written, not on the position in the map: if the first two of three
    // trophies are compact, the third is the first one here and gets no comma.
    bool firstTrophy = true;
    for (const auto& [id, trophy] : state.trophies) {
        if (schema >= 3 && isCompactEntry(id, trophy)) continue;
        if (!firstTrophy) out += ',';
        firstTrophy = false;
        Json::appendQuoted(out, id);
        out += ':';
        appendTrophyText(out, trophy);
    }
    out += "},\"updatedAt\":";
    appendDate(out, state.updatedAt);
    if (schema >= 4) {
        out += ",\"vehicleLooks\":";
        Json::appendTextKeyedMap(out, state.vehicleLooks, appendLookText);
    }
    out += '}';
    // Kept for the next call on this thread, whichever profile that call writes.
    lastSize = out.size();
    return out;
}

}  // namespace RacerStorage
