// The sync status card and the attention card over a scripted host: which racers get a row
// under which status, "Sync now", the notices and their OK buttons, and the racers waiting for
// a save choice.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "RacerUI/RacerSyncViews/SyncAttentionPresenter.h"
#include "RacerUI/RacerSyncViews/SyncStatusCardPresenter.h"
#include "RacerUI/tests/RacerSyncViews/FakeSyncViewsHost.h"

namespace {

using namespace RacerUI::RacerSyncViews;
using RacerUI::RacerSyncViews::Testing::FakeSyncViewsHost;
using RacerUI::RacerSyncViews::Testing::numberedID;
using RacerStorage::RacerProfileSyncStatus;
using RacerStorage::RacerSyncWaitReason;
using RavuzUzov::Timestamp;
namespace StatusCase = RacerStorage::RacerSyncStatusCase;

// Drives the sync cards over a fake host whose fields the tests set directly. Row and button rules
// are read from statusCardView, which takes the host and a time and returns plain data; the
// presenters are reached through a SyncViewsModel bound to the same host. After a test alters the
// host under a bound presenter, it emits the model's changed signal by hand, and the presenter is
// then asked again. The fixed time below keeps phrases such as "10 minutes ago" the same on each
// run.
const Timestamp now = Timestamp::fromUnixSeconds(1'800'000'000);

// Keeps the row order, so comparing two lists checks the order of the racers as well as who is
// there.
QStringList identifiers(const StatusCardView& view) {
    QStringList names;
    for (const auto& row : view.rows) names << row.identifier;
    return names;
}

// Ada only here, Ben waiting to send, Cy up to date, Dee waiting for a choice, Eve made by a
// newer game.
FakeSyncViewsHost familyHost() {
    FakeSyncViewsHost host;
    const char* names[] = {"Ada", "Ben", "Cy", "Dee", "Eve"};
    const RacerProfileSyncStatus statuses[] = {RacerProfileSyncStatus::localOnly, RacerProfileSyncStatus::waitingToSend,
                                               RacerProfileSyncStatus::upToDate, RacerProfileSyncStatus::needsChoice,
                                               RacerProfileSyncStatus::needsUpdate};
    // IDs start at 1 while the index starts at 0: Ada is numberedID(1), Dee numberedID(4), Eve
    // numberedID(5). The tests below look racers up by these numbers, so a new racer belongs at
    // the end.
    for (std::uint8_t i = 0; i < 5; ++i) {
        host.profileList.push_back({numberedID(i + 1), QString::fromLatin1(names[i])});
        // A local-only racer gets no entry at all. Ada's expected row, "on this computer only",
        // therefore also checks that a missing status counts as local only.
        if (statuses[i] != RacerProfileSyncStatus::localOnly) host.statuses[numberedID(i + 1)] = statuses[i];
    }
    return host;
}

// Ben and Eve have a row under each status tried here, Cy and Dee under none. Ada's local-only row
// is the one that comes and goes with the overall status.
TEST(SyncStatusCard, RacerRowsFollowTheOverallStatus) {
    struct Case {
        const char* what;
        RacerStorage::RacerSyncStatus status;
        QStringList rows;
    };
    // Ada is listed when sync is up to date or is waiting for the network, a full server or a busy
    // one. She is left out when the server is unavailable, sync is off, or a check or sync is
    // still running.
    const QStringList withLocal = {"sync.profile.Ada", "sync.profile.Ben", "sync.profile.Eve"};
    const QStringList withoutLocal = {"sync.profile.Ben", "sync.profile.Eve"};
    const Case cases[] = {
        {"up to date", StatusCase::UpToDate{now.advanced(-600)}, withLocal},
        {"waiting for the network", StatusCase::Waiting{RacerSyncWaitReason::network, now, std::nullopt}, withLocal},
        {"server full", StatusCase::Waiting{RacerSyncWaitReason::iCloudFull, now, std::nullopt}, withLocal},
        {"server busy", StatusCase::Waiting{RacerSyncWaitReason::iCloudBusy, now, std::nullopt}, withLocal},
        {"server unavailable", StatusCase::Waiting{RacerSyncWaitReason::iCloudUnavailable, now, std::nullopt},
         withoutLocal},
        {"off, no account", StatusCase::Off{RacerStorage::RacerSyncOffReason::noAccount}, withoutLocal},
        {"checking", StatusCase::Checking{}, withoutLocal},
        {"syncing", StatusCase::Syncing{}, withoutLocal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own host, so no status carries over from the case before.
        auto host = familyHost();
        host.statusValue = c.status;
        const auto view = statusCardView(host, now);
        EXPECT_EQ(identifiers(view), c.rows);
    }
    auto host = familyHost();
    host.statusValue = StatusCase::UpToDate{now.advanced(-600)};
    const auto view = statusCardView(host, now);
    // An ASSERT, because the lines after it index into the rows and must not run on an empty list.
    ASSERT_EQ(view.rows.size(), 3U);
    EXPECT_EQ(view.rows[0].line.title, "Ada: on this computer only");
    EXPECT_EQ(view.rows[0].id, numberedID(1));
    // The sync time lies 600 seconds before now, and 600 / 60 gives the 10 minutes.
    EXPECT_EQ(view.status.title, "Up to date, synced 10 minutes ago");
}

TEST(SyncStatusCard, SyncNowIsDisabledOnlyWhileCheckingOrSyncing) {
    struct Case {
        RacerStorage::RacerSyncStatus status;
        bool enabled;
    };
    // Off and Waiting leave the button enabled, even with sync disabled or the server unavailable;
    // of these cases just Checking and Syncing turn it off.
    const Case cases[] = {
        {StatusCase::Checking{}, false},
        {StatusCase::Syncing{}, false},
        {StatusCase::UpToDate{now}, true},
        {StatusCase::Off{RacerStorage::RacerSyncOffReason::noAccount}, true},
        {StatusCase::Off{RacerStorage::RacerSyncOffReason::disabled}, true},
        {StatusCase::Waiting{RacerSyncWaitReason::iCloudUnavailable, now, now}, true},
    };
    for (const Case& c : cases) {
        FakeSyncViewsHost host;
        host.statusValue = c.status;
        // These cases carry no name, so a failure prints the index of the status alternative
        // instead.
        EXPECT_EQ(statusCardView(host, now).syncNowEnabled, c.enabled) << c.status.index();
    }

    // The button starts the request and waits for nothing; pressing again asks again.
    FakeSyncViewsHost host;
    host.statusValue = StatusCase::UpToDate{now};
    SyncViewsModel model(host);
    SyncStatusCardPresenter card;
    card.bind(&model);
    card.syncNow();
    card.syncNow();
    EXPECT_EQ(host.syncAllNowCalls, 2);
    // Without sync the card hides, and a press that still arrives must not reach the host: the
    // count stays at 2.
    host.sync = false;
    emit model.changed();
    EXPECT_FALSE(card.shown());
    card.syncNow();
    EXPECT_EQ(host.syncAllNowCalls, 2);
}

TEST(SyncStatusCard, SameNamesShareIdentifiersAndTheUpdateLineNeedsOneRacer) {
    FakeSyncViewsHost host;
    host.statusValue = StatusCase::UpToDate{now};
    // Neither racer has a status entry, so both count as local only and get a row under UpToDate.
    host.profileList = {{numberedID(1), "Robin"}, {numberedID(2), "Robin"}};
    SyncViewsModel model(host);
    SyncStatusCardPresenter card;
    card.bind(&model);
    const auto rows = card.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()["identifier"], "sync.profile.Robin");
    EXPECT_EQ(rows[1].toMap()["identifier"], "sync.profile.Robin");
    // The identifier is built from the name and may repeat; the key is what tells the two rows
    // apart.
    EXPECT_NE(rows[0].toMap()["key"], rows[1].toMap()["key"]);

    EXPECT_FALSE(card.showsUpdateLine());
    // The spy is attached after bind, so it counts just the signals that follow. One change of the
    // model must give exactly one change of the card.
    QSignalSpy changed(&card, &SyncStatusCardPresenter::changed);
    // With nobody waiting the line is hidden; 2 shows it, in the plural.
    host.waitingForUpdate = 2;
    emit model.changed();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(card.showsUpdateLine());
    EXPECT_EQ(card.updateLine()["title"], "2 profiles need an update");
}

TEST(SyncStatusCard, EachTickRewordsTheStatusTime) {
    FakeSyncViewsHost host;
    host.statusValue = StatusCase::UpToDate{now};
    SyncViewsModel model(host);
    SyncStatusCardPresenter card;
    card.bind(&model);
    // tick takes milliseconds since the epoch, hence the factor of 1000 on the seconds.
    card.tick(now.unixSeconds() * 1000);
    EXPECT_EQ(card.statusLine()["title"], "Up to date, synced just now");
    // The stored sync time stays the same and only the clock moves on: 120 seconds later the same
    // status reads "2 minutes ago".
    card.tick(now.advanced(120).unixSeconds() * 1000);
    EXPECT_EQ(card.statusLine()["title"], "Up to date, synced 2 minutes ago");
    EXPECT_EQ(card.heading(), "Sync");
}

TEST(SyncAttention, NoticesShowUntilTheirOKButtonDismissesThem) {
    FakeSyncViewsHost host;
    SyncViewsModel model(host);
    SyncAttentionPresenter attention;
    attention.bind(&model);
    EXPECT_FALSE(attention.showsSyncNotice());
    EXPECT_FALSE(attention.showsAccountNotice());
    // OK without a notice announces nothing.
    attention.dismissSyncNotice();
    // noticeSets counts writes to the host's notice. Dismissing when there is none must not write.
    EXPECT_EQ(host.noticeSets, 0);

    // Both notices are set together to show that they stand side by side and are dismissed
    // separately.
    host.notice = QStringLiteral("Kept the save from this computer.");
    host.accountNoticeValue = RacerStorage::RacerAccountNoticeCase::SwitchedAccount{};
    emit model.changed();
    ASSERT_TRUE(attention.showsSyncNotice());
    EXPECT_EQ(attention.syncNoticeLine()["symbol"], "checkmark.circle");
    EXPECT_EQ(attention.syncNoticeLine()["title"], "Kept the save from this computer.");
    // The sync notice is a single sentence, so its detail is an empty string.
    EXPECT_EQ(attention.syncNoticeLine()["detail"], "");
    ASSERT_TRUE(attention.showsAccountNotice());
    EXPECT_EQ(attention.accountNoticeLine()["symbol"], "person.2.circle");
    EXPECT_EQ(attention.okAccessibleName(), "OK, dismiss this message");

    attention.dismissSyncNotice();
    EXPECT_EQ(host.notice, std::nullopt);
    EXPECT_EQ(host.noticeSets, 1);
    attention.dismissAccountNotice();
    EXPECT_EQ(host.dismissals, 1);
    emit model.changed();
    EXPECT_FALSE(attention.showsSyncNotice());
    EXPECT_FALSE(attention.showsAccountNotice());
}

TEST(SyncAttention, OneCardPerRacerWaitingForAChoiceInRacerOrder) {
    auto host = familyHost();
    // A second Ada comes last in the list and waits for a choice, while the first Ada does not.
    // The cards then run Dee, Ada: list order, not alphabetical order, and matched by ID rather
    // than name.
    host.profileList.push_back({numberedID(6), "Ada"});
    host.statuses[numberedID(6)] = RacerProfileSyncStatus::needsChoice;
    RacerStorage::RacerSaveSummary here;
    here.isThisDevice = true;
    RacerStorage::RacerSaveSummary there;
    there.deviceName = "Attic";
    // Competing saves are set for Dee alone. The second Ada still gets a card, so the status
    // decides who is listed, not the saves.
    host.competing[numberedID(4)] = {here, there};
    SyncViewsModel model(host);
    SyncAttentionPresenter attention;
    attention.bind(&model);
    const auto choices = attention.choices();
    ASSERT_EQ(choices.size(), 2);
    const auto dee = choices[0].toMap();
    EXPECT_EQ(dee["profileID"], QString::fromStdString(numberedID(4).text()));
    EXPECT_EQ(dee["rowIdentifier"], "sync.choice.Dee");
    EXPECT_EQ(dee["buttonIdentifier"], "sync.choose.Dee");
    EXPECT_EQ(dee["buttonAccessibleName"], QString::fromUtf8("Compare Dee\u2019s saves and choose one"));
    EXPECT_EQ(dee["line"].toMap()["title"], "Choose a save for Dee");
    // Just the start is compared, which leaves the wording for the other device open.
    EXPECT_TRUE(dee["line"].toMap()["detail"].toString().startsWith("Dee was played on this computer and "))
        << dee["line"].toMap()["detail"].toString().toStdString();
    EXPECT_EQ(choices[1].toMap()["buttonIdentifier"], "sync.choose.Ada");

    // Without a controller nobody waits for a choice and no account notice shows.
    host.sync = false;
    host.accountNoticeValue = RacerStorage::RacerAccountNoticeCase::ReturnedToAccount{};
    emit model.changed();
    EXPECT_TRUE(attention.choices().isEmpty());
    EXPECT_FALSE(attention.showsAccountNotice());
    EXPECT_FALSE(attention.shown());
}

}  // namespace
