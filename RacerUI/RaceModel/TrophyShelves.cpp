/*
 * Derives the trophy room's shelves and recent races from a profile, the catalogue and the theme,
 * storing nothing between calls. For the shelves, each style and tier is first resolved to a
 * course ID, and that ID then looks up the racer's wins. A missing profile gives zero counts or no
 * rows, and missing content leaves the built-in style words and IDs in use.
 */
#include "RacerUI/RaceModel/TrophyShelves.h"

#include <map>

#include "RacerUI/RaceModel/RaceCourseNames.h"

// The shelves' member `slots` is read without Qt's keyword macro, which a Qt header read
// earlier in a merged build would have defined.
#pragma push_macro("slots")
#undef slots

namespace RacerUI {

namespace {

// Changes only a leading ASCII letter from a to z, independent of locale; an empty word or another
// first character comes back as it was.
std::string capitalised(std::string_view word) {
    std::string text(word);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

}  // namespace

std::string slotCourseID(const RavuzUzov::GameContent* content, RavuzUzov::CourseStyle style, std::int64_t tier) {
    if (content != nullptr) {
        for (const auto& event : content->events) {
            // The style lookup gives an optional, so a course ID without a known style compares
            // unequal and is passed over. The first match wins, which makes the order of the
            // catalogue's events matter.
            if (event.tier == tier && RavuzUzov::courseStyleForCourseID(event.courseID) == std::optional(style)) {
                return event.courseID;
            }
        }
    }
    // Keeps the slot's ID non-empty when the catalogue has no match: the style word turns with
    // tier 2 gives turns-2.
    return std::string(RavuzUzov::Json::rawValue(style)) + "-" + std::to_string(tier);
}

std::vector<TrophyShelf> trophyShelves(const RacerStorage::ProfileState* profile,
                                       const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme) {
    // Fetched once, before the loops, and then searched for each slot.
    const std::map<std::string, std::int64_t> wins =
        profile != nullptr ? profile->courseWins() : std::map<std::string, std::int64_t>{};
    const auto* presentation = themePresentation(content, theme);

    std::vector<TrophyShelf> shelves;
    shelves.reserve(RavuzUzov::allCourseStyles.size());
    for (const auto style : RavuzUzov::allCourseStyles) {
        const std::string word(RavuzUzov::Json::rawValue(style));
        TrophyShelf shelf{style, capitalised(word), {}};
        if (presentation != nullptr) {
            // The edition's names are keyed by the uncapitalised style word, so the lookup uses
            // word and not the shelf's name.
            if (const auto found = presentation->courseNames.find(word); found != presentation->courseNames.end()) {
                shelf.name = found->second;
            }
        }
        for (std::int64_t tier = 1; tier <= 3; ++tier) {
            std::string courseID = slotCourseID(content, style, tier);
            const auto found = wins.find(courseID);
            const std::int64_t count = found != wins.end() ? found->second : 0;
            // The ID is moved away here, so the wins lookup has to come before this line.
            shelf.slots.push_back({std::move(courseID), tier, count});
        }
        shelves.push_back(std::move(shelf));
    }
    return shelves;
}

std::vector<RecentRaceRow> recentRaceRows(const RacerStorage::ProfileState* profile, std::int64_t limit,
                                          const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme) {
    std::vector<RecentRaceRow> rows;
    if (profile == nullptr) {
        return rows;
    }
    for (const auto& race : profile->recentRaces(limit)) {
        const std::string& courseID = race.attempt.course.id;
        // A race without a settling time is dated by its start.
        rows.push_back({race.id, raceCourseName(courseID, content, theme), courseStyleOrMixed(courseID),
                        race.summary.outcome, race.settledAt.value_or(race.startedAt)});
    }
    return rows;
}

}  // namespace RacerUI

#pragma pop_macro("slots")
