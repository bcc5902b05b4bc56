// The sync words: a table per function, in English with this build's word "computer".
#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

#include <gtest/gtest.h>

#include "SharedSymbols/SymbolTable.h"

namespace {

using namespace RacerUI;
using namespace RacerUI::RacerSyncWords;
using RacerStorage::RacerProfileSyncStatus;
using RacerStorage::RacerSyncOffReason;
using RacerStorage::RacerSyncWaitReason;
namespace StatusCase = RacerStorage::RacerSyncStatusCase;
namespace NoticeCase = RacerStorage::RacerAccountNoticeCase;

// Pins the exact wording of the sync texts. The functions under test take plain values, such as a
// status, a save summary, a theme or a count, and return a string or a RacerSyncLine of symbol,
// title and optional detail, so most tests are tables of input and expected text. The locale
// shapes numbers and dates while the words stay English; the theme picks the game's name and the
// meter's name. The constants here are shared by the tests and never change, so the tests can run
// in any order. The last test gathers the symbols these functions return and looks each one up in
// the symbol table.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QTimeZone utc = QTimeZone::utc();
const QString computer = computerWord;

// Expected texts hold curly apostrophes, middle dots, ellipses and no-break spaces, so they are
// decoded as UTF-8. A QString is also needed wherever a test goes on to edit or join the text.
QString u8(const char* text) { return QString::fromUtf8(text); }

// 2026-12-17 05:19:00 UTC.
const Timestamp noon = Timestamp::fromUnixSeconds(1797484740);

// Builds a save with just a device and a meter size; the tests fill in the rest. A meter of 1600
// units reads as 100 in rowValue, which is 16 units for each point shown.
RacerSaveSummary save(const std::string& deviceName, bool thisDevice) {
    RacerSaveSummary summary;
    summary.deviceName = deviceName;
    summary.isThisDevice = thisDevice;
    summary.meterSizeUnits = 1600;
    return summary;
}

TEST(SyncWordsTest, SmallHelpers) {
    // No items give an empty string, two are joined by "and" alone, and from three on there is a
    // comma before "and" too.
    EXPECT_EQ(listPhrase({}), "");
    EXPECT_EQ(listPhrase({"a"}), "a");
    EXPECT_EQ(listPhrase({"this computer", "an iPhone"}), "this computer and an iPhone");
    EXPECT_EQ(listPhrase({"this computer", "an iPhone", "an iPad"}), "this computer, an iPhone, and an iPad");

    // Words are used from two to five. Zero, one, six and negative numbers stay as digits, so both
    // ends of the range are tried.
    const std::pair<std::int64_t, const char*> words[] = {{0, "0"}, {1, "1"}, {2, "two"}, {3, "three"},
                                                          {4, "four"}, {5, "five"}, {6, "6"}, {-2, "-2"}};
    for (const auto& [n, word] : words) EXPECT_EQ(numberWord(n), word) << n;

    // Zero gives no phrase at all rather than "0 Bronze Cups", which lets a caller leave that cup
    // out. The plural simply adds an "s" to the name.
    EXPECT_EQ(countPhrase(0, "Bronze Cup"), std::nullopt);
    EXPECT_EQ(countPhrase(1, "Bronze Cup"), "1 Bronze Cup");
    EXPECT_EQ(countPhrase(2, "season cup"), "2 season cups");
}

TEST(SyncWordsTest, RelativeTimeAndDates) {
    struct Case {
        // Seconds before the reference time; a negative value is a moment after it.
        double secondsBefore;
        const char* text;
    };
    // Values sit on or near the edges between units, and parts of a unit are dropped: 119 seconds
    // is still 1 minute, 20 days are 2 weeks, 100 days are 3 months. One unit has its own words
    // from a day up ("yesterday", "last week"). The last row tells calendar years from years of
    // 365 days: 730000 / 365 would be exactly 2000, but going back that many days on the calendar
    // spans 1,998 full years. It also shows the locale's digit grouping.
    const Case cases[] = {
        {0, "just now"},
        {59, "just now"},
        {-3600, "just now"},  // a date after now
        {60, "1 minute ago"},
        {119, "1 minute ago"},
        {45 * 60, "45 minutes ago"},
        {3600, "1 hour ago"},
        {5 * 3600 + 10, "5 hours ago"},
        {86400, "yesterday"},
        {3 * 86400, "3 days ago"},
        {7 * 86400, "last week"},
        {20 * 86400, "2 weeks ago"},
        {40 * 86400, "last month"},
        {100 * 86400, "3 months ago"},
        {400 * 86400, "last year"},
        {1200 * 86400, "3 years ago"},
        {730000.0 * 86400, "1,998 years ago"},
    };
    for (const Case& c : cases) {
        // The minus sign turns "seconds before" into a step back from the reference time.
        EXPECT_EQ(relativeTime(noon.advanced(-c.secondsBefore), noon, english, utc), c.text) << c.secondsBefore;
    }

    // The time keeps its AM or PM on its line: no-break spaces inside it, a plain one after the comma.
    EXPECT_EQ(shortDateTime(noon, english, utc), u8("Dec 17, 2026, 5:19\u00A0AM"));
    // This locale uses a 24-hour clock with "h" between hours and minutes, so the no-break spaces
    // stand around the "h" instead of before AM.
    EXPECT_EQ(shortDateTime(noon, QLocale(QLocale::French, QLocale::Canada), utc), u8("17 déc. 2026, 05\u00A0h\u00A019"));
    EXPECT_EQ(shortDate(noon, english, utc), "Dec 17, 2026");
    EXPECT_EQ(shortDate(noon, QLocale(QLocale::German, QLocale::Germany), utc), "17. Dez. 2026");
    // The day is the zone's.
    EXPECT_EQ(shortDate(noon, english, QTimeZone("America/Los_Angeles")), "Dec 16, 2026");
}

TEST(SyncWordsTest, DevicePhrases) {
    struct Case {
        RacerSaveSummary save;
        const char* phrase;
        const char* heading;
        const char* owner;
        const char* symbol;
    };
    // The name and the this-device flag decide together. On this device a recognised tablet name
    // is kept, while "Linux" and the unfamiliar "Kitchen box" both become "this computer". On
    // another device "Linux" is "another computer", "Device" is "another device", and a recognised
    // name is used with its article. The heading drops that article and starts with a capital.
    const Case cases[] = {
        {save("Linux", true), "this computer", "This computer", "this computer’s save", "laptopcomputer"},
        {save("Kitchen box", true), "this computer", "This computer", "this computer’s save", "laptopcomputer"},
        {save("iPad", true), "this iPad", "This iPad", "this iPad’s save", "ipad"},
        {save("Linux", false), "another computer", "Another computer", "the other computer’s save", "laptopcomputer"},
        {save("Device", false), "another device", "Another device", "the other device’s save", "rectangle.on.rectangle"},
        {save("Mac", false), "a Mac", "Mac", "the Mac save", "laptopcomputer"},
        {save("iPhone", false), "an iPhone", "iPhone", "the iPhone save", "iphone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save.deviceName);
        EXPECT_EQ(devicePhrase(c.save, computer), c.phrase);
        EXPECT_EQ(deviceHeading(c.save, computer), c.heading);
        EXPECT_EQ(saveOwnerPhrase(c.save, computer), c.owner);
        EXPECT_EQ(deviceSymbol(c.save, computer), c.symbol);
    }
}

TEST(SyncWordsTest, DevicesPhraseMatrix) {
    const auto here = save("Linux", true);
    const auto phone = save("iPhone", false);
    const auto pad = save("iPad", false);
    const auto otherComputer = save("Linux", false);
    const auto unknown = save("Garage PC", false);
    struct Case {
        std::vector<RacerSaveSummary> saves;
        const char* phrase;
    };
    // Devices are listed by name when there are at least two and no phrase would repeat. Otherwise
    // only the number is given: here, phone, pad, phone names the phone twice, so it becomes "four
    // devices", and seven saves give "7 devices" because numberWord stops at five. An empty list
    // or a single save still reads "two devices".
    const Case cases[] = {
        {{phone, here}, "this computer and an iPhone"},  // this computer first
        {{here, otherComputer}, "this computer and another computer"},
        {{otherComputer, otherComputer}, "two devices"},
        {{unknown, unknown}, "two devices"},
        {{here}, "two devices"},
        {{}, "two devices"},
        {{here, phone, pad, save("Mac", false)}, "this computer, an iPhone, an iPad, and a Mac"},
        {{here, phone, pad, phone}, "four devices"},
        {{here, phone, pad, phone, pad, unknown, unknown}, "7 devices"},
    };
    for (const Case& c : cases) EXPECT_EQ(devicesPhrase(c.saves, computer), c.phrase);
    EXPECT_EQ(pausedHeadline(std::vector{here, phone}, computer), "You played on this computer and an iPhone!");
    // A single save takes the same "two devices" fallback, so the headline stays a full sentence.
    EXPECT_EQ(pausedHeadline(std::vector{here}, computer), "You played on two devices!");
}

TEST(SyncWordsTest, EveryStatusLineInBothEditions) {
    using RacerStorage::RacerSyncStatus;
    // Two hours before the reference time, which the details below read as "Last synced 2 hours
    // ago."
    const auto lastSynced = noon.advanced(-2 * 3600);
    struct Case {
        RacerSyncStatus status;
        const char* symbol;
        const char* title;
        // No value means that the line has no detail, which is not the same as an empty detail.
        std::optional<const char*> detail;
    };
    // An @ stands for the game's name and is filled in for each theme below. For Waiting, the last
    // field decides whether "Last synced" closes the detail: with no value the sentence is left
    // out.
    const Case cases[] = {
        {StatusCase::UpToDate{noon.advanced(-30)}, "checkmark.icloud", "Up to date, synced just now", std::nullopt},
        {StatusCase::UpToDate{noon.advanced(-600)}, "checkmark.icloud", "Up to date, synced 10 minutes ago", std::nullopt},
        {StatusCase::Waiting{RacerSyncWaitReason::network, noon, lastSynced}, "wifi.slash", "Waiting for the network",
         "Progress is saved on this computer and will sync when it’s back online. Last synced 2 hours ago."},
        {StatusCase::Waiting{RacerSyncWaitReason::iCloudFull, noon, std::nullopt}, "exclamationmark.icloud",
         "Your sync server is full",
         "Progress is saved on this computer. Free up space on your sync server to keep syncing."},
        {StatusCase::Waiting{RacerSyncWaitReason::iCloudBusy, noon, lastSynced}, "hourglass", "Your sync server is busy",
         "Progress is saved on this computer. @ will try again shortly. Last synced 2 hours ago."},
        {StatusCase::Waiting{RacerSyncWaitReason::iCloudUnavailable, noon, std::nullopt}, "exclamationmark.icloud",
         "Your sync server is unavailable right now",
         "Progress is saved on this computer. If this lasts, check your sync server and account in Grown-ups, Sync "
         "and saved data."},
        {StatusCase::Checking{}, "icloud", "Checking your sync server…", std::nullopt},
        {StatusCase::Syncing{}, "arrow.triangle.2.circlepath.icloud", "Syncing with your sync server…", std::nullopt},
        {StatusCase::Off{RacerSyncOffReason::noAccount}, "icloud.slash", "Not syncing: Sync is off",
         "Progress is saved on this computer only. To sync, enter your sync server and account in Grown-ups, Sync "
         "and saved data."},
        {StatusCase::Off{RacerSyncOffReason::restricted}, "lock.icloud", "Sync isn’t allowed for @",
         "Your sync server doesn’t let this account keep saves there. Progress is saved on this computer only."},
        {StatusCase::Off{RacerSyncOffReason::disabled}, "icloud.slash", "Syncing is off in this version",
         "Progress is saved on this computer only."},
    };
    // Each case runs under both themes, so a game name written out in the words instead of taken
    // from the theme would fail under one of them.
    for (auto theme : {RacerTheme::street, RacerTheme::space}) {
        const QString app = theme == RacerTheme::street ? "Kerb Dash" : "Orbit Dash";
        for (const Case& c : cases) {
            // The replacement runs on title and detail alike and leaves texts without an @ as they
            // are. A missing detail stays missing, since the comparison covers the optional too.
            const RacerSyncLine expected{c.symbol, u8(c.title).replace(u'@', app),
                                         c.detail ? std::optional(u8(*c.detail).replace(u'@', app)) : std::nullopt};
            EXPECT_EQ(statusLine(c.status, theme, computer, noon, english), expected) << c.title;
        }
    }
}

TEST(SyncWordsTest, ProfileStatusAndUpdateLines) {
    // Up to date and needs a choice have no line here. That fits the status card, where Cy and Dee
    // get no row; a racer with a choice to make has a card of its own instead.
    EXPECT_EQ(profileStatusLine(RacerProfileSyncStatus::upToDate, "Mia", RacerTheme::street, computer), std::nullopt);
    EXPECT_EQ(profileStatusLine(RacerProfileSyncStatus::needsChoice, "Mia", RacerTheme::street, computer), std::nullopt);
    EXPECT_EQ(profileStatusLine(RacerProfileSyncStatus::localOnly, "Mia", RacerTheme::street, computer),
              (RacerSyncLine{"internaldrive", "Mia: on this computer only",
                             u8("Mia’s progress is saved on this computer. It will sync when your sync server is "
                                "available.")}));
    EXPECT_EQ(profileStatusLine(RacerProfileSyncStatus::waitingToSend, "Mia", RacerTheme::street, computer),
              (RacerSyncLine{"arrow.up.circle", "Mia: waiting to send",
                             u8("Mia’s latest progress is saved on this computer and will go to your sync server "
                                "shortly.")}));
    // The space theme is used here because this sentence names the game, three times in the detail
    // and once in the title.
    EXPECT_EQ(profileStatusLine(RacerProfileSyncStatus::needsUpdate, "Mia", RacerTheme::space, computer),
              (RacerSyncLine{"arrow.down.app", "Mia: update Orbit Dash",
                             "Another device has a newer version of Orbit Dash. Update Orbit Dash on this computer "
                             "to keep syncing Mia. Mia still plays here."}));
    EXPECT_EQ(profileStatusLine(RacerProfileSyncStatus::waitingForHistory, "Mia", RacerTheme::street, computer),
              (RacerSyncLine{"arrow.down.circle", "Mia: getting the latest save",
                             u8("A newer save from another device is still arriving. Mia’s new progress waits until "
                                "it’s here.")}));

    // Zero gives no line, so a caller has to check before reading it. One and several differ in
    // the verb and in the pronouns: "It was made" and "see it" against "They were made" and "see
    // them".
    EXPECT_EQ(updateNeededLine(0, RacerTheme::street, computer), std::nullopt);
    EXPECT_EQ(updateNeededLine(1, RacerTheme::street, computer),
              (RacerSyncLine{"arrow.down.app", "1 profile needs an update",
                             "It was made with a newer version of Kerb Dash on another device. Update Kerb Dash on "
                             "this computer to see it."}));
    EXPECT_EQ(updateNeededLine(3, RacerTheme::space, computer)->detail,
              "They were made with a newer version of Orbit Dash on another device. Update Orbit Dash on this "
              "computer to see them.");
}

TEST(SyncWordsTest, AccountNotices) {
    // The count changes more than the noun: one profile gives "is now saved" and "It will sync",
    // three give "are now saved" and "All 3 will sync". The count is a digit here, although
    // numberWord would write "three".
    EXPECT_EQ(accountNoticeLine(NoticeCase::AdoptedLocalProfiles{1}, computer),
              (RacerSyncLine{"checkmark.icloud", "Your profile on this computer is now saved on your sync server",
                             "It will sync with your other devices that use the same sync account. The original copy "
                             "stays on this computer too."}));
    EXPECT_EQ(accountNoticeLine(NoticeCase::AdoptedLocalProfiles{3}, computer),
              (RacerSyncLine{"checkmark.icloud", "Your profiles on this computer are now saved on your sync server",
                             "All 3 will sync with your other devices that use the same sync account. The original "
                             "copy stays on this computer too."}));
    EXPECT_EQ(accountNoticeLine(NoticeCase::SwitchedAccount{}, computer).title,
              "Profiles from another sync account are set aside on this computer");
    EXPECT_EQ(accountNoticeLine(NoticeCase::ReturnedToAccount{}, computer),
              (RacerSyncLine{"arrow.uturn.backward.circle", u8("Welcome back: this sync account’s profiles are back"),
                             "Profiles from the other sync account are set aside on this computer, unchanged."}));
}

// The list of cups and the counts per cup are passed separately and nothing here derives one from
// the other, so a test has to keep them in step: cups {1, 1, 3} go with counts {2, 0, 1}.
RacerSaveSummary raced(std::int64_t wins, std::int64_t trophies, std::vector<std::int64_t> cups,
                       RacerStorage::ProfileState::CupCounts counts) {
    auto summary = save("Linux", true);
    summary.completedWins = wins;
    summary.trophies = trophies;
    summary.cups = std::move(cups);
    summary.cupCounts = counts;
    return summary;
}

TEST(SyncWordsTest, ShowdownsTrophiesAndTotals) {
    // Twelve showdowns make a season. The next one is wins % 12 + 1 in season wins / 12 + 1: 25
    // wins are two full seasons and one more, so Season 3, Showdown 2. The first season is not
    // named and shows "of 12" instead. A negative count is printed as it is, but the next showdown
    // stays at 1.
    const std::pair<std::int64_t, const char*> progress[] = {
        {0, "0 wins · next: Showdown 1 of 12"},       {1, "1 win · next: Showdown 2 of 12"},
        {11, "11 wins · next: Showdown 12 of 12"},    {12, "12 wins · next: Season 2, Showdown 1"},
        {25, "25 wins · next: Season 3, Showdown 2"}, {-3, "-3 wins · next: Showdown 1 of 12"},
    };
    for (const auto& [wins, text] : progress) EXPECT_EQ(showdownProgress(raced(wins, 0, {}, {})), u8(text));

    EXPECT_EQ(trophyLine(raced(0, 3, {1, 2, 3}, {1, 1, 1})), u8("3 trophies · Bronze Cup, Silver Cup, Gold Cup"));
    // Two cups of the same kind switch the line from names to counts. The silver count is zero and
    // drops out, and the third cup is now called a season cup. The trophy total comes from its own
    // field, so 5 trophies can stand beside three cups.
    EXPECT_EQ(trophyLine(raced(0, 5, {1, 1, 3}, {2, 0, 1})), u8("5 trophies · 2 Bronze Cups, 1 season cup"));
    EXPECT_EQ(trophyLine(raced(0, 1, {}, {})), "1 trophy");

    auto totals = raced(3, 1, {}, {});
    // Coins are kept in sixteenths, so 12 * 16 units read as 12 coins.
    totals.coinsUnits = 12 * 16;
    // The flag picks the form: true gives a spoken list with commas and "and", false a compact one
    // with middle dots.
    EXPECT_EQ(saveTotals(totals, true, english), "12 coins, 3 wins, and 1 trophy");
    EXPECT_EQ(saveTotals(totals, false, english), u8("12 coins · 3 wins · 1 trophy"));

    // Coin phrases: one whole coin is singular, everything else plural.
    const std::pair<std::int64_t, const char*> coins[] = {{16, "1 coin"}, {8, "0.5 coins"}, {32, "2 coins"}, {0, "0 coins"}};
    for (const auto& [units, text] : coins) {
        // The ID is left empty because the detail shows just the coins, the trophies and the day
        // played.
        RacerStorage::RacerSetAsideProfile profile{{}, "Mia", "avatar-1", units, 2, noon};
        EXPECT_EQ(setAsideProfileDetail(profile, english, utc), u8(text) + u8(" · 2 trophies · played Dec 17, 2026"));
    }
}

TEST(SyncWordsTest, TrophiesAndCoinsLine) {
    struct Case {
        std::int64_t trophies;
        std::int64_t units;
        const char* line;
    };
    // Trophies and coins take their plural separately. 24 / 16 gives 1.5 coins, and the last row
    // shows grouping in both numbers.
    const Case cases[] = {
        {1, 16, "1 trophy · 1 coin"},
        {0, 24, "0 trophies · 1.5 coins"},
        {2, 0, "2 trophies · 0 coins"},
        {1, 32, "1 trophy · 2 coins"},
        {1500, 16 * 1234, "1,500 trophies · 1,234 coins"},
    };
    for (const Case& c : cases) EXPECT_EQ(trophiesAndCoins(c.trophies, c.units, english), u8(c.line));
    // Another locale changes the decimal mark to a comma, but the words stay English.
    EXPECT_EQ(trophiesAndCoins(3, 24, QLocale(QLocale::German, QLocale::Germany)), u8("3 trophies · 1,5 coins"));
}

TEST(SyncWordsTest, SaveComparison) {
    auto first = save("Linux", true);
    // 160 units are 10 coins.
    first.coinsUnits = 160;
    // More than the meter's 1600 units on purpose: the comparison value has to keep the surplus
    // while the value shown is capped.
    first.meterUnits = 2000;
    first.vehicles = {{"car.a", {2, 0, 1, 3}}, {"car.b", {0, 0, 0, 0}}};
    first.trophies = 2;
    first.cups = {1};
    first.problemsAnswered = 12345;
    // Comparison values hold the raw units, levels and IDs, in contrast to rowValue, which rounds
    // off for reading. Two saves that look alike in a row can therefore still count as different.
    EXPECT_EQ(comparisonValue(Row::meter, first), "2000/1600");
    EXPECT_EQ(comparisonValue(Row::vehicles, first), "car.a:[2, 0, 1, 3],car.b:[0, 0, 0, 0]");
    EXPECT_EQ(comparisonValue(Row::trophies, first), "2:[1]");
    EXPECT_EQ(comparisonValue(Row::race, first), "false");

    // Vehicle names come from the caller through this function; a save itself holds just the IDs.
    const auto names = [](const std::string& id) { return id == "car.a" ? QString("Comet") : QString("Dart"); };
    EXPECT_EQ(rowValue(Row::coins, first, names, english), "10");
    EXPECT_EQ(rowValue(Row::meter, first, names, english), "100 of 100");  // a meter over full reads full
    EXPECT_EQ(rowValue(Row::vehicles, first, names, english), "Comet, Dart");
    // A fresh save has no vehicles, which reads as words rather than as an empty row.
    EXPECT_EQ(rowValue(Row::vehicles, save("Linux", true), names, english), "None yet");
    EXPECT_EQ(rowValue(Row::race, first, names, english), "None");
    EXPECT_EQ(rowValue(Row::problems, first, names, english), "12,345");
    EXPECT_EQ(rowLabel(Row::meter, RacerTheme::space), "Energy");

    // Strengths pair with levels as far as both lists go.
    const std::vector<std::int64_t> five = {2, 0, 1, 3, 9};
    EXPECT_EQ(upgradePhrases(five), (QStringList{"Top speed 2", "Acceleration 0", "Handling 1", "Ruggedness 3"}));
    // With fewer levels than names the list stops after the last level.
    EXPECT_EQ(upgradePhrases(std::span(five).first(1)), QStringList{"Top speed 2"});
    EXPECT_TRUE(upgradePhrases({}).isEmpty());

    // A plain copy, changed step by step below so that the differences add up from one check to
    // the next.
    auto second = first;
    EXPECT_EQ(differenceLine(std::vector{first, second}, RacerTheme::street),
              "These saves have the same coins, Fuel, showdowns, vehicles, and trophies.");
    // With nothing to compare, the sentence is the same as for equal saves.
    EXPECT_EQ(differenceLine({}, RacerTheme::space),
              "These saves have the same coins, Energy, showdowns, vehicles, and trophies.");
    // Coins go from 160 to 0 and the meter from 2000 to 0, giving two differences joined by "and".
    second.coinsUnits = 0;
    second.meterUnits = 0;
    EXPECT_EQ(differenceLine(std::vector{first, second}, RacerTheme::street), u8("What’s different: coins and Fuel."));
    second.hasActiveRace = true;
    // Both saves own the same cars; one upgrade level going from 3 to 2 is enough to count as a
    // vehicle difference. The race is changed first but named last, so the sentence follows a
    // fixed order of rows.
    second.vehicles[0].upgradeLevels[3] = 2;
    EXPECT_EQ(differenceLine(std::vector{first, second}, RacerTheme::space),
              u8("What’s different: coins, Energy, vehicles, and unfinished race."));
}

TEST(SyncWordsTest, ChoiceAndBackupSentences) {
    // This computer comes second in the list but first in the sentences, as in devicesPhrase.
    const std::vector saves{save("iPhone", false), save("Linux", true)};
    EXPECT_EQ(choiceLine("Mia", saves, computer),
              (RacerSyncLine{"rectangle.on.rectangle", "Choose a save for Mia",
                             "Mia was played on this computer and an iPhone before they could sync. Mia is paused on "
                             "this computer until you choose. Other profiles play as usual."}));
    EXPECT_EQ(choiceExplanation("Mia", saves, RacerTheme::street, computer),
              "Mia was played on this computer and an iPhone before they could sync, so there are two different "
              "saves. Choose the one Mia keeps playing. The other is kept as a backup on this computer, and you can "
              "restore it later in Grown-ups. Coins and Fuel are never added together.");
    // A third save changes "two" to "three" and puts the rest into the plural: "The others",
    // "backups", "restore them". Just that stretch is compared, together with the theme's name for
    // the meter.
    const std::vector three{save("iPhone", false), save("Linux", true), save("iPad", false)};
    EXPECT_TRUE(choiceExplanation("Mia", three, RacerTheme::space, computer)
                    .contains("three different saves. Choose the one Mia keeps playing. The others are kept as backups "
                              "on this computer, and you can restore them later in Grown-ups. Coins and Energy"));
    EXPECT_EQ(pausedAskLine(RacerTheme::street), "Ask a grown-up to pick which game to keep. Then you can hit the road again!");
    EXPECT_EQ(pausedAskLine(RacerTheme::space), "Ask a grown-up to pick which game to keep. Then you can blast off again!");

    EXPECT_EQ(setAsideExplanation(computer),
              "These profiles belong to a different sync account. They stay on this computer, unchanged, and are "
              "never sent to this account. Copying one makes a new profile in this account; the original stays as it is.");
    // The flag switches between bringing a racer back and restoring one backup; the name is used
    // in both.
    EXPECT_EQ(restoreQuestion("Mia", true), "Bring Mia back?");
    EXPECT_EQ(restoreQuestion("Mia", false), "Restore this backup of Mia?");
    // The title needs a save time as well as a device, so both are set. The time goes through the
    // same format as shortDateTime, including the no-break space before AM.
    auto kept = save("iPad", false);
    kept.savedAt = noon;
    EXPECT_EQ(restoreBackupTitle(kept, "Mia", computer, english, utc), u8("Restore Mia’s backup from an iPad, saved Dec 17, 2026, 5:19\u00A0AM"));
}

TEST(SyncWordsTest, RacerFileSentences) {
    EXPECT_EQ(sendIntro(RacerTheme::street),
              u8("Send a racer as a file, by email, a chat app, or a USB stick. On the other device, open the file and "
                 "Kerb Dash adds the racer, or updates it if it’s already there."));
    // The space theme shows that the second step takes the game's name from the theme. Symbols are
    // compared along with the text.
    const auto steps = sendSteps(RacerTheme::space);
    EXPECT_EQ(steps[0], (SendStep{"square.and.arrow.up",
                                  u8("Click Save as a file…, then move the file to the other device by email, a chat "
                                     "app, or a USB stick.")}));
    EXPECT_EQ(steps[1], (SendStep{"hand.tap", "On the other device, open the file. It opens in Orbit Dash."}));
    EXPECT_EQ(steps[2], (SendStep{"checkmark.circle",
                                  "Click Add or Update. A newer save replaces an older one, and the older save is "
                                  "kept as a backup."}));
    EXPECT_EQ(openFileHint(computer), "Open a racer file from your files to add it to this computer.");
    EXPECT_EQ(earlierSaveKeptNote(computer),
              "The earlier save on this computer is kept as a backup in Grown-ups, Sync and saved data.");
    EXPECT_EQ(replacedSaveKeptNote(computer),
              "The save on this computer is kept as a backup. A grown-up can bring it back in Grown-ups, Sync and "
              "saved data.");
    // The next three lines tell apart a file played more recently than the save here, a racer who
    // is newer on this computer, and a file that would take the racer back in time.
    EXPECT_EQ(fileIsNewerLine("Mia", computer),
              "Mia is already on this computer. The file was played more recently, so it can replace the save here.");
    EXPECT_EQ(deviceIsNewerLine("Mia", computer), "Mia is newer on this computer");
    EXPECT_EQ(fileWouldGoBackLine("Mia", computer),
              "Mia was played on this computer after this file was made, so the file would go back in time. Nothing "
              "needs to change.");
    // The game's key must match exactly: an empty key and "Street" with a capital both fall back
    // to "another game".
    for (const auto& [game, edition] : {std::pair{"space", "Orbit Dash"}, std::pair{"street", "Kerb Dash"},
                                        std::pair{"", "another game"}, std::pair{"Street", "another game"}}) {
        EXPECT_EQ(otherEditionLine(game), QString("This racer is from %1. Open the file there. Nothing changed.").arg(edition));
    }
    EXPECT_EQ(needsNewerAppLine(RacerTheme::street, computer),
              "A newer version of Kerb Dash made this file. Update Kerb Dash on this computer, then open the file "
              "again. Nothing changed.");
}

// Every symbol the words can choose is drawn from the symbol table.
TEST(SyncWordsTest, EverySymbolIsInTheSymbolTable) {
    using RacerStorage::RacerSyncStatus;
    // Symbols are gathered first and looked up at the end. The lists below are written by hand, so
    // a new status, reason or notice has to be added here before its symbol is covered.
    QStringList symbols;
    const RacerSyncStatus statuses[] = {
        StatusCase::UpToDate{noon}, StatusCase::Checking{}, StatusCase::Syncing{},
        StatusCase::Waiting{RacerSyncWaitReason::network, noon, {}}, StatusCase::Waiting{RacerSyncWaitReason::iCloudFull, noon, {}},
        StatusCase::Waiting{RacerSyncWaitReason::iCloudBusy, noon, {}},
        StatusCase::Waiting{RacerSyncWaitReason::iCloudUnavailable, noon, {}},
        StatusCase::Off{RacerSyncOffReason::noAccount}, StatusCase::Off{RacerSyncOffReason::restricted},
        StatusCase::Off{RacerSyncOffReason::disabled}};
    for (const auto& status : statuses) symbols << statusLine(status, RacerTheme::street, computer, noon, english).symbol;
    // Up to date and needs a choice are left out because they return no line, and reading a symbol
    // through an empty optional would be undefined.
    for (auto status : {RacerProfileSyncStatus::localOnly, RacerProfileSyncStatus::waitingToSend,
                        RacerProfileSyncStatus::needsUpdate, RacerProfileSyncStatus::waitingForHistory}) {
        symbols << profileStatusLine(status, "Mia", RacerTheme::street, computer)->symbol;
    }
    // A count of 1 is needed here, since zero returns no line to read from.
    symbols << updateNeededLine(1, RacerTheme::street, computer)->symbol;
    for (const RacerStorage::RacerAccountNotice& notice : {RacerStorage::RacerAccountNotice{NoticeCase::AdoptedLocalProfiles{1}},
                                                           RacerStorage::RacerAccountNotice{NoticeCase::SwitchedAccount{}},
                                                           RacerStorage::RacerAccountNotice{NoticeCase::ReturnedToAccount{}}}) {
        symbols << accountNoticeLine(notice, computer).symbol;
    }
    // No saves are passed: the symbol does not need them, and the sentence falls back to "two
    // devices".
    symbols << choiceLine("Mia", {}, computer).symbol;
    // All are marked as other devices, and "Device" stands for a kind that is not recognised and
    // has its own symbol.
    for (const char* device : {"iPhone", "iPad", "Mac", "Linux", "Device"}) {
        symbols << deviceSymbol(save(device, false), computer);
    }
    for (const auto& step : sendSteps(RacerTheme::street)) symbols << step.symbol;
    // Some symbols occur more than once and are simply looked up again. EXPECT lets the loop go
    // on, so one run names each symbol that is missing from the table.
    for (const QString& symbol : symbols) {
        EXPECT_TRUE(SharedSymbols::symbolIcon(symbol.toStdString())) << symbol.toStdString();
    }
}

}  // namespace
