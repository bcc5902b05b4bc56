// The sticker book and its postcard album through the whole game window, as a child uses them:
// the game launched as main launches it, offscreen on the software renderer, over a store in a
// temporary folder, with a racer made and raced through the real profile session. A new racer
// reaches the book from the launch pad by the keyboard alone and by clicks, turns its pages
// and opens the empty album; once its pit stop is open and a race with the race camera is won,
// the album holds the postcard, which the keyboard takes out after a question that Escape
// answers "Keep it". Both at 800 x 600 and at full HD.
//
// With RACER_BOOK_PICTURES set to a folder, the window is saved there at each stage.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/tests/Support/RacerPreparer.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <cstdio>
#include <string_view>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Profile/Postcard.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RacerStorage::ProfileCommand;
using RavuzUzov::Uuid;

class StickerBookGame : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = new QTemporaryDir;
        const std::string root = folder_->path().toStdString();
        ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("QT_QUICK_BACKEND", "software", 1);
        app_ = new QGuiApplication(argc_, argv_);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        delete app_;
        delete folder_;
    }

private:
    int argc_ = 1;
    char name_[24] = "sticker-book-tests";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication* app_ = nullptr;
    QTemporaryDir* folder_ = nullptr;
};
[[maybe_unused]] const auto* const kGame = ::testing::AddGlobalTestEnvironment(new StickerBookGame);

void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
}

void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found) {
    if (!item) return;
    if (item->objectName() == name) found << item;
    for (QQuickItem* child : item->childItems()) collect(child, name, found);
}

QQuickItem* sceneRoot(QQuickWindow* window) {
    QQuickItem* root = window->contentItem();
    while (root->parentItem()) root = root->parentItem();
    return root;
}

// A visible item of that name anywhere in the window (sheets included), else null.
QQuickItem* visibleItem(QQuickWindow* window, const char* name) {
    settle();
    QList<QQuickItem*> found;
    collect(sceneRoot(window), QString::fromUtf8(name), found);
    for (QQuickItem* item : found) {
        if (item->isVisible()) return item;
    }
    return nullptr;
}

QString textOf(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    return item ? item->property("text").toString() : QStringLiteral("<%1 not on screen>").arg(QString::fromUtf8(name));
}

}  // namespace

// Failures print the words.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

bool press(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    if (!item || !item->isEnabled()) return false;
    QMetaObject::invokeMethod(item, "clicked");
    settle();
    return true;
}

void key(QQuickWindow* window, int code) {
    QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &down);
    QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &up);
    settle();
}

// Tabs from the window's start until the named control has the focus; false when a whole
// round of the focus chain passes without it. Every control passed shows the focus ring.
::testing::AssertionResult tabTo(QQuickWindow* window, const char* name) {
    for (int step = 0; step < 60; ++step) {
        key(window, Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        if (!focused) continue;
        if (focused->objectName() == QString::fromUtf8(name)) {
            if (!focused->property("visualFocus").toBool()) {
                return ::testing::AssertionFailure() << name << " has the focus but does not show it";
            }
            return ::testing::AssertionSuccess();
        }
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << name << " is never reached by Tab; the chain:";
    for (int step = 0; step < 20; ++step) {
        key(window, Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        failure << " " << (focused ? focused->objectName().toStdString() + "/" + focused->metaObject()->className() : "none");
    }
    return failure;
}

void picture(QQuickWindow* window, const QString& name) {
    settle();
    const QByteArray folder = qgetenv("RACER_BOOK_PICTURES");
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    if (folder.isEmpty()) return;
    const QString file = QString::fromUtf8(folder) + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(image.save(file)) << file.toStdString();
}

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// Whether the item lies inside the window's width (nothing cut at the sides).
::testing::AssertionResult withinWidth(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    if (!item) return ::testing::AssertionFailure() << name << " is not on screen";
    const QRectF rect = sceneRect(item);
    if (rect.left() < 0 || rect.right() > window->width() + 0.5) {
        return ::testing::AssertionFailure() << name << " spans " << rect.left() << " to " << rect.right() << " in a "
                                             << window->width() << " wide window";
    }
    return ::testing::AssertionSuccess();
}

Uuid freshID() { return Uuid::v4(OrreryCore::SecureRandomSource::shared()); }

// The screen on show at 800 x 600 and at full HD: the named items lie within the width, and
// the window is saved as "<name>-<w>x<h>".
void atBothSizes(QQuickWindow* window, const QString& name, std::initializer_list<const char*> items) {
    const QSize size = window->size();
    for (const QSize each : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(each);
        settle();
        for (const char* item : items) EXPECT_TRUE(withinWidth(window, item)) << each.width();
        picture(window, QStringLiteral("%1-%2x%3").arg(name).arg(each.width()).arg(each.height()));
    }
    window->resize(size);
    settle();
}

TEST(StickerBookWindow, ANewRacersBookAndAlbumByKeysAndClicks) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();

    // A new racer on the launch pad.
    auto& session = *model.session();
    const auto grant = model.access().grant(RacerStorage::AdultScope::app());
    const Uuid racer =
        session.createProfile(RacerStorage::ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7, grant).id;
    session.selectProfile(racer);
    model.completeIntro();
    model.loadDurableState();
    settle();
    ASSERT_EQ(model.route(), RacerRoute::home);
    picture(window, QStringLiteral("launchpad"));

    // The keyboard alone: the sticker tile, a page chip and the postcards tab.
    ASSERT_TRUE(tabTo(window, "nav.stickers"));
    key(window, Qt::Key_Return);
    ASSERT_EQ(model.route(), RacerRoute::stickers);
    EXPECT_EQ(textOf(window, "stickers.title"), "Sticker book");
    EXPECT_EQ(textOf(window, "stickers.count"), "0 stickers so far");
    EXPECT_NE(visibleItem(window, "stickers.page.math"), nullptr);
    ASSERT_TRUE(tabTo(window, "stickers.page.racing"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(model.collections().stickerPage(), RavuzUzov::StickerPage::racing);
    atBothSizes(window, QStringLiteral("book-racing"), {"stickers.title", "stickers.tab.postcards", "stickers.page.experience"});
    ASSERT_TRUE(tabTo(window, "stickers.tab.postcards"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(model.collections().stickerBookTab(), StickerBookTab::postcards);
    EXPECT_EQ(textOf(window, "stickers.title"), "Postcard album");
    EXPECT_EQ(textOf(window, "album.count"), "0 of 240 postcards");
    EXPECT_NE(visibleItem(window, "album.empty"), nullptr);
    atBothSizes(window, QStringLiteral("album-empty"), {"album.count", "album.empty"});

    // By clicks: back to the stickers and home again.
    ASSERT_TRUE(press(window, "stickers.tab.stickers"));
    EXPECT_EQ(textOf(window, "stickers.title"), "Sticker book");
    ASSERT_TRUE(press(window, "nav.home"));
    ASSERT_TRUE(press(window, "nav.stickers"));
    EXPECT_EQ(model.route(), RacerRoute::stickers);
    EXPECT_EQ(model.collections().stickerBookTab(), StickerBookTab::stickers);

    // The pit stop open, the race camera bought and a race with it run and settled.
    TestSupport::RacerPreparer(session, *model.content()).prepare(racer, {std::nullopt, 500 * 16, true});
    session.performGarage(racer, freshID(), ProfileCommand::BuyItems{{{"race-camera", 1}}});
    const Uuid race = freshID();
    const auto vehicle = *session.profileState(racer).selectedVehicleID;
    session.performRace(racer, freshID(), ProfileCommand::StartRaceWithItems{race, vehicle, 11, {"race-camera"}});
    session.performRace(racer, freshID(), ProfileCommand::SettleRace{race});
    model.loadDurableState();
    ASSERT_EQ(model.profile()->album.size(), 1u);

    ASSERT_TRUE(press(window, "stickers.page.racing"));
    ASSERT_TRUE(press(window, "stickers.tab.postcards"));
    EXPECT_EQ(textOf(window, "album.count"), "1 of 240 postcards");
    EXPECT_EQ(visibleItem(window, "album.empty"), nullptr);
    QQuickItem* card = visibleItem(window, "album.postcard");
    ASSERT_NE(card, nullptr);
    atBothSizes(window, QStringLiteral("album-one"), {"album.count", "album.postcard", "album.remove"});

    // Take out, by the keyboard: Escape keeps it; "Take it out" empties the album.
    ASSERT_TRUE(tabTo(window, "album.remove"));
    key(window, Qt::Key_Return);
    ASSERT_NE(visibleItem(window, "album.removeConfirm"), nullptr);
    EXPECT_TRUE(textOf(window, "album.removeMessage").endsWith(". It can't come back."));
    picture(window, QStringLiteral("album-remove-question"));
    key(window, Qt::Key_Escape);
    EXPECT_EQ(visibleItem(window, "album.removeConfirm"), nullptr);
    EXPECT_EQ(session.profileState(racer).album.size(), 1u);

    ASSERT_TRUE(tabTo(window, "album.remove"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(tabTo(window, "album.removeConfirm"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(visibleItem(window, "album.removeConfirm"), nullptr);
    EXPECT_NE(visibleItem(window, "album.empty"), nullptr);
    EXPECT_EQ(textOf(window, "album.count"), "0 of 240 postcards");
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        EXPECT_TRUE(fresh.profileState(racer).album.empty());
    }
    EXPECT_FALSE(model.error());

    model.shutdown();
}

}  // namespace
