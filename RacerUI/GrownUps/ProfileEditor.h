#pragma once
// The racer editor's rules: when a name can be saved, its texts for creating and for editing,
// and its avatar tiles.

#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// The most characters (grapheme clusters) a name may have as typed.
inline constexpr std::size_t editorNameLimit = 60;

// Not empty once white space and newlines are trimmed from both ends, and at most 60
// characters as typed (outer spaces count).
bool editorCanSave(std::string_view typed);

struct EditorTexts {
    std::string title;
    std::string description;
    std::string saveTitle;
    std::string saveIdentifier;
};
EditorTexts editorTexts(bool creating);
// The note under the age band: the edition's meter word inside.
std::string editorNote(RavuzUzov::RacerTheme theme);

struct AvatarTile {
    std::string id;
    std::string label;           // the name, on picture tiles only
    std::string accessibleName;  // the name, each word capitalised
    std::string identifier;      // "avatar." + id
    bool selected = false;

    friend bool operator==(const AvatarTile&, const AvatarTile&) = default;
};
// One tile per built-in avatar in order; the tile whose id is exactly `chosen` is selected.
std::vector<AvatarTile> avatarTiles(std::string_view chosen);

}  // namespace RacerUI
