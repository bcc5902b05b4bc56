// The profile state comes before any Qt header (Qt's keyword macros).
#include "RacerStorage/Profile/ProfileState.h"
#include "RavuzUzov/Base/Checked.h"

#include "RacerUI/Shell/ProfileChooser.h"

#include "RacerUI/Shell/IntroWords.h"
#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

namespace RacerUI {

// Begins with the course wins and adds the three cup counts one at a time, each addition
// saturating, so a huge count stops at the limit instead of wrapping. With 5 wins, 2 bronze, 1
// silver and 0 champion cups the result is 8.
std::int64_t trophyCount(const RacerStorage::ProfileState& profile) {
    const auto cups = profile.cupCounts();
    std::int64_t count = profile.totalCourseWins();
    for (const std::int64_t cup : {cups.bronze, cups.silver, cups.champion}) {
        count = RavuzUzov::saturatingAdd(count, cup);
    }
    return count;
}

// Leaves `style` at its default; ProfileChooser::of fills it in afterwards.
ProfileTile profileTile(const RacerStorage::ProfileState& profile, bool paused, const QLocale& locale) {
    ProfileTile tile;
    tile.id = profile.id;
    tile.name = profile.settings.name;
    tile.avatar = profile.settings.avatar;
    tile.identifier = "profile." + profile.settings.name;
    // Built on the identifier above, so that one must be set first: a racer named Mia gets
    // "profile.Mia" and "profile.Mia.paused".
    tile.pausedIdentifier = tile.identifier + ".paused";
    tile.line = RacerSyncWords::trophiesAndCoins(trophyCount(profile), profile.economy.availablePointsUnits, locale);
    tile.paused = paused;
    return tile;
}

ProfileChooser ProfileChooser::of(const std::vector<RacerStorage::ProfileState>& profiles,
                                  RavuzUzov::RacerTheme theme,
                                  const std::function<bool(const RavuzUzov::Uuid&)>& paused, const QLocale& locale,
                                  const std::function<AvatarStyle(const RacerStorage::ProfileState&)>& style) {
    ProfileChooser chooser;
    chooser.showsWelcome = profiles.empty();
    // Set even when there are tiles; `showsWelcome` alone tells whether the card is wanted.
    chooser.welcomeText = firstAdventureText(theme);
    chooser.tiles.reserve(profiles.size());
    for (const auto& profile : profiles) {
        // An empty `paused` function means no racer is paused. It is tested first because calling
        // an empty std::function throws.
        ProfileTile tile = profileTile(profile, paused && paused(profile.id), locale);
        if (style) tile.style = style(profile);
        chooser.tiles.push_back(std::move(tile));
    }
    return chooser;
}

}  // namespace RacerUI
