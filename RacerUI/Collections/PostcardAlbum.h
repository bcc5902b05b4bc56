#pragma once
// The postcard album's rules: its pages (newest first, twelve to a page), what the album
// screen shows for a count and a page (the count line, the empty hint, the full notice, the
// pager, the columns), and the words of one postcard (its date, result and spoken caption).
// Plain functions over plain inputs; the collections model and the album's adapter use them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <QLocale>

#include "RacerStorage/Profile/Postcard.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Collections/StickerBook.h"

namespace RacerUI {

inline constexpr std::int64_t albumPageSize = 12;

// An album of `count` postcards: at least one page (an empty album has its one empty page).
struct AlbumPaging {
    std::int64_t count = 0;
    std::int64_t pageCount = 1;
    std::int64_t lastPageIndex = 0;

    // A page index held within the album: below 0 is 0, past the last page the last page.
    std::int64_t clamped(std::int64_t page) const;

    friend bool operator==(const AlbumPaging&, const AlbumPaging&) = default;
};

AlbumPaging albumPaging(std::size_t count);

// The postcards of a page of the racer's album, newest first, at most twelve; the page is
// clamped. None without a racer. The pointers lead into the racer's album.
std::vector<const RacerStorage::Postcard*> albumPostcards(const RacerStorage::ProfileState* racer, std::int64_t page);

// What the album screen shows around its cards.
struct AlbumScreen {
    std::string countLine;  // "3 of 240 postcards"
    bool isEmpty = true;
    std::string emptyHint;  // the way to a postcard, while the album is empty
    bool isFull = false;    // the album holds all it can
    bool showsPager = false;
    std::string pageLine;  // "Page 1 of 2", for the page shown
    bool previousEnabled = false;
    bool nextEnabled = false;
    std::size_t columns = 4;

    friend bool operator==(const AlbumScreen&, const AlbumScreen&) = default;
};

// `pageIndex` is the stored one, which may lie past the last page (after a racer switch): the
// page line then names the last page, and next is off while previous still lowers it.
AlbumScreen albumScreen(std::size_t count, std::int64_t pageIndex, bool pitStopOpen, bool accessibilityTextSize,
                        bool compact, const NumberText& number);

// 1 at an accessibility text size, else 2 in the compact layout and 4 otherwise.
std::size_t albumColumns(bool accessibilityTextSize, bool compact);

// The day a postcard was taken, with the abbreviated month, in the locale named (a Qt or ICU
// locale name, "en_US") and the time zone with that ID, or the system's time zone for an
// empty ID: "Mar 5, 2025" in English.
std::string postcardDateText(RavuzUzov::Timestamp takenAt, const std::string& localeName,
                             const std::string& timeZoneID = {});
// "You won by 0.07 s", "Zarov Edur won by 0.07 s" (the margin's size, two fraction digits in
// the locale) or "A photo finish!" for a tie.
std::string postcardResultText(const RacerStorage::Postcard& postcard, const QLocale& locale = QLocale());
// "Postcard: <course>, <date>. <result>, in your <vehicle>."
std::string postcardCaption(const std::string& courseName, const std::string& dateText, const std::string& resultText,
                            const std::string& vehicleName);
// The take-out question's message: "<course>, <date>. It can't come back."
std::string postcardRemovalMessage(const std::string& courseName, const std::string& dateText);

}  // namespace RacerUI
