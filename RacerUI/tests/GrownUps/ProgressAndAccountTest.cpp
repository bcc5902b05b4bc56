// The Progress page's report, and the account card's decisions and presenter over a fake host:
// what shows, what is enabled, and that every press asks the grant first.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include <QSignalSpy>
#include <QVariantMap>

#include "FakeGrownUpsHost.h"
#include "RacerUI/GrownUps/AccountCardPresenter.h"
#include "RacerUI/GrownUps/ProgressPresenter.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace RacerUI;
using RavuzUzov::UpgradeLevels;
using TestBuilders::racer;
using TestBuilders::uuid;

// Pins number formatting so the expected texts do not depend on the machine's own locale: a comma
// groups thousands, as in "1,500", and a point marks decimals, as in "66.7%".
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Statistics with `attempted` additions at easy, `correct` of them right at once and the rest
// corrected, and two divisions at medium, both right.
RavuzUzov::PracticeStatistics statistics(int attempted, int correct) {
    // Corrections are derived as attempted minus right at once, so `c` must not exceed `a`, or the
    // count goes negative. For example, counts(2, 1) gives one completed correction.
    const auto counts = [](int a, int c) {
        return "{\"attempted\":" + std::to_string(a) + ",\"firstAttemptCorrect\":" + std::to_string(c) +
               ",\"completedCorrections\":" + std::to_string(a - c) + "}";
    };
    // The map is written as one flat array in which each selection object is followed directly by
    // its counts. A new selection therefore needs both entries, in that order.
    const std::string bySelection = "[{\"operation\":\"addition\",\"level\":\"easy\"}," + counts(attempted, correct) +
                                    ",{\"operation\":\"division\",\"level\":\"medium\"}," + counts(2, 2) + "]";
    // The total is added up by hand, so the two divisions appear again as + 2 in both arguments
    // and must change along with the text above. statistics(2, 1) gives 4 attempted, 3 right at
    // once and 1 corrected, which is 75%; statistics(1, 0) gives 2 of 3, which is 66.7%.
    return RavuzUzov::Json::decodeText<RavuzUzov::PracticeStatistics>(
        "{\"observations\":[],\"countsBySelection\":" + bySelection + ",\"carriedBySelection\":" + bySelection +
        ",\"total\":" + counts(attempted + 2, correct + 2) + "}");
}

// The four amounts differ from one another, so a report that swaps two of them fails. ANewRacer
// quotes these numbers word for word in its expected note, and the two must change together.
RavuzUzov::ExperienceRules experienceRules() {
    RavuzUzov::ExperienceRules rules;
    rules.win = 100;
    rules.tie = 50;
    rules.loss = 25;
    rules.stepGrowth = 75;
    return rules;
}

// None of these names matches a built-in one such as "Bronze Cup" or "Gold Cup", so a row that
// ignores the presentation shows up. The three top names stand for seasons one to three in order;
// champion cups begin after the last of them.
RavuzUzov::DepthThemePresentation namedCups() {
    RavuzUzov::DepthThemePresentation presentation;
    presentation.bronzeCupName = "Copper Cup";
    presentation.silverCupName = "Chrome Cup";
    presentation.topCupNames = {"Harbour Crown", "Canyon Crown", "Summit Crown"};
    presentation.championCupName = "Legend Cup";
    return presentation;
}

// Makes rows findable by their visible label. Row order and identifiers are lost here, and if a
// section held the same label twice the later row would win. `at` on a missing label throws, which
// fails the test that asked.
std::map<QString, QString> rowsOf(const ProgressSection& section) {
    std::map<QString, QString> rows;
    for (const auto& row : section.rows) rows[row.label] = row.value;
    return rows;
}

// A racer with no history still gets complete sections: counts read "0" and not blank, and texts
// replace figures that cannot be worked out.
TEST(ProgressReport, ANewRacer) {
    const auto mia = racer(1);
    ProgressInputs in;
    in.profile = &mia;
    // One entry per vehicle in the catalogue, empty when the racer does not own it. The length
    // gives the "of 2" and the filled entries give the count before it.
    in.garageVehicles = {std::nullopt, std::nullopt};
    in.upgradeLevelTotal = 40;
    // Experience so far, level and title come first; the last value is where the next level
    // starts. The "300 more" expected below is that 300 minus the 0 already earned.
    in.experience = RavuzUzov::ExperienceRules::Progress{0, 1, "Rookie", 0, 300};
    in.experienceRules = experienceRules();
    const auto report = ProgressReport::of(in, english);

    EXPECT_EQ(report.summary.title, "Progress summary");
    const auto summary = rowsOf(report.summary);
    EXPECT_EQ(summary.at("Lifetime coins"), "0");
    EXPECT_EQ(summary.at("Coins spent in the garage"), "0");
    EXPECT_EQ(summary.at("Vehicles owned"), "0 of 2");
    EXPECT_EQ(summary.at("Upgrades bought"), "0 of 40");
    // With nothing attempted there is no ratio to show, so the row carries words and not "0%".
    EXPECT_EQ(summary.at("First-answer accuracy"), "No answers yet");
    EXPECT_EQ(summary.at("Trophies"), "0");
    // Turbo and item rows depend on optional inputs that this test leaves unset. They must be
    // absent, not present with a zero.
    EXPECT_FALSE(summary.contains("Turbo levels bought"));
    EXPECT_FALSE(summary.contains("Coins spent on items in all"));
    EXPECT_EQ(report.summary.lines, (QStringList{"Addition: 0 attempted", "Subtraction: 0 attempted",
                                                 "Multiplication: 0 attempted", "Division: 0 attempted"}));

    ASSERT_TRUE(report.experience);
    EXPECT_EQ(rowsOf(*report.experience).at("Level"), QString::fromUtf8("1 · Rookie"));
    EXPECT_EQ(rowsOf(*report.experience).at("Next level"), "Level 2 at 300 (300 more)");
    // Only the beginning of the note is compared, so its closing words can change without touching
    // this test.
    EXPECT_TRUE(report.experience->note.startsWith(
        "Experience comes only from finished races: 100 for a win, 50 for a tie, and 25 for a loss. It can't be "
        "bought. Each level needs 75 more than the one before"));

    ASSERT_TRUE(report.seasons);
    const auto seasons = rowsOf(*report.seasons);
    EXPECT_EQ(seasons.at("Season"), "1");
    EXPECT_EQ(seasons.at("Next showdown"), "1 of 12");
    EXPECT_EQ(seasons.at("Season cups"), "None yet");
    EXPECT_EQ(seasons.at("Bronze Cups"), "0");
    EXPECT_EQ(seasons.at("Champion Cups"), "0");
    EXPECT_TRUE(report.seasons->note.contains("from season 2, a Champion Cup."));
    EXPECT_EQ(report.turboNote, "");
}

// Each case changes a fresh racer and its inputs, then names only the rows it cares about; rows it
// does not list go unchecked. `setUp` receives both objects because the report draws on both, for
// example wins from the racer and trophies from the inputs.
TEST(ProgressReport, TableOfRacers) {
    struct Case {
        const char* what;
        std::function<void(RacerStorage::ProfileState&, ProgressInputs&)> setUp;
        std::vector<std::pair<const char*, const char*>> rows;  // label, value (any section)
    };
    const std::vector<Case> cases{
        {"three of four right at once",
         [](auto& p, auto&) { p.statistics = statistics(2, 1); },
         {{"Problems attempted", "4"}, {"Correct first answers", "3"}, {"Completed corrections", "1"},
          {"First-answer accuracy", "75%"}}},
        {"two of three", [](auto& p, auto&) { p.statistics = statistics(1, 0); }, {{"First-answer accuracy", "66.7%"}}},
        {"the hangar and its coins",
         [](auto& p, auto& in) {
             // The theme changes the label itself: the row says "hangar" here and "garage" in
             // ANewRacer.
             in.theme = RavuzUzov::RacerTheme::space;
             // Coins are stored in sixteenths. 16 * 1500 units are 1,500 coins earned and the 8
             // units still available are half a coin, so 1,499.5 were spent.
             p.economy.lifetimePointsUnits = 16 * 1500;
             p.economy.availablePointsUnits = 8;
         },
         {{"Lifetime coins", "1,500"}, {"Coins spent in the hangar", "1,499.5"}}},
        {"a vehicle the catalogue dropped is not counted",
         [](auto& p, auto& in) {
             // Owned vehicles and upgrades are counted from `garageVehicles`, not from the racer's
             // own map: 2 + 0 + 1 + 3 makes 6. Counting the dropped vehicle too would give 2 of 2
             // and 26 of 40.
             p.economy.vehicles = {{"balanced", UpgradeLevels{2, 0, 1, 3}}, {"dropped", UpgradeLevels{5, 5, 5, 5}}};
             in.garageVehicles = {UpgradeLevels{2, 0, 1, 3}, std::nullopt};
         },
         {{"Vehicles owned", "1 of 2"}, {"Upgrades bought", "6 of 40"}}},
        {"Turbo and items",
         [](auto&, auto& in) {
             // The order is levels bought, coins spent, levels there are. The 2,400 sits in the
             // middle, while the row "3 of 20" joins the outer two.
             in.turboLevels = std::array<std::int64_t, 3>{3, 2400, 20};
             // The order is this week, last week, in all. The zero in the middle checks that a
             // week without spending still has its row once the array is set.
             in.itemCoins = std::array<std::int64_t, 3>{12, 0, 1234};
         },
         {{"Turbo levels bought", "3 of 20"}, {"Coins spent on Turbo", "2,400"}, {"Coins spent on items this week", "12"},
          {"Coins spent on items last week", "0"}, {"Coins spent on items in all", "1,234"}}},
        {"one season without a presentation",
         [](auto& p, auto& in) {
             // 24 wins finish one season. The built-in names have a single top cup, the Gold Cup,
             // which that season takes, so no Champion Cup is left to count.
             p.completedWins = 24;
             // The current season comes from the inputs and the finished seasons from the wins.
             // Season 3 beside one finished season shows that neither is worked out from the
             // other.
             in.season = 3;
             in.trophies = 25;
         },
         {{"Season", "3"}, {"Seasons finished", "1"}, {"Season cups", "Gold Cup"}, {"Champion Cups", "0"},
          {"Trophies", "25"}, {"Course wins", "24"}}},
        {"three named cups and five seasons",
         [](auto& p, auto& in) {
             // 72 wins finish five seasons: 24 make the first, and the other 48 add four more at
             // 12 each. Each season brings one bronze and one silver cup, three seasons take the
             // three named crowns, and the remaining two give "Legend Cups" 2.
             p.completedWins = 72;
             in.presentation = namedCups();
         },
         {{"Season cups", "Harbour Crown, Canyon Crown, Summit Crown"}, {"Legend Cups", "2"}, {"Copper Cups", "5"},
          {"Chrome Cups", "5"}, {"Seasons finished", "5"}}},
        {"level 4 towards 1,250",
         [](auto&, auto& in) { in.experience = RavuzUzov::ExperienceRules::Progress{950, 4, "Pro", 700, 1250}; },
         {{"Level", "4 · Pro"}, {"Experience", "950"}, {"Next level", "Level 5 at 1,250 (300 more)"}}},
        {"races from the folded tallies",
         [](auto& p, auto&) { p.history.foldedRaces["course.harbour"] = RacerStorage::RaceTally{1200, 3, 1}; },
         {{"Races", "1,204"}, {"Wins", "1,200"}, {"Losses", "3"}, {"Ties", "1"}}},
        // A racer from a file may hold any tally: the sum stops at the largest count.
        {"races past the largest count",
         [](auto& p, auto&) {
             // Adding the one tie to the largest 64-bit count would overflow, which is undefined
             // for signed integers. The expected total is the limit itself,
             // 9,223,372,036,854,775,807, while the ties row still shows its own 1.
             p.history.foldedRaces["course.harbour"] =
                 RacerStorage::RaceTally{0, std::numeric_limits<std::int64_t>::max(), 1};
         },
         {{"Races", "9,223,372,036,854,775,807"}, {"Ties", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mia = racer(1);
        ProgressInputs in;
        // The inputs hold a pointer, so what `setUp` later changes in `mia` is seen by the report.
        // The racer has to stay alive until the report is built.
        in.profile = &mia;
        in.garageVehicles = {std::nullopt, std::nullopt};
        in.upgradeLevelTotal = 40;
        in.experience = RavuzUzov::ExperienceRules::Progress{0, 1, "Rookie", 0, 300};
        // The experience section exists only when the rules are given, and the merge below
        // dereferences it without asking. A case that cleared them would need its own check first.
        in.experienceRules = experienceRules();
        c.setUp(mia, in);
        const auto report = ProgressReport::of(in, english);
        std::map<QString, QString> all = rowsOf(report.summary);
        // `merge` keeps an entry that is already there, so if two sections shared a label the
        // summary's value would be the one compared.
        all.merge(rowsOf(*report.experience));
        all.merge(rowsOf(*report.seasons));
        for (const auto& [label, value] : c.rows) {
            // A missing label ends the whole test, later cases included, because `at` below would
            // throw. A wrong value is only recorded and the loop goes on.
            ASSERT_TRUE(all.contains(QString::fromUtf8(label))) << label;
            EXPECT_EQ(all.at(QString::fromUtf8(label)), QString::fromUtf8(value)) << label;
        }
    }
}

TEST(ProgressReport, WhatGoesMissing) {
    // No racer: the summary's heading alone.
    const auto none = ProgressReport::of({}, english);
    EXPECT_EQ(none.summary.title, "Progress summary");
    EXPECT_TRUE(none.summary.rows.empty());
    // Holds only when both sections are empty; either one being present makes the condition true.
    EXPECT_FALSE(none.experience || none.seasons);

    // No catalogue: no experience, the built-in cup names, no Turbo sentence.
    const auto mia = racer(1);
    // `experienceRules` stays unset although the progress itself is filled in below. That shows
    // the rules, not the progress, decide whether the section appears.
    ProgressInputs in;
    in.profile = &mia;
    in.experience = RavuzUzov::ExperienceRules::Progress{0, 1, "Rookie", 0, 300};
    auto report = ProgressReport::of(in, english);
    EXPECT_FALSE(report.experience);
    ASSERT_TRUE(report.seasons);
    // Checked by position, since `rowsOf` drops the order: the bronze row is fourth. Its
    // identifier is checked along with the label.
    EXPECT_EQ(report.seasons->rows[3].label, "Bronze Cups");
    EXPECT_EQ(report.seasons->rows[3].identifier, "settings.cups.bronze");
    EXPECT_EQ(report.turboNote, "");

    // Only this flag changes between the two reports, so the sentence appearing is its doing
    // alone.
    in.balancedHasTurbo = true;
    report = ProgressReport::of(in, english);
    EXPECT_EQ(report.turboNote, "Turbo upgrades, unlocked by the Gold Cup, help in season 2 and later.");

    EXPECT_EQ(percentageText(1.0, english), "100%");
    // 99.96% rounded to one decimal is 100.0%, and the trailing zero is dropped, so it reads the
    // same as a full score.
    EXPECT_EQ(percentageText(0.9996, english), "100%");
    // The decimal mark follows the locale passed in: the comma here stands where the English
    // report has a point.
    EXPECT_EQ(percentageText(2.0 / 3.0, QLocale(QLocale::German, QLocale::Germany)), "66,7%");
}

// --- The account card ---------------------------------------------------------------------

using Activity = AccountCardFacts::Activity;

// The starting point where sign-in is possible: the other fields keep their defaults, under which
// the table expects an enabled button. `accountConfigured` has three states, and both unset and
// false keep sign-in disabled.
AccountCardFacts signedOut() {
    AccountCardFacts facts;
    facts.accountConfigured = true;
    return facts;
}

// Builds on `signedOut`, so the account services count as configured here too. A stored account
// and a live session are separate flags; the expired-session case sets the first without the
// second.
AccountCardFacts signedIn() {
    AccountCardFacts facts = signedOut();
    facts.hasStoredAccount = true;
    facts.isSignedIn = true;
    return facts;
}

// Takes the facts by value and returns the changed copy, so a table row can alter one field in
// place without affecting other rows.
template <class F>
AccountCardFacts with(AccountCardFacts facts, F change) {
    change(facts);
    return facts;
}

// The view is a plain function of the facts, the configuration flag and the grant, so it is tested
// here without a presenter or host. An empty `account` means there is no account object at all.
TEST(AccountCard, Table) {
    struct Case {
        const char* what;
        std::optional<AccountCardFacts> account;
        bool configurationFailed;
        bool grant;
        AccountCardView view;
    };
    const AccountCardFacts::Notice notice{"Sign-In Failed", "Try again."};
    // Fields left out of an expected view keep their defaults and are compared as well, so each
    // row also states what must not show. Sign-in needs the grant, a configured service, a
    // connection and no running activity. Sign-out needs only the grant and no running activity,
    // so it stays enabled offline.
    const std::vector<Case> cases{
        {"no account object", std::nullopt, false, true, {.showsHeader = true}},
        {"configuration failed", std::nullopt, true, true,
         {.showsHeader = true, .unavailableText = "Account services could not start. Close the app and try again."}},
        {"signed out, ready", signedOut(), false, true, {.showsSignIn = true, .signInEnabled = true}},
        {"signed out, no status yet", with(signedOut(), [](auto& f) { f.accountConfigured.reset(); }), false, true,
         {.showsSignIn = true}},
        {"signed out, not configured", with(signedOut(), [](auto& f) { f.accountConfigured = false; }), false, true,
         {.showsSignIn = true}},
        {"signed out, offline", with(signedOut(), [](auto& f) { f.isOnline = false; }), false, true, {.showsSignIn = true}},
        // A running sign-in shows with its "Cancel" while signed out too, grant or none.
        {"signed out, signing in", with(signedOut(), [](auto& f) { f.activity = Activity::signingIn; }), false, true,
         {.busyText = QString::fromUtf8("Signing in…"), .showsCancelSignIn = true, .showsSignIn = true}},
        {"signed out, signing in, grant revoked", with(signedOut(), [](auto& f) { f.activity = Activity::signingIn; }),
         false, false, {.busyText = QString::fromUtf8("Signing in…"), .showsCancelSignIn = true, .showsSignIn = true}},
        {"session expired, signing in",
         with(signedOut(), [](auto& f) {
             // A stored account without a live session gives the same view as being signed out: no
             // header, and the sign-in button in place.
             f.hasStoredAccount = true;
             f.activity = Activity::signingIn;
         }),
         false, true, {.busyText = QString::fromUtf8("Signing in…"), .showsCancelSignIn = true, .showsSignIn = true}},
        {"signed out, signing out", with(signedOut(), [](auto& f) { f.activity = Activity::signingOut; }), false, true,
         {.showsSignIn = true}},
        {"signed out, grant revoked", signedOut(), false, false, {.showsSignIn = true}},
        {"signed out, a store's channel", with(signedOut(), [](auto& f) { f.isDirectDistribution = false; }), false, true,
         {.showsSignIn = true, .signInEnabled = true, .signInKind = SignInKind::native}},
        {"signed out with a notice", with(signedOut(), [&](auto& f) { f.notice = notice; }), false, true,
         {.notice = notice, .showsSignIn = true, .signInEnabled = true}},
        {"signed in", signedIn(), false, true, {.showsHeader = true, .showsSignOut = true, .signOutEnabled = true}},
        {"signed in, offline", with(signedIn(), [](auto& f) { f.isOnline = false; }), false, true,
         {.showsHeader = true, .showsSignOut = true, .signOutEnabled = true,
          .availabilityText = "Connect to the internet to sign in.", .availabilityIdentifier = "account.offline"}},
        {"signed in, not configured", with(signedIn(), [](auto& f) { f.accountConfigured = false; }), false, true,
         {.showsHeader = true, .showsSignOut = true, .signOutEnabled = true,
          .availabilityText = "Account services are temporarily unavailable. Try again later."}},
        {"signed in, no status yet", with(signedIn(), [](auto& f) { f.accountConfigured.reset(); }), false, true,
         {.showsHeader = true, .showsSignOut = true, .signOutEnabled = true}},
        {"signing out", with(signedIn(), [](auto& f) { f.activity = Activity::signingOut; }), false, true,
         {.showsHeader = true, .showsSignOut = true, .busyText = QString::fromUtf8("Signing out…")}},
        {"deleting", with(signedIn(), [](auto& f) { f.activity = Activity::deleting; }), false, true,
         {.showsHeader = true, .showsSignOut = true, .busyText = QString::fromUtf8("Deleting the shared account…")}},
        {"signing in again", with(signedIn(), [](auto& f) { f.activity = Activity::signingIn; }), false, true,
         {.showsHeader = true, .showsSignOut = true, .busyText = QString::fromUtf8("Signing in…"),
          .showsCancelSignIn = true}},
        {"signed in, grant revoked", signedIn(), false, false, {.showsHeader = true, .showsSignOut = true}},
        {"signed in with a notice", with(signedIn(), [&](auto& f) { f.notice = notice; }), false, true,
         {.showsHeader = true, .showsSignOut = true, .signOutEnabled = true, .notice = notice}},
        // An account object outranks a failure flag.
        {"an account and the flag", signedOut(), true, true, {.showsSignIn = true, .signInEnabled = true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accountCardView(c.account, c.configurationFailed, c.grant), c.view) << c.what;
    }
}

// A signed-in card wired to a fake host whose grant is valid. Declaration order matters: `model`
// takes a reference to `host`, so the host is built first and destroyed last.
struct CardRig {
    FakeGrownUpsHost host;
    GrownUpsModel model{host};
    AdultSettingsPresenter area;
    AccountCardPresenter card;
    RacerStorage::AdultGrant grant{uuid(77)};

    CardRig() {
        host.racer = racer(1, "Mia");
        host.account = true;
        host.accountCard = signedIn();
        // The host's list decides whether the grant still holds. Tests end the visit by clearing
        // this list while the area keeps its own copy of the grant.
        host.authorized = {grant};
        // The host's racer and account are in place before the area is bound, and the area is on
        // its page before the card is attached to it.
        area.bind(&model, grant, host.racer->id);
        area.setPage("account");
        card.setArea(&area);
    }
};

TEST(AccountCardPresenter, EveryPressAsksTheGrant) {
    CardRig rig;
    EXPECT_TRUE(rig.card.showsSignOut());
    EXPECT_TRUE(rig.card.signOutEnabled());

    // "Sign out" only raises the question; Cancel starts nothing.
    QSignalSpy question(&rig.card, &AccountCardPresenter::confirmSignOutChanged);
    rig.card.askSignOut();
    EXPECT_TRUE(rig.card.confirmSignOut());
    rig.card.cancelSignOut();
    EXPECT_FALSE(rig.card.confirmSignOut());
    // One change for the question opening and one for it closing.
    EXPECT_EQ(question.count(), 2);
    EXPECT_EQ(rig.host.signOuts, 0);
    rig.card.askSignOut();
    rig.card.signOut();
    EXPECT_FALSE(rig.card.confirmSignOut());
    EXPECT_EQ(rig.host.signOuts, 1);

    // The visit ends while the question is open: confirming starts nothing, and from the next
    // read on nothing is enabled.
    rig.card.askSignOut();
    // No signal follows the clearing, so the refusal below has to come from asking the host at the
    // moment of the press, not from a remembered answer.
    rig.host.authorized.clear();
    rig.card.signOut();
    EXPECT_EQ(rig.host.signOuts, 1);
    EXPECT_FALSE(rig.card.signOutEnabled());

    // Signed out: the sign-in button, which starts nothing without the grant ...
    rig.host.accountCard = signedOut();
    // The facts were replaced directly in the fake, so the test announces the change itself.
    emit rig.model.surroundingsChanged();
    EXPECT_TRUE(rig.card.showsSignIn());
    EXPECT_FALSE(rig.card.signInEnabled());
    rig.card.signIn(nullptr);
    EXPECT_TRUE(rig.host.signIns.empty());
    // ... and with it starts at once, without a window when the button has none.
    rig.host.authorized = {rig.grant};
    // The restored grant shows in the next read, again without a signal.
    EXPECT_TRUE(rig.card.signInEnabled());
    rig.card.signIn(nullptr);
    // Stops the test before the first entry is read if no sign-in was started.
    ASSERT_EQ(rig.host.signIns.size(), 1u);
    EXPECT_EQ(rig.host.signIns[0], nullptr);

    // "OK" under a notice needs no grant.
    rig.host.accountCard->notice = AccountCardFacts::Notice{"Signed Out", "You were signed out."};
    rig.host.authorized.clear();
    EXPECT_TRUE(rig.card.showsNotice());
    EXPECT_EQ(rig.card.noticeTitle(), "Signed Out");
    rig.card.dismissNotice();
    EXPECT_EQ(rig.host.noticeDismissals, 1);

    // "Cancel" beside a running sign-in only ends it, so it needs no grant either.
    rig.host.accountCard->activity = Activity::signingIn;
    emit rig.model.surroundingsChanged();
    EXPECT_TRUE(rig.card.showsCancelSignIn());
    EXPECT_EQ(rig.card.busyText(), QString::fromUtf8("Signing in…"));
    rig.card.cancelSignIn();
    EXPECT_EQ(rig.host.signInCancels, 1);
}

// The card passes on the model's signal and then shows the new facts, both for a change of
// activity and for the account disappearing.
TEST(AccountCardPresenter, FollowsTheAreaAndTheAccount) {
    CardRig rig;
    QSignalSpy changed(&rig.card, &AccountCardPresenter::changed);
    rig.host.accountCard->activity = Activity::signingOut;
    emit rig.model.surroundingsChanged();
    // One signal from the model gives exactly one from the card, not one for each property that
    // changed.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rig.card.busyText(), QString::fromUtf8("Signing out…"));
    EXPECT_FALSE(rig.card.signOutEnabled());

    // The three fields change together to form the state in the table's "configuration failed"
    // row: no account object, no facts, and the failure flag set.
    rig.host.account = false;
    rig.host.accountCard.reset();
    rig.host.configurationFailed = true;
    emit rig.model.surroundingsChanged();
    EXPECT_TRUE(rig.card.showsHeader());
    EXPECT_FALSE(rig.card.showsSignOut());
    EXPECT_EQ(rig.card.unavailableText(), "Account services could not start. Close the app and try again.");

    // With no area set, the card falls back to the header alone, and each call below has to return
    // without reaching for a model. Coming to the end of the test is the check.
    AccountCardPresenter unbound;
    EXPECT_TRUE(unbound.showsHeader());
    unbound.signOut();
    unbound.signIn(nullptr);
    unbound.dismissNotice();
    unbound.cancelSignIn();
}

TEST(ProgressPresenter, SectionsFollowTheRacer) {
    FakeGrownUpsHost host;
    GrownUpsModel model{host};
    AdultSettingsPresenter area;
    ProgressPresenter progress;
    host.racer = racer(1, "Mia");
    // The area is bound before it is handed over, so the first read of the sections already has a
    // racer.
    area.bind(&model, RacerStorage::AdultGrant{uuid(77)}, host.racer->id);
    progress.setArea(&area);
    auto sections = progress.sections();
    // An assertion, because the two lines below index into the list.
    ASSERT_EQ(sections.size(), 2);  // no experience without the rules
    EXPECT_EQ(sections[0].toMap().value("identifier"), "progress.summary");
    EXPECT_EQ(sections[1].toMap().value("identifier"), "progress.seasons");

    QSignalSpy changed(&progress, &ProgressPresenter::changed);
    // The racer is changed inside the host, so the presenter learns of it only through the signal
    // that follows.
    host.racer->completedWins = 3;
    emit model.surroundingsChanged();
    EXPECT_EQ(changed.count(), 1);
    // Asks for the sections again: the list fetched earlier is a copy from before the wins
    // changed.
    const auto rows = progress.sections()[0].toMap().value("rows").toList();
    // Stays false both when the row is missing and when its value is wrong, so the one expectation
    // at the end covers either failure.
    bool found = false;
    for (const auto& row : rows) {
        if (row.toMap().value("label") == "Course wins") found = row.toMap().value("value") == "3";
    }
    EXPECT_TRUE(found);
}

}  // namespace
