// A new family plays the whole game from a fresh install through the game window, as a person
// plays it: empty data folders, the intro, "New profile" behind the grown-up question answered
// from the words on screen, a racer named, ten right answers on the keyboard and the keypad
// (one wrong first, one shown), "Race!", the preview's way to the first car, the car bought in
// the garage's coin-shop sheet, the showdown on a stepped clock, the result, the trophy room
// and the launch pad; then the game quits and a new one over the same data finds everything
// where it was. Once by mouse clicks and the keyboard, once by the keyboard alone (Tab, Enter,
// Space, Escape), each control showing its focus ring as the focus reaches it.
//
// A racer who has played a while (twelve showdowns won, coins spent as a keen child spends
// them, a race run with the race camera; all played through the profile session's commands)
// comes back: the stickers earned meanwhile peel onto the practice screen, the garage's
// class-progress card counts the class's levels and one more after an upgrade bought in the
// sheet, and the sticker book and the postcard album show what was earned. In Customize a
// paint is tried on for free and then bought, and every picture of the car wears it, the race
// scene's car too; a basket is bought at the pit stop, the preview's slots are packed in the
// item picker with the race camera along, the items work in the race and the result shows the
// items card. Once by mouse clicks, once by the keyboard alone, each control the keyboard
// reaches scrolled into view.
//
// At every screen the accessibility tree names every control, and the main action stands whole
// at every size a family's window takes.
//
// Each game runs in a process of its own (the FamilyGame cases below) under a virtual X
// server: the race scene draws with OpenGL. With RACER_FAMILY_PICTURES set to a folder, the
// window is saved there at each screen.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/SteppedGame.h"
#include "RacerUI/tests/Support/RacerPreparer.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "OrreryCore/OrreryToken.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/Shell/GrownUpChallenge.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RavuzUzov::Uuid;

[[maybe_unused]] const auto* const kGame =
    TestSupport::addGameWindowApplication({.name = "family-window-tests", .openGL = true, .inMemory = true});

using TestSupport::click;
using TestSupport::key;
using TestSupport::labelOf;
using TestSupport::kOwnProcessGame;
using TestSupport::resizeTo;
using TestSupport::sceneRect;
using TestSupport::settle;
using TestSupport::shownWhole;
using TestSupport::SteppedGame;
using TestSupport::tabTo;
using TestSupport::textOf;
using TestSupport::typeKeys;
using TestSupport::visibleItem;

const TestSupport::PictureFolder picture{"RACER_FAMILY_PICTURES", 600};

// How the family drives the window.
enum class Hands { mouseAndKeys, keysAlone };

// The number the grown-up question writes in words, read as a grown-up reads it.
std::optional<std::int64_t> numberFromWords(const QString& words) {
    for (std::int64_t n = GrownUpChallenge::smallest; n <= GrownUpChallenge::largest; ++n) {
        if (QString::fromStdString(GrownUpChallenge::numberWords(n)) == words) return n;
    }
    return std::nullopt;
}

// The answer to the problem line on screen ("7 + 5 =", "12 − 4 =", "3 × 6 =", "18 ÷ 3 ="), as
// a child works it out.
std::optional<std::int64_t> answerTo(const QString& line) {
    static const QRegularExpression problem(QStringLiteral("^\\s*(\\d+)\\s*(\\S)\\s*(\\d+)\\s*=\\s*$"));
    const auto match = problem.match(line);
    if (!match.hasMatch()) return std::nullopt;
    const std::int64_t a = match.captured(1).toLongLong();
    const std::int64_t b = match.captured(3).toLongLong();
    const QString op = match.captured(2);
    if (op == QStringLiteral("+")) return a + b;
    if (op == QStringLiteral("-") || op == QStringLiteral("\u2212")) return a - b;
    if (op == QStringLiteral("\u00D7") || op == QStringLiteral("x")) return a * b;
    if ((op == QStringLiteral("\u00F7") || op == QStringLiteral("/")) && b != 0) return a / b;
    return std::nullopt;
}

// Presses the named control the way these hands do: a mouse click, or Tab until it has the
// focus (showing its ring, scrolled into view) and Enter. By keys, `focusPicture` names a
// picture of the window as the ring shows, before Enter.
::testing::AssertionResult use(QQuickWindow* window, Hands hands, const char* name, const char* focusPicture = nullptr) {
    if (hands == Hands::mouseAndKeys) {
        if (!click(window, name)) return ::testing::AssertionFailure() << name << " is not on screen to click";
        return ::testing::AssertionSuccess();
    }
    if (auto reached = tabTo(window, name); !reached) return reached;
    if (auto seen = TestSupport::standsInView(window, window->activeFocusItem()); !seen) return seen;
    if (focusPicture) picture(window, focusPicture);
    key(window, Qt::Key_Return);
    return ::testing::AssertionSuccess();
}

// Runs the event loop until `done` holds or five seconds pass (the store answers on a thread of
// its own).
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        settle();
    }
    return done();
}

// The screen on screen now: every control named for a screen reader, its main action (when it
// has one that must stand in view) whole at every size a family's window takes (the smallest
// the window allows, the size it opens at, a laptop's and full HD), and a picture at each.
// `alsoWhole` names another control that must stand whole in view with it.
void lookAt(QQuickWindow* window, const char* screen, const char* mainAction, bool inHeroBar = false,
            const char* alsoWhole = nullptr) {
    SCOPED_TRACE(screen);
    EXPECT_TRUE(TestSupport::everyControlNamed(window)) << screen;
    const QSize size = window->size();
    for (const QSize each : {QSize(800, 600), QSize(900, 650), QSize(1280, 800), QSize(1920, 1080)}) {
        EXPECT_TRUE(resizeTo(window, each));
        settle();
        (void)window->grabWindow();
        settle();
        if (mainAction) {
            EXPECT_TRUE(shownWhole(window, mainAction, inHeroBar)) << each.width() << " x " << each.height();
        }
        if (alsoWhole) {
            EXPECT_TRUE(shownWhole(window, alsoWhole)) << alsoWhole << " at " << each.width() << " x " << each.height();
        }
        picture(window, QStringLiteral("%1-%2x%3").arg(QString::fromUtf8(screen)).arg(each.width()).arg(each.height()));
    }
    window->resize(size);
    // Sheets and questions take their places in the restored window before the next click.
    for (int i = 0; i < 3; ++i) {
        settle();
        (void)window->grabWindow();
    }
}

// The practice page's line `name` comes into view as it appears, without taking the problem
// out of view.
void inViewWithTheProblem(QQuickWindow* window, const char* name) {
    const auto seen = [&] {
        QQuickItem* line = visibleItem(window, name);
        return line ? TestSupport::standsInView(window, line) : ::testing::AssertionFailure() << name << " is not shown";
    };
    EXPECT_TRUE(waitFor([&] { return bool(seen()); })) << seen().message();
    EXPECT_TRUE(TestSupport::standsInView(window, visibleItem(window, "practice.problem")));
}

// By keys alone, the part of a screen below its last control is read as a page is: End shows
// its foot, Home its head, Page Down a screenful less a line on and Up a step back, wherever the
// focus is on the screen. Checked in the smallest window, where `scroll` (a Flickable, or a
// scroll view's) runs past it.
void readByKeys(QQuickWindow* window, const char* scroll) {
    SCOPED_TRACE(scroll);
    const QSize size = window->size();
    ASSERT_TRUE(resizeTo(window, QSize(800, 600)));
    settle();
    (void)window->grabWindow();
    settle();
    QQuickItem* area = visibleItem(window, scroll);
    ASSERT_NE(area, nullptr);
    if (!area->inherits("QQuickFlickable")) area = area->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(area && area->inherits("QQuickFlickable"));
    const auto at = [&] { return area->property("contentY").toReal(); };
    const qreal bottom = area->property("contentHeight").toReal() - area->height();
    ASSERT_GT(bottom, 48) << "nothing lies below the window to read";
    const QQuickItem* focused = window->activeFocusItem();
    key(window, Qt::Key_End);
    EXPECT_DOUBLE_EQ(at(), bottom);
    key(window, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(at(), 0);
    key(window, Qt::Key_PageDown);
    const qreal page = at();
    EXPECT_DOUBLE_EQ(page, std::min(bottom, area->height() - 48));
    // A line back (a scroll view steps its own way while the focus is inside it).
    key(window, Qt::Key_Up);
    EXPECT_LT(at(), page);
    EXPECT_GT(at(), 0);
    key(window, Qt::Key_Home);
    EXPECT_EQ(window->activeFocusItem(), focused) << "the keys moved the focus";
    window->resize(size);
    for (int i = 0; i < 3; ++i) {
        settle();
        (void)window->grabWindow();
    }
}

// How much of an item shows: its opacity times its parents', none when any of them is hidden.
qreal shownOpacity(QQuickItem* item) {
    qreal opacity = 1;
    for (; item; item = item->parentItem()) {
        if (!item->isVisible()) return 0;
        opacity *= item->opacity();
    }
    return opacity;
}

// The texts and controls showing in the window that `cover` lies over, itself and what it
// holds left out.
QStringList covered(QQuickWindow* window, QQuickItem* cover) {
    const QRectF area = cover->mapRectToScene(QRectF(0, 0, cover->width(), cover->height()));
    QStringList out;
    QList<QQuickItem*> pending{window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (item == cover || !item->isVisible()) continue;
        pending << item->childItems();
        const bool text = item->inherits("QQuickText") && !item->property("text").toString().isEmpty();
        const bool control = item->metaObject()->indexOfSignal("clicked()") >= 0;
        if (!text && !control) continue;
        if (item->width() <= 0 || item->height() <= 0 || shownOpacity(item) < 0.01) continue;
        if (item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).intersects(area)) {
            out << (text ? item->property("text").toString() : item->objectName());
        }
    }
    return out;
}

// The whole of a scrolling screen in one tall picture (pictures only); the family goes on once
// the X server has given the window its size back.
void tallPicture(QQuickWindow* window, const char* name, int height) {
    if (!picture.wanted()) return;
    const QSize size = window->size();
    (void)resizeTo(window, QSize(size.width(), height));
    settle();
    (void)window->grabWindow();
    picture(window, name);
    EXPECT_TRUE(resizeTo(window, size));
    for (int i = 0; i < 3; ++i) {
        settle();
        (void)window->grabWindow();
    }
}

// What the family's racer holds when the first launch ends, as the second launch must find it.
QString summary(RacerShellModel& model, const Uuid& racer) {
    const auto state = model.session()->profileState(racer);
    QStringList vehicles;
    for (const auto& [id, owned] : state.economy.vehicles) vehicles << QString::fromStdString(id);
    return QStringLiteral("coins %1; vehicles %2; wins %3; trophies %4; answers %5")
        .arg(state.economy.availablePointsUnits)
        .arg(vehicles.join(QLatin1Char(',')))
        .arg(state.completedWins)
        .arg(state.trophies.size())
        .arg(state.statistics.total().attempted);
}

QString summaryFile() { return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/../family-summary.txt"); }

// The first launch of a new family, by these hands, to the launch pad after the first
// showdown.
void playFromAFreshInstall(Hands hands) {
    SteppedGame game;
    QQuickWindow* window = game.launch();
    ASSERT_NE(window, nullptr) << "the race scene needs OpenGL and an active window: run under xvfb-run";
    RootController& root = game.root();
    RacerShellModel& model = game.model();
    window->resize(900, 650);
    settle();

    // The intro, then the chooser's "New profile".
    ASSERT_NE(visibleItem(window, "shell.intro"), nullptr);
    lookAt(window, "intro", "intro.continue", true);
    ASSERT_TRUE(use(window, hands, "intro.continue"));
    ASSERT_NE(visibleItem(window, "profiles.title"), nullptr);
    // "New profile" stands under the title card, the heading and the welcome card: a short
    // window scrolls to it.
    lookAt(window, "chooser", nullptr);
    ASSERT_TRUE(use(window, hands, "profiles.create"));

    // The grown-up question, answered in digits from the words on screen.
    ASSERT_TRUE(root.challengeOpen());
    const auto number = numberFromWords(textOf(window, "grownups.question.words"));
    ASSERT_TRUE(number) << textOf(window, "grownups.question.words").toStdString();
    lookAt(window, "question", "grownups.question.continue", true);
    if (hands == Hands::mouseAndKeys) {
        ASSERT_TRUE(click(window, "grownups.question.answer"));
    }
    typeKeys(window, QString::number(*number));
    if (hands == Hands::mouseAndKeys) {
        ASSERT_TRUE(click(window, "grownups.question.continue"));
    } else {
        key(window, Qt::Key_Return);
    }
    ASSERT_FALSE(root.challengeOpen());

    // The racer named in the editor.
    ASSERT_EQ(root.sheetKindText(), "create");
    lookAt(window, "editor", "editor.create", true);
    if (hands == Hands::mouseAndKeys) {
        ASSERT_TRUE(click(window, "editor.name"));
    } else {
        ASSERT_TRUE(tabTo(window, "editor.name"));
    }
    typeKeys(window, QStringLiteral("Mia"));
    ASSERT_TRUE(use(window, hands, "editor.create"));
    ASSERT_TRUE(waitFor([&] { return root.sheetKindText().isEmpty() && model.profile(); }));
    const Uuid racer = model.profile()->id;
    EXPECT_EQ(textOf(window, "home.greeting"), "Ready, Mia?");
    EXPECT_EQ(visibleItem(window, "shell.intro"), nullptr) << "the intro still shows behind the new racer";
    lookAt(window, "launchpad-new", "home.hero", true);

    // Practice: right answers on the keyboard (and on the keypad by mouse), one wrong first and
    // one shown, until "Race!" offers.
    ASSERT_TRUE(use(window, hands, "nav.practice"));
    ASSERT_EQ(model.route(), RacerRoute::practice);
    // The keypad's Check key and the problem both in view, without scrolling.
    lookAt(window, "practice", "practice.check", false, "practice.answer");
    const QSize played = window->size();
    int answered = 0;
    bool wrongTried = false;
    bool shown = false;
    for (; answered < 40 && !visibleItem(window, "practice.race"); ++answered) {
        ASSERT_TRUE(waitFor([&] { return visibleItem(window, "practice.problem") != nullptr; }));
        ASSERT_TRUE(model.practice().currentPracticeProblem());
        const Uuid asked = model.practice().currentPracticeProblem()->id();
        const QString line = textOf(window, "practice.problem");
        const auto answer = answerTo(line);
        ASSERT_TRUE(answer) << line.toStdString();
        if (!wrongTried) {
            wrongTried = true;
            // In the smallest window the feedback falls below the fold: the page brings it into
            // view, and the problem stays in view with it.
            ASSERT_TRUE(resizeTo(window, QSize(800, 600)));
            typeKeys(window, QString::number(*answer + 1));
            key(window, Qt::Key_Return);
            ASSERT_TRUE(waitFor([&] { return textOf(window, "practice.feedback").startsWith("Not quite."); }));
            inViewWithTheProblem(window, "practice.feedback");
            for (int i = 0; i < 4; ++i) key(window, Qt::Key_Backspace);
        }
        if (answered == 2 && hands == Hands::mouseAndKeys) {
            // Grown-ups clicked mid-problem: the question takes the typed digits, not the
            // answer behind it, and Escape gives the keys back to the problem.
            ASSERT_TRUE(click(window, "shell.adult"));
            ASSERT_TRUE(waitFor([&] { return root.challengeOpen(); }));
            settle();
            typeKeys(window, QStringLiteral("12"));
            EXPECT_EQ(textOf(window, "grownups.question.answer"), "12");
            EXPECT_EQ(model.practice().practiceDraft(racer, asked), "");
            key(window, Qt::Key_Escape);
            ASSERT_FALSE(root.challengeOpen());
            ASSERT_EQ(model.route(), RacerRoute::practice);
            settle();

            // The Help menu clicked open keeps the keys as well: Escape closes it, and only
            // then do digits reach the answer again.
            auto* bar = window->findChild<QQuickItem*>("racer-menu");
            QObject* help = window->findChild<QObject*>("menu.help");
            ASSERT_TRUE(bar && help);
            QTest::mouseClick(window, Qt::LeftButton, {}, sceneRect(bar).topLeft().toPoint() + QPoint(20, 12));
            ASSERT_TRUE(waitFor([&] { return help->property("opened").toBool(); }));
            settle();
            typeKeys(window, QStringLiteral("3"));
            EXPECT_EQ(model.practice().practiceDraft(racer, asked), "");
            key(window, Qt::Key_Escape);
            ASSERT_TRUE(waitFor([&] { return !help->property("visible").toBool(); }));
            settle();
        }
        if (answered == 3 && !shown) {
            shown = true;
            ASSERT_TRUE(use(window, hands, "practice.showAnswer"));
            picture(window, "practice-shown");
        }
        if (hands == Hands::mouseAndKeys && answered % 2 == 1) {
            for (const QChar digit : QString::number(*answer)) {
                ASSERT_TRUE(click(window, ("key." + QString(digit)).toUtf8().constData()));
            }
            ASSERT_TRUE(click(window, "practice.check"));
        } else {
            typeKeys(window, QString::number(*answer));
            key(window, Qt::Key_Return);
        }
        // A right answer brings the next problem at once.
        ASSERT_TRUE(waitFor([&] {
            const auto now = model.practice().currentPracticeProblem();
            return now && now->id() != asked;
        })) << textOf(window, "practice.feedback").toStdString();
        if (answered == 0) {
            // The right answer's line and the reward sentence under it, taller than the wrong one.
            inViewWithTheProblem(window, "practice.reward");
            window->resize(played);
            settle();
        }
    }
    ASSERT_NE(visibleItem(window, "practice.race"), nullptr) << "after " << answered << " answers";
    EXPECT_TRUE(model.session()->profileState(racer).isMeterFull());
    lookAt(window, "practice-race", "practice.race");

    // "Race!": the preview sends a racer without a car to the garage.
    ASSERT_TRUE(use(window, hands, "practice.race"));
    ASSERT_EQ(model.route(), RacerRoute::preview);
    EXPECT_EQ(textOf(window, "preview.hero"), "Get your first car: Garage");
    lookAt(window, "preview-no-car", "preview.hero", true);
    ASSERT_TRUE(use(window, hands, "preview.hero"));
    ASSERT_EQ(model.route(), RacerRoute::garage);
    lookAt(window, "garage-starter", "garage.hero", true);
    ASSERT_TRUE(use(window, hands, "garage.hero"));
    ASSERT_EQ(root.sheetKindText(), "purchase");
    lookAt(window, "purchase", "purchase.confirm", true);
    if (hands == Hands::mouseAndKeys) {
        ASSERT_TRUE(click(window, "purchase.confirm"));
    } else {
        key(window, Qt::Key_Return);  // the sheet's default button
    }
    ASSERT_TRUE(waitFor([&] { return root.sheetKindText().isEmpty(); })) << root.sheetKindText().toStdString();
    ASSERT_TRUE(model.session()->profileState(racer).economy.vehicles.contains("balanced"));

    // Back to the launch pad (the top bar's back button, or Escape) and on to the preview by
    // the wanted card.
    if (hands == Hands::mouseAndKeys) {
        ASSERT_TRUE(click(window, "nav.home"));
    } else {
        key(window, Qt::Key_Escape);
    }
    ASSERT_EQ(model.route(), RacerRoute::home);
    lookAt(window, "launchpad-first-car", "home.hero", true);
    ASSERT_TRUE(use(window, hands, "nav.preview"));
    ASSERT_EQ(model.route(), RacerRoute::preview);
    EXPECT_EQ(textOf(window, "preview.hero"), "Start race");
    lookAt(window, "preview", "preview.hero", true);
    ASSERT_TRUE(use(window, hands, "preview.hero"));
    ASSERT_EQ(root.sheetKindText(), "raceConfirmation");
    lookAt(window, "confirmation", "raceConfirm.start", true);
    if (hands == Hands::mouseAndKeys) {
        ASSERT_TRUE(click(window, "raceConfirm.start"));
    } else {
        readByKeys(window, "raceConfirm.summary");
        key(window, Qt::Key_Return);  // the sheet's default button
    }
    ASSERT_EQ(model.route(), RacerRoute::race);
    picture(window, "race");

    // The showdown on the stepped clock; by keys, Space pauses it and Space again plays on.
    if (hands == Hands::keysAlone) {
        for (int i = 0; i < 50 && !game.renderer; ++i) (void)window->grabWindow(), settle();
        ASSERT_NE(game.renderer, nullptr);
        auto* playback = model.racePlayback();
        for (int frame = 0; frame < 100 && playback->isCountingDown(); ++frame) {
            game.now += 0.25;
            if (auto tick = game.renderer->onFrame()) tick(game.now);
        }
        key(window, Qt::Key_Space);
        QQuickItem* focused = window->activeFocusItem();
        ASSERT_TRUE(focused && focused->objectName() == "race.resume") << "Space did not pause the race";
        EXPECT_TRUE(focused->property("visualFocus").toBool());
        picture(window, "race-paused");
        key(window, Qt::Key_Return);  // the paused panel's default button plays on
    }
    ASSERT_TRUE(game.playRaceToItsEnd());
    ASSERT_EQ(model.route(), RacerRoute::result);
    ASSERT_TRUE(waitFor([&] { return textOf(window, "result.experience") == "+10 experience"; }))
        << textOf(window, "result.experience").toStdString();
    lookAt(window, "result", "result.hero", true);
    EXPECT_EQ(textOf(window, "result.hero"), "Collect trophy");
    ASSERT_TRUE(use(window, hands, "result.hero"));
    ASSERT_EQ(model.route(), RacerRoute::trophies);
    EXPECT_EQ(textOf(window, "trophies.count"), "1 trophy");
    lookAt(window, "trophies", "trophies.hero", true);
    // Below the counts the cabinet holds no control: the keys read it.
    if (hands == Hands::keysAlone) readByKeys(window, "shell.scroll");
    ASSERT_TRUE(use(window, hands, "trophies.hero"));
    ASSERT_EQ(model.route(), RacerRoute::home);

    // The launch pad: the level, the next step and the wanted card.
    EXPECT_NE(visibleItem(window, "home.level"), nullptr);
    EXPECT_NE(visibleItem(window, "nav.practice"), nullptr);
    EXPECT_EQ(textOf(window, "wanted.next"), "Next showdown: " + QString::fromStdString(model.nextEventName()));
    lookAt(window, "launchpad-after-race", "home.hero", true);

    // What the store holds: the car, the win and its trophy, the answers, and the receipts of
    // the purchase and the race.
    const auto state = model.session()->profileState(racer);
    EXPECT_EQ(state.completedWins, 1);
    EXPECT_EQ(state.trophies.size(), 1U);
    EXPECT_EQ(state.statistics.total().attempted, answered);
    EXPECT_EQ(state.settings.name, "Mia");
    std::map<std::string, int> receipts;
    for (const auto& [id, transaction] : state.transactions) ++receipts[transaction.kind];
    EXPECT_EQ(receipts["buyVehicle"], 1);
    EXPECT_EQ(receipts["startRace"], 1);
    EXPECT_EQ(receipts["settleRace"], 1);
    QFile file(summaryFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(summary(model, racer).toUtf8());
    file.close();
    model.shutdown();
}

// The second launch: no intro, the racer's launch pad, and the store as the first left it.
void comeBack() {
    SteppedGame game;
    QQuickWindow* window = game.launch();
    ASSERT_NE(window, nullptr);
    RacerShellModel& model = game.model();
    EXPECT_EQ(visibleItem(window, "shell.intro"), nullptr);
    EXPECT_EQ(textOf(window, "home.greeting"), "Ready, Mia?");
    ASSERT_TRUE(model.profile());
    QFile file(summaryFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(summary(model, model.profile()->id).toStdString(), QString::fromUtf8(file.readAll()).toStdString());
    ASSERT_TRUE(click(window, "nav.trophies"));
    EXPECT_EQ(textOf(window, "trophies.count"), "1 trophy");
    // The chooser shown again lays its racers out over its whole width, a column each.
    ASSERT_TRUE(click(window, "shell.profiles"));
    QQuickItem* chooser = visibleItem(window, "shell.chooser");
    QQuickItem* tile = visibleItem(window, "profile.Mia");
    ASSERT_TRUE(chooser && tile);
    QQuickItem* grid = tile->parentItem();
    EXPECT_NEAR(grid->width(), chooser->width(), 0.5);
    EXPECT_NEAR(tile->width(), grid->property("cellWidth").toDouble(), 0.5);
    EXPECT_GT(grid->property("columns").toInt(), 1);
    model.shutdown();
}

// --- A racer who has played a while --------------------------------------------------------------

// The counts in the class-progress card's words ("… 52 of 80 levels.").
std::optional<std::pair<int, int>> levelsOf(const QString& label) {
    static const QRegularExpression levels(QStringLiteral("(\\d+) of (\\d+) levels\\.$"));
    const auto match = levels.match(label);
    if (!match.hasMatch()) return std::nullopt;
    return std::pair(match.captured(1).toInt(), match.captured(2).toInt());
}

// The store of a racer who has played a while, made by playing its commands through the profile
// session on the game's own store: twelve showdowns won with every coin spent on the garage
// between them, then a race run with the race camera (a postcard), and coins for an upgrade.
// The first launch's intro is passed by its button; the game then quits.
void prepareAPlayedRacer() {
    SteppedGame game;
    QQuickWindow* window = game.launch();
    ASSERT_NE(window, nullptr);
    RacerShellModel& model = game.model();
    ASSERT_TRUE(click(window, "intro.continue"));
    auto& session = *model.session();
    TestSupport::RacerPreparer preparer(session, *model.content());
    const Uuid ada = preparer.createPrepared(model.access(), {.completedWins = 12, .pointsUnits = 0, .buysToWin = true}, "Ada");
    preparer.prepare(ada, {.completedWins = 12, .pointsUnits = 500 * 16, .fullMeter = true});
    const auto fresh = [] { return Uuid::v4(OrreryCore::SecureRandomSource::shared()); };
    session.performGarage(ada, fresh(), RacerStorage::ProfileCommand::BuyItems{{{"race-camera", 1}}});
    const Uuid race = fresh();
    const auto vehicle = *session.profileState(ada).selectedVehicleID;
    session.performRace(ada, fresh(), RacerStorage::ProfileCommand::StartRaceWithItems{race, vehicle, 11, {"race-camera"}});
    session.performRace(ada, fresh(), RacerStorage::ProfileCommand::SettleRace{race});
    preparer.prepare(ada, {.completedWins = 12, .pointsUnits = 900 * 16, .fullMeter = true});
    ASSERT_EQ(session.profileState(ada).album.size(), 1U);
    // Nothing yet of what the journey buys: no paint, no race items in the pit.
    for (const auto& cosmetic : session.profileState(ada).ownedCosmetics) ASSERT_FALSE(cosmetic.starts_with("paint-")) << cosmetic;
    for (const auto& [item, count] : session.profileState(ada).inventory) ASSERT_EQ(count, 0) << item;
    model.loadDurableState();
    settle();
    model.shutdown();
}

// Every picture of the vehicle on screen now (the looks' vehicle art, wherever a screen or
// sheet draws it) wears the paint; `seen` counts them.
::testing::AssertionResult everyPictureWears(QQuickWindow* window, const std::string& vehicle,
                                             const RavuzUzov::CosmeticColour& paint, int& seen) {
    settle();
    seen = 0;
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool failed = false;
    QList<QQuickItem*> pending{TestSupport::sceneRoot(window)};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item->isVisible()) continue;
        pending << item->childItems();
        if (!QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("RacerLookVehicleArt"))) continue;
        if (item->property("vehicleID").toString().toStdString() != vehicle) continue;
        ++seen;
        const QVariant look = item->property("look");
        const bool wears = look.canConvert<RacerRendering::RaceVehicleLook>() &&
                           look.value<RacerRendering::RaceVehicleLook>().paint == paint &&
                           !item->property("layers").value<QObject*>()->property("plain").toBool();
        if (wears) continue;
        if (!failed) result = ::testing::AssertionFailure() << "without the paint:";
        failed = true;
        QString where;
        for (QQuickItem* each = item; each && where.isEmpty(); each = each->parentItem()) where = each->objectName();
        result << " a picture inside " << (where.isEmpty() ? "?" : where.toStdString());
    }
    if (!failed && seen == 0) return ::testing::AssertionFailure() << "no picture of " << vehicle << " on screen";
    return result;
}

// Plays the showdown on screen to its end on the stepped clock, the picture of its item chips
// taken the first time one of `items` is at work. Whether one was seen at work.
bool raceWatchingTheItems(QQuickWindow* window, SteppedGame& game, const std::vector<std::string>& items) {
    for (int i = 0; i < 50 && !game.renderer; ++i) (void)window->grabWindow(), settle();
    if (!game.renderer) return false;
    RacerShellModel& model = game.model();
    bool atWork = false;
    for (int frame = 0; frame < 4000 && model.racePresentationKindText() == "racing"; ++frame) {
        game.now += 0.25;
        if (auto tick = game.renderer->onFrame()) tick(game.now);
        if (atWork || model.racePresentationKindText() != "racing") continue;
        for (const auto& item : items) {
            QQuickItem* chip = visibleItem(window, ("race.item." + item).c_str());
            if (chip && chip->property("c").toMap().value("active").toBool()) {
                atWork = true;
                EXPECT_EQ(chip->property("c").toMap().value("status").toString(), "Active now!");
                picture(window, "played-race-items-at-work");
                break;
            }
        }
    }
    game.releasePauses();
    return atWork;
}

// The racer comes back and plays by these hands.
void playAsAPlayedRacer(Hands hands) {
    SteppedGame game;
    QQuickWindow* window = game.launch();
    ASSERT_NE(window, nullptr);
    RootController& root = game.root();
    RacerShellModel& model = game.model();
    window->resize(900, 650);
    settle();
    ASSERT_TRUE(model.profile());
    const Uuid ada = model.profile()->id;
    EXPECT_EQ(textOf(window, "home.greeting"), "Ready, Ada?");
    lookAt(window, "played-launchpad", "home.hero", true);
    const auto back = [&] {
        if (hands == Hands::mouseAndKeys) {
            ASSERT_TRUE(click(window, "nav.home"));
        } else {
            key(window, Qt::Key_Escape);
        }
        ASSERT_EQ(model.route(), RacerRoute::home);
    };

    // The stickers earned since they were last shown peel onto the practice screen, and leave
    // the queue.
    ASSERT_TRUE(model.collections().pendingStickerMoment());
    ASSERT_TRUE(use(window, hands, "nav.practice"));
    ASSERT_EQ(model.route(), RacerRoute::practice);
    ASSERT_TRUE(waitFor([&] { return visibleItem(window, "stickers.peel") != nullptr; }));
    const QString sentence = textOf(window, "stickers.peel.sentence");
    EXPECT_TRUE(sentence.startsWith("New sticker") || sentence.contains("sticker")) << sentence.toStdString();
    EXPECT_EQ(labelOf(window, "stickers.peel"), sentence);
    EXPECT_TRUE(model.collections().stickerPeelShowing());
    // The card stands in the place of the header and the choices button, which step aside for
    // it: at every size it covers no text or control of the screen or the top bar. It is held
    // while it is looked at.
    QQuickItem* card = visibleItem(window, "stickers.peel");
    ASSERT_NE(card, nullptr);
    QObject* stay = card->findChild<QObject*>(QStringLiteral("stickers.peel.timer"));
    ASSERT_NE(stay, nullptr);
    stay->setProperty("running", false);
    for (const QSize each : {QSize(800, 600), QSize(900, 650), QSize(1280, 800), QSize(1920, 1080)}) {
        EXPECT_TRUE(resizeTo(window, each));
        settle();
        (void)window->grabWindow();
        // The header fades aside once, as the card comes.
        (void)QTest::qWaitFor([&] { return covered(window, card).isEmpty(); }, 1000);
        EXPECT_EQ(covered(window, card).join(QStringLiteral(" | ")).toStdString(), "") << each.width() << " x " << each.height();
        picture(window, QStringLiteral("played-sticker-moment-%1x%2").arg(each.width()).arg(each.height()));
    }
    window->resize(900, 650);
    // Once it and the cards after it have gone, the header is back.
    for (int i = 0; i < 20; ++i) {
        QQuickItem* shown = visibleItem(window, "stickers.peel");
        if (!shown) break;
        if (QObject* timer = shown->findChild<QObject*>(QStringLiteral("stickers.peel.timer"))) {
            timer->setProperty("interval", 1);
            timer->setProperty("running", true);
        }
        ASSERT_TRUE(waitFor([&] { return visibleItem(window, "stickers.peel") != shown; }));
    }
    ASSERT_EQ(visibleItem(window, "stickers.peel"), nullptr);
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* title = visibleItem(window, "practice.title");
        return title && shownOpacity(title) == 1.0;
    }));
    back();

    // The trophy cabinet, opened the first time by its tile: the tile goes with the launch pad,
    // so no control holds the focus there, and the keys still read the cabinet. Back by the top
    // bar's back button, which hides as the launch pad comes, the tile has the focus again.
    if (hands == Hands::keysAlone) {
        ASSERT_TRUE(use(window, hands, "nav.trophies"));
        ASSERT_EQ(model.route(), RacerRoute::trophies);
        readByKeys(window, "shell.scroll");
        ASSERT_TRUE(use(window, hands, "nav.home"));
        ASSERT_EQ(model.route(), RacerRoute::home);
        (void)window->grabWindow();
        settle();
        QQuickItem* focused = window->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName().toStdString(), "nav.trophies");
        EXPECT_TRUE(focused->isVisible() && focused->property("visualFocus").toBool());
    }

    // The garage: the class-progress card counts the class's levels, one more after an upgrade
    // bought through the sheet.
    ASSERT_TRUE(use(window, hands, "nav.garage"));
    ASSERT_EQ(model.route(), RacerRoute::garage);
    const auto before = levelsOf(labelOf(window, "garage.classProgress"));
    ASSERT_TRUE(before) << labelOf(window, "garage.classProgress").toStdString();
    lookAt(window, "played-garage", "garage.hero", true);
    const std::string vehicle = model.garage().focusedVehicleID();
    QByteArray upgrade;
    RavuzUzov::VehicleCharacteristic strength{};
    for (const auto each : RavuzUzov::allVehicleCharacteristics) {
        const QByteArray name = "garage.upgrade." + QByteArray(RavuzUzov::Json::rawValue(each).data());
        if (visibleItem(window, name.constData())) {
            upgrade = name;
            strength = each;
            break;
        }
    }
    ASSERT_FALSE(upgrade.isEmpty()) << "no strength of " << vehicle << " to upgrade";
    const auto owned = model.session()->profileState(ada).economy.vehicles.at(vehicle);
    ASSERT_TRUE(use(window, hands, upgrade.constData()));
    ASSERT_EQ(root.sheetKindText(), "purchase");
    lookAt(window, "played-upgrade", "purchase.confirm", true);
    if (hands == Hands::mouseAndKeys) {
        ASSERT_TRUE(click(window, "purchase.confirm"));
    } else {
        key(window, Qt::Key_Return);  // the sheet's default button
    }
    ASSERT_TRUE(waitFor([&] { return root.sheetKindText().isEmpty(); })) << root.sheetKindText().toStdString();
    const auto after = levelsOf(labelOf(window, "garage.classProgress"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->first, before->first + 1);
    EXPECT_EQ(after->second, before->second);
    picture(window, "played-upgraded");
    back();

    // The sticker book and the postcard album show what was earned.
    ASSERT_TRUE(use(window, hands, "nav.stickers"));
    ASSERT_EQ(model.route(), RacerRoute::stickers);
    const auto stickers = model.session()->profileState(ada).stickers.size();
    ASSERT_GT(stickers, 0U);
    EXPECT_EQ(textOf(window, "stickers.count"), QStringLiteral("%1 stickers so far").arg(stickers));
    lookAt(window, "played-stickers", "stickers.tab.postcards");
    ASSERT_TRUE(use(window, hands, "stickers.page.racing"));
    EXPECT_EQ(model.collections().stickerPage(), RavuzUzov::StickerPage::racing);
    // (The keyboard scrolled the book to the chip; the window keeps that scroll as it grows.)
    lookAt(window, "played-stickers-racing", nullptr);
    ASSERT_TRUE(use(window, hands, "stickers.tab.postcards"));
    EXPECT_EQ(textOf(window, "album.count"), "1 of 240 postcards");
    lookAt(window, "played-album", "album.postcard");
    back();

    // Customize: a paint tried on for free shows on the car's pictures, and is then bought.
    const auto& content = *model.content();
    const auto ready = model.session()->profileState(ada);
    ASSERT_TRUE(ready.selectedVehicleID);
    const std::string car = *ready.selectedVehicleID;
    const std::string paintID = "paint-cherry";
    const auto paint = content.depth->cosmetic(paintID);
    ASSERT_TRUE(paint && paint->parsedColour() && paint->pricePoints);
    const RavuzUzov::CosmeticColour cherry = *paint->parsedColour();
    ASSERT_TRUE(use(window, hands, "nav.garage"));
    ASSERT_TRUE(use(window, hands, "garage.tab.customize"));
    ASSERT_EQ(model.garage().garageTabName(), "customize");
    if (model.looks().customizeVehicleID() != car) {
        ASSERT_TRUE(use(window, hands, ("customize.vehicle." + car).c_str()));
    }
    ASSERT_TRUE(use(window, hands, "customize.chip.paint"));
    ASSERT_TRUE(use(window, hands, ("customize.item." + paintID).c_str(), "played-keys-customize-tile"));
    EXPECT_NE(visibleItem(window, "customize.stage.trying"), nullptr);
    int pictures = 0;
    EXPECT_TRUE(everyPictureWears(window, car, cherry, pictures)) << "trying it on";
    EXPECT_EQ(textOf(window, "customize.hero.action"),
              QStringLiteral("Buy for %1 coins").arg(coinAmountText(*paint->pricePoints * 16)));
    EXPECT_FALSE(model.session()->profileState(ada).ownedCosmetics.contains(paintID)) << "trying it on bought it";
    // (Scrolled back up to the car, as a child looks at it.)
    ASSERT_TRUE(TestSupport::scrollTo(window, "customize.stage"));
    lookAt(window, "played-customize-trying", "customize.hero.action", true);
    ASSERT_TRUE(use(window, hands, "customize.hero.action"));
    ASSERT_TRUE(waitFor([&] { return model.session()->profileState(ada).ownedCosmetics.contains(paintID); }));
    EXPECT_EQ(visibleItem(window, "customize.stage.trying"), nullptr);
    EXPECT_TRUE(everyPictureWears(window, car, cherry, pictures)) << "bought";
    // (Owned and worn, the hero bar has nothing to buy.)
    lookAt(window, "played-customize-bought", nullptr);

    // The vehicles tab draws the car in its paint too.
    ASSERT_TRUE(use(window, hands, "garage.tab.vehicles"));
    EXPECT_TRUE(everyPictureWears(window, car, cherry, pictures)) << "the garage";
    lookAt(window, "played-garage-painted", "garage.hero", true);

    // The pit stop: a basket of one race item for each open slot (those that help on the next
    // course first) and the race camera, bought in its sheet.
    auto& items = model.items();
    const auto openSlots = items.openItemSlotCount();
    ASSERT_GE(openSlots, 1);
    std::vector<std::string> packed;
    for (const bool helpsHere : {true, false}) {
        for (const auto& item : items.catalogueItems()) {
            if (item.kind != RavuzUzov::RaceItemKind::race || items.itemHelpsNextRace(item.id) != helpsHere) continue;
            if (std::ssize(packed) < openSlots) packed.push_back(item.id);
        }
    }
    std::vector<std::string> basket;
    for (const auto& item : items.catalogueItems()) {
        if (item.id == "race-camera" || std::find(packed.begin(), packed.end(), item.id) != packed.end()) {
            basket.push_back(item.id);
        }
    }
    ASSERT_TRUE(use(window, hands, "garage.tab.pitStop"));
    lookAt(window, "played-pit-card", "garage.openPitStop");
    ASSERT_TRUE(use(window, hands, "garage.openPitStop"));
    ASSERT_EQ(root.sheetKindText(), "pitStop");
    for (const auto& item : basket) {
        const QString add = QString::fromStdString("pit.add." + item);
        ASSERT_TRUE(use(window, hands, add.toUtf8().constData(), "played-keys-pit-add"));
        // The row is made anew with its count, and the keys stay on its add button, ring and all.
        if (hands == Hands::keysAlone) {
            EXPECT_TRUE(waitFor([&] {
                QQuickItem* focused = window->activeFocusItem();
                return focused && focused->objectName() == add && focused->property("visualFocus").toBool();
            })) << item << ": the keys are on " << qPrintable(window->activeFocusItem() ? window->activeFocusItem()->objectName() : "nothing");
        }
    }
    for (const auto& item : basket) EXPECT_EQ(textOf(window, ("pit.count." + item).c_str()), "1") << item;
    const std::int64_t basketUnits = items.pitBasketCostUnits();
    EXPECT_EQ(textOf(window, "pit.confirm"), QStringLiteral("Buy for %1 coins").arg(coinAmountText(basketUnits)));
    lookAt(window, "played-pit-basket", "pit.confirm", true);
    ASSERT_TRUE(use(window, hands, "pit.confirm"));
    ASSERT_TRUE(waitFor([&] { return visibleItem(window, "pit.bought") != nullptr; }));
    for (const auto& item : basket) EXPECT_EQ(items.ownedItemCount(item), 1) << item;
    lookAt(window, "played-pit-bought", "pit.bought", true);
    if (hands == Hands::mouseAndKeys) {
        ASSERT_TRUE(click(window, "pit.done"));
    } else {
        key(window, Qt::Key_Escape);
    }
    ASSERT_EQ(root.sheetKindText(), "");
    EXPECT_NE(visibleItem(window, "garage.pit"), nullptr) << "the card shows no items in the pit";
    lookAt(window, "played-pit-card-stocked", "garage.openPitStop");
    back();
    EXPECT_TRUE(everyPictureWears(window, car, cherry, pictures)) << "the launch pad";

    // The preview: each slot packed in the picker, the race camera taken along by its chip.
    ASSERT_TRUE(use(window, hands, "nav.preview"));
    ASSERT_EQ(model.route(), RacerRoute::preview);
    EXPECT_TRUE(everyPictureWears(window, car, cherry, pictures)) << "the preview";
    for (std::size_t slot = 0; slot < packed.size(); ++slot) {
        ASSERT_TRUE(use(window, hands, ("preview.slot." + std::to_string(slot)).c_str(), "played-keys-preview-slot"));
        ASSERT_EQ(root.sheetKindText(), "items");
        ASSERT_TRUE(use(window, hands, ("items.row." + packed[slot]).c_str(), "played-keys-items-row"));
        EXPECT_EQ(textOf(window, "items.confirm").toStdString(), "Use " + items.itemName(packed[slot]));
        if (slot == 0) lookAt(window, "played-items-picker", "items.confirm", true);
        ASSERT_TRUE(use(window, hands, "items.confirm"));
        ASSERT_EQ(root.sheetKindText(), "");
    }
    ASSERT_TRUE(use(window, hands, "preview.extra.race-camera", "played-keys-preview-extra"));
    auto taken = packed;
    taken.push_back("race-camera");
    EXPECT_EQ(items.raceItemSlots(), taken);
    ASSERT_TRUE(TestSupport::scrollTo(window, "preview.items"));
    lookAt(window, "played-preview-items", "preview.hero", true);
    tallPicture(window, "played-preview-whole", 2400);

    // The showdown: the car in its paint in the scene, the items at work, then the result's
    // items card.
    ASSERT_TRUE(use(window, hands, "preview.hero"));
    ASSERT_EQ(root.sheetKindText(), "raceConfirmation");
    EXPECT_TRUE(everyPictureWears(window, car, cherry, pictures)) << "the race confirmation";
    if (hands == Hands::mouseAndKeys) {
        ASSERT_TRUE(click(window, "raceConfirm.start"));
    } else {
        key(window, Qt::Key_Return);  // the sheet's default button
    }
    ASSERT_EQ(model.route(), RacerRoute::race);
    const Uuid raceID = model.racePlayback()->raceID();
    for (int i = 0; i < 50 && !game.renderer; ++i) (void)window->grabWindow(), settle();
    ASSERT_TRUE(game.playerLook.has_value());
    EXPECT_EQ(game.playerLook->paint, cherry) << "the race scene's player";
    for (const auto& item : packed) EXPECT_NE(visibleItem(window, ("race.item." + item).c_str()), nullptr) << item;
    picture(window, "played-race-items");
    EXPECT_TRUE(raceWatchingTheItems(window, game, packed)) << "no item was seen at work";
    ASSERT_EQ(model.route(), RacerRoute::result);
    EXPECT_NE(visibleItem(window, "result.postcard"), nullptr) << "the items card shows no postcard";
    EXPECT_TRUE(everyPictureWears(window, car, cherry, pictures)) << "the result";
    // The pictures show the items card once the sticker moment over the top has gone.
    if (picture.wanted()) waitFor([&] { return !model.collections().stickerPeelShowing(); });
    ASSERT_TRUE(TestSupport::scrollTo(window, "result.postcard"));
    lookAt(window, "played-result-items", "result.hero", true);
    tallPicture(window, "played-result-whole", 2200);

    // What the store holds: the level bought, the stickers and the postcards; the paint owned
    // and on the car; the basket paid for once and its items gone to the race (a tie gives
    // them back); the coins.
    RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
    const auto state = fresh.profileState(ada);
    EXPECT_EQ(state.economy.vehicles.at(vehicle).level(strength), owned.level(strength) + 1);
    EXPECT_EQ(state.album.size(), 2U);
    EXPECT_GE(state.stickers.size(), stickers);
    EXPECT_TRUE(state.ownedCosmetics.contains(paintID));
    EXPECT_EQ(state.vehicleLooks.at(car).equippedIn(RavuzUzov::CosmeticSlot::paint), std::optional<std::string>(paintID));
    const RacerStorage::MutationReceipt* bought = nullptr;
    const RacerStorage::MutationReceipt* painted = nullptr;
    const RacerStorage::MutationReceipt* settled = nullptr;
    for (const auto& [id, receipt] : state.transactions) {
        if (receipt.kind == "buyItems" && !ready.transactions.contains(id)) {
            EXPECT_EQ(bought, nullptr) << "the basket was charged twice";
            bought = &receipt;
        }
        if (receipt.kind == "buyCosmetic") painted = &receipt;
        if (const auto* settling = receipt.command.as<RacerStorage::ProfileCommand::SettleRace>();
            settling && settling->raceID == raceID) {
            settled = &receipt;
        }
    }
    ASSERT_TRUE(bought && painted && settled);
    EXPECT_EQ(bought->pointsDelta, -basketUnits);
    std::map<std::string, std::int64_t> each;
    for (const auto& item : basket) each[item] = 1;
    EXPECT_EQ(bought->itemsDelta, each);
    EXPECT_EQ(painted->pointsDelta, -*paint->pricePoints * 16);
    ASSERT_TRUE(state.races.contains(raceID));
    EXPECT_EQ(state.races.at(raceID).items, std::optional(taken));
    for (const auto& item : basket) {
        std::int64_t given = 0;
        if (settled->itemsDelta && settled->itemsDelta->contains(item)) given = settled->itemsDelta->at(item);
        const auto held = state.inventory.find(item);
        EXPECT_EQ(held == state.inventory.end() ? 0 : held->second, given) << item;
    }
    EXPECT_EQ(state.economy.availablePointsUnits,
              ready.economy.availablePointsUnits - *paint->pricePoints * 16 - basketUnits + settled->pointsDelta);
    model.shutdown();
}

QString familyFolder() {
    return QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath())
        .filePath(QStringLiteral("family-window-XXXXXX"));
}

TEST(FamilyWindow, ANewFamilyPlaysByMouseAndKeysAndFindsItAllAgainNextTime) {
    QTemporaryDir data(familyFolder());
    ASSERT_TRUE(TestSupport::playInOwnProcess(QStringLiteral("FamilyGame.FirstLaunchByMouseAndKeys"), data.path()));
    EXPECT_TRUE(TestSupport::playInOwnProcess(QStringLiteral("FamilyGame.ComingBack"), data.path()));
}

TEST(FamilyWindow, ANewFamilyPlaysByKeysAlone) {
    QTemporaryDir data(familyFolder());
    EXPECT_TRUE(TestSupport::playInOwnProcess(QStringLiteral("FamilyGame.FirstLaunchByKeysAlone"), data.path()));
}

TEST(FamilyWindow, ARacerWhoHasPlayedAWhileByMouseAndKeys) {
    QTemporaryDir data(familyFolder());
    ASSERT_TRUE(TestSupport::playInOwnProcess(QStringLiteral("FamilyGame.PlayedAWhilePrepared"), data.path()));
    EXPECT_TRUE(TestSupport::playInOwnProcess(QStringLiteral("FamilyGame.PlayedAWhileByMouseAndKeys"), data.path()));
}

TEST(FamilyWindow, ARacerWhoHasPlayedAWhileByKeysAlone) {
    QTemporaryDir data(familyFolder());
    ASSERT_TRUE(TestSupport::playInOwnProcess(QStringLiteral("FamilyGame.PlayedAWhilePrepared"), data.path()));
    EXPECT_TRUE(TestSupport::playInOwnProcess(QStringLiteral("FamilyGame.PlayedAWhileByKeysAlone"), data.path()));
}

TEST(FamilyGame, PlayedAWhilePrepared) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of its own process";
    prepareAPlayedRacer();
}

TEST(FamilyGame, PlayedAWhileByMouseAndKeys) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of its own process";
    playAsAPlayedRacer(Hands::mouseAndKeys);
}

TEST(FamilyGame, PlayedAWhileByKeysAlone) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of its own process";
    playAsAPlayedRacer(Hands::keysAlone);
}

TEST(FamilyGame, FirstLaunchByMouseAndKeys) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of its own process";
    playFromAFreshInstall(Hands::mouseAndKeys);
}

TEST(FamilyGame, FirstLaunchByKeysAlone) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of its own process";
    playFromAFreshInstall(Hands::keysAlone);
}

TEST(FamilyGame, ComingBack) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of its own process";
    comeBack();
}

}  // namespace
