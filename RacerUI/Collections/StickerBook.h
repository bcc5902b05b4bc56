#pragma once
// The sticker book's rules: the catalogue's sticker ladders and a racer's earned stickers as
// display cells, page by page; the catalogue's title and goal templates filled with the
// edition's words; the sentence of a sticker moment; and the page titles.
//
// A `StickerBook` is a read-only view over what it is given (the edition, the catalogue and
// the racer, either of those two may be missing) and keeps nothing between calls. Counts a
// child sees are written by the given `NumberText` (the locale's grouping in the game).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/Timestamp.h"
#include "RavuzUzov/Catalogue/CosmeticColour.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Catalogue/StickerDefinition.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Collections/StickerMoment.h"

namespace RacerUI {

using NumberText = std::function<std::string(std::int64_t)>;

// One sticker as the book and the moments show it; identified in lists by `id`.
struct StickerCell {
    std::string id;                                 // the rung's ID
    std::optional<RavuzUzov::CosmeticColour> colour;  // none when the catalogue's text is malformed
    std::string symbol;
    std::string title;
    std::optional<std::string> ribbon;  // the rung as the ribbon shows it
    std::string goal;
    std::optional<RavuzUzov::Timestamp> earned;  // none for the next rung still to earn

    bool isEarned() const { return earned.has_value(); }

    friend bool operator==(const StickerCell&, const StickerCell&) = default;
};

class StickerBook {
public:
    StickerBook(RavuzUzov::RacerTheme theme, const RavuzUzov::GameContent* content,
                const RacerStorage::ProfileState* profile, NumberText number)
        : theme_(theme), content_(content), profile_(profile), number_(std::move(number)) {}

    // The catalogue's stickers in catalogue order; empty without a catalogue or its depth half.
    const std::vector<RavuzUzov::StickerDefinition>& definitions() const;

    // The cells of a page: for each sticker of the page in catalogue order, its earned rungs
    // from lowest to highest (one cell per rung, with the earliest date when two stored IDs
    // name the same rung), then the first rung above both the racer's progress and the highest
    // earned rung, unearned. Empty without a racer or a catalogue.
    std::vector<StickerCell> cells(RavuzUzov::StickerPage page) const;

    // One rung of a sticker as a cell.
    StickerCell cell(const RavuzUzov::StickerDefinition& sticker, std::int64_t rung,
                     std::optional<RavuzUzov::Timestamp> earned) const;

    // A title or goal template filled for a rung, its first character upper-cased.
    std::string goalText(std::string_view text, std::int64_t rung) const;

    // The cell of an earned sticker ID, earned at the racer's date for it, else at `now`; none
    // without the catalogue's depth half or when no sticker reads the ID.
    std::optional<StickerCell> cell(std::string_view earnedID, RavuzUzov::Timestamp now) const;

    // What a moment's card says and announces.
    std::string momentSentence(const StickerMoment& moment, RavuzUzov::Timestamp now) const;

private:
    std::string courseName(std::string_view styleRaw) const;
    // The template filled with the rung already written as `number`, then capitalised.
    std::string fill(std::string_view text, const std::string& number) const;
    void fillTemplate(std::string& text, const std::string& number) const;

    RavuzUzov::RacerTheme theme_;
    const RavuzUzov::GameContent* content_;
    const RacerStorage::ProfileState* profile_;
    NumberText number_;
};

// The title of a sticker page, also the words of its chip.
std::string stickerPageTitle(RavuzUzov::StickerPage page, RavuzUzov::RacerTheme theme);

// `text` followed by `mark`, unless it already ends in "!" or ".".
std::string withClosingMark(std::string text, char mark);

}  // namespace RacerUI
