// The save choice: what a grown-up sees of competing saves, and what keeping one does, over a
// scripted sync seam (saves handed out per read, the choice recorded or failed on demand).
#include "RacerUI/RacerSyncViews/RacerSaveChoice.h"

#include <gtest/gtest.h>

#include "FakeSaveChoiceSync.h"

namespace {

using namespace RacerUI::RacerSyncViews;
using namespace RacerUI::SaveChoiceTests;
using RacerUI::RacerSyncWords::Row;
using RavuzUzov::RacerTheme;

// A fixed locale and time zone keep the expected texts independent of the machine running the
// tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QTimeZone utc = QTimeZone::utc();

QString u8(const char* text) { return QString::fromUtf8(text); }

// Builds the screen over a scripted seam. An empty name plays a racer that the model no longer
// has, and the vehicle lookup calls "car.a" Comet and any other vehicle Dart. The seam still
// points into the test's FakeSync, so that object has to be declared before the screen and outlive
// it.
RacerSaveChoice screen(SaveChoiceSync sync, std::optional<QString> name = QStringLiteral("Robin"),
                       RacerTheme theme = RacerTheme::street) {
    return RacerSaveChoice(
        std::move(sync), [name] { return name; }, theme,
        [](const std::string& vehicle) { return vehicle == "car.a" ? QStringLiteral("Comet") : QStringLiteral("Dart"); },
        english, utc);
}

const QString alreadySorted = u8("Robin’s saves are already sorted out, maybe on another device. Robin is ready to play.");
// Expected when keeping a save fails as stale and at least two saves remain to choose from.
const QString newerSave = QStringLiteral(
    "A newer save arrived while this page was open, so the saves below have changed. Look them over again, then choose.");
// Expected for any other failure in these cases, even when just one save is left afterwards.
const QString wentWrong = QStringLiteral("Something went wrong, and nothing changed. Please try again.");

// The cases fit a threshold of 336 for each save plus 32: 704 for two saves, 1040 for three and
// 1376 for four, so 1375 is one short. The accessibility layout is never side by side, even at
// 2000 wide, and neither are fewer than two saves.
TEST(SaveChoiceTest, SideBySideOnlyWhenEveryCardGetsItsWidth) {
    struct Case {
        double width;
        std::size_t saves;
        bool accessibility;
        bool sideBySide;
    };
    const Case cases[] = {
        {700, 2, false, false},  {704, 2, false, true},  {1039, 3, false, false}, {1040, 3, false, true},
        {1400, 4, false, true},  {1375, 4, false, false}, {2000, 2, true, false},  {0, 2, false, false},
        {2000, 1, false, false}, {2000, 0, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RacerSaveChoice::showsSideBySide(c.width, c.saves, c.accessibility), c.sideBySide)
            << c.width << " wide, " << c.saves << " saves, accessibility " << c.accessibility;
}

// Covers the name's fallbacks too: the model's name comes first, then the name in a loaded save,
// then "This profile". That is why a missing racer with one save still reads as Robin. Having no
// controller is played by an empty SaveChoiceSync, and loading must then resolve the screen just
// as an empty list does.
TEST(SaveChoiceTest, FewerThanTwoSavesAreResolvedOnLoad) {
    struct Case {
        const char* what;
        bool controller;
        std::vector<RacerSaveSummary> saves;
        std::optional<QString> modelName;
        QString title;
        QString note;
    };
    const QString thisProfile =
        u8("This profile’s saves are already sorted out, maybe on another device. This profile is ready to play.");
    const Case cases[] = {
        {"no controller", false, {}, QStringLiteral("Robin"), u8("Choose Robin’s save"), alreadySorted},
        {"one save", true, {save(1, "Linux", true)}, QStringLiteral("Robin"), u8("Choose Robin’s save"), alreadySorted},
        {"missing racer, one save", true, {save(1, "Linux", true)}, std::nullopt, u8("Choose Robin’s save"),
         alreadySorted},
        {"missing racer, no saves", true, {}, std::nullopt, u8("Choose This profile’s save"), thisProfile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSync fake(c.saves);
        auto choice = screen(c.controller ? fake.seam() : SaveChoiceSync{}, c.modelName);
        // Checked before loading because the close button changes meaning: it cancels while a
        // choice may still be open and becomes Done once the saves are resolved.
        EXPECT_EQ(choice.closeLabel(), "Not now");  // loading
        EXPECT_EQ(choice.closeIdentifier(), "choice.cancel");
        choice.load();
        EXPECT_TRUE(choice.resolved());
        EXPECT_EQ(choice.note(), c.note);
        EXPECT_EQ(choice.title(), c.title);
        EXPECT_EQ(choice.closeLabel(), "Done");
        EXPECT_EQ(choice.closeIdentifier(), "choice.done");
        EXPECT_FALSE(choice.showsComparison());
        EXPECT_TRUE(choice.cards().empty());
    }
}

// Two saves from computers both named Linux, so the headings can differ only through the
// this-device flag. Coins (12 against 20) and vehicles differ and the meter doesn't, which
// exercises both the marked and the unmarked row. Both saves have the same last-played time, yet
// only the first card is marked newest.
TEST(SaveChoiceTest, CardsRowsAndDifferences) {
    auto here = save(1, "Linux", true);
    // Levels are matched to stat names by position. The second vehicle has two levels and so lists
    // just top speed and acceleration, while a level of 0 is still shown.
    here.vehicles = {{"car.a", {2, 0, 1, 3}}, {"car.b", {1, 1}}};
    auto there = save(2, "Linux", false);
    there.coinsUnits = 20 * 16;
    FakeSync fake({here, there});
    auto choice = screen(fake.seam(), QStringLiteral("Robin"));
    choice.load();
    choice.load();  // shown again in the same presentation: not read again
    EXPECT_EQ(fake.readCount, 1);
    ASSERT_TRUE(choice.showsComparison());
    EXPECT_FALSE(choice.note());
    // No save has a race here, so the race row is absent and problems sits at index 4.
    EXPECT_EQ(choice.rows(), (std::vector<Row>{Row::coins, Row::meter, Row::showdowns, Row::trophies, Row::problems,
                                                Row::vehicles}));
    EXPECT_TRUE(choice.differs(Row::coins));
    EXPECT_FALSE(choice.differs(Row::meter));
    EXPECT_TRUE(choice.differs(Row::vehicles));

    const auto cards = choice.cards();
    // The checks below index into the cards, so a wrong count has to end the test here.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].identifier, "choice.card.0");
    EXPECT_EQ(cards[1].identifier, "choice.card.1");
    EXPECT_TRUE(cards[0].newest);
    EXPECT_FALSE(cards[1].newest);
    EXPECT_EQ(cards[0].heading, "This computer");
    EXPECT_EQ(cards[1].heading, "Another computer");
    EXPECT_EQ(cards[1].headingIdentifier, "choice.device.1");
    EXPECT_EQ(cards[0].symbol, "laptopcomputer");
    EXPECT_EQ(cards[0].lastPlayed, u8("Last played ") + RacerUI::RacerSyncWords::shortDateTime(here.lastPlayed, english, utc));
    EXPECT_EQ(cards[0].keepAccessibleName, u8("Keep this computer’s save"));
    EXPECT_EQ(cards[1].keepAccessibleName, u8("Keep the other computer’s save"));
    EXPECT_EQ(cards[1].keepIdentifier, "choice.keep.1");

    const auto& coins = cards[1].rows[0];
    EXPECT_EQ(coins.row, Row::coins);
    EXPECT_TRUE(coins.differs);
    EXPECT_EQ(coins.value, "20");
    // The difference is also put into words for screen readers. A row that matches, like the meter
    // below, reads out its value alone.
    EXPECT_EQ(coins.accessibleValue, "20. Different from the other save");
    const auto& meter = cards[1].rows[1];
    EXPECT_FALSE(meter.differs);
    EXPECT_EQ(meter.accessibleValue, meter.value);

    const auto& vehicles = cards[0].rows.back();
    EXPECT_EQ(vehicles.vehicleLines, (QStringList{"Comet: Top speed 2, Acceleration 0, Handling 1, Ruggedness 3",
                                                  "Dart: Top speed 1, Acceleration 1"}));
    EXPECT_EQ(vehicles.accessibleValue, "Comet: Top speed 2, Acceleration 0, Handling 1, Ruggedness 3. Dart: Top speed "
                                        "1, Acceleration 1. Different from the other save");
    // A save without vehicles shows the row's own value.
    EXPECT_TRUE(cards[1].rows.back().vehicleLines.isEmpty());
    EXPECT_EQ(cards[1].rows.back().value, "None yet");
}

// One racing save out of three adds the row to all the cards, keeping them aligned. It takes index
// 4, where problems sits otherwise, for seven rows in all. It counts as different on each card,
// including the two that agree with each other.
TEST(SaveChoiceTest, TheRaceRowShowsOnEveryCardWhenAnySaveHasARace) {
    auto racing = save(2, "Linux", false);
    racing.hasActiveRace = true;
    FakeSync fake({save(1, "Linux", true), racing, save(3, "iPhone", false)});
    auto choice = screen(fake.seam());
    choice.load();
    for (const auto& card : choice.cards()) {
        ASSERT_EQ(card.rows.size(), 7u);
        EXPECT_EQ(card.rows[4].row, Row::race);
        EXPECT_TRUE(card.rows[4].differs);
    }
}

// The argument is a card's position, not a save's number: 1 is the second save. With two saves the
// message speaks of one backup, with three it turns plural. The amounts come from the shared
// summary, where 192 units make 12 coins and a single trophy stays singular.
TEST(SaveChoiceTest, ConfirmationAlertTexts) {
    FakeSync two({save(1, "Linux", true), save(2, "Linux", false)});
    auto choice = screen(two.seam());
    choice.load();
    EXPECT_EQ(choice.confirmationTitle(1), u8("Keep the other computer’s save?"));
    EXPECT_EQ(choice.confirmationMessage(0),
              u8("Robin continues from this computer’s save: 12 coins, 3 wins, and 1 trophy. The other save is kept as "
                 "a backup, and you can restore it later in Grown-ups."));

    FakeSync three({save(1, "Linux", true), save(2, "Linux", false), save(3, "iPhone", false)});
    auto threeChoice = screen(three.seam());
    threeChoice.load();
    EXPECT_EQ(threeChoice.confirmationMessage(2),
              u8("Robin continues from the iPhone save: 12 coins, 3 wins, and 1 trophy. The other saves are kept as "
                 "backups, and you can restore them later in Grown-ups."));
}

// Success returns a notice and leaves the note empty; failure does the reverse and reads the saves
// again. The number left matters only after a stale failure: with one save left the choice is
// resolved, with two it stays open on the new list. After any other failure the screen stays
// unresolved even with one save, so the error remains in view. A kept save leaves the three loaded
// saves and the unresolved state as they were.
TEST(SaveChoiceTest, KeepingASave) {
    const std::vector<RacerSaveSummary> threeSaves = {save(1, "Linux", true), save(2, "Linux", false),
                                                      save(3, "iPhone", false)};
    const std::vector<RacerSaveSummary> twoSaves = {save(1, "Linux", true), save(4, "Linux", false)};
    struct Case {
        const char* what;
        std::optional<RacerStorage::StorageError::Kind> failure;
        bool otherFailure;
        std::vector<RacerSaveSummary> afterwards;
        std::optional<QString> notice;
        std::optional<QString> note;
        bool resolved;
        std::size_t savesAfterwards;
    };
    using Kind = RacerStorage::StorageError::Kind;
    const Case cases[] = {
        {"kept", std::nullopt, false, {}, u8("Robin continues from the other computer’s save. The other save is kept as a "
                                             "backup in Grown-ups."),
         std::nullopt, false, 3},
        {"stale, two left", Kind::staleRevision, false, twoSaves, std::nullopt, newerSave, false, 2},
        {"stale, one left", Kind::staleRevision, false, {save(1, "Linux", true)}, std::nullopt, alreadySorted, true, 1},
        {"other storage failure", Kind::recoveryRequired, false, twoSaves, std::nullopt, wentWrong, false, 2},
        {"other failure, one left", std::nullopt, true, {save(1, "Linux", true)}, std::nullopt, wentWrong, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSync fake(threeSaves);
        // Queued before loading: the load takes the three saves and drops that list, so the read
        // after the failure gets this one. The successful case queues nothing.
        if (!c.afterwards.empty()) fake.reads.push_back(c.afterwards);
        fake.failure = c.failure;
        fake.otherFailure = c.otherFailure;
        auto choice = screen(fake.seam());
        choice.load();
        // Position 1 is the save numbered 2, which the recorded choice below must name.
        EXPECT_EQ(choice.keep(1), c.notice);
        EXPECT_EQ(choice.note(), c.note);
        EXPECT_EQ(choice.resolved(), c.resolved);
        EXPECT_EQ(choice.saves().size(), c.savesAfterwards);
        if (c.notice) {
            ASSERT_EQ(fake.choices.size(), 1u);
            EXPECT_EQ(fake.choices[0].first, id(2));
            // The candidates are all the saves that were on screen, the kept one included.
            EXPECT_EQ(fake.choices[0].second, (std::set<Uuid>{id(1), id(2), id(3)}));
        } else {
            // The fake throws before it records, so an entry here would mean that the failure was
            // never raised.
            EXPECT_TRUE(fake.choices.empty());
        }
    }
}

}  // namespace
