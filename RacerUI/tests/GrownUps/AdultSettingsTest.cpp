// The Grown-ups area's decisions: the pages listed, the frame's texts, the load step, what Our
// Apps and Support hold, the delete question's title, pages found by title, and the presenter
// that hands them to the area view and raises the saved-data page's questions.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

#include "FakeGrownUpsHost.h"
#include "RacerUI/Collections/ShelfLayouts.h"
#include "RacerUI/GrownUps/AdultSettings.h"
#include "RacerUI/GrownUps/AdultSettingsPresenter.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace {

using namespace RacerUI;
using RavuzUzov::AgeBand;
using RavuzUzov::EffortLevel;
using RavuzUzov::MathOperation;
using RavuzUzov::PracticeSelection;
using TestBuilders::racer;
using TestBuilders::uuid;
using P = RacerAdultPage;

// Four pages are in every row: account, send, saves and support. A racer puts four more in front
// of them, and Our Apps comes in after account only when the facts hold both an account and a
// production release. The sync fact changes nothing here: the row that sets it lists the same
// pages as the racer rows without it.
TEST(AdultSettings, VisiblePages) {
    struct Case {
        const char* what;
        // The rows name only the facts that matter to them; a fact left out keeps its default, so
        // `{}` stands for a device with no racer and no account.
        AdultAreaFacts facts;
        std::vector<RacerAdultPage> pages;
    };
    const std::vector<Case> cases{
        {"no racer", {}, {P::account, P::send, P::saves, P::support}},
        {"no racer, production account", {.hasAccount = true, .productionRelease = true},
         {P::account, P::ourApps, P::send, P::saves, P::support}},
        {"racer, no account", {.hasRacer = true, .hasSync = true},
         {P::profile, P::preferences, P::math, P::progress, P::account, P::send, P::saves, P::support}},
        {"racer, account not yet a production release", {.hasRacer = true, .hasAccount = true},
         {P::profile, P::preferences, P::math, P::progress, P::account, P::send, P::saves, P::support}},
        {"racer, production account", {.hasRacer = true, .hasAccount = true, .productionRelease = true},
         {P::profile, P::preferences, P::math, P::progress, P::account, P::ourApps, P::send, P::saves, P::support}},
        // A production flag without an account lists no Our Apps.
        {"racer, no sync controller", {.hasRacer = true, .productionRelease = true},
         {P::profile, P::preferences, P::math, P::progress, P::account, P::send, P::saves, P::support}},
    };
    // Comparing whole vectors checks the order of the pages too, not just which ones are there.
    for (const auto& c : cases) EXPECT_EQ(visibleAdultPages(c.facts), c.pages) << c.what;
}

// The account page is the odd one: its frame subtitle is empty, while the list has a sentence for
// it. That is why the frame's subtitle and the list's are asked for through two functions.
TEST(AdultSettings, FrameTextsOfEveryPage) {
    struct Case {
        RacerAdultPage page;
        const char* title;
        const char* subtitle;  // of the open page
        const char* symbol;
    };
    const Case cases[] = {
        {P::profile, "Name and symbol", "Change the racer's name, symbol, and name plate.", "person.crop.circle"},
        {P::preferences, "Sound and accessibility", "Adjust audio, motion, speech, and text.", "speaker.wave.2.fill"},
        {P::math, "Math and effort", "Choose the practice levels and reward multiplier.", "plus.forwardslash.minus"},
        {P::progress, "Progress", "View practice results, race records, and cups.", "chart.bar.fill"},
        {P::account, "Account and access", "", "person.crop.circle.badge.checkmark"},
        {P::ourApps, "Our Apps", "See the other Sumvale apps.", "square.grid.2x2.fill"},
        {P::send, "Send to another device", "Move a racer to another computer.", "ipad.and.arrow.forward"},
        {P::saves, "Sync and saved data", "Check sync, choose saves, and recover a backup.", "icloud.fill"},
        {P::support, "Support", "Get help, follow your tickets, and send diagnostic logs.", "questionmark.bubble"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(title(c.page), c.title);
        EXPECT_EQ(adultFrameSubtitle(c.page), c.subtitle) << c.title;
        EXPECT_EQ(symbol(c.page), c.symbol) << c.title;
    }
    // The list still shows the account page's subtitle.
    EXPECT_EQ(subtitle(P::account), "Sign in and manage access.");
    EXPECT_EQ(adultListLine(std::nullopt), "Settings for this device.");
    // The name as stored, nothing added or trimmed.
    EXPECT_EQ(adultListLine(" Mia *b* "), "Settings and progress for  Mia *b* .");
}

TEST(AdultSettings, PagesByTitle) {
    // The round trip also keeps titles unique: if two pages shared a title, the lookup could give
    // back only one of them and the other would fail here.
    for (RacerAdultPage page : allAdultPages) EXPECT_EQ(adultPageFromTitle(title(page)), page);
    EXPECT_EQ(adultPageFromTitle("profile"), std::nullopt);  // a case name is no title
    // The match is exact: a leading space is enough to find no page.
    EXPECT_EQ(adultPageFromTitle(" Progress"), std::nullopt);
    EXPECT_EQ(adultPageFromTitle(""), std::nullopt);
}

// Each value set on Mia differs from what a fresh AdultEditState holds (effort 5 against 8, one
// allowed selection against none), so a field that the load step failed to copy would show up.
TEST(AdultSettings, LoadStepCopiesTheRacerItWasMadeFor) {
    auto mia = racer(1, "Mia");
    mia.settings.musicEnabled = false;
    mia.settings.largerText = true;
    mia.settings.ageBand = AgeBand::tenAndOlder;
    mia.settings.multiplier = RavuzUzov::EffortMultiplier::create(5);
    mia.settings.allowedSelections = {PracticeSelection{MathOperation::division, EffortLevel::medium}};

    // The first argument is the racer the area was made for, the second the racer there now. A
    // state comes back only when both exist and their ids match; in the other cases the caller
    // gets nullopt and has nothing to load.
    const auto loaded = loadedEditState(mia.id, &mia);
    ASSERT_TRUE(loaded);
    // The values go by position. Against the initial state further down, only the second and the
    // sixth differ: music off and larger text on.
    EXPECT_EQ(loaded->preferences, RacerStorage::ProfilePreferences(true, false, true, false, false, true));
    EXPECT_EQ(loaded->age, AgeBand::tenAndOlder);
    EXPECT_EQ(loaded->effort, 5);
    EXPECT_EQ(loaded->allowed, mia.settings.allowedSelections);

    const auto other = racer(2, "Noa");
    EXPECT_EQ(loadedEditState(other.id, &mia), std::nullopt);  // another racer now
    EXPECT_EQ(loadedEditState(std::nullopt, &mia), std::nullopt);  // made without a racer
    EXPECT_EQ(loadedEditState(mia.id, nullptr), std::nullopt);  // the racer is gone
    EXPECT_EQ(loadedEditState(std::nullopt, nullptr), std::nullopt);

    // The copies a view starts from.
    const AdultEditState initial;
    EXPECT_EQ(initial.preferences, RacerStorage::ProfilePreferences(true, true, true, false, false, false));
    EXPECT_EQ(initial.age, AgeBand::fourToSix);
    EXPECT_EQ(initial.effort, 8);
    EXPECT_TRUE(initial.allowed.empty());
}

TEST(AdultSettings, OurAppsAndSupportContent) {
    EXPECT_EQ(ourAppsContent({.hasCatalogue = true}), OurAppsContent::catalogue);
    EXPECT_EQ(ourAppsContent({}), OurAppsContent::unavailable);
    EXPECT_EQ(editionBundleID(RavuzUzov::RacerTheme::street), "com.tindle.Sumvale.Kerbdash");
    EXPECT_EQ(editionBundleID(RavuzUzov::RacerTheme::space), "com.tindle.Sumvale.Orbitdash");

    struct Case {
        const char* what;
        AdultAreaFacts facts;
        bool showsSupportScreen;
        SupportContent content;
    };
    // The support model wins over the diagnostics model when both exist. While the support screen
    // may not show yet, the answer is `nothing`: it does not fall back to diagnostics or to the
    // unavailable text.
    const Case cases[] = {
        {"support, may show", {.hasAccount = true, .hasSupportModel = true, .hasDiagnosticsModel = true}, true,
         SupportContent::support},
        {"support, not yet", {.hasAccount = true, .hasSupportModel = true, .hasDiagnosticsModel = true}, false,
         SupportContent::nothing},
        {"diagnostics only", {.hasAccount = true, .hasDiagnosticsModel = true}, true, SupportContent::diagnostics},
        {"an account without either", {.hasAccount = true}, true, SupportContent::unavailable},
        {"no account", {}, true, SupportContent::unavailable},
    };
    for (const auto& c : cases) EXPECT_EQ(supportContent(c.facts, c.showsSupportScreen), c.content) << c.what;
}

// The question names the racer only if the one there now is the one the area was made for.
// Otherwise the general wording keeps it from naming a racer other than the one the area belongs
// to.
TEST(AdultSettings, DeleteQuestionTitle) {
    const auto mia = racer(1, "Mia");
    EXPECT_EQ(deleteAlertTitle(mia.id, &mia), "Delete Mia?");
    EXPECT_EQ(deleteAlertTitle(uuid(9), &mia), "Delete this profile?");  // the area was for another racer
    EXPECT_EQ(deleteAlertTitle(std::nullopt, &mia), "Delete this profile?");
    EXPECT_EQ(deleteAlertTitle(mia.id, nullptr), "Delete this profile?");  // no racer
}

// The page list's grid: cards at least 280 wide, 16 apart; each further column needs 296 more.
TEST(AdultSettings, ThePageGridsColumns) {
    // Worked out: n columns need 280n + 16(n - 1), so two need 576 and three need 872; 575 is one
    // short and stays at one. At 279 not even one card fits, yet the count must not drop to zero.
    for (const auto& [width, columns] : {std::pair{279.0, 1}, {280.0, 1}, {575.0, 1}, {576.0, 2}, {872.0, 3}}) {
        EXPECT_EQ(adaptiveGridColumns(width, 280, 16).count, columns) << width;
    }
    // A row is as tall as its tallest card.
    const auto rows = layoutRows(3, 2, 292, [](std::size_t card, double) { return card == 1 ? 150.0 : 120.0; });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].height, 150);
    EXPECT_EQ(rows[1].height, 120);
}

// The order of the members matters: the model is built on a reference to the host, and the
// presenter is bound to the model's address. Members are destroyed in reverse, so each goes before
// the one it points at.
struct PresenterRig {
    FakeGrownUpsHost host;
    GrownUpsModel model{host};
    AdultSettingsPresenter presenter;
    RacerStorage::AdultGrant grant{uuid(77)};

    PresenterRig() {
        host.racer = racer(1, "Mia");
        host.sync = true;
    }
    // Binding is a separate step so that a test can change the host's racer first. The id is read
    // once, here: a racer who leaves later does not change whom the area was made for.
    void bind() { presenter.bind(&model, grant, host.racer ? std::optional(host.racer->id) : std::nullopt); }
};

QStringList identifiers(const QVariantList& pages) {
    // A page without an identifier adds an empty string instead of being skipped, so it still
    // shows as a difference in the comparison.
    QStringList out;
    for (const QVariant& page : pages) out << page.toMap().value("identifier").toString();
    return out;
}

TEST(AdultSettingsPresenter, ListAndFrameFollowTheModelAndThePage) {
    PresenterRig rig;
    rig.bind();
    EXPECT_EQ(rig.presenter.listLine(), "Settings and progress for Mia.");
    EXPECT_EQ(identifiers(rig.presenter.pages()),
              (QStringList{"settings.open.profile", "settings.open.preferences", "settings.open.math",
                           "settings.open.progress", "settings.open.account", "settings.open.send",
                           "settings.open.saves", "settings.open.support"}));
    EXPECT_TRUE(rig.presenter.hasSync());
    EXPECT_FALSE(rig.presenter.showsPage());

    // The spy starts after the binding, so only what setPage and the model set off is counted.
    QSignalSpy changed(&rig.presenter, &AdultSettingsPresenter::changed);
    rig.presenter.setPage("saves");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rig.presenter.pageTitle(), "Sync and saved data");
    EXPECT_EQ(rig.presenter.pageContent(), "saves");
    rig.presenter.setPage("account");
    EXPECT_EQ(rig.presenter.pageSubtitle(), "");
    EXPECT_EQ(rig.presenter.pageContent(), "account");
    rig.presenter.setPage("progress");
    EXPECT_EQ(rig.presenter.pageContent(), "progress");
    rig.presenter.setPage("send");
    EXPECT_EQ(rig.presenter.pageContent(), "send");
    // Our Apps is not in the list above, but its raw value still opens it; the page then holds the
    // unavailable text, which follows the page that is open.
    rig.presenter.setPage("ourApps");
    EXPECT_EQ(rig.presenter.pageContent(), "ourAppsUnavailable");
    EXPECT_EQ(rig.presenter.unavailableText(), "Our Apps could not start. Close the app and try again.");
    rig.presenter.setPage("support");
    EXPECT_EQ(rig.presenter.pageContent(), "supportUnavailable");
    EXPECT_EQ(rig.presenter.unavailableText(), "Support services could not start. Close the app and try again.");
    // An unknown value closes the support page opened just before; it does not leave the old page
    // standing.
    rig.presenter.setPage("Support");  // a title is no raw value: the list
    EXPECT_FALSE(rig.presenter.showsPage());

    // The racer goes: the list shows the device's pages once the model says so.
    rig.host.racer.reset();
    // The page changes above were counted too. Resetting the host's racer is a plain assignment
    // that signals nothing, so the one change expected next comes from the model's signal.
    changed.clear();
    emit rig.model.surroundingsChanged();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rig.presenter.listLine(), "Settings for this device.");
    EXPECT_FALSE(rig.presenter.showsDelete());
}

TEST(AdultSettingsPresenter, TheLoadStepRunsOnceForTheRacerTheAreaWasMadeFor) {
    PresenterRig rig;
    // Sound off and effort 10 both differ from the initial copies (on and 8), so the checks after
    // the first appeared() prove that the load happened.
    rig.host.racer->settings.soundEnabled = false;
    rig.host.racer->settings.multiplier = RavuzUzov::EffortMultiplier::create(10);
    rig.bind();
    rig.presenter.appeared();
    EXPECT_FALSE(rig.presenter.editState().preferences.soundEnabled);
    EXPECT_EQ(rig.presenter.editState().effort, 10);

    // Later changes to the stored racer do not reach the copies again.
    rig.host.racer->settings.multiplier = RavuzUzov::EffortMultiplier::create(4);
    // A second appeared() must leave the copies alone: had it loaded again, the effort would now
    // be 4.
    rig.presenter.appeared();
    EXPECT_EQ(rig.presenter.editState().effort, 10);
}

// Asking and cancelling only raise and lower a flag in the presenter. The host hears of it when
// deleteProfile() or recoverLocalBackup() is called, and each of these lowers its own question as
// well.
TEST(AdultSettingsPresenter, QuestionsCallTheShellOnlyWhenConfirmed) {
    PresenterRig rig;
    rig.bind();
    rig.presenter.setPage("saves");
    EXPECT_EQ(rig.presenter.deleteTitle(), "Delete Mia?");

    rig.presenter.askDelete();
    EXPECT_TRUE(rig.presenter.confirmDelete());
    rig.presenter.cancelDelete();
    EXPECT_FALSE(rig.presenter.confirmDelete());
    rig.presenter.askRecovery();
    rig.presenter.cancelRecovery();
    EXPECT_FALSE(rig.presenter.confirmRecovery());
    EXPECT_TRUE(rig.host.deletions.empty());
    EXPECT_TRUE(rig.host.recoveries.empty());

    // The first question was cancelled, so it is raised again to show that deleteProfile() lowers
    // it without a call to cancelDelete().
    rig.presenter.askDelete();
    rig.presenter.deleteProfile();
    EXPECT_FALSE(rig.presenter.confirmDelete());
    ASSERT_EQ(rig.host.deletions.size(), 1u);
    EXPECT_EQ(rig.host.deletions[0].profileID, rig.host.racer->id);
    // The grant handed over in bind() must reach the host unchanged, with the deletion as with the
    // recovery below.
    EXPECT_EQ(rig.host.deletions[0].grant, rig.grant);

    rig.presenter.askRecovery();
    rig.presenter.recoverLocalBackup();
    EXPECT_FALSE(rig.presenter.confirmRecovery());
    // Comparing with a list of one also checks that the earlier, cancelled question left no
    // recovery behind.
    EXPECT_EQ(rig.host.recoveries, std::vector<RacerStorage::AdultGrant>{rig.grant});

    // Unbound (no visit): nothing is called.
    AdultSettingsPresenter unbound;
    unbound.askDelete();
    unbound.deleteProfile();
    unbound.recoverLocalBackup();
    EXPECT_EQ(rig.host.deletions.size(), 1u);
    EXPECT_EQ(unbound.listLine(), "Settings for this device.");
}

}  // namespace
