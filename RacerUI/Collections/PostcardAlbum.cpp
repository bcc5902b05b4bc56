/*
 * Works out which postcards an album page holds and every text around and on them. The page
 * arithmetic is the base: the postcard lookup and the screen values both clamp a stored page index
 * through it, so the cards and the page line agree even when that index lies outside the album.
 * Only the date text keeps state between calls, a single cached ICU formatter without a lock, so
 * its callers must stay on one thread at a time.
 */
#include "RacerUI/Collections/PostcardAlbum.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace RacerUI {

// With a last page index of 2, page -1 becomes 0 and page 7 becomes 2.
std::int64_t AlbumPaging::clamped(std::int64_t page) const { return std::min(std::max<std::int64_t>(page, 0), lastPageIndex); }

AlbumPaging albumPaging(std::size_t count) {
    const auto n = static_cast<std::int64_t>(count);
    // Division rounded up: 25 postcards give (25 + 11) / 12 = 3 pages and 24 give 2. An empty
    // album would give 0, which is raised to 1 so that the last page index is 0 and not -1.
    const std::int64_t pages = std::max<std::int64_t>((n + albumPageSize - 1) / albumPageSize, 1);
    return {n, pages, pages - 1};
}

std::vector<const RacerStorage::Postcard*> albumPostcards(const RacerStorage::ProfileState* racer, std::int64_t page) {
    std::vector<const RacerStorage::Postcard*> shown;
    if (!racer) return shown;
    const auto& album = racer->album;
    // The clamp comes before the multiplication, so a stale page index lands on the last page
    // instead of past the end.
    const auto first = albumPaging(album.size()).clamped(page) * albumPageSize;
    // Newest first: position i of the page is the (first + i)-th postcard from the end.
    for (std::int64_t i = first; i < first + albumPageSize && i < static_cast<std::int64_t>(album.size()); ++i) {
        // With 30 postcards, page 2 runs i from 24 to 29 and takes elements 5 down to 0. The loop
        // keeps i below the size, so this unsigned subtraction can't wrap.
        shown.push_back(&album[album.size() - 1 - static_cast<std::size_t>(i)]);
    }
    return shown;
}

std::size_t albumColumns(bool accessibilityTextSize, bool compact) {
    if (accessibilityTextSize) return 1;
    return compact ? 2 : 4;
}

AlbumScreen albumScreen(std::size_t count, std::int64_t pageIndex, bool pitStopOpen, bool accessibilityTextSize,
                        bool compact, const NumberText& number) {
    const AlbumPaging paging = albumPaging(count);
    AlbumScreen screen;
    screen.countLine = number(paging.count) + " of " + number(static_cast<std::int64_t>(RacerStorage::Postcard::albumCapacity)) +
                       " postcards";
    screen.isEmpty = count == 0;
    if (screen.isEmpty) {
        screen.emptyHint = pitStopOpen ? "Take the race camera to a race and its postcard lands here. Find the camera in "
                                         "the pit stop."
                                       : "Win Zero's Bronze Cup to open the pit stop. Its race camera keeps a postcard of "
                                         "a race for this album.";
    }
    // An album somehow above its capacity counts as full too.
    screen.isFull = count >= RacerStorage::Postcard::albumCapacity;
    screen.showsPager = paging.pageCount > 1;
    // Pages are counted from 1 for the reader: a stored index of 5 in an album of three pages is
    // clamped to 2 and reads "Page 3 of 3".
    screen.pageLine = "Page " + number(paging.clamped(pageIndex) + 1) + " of " + number(paging.pageCount);
    // Both buttons compare the stored index, not the clamped one. In a one-page album with a
    // stored index of 3, previous is therefore enabled, though showsPager is false.
    screen.previousEnabled = pageIndex > 0;
    screen.nextEnabled = pageIndex < paging.lastPageIndex;
    screen.columns = albumColumns(accessibilityTextSize, compact);
    return screen;
}

namespace {

// One formatter per locale and time zone asked for last: a pattern generator is slow to make
// and the album asks for twelve dates at a time, all in the same locale.
struct PostcardDateFormatterCache {
    std::string localeName;
    std::string timeZoneID;
    std::unique_ptr<icu::SimpleDateFormat> format;
};

icu::SimpleDateFormat* postcardDateFormatter(const std::string& localeName, const std::string& timeZoneID) {
    static PostcardDateFormatterCache cache;
    if (cache.format && cache.localeName == localeName && cache.timeZoneID == timeZoneID) return cache.format.get();
    // This destroys the former formatter, so a pointer from an earlier call must not be kept
    // across a call with another locale or zone. If a step below fails, the cache stays empty and
    // the next call tries again.
    cache.format.reset();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(localeName.c_str());
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status) || !generator) return nullptr;
    // The skeleton names only the fields; the generator picks their order and punctuation for the
    // locale, such as "MMM d, y" for US English.
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"yMMMd"), status);
    if (U_FAILURE(status)) return nullptr;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) return nullptr;
    // The formatter takes ownership of the zone. ICU answers an unknown ID with a zone that
    // behaves as GMT, not with null.
    if (!timeZoneID.empty()) format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneID)));
    // Stored only once every step has succeeded, so the two keys describe the formatter beside
    // them.
    cache = {localeName, timeZoneID, std::move(format)};
    return cache.format.get();
}

}  // namespace

std::string postcardDateText(RavuzUzov::Timestamp takenAt, const std::string& localeName, const std::string& timeZoneID) {
    icu::SimpleDateFormat* format = postcardDateFormatter(localeName, timeZoneID);
    if (!format) return {};
    icu::UnicodeString out;
    // ICU counts dates in milliseconds since the Unix epoch, as a double.
    format->format(takenAt.unixSeconds() * 1000.0, out);
    std::string text;
    out.toUTF8String(text);
    return text;
}

std::string postcardResultText(const RacerStorage::Postcard& postcard, const QLocale& locale) {
    // The sign is dropped because the outcome already names the winner. Converting before the
    // division keeps the fraction: -7 hundredths become 0.07, where whole numbers would give 0.
    const std::string margin =
        locale.toString(std::fabs(static_cast<double>(postcard.marginHundredths)) / 100.0, 'f', 2).toStdString();
    switch (postcard.outcome) {
        case RavuzUzov::RaceOutcome::playerWin: return "You won by " + margin + " s";
        case RavuzUzov::RaceOutcome::rivalWin: return "Zarov Edur won by " + margin + " s";
        case RavuzUzov::RaceOutcome::tie: return "A photo finish!";
    }
    // Reached only by an outcome outside the three cases, which then reads as a tie.
    return "A photo finish!";
}

std::string postcardCaption(const std::string& courseName, const std::string& dateText, const std::string& resultText,
                            const std::string& vehicleName) {
    return "Postcard: " + courseName + ", " + dateText + ". " + resultText + ", in your " + vehicleName + ".";
}

std::string postcardRemovalMessage(const std::string& courseName, const std::string& dateText) {
    return courseName + ", " + dateText + ". It can't come back.";
}

}  // namespace RacerUI
