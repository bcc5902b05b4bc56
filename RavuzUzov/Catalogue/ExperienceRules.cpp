/*
 * Turns race results into an experience total, a total into a level, and a level into a label and
 * a share of the bonus cap. levelStartOf holds the level formula; level() searches over it, and
 * progress() combines the level, its label and the two neighbouring starts. Integer steps that
 * overflow end at the largest 64-bit value, which the search treats as a total that has reached
 * every level. The rules themselves are not checked here.
 */
#include "RavuzUzov/Catalogue/ExperienceRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

// Differences of a progress stay defined for any rules, even ones the validation refuses.
std::int64_t clampedDifference(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // The sign of b tells the direction of the overflow: subtracting a negative number can only
    // overflow upwards, any other only downwards. The largest value minus -1 stays the largest;
    // the smallest minus 1 stays the smallest.
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? kLargest : std::numeric_limits<std::int64_t>::min();
    return r;
}

// T(L) with a flag for overflow; an overflowed start reads as the largest value.
struct LevelStart {
    std::int64_t value;
    bool overflowed;
};

// The start is firstStep * (L - 1) + stepGrowth * (L - 1)(L - 2) / 2. With a first step of 100 and
// a growth of 50, levels 1 to 4 start at 0, 100, 250 and 450. Levels below 1 count as level 1.
LevelStart levelStartOf(const ExperienceRules& rules, std::int64_t level) {
    const std::int64_t a = std::max<std::int64_t>(level, 1) - 1;
    const std::int64_t b = std::max<std::int64_t>(level, 2) - 2;
    const auto first = checkedMul(rules.firstStep, a);
    const auto pairs = checkedMul(b, a);
    if (!first || !pairs) return {kLargest, true};
    // From level 2 on, a and b are neighbouring numbers, so their product is even and the halving
    // is exact.
    const auto growth = checkedMul(rules.stepGrowth, *pairs / 2);
    if (!growth) return {kLargest, true};
    const auto sum = checkedAdd(*first, *growth);
    if (!sum) return {kLargest, true};
    return {*sum, false};
}

}  // namespace

std::int64_t ExperienceRules::Progress::experienceIntoLevel() const {
    return clampedDifference(experience, levelStart);
}

std::int64_t ExperienceRules::Progress::levelSpan() const { return clampedDifference(nextLevelAt, levelStart); }

// At the highest level a total can lie beyond nextLevelAt; the floor keeps the remainder at zero.
std::int64_t ExperienceRules::Progress::experienceToNextLevel() const {
    return std::max<std::int64_t>(clampedDifference(nextLevelAt, experience), 0);
}

double ExperienceRules::Progress::fraction() const {
    const std::int64_t span = levelSpan();
    // Two starts that both saturated give a span of zero, so this also prevents a division by
    // zero.
    if (span <= 0) return 0;
    const double value = static_cast<double>(experienceIntoLevel()) / static_cast<double>(span);
    if (std::isnan(value)) return 0;
    // A total of 300 between the starts 250 and 450 gives 50 / 200 = 0.25. The upper bound matters
    // at the highest level, where the total can pass the next start.
    return std::clamp(value, 0.0, 1.0);
}

std::int64_t ExperienceRules::experience(std::int64_t wins, std::int64_t ties, std::int64_t losses) const {
    const std::pair<std::int64_t, std::int64_t> terms[] = {{win, wins}, {tie, ties}, {loss, losses}};
    std::int64_t total = 0;
    for (const auto& [points, count] : terms) {
        if (count < 0) continue;
        const auto product = checkedMul(points, count);
        if (!product) return kLargest;
        const auto sum = checkedAdd(total, *product);
        if (!sum) return kLargest;
        total = *sum;
    }
    return total;
}

std::int64_t ExperienceRules::experience(RaceOutcome outcome) const {
    switch (outcome) {
        case RaceOutcome::playerWin: return win;
        case RaceOutcome::tie: return tie;
        case RaceOutcome::rivalWin: return loss;
    }
    // A value outside the three outcomes earns the points of a loss.
    return loss;
}

std::int64_t ExperienceRules::levelStart(std::int64_t level) const { return levelStartOf(*this, level).value; }

std::int64_t ExperienceRules::level(std::int64_t experience) const {
    // firstStep is where level 2 starts, so anything below it, negative totals included, is level
    // 1.
    if (firstStep <= 0 || experience < firstStep) return 1;
    std::int64_t low = 1;
    std::int64_t high = maximumLevel;
    while (low < high) {
        // Rounding up lets the search end: with low 4 and high 5 the middle is 5, whereas 4 would
        // set low to itself forever.
        const std::int64_t mid = low + (high - low + 1) / 2;
        const auto start = levelStartOf(*this, mid);
        // An overflowed start is out of reach for an ordinary total, but a saturated total reaches
        // it and so lands on maximumLevel.
        const bool reached = start.overflowed ? experience == kLargest : start.value <= experience;
        if (reached) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

std::string ExperienceRules::label(std::int64_t level) const {
    if (labels.empty()) return {};
    // With labels from levels 1, 5 and 10, level 7 skips the last and takes the one from 5. A
    // level below them all gets the first label.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        if (it->fromLevel <= level) return it->name;
    }
    return labels.front().name;
}

double ExperienceRules::bonusFraction(std::int64_t level) const {
    const double d = static_cast<double>(std::max<std::int64_t>(level, 1) - 1);
    // With a halfLevel of 10, level 11 gives 10 / 20 = 0.5 and level 1 gives 0.
    return d / (halfLevel + d);
}

RaceModifiers ExperienceRules::modifiers(std::int64_t level) const {
    const double share = bonusFraction(level);
    RaceModifiers out;
    out.launch = cap.launch * share;
    out.corner = cap.corner * share;
    out.rough = cap.rough * share;
    out.floor = cap.floor * share;
    out.straight = cap.straight * share;
    return out;
}

RaceParticipant ExperienceRules::participant(const RaceParticipant& participant, std::int64_t level) const {
    RaceParticipant out = participant;
    const RaceModifiers bonus = modifiers(level);
    // A NaN field is not neutral, so it stays and the race validation refuses it.
    out.modifiers = bonus.isNeutral() ? std::nullopt : std::optional<RaceModifiers>(bonus);
    out.level = level;
    return out;
}

ExperienceRules::Progress ExperienceRules::progress(std::int64_t experience) const {
    Progress out;
    // The clamp comes first, since the level and both starts are derived from this value.
    out.experience = std::max<std::int64_t>(experience, 0);
    out.level = level(out.experience);
    out.label = label(out.level);
    out.levelStart = levelStart(out.level);
    // levelStart has no upper limit on the level, so this also works one past maximumLevel.
    out.nextLevelAt = levelStart(out.level + 1);
    return out;
}

void fromJson(const Json::Reader& r, ExperienceRules::LevelLabel& out) {
    out.fromLevel = r.get<std::int64_t>("fromLevel");
    out.name = r.get<std::string>("name");
}

Json::Value toJson(const ExperienceRules::LevelLabel& value) {
    return Json::ObjectWriter().put("fromLevel", value.fromLevel).put("name", value.name).take();
}

void fromJson(const Json::Reader& r, ExperienceRules& out) {
    out.win = r.get<std::int64_t>("win");
    out.tie = r.get<std::int64_t>("tie");
    out.loss = r.get<std::int64_t>("loss");
    out.firstStep = r.get<std::int64_t>("firstStep");
    out.stepGrowth = r.get<std::int64_t>("stepGrowth");
    out.halfLevel = r.get<double>("halfLevel");
    out.cap = r.get<RaceModifiers>("cap");
    out.labels = r.get<std::vector<ExperienceRules::LevelLabel>>("labels");
    out.zeroPerShowdown = r.get<std::int64_t>("zeroPerShowdown");
}

Json::Value toJson(const ExperienceRules& value) {
    return Json::ObjectWriter()
        .put("win", value.win)
        .put("tie", value.tie)
        .put("loss", value.loss)
        .put("firstStep", value.firstStep)
        .put("stepGrowth", value.stepGrowth)
        .put("halfLevel", value.halfLevel)
        .put("cap", value.cap)
        .put("labels", value.labels)
        .put("zeroPerShowdown", value.zeroPerShowdown)
        .take();
}

}  // namespace RavuzUzov
