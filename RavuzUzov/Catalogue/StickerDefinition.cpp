/*
 * Defines how stickers are earned along a ladder of rungs, how an earned rung is named by an ID,
 * and how definitions are read from and written to JSON. rungsReached and nextRung share
 * walkLadder, which yields the listed rungs and then the values StickerContinuation computes.
 * rungID builds the stored ID, rung reads it back, and rewardReference puts the sticker prefix
 * before it, which stickerIDFromReference takes off again. The walks stop at the first value above
 * the count, so they count on rungs in ascending order.
 */
#include "RavuzUzov/Catalogue/StickerDefinition.h"

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/DepthNumbers.h"
#include "RavuzUzov/Catalogue/TextMap.h"

namespace RavuzUzov {

std::span<const Json::EnumEntry<StickerPage>> rawValues(StickerPage) {
    // allStickerPages copies its result from this table, so the row order is the page order
    // callers get.
    static constexpr Json::EnumEntry<StickerPage> table[] = {
        {StickerPage::math, "math"},       {StickerPage::racing, "racing"},
        {StickerPage::garage, "garage"},   {StickerPage::seasons, "seasons"},
        {StickerPage::style, "style"},     {StickerPage::experience, "experience"}};
    return table;
}

std::span<const Json::EnumEntry<StickerGoal>> rawValues(StickerGoal) {
    using G = StickerGoal;
    // allStickerGoals is built from these rows, so a goal added to the enum needs a row here to
    // appear in that list.
    static constexpr Json::EnumEntry<StickerGoal> table[] = {
        {G::answers, "answers"},
        {G::additionAnswers, "additionAnswers"},
        {G::subtractionAnswers, "subtractionAnswers"},
        {G::multiplicationAnswers, "multiplicationAnswers"},
        {G::divisionAnswers, "divisionAnswers"},
        {G::operationsTried, "operationsTried"},
        {G::mediumAnswers, "mediumAnswers"},
        {G::difficultAnswers, "difficultAnswers"},
        {G::corrections, "corrections"},
        {G::reviewsRight, "reviewsRight"},
        {G::meterFills, "meterFills"},
        {G::lifetimeCoins, "lifetimeCoins"},
        {G::races, "races"},
        {G::wins, "wins"},
        {G::ties, "ties"},
        {G::clearWins, "clearWins"},
        {G::turnsWins, "turnsWins"},
        {G::roughWins, "roughWins"},
        {G::mixedWins, "mixedWins"},
        {G::rematchWins, "rematchWins"},
        {G::whiskerWins, "whiskerWins"},
        {G::wireToWireWins, "wireToWireWins"},
        {G::latePasses, "latePasses"},
        {G::bubbleBlasters, "bubbleBlasters"},
        {G::vehiclesOwned, "vehiclesOwned"},
        {G::todaysVehiclesOwned, "todaysVehiclesOwned"},
        {G::proVehiclesOwned, "proVehiclesOwned"},
        {G::legendVehiclesOwned, "legendVehiclesOwned"},
        {G::highestUpgrade, "highestUpgrade"},
        {G::itemsUsed, "itemsUsed"},
        {G::bronzeCups, "bronzeCups"},
        {G::silverCups, "silverCups"},
        {G::topCups, "topCups"},
        {G::seasonsFinished, "seasonsFinished"},
        {G::coursesWithTrophy, "coursesWithTrophy"},
        {G::biggestShelf, "biggestShelf"},
        {G::paintsWorn, "paintsWorn"},
        {G::highestShine, "highestShine"},
        {G::level, "level"}};
    return table;
}

std::vector<StickerPage> allStickerPages() {
    std::vector<StickerPage> out;
    // The argument's value is ignored; its type alone selects the overload, and so the table.
    for (const auto& entry : rawValues(StickerPage{})) out.push_back(entry.value);
    return out;
}

std::vector<StickerGoal> allStickerGoals() {
    std::vector<StickerGoal> out;
    for (const auto& entry : rawValues(StickerGoal{})) out.push_back(entry.value);
    return out;
}

// The keys differ from the goals' JSON texts, as latePasses is counted under "wins.latePass", so
// neither spelling can be derived from the other.
std::optional<std::string> counterKey(StickerGoal goal) {
    switch (goal) {
    case StickerGoal::reviewsRight: return "reviews.right";
    case StickerGoal::rematchWins: return "wins.rematch";
    case StickerGoal::whiskerWins: return "wins.whisker";
    case StickerGoal::wireToWireWins: return "wins.wireToWire";
    case StickerGoal::latePasses: return "wins.latePass";
    default: return std::nullopt;
    }
}

std::optional<std::int64_t> StickerContinuation::value(std::int64_t after) const {
    // A usable times wins over every, and a factor below 2 is passed over because it would not
    // make the ladder climb. After 50, times 2 gives 100 and every 25 gives 75; with times 1 and
    // every 25 the answer is 75. If the product overflows, the ladder ends without trying every.
    if (times && *times >= 2) return checkedMul(after, *times);
    if (every && *every > 0) return checkedAdd(after, *every);
    return std::nullopt;
}

std::optional<std::string> stickerIDFromReference(std::string_view reference) {
    if (!reference.starts_with(stickerReferencePrefix)) return std::nullopt;
    // "sticker.wins-25" gives "wins-25". The bare prefix gives an empty text, not none.
    return std::string(reference.substr(stickerReferencePrefix.size()));
}

bool StickerDefinition::hasRungs() const {
    // A continuation counts even after a single listed rung, since more rungs follow and their IDs
    // must be told apart.
    return rungs.size() >= 2 || then.has_value();
}

std::string StickerDefinition::rungID(std::int64_t rung) const {
    // With id "wins" and rungs {10, 25}, rung 25 becomes "wins-25"; a single-rung sticker is just
    // "wins" whatever rung is passed. Giving a single-rung sticker a second rung or a continuation
    // therefore changes the ID it is stored under.
    if (!hasRungs()) return id;
    return id + "-" + std::to_string(rung);
}

std::optional<std::string> StickerDefinition::rewardReference(std::int64_t forRung) const {
    if (!rewards) return std::nullopt;
    for (const auto reward : *rewards) {
        // Being listed in rewards is the only test; the rung itself is not looked up in the
        // ladder.
        if (reward == forRung) return std::string(stickerReferencePrefix) + rungID(forRung);
    }
    return std::nullopt;
}

namespace {

// Walks the ladder: the listed rungs, then the continuation's values until it stops.
// `visit` answers false to stop the walk early.
template <class Visit>
void walkLadder(const StickerDefinition& sticker, Visit visit) {
    std::int64_t last = 0;
    for (const auto rung : sticker.rungs) {
        if (!visit(rung)) return;
        last = rung;
    }
    // The continuation climbs from the last listed rung, so without any rung it has no starting
    // value.
    if (!sticker.then || sticker.rungs.empty()) return;
    // Ends when value has no answer, which includes a step past 64 bits, so even a visitor that
    // never stops the walk gets out. Rungs {10, 25} with every 25 go on as 50, 75, 100.
    while (const auto next = sticker.then->value(last)) {
        // Zero times any factor is zero again: a ladder that stands still has ended,
        // or walking it would never finish.
        if (*next == last) return;
        if (!visit(*next)) return;
        last = *next;
    }
}

}  // namespace

std::vector<std::int64_t> StickerDefinition::rungsReached(std::int64_t count) const {
    std::vector<std::int64_t> out;
    if (rungs.empty() || count < rungs.front()) return out;
    // Stops at the first value above count. For rungs {10, 25} continued by every 25, a count of
    // 60 collects 10, 25 and 50 and stops at 75.
    walkLadder(*this, [&](std::int64_t value) {
        if (value > count) return false;
        out.push_back(value);
        return true;
    });
    return out;
}

std::optional<std::int64_t> StickerDefinition::nextRung(std::int64_t after) const {
    if (rungs.empty()) return std::nullopt;
    if (after < rungs.front()) return rungs.front();
    std::optional<std::int64_t> found;
    bool first = true;
    walkLadder(*this, [&](std::int64_t value) {
        // The first rung was already compared above and is not past after, so the walk skips it.
        // On the ladder 10, 25, 50, 75, both 50 and 60 lead to 75, while 5 was answered with 10
        // before the walk.
        if (first) {
            first = false;
            return true;
        }
        if (value > after) {
            found = value;
            return false;
        }
        return true;
    });
    return found;
}

std::optional<std::int64_t> StickerDefinition::rung(std::string_view forID) const {
    if (!hasRungs()) {
        // A single-rung sticker is stored under its bare ID, so the number has to come from the
        // rung list.
        if (forID == id && !rungs.empty()) return rungs.front();
        return std::nullopt;
    }
    // The dash belongs to the prefix, so sticker "win" does not claim "wins-25".
    const std::string prefix = id + "-";
    if (!forID.starts_with(prefix)) return std::nullopt;
    const auto rest = forID.substr(prefix.size());
    const auto value = readDecimalInteger(rest);
    // Only positive numbers count as rungs. The number is not compared with the ladder, so
    // "wins-7" answers 7 whether or not 7 is listed.
    if (!value || *value <= 0) return std::nullopt;
    return value;
}

void fromJson(const Json::Reader& r, StickerContinuation& out) {
    out.times = r.getOptional<std::int64_t>("times");
    out.every = r.getOptional<std::int64_t>("every");
}

Json::Value toJson(const StickerContinuation& v) {
    return Json::ObjectWriter().putOptional("times", v.times).putOptional("every", v.every).take();
}

void fromJson(const Json::Reader& r, StickerDefinition& out) {
    out.id = r.get<std::string>("id");
    out.page = r.get<StickerPage>("page");
    out.goal = r.get<StickerGoal>("goal");
    out.rungs = r.get<std::vector<std::int64_t>>("rungs");
    out.then = r.getOptional<StickerContinuation>("then");
    out.rewards = r.getOptional<std::vector<std::int64_t>>("rewards");
    out.name = r.get<std::string>("name");
    out.words = r.get<std::string>("words");
    // Without the field, titles is cleared, so an object that is filled again does not keep its
    // earlier titles.
    if (const auto titles = r.optionalField("titles")) out.titles = readTextMap(*titles);
    else out.titles.reset();
    out.symbol = r.get<std::string>("symbol");
    out.colour = r.get<std::string>("colour");
}

Json::Value toJson(const StickerDefinition& v) {
    Json::ObjectWriter writer;
    writer.put("id", v.id)
        .put("page", v.page)
        .put("goal", v.goal)
        .put("rungs", v.rungs)
        .putOptional("then", v.then)
        .putOptional("rewards", v.rewards)
        .put("name", v.name)
        .put("words", v.words);
    // Absent titles are left out of the object, which the reader above turns back into none; an
    // empty map is still written.
    if (v.titles) writer.putValue("titles", textMapValue(*v.titles));
    return writer.put("symbol", v.symbol).put("colour", v.colour).take();
}

}  // namespace RavuzUzov
