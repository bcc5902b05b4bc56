// The sync cards' views offscreen over a scripted host: each loads, shows its key objects under
// their identifiers and hands its buttons to the presenter.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/RacerSyncViews/SyncAttentionPresenter.h"
#include "RacerUI/RacerSyncViews/SyncStatusCardPresenter.h"
#include "RacerUI/tests/RacerSyncViews/FakeSyncViewsHost.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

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
        host.statuses[numberedID(2)] = RacerStorage::RacerProfileSyncStatus::needsChoice;
        host.waitingForUpdate = 1;
        host.notice = QStringLiteral("Kept the save from this computer.");
    }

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

    QSignalSpy chosen(attention.get(), SIGNAL(choose(QString)));
    auto* choose = find(attention.get(), "sync.choose.Sam");
    ASSERT_TRUE(choose);
    QMetaObject::invokeMethod(choose, "clicked");
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), QString::fromStdString(numberedID(2).text()));

    QMetaObject::invokeMethod(find(attention.get(), "sync.done.ok"), "clicked");
    EXPECT_EQ(host.notice, std::nullopt);
}

}  // namespace
