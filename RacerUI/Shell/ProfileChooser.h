#pragma once
// The profile chooser's content: the welcome card while there is no racer, and one tile per
// racer in the model's order with its name, identifiers, trophies-and-coins line and
// whether its saves wait for a grown-up. Tiles are told apart by the racer's id; two racers
// of one name share the accessibility identifier.

#include <functional>
#include <string>
#include <vector>

#include "RacerUI/Kit/AvatarStyle.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

#include <QLocale>
#include <QString>

namespace RacerStorage {
struct ProfileState;
}

namespace RacerUI {

struct ProfileTile {
    RavuzUzov::Uuid id;
    std::string name;
    std::string avatar;
    std::string identifier;        // "profile." + name
    std::string pausedIdentifier;  // identifier + ".paused"
    QString line;                  // trophies and coins
    bool paused = false;           // shows "Needs a grown-up"; the tile can still be picked
    AvatarStyle style{};           // the racer's own, without anyone's try-on

    friend bool operator==(const ProfileTile&, const ProfileTile&) = default;
};

struct ProfileChooser {
    bool showsWelcome = false;
    std::string welcomeText;
    std::vector<ProfileTile> tiles;

    // `paused` answers whether a racer's saves wait for a grown-up's choice, `style` what each
    // racer's avatar wears (nothing without it).
    static ProfileChooser of(const std::vector<RacerStorage::ProfileState>& profiles, RavuzUzov::RacerTheme theme,
                             const std::function<bool(const RavuzUzov::Uuid&)>& paused,
                             const QLocale& locale = QLocale(),
                             const std::function<AvatarStyle(const RacerStorage::ProfileState&)>& style = {});
    friend bool operator==(const ProfileChooser&, const ProfileChooser&) = default;
};

// The tile of one racer.
ProfileTile profileTile(const RacerStorage::ProfileState& profile, bool paused, const QLocale& locale = QLocale());

// A racer's trophies: settled race wins plus the bronze, silver and top cups (saturating).
std::int64_t trophyCount(const RacerStorage::ProfileState& profile);

}  // namespace RacerUI
