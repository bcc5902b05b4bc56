// The whole-state check every stored, loaded, reduced, received or imported state passes.
// The rules run in a fixed order and the first failure ends the check, so a state always
// gets the same message. Sums over folded totals use checked arithmetic: a crafted file
// with tallies near the 64-bit limits is refused with the message of the step that sums.

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StateTextReader.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/Text.h"
#include "RavuzUzov/Catalogue/ContentIssue.h"
#include "RavuzUzov/Catalogue/StickerDefinition.h"
#include "RavuzUzov/Race/RaceSimulation.h"

namespace RacerStorage {

using RavuzUzov::RaceOutcome;
using RavuzUzov::Uuid;

namespace {

// Every rule broken in this file ends here, apart from the schema version test and the rules that
// members check in their own validate(). Because it never returns, code after an `if (...)
// fail(...)` can rely on the tested condition, as add() does when it reads the sum.
[[noreturn]] void fail(const char* message) {
    throw StorageError::invalid(message);
}

// Adds `b` to `a`, failing with `message` when the sum leaves the 64-bit range.
void add(std::int64_t& a, std::int64_t b, const char* message) {
    // An overflowing sum comes back empty instead of wrapping: INT64_MAX plus 1 fails with the
    // caller's message, and `a` keeps its old value.
    const auto sum = RavuzUzov::checkedAdd(a, b);
    if (!sum) fail(message);
    a = *sum;
}

// The limit counts characters, not bytes. The function is handed by name to std::all_of below, so
// a second overload of it in this namespace would make those calls ambiguous.
bool isValidIdentifier(const std::string& text) {
    return RavuzUzov::ContentValidation::isValidIdentifier(text) && RavuzUzov::Text::characterCount(text) <= 80;
}

// A vehicle that is not owned counts as unfinished. All four levels have to be exactly 5, so 5, 5,
// 5 and 4 does not complete a vehicle.
bool hasAllLevelsAtFive(const RavuzUzov::EconomyState& economy, const std::string& vehicleID) {
    const auto found = economy.vehicles.find(vehicleID);
    if (found == economy.vehicles.end()) return false;
    const auto& l = found->second;
    return l.speed == 5 && l.acceleration == 5 && l.handling == 5 && l.ruggedness == 5;
}

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// True when the list names each key of the map exactly once, in whatever order. For the keys A and
// B, the list A, A has the right length but shrinks to one entry in the set and is refused. With
// equal sizes and no duplicates, finding each key in the list is enough to prove that the list has
// no extra id.
template <class Map, class List>
bool sameIDs(const Map& map, const List& list) {
    if (map.size() != list.size()) return false;
    std::set<Uuid> listed(list.begin(), list.end());
    if (listed.size() != list.size()) return false;
    for (const auto& [key, value] : map) {
        if (!listed.contains(key)) return false;
    }
    return true;
}

bool isPlayerWin(const SavedRace& race) {
    return race.summary.outcome == RaceOutcome::playerWin;
}

// The id a tier trophy must carry, for example "tier:2". As checkIdentities ties each trophy's map
// key to its id, a state can hold at most one trophy per tier.
std::string tierID(std::int64_t tier) {
    return "tier:" + std::to_string(tier);
}

// Each value repeats the id it is filed under, and the two must agree, because later rules look a
// value up by its key and then trust the id inside it.
void checkIdentities(const ProfileState& s) {
    const char* message = "Invalid profile identities or ownership receipts.";
    if (s.completedWins < 0) fail(message);
    for (const auto& [id, attempt] : s.problems) {
        if (attempt.id() != id) fail(message);
    }
    for (const auto& [id, race] : s.races) {
        // The attempt carries the race id as text. simulatedSummary files its kept summaries under
        // that text.
        if (race.id != id || race.attempt.id != id.text()) fail(message);
    }
    for (const auto& [id, receipt] : s.transactions) {
        if (receipt.commandID != id) fail(message);
    }
    for (const auto& [id, trophy] : s.trophies) {
        if (trophy.id != id) fail(message);
    }
    // Equal sizes, plus every key below being an owned vehicle, make the two maps cover the same
    // vehicles. An owned vehicle without a purchase entry therefore fails here, and validate()
    // later checks the receipt each entry names.
    if (s.acquisitionTransactions.size() != s.economy.vehicles.size()) fail(message);
    for (const auto& [vehicleID, commandID] : s.acquisitionTransactions) {
        if (!s.economy.vehicles.contains(vehicleID)) fail(message);
    }
}

void checkHistory(const ProfileState& s) {
    const auto& h = s.history;
    // Schema 2 has no folded history, so anything but the default value is refused. Returning here
    // also skips the order lists, which are empty in that schema even when the state has receipts
    // and races.
    if (s.schemaVersion == 2) {
        if (h != ProfileHistory{}) fail("Schema 2 cannot carry history.");
        return;
    }
    const char* message = "Invalid folded history.";
    // The order lists hold the age order that maps sorted by id cannot give, so they must name
    // exactly the receipts and races still kept.
    if (!sameIDs(s.transactions, h.receiptOrder) || !sameIDs(s.races, h.raceOrder)) fail(message);
    if (h.foldedProblems < 0 || h.foldedReceipts < 0 || h.foldedLifetimePointsUnits < 0) fail(message);
    for (const auto& [courseID, tally] : h.foldedRaces) {
        // A folded course id is held only to a length of 1 to 80 characters, not to the stricter
        // identifier rule used for items and cosmetics.
        const auto length = RavuzUzov::Text::characterCount(courseID);
        if (length < 1 || length > 80) fail(message);
    }
}

// The trophy rules, trophy by trophy, and for schema 3 the folded wins per course.
void checkTrophies(const ProfileState& s) {
    const char* message = "Invalid trophy.";
    std::map<std::string, std::int64_t> foldedTrophiesByCourse;
    for (const auto& [id, trophy] : s.trophies) {
        const auto race = s.races.find(trophy.raceID);
        // While the race is still kept, the trophy is checked against the race itself: settled,
        // won by the player and run on the same course. Only a trophy whose race has been folded
        // away reaches the schema rules further down.
        if (race != s.races.end()) {
            const auto& r = race->second;
            if (!r.isSettled() || !isPlayerWin(r) || trophy.courseID != r.attempt.course.id) fail(message);
            if (!trophy.tier) {
                if (trophy.id != "race:" + trophy.raceID.text()) fail(message);
            } else if (r.progression.completedTier != trophy.tier || trophy.id != tierID(*trophy.tier)) {
                fail(message);
            }
            continue;
        }
        // Computed before the schema rules because they read `*trophy.tier` only after this has
        // held; the `||` chains stop at `!tierInRange` when the tier is empty.
        const bool tierInRange = trophy.tier && *trophy.tier >= 1 && *trophy.tier <= 3;
        if (s.schemaVersion == 4) {
            // Schema 4 keeps no trophy without a tier once its race is folded. A tier trophy is
            // then backed only by its course, whose folded tally needs at least one win.
            const auto folded = s.history.foldedRaces.find(trophy.courseID);
            if (!tierInRange || folded == s.history.foldedRaces.end() || folded->second.wins <= 0 ||
                trophy.id != tierID(*trophy.tier)) {
                fail(message);
            }
        } else if (s.schemaVersion == 3) {
            // In schema 3 the trophy of a folded race needs a "race:" trophy without a tier for
            // the same race and course. A tierless trophy filed under that id finds itself here,
            // while a tier trophy needs the other one beside it.
            const auto raceTrophy = s.trophies.find("race:" + trophy.raceID.text());
            if (raceTrophy == s.trophies.end() || raceTrophy->second.tier ||
                raceTrophy->second.courseID != trophy.courseID) {
                fail(message);
            }
            if (!trophy.tier) {
                // Only tierless trophies are counted, so a race that earned both a race trophy and
                // a tier trophy adds one win to its course, not two.
                add(foldedTrophiesByCourse[trophy.courseID], 1, message);
            } else if (!tierInRange || trophy.id != tierID(*trophy.tier)) {
                fail(message);
            }
        } else {
            // Schema 2 folds nothing, so there a trophy must always have its race.
            fail(message);
        }
    }
    // The two maps must be equal course by course. Two folded race trophies on a course need a
    // tally of exactly 2 wins. Courses raced without a win do not disturb this, since winsByCourse
    // leaves them out and the count above never creates an entry of 0.
    if (s.schemaVersion == 3 && foldedTrophiesByCourse != winsByCourse(s.history.foldedRaces)) {
        fail("Folded wins do not match the trophies.");
    }
}

// --- Simulated summaries, kept by attempt ---------------------------------------------------
//
// Every commit validates the racer's whole state, and with it simulates each kept race again
// (a dozen or so), though the command changed none of them. The simulation is a pure
// function of its attempt, so its summary is kept beside an exact copy of the attempt and
// given again only for an attempt identical to that copy bit for bit (== alone would take
// -0 for 0). Kept per thread, a few hundred at most; nothing outside this check sees it.

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool identical(const RavuzUzov::VehicleStatistics& a, const RavuzUzov::VehicleStatistics& b) {
    // Stops the build when a member is added to the type, so that the comparison below cannot
    // silently ignore it and give back a summary for a different attempt. The same guard stands in
    // the other overloads.
    static_assert(sizeof(RavuzUzov::VehicleStatistics) == 4 * sizeof(double), "compare every member");
    return sameBits(a.speed, b.speed) && sameBits(a.acceleration, b.acceleration) &&
           sameBits(a.handling, b.handling) && sameBits(a.ruggedness, b.ruggedness);
}

bool identical(const std::optional<RavuzUzov::RaceModifiers>& a, const std::optional<RavuzUzov::RaceModifiers>& b) {
    static_assert(sizeof(RavuzUzov::RaceModifiers) == 5 * sizeof(double), "compare every member");
    // Two empty values are identical, while an empty one and a present one are not, even if every
    // present modifier is 0.
    if (a.has_value() != b.has_value()) return false;
    return !a || (sameBits(a->launch, b->launch) && sameBits(a->corner, b->corner) && sameBits(a->rough, b->rough) &&
                  sameBits(a->floor, b->floor) && sameBits(a->straight, b->straight));
}

bool identical(const RavuzUzov::RaceParticipant& a, const RavuzUzov::RaceParticipant& b) {
    static_assert(sizeof(RavuzUzov::RaceParticipant) ==
                      2 * sizeof(std::string) + sizeof(std::int64_t) + sizeof(RavuzUzov::VehicleStatistics) +
                          sizeof(std::optional<RavuzUzov::RaceModifiers>) + sizeof(std::optional<std::int64_t>),
                  "compare every member");
    return a.vehicleID == b.vehicleID && a.configurationID == b.configurationID && a.version == b.version &&
           identical(a.statistics, b.statistics) && identical(a.modifiers, b.modifiers) && a.level == b.level;
}

bool identical(const RavuzUzov::RaceAttempt& a, const RavuzUzov::RaceAttempt& b) {
    static_assert(sizeof(RavuzUzov::CourseSection) == sizeof(std::string) + 3 * sizeof(double), "compare every member");
    static_assert(sizeof(RavuzUzov::RaceCourse) ==
                      sizeof(std::string) + sizeof(std::int64_t) + sizeof(std::vector<RavuzUzov::CourseSection>),
                  "compare every member");
    static_assert(sizeof(RavuzUzov::RaceAttempt) == 2 * sizeof(std::string) + 3 * sizeof(std::int64_t) +
                                                        sizeof(RavuzUzov::RaceCourse) +
                                                        2 * sizeof(RavuzUzov::RaceParticipant),
                  "compare every member");
    // The section counts are compared here, before the loop below indexes both lists with one
    // counter; without that test the loop could read past the end of `b`.
    if (a.id != b.id || a.eventID != b.eventID || a.seed != b.seed || a.contentVersion != b.contentVersion ||
        a.rulesVersion != b.rulesVersion || a.course.id != b.course.id || a.course.version != b.course.version ||
        a.course.sections.size() != b.course.sections.size() || !identical(a.player, b.player) ||
        !identical(a.rival, b.rival)) {
        return false;
    }
    for (std::size_t i = 0; i < a.course.sections.size(); ++i) {
        const auto& x = a.course.sections[i];
        const auto& y = b.course.sections[i];
        if (x.id != y.id || !sameBits(x.length, y.length) || !sameBits(x.curve, y.curve) ||
            !sameBits(x.roughness, y.roughness)) {
            return false;
        }
    }
    return true;
}

// Gives the attempt's summary, from the kept copy when there is one. The reference points into the
// map and may be overwritten or erased by the next call on this thread, so the caller uses it at
// once and does not store it.
const RavuzUzov::RaceSimulationSummary& simulatedSummary(const RavuzUzov::RaceAttempt& attempt) {
    struct Kept {
        RavuzUzov::RaceAttempt attempt;
        RavuzUzov::RaceSimulationSummary summary;
    };
    constexpr std::size_t capacity = 256;
    thread_local std::map<std::string, Kept> kept;  // by attempt id
    // A matching id is not enough: another state may carry the same race id with different
    // contents. Such an attempt is simulated again and then replaces the kept one.
    if (const auto found = kept.find(attempt.id); found != kept.end() && identical(found->second.attempt, attempt)) {
        return found->second.summary;
    }
    RavuzUzov::RaceSimulationSummary summary = RavuzUzov::RaceSimulation::summarize(attempt);
    // Makes room only for a new id, as replacing an existing entry does not grow the map. The
    // entry dropped is the first in id text order, not the oldest; losing it costs one more
    // simulation and changes no result. The simulation has already run by now, so an error in it
    // leaves the kept entries as they were.
    if (kept.size() >= capacity && !kept.contains(attempt.id)) kept.erase(kept.begin());
    return kept.insert_or_assign(attempt.id, Kept{attempt, std::move(summary)}).first->second.summary;
}

void checkRace(const SavedRace& race) {
    // The attempt's own rules come first, so the simulation below gets only an attempt that has
    // passed them.
    race.attempt.validate();
    const char* captured = "Invalid captured race.";
    if (race.winsAtStart < 0) fail(captured);
    // The stored outcome is not taken on its word: simulating the attempt must give the same
    // summary. The progression rules below can then rely on `race.summary`.
    if (simulatedSummary(race.attempt) != race.summary) fail(captured);
    // Exactly one of the two must hold: an unsettled race carries its result, a settled one has
    // dropped it. Equal truth values mean both or neither.
    if (race.activeResult.has_value() == race.isSettled()) fail(captured);
    if (race.activeResult &&
        (race.activeResult->attempt != race.attempt || race.activeResult->summary != race.summary)) {
        fail(captured);
    }

    const char* progression = "Invalid captured progression.";
    const auto& p = race.progression;
    const bool win = isPlayerWin(race);
    // Refused before the addition two lines down, where a win would push the value past the 64-bit
    // range.
    if (race.winsAtStart == INT64_MAX) fail(progression);
    if (race.capturedTier < 1 || race.capturedTier > 3) fail(progression);
    if (p.completedWins != race.winsAtStart + (win ? 1 : 0)) fail(progression);
    if (p.refundsCharge != (race.summary.outcome == RaceOutcome::tie)) fail(progression);
    // A win must name the course that was raced, and an empty value does not equal the course id.
    // Any other outcome must name no course.
    if (win ? p.trophyCourseID != race.attempt.course.id : p.trophyCourseID.has_value()) fail(progression);
    // The 4th, 8th and 12th wins complete a tier. With `winsAtStart` at 3, a win must give 4
    // completed wins and a completed tier equal to `capturedTier`; a tie or loss from the same
    // start must leave the tier empty.
    const bool completesTier = win && (race.winsAtStart == 3 || race.winsAtStart == 7 || race.winsAtStart == 11);
    if (p.completedTier.has_value() != completesTier) fail(progression);
    if (p.completedTier && *p.completedTier != race.capturedTier) fail(progression);
}

}  // namespace

void ProfileState::checkSchema4Payload() const {
    const auto& owned = economy.vehicles;

    // Season-book origins.
    const auto pro = counters.find("bookFrom.pro");
    const auto legend = counters.find("bookFrom.legend");
    if (pro != counters.end() && (pro->second < 0 || pro->second > completedWins)) {
        fail("Invalid Pro progression origin.");
    }
    if (legend != counters.end() &&
        (pro == counters.end() || legend->second < pro->second || legend->second > completedWins)) {
        fail("Invalid Legend progression origin.");
    }

    // Garage classes open in order.
    const auto& bodies = RavuzUzov::garageBodyNames();
    const bool anyLegend = std::any_of(owned.begin(), owned.end(), [](const auto& v) { return startsWith(v.first, "legend-"); });
    const bool anyPro = std::any_of(owned.begin(), owned.end(), [](const auto& v) { return startsWith(v.first, "pro-"); });
    // One owned Legend vehicle requires every body's Pro vehicle at level 5 throughout. Those Pro
    // vehicles are owned too, so the next block then asks the same of the Standard ones.
    if (anyLegend) {
        for (const auto& body : bodies) {
            if (!hasAllLevelsAtFive(economy, "pro-" + body)) fail("A Legend garage requires the completed Pro class.");
        }
    }
    if (anyPro) {
        for (const auto& body : bodies) {
            if (!hasAllLevelsAtFive(economy, body)) fail("A Pro garage requires the completed Standard class.");
        }
    }

    // Item receipts, then the pit they prove.
    const char* itemReceipt = "Invalid item receipt.";
    // Rebuilds the item counts from the folded totals and the kept receipts. With 5 bought, 3 used
    // and 1 returned the folded count is 3; a kept receipt of -1 makes it 2, and the inventory
    // must say 2.
    std::map<std::string, std::int64_t> pit;
    for (const auto& [itemID, tally] : history.foldedItems) {
        std::int64_t count = tally.bought;
        add(count, -tally.used, itemReceipt);
        add(count, tally.returned, itemReceipt);
        pit[itemID] = count;
    }
    // Receipts come in id order, not in order of time, so a running count may dip below 0 on the
    // way. Only the final counts are judged, by the comparison with the inventory.
    for (const auto& [id, receipt] : transactions) {
        if (!receipt.itemsDelta) continue;
        if (receipt.itemsDelta->empty() || receipt.itemsDelta->size() > 16) fail(itemReceipt);
        for (const auto& [itemID, delta] : *receipt.itemsDelta) {
            if (!isValidIdentifier(itemID) || delta == 0 || delta < -99 || delta > 99) fail(itemReceipt);
            add(pit[itemID], delta, itemReceipt);
        }
    }
    const char* pitMessage = "The pit does not match the item receipts.";
    for (const auto& [itemID, tally] : history.foldedItems) {
        if (!isValidIdentifier(itemID)) fail(pitMessage);
    }
    for (const auto& [itemID, count] : inventory) {
        if (!isValidIdentifier(itemID) || count < 1 || count > 9) fail(pitMessage);
    }
    // The inventory has no entries of 0, as its counts run from 1 to 9. Items used up completely
    // have to leave the rebuilt map too, or the comparison would fail for them.
    std::erase_if(pit, [](const auto& entry) { return entry.second == 0; });
    if (pit != inventory) fail(pitMessage);

    // Items taken into races.
    for (const auto& [id, race] : races) {
        if (!race.items) continue;
        const auto& items = *race.items;
        const std::set<std::string> distinct(items.begin(), items.end());
        // Items belong only to races under rules version 2 or later, and a race takes each item at
        // most once. A race without items leaves the field empty, as an empty list is refused.
        if (items.empty() || items.size() > 16 || distinct.size() != items.size() || race.attempt.rulesVersion < 2 ||
            !std::all_of(items.begin(), items.end(), isValidIdentifier)) {
            fail("Invalid race items.");
        }
    }

    // Cosmetics, Shine and looks.
    const char* cosmetics = "Invalid cosmetics.";
    // The bound equals `maximumOwnedCosmetics`, and the 10000 further down equals
    // `maximumStickers`; each pair has to change together.
    if (ownedCosmetics.size() > 1000 || !std::all_of(ownedCosmetics.begin(), ownedCosmetics.end(), isValidIdentifier)) {
        fail(cosmetics);
    }
    for (const auto& [vehicleID, level] : shine) {
        if (!isValidShineEntry(vehicleID, level)) fail(cosmetics);
    }
    for (const auto& [vehicleID, look] : vehicleLooks) {
        if (!isValidVehicleLook(vehicleID, look)) fail(cosmetics);
    }
    if (!isValidLook(profileLook, false)) fail(cosmetics);

    std::int64_t stickerRewards = 0;
    for (const auto& cosmeticID : ownedCosmetics) {
        // A cosmetic whose id refers to a sticker is a reward, not a purchase. It needs that
        // sticker in the book and is counted apart for the total below.
        if (const auto stickerID = RavuzUzov::stickerIDFromReference(cosmeticID)) {
            if (!stickers.contains(*stickerID)) fail("A sticker reward has no sticker.");
            ++stickerRewards;
        }
    }

    const char* cosmeticReceipts = "The cosmetics do not match their receipts.";
    if (history.foldedCosmetics < 0) fail(cosmeticReceipts);
    std::set<std::string> bought;
    for (const auto& [id, receipt] : transactions) {
        const auto* buy = receipt.command.as<ProfileCommand::BuyCosmetic>();
        if (!buy) continue;
        // A kept purchase must be the only one for its cosmetic, must still be owned and must not
        // name a sticker reward, which would be counted twice.
        if (!bought.insert(buy->cosmeticID).second || !ownedCosmetics.contains(buy->cosmeticID) ||
            RavuzUzov::stickerIDFromReference(buy->cosmeticID)) {
            fail(cosmeticReceipts);
        }
    }
    // Folding keeps only the number of bought cosmetics, not their ids, so the proof is a total: 4
    // folded, 2 kept purchases and 1 sticker reward require exactly 7 owned.
    std::int64_t cosmeticCount = history.foldedCosmetics;
    add(cosmeticCount, static_cast<std::int64_t>(bought.size()), cosmeticReceipts);
    add(cosmeticCount, stickerRewards, cosmeticReceipts);
    if (cosmeticCount != static_cast<std::int64_t>(ownedCosmetics.size())) fail(cosmeticReceipts);

    for (const auto& [vehicleID, level] : history.foldedShine) {
        if (!isValidIdentifier(vehicleID) || level <= 0) fail("Invalid folded Shine.");
    }

    const char* shineMessage = "Shine does not match its receipts.";
    std::map<std::string, std::vector<std::int64_t>> shineLevels;
    // The bare index creates an empty list. Vehicles with Shine but no kept receipt thus still
    // pass through the comparison below.
    for (const auto& [vehicleID, level] : shine) shineLevels[vehicleID];
    for (const auto& [vehicleID, level] : history.foldedShine) shineLevels[vehicleID];
    for (const auto& [id, receipt] : transactions) {
        if (const auto* buy = receipt.command.as<ProfileCommand::BuyShine>()) shineLevels[buy->vehicleID].push_back(buy->level);
    }
    for (auto& [vehicleID, levels] : shineLevels) {
        const auto folded = history.foldedShine.find(vehicleID);
        const std::int64_t f = folded == history.foldedShine.end() ? 0 : folded->second;
        // Receipts are visited in id order, so the levels must be sorted before they can be
        // checked as an unbroken run. With a folded level of 2, receipts for 4 and 3 sort to 3 and
        // 4 and require a stored level of 4. A repeated or skipped level fails.
        std::sort(levels.begin(), levels.end());
        std::int64_t expected = f;
        for (const auto level : levels) {
            add(expected, 1, shineMessage);
            if (level != expected) fail(shineMessage);
        }
        const auto stored = shine.find(vehicleID);
        if ((stored == shine.end() ? 0 : stored->second) != expected) fail(shineMessage);
    }

    const char* stickersMessage = "Invalid stickers or counters.";
    if (stickers.size() > 10000 || counters.size() > 1000) fail(stickersMessage);
    for (const auto& [key, time] : stickers) {
        if (!isValidIdentifier(key)) fail(stickersMessage);
    }
    for (const auto& [key, value] : counters) {
        if (!isValidIdentifier(key) || value < 0) fail(stickersMessage);
    }

    // The album, counting the place a camera race in progress will take.
    std::size_t places = album.size();
    if (activeRaceID) {
        const auto active = races.find(*activeRaceID);
        if (active != races.end() && active->second.tookCamera(nullptr)) ++places;
    }
    std::set<Uuid> postcardIDs;
    for (const auto& postcard : album) postcardIDs.insert(postcard.id);
    if (places > Postcard::albumCapacity || postcardIDs.size() != album.size()) fail("Invalid postcard album.");
    for (const auto& postcard : album) postcard.validate();
}

void ProfileState::checkOlderSchemaPayload() const {
    const char* message = "An older schema cannot carry payload schema 4's values.";
    const auto& bodies = RavuzUzov::garageBodyNames();
    // Before schema 4 only the plain garage bodies can be owned, with no level above 3.
    for (const auto& [vehicleID, levels] : economy.vehicles) {
        if (!bodies.contains(vehicleID) || levels.highest() >= 4) fail(message);
    }
    for (const auto& [id, race] : races) {
        if (race.attempt.rulesVersion != 1 || race.items) fail(message);
    }
    for (const auto& [id, receipt] : transactions) {
        if (receipt.itemsDelta) fail(message);
    }
    if (!history.foldedItems.empty() || !history.foldedShine.empty() || history.foldedCosmetics != 0) fail(message);
    if (!inventory.empty() || !ownedCosmetics.empty() || !shine.empty() || !vehicleLooks.empty() ||
        !stickers.empty() || !counters.empty() || !album.empty() || profileLook != CosmeticLook{}) {
        fail(message);
    }
}

void ProfileState::validate() const {
    // Tested first because the checks below choose their rules by this version.
    if (schemaVersion < 2 || schemaVersion > 4) throw StorageError::unsupportedSchema();
    settings.validate();
    economy.validate();
    checkIdentities(*this);
    checkHistory(*this);
    if (schemaVersion == 4) {
        checkSchema4Payload();
    } else {
        checkOlderSchemaPayload();
    }

    // Problems: every taken reward counts towards the lifetime points.
    const char* overflow = "Balance overflow.";
    std::int64_t lifetime = history.foldedLifetimePointsUnits;
    for (const auto& [id, attempt] : problems) {
        // Once a problem is completed its reward must have been taken. Problems still open with no
        // reward taken add nothing to the lifetime total.
        if (attempt.isCompleted() && !attempt.rewardConsumed()) fail("Uncommitted problem reward.");
        if (!attempt.rewardConsumed()) continue;
        if (const auto credit = attempt.expectedCredit()) {
            add(lifetime, RavuzUzov::rewardForAnswer(attempt.rewardSettings(), *credit).pointsUnits(), overflow);
        }
    }

    // The balances must follow from the receipts: 900 folded points with kept receipts of +150 and
    // -400 require 650 available. A running sum may go below 0, since id order is not time order;
    // only leaving the 64-bit range fails.
    std::int64_t points = history.foldedPointsUnits;
    std::int64_t charge = history.foldedChargeUnits;
    for (const auto& [id, receipt] : transactions) {
        add(points, receipt.pointsDelta, overflow);
        add(charge, receipt.chargeDelta, overflow);
    }

    const char* ledger = "The ledger does not match the profile balances.";
    if (lifetime != economy.lifetimePointsUnits || points != economy.availablePointsUnits ||
        charge != economy.chargeUnits) {
        fail(ledger);
    }
    std::int64_t wins = 0;
    // Folded races count through their tallies, kept ones directly. A won race that has not been
    // settled is left out until it is.
    for (const auto& [courseID, tally] : history.foldedRaces) add(wins, tally.wins, ledger);
    for (const auto& [id, race] : races) {
        if (race.isSettled() && isPlayerWin(race)) add(wins, 1, ledger);
    }
    if (wins != completedWins) fail(ledger);

    // recordHistory never counts vehicle purchases towards its receipt limit, so their receipts
    // can be demanded here however old they are. Each must be the purchase of that very vehicle.
    for (const auto& [vehicleID, commandID] : acquisitionTransactions) {
        const auto receipt = transactions.find(commandID);
        const auto* buy = receipt == transactions.end() ? nullptr : receipt->second.command.as<ProfileCommand::BuyVehicle>();
        if (!buy || buy->vehicleID != vehicleID) fail("Missing vehicle receipt.");
    }

    checkTrophies(*this);

    // Must come before the `problems.at` call below, which would otherwise throw its own exception
    // for a missing id.
    if (currentProblemID && !problems.contains(*currentProblemID)) fail("Missing current problem.");
    for (const auto& [selection, id] : parkedProblemIDs) {
        // A parked problem must exist, be unfinished, differ from the current one and be filed
        // under its own selection.
        const auto attempt = problems.find(id);
        if (attempt == problems.end() || attempt->second.isCompleted() || currentProblemID == id ||
            attempt->second.fact().selection() != selection) {
            fail("Invalid parked problem.");
        }
    }
    if (currentProblemID) {
        const auto& current = problems.at(*currentProblemID);
        // A selection has at most one unfinished problem. A completed current problem may share
        // its selection with a parked one.
        if (!current.isCompleted() && parkedProblemIDs.contains(current.fact().selection())) {
            fail("Two unfinished problems share a selection.");
        }
    }
    if (selectedVehicleID && !economy.vehicles.contains(*selectedVehicleID)) fail("Selected vehicle is not owned.");
    if (savingsGoalVehicleID) {
        const auto length = RavuzUzov::Text::characterCount(*savingsGoalVehicleID);
        if (length < 1 || length > 80) fail("Invalid savings goal.");
    }

    std::optional<Uuid> unsettled;
    std::int64_t unsettledCount = 0;
    for (const auto& [id, race] : races) {
        if (!race.isSettled()) {
            ++unsettledCount;
            unsettled = id;
        }
    }
    // With no unsettled race `unsettled` stays empty, so `activeRaceID` must be empty too. With
    // one, it must name that race, which rules out both a dangling id and a forgotten race.
    if (unsettledCount > 1 || activeRaceID != unsettled) fail("Invalid active race.");

    // Runs after all the other rules, so a state they refuse costs no simulation here.
    for (const auto& [id, race] : races) checkRace(race);
}

ProfileState ProfileState::decodeValidated(std::string_view json) {
    // The state stays local until validate() has passed, so a caller receives a state that keeps
    // all these rules or an exception, never a half-checked value.
    auto state = decodeStateText(json);
    state.validate();
    return state;
}

}  // namespace RacerStorage
