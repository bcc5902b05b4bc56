// The Grown-ups area through the whole game window, as a grown-up uses it: the game launched as
// main launches it, offscreen on the software renderer, over a store in a temporary folder. The
// area is reached from the chooser and from a new racer's launch pad through the grown-up
// question, by presses and by the keyboard alone, at the smallest window and on a full-HD
// screen: the page list, the saved-data page, its way to the send page, recovering the local
// backup, deleting the racer, the Progress page of a new and a seasoned racer, the account
// card with and without an account, and the visit ending when the window goes inactive (but
// not while a sign-in runs).
//
// With RACER_GROWNUPS_PICTURES set to a folder, the window is saved there at each stage.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include <sqlite3.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "OrreryStandIn.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellStartup.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/RacerPreparer.h"
#include "OrreryUI/tests/Support/QmlWarningsFail.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

namespace fs = std::filesystem;
using namespace RacerUI;
using RavuzUzov::Uuid;

class GrownUpsGame : public ::testing::Environment {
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
        OrreryUI::TestSupport::failOnQmlWarnings();
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        delete app_;
        delete folder_;
    }

private:
    int argc_ = 1;
    char name_[24] = "grownups-window-tests";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication* app_ = nullptr;
    QTemporaryDir* folder_ = nullptr;
};
[[maybe_unused]] const auto* const kGame = ::testing::AddGlobalTestEnvironment(new GrownUpsGame);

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

// A visible item of that name anywhere in the window (popups included), else null.
QQuickItem* visibleItem(QQuickWindow* window, const QString& name) {
    settle();
    QList<QQuickItem*> found;
    collect(sceneRoot(window), name, found);
    for (QQuickItem* item : found) {
        if (item->isVisible()) return item;
    }
    return nullptr;
}
QQuickItem* visibleItem(QQuickWindow* window, const char* name) { return visibleItem(window, QString::fromUtf8(name)); }

QString textOf(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    return item ? item->property("text").toString() : QStringLiteral("<%1 not on screen>").arg(QString::fromUtf8(name));
}

// The visible page cards' identifiers, in the order they are laid out (row by row).
QStringList shownCards(QQuickWindow* window) {
    settle();
    QList<QQuickItem*> cards;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item || !item->isVisible()) return;
        if (item->objectName().startsWith(QStringLiteral("settings.open."))) cards << item;
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(sceneRoot(window));
    std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) {
        const QPointF pa = a->mapToScene(QPointF()), pb = b->mapToScene(QPointF());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList names;
    for (QQuickItem* card : cards) names << card->objectName();
    return names;
}

}  // namespace

// Failures print the words.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

bool press(QQuickWindow* window, const char* name) { return TestSupport::click(window, name); }

void key(QQuickWindow* window, int code, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &down);
    QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &up);
    settle();
}

void type(QQuickWindow* window, const QString& text) {
    for (const QChar c : text) key(window, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, QString(c));
}

// Tabs until the named control has the focus; false when a whole round of the focus chain
// passes without it. The control shows the focus ring.
::testing::AssertionResult tabTo(QQuickWindow* window, const char* name) {
    for (int step = 0; step < 60; ++step) {
        key(window, Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        if (!focused || focused->objectName() != QString::fromUtf8(name)) continue;
        if (!focused->property("visualFocus").toBool()) {
            return ::testing::AssertionFailure() << name << " has the focus but does not show it";
        }
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << name << " is never reached by Tab";
}

// Whether the named control has the focus and shows its ring.
::testing::AssertionResult hasVisibleFocus(QQuickWindow* window, const char* name) {
    settle();
    QQuickItem* focused = window->activeFocusItem();
    const QString holder = focused ? focused->objectName() : QStringLiteral("nothing");
    if (holder != QString::fromUtf8(name)) return ::testing::AssertionFailure() << holder.toStdString() << " has the focus";
    if (!focused->property("visualFocus").toBool()) return ::testing::AssertionFailure() << name << " shows no ring";
    return ::testing::AssertionSuccess();
}

void picture(QQuickWindow* window, const QString& name) {
    settle();
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    const QByteArray folder = qgetenv("RACER_GROWNUPS_PICTURES");
    if (folder.isEmpty()) return;
    const QString file = QString::fromUtf8(folder) + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(image.save(file)) << file.toStdString();
}

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// Every visible text under the named item, in tree order.
QStringList textsUnder(QQuickWindow* window, const char* name) {
    QStringList texts;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible()) return;
        const QVariant text = item->property("text");
        if (text.isValid() && !text.toString().isEmpty()) texts << text.toString();
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    if (QQuickItem* item = visibleItem(window, name)) walk(item);
    return texts;
}

// The value shown beside a label of a Progress section.
QString progressValue(QQuickWindow* window, const char* section, const char* label) {
    const QStringList texts = textsUnder(window, section);
    const qsizetype at = texts.indexOf(QString::fromUtf8(label));
    return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QStringLiteral("<%1 not shown>").arg(label);
}

// The item lies inside the window's width: nothing is cut at the sides.
::testing::AssertionResult withinWidth(QQuickWindow* window, const QString& name) {
    QQuickItem* item = visibleItem(window, name);
    if (!item) return ::testing::AssertionFailure() << name.toStdString() << " is not on screen";
    const QRectF rect = sceneRect(item);
    if (rect.left() < 0 || rect.right() > window->width() + 0.5) {
        return ::testing::AssertionFailure() << name.toStdString() << " spans " << rect.left() << " to " << rect.right()
                                             << " in a " << window->width() << " wide window";
    }
    return ::testing::AssertionSuccess();
}

// The question, answered: by the keyboard (the digits typed, then Return) or by a press.
void answerQuestion(QQuickWindow* window, RootController& root, bool byKeys) {
    ASSERT_TRUE(root.challengeOpen());
    const QString number = QString::number(root.challenge().number());
    if (byKeys) {
        type(window, number);
        key(window, Qt::Key_Return);
    } else {
        ASSERT_TRUE(press(window, "grownups.question.answer"));
        type(window, number);
        ASSERT_TRUE(press(window, "grownups.question.continue"));
    }
    ASSERT_FALSE(root.challengeOpen());
}

// What a store folder holds: every file but the database's with its bytes, and every row of
// the database's entries table (key, data and checksum) with its bytes, read as a reader sees
// them, whether they still sit in the write-ahead log or were moved into the database file when
// the store closed.
std::map<std::string, std::string> folderBytes(const fs::path& folder) {
    std::map<std::string, std::string> held;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (!entry.is_regular_file() || name.starts_with("Racer.sqlite")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        held["file " + name] = bytes.str();
    }
    sqlite3* database = nullptr;
    if (sqlite3_open_v2((folder / "Racer.sqlite").c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(database);
        held["database"] = "unreadable";
        return held;
    }
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(database, "SELECT key, data, checksum FROM entries ORDER BY key", -1, &rows, nullptr);
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
        const auto column = [rows](int index) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(rows, index));
            return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(rows, index))) : std::string();
        };
        held["row " + column(0)] = column(1) + '\n' + column(2);
    }
    sqlite3_finalize(rows);
    sqlite3_close(database);
    return held;
}

TEST(GrownUpsWindow, ThePageListTheSavedDataPageRecoveryAndDeletingByPressAndByKey) {
    // The back end's stand-in, where the test-only base address points: the shipped
    // configuration names no back end, so nothing in this whole visit may reach it.
    OrreryStandIn::OrreryStandIn standIn;
    qputenv("RACER_SERVICE_BASE_URL", QByteArray::fromStdString(standIn.baseAddress()));
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();
    ASSERT_EQ(model.loadState(), RacerShellModel::LoadState::ready());
    ASSERT_TRUE(model.sync());

    // --- No racer yet: the chooser's Grown-ups button leads to the device's pages. ----------------
    ASSERT_TRUE(press(window, "intro.continue"));
    ASSERT_NE(visibleItem(window, "profiles.title"), nullptr);
    ASSERT_TRUE(press(window, "shell.adult"));
    answerQuestion(window, root, false);
    EXPECT_EQ(model.route(), RacerRoute::adult);
    EXPECT_EQ(textOf(window, "settings.title"), "Grown-ups");
    EXPECT_EQ(textOf(window, "settings.line"), "Settings for this device.");
    EXPECT_EQ(shownCards(window), (QStringList{"settings.open.account", "settings.open.send", "settings.open.saves",
                                               "settings.open.support"}));
    picture(window, QStringLiteral("list-no-racer"));
    ASSERT_TRUE(press(window, "settings.open.support"));
    EXPECT_EQ(textOf(window, "settings.pageTitle"), "Support");
    EXPECT_EQ(textOf(window, "settings.supportUnavailable"),
              "Support services could not start. Close the app and try again.");
    picture(window, QStringLiteral("support-unavailable"));
    ASSERT_TRUE(press(window, "settings.back"));
    ASSERT_TRUE(press(window, "settings.open.saves"));
    EXPECT_EQ(visibleItem(window, "settings.delete"), nullptr);  // nothing to delete
    EXPECT_NE(visibleItem(window, "settings.recovery"), nullptr);
    ASSERT_TRUE(press(window, "nav.home"));  // the top bar's back: the list
    ASSERT_TRUE(press(window, "nav.home"));  // and out of the area
    EXPECT_EQ(model.route(), RacerRoute::home);
    EXPECT_FALSE(root.grownUpsPresent());

    // --- A new racer on the launch pad. -----------------------------------------------------------
    auto& session = *model.session();
    {
        const auto grant = model.access().grant(RacerStorage::AdultScope::app());
        const Uuid made =
            session.createProfile(RacerStorage::ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7, grant)
                .id;
        session.selectProfile(made);
        model.access().revokeAll();
    }
    model.loadDurableState();
    settle();
    ASSERT_TRUE(model.profile());
    const Uuid mia = model.profile()->id;
    ASSERT_EQ(textOf(window, "home.greeting"), "Ready, Mia?");

    // --- By the keyboard alone: the button, the question, a card, the page's back button. -------------
    ASSERT_TRUE(tabTo(window, "shell.adult"));
    key(window, Qt::Key_Return);
    // Left by Escape, the question gives the focus back to the button, ring and all.
    ASSERT_TRUE(root.challengeOpen());
    key(window, Qt::Key_Escape);
    ASSERT_FALSE(root.challengeOpen());
    EXPECT_TRUE(hasVisibleFocus(window, "shell.adult"));
    key(window, Qt::Key_Return);
    answerQuestion(window, root, true);
    ASSERT_EQ(model.route(), RacerRoute::adult);
    EXPECT_EQ(textOf(window, "settings.line"), "Settings and progress for Mia.");
    // Eight cards: no Our Apps without an account.
    EXPECT_EQ(shownCards(window),
              (QStringList{"settings.open.profile", "settings.open.preferences", "settings.open.math",
                           "settings.open.progress", "settings.open.account", "settings.open.send",
                           "settings.open.saves", "settings.open.support"}));
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        for (const QString& card : shownCards(window)) EXPECT_TRUE(withinWidth(window, card)) << size.width();
        // The cards of a row are equally tall.
        QQuickItem* first = visibleItem(window, "settings.open.profile");
        QQuickItem* second = visibleItem(window, "settings.open.preferences");
        ASSERT_TRUE(first && second);
        if (sceneRect(first).top() == sceneRect(second).top()) {
            EXPECT_EQ(first->height(), second->height());
        }
        picture(window, QStringLiteral("list-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(900, 650);
    settle();
    ASSERT_TRUE(tabTo(window, "settings.open.saves"));
    picture(window, QStringLiteral("list-keyboard-focus"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(root.grownUpsPageText(), "saves");
    EXPECT_EQ(textOf(window, "settings.pageTitle"), "Sync and saved data");
    EXPECT_NE(visibleItem(window, "settings.sendPointer"), nullptr);
    EXPECT_EQ(textOf(window, "settings.localHeading"), "Saved profiles on this device");
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        for (const char* name : {"settings.back", "settings.sendPointer", "settings.localCard"}) {
            EXPECT_TRUE(withinWidth(window, QString::fromUtf8(name))) << size.width();
        }
        picture(window, QStringLiteral("saves-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(900, 650);
    settle();
    ASSERT_TRUE(tabTo(window, "settings.back"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(root.grownUpsPageText(), "");
    EXPECT_EQ(shownCards(window).size(), 8);
    // Back on the list, the card that opened the page has the focus again, scrolled into view
    // (it lies in the last row, below the fold), and Tab goes on from there.
    EXPECT_TRUE(hasVisibleFocus(window, "settings.open.saves"));
    {
        const QRectF card = sceneRect(visibleItem(window, "settings.open.saves"));
        EXPECT_GE(card.top(), 0);
        EXPECT_LE(card.bottom(), window->height());
    }
    key(window, Qt::Key_Tab);
    EXPECT_EQ(window->activeFocusItem()->objectName(), "settings.open.support");

    // --- Progress of the new racer, by the keyboard; it changes nothing. ----------------------------
    {
        const RacerStorage::ProfileState unchanged = model.store()->liveState(mia);
        ASSERT_TRUE(tabTo(window, "settings.open.progress"));
        key(window, Qt::Key_Return);
        EXPECT_EQ(textOf(window, "settings.pageTitle"), "Progress");
        EXPECT_EQ(progressValue(window, "progress.summary", "First-answer accuracy"), "No answers yet");
        EXPECT_EQ(textOf(window, "settings.coinsSpent"), "0");
        EXPECT_EQ(textOf(window, "settings.showdown"), "1 of 12");
        EXPECT_EQ(textOf(window, "settings.cups.season"), "None yet");
        EXPECT_TRUE(textsUnder(window, "progress.summary").contains("Coins spent in the garage"));
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
            window->resize(size);
            settle();
            for (const char* name : {"progress.summary", "progress.experience", "progress.seasons"}) {
                EXPECT_TRUE(withinWidth(window, QString::fromUtf8(name))) << size.width();
            }
            picture(window, QStringLiteral("progress-new-street-%1x%2").arg(size.width()).arg(size.height()));
        }
        EXPECT_TRUE(model.store()->liveState(mia) == unchanged);
        window->resize(900, 650);
        ASSERT_TRUE(press(window, "settings.back"));
    }

    // --- By the mouse: a clicked card takes the focus, and coming back shows no ring. ------------------
    ASSERT_TRUE(TestSupport::click(window, "settings.open.math"));
    ASSERT_EQ(root.grownUpsPageText(), "math");
    ASSERT_TRUE(TestSupport::click(window, "settings.back"));
    ASSERT_EQ(root.grownUpsPageText(), "");
    ASSERT_NE(window->activeFocusItem(), nullptr);
    EXPECT_FALSE(window->activeFocusItem()->property("visualFocus").toBool())
        << window->activeFocusItem()->objectName().toStdString();

    // --- The account page of this build: its configuration names no back end, so the account
    // services did not start and the card says so. ------------------------------------------------
    EXPECT_TRUE(model.accountConfigurationFailed());
    ASSERT_TRUE(press(window, "settings.open.account"));
    EXPECT_EQ(textOf(window, "account.title"), "Sumvale access");
    for (const char* absent : {"account.signOut", "account.signIn", "account.notice", "account.busy", "account.offline"}) {
        EXPECT_EQ(visibleItem(window, absent), nullptr) << absent;
    }
    EXPECT_EQ(textOf(window, "account.unavailable"), "Account services could not start. Close the app and try again.");
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        EXPECT_TRUE(withinWidth(window, QStringLiteral("settings.account"))) << size.width();
        picture(window, QStringLiteral("account-unavailable-%1x%2").arg(size.width()).arg(size.height()));
    }
    model.setAccountConfigurationFailed(false);
    window->resize(900, 650);
    ASSERT_TRUE(press(window, "settings.back"));

    // --- A seasoned racer: answers and showdowns through the real commands. -------------------------
    {
        TestSupport::RacerPreparer preparer(session, *model.content());
        preparer.prepare(mia, {13, 0, false, "balanced", true});
        model.loadDurableState();
        settle();
        ASSERT_EQ(model.route(), RacerRoute::adult);
        ASSERT_TRUE(press(window, "settings.open.progress"));
        const RacerStorage::ProfileState seasoned = model.store()->liveState(mia);
        EXPECT_EQ(progressValue(window, "progress.summary", "Course wins"), "13");
        EXPECT_EQ(progressValue(window, "progress.summary", "First-answer accuracy"), "100%");
        EXPECT_EQ(textOf(window, "settings.season"), "2");
        EXPECT_EQ(textOf(window, "settings.showdown"), "2 of 12");
        EXPECT_EQ(textOf(window, "settings.wins"), QString::number(seasoned.raceRecord().playerWins));
        EXPECT_TRUE(textOf(window, "settings.level").contains(QString::fromUtf8(" · ")));
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
            window->resize(size);
            settle();
            picture(window, QStringLiteral("progress-seasoned-street-%1x%2").arg(size.width()).arg(size.height()));
        }
        // The whole page at once, to look at every section.
        window->resize(1000, 2600);
        picture(window, QStringLiteral("progress-seasoned-street-whole"));
        EXPECT_TRUE(model.store()->liveState(mia) == seasoned);
        window->resize(900, 650);
        ASSERT_TRUE(press(window, "settings.back"));
    }

    // --- By presses: the saved-data page, its way to the send page, and back. -----------------------
    ASSERT_TRUE(press(window, "settings.open.saves"));
    ASSERT_TRUE(press(window, "settings.sendPointer"));
    EXPECT_EQ(textOf(window, "settings.pageTitle"), "Send to another device");
    EXPECT_EQ(textOf(window, "settings.pageSubtitle"), "Move a racer to another computer.");
    ASSERT_TRUE(press(window, "settings.back"));
    ASSERT_TRUE(press(window, "settings.open.saves"));

    // Delete, then Cancel, then Escape: nothing changes.
    const RacerStorage::ProfileState before = model.store()->liveState(mia);
    ASSERT_TRUE(press(window, "settings.delete"));
    EXPECT_NE(visibleItem(window, "settings.confirmDelete"), nullptr);
    picture(window, QStringLiteral("delete-question"));
    ASSERT_TRUE(press(window, "settings.cancelDelete"));
    EXPECT_EQ(visibleItem(window, "settings.confirmDelete"), nullptr);
    // Cancel has the focus and shows it: Enter answers the safe way.
    ASSERT_TRUE(press(window, "settings.delete"));
    ASSERT_NE(window->activeFocusItem(), nullptr);
    EXPECT_EQ(window->activeFocusItem()->objectName(), "settings.cancelDelete");
    EXPECT_TRUE(window->activeFocusItem()->property("visualFocus").toBool());
    key(window, Qt::Key_Return);
    EXPECT_EQ(visibleItem(window, "settings.confirmDelete"), nullptr);
    ASSERT_TRUE(press(window, "settings.delete"));
    key(window, Qt::Key_Escape);
    EXPECT_EQ(visibleItem(window, "settings.confirmDelete"), nullptr);
    EXPECT_TRUE(model.store()->liveState(mia) == before);
    EXPECT_EQ(model.route(), RacerRoute::adult);

    // --- Recovery: a new store folder becomes the active one; the old one is left as it was. ----------
    model.store()->writeBackupAndWait();
    const fs::path oldFolder = model.store()->directory();
    const auto oldBytes = folderBytes(oldFolder);
    ASSERT_TRUE(press(window, "settings.recovery"));
    EXPECT_NE(visibleItem(window, "settings.confirmRecovery"), nullptr);
    picture(window, QStringLiteral("recovery-question"));
    ASSERT_TRUE(press(window, "settings.cancelRecovery"));
    EXPECT_EQ(model.store()->directory(), oldFolder);
    ASSERT_TRUE(press(window, "settings.recovery"));
    ASSERT_TRUE(press(window, "settings.confirmRecovery"));
    ASSERT_FALSE(model.error()) << *model.error();
    const fs::path newFolder = model.store()->directory();
    EXPECT_NE(newFolder, oldFolder);
    {
        std::ifstream record(newFolder.parent_path() / "active-store.txt");
        std::string recorded;
        std::getline(record, recorded);
        EXPECT_EQ(recorded, newFolder.filename().string());
    }
    EXPECT_EQ(folderBytes(oldFolder), oldBytes);
    ASSERT_TRUE(model.profile());
    EXPECT_EQ(model.profile()->id, mia);
    // The recovered racer's visit is over; the notice says what happened.
    EXPECT_EQ(textOf(window, "alert.message"), "The local backup is open. The original save remains on this device.");
    // OK has the focus and shows it: Enter acknowledges.
    ASSERT_NE(window->activeFocusItem(), nullptr);
    EXPECT_EQ(window->activeFocusItem()->objectName(), "alert.ok");
    EXPECT_TRUE(window->activeFocusItem()->property("visualFocus").toBool());
    key(window, Qt::Key_Return);
    EXPECT_EQ(visibleItem(window, "alert.message"), nullptr);

    // --- Delete, confirmed: home, the chooser without the racer, the store holds it deleted. -------------
    if (model.route() != RacerRoute::home) {
        ASSERT_TRUE(press(window, "nav.home"));
    }
    ASSERT_TRUE(press(window, "shell.adult"));
    answerQuestion(window, root, false);
    ASSERT_TRUE(press(window, "settings.open.saves"));
    ASSERT_TRUE(press(window, "settings.delete"));
    EXPECT_EQ(textOf(window, "settings.deleteQuestion.title"), "Delete Mia?");
    ASSERT_TRUE(press(window, "settings.confirmDelete"));
    EXPECT_EQ(model.route(), RacerRoute::home);
    EXPECT_FALSE(model.profile());
    EXPECT_FALSE(root.grownUpsPresent());
    EXPECT_NE(visibleItem(window, "profiles.title"), nullptr);
    EXPECT_EQ(visibleItem(window, "profile.Mia"), nullptr);
    EXPECT_TRUE(model.store()->liveState(mia).deletedAt.has_value());

    // --- Without a sync controller the page holds only the local card. -------------------------------
    // A state no click brings on (the game as it runs when sync could not be set up), so the
    // controller is taken away in code, and given back after the picture.
    ASSERT_TRUE(press(window, "shell.adult"));
    answerQuestion(window, root, false);
    ASSERT_TRUE(press(window, "settings.open.saves"));
    const auto sync = model.sync();
    model.setSync(nullptr);
    settle();
    EXPECT_EQ(visibleItem(window, "settings.sendPointer"), nullptr);
    EXPECT_NE(visibleItem(window, "settings.localCard"), nullptr);
    picture(window, QStringLiteral("saves-no-sync"));
    model.setSync(sync);

    // --- The window goes inactive with no file chooser open: the visit ends. ---------------------------
    root.setScenePhase(ScenePhase::inactive);
    settle();
    EXPECT_FALSE(root.grownUpsPresent());
    EXPECT_EQ(model.route(), RacerRoute::home);
    EXPECT_EQ(visibleItem(window, "settings.area"), nullptr);
    root.setScenePhase(ScenePhase::active);

    model.shutdown();
    EXPECT_TRUE(standIn.requests().empty());
    qunsetenv("RACER_SERVICE_BASE_URL");
}

// An account the game is given through the account hook: a signed-in grown-up whose every
// state a test can set; it counts what the card asks of it.
struct WindowAccount final : RacerAccount {
    struct Model final : AccountModelControl {
        bool stored = true;
        bool signedIn = true;
        bool online = true;
        AccountActivity now = AccountActivity::idle;
        std::optional<AccountNotice> shown;
        std::optional<OrreryCore::ServiceStatus> status;
        void start() override {}
        void stop() override {}
        AccountActivity activity() const override { return now; }
        bool hasStoredAccount() const override { return stored; }
        bool isSignedIn() const override { return signedIn; }
        bool isOnline() const override { return online; }
        std::optional<AccountNotice> notice() const override { return shown; }
        std::optional<OrreryCore::ServiceStatus> serviceStatus() const override { return status; }
    } accountModel;
    int signOuts = 0;
    int signInCancels = 0;
    int dismissals = 0;
    std::vector<QWindow*> signIns;

    AccountModelControl& model() override { return accountModel; }
    void scheduleCheckIn() override {}
    void signInInBrowser(QWindow* window) override { signIns.push_back(window); }
    void cancelSignIn() override { ++signInCancels; }
    void signOut() override { ++signOuts; }
    void dismissNotice() override {
        ++dismissals;
        accountModel.shown.reset();
        emit accountModel.changed();
    }
    template <class F>
    void set(F change) {
        change(accountModel);
        emit accountModel.changed();
        settle();
    }
};

TEST(GrownUpsWindow, ProgressAndTheAccountCardOfAnOrbitRacerByPressAndByKey) {
    auto account = std::make_shared<WindowAccount>();
    {
        OrreryCore::ServiceStatus configured;
        configured.accountConfigured = true;
        account->accountModel.status = configured;
    }
    RacerShellStartup::of(RacerShellModel::forTheme(RavuzUzov::RacerTheme::space),
                          [account] { return RacerAccountWiring{account, nullptr}; });
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::space);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();
    ASSERT_EQ(model.loadState(), RacerShellModel::LoadState::ready());
    ASSERT_EQ(model.account(), account);
    if (visibleItem(window, "intro.continue")) {
        ASSERT_TRUE(press(window, "intro.continue"));
    }

    // A racer with answers and a won showdown, made through the real commands.
    const Uuid leo = TestSupport::RacerPreparer(*model.session(), *model.content())
                         .createPrepared(model.access(), {1, 0, false, "balanced", false}, "Leo");
    model.access().revokeAll();
    model.loadDurableState();
    settle();
    ASSERT_TRUE(model.profile());
    const RacerStorage::ProfileState before = model.store()->liveState(leo);

    // --- Progress, by presses. -------------------------------------------------------------------------
    ASSERT_TRUE(press(window, "shell.adult"));
    answerQuestion(window, root, false);
    ASSERT_TRUE(press(window, "settings.open.progress"));
    EXPECT_EQ(progressValue(window, "progress.summary", "First-answer accuracy"), "100%");
    EXPECT_EQ(progressValue(window, "progress.summary", "Course wins"), "1");
    EXPECT_TRUE(textsUnder(window, "progress.summary").contains("Coins spent in the hangar"));
    EXPECT_EQ(textOf(window, "settings.season"), "1");
    EXPECT_EQ(textOf(window, "settings.showdown"), "2 of 12");
    EXPECT_EQ(textOf(window, "settings.wins"), "1");
    EXPECT_TRUE(textOf(window, "settings.level").startsWith(QString::fromUtf8("1 · ")) ||
                textOf(window, "settings.level").startsWith(QString::fromUtf8("2 · ")));
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        for (const char* name : {"progress.summary", "progress.experience", "progress.seasons"}) {
            EXPECT_TRUE(withinWidth(window, QString::fromUtf8(name))) << size.width();
        }
        picture(window, QStringLiteral("progress-space-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(1000, 2600);
    picture(window, QStringLiteral("progress-space-whole"));
    EXPECT_TRUE(model.store()->liveState(leo) == before);
    window->resize(900, 650);
    ASSERT_TRUE(press(window, "settings.back"));

    // --- The account card signed in, by the keyboard: Sign out asks first. ----------------------------
    ASSERT_TRUE(tabTo(window, "settings.open.account"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(textOf(window, "account.title"), "Sumvale access");
    EXPECT_EQ(visibleItem(window, "account.signIn"), nullptr);
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        EXPECT_TRUE(withinWidth(window, QStringLiteral("account.signOut"))) << size.width();
        picture(window, QStringLiteral("account-signed-in-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(900, 650);
    settle();
    ASSERT_TRUE(tabTo(window, "account.signOut"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(textOf(window, "account.signOutQuestion.title"), "Sign out of Sumvale?");
    picture(window, QStringLiteral("account-sign-out-question"));
    key(window, Qt::Key_Escape);
    EXPECT_EQ(visibleItem(window, "account.confirmSignOut"), nullptr);
    EXPECT_EQ(account->signOuts, 0);
    ASSERT_TRUE(press(window, "account.signOut"));
    ASSERT_TRUE(press(window, "account.confirmSignOut"));
    EXPECT_EQ(account->signOuts, 1);
    EXPECT_EQ(visibleItem(window, "account.confirmSignOut"), nullptr);

    // --- What the account says shows on the card. ---------------------------------------------------------
    account->set([](auto& m) { m.online = false; });
    EXPECT_EQ(textOf(window, "account.offline"), "Connect to the internet to sign in.");
    EXPECT_TRUE(visibleItem(window, "account.signOut")->isEnabled());
    picture(window, QStringLiteral("account-offline"));
    account->set([](auto& m) {
        m.online = true;
        m.now = AccountActivity::signingOut;
    });
    ASSERT_NE(visibleItem(window, "account.busy"), nullptr);
    EXPECT_TRUE(textsUnder(window, "account.busy").contains(QString::fromUtf8("Signing out…")));
    EXPECT_FALSE(press(window, "account.signOut"));  // disabled while it runs
    picture(window, QStringLiteral("account-busy"));
    account->set([](auto& m) {
        m.now = AccountActivity::idle;
        m.signedIn = false;
        m.stored = false;
        m.shown = AccountNotice{"Signed Out", "You signed out of Sumvale on this device."};
    });
    EXPECT_EQ(visibleItem(window, "account.title"), nullptr);  // no header while signed out
    ASSERT_NE(visibleItem(window, "account.notice"), nullptr);
    EXPECT_TRUE(textsUnder(window, "account.notice").contains("You signed out of Sumvale on this device."));
    picture(window, QStringLiteral("account-notice"));
    ASSERT_TRUE(press(window, "account.noticeOK"));
    EXPECT_EQ(account->dismissals, 1);
    EXPECT_EQ(visibleItem(window, "account.notice"), nullptr);
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        QQuickItem* signIn = visibleItem(window, "account.signIn");
        ASSERT_NE(signIn, nullptr);
        EXPECT_LE(signIn->width(), 360);
        EXPECT_EQ(signIn->height(), 50);
        EXPECT_TRUE(withinWidth(window, QStringLiteral("account.signIn"))) << size.width();
        picture(window, QStringLiteral("account-signed-out-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(900, 650);
    settle();
    // "Sign in" by the keyboard starts the browser sign-in over the game window.
    ASSERT_TRUE(tabTo(window, "account.signIn"));
    key(window, Qt::Key_Return);
    ASSERT_EQ(account->signIns.size(), 1u);
    EXPECT_EQ(account->signIns[0], window);

    // --- While it runs: the busy line with "Cancel", reached by Tab; Enter ends the sign-in. -------
    account->set([](auto& m) { m.now = AccountActivity::signingIn; });
    EXPECT_TRUE(textsUnder(window, "account.busy").contains(QString::fromUtf8("Signing in…")));
    EXPECT_FALSE(visibleItem(window, "account.signIn")->isEnabled());
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        EXPECT_TRUE(withinWidth(window, QStringLiteral("account.cancelSignIn"))) << size.width();
        picture(window, QStringLiteral("account-signing-in-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(900, 650);
    settle();
    ASSERT_TRUE(tabTo(window, "account.cancelSignIn"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(account->signInCancels, 1);
    ASSERT_TRUE(press(window, "account.cancelSignIn"));
    EXPECT_EQ(account->signInCancels, 2);

    // --- A running sign-in keeps the visit when the browser takes the focus; idle, it ends. -----------
    account->set([](auto& m) { m.now = AccountActivity::signingIn; });
    root.setScenePhase(ScenePhase::inactive);
    settle();
    EXPECT_TRUE(root.grownUpsPresent());
    EXPECT_EQ(model.route(), RacerRoute::adult);
    root.setScenePhase(ScenePhase::active);
    account->set([](auto& m) { m.now = AccountActivity::idle; });
    root.setScenePhase(ScenePhase::inactive);
    settle();
    EXPECT_FALSE(root.grownUpsPresent());
    EXPECT_EQ(visibleItem(window, "settings.area"), nullptr);
    root.setScenePhase(ScenePhase::active);
    EXPECT_TRUE(model.store()->liveState(leo) == before);

    model.shutdown();
}

}  // namespace

