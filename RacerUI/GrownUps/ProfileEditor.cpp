/*
 * Answers the racer editor's questions from the arguments alone: whether a typed name may be
 * saved, which texts to show, and how the built-in avatars become tiles.
 */
#include "RacerUI/GrownUps/ProfileEditor.h"

#include "RacerUI/GrownUps/GrownUpsWords.h"
#include "RacerUI/Kit/RacerAvatar.h"
#include "RacerUI/Kit/RacerMeterLook.h"
#include "RavuzUzov/Base/Text.h"

namespace RacerUI {

bool editorCanSave(std::string_view typed) {
    // Trimming serves only the emptiness test. The length is taken before trimming, so 59 letters
    // with a space at each end count as 61 and cannot be saved.
    return !RavuzUzov::Text::trimmingWhitespaceAndNewlines(typed).empty() &&
           RavuzUzov::Text::characterCount(typed) <= editorNameLimit;
}

EditorTexts editorTexts(bool creating) {
    if (creating) {
        return {"New racer",
                "Choose a name and a racer or symbol. An age band sets the starting effort; it does not store a "
                "birthday.",
                "Create profile", "editor.create"};
    }
    return {"Edit profile",
            "Change the racer's name and picture. Coins, vehicles, and trophies stay with this profile.",
            "Save profile", "editor.save"};
}

std::string editorNote(RavuzUzov::RacerTheme theme) {
    return "Each profile starts with no coins, " + meterWord(theme).toStdString() +
           ", or vehicles. A grown-up can change its math choices at any time.";
}

std::vector<AvatarTile> avatarTiles(std::string_view chosen) {
    std::vector<AvatarTile> tiles;
    for (const RacerAvatar& avatar : RacerAvatar::all()) {
        // Without an imageName the visible label stays empty, but the accessible name is filled in
        // either case. An id that matches no avatar selects no tile.
        tiles.push_back({avatar.id, avatar.imageName ? avatar.name : std::string(), capitalisedWords(avatar.name),
                         "avatar." + avatar.id, avatar.id == chosen});
    }
    return tiles;
}

}  // namespace RacerUI
