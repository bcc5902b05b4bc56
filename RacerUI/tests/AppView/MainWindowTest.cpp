// The game launched as main launches it, offscreen on the software renderer, over a store in
// a temporary XDG data folder.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "OrreryCore/TemporaryFiles.h"
#include "RacerUI/AppDelegate/RacerEdition.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/AppServices/SoftwareUpdater.h"
#include "OrreryUI/tests/Support/QmlWarningsFail.h"
#include "RacerUI/tests/Support/Contrast.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
namespace fs = std::filesystem;

// Every folder the game may write lies in one temporary folder.
class OffscreenGame : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = new QTemporaryDir;
        const std::string root = folder_->path().toStdString();
        ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("QT_QUICK_BACKEND", "software", 1);
        app_ = new QGuiApplication(argc_, argv_);
        OrreryUI::TestSupport::failOnQmlWarnings();
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    }
    void TearDown() override {
        delete app_;
        delete folder_;
    }
    static fs::path data() { return fs::path(qEnvironmentVariable("XDG_DATA_HOME").toStdString()); }

private:
    int argc_ = 1;
    char name_[24] = "main-window-tests";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication* app_ = nullptr;
    QTemporaryDir* folder_ = nullptr;
};
[[maybe_unused]] const auto* const kGame = ::testing::AddGlobalTestEnvironment(new OffscreenGame);

template <class T = QObject>
T* find(QQuickWindow* window, const char* name) {
    if (auto* found = window->findChild<T*>(name)) return found;
    return window->contentItem()->findChild<T*>(name);
}

// An item by name through the item tree, which also holds what Loaders made.
QQuickItem* findItem(QQuickItem* root, const char* name) {
    if (root->objectName() == QLatin1String(name)) return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
}

// Every visible text under `root`.
void visibleTexts(QQuickItem* root, QList<QQuickItem*>& out) {
    if (!root->isVisible()) return;
    if (root->inherits("QQuickText") && !root->property("text").toString().isEmpty()) out.push_back(root);
    for (QQuickItem* child : root->childItems()) visibleTexts(child, out);
}

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// One launch per process: the edition's model lives as long as the process.
TEST(MainWindow, LaunchesOverAFreshStoreWithItsWindowMenuAndGate) {
    ASSERT_FALSE(SoftwareUpdaterSlot::shared().isStarted());
    // What an earlier run left in the temporary folder when it quit or crashed: a support
    // attachment it opened and the diagnostics report it was sending go at launch.
    const std::filesystem::path temporary = OrreryCore::TemporaryFiles::root();
    const std::vector<std::filesystem::path> leftBehind{temporary / "Support-download-left-behind",
                                                        temporary / "Orrery-Support-left-behind"};
    for (const auto& folder : leftBehind) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "left.bin") << "x";
        std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    settle();
    for (const auto& folder : leftBehind) EXPECT_FALSE(std::filesystem::exists(folder)) << folder;

    // The window as the desktop sees it.
    EXPECT_EQ(window->objectName(), "racer-main");
    EXPECT_EQ(window->title(), "Sumvale: Kerb Dash");
    EXPECT_EQ(window->width(), 900);
    EXPECT_EQ(window->height(), 650);
    EXPECT_EQ(window->minimumWidth(), 800);
    EXPECT_EQ(window->minimumHeight(), 600);
    EXPECT_TRUE(window->isVisible());

    // The launch hooks: the edition is known, the updater runs, no support handler under tests.
    EXPECT_EQ(editionSelector(), RavuzUzov::RacerTheme::street);
    EXPECT_TRUE(SoftwareUpdaterSlot::shared().isStarted());
    EXPECT_FALSE(supportRequestsPending());

    // The saved data opened in the temporary folder.
    RacerShellModel& model = RacerShellModel::forTheme(RavuzUzov::RacerTheme::street);
    EXPECT_EQ(model.loadState(), RacerShellModel::LoadState::ready());
    EXPECT_TRUE(fs::exists(OffscreenGame::data() / "com.tindle.Sumvale.Kerbdash" / "LocalProfiles" / "main" /
                           "Racer.sqlite"));
    EXPECT_NE(find(window, "racer-content"), nullptr);

    // A fresh store opens on the intro: its one button shows without scrolling at the smallest
    // size the window allows, the size it opens at, a laptop's and on a full-HD screen. The
    // hero bar's top edge runs through no text of the intro: the heading shows whole above it,
    // and where the whole intro fits, all of it does.
    for (const QSize size : {QSize(800, 600), QSize(900, 650), QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        window->resize(size);
        settle();
        (void)window->grabWindow();
        auto* start = find<QQuickItem>(window, "intro.continue");
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(start->isVisible());
        const QRectF shown = start->mapRectToScene(QRectF(0, 0, start->width(), start->height()));
        EXPECT_TRUE(QRectF(0, 0, size.width(), size.height()).contains(shown))
            << "the intro's button spans " << shown.top() << " to " << shown.bottom();

        auto* bar = findItem(window->contentItem(), "shell.heroBar");
        auto* intro = findItem(window->contentItem(), "shell.introScreen");
        auto* heading = findItem(window->contentItem(), "shell.intro");
        ASSERT_TRUE(bar && intro && heading);
        const qreal barTop = bar->mapToScene(QPointF(0, 0)).y();
        const QRectF headingShown = heading->mapRectToScene(QRectF(0, 0, heading->width(), heading->height()));
        EXPECT_LE(headingShown.bottom(), barTop) << "the heading reaches under the hero bar";
        const QRectF whole = intro->mapRectToScene(QRectF(0, 0, intro->width(), intro->height()));
        if (size.height() >= 800) {
            EXPECT_LE(whole.bottom(), barTop) << "the intro does not fit above the hero bar";
        }
        QList<QQuickItem*> texts;
        visibleTexts(intro, texts);
        EXPECT_GE(texts.size(), 8);
        for (QQuickItem* item : texts) {
            const QRectF text = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_FALSE(text.top() < barTop && text.bottom() > barTop)
                << '"' << item->property("text").toString().toStdString() << "\" is cut by the hero bar at " << barTop;
        }
    }
    window->resize(900, 650);
    settle();

    // Help → "Kerb Dash Support" asks for the Support page, which waits behind the question.
    auto* help = find(window, "menu.help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->property("title").toString(), "&Help");
    auto* support = find(window, "menu.support");
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->property("text").toString(), "Kerb Dash Support");

    // By keys alone: Alt+H opens the menu, Down lights its item up, Return chooses it.
    RootController& root = *game.root();
    root.setScenePhase(ScenePhase::active);
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return help->property("opened").toBool(); })) << "Alt+H opened no menu";
    QTest::keyClick(window, Qt::Key_Down);
    auto* item = qobject_cast<QQuickItem*>(support);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->property("highlighted").toBool());
    const auto fill = [&] {
        auto* background = item->property("background").value<QQuickItem*>();
        return background ? background->property("color").value<QColor>() : QColor();
    };
    EXPECT_GE(TestSupport::contrast(item->property("contentItem").value<QQuickItem*>()->property("color").value<QColor>(), fill()), 4.5);
    auto* menuBackground = help->property("background").value<QQuickItem*>();
    ASSERT_NE(menuBackground, nullptr);
    // The item the keys are on stands out from the menu as the open title does from the bar.
    EXPECT_GE(TestSupport::contrast(fill(), menuBackground->property("color").value<QColor>()), 2.0);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.challengeOpen(); }));
    EXPECT_FALSE(model.supportRequests().isRequested());
    EXPECT_EQ(model.route(), RacerRoute::home);

    // The question is on screen; typing the number in digits opens the Support page.
    auto* words = find<QQuickItem>(window, "grownups.question.words");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->property("text").toString().toStdString(), root.challenge().question());
    auto* answer = find<QQuickItem>(window, "grownups.question.answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->isVisible());
    EXPECT_TRUE(answer->hasActiveFocus());
    for (const QChar digit : QString::number(root.challenge().number())) QTest::keyClick(window, digit.toLatin1());
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_FALSE(root.challengeOpen());
    EXPECT_EQ(model.route(), RacerRoute::adult);
    EXPECT_EQ(root.grownUpsPageText(), "support");
    EXPECT_TRUE(root.grownUpsPresent());

    // A racer file the desktop opens in the game comes up in the receive sheet.
    const QString racerFile = QString::fromStdString((OffscreenGame::data() / "Mia.kerbdash").string());
    QFile file(racerFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("racer");
    file.close();
    root.openFile(racerFile);
    settle();
    EXPECT_EQ(root.sheetKindText(), "receive");
    EXPECT_FALSE(model.incomingFile());
    auto* sheetTitle = find<QQuickItem>(window, "receive.title");
    ASSERT_NE(sheetTitle, nullptr);
    EXPECT_TRUE(sheetTitle->isVisible());
    EXPECT_EQ(sheetTitle->property("text").toString(), QString::fromUtf8("This file can’t be opened"));

    model.shutdown();
}

}  // namespace
