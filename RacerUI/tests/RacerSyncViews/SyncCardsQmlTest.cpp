// The sync cards' views offscreen over a scripted host: each loads, shows its key objects under
// their identifiers and hands its buttons to the presenter.
#include <cmath>

#include <QDir>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/RacerSyncViews/KeptBackupsCardPresenter.h"
#include "RacerUI/RacerSyncViews/SetAsideCardPresenter.h"
#include "RacerUI/RacerSyncViews/SyncAttentionPresenter.h"
#include "RacerUI/RacerSyncViews/SyncStatusCardPresenter.h"
#include "RacerUI/tests/RacerSyncViews/FakeSyncViewsHost.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

// Each card is created from a short piece of QML, and its presenter, taken from the card's
// presenter property, is bound to one SyncViewsModel over a FakeSyncViewsHost. Tests write the
// host's plain fields to script what the cards read, then look for items by object name and emit
// their clicked signals. A click is judged by its trace: a call counted on the host, a field
// cleared, a signal sent or a question opened.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI::RacerSyncViews;
using RacerUI::RacerSyncViews::Testing::FakeSyncViewsHost;
using RacerUI::RacerSyncViews::Testing::numberedID;

[[maybe_unused]] const auto* const kApplication =
    RacerUI::TestSupport::addOffscreenQuickApplication("sync-cards-qml-tests");

class SyncCardsQml : public ::testing::Test {
protected:
    SyncCardsQml() {
        RacerUI::installRacerKit(engine);
        host.statusValue = RacerStorage::RacerSyncStatusCase::UpToDate{RavuzUzov::Timestamp::fromUnixSeconds(1e9)};
        host.profileList = {{numberedID(1), "Robin"}, {numberedID(2), "Sam"}};
        // Only Sam gets a status. Robin has no entry, which the status card's test expects to read
        // as "on this computer only".
        host.statuses[numberedID(2)] = RacerStorage::RacerProfileSyncStatus::needsChoice;
        host.waitingForUpdate = 1;
        host.notice = QStringLiteral("Kept the save from this computer.");
    }

    // Puts the imports before the body, so callers write just the element. A QML error is reported
    // here with its text and gives null, which the callers then assert on. The caller owns the
    // item; the component can go, as created objects outlive it.
    std::unique_ptr<QQuickItem> load(const QByteArray& body) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport RacerUI\n" + body, QUrl("qrc:/sync-cards-test.qml"));
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(item) << component.errorString().toStdString();
        return item;
    }

    // The named item among the drawn ones (a repeater's rows hang from the layout, not from
    // the repeater).
    static QQuickItem* search(QQuickItem* item, const QString& name) {
        // Visibility is not looked at, so hidden items are found too and a test that cares asks
        // isVisible() itself. Depth first, the first match wins.
        if (item->objectName() == name) return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = search(child, name)) return found;
        }
        return nullptr;
    }
    static QQuickItem* find(QQuickItem* root, const char* name) {
        auto* item = search(root, QString::fromLatin1(name));
        EXPECT_TRUE(item) << name;
        return item;
    }

    FakeSyncViewsHost host;
    // Built from host, which must therefore be declared above it and so outlives it.
    SyncViewsModel model{host};
    QQmlEngine engine;
};

TEST_F(SyncCardsQml, StatusCardShowsItsPieces) {
    auto card = load("RacerSyncStatusCard { width: 600 }");
    ASSERT_TRUE(card);
    auto* presenter = card->property("presenter").value<SyncStatusCardPresenter*>();
    ASSERT_TRUE(presenter);
    EXPECT_FALSE(card->isVisible());  // nothing until the window binds it
    presenter->bind(&model);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(find(card.get(), "sync.title")->property("text").toString(), "Sync");
    EXPECT_TRUE(find(card.get(), "sync.status")->property("text").toString().startsWith("Up to date"));
    EXPECT_TRUE(find(card.get(), "sync.now")->isEnabled());
    EXPECT_TRUE(find(card.get(), "sync.nowDetail")->isVisible());
    EXPECT_EQ(find(card.get(), "sync.profile.Robin")->property("text").toString(), "Robin: on this computer only");
    EXPECT_TRUE(find(card.get(), "sync.waitingForUpdate")->isVisible());

    QMetaObject::invokeMethod(find(card.get(), "sync.now"), "clicked");
    EXPECT_EQ(host.syncAllNowCalls, 1);
    host.statusValue = RacerStorage::RacerSyncStatusCase::Syncing{};
    // Writing a field of the fake tells nobody, so the test emits the model's signal itself;
    // without it the card would go on showing the earlier status.
    emit model.changed();
    EXPECT_FALSE(find(card.get(), "sync.now")->isEnabled());
}

TEST_F(SyncCardsQml, AttentionCardShowsNoticesAndChoices) {
    auto attention = load("RacerSyncAttention { width: 600 }");
    ASSERT_TRUE(attention);
    auto* presenter = attention->property("presenter").value<SyncAttentionPresenter*>();
    ASSERT_TRUE(presenter);
    presenter->bind(&model);
    EXPECT_TRUE(attention->isVisible());
    EXPECT_EQ(find(attention.get(), "sync.done")->property("text").toString(), "Kept the save from this computer.");
    EXPECT_EQ(find(attention.get(), "sync.choice.Sam")->property("text").toString(), "Choose a save for Sam");

    // The card is held as a plain QQuickItem, which has no choose member to point at, so the spy
    // needs the string form of the signal.
    QSignalSpy chosen(attention.get(), SIGNAL(choose(QString)));
    auto* choose = find(attention.get(), "sync.choose.Sam");
    ASSERT_TRUE(choose);
    QMetaObject::invokeMethod(choose, "clicked");
    ASSERT_EQ(chosen.count(), 1);
    // The signal carries the racer's id as text, not the name.
    EXPECT_EQ(chosen[0][0].toString(), QString::fromStdString(numberedID(2).text()));

    QMetaObject::invokeMethod(find(attention.get(), "sync.done.ok"), "clicked");
    EXPECT_EQ(host.notice, std::nullopt);
}

// n spreads the values so that rows differ: n = 2 gives 642 units, 2 wins, 2 trophies and a time
// two hours before the base, while n = 3 gives 643, 3, 0 and three hours. A higher n is therefore
// an older save.
RacerStorage::RacerSaveSummary summary(std::uint8_t n, const char* name, bool thisDevice, bool deleted = false) {
    RacerStorage::RacerSaveSummary save;
    save.id = numberedID(n, 7);
    save.name = name;
    save.isThisDevice = thisDevice;
    save.isDeleted = deleted;
    save.coinsUnits = 40 * 16 + n;
    save.completedWins = n;
    save.trophies = n % 3;
    save.savedAt = RavuzUzov::Timestamp::fromUnixSeconds(1'797'484'740 - n * 3600);
    return save;
}

// Two racers with three backups between them, one of them deleted here, one waiting for a
// choice; and two set-aside accounts.
void keptAndSetAside(FakeSyncViewsHost& host) {
    host.profileList.push_back({numberedID(3), "Mia"});
    host.keptOrder = {numberedID(2), numberedID(3)};
    host.kept[numberedID(2)] = {{summary(1, "Sam", false), {}}, {summary(2, "Sam", false), {}}};
    host.current[numberedID(2)] = summary(10, "Sam", true);
    host.kept[numberedID(3)] = {{summary(3, "Mia", true), {}}};
    // The last argument marks the current save as deleted, which turns the row's title into "Mia ·
    // deleted" and the question into "Bring Mia back?".
    host.current[numberedID(3)] = summary(11, "Mia", false, true);
    RacerStorage::RacerSetAsideProfile pip;
    pip.id = numberedID(1, 3);
    pip.name = "Pip";
    pip.avatar = "avatar-4";
    pip.coinsUnits = 20 * 16;
    pip.trophies = 2;
    pip.lastPlayed = RavuzUzov::Timestamp::fromUnixSeconds(1'797'484'740);
    // Copies pip, so Ola differs only in id, name and avatar and shares the coins, trophies and
    // time.
    RacerStorage::RacerSetAsideProfile ola = pip;
    ola.id = numberedID(2, 3);
    ola.name = "Ola";
    ola.avatar = "avatar-1";
    host.setAside = {{"local", true, std::nullopt, {pip}},
                     {"icloud-00000000000000000002", false, RavuzUzov::Timestamp::fromUnixSeconds(1'797'484'740), {ola}}};
}

TEST_F(SyncCardsQml, BackupAndSetAsideCardsShowTheirRowsAndAskBeforeActing) {
    keptAndSetAside(host);
    // Declared before the cards so that it is destroyed after them. It is never shown: the checks
    // read properties, not pixels.
    QQuickWindow window;  // where the cards' questions open
    window.resize(700, 700);
    auto kept = load("RacerKeptBackupsCard { width: 600 }");
    ASSERT_TRUE(kept);
    kept->setParentItem(window.contentItem());
    auto* backups = kept->property("presenter").value<KeptBackupsCardPresenter*>();
    ASSERT_TRUE(backups);
    EXPECT_FALSE(kept->isVisible());
    backups->bind(&model, RacerStorage::AdultGrant{numberedID(1, 0xAA)});
    EXPECT_TRUE(kept->isVisible());
    EXPECT_EQ(find(kept.get(), "sync.backups")->property("text").toString(), "Kept backups");
    EXPECT_EQ(find(kept.get(), "sync.backup.Mia")->property("text").toString(), QString::fromUtf8("Mia · deleted"));
    EXPECT_FALSE(find(kept.get(), "sync.restore.Sam.1")->isEnabled());  // Sam waits for a choice
    auto* restore = find(kept.get(), "sync.restore.Mia.0");
    ASSERT_TRUE(restore);
    EXPECT_TRUE(restore->isEnabled());
    QMetaObject::invokeMethod(restore, "clicked");
    EXPECT_TRUE(backups->confirming());
    EXPECT_EQ(backups->alertTitle(), "Bring Mia back?");
    // Looked up among the QObject children by object name; search() walks only the visual
    // children, and the question opens in the window and not under the card.
    EXPECT_TRUE(kept->findChild<QObject*>("sync.restoreQuestion")->property("visible").toBool());
    kept.reset();  // its question closes with it

    auto setAside = load("RacerSetAsideCard { width: 600 }");
    ASSERT_TRUE(setAside);
    setAside->setParentItem(window.contentItem());
    auto* copies = setAside->property("presenter").value<SetAsideCardPresenter*>();
    ASSERT_TRUE(copies);
    copies->bind(&model, RacerStorage::AdultGrant{numberedID(1, 0xAA)});
    EXPECT_EQ(find(setAside.get(), "sync.setAside")->property("text").toString(), "Profiles from another sync account");
    EXPECT_EQ(find(setAside.get(), "sync.setAside.Ola")->property("text").toString(), "Ola");
    QMetaObject::invokeMethod(find(setAside.get(), "sync.copy.Ola"), "clicked");
    EXPECT_EQ(copies->alertTitle(), "Copy Ola to this sync account?");
    EXPECT_TRUE(setAside->findChild<QObject*>("sync.copyQuestion")->property("visible").toBool());
}

// With RACER_SYNC_CARDS_PICTURES set: the cards drawn in a window, each status of the status
// card, the attention card, the backups and set-aside cards with their notes, wide and compact,
// street and space.
TEST_F(SyncCardsQml, Pictures) {
    const QByteArray folder = qgetenv("RACER_SYNC_CARDS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "no picture folder";
    QDir().mkpath(QString::fromUtf8(folder));
    keptAndSetAside(host);
    host.accountNoticeValue = RacerStorage::RacerAccountNoticeCase::AdoptedLocalProfiles{2};
    host.competing[numberedID(2)] = {summary(4, "Sam", true), summary(5, "Sam", false)};
    // The base time of summary(). The status card is given it through setNow(), so its texts do
    // not depend on when the test runs.
    const auto now = RavuzUzov::Timestamp::fromUnixSeconds(1'797'484'740);
    // Loads the card in a padded column, binds it, sizes it, then grows the window to fit and
    // saves the picture. An ASSERT in here ends just this draw; the test goes on to the next
    // picture. The window stands before the item, so the item is destroyed first.
    auto draw = [&](const QByteArray& body, int width, const QString& name, const std::function<void(QObject*)>& bind) {
        QQuickWindow window;
        window.setColor(QColor(11, 21, 40));
        auto item = load("Column { padding: 20; spacing: 20; " + body + " }");
        ASSERT_TRUE(item);
        QObject* card = item->childItems().value(0);
        ASSERT_TRUE(card);
        item->setParentItem(window.contentItem());  // where the cards' questions open
        bind(card->property("presenter").value<QObject*>());
        // The column's padding is 20 on each side: a 700 window gives a 660 card, a 360 window a
        // 320 card.
        card->setProperty("width", width - 40);
        window.resize(width, 200);
        window.show();
        // The card grows to its laid-out height; the window follows it.
        for (int pass = 0; pass < 3; ++pass) {
            // The height is known only after layout at the new width, so each pass lets events run
            // and then resizes. Rounding up keeps the last fraction of a pixel: 412.3 becomes 413,
            // while anything under 200 stays at 200.
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
            window.resize(width, static_cast<int>(std::max(200.0, std::ceil(item->implicitHeight()))));
        }
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_TRUE(window.grabWindow().save(QString::fromUtf8(folder) + "/" + name + ".png")) << name.toStdString();
    };
    // Times count back in seconds from now: -900 is a quarter of an hour, -7200 two hours. Waiting
    // appears twice, and in the second its last field is left empty, so the card is drawn without
    // it.
    const std::pair<const char*, RacerStorage::RacerSyncStatus> statuses[] = {
        {"up-to-date", RacerStorage::RacerSyncStatusCase::UpToDate{now.advanced(-900)}},
        {"waiting-network", RacerStorage::RacerSyncStatusCase::Waiting{RacerStorage::RacerSyncWaitReason::network,
                                                                       now.advanced(-600), now.advanced(-7200)}},
        {"waiting-unavailable",
         RacerStorage::RacerSyncStatusCase::Waiting{RacerStorage::RacerSyncWaitReason::iCloudUnavailable, now, {}}},
        {"off-no-account", RacerStorage::RacerSyncStatusCase::Off{RacerStorage::RacerSyncOffReason::noAccount}},
        {"checking", RacerStorage::RacerSyncStatusCase::Checking{}},
        {"syncing", RacerStorage::RacerSyncStatusCase::Syncing{}},
    };
    host.statuses[numberedID(1)] = RacerStorage::RacerProfileSyncStatus::waitingToSend;
    for (const auto& [name, status] : statuses) {
        host.statusValue = status;
        for (int width : {700, 360}) {
            draw("RacerSyncStatusCard {}", width, QStringLiteral("status-%1-%2").arg(name).arg(width), [&](QObject* p) {
                auto* card = qobject_cast<SyncStatusCardPresenter*>(p);
                card->bind(&model);
                card->setNow(now);
            });
        }
    }
    const RacerStorage::AdultGrant grant{numberedID(1, 0xAA)};
    for (auto theme : {RavuzUzov::RacerTheme::street, RavuzUzov::RacerTheme::space}) {
        // Set before the draws, so every card in this round is loaded and bound with the theme in
        // place. Three cards at two widths and two themes make twelve pictures.
        host.themeValue = theme;
        const QString edition = theme == RavuzUzov::RacerTheme::space ? "space" : "street";
        for (int width : {700, 360}) {
            const QString suffix = QStringLiteral("-%1-%2").arg(edition).arg(width);
            draw("RacerSyncAttention {}", width, "attention" + suffix,
                 [&](QObject* p) { qobject_cast<SyncAttentionPresenter*>(p)->bind(&model); });
            draw("RacerKeptBackupsCard {}", width, "backups" + suffix, [&](QObject* p) {
                auto* card = qobject_cast<KeptBackupsCardPresenter*>(p);
                card->bind(&model, grant);
            });
            draw("RacerSetAsideCard {}", width, "set-aside" + suffix,
                 [&](QObject* p) { qobject_cast<SetAsideCardPresenter*>(p)->bind(&model, grant); });
        }
    }
    // The notes after an outcome.
    host.themeValue = RavuzUzov::RacerTheme::street;
    draw("RacerKeptBackupsCard {}", 700, "backups-note", [&](QObject* p) {
        auto* card = qobject_cast<KeptBackupsCardPresenter*>(p);
        card->bind(&model, grant);
        // Set after bind(), so binding itself cannot meet it and the confirm does. Running inside
        // the bind callback puts the resulting note up before the window is measured. The failure
        // stays set on the shared host, so a later draw meets it too.
        host.failure = [] { throw RacerStorage::StorageError::staleRevision(); };
        card->askRestore(0, 0);
        card->confirmRestore();
    });
    draw("RacerSetAsideCard {}", 700, "set-aside-note", [&](QObject* p) {
        auto* card = qobject_cast<SetAsideCardPresenter*>(p);
        card->bind(&model, grant);
        host.failure = [] { throw RacerStorage::StorageError::duplicateID(); };
        // Second account, first profile: Ola, in the order keptAndSetAside() lists them.
        card->askCopy(1, 0);
        card->confirmCopy();
    });
}

}  // namespace
