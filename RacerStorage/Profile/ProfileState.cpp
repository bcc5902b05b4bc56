#include "RacerStorage/Profile/ProfileState.h"

#include <algorithm>
#include <tuple>

#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/JsonText.h"
#include "RavuzUzov/Practice/ProblemAttemptText.h"
#include "RavuzUzov/Race/RaceSimulation.h"
#include "RavuzUzov/Race/RaceSimulationError.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

constexpr std::string_view raceTrophyPrefix = "race:";

// Only a trophy stored under its own id is written compactly: the compact form keeps no
// key, so one stored under another key would come back under a different key.
bool isCompactEntry(const std::string& key, const SavedTrophy& trophy) {
    return key == trophy.id && ProfileState::isCompactRaceTrophy(trophy);
}

Json::Value encodeRaceTrophies(const std::map<std::string, SavedTrophy>& trophies) {
    std::vector<const SavedTrophy*> compact;
    for (const auto& [id, trophy] : trophies) {
        if (isCompactEntry(id, trophy)) compact.push_back(&trophy);
    }
    std::sort(compact.begin(), compact.end(), [](const SavedTrophy* a, const SavedTrophy* b) {
        return std::tie(a->awardedAt.secondsSinceReference, a->id) < std::tie(b->awardedAt.secondsSinceReference, b->id);
    });
    Json::Value out = Json::Value::array();
    for (const auto* trophy : compact) {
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
        if (entry.size() > 3) throw StorageError::invalid("Invalid trophy.");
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
        if (race.settledAt) continue;
        std::optional<RavuzUzov::RaceSimulationResult> simulated;
        try {
            simulated = RavuzUzov::RaceSimulation::run(race.attempt);
        } catch (const RavuzUzov::RaceSimulationError&) {
            continue;
        }
        if (!race.activeResult) {
            race.activeResult = std::move(simulated);
            race.timelineIsDerived = true;
        } else {
            race.timelineIsDerived = *race.activeResult == *simulated;
        }
    }
}

}  // namespace

ProfileState::ProfileState(const Uuid& id, ProfileSettings settings, std::uint64_t seed,
                           RavuzUzov::ContentVersions contentVersions, Timestamp updatedAt) {
    settings.validate();
    schemaVersion = currentSchemaVersion;
    this->id = id;
    this->settings = std::move(settings);
    economy = RavuzUzov::EconomyState(0, 0, 0, {});
    generator = RavuzUzov::PracticeGenerator(seed);
    statistics = RavuzUzov::PracticeStatistics();
    this->contentVersions = std::move(contentVersions);
    this->updatedAt = updatedAt;
}

ProfileState ProfileState::copy(const Uuid& newID) const {
    ProfileState out = *this;
    out.id = newID;
    return out;
}

std::int64_t ProfileState::meterSizeUnits() const {
    return RavuzUzov::EconomyState::meterUnits(completedWins);
}

bool ProfileState::isMeterFull() const {
    return economy.chargeUnits >= meterSizeUnits();
}

const RavuzUzov::ProblemAttempt* ProfileState::unfinishedProblem(const RavuzUzov::PracticeSelection& selection) const {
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
    return attempt == problems.end() ? nullptr : &attempt->second;
}

bool ProfileState::isCompactRaceTrophy(const SavedTrophy& trophy) {
    return !trophy.tier && trophy.id == std::string(raceTrophyPrefix) + trophy.raceID.text();
}

void fromJson(const Json::Reader& reader, ProfileState& out) {
    using RavuzUzov::PracticeSelection;
    out.schemaVersion = reader.get<std::int64_t>("schemaVersion");
    const std::int64_t schema = out.schemaVersion;
    out.id = reader.get<Uuid>("id");
    out.settings = reader.get<ProfileSettings>("settings");
    out.economy = reader.get<RavuzUzov::EconomyState>("economy");
    out.generator = reader.get<RavuzUzov::PracticeGenerator>("generator");
    out.statistics = reader.get<RavuzUzov::PracticeStatistics>("statistics");
    out.problems = reader.field("problems").alternatingMap<std::map<Uuid, RavuzUzov::ProblemAttempt>>();
    out.currentProblemID = reader.getOptional<Uuid>("currentProblemID");
    out.parkedProblemIDs.clear();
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

    out.history = ProfileHistory{};
    std::vector<SavedTrophy> compactTrophies;
    if (schema >= 3) {
        out.history = reader.get<ProfileHistory>("history");
        compactTrophies = decodeRaceTrophies(reader.field("raceTrophies"));
    }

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
        out.album = reader.getOptional<std::vector<Postcard>>("album").value_or(std::vector<Postcard>{});
    }

    for (auto& trophy : compactTrophies) {
        auto id = trophy.id;
        if (!out.trophies.emplace(std::move(id), std::move(trophy)).second) {
            throw StorageError::invalid("Duplicate trophy.");
        }
    }
    rebuildUnsettledResults(out.races);
}

namespace {

constexpr std::string_view problemsKey = "problems";
constexpr std::string_view transactionsKey = "transactions";

// Every member of the stored state but its problems and its receipts ("transactions"),
// which the two writers below add each in its own way.
Json::ObjectWriter membersBesideTransactions(const ProfileState& value) {
    const std::int64_t schema = value.schemaVersion;

    Json::Value races = Json::Value::array();
    for (const auto& [id, race] : value.races) {
        races.push_back(Json::encode(id));
        if (schema >= 3 && race.timelineIsDerived && race.activeResult) {
            SavedRace stored = race;
            stored.activeResult.reset();
            races.push_back(Json::encode(stored));
        } else {
            races.push_back(Json::encode(race));
        }
    }

    Json::Value trophies = Json::Value::object();
    for (const auto& [id, trophy] : value.trophies) {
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
        .putOptional("currentProblemID", value.currentProblemID)
        .putOptional("selectedVehicleID", value.selectedVehicleID)
        .putOptional("savingsGoalVehicleID", value.savingsGoalVehicleID)
        .putValue("races", std::move(races))
        .putOptional("activeRaceID", value.activeRaceID)
        .putValue("trophies", std::move(trophies))
        .put("completedWins", value.completedWins)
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
    return writer;
}

}  // namespace

Json::Value toJson(const ProfileState& value) {
    return membersBesideTransactions(value)
        .putValue(problemsKey, Json::alternatingArray(value.problems))
        .putValue(transactionsKey, Json::alternatingArray(value.transactions))
        .take();
}

std::string encodeStateText(const ProfileState& state) {
    const Json::Value members = membersBesideTransactions(state).take();
    std::string out;
    bool first = true;
    const auto separate = [&] {
        if (!first) out.push_back(',');
        first = false;
    };
    // An alternating map whose values are written straight to text.
    const auto writeMap = [&](std::string_view key, const auto& map, const auto& appendValueText) {
        separate();
        Json::appendQuoted(out, key);
        out += ":[";
        bool firstEntry = true;
        for (const auto& entry : map) {
            if (!firstEntry) out.push_back(',');
            firstEntry = false;
            Json::appendQuoted(out, entry.first.text());
            out.push_back(',');
            appendValueText(out, entry.second);
        }
        out.push_back(']');
    };
    const auto writeProblems = [&] { writeMap(problemsKey, state.problems, RavuzUzov::appendProblemAttemptText); };
    const auto writeTransactions = [&] { writeMap(transactionsKey, state.transactions, appendReceiptText); };
    // The tree's members come in key order; the problems and the receipts go in at their
    // places among them.
    out.push_back('{');
    bool problemsWritten = false;
    bool transactionsWritten = false;
    for (const auto& member : members.items()) {
        const std::string_view key = member.key();
        if (!problemsWritten && key > problemsKey) {
            writeProblems();
            problemsWritten = true;
        }
        if (!transactionsWritten && key > transactionsKey) {
            writeTransactions();
            transactionsWritten = true;
        }
        separate();
        Json::appendQuoted(out, key);
        out.push_back(':');
        Json::appendText(out, member.value());
    }
    if (!problemsWritten) writeProblems();
    if (!transactionsWritten) writeTransactions();
    out.push_back('}');
    return out;
}

}  // namespace RacerStorage
