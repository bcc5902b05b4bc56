// One launch of the whole game, offscreen on the software renderer, driven as a person would
// drive it; the journey test starts it once per step over the same XDG folders. Steps:
//   first   the intro, "Let’s get started", "New profile" behind the grown-up question, the
//           editor, the new racer's launch pad, the Profiles button, the racer's tile and the
//           launch pad again;
//   again   a later launch: no intro, straight to the last racer's launch pad;
//   hold    keeps the saves open (prints "ready") until a line arrives on standard input;
//   pictures <folder>
//           the first launch again, saving a PNG at each screen (intro, grown-up question,
//           editor, launch pad, chooser, error alert) for people to look at;
//   locked  the recovery screen while another launch holds the saves, "Grown-up recovery"
//           then Cancel, then (after a line on standard input) a retry that opens them;
//   practice
//           after "first": the practice screen from the launch pad, one problem answered on
//           the keyboard, one on the keypad, one wrong and then right, half an answer typed,
//           then quit (prints the coins, the counts and the draft);
//   practiceAgain
//           a later launch back on the practice screen: prints the same three lines;
//   stickers
//           after "first": the first answer's sticker peels onto the practice screen and
//           leaves the saved queue; off to the garage mid-card ends it for good; more
//           answers bring the next sticker, whose card goes when its time is up.
// Prints what it checked; exits 0 when everything held, 1 with the first fault on stderr.

#include "OrreryUI/tests/Support/QmlWarnings.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#include <QAccessible>
#include <QElapsedTimer>
#include <QTest>

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/tests/Support/JourneyProbe.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::JourneyProbe;

std::string waitForLine() {
    std::string line;
    std::getline(std::cin, line);
    return line;
}

// The visible items whose QML type's name begins with `type`.
void collectType(QQuickItem* item, const char* type, QList<QQuickItem*>& found) {
    if (!item || !item->isVisible()) return;
    if (QByteArray(item->metaObject()->className()).startsWith(type)) found << item;
    for (QQuickItem* child : item->childItems()) collectType(child, type, found);
}

qsizetype countShown(QQuickWindow* window, const char* type) {
    settle();
    QList<QQuickItem*> found;
    collectType(window->contentItem(), type, found);
    return found.size();
}

// The title scene whose lockup is on screen: its course style, and whether Zarov Edur stands
// in it.
void expectTitleScene(QQuickWindow* window, const char* style, bool rival) {
    QQuickItem* scene = need(window, "shell.title")->parentItem();
    const QString shown = scene ? scene->property("sceneStyle").toString() : QString();
    if (shown != QLatin1String(style)) throw Fault{"the title scene shows the style \"" + shown.toStdString() + "\""};
    if (rival) {
        need(window, "title.rival");
    } else {
        refuse(window, "title.rival");
    }
}

void first(QQuickWindow* window, RootController& root) {
    expectText(window, "shell.intro", "Make every answer count");
    expectTitleScene(window, "clear", true);
    check(countShown(window, "RacerIntroIllustration") == 3, "the intro does not show its three pictures");
    press(window, "intro.continue");
    need(window, "profiles.title");
    need(window, "profiles.welcome");
    expectTitleScene(window, "turns", false);
    step("intro finished, the chooser shows");

    press(window, "profiles.create");
    answerQuestion(window, root);
    check(root.sheetKindText() == "create", "the create sheet did not open");
    typeInto(window, "editor.name", QStringLiteral("Mia"));
    press(window, "editor.create");
    check(root.sheetKindText().isEmpty(), "the editor did not close");
    // The new racer becomes the current one.
    expectText(window, "home.greeting", "Ready, Mia?");
    step("the racer was created behind the grown-up question");

    press(window, "shell.profiles");
    refuse(window, "profiles.welcome");
    refuse(window, "home.greeting");
    press(window, "profile.Mia");
    expectText(window, "home.greeting", "Ready, Mia?");
    need(window, "nav.practice");
    need(window, "shell.profiles");
    step("the tile leads to the launch pad");
}

void again(QQuickWindow* window) {
    refuse(window, "shell.intro");
    check(RacerShellModel::forTheme(RavuzUzov::RacerTheme::street).introCompleted(),
          "the saved app metadata does not hold the completed intro");
    expectText(window, "home.greeting", "Ready, Mia?");
    step("a later launch shows the racer's launch pad");
}

void save(QQuickWindow* window, const std::string& folder, const char* name) {
    settle();
    const QImage image = window->grabWindow();
    const std::string file = folder + "/" + name + ".png";
    if (image.isNull() || !image.save(QString::fromStdString(file))) throw Fault{"could not save " + file};
    step(file.c_str());
}

void pictures(QQuickWindow* window, RootController& root, const std::string& folder) {
    need(window, "shell.intro");
    save(window, folder, "intro");
    // The intro at the smallest size the window allows, a laptop's and on a full-HD screen.
    const QSize opened = window->size();
    for (const QSize size : {QSize(800, 600), QSize(1280, 800), QSize(1920, 1080)}) {
        window->resize(size);
        save(window, folder, QStringLiteral("intro-%1x%2").arg(size.width()).arg(size.height()).toUtf8().constData());
    }
    window->resize(opened);
    press(window, "intro.continue");
    press(window, "profiles.create");
    check(root.challengeOpen(), "the grown-up question did not open");
    save(window, folder, "challenge");
    answerQuestion(window, root);
    typeInto(window, "editor.name", QStringLiteral("Mia"));
    save(window, folder, "editor");
    press(window, "editor.create");
    need(window, "home.greeting");
    save(window, folder, "launch-pad");
    press(window, "shell.profiles");
    need(window, "profile.Mia");
    save(window, folder, "chooser-one-racer");
    // A racer that is no longer there: the model's own failure sentence in the error alert.
    RacerShellModel::forTheme(RavuzUzov::RacerTheme::street)
        .selectProfile(*RavuzUzov::Uuid::parse("00000000-0000-4000-8000-000000000BAD"));
    settle();
    const auto alerts = window->findChildren<QObject*>(QStringLiteral("alert.error"));
    check(!alerts.isEmpty() && alerts.first()->property("visible").toBool(), "the error alert did not show");
    save(window, folder, "error-alert");
}

void locked(QQuickWindow* window, RootController& root) {
    expectText(window, "recovery.message",
               "Your saved profiles could not be opened. Retry, or ask a grown-up to recover the last local "
               "backup. The original files are kept.");
    refuse(window, "nav.home");
    press(window, "recovery.unlock");
    check(root.confirmEmergencyRecovery(), "\"Grown-up recovery\" did not ask its question");
    press(window, "recovery.cancel");
    check(!root.confirmEmergencyRecovery(), "Cancel did not close the question");
    check(!root.challengeOpen(), "Cancel still asked the grown-up question");
    need(window, "recovery.message");
    step("recovery");

    waitForLine();
    press(window, "recovery.retry");
    expectText(window, "home.greeting", "Ready, Mia?");
    step("opened");
}

// The problem on screen once it differs from `previous`; its line must read as the model's problem.
RavuzUzov::ProblemAttempt nextProblem(QQuickWindow* window, RacerShellModel& model, const std::string& previous) {
    waitUntil([&] {
        const auto problem = model.practice().currentPracticeProblem();
        return problem && !problem->isCompleted() && problem->id().text() != previous &&
               visibleItem(window, QStringLiteral("practice.problem"));
    }, "a practice problem");
    const auto problem = *model.practice().currentPracticeProblem();
    const QString line = textOf(window, "practice.problem");
    if (!line.startsWith(QString::number(problem.fact().lhs()) + " ") || !line.endsWith(" ="))
        throw Fault{"the problem line reads \"" + line.toStdString() + "\""};
    return problem;
}

void typeKeys(QQuickWindow* window, const std::string& digits) {
    for (const char digit : digits) QTest::keyClick(window, digit);
    settle();
}

void clickOn(QQuickWindow* window, const std::string& name) {
    QQuickItem* item = need(window, name.c_str());
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    settle();
}

void waitForFeedback(QQuickWindow* window, const QString& start) {
    waitUntil([&] {
        QQuickItem* line = visibleItem(window, QStringLiteral("practice.feedback"));
        return line && line->property("text").toString().startsWith(start);
    }, start.toUtf8().constData());
}

void report(RacerShellModel& model, QQuickWindow* window) {
    const auto& racer = *model.profile();
    const auto& total = racer.statistics.total();
    std::cout << "coins " << racer.economy.availablePointsUnits << "\n"
              << "counts " << total.attempted << " " << total.firstAttemptCorrect << " " << total.completedCorrections
              << "\n"
              << "draft " << textOf(window, "practice.answer").toStdString() << std::endl;
}

void practice(QQuickWindow* window, RacerShellModel& model) {
    expectText(window, "home.greeting", "Ready, Mia?");
    press(window, "nav.practice");
    auto problem = nextProblem(window, model, "");
    step("the practice screen shows a problem");

    // On the keyboard.
    typeKeys(window, std::to_string(problem.fact().answer()));
    expectText(window, "practice.answer", QString::number(problem.fact().answer()));
    QTest::keyClick(window, Qt::Key_Return);
    waitForFeedback(window, "Correct!");
    check(model.profile()->economy.availablePointsUnits > 0, "a right answer earned no coins");
    step("a typed answer is right and earns coins");

    // On the keypad.
    problem = nextProblem(window, model, problem.id().text());
    const auto coins = model.profile()->economy.availablePointsUnits;
    for (const char digit : std::to_string(problem.fact().answer())) clickOn(window, std::string("key.") + digit);
    clickOn(window, "practice.check");
    waitForFeedback(window, "Correct!");
    check(model.profile()->economy.availablePointsUnits > coins, "a right answer on the keypad earned no coins");
    need(window, "practice.reward");
    step("a clicked answer is right and earns coins");

    // Wrong, then right.
    problem = nextProblem(window, model, problem.id().text());
    typeKeys(window, std::to_string(problem.fact().answer() + 1));
    QTest::keyClick(window, Qt::Key_Return);
    waitForFeedback(window, "Not quite.");
    for (int i = 0; i < 4; ++i) QTest::keyClick(window, Qt::Key_Backspace);
    typeKeys(window, std::to_string(problem.fact().answer()));
    QTest::keyClick(window, Qt::Key_Return);
    waitForFeedback(window, "You fixed it!");
    step("a wrong answer, then the right one");

    // Half an answer, then quit.
    nextProblem(window, model, problem.id().text());
    typeKeys(window, "1");
    expectText(window, "practice.answer", "1");
    report(model, window);
}

void practiceAgain(QQuickWindow* window, RacerShellModel& model) {
    if (!visibleItem(window, QStringLiteral("practice.problem"))) press(window, "nav.practice");
    nextProblem(window, model, "");
    report(model, window);
}

// Answers the problem on screen on the keyboard and waits for its praise; returns it.
RavuzUzov::ProblemAttempt answerRight(QQuickWindow* window, RacerShellModel& model, const std::string& previous) {
    const auto problem = nextProblem(window, model, previous);
    typeKeys(window, std::to_string(problem.fact().answer()));
    QTest::keyClick(window, Qt::Key_Return);
    waitForFeedback(window, "Correct!");
    return problem;
}

bool queued(RacerShellModel& model, const std::string& id) {
    const auto metadata = model.session()->stickerMetadata();
    for (const auto& [profile, ids] : metadata.waiting) {
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) return true;
    }
    return false;
}

void stickers(QQuickWindow* window, RacerShellModel& model) {
    expectText(window, "home.greeting", "Ready, Mia?");
    press(window, "nav.practice");
    answerRight(window, model, "");
    waitUntil([&] { return visibleItem(window, QStringLiteral("stickers.peel")) != nullptr; }, "the sticker peel");
    expectText(window, "stickers.peel.sentence", "New sticker: First answer!");
    QAccessibleInterface* card = QAccessible::queryAccessibleInterface(need(window, "stickers.peel"));
    check(card && card->text(QAccessible::Name) == "New sticker: First answer!", "the card is not labelled by its sentence");
    check(RacerUI::Announcer::shared().recentTexts().contains("New sticker: First answer!"),
          "the sentence was not announced");
    check(!queued(model, "answers-1"), "the saved queue still holds the first answer's sticker");
    check(model.collections().stickerPeelShowing().has_value(), "the moment is not showing");
    step("the first answer's sticker peels onto the practice screen");

    // Away to the garage mid-card: the moment ends at once and never comes back.
    press(window, "nav.home");
    refuse(window, "stickers.peel");
    check(!model.collections().stickerPeelShowing().has_value(), "leaving did not end the moment");
    press(window, "nav.garage");
    check(model.route() == RacerRoute::garage, "the garage did not open");
    refuse(window, "stickers.peel");
    press(window, "nav.home");
    press(window, "nav.practice");
    nextProblem(window, model, "");
    refuse(window, "stickers.peel");
    step("leaving mid-card ends the moment and it does not come back");

    // More answers bring the next sticker (coins or answers); its card goes when its time is up.
    std::string previous;
    for (int i = 0; i < 12 && !visibleItem(window, QStringLiteral("stickers.peel")); ++i)
        previous = answerRight(window, model, previous).id().text();
    waitUntil([&] { return visibleItem(window, QStringLiteral("stickers.peel")) != nullptr; }, "the second peel");
    check(textOf(window, "stickers.peel.sentence").startsWith("New sticker: "), "the second card has no sentence");
    const auto shown = model.collections().stickerPeelShowing();
    check(shown && std::holds_alternative<StickerMoment::Peel>(shown->kind), "the second moment is not a peel");
    auto* timer = need(window, "stickers.peel")->findChild<QObject*>(QStringLiteral("stickers.peel.timer"));
    check(timer != nullptr, "the card has no timer");
    timer->setProperty("interval", 1);
    waitUntil([&] { return !model.collections().stickerPeelShowing(); }, "the moment to end");
    for (const auto& id : std::get<StickerMoment::Peel>(shown->kind).ids)
        check(!queued(model, id), "the saved queue still holds a shown sticker");
    step("the next sticker's card goes when its time is up");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "";
    QGuiApplication app(argc, argv);
    OrreryUI::TestSupport::countQmlWarnings();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    if (!window) {
        std::cerr << "the window did not load" << std::endl;
        return 1;
    }
    RootController& root = *game.root();
    root.setScenePhase(ScenePhase::active);
    int status = 0;
    try {
        if (which == "first") {
            first(window, root);
        } else if (which == "again") {
            again(window);
        } else if (which == "hold") {
            need(window, "home.greeting");
            step("ready");
            waitForLine();
        } else if (which == "pictures" && argc > 2) {
            pictures(window, root, argv[2]);
        } else if (which == "practice") {
            practice(window, RacerShellModel::forTheme(RavuzUzov::RacerTheme::street));
        } else if (which == "practiceAgain") {
            practiceAgain(window, RacerShellModel::forTheme(RavuzUzov::RacerTheme::street));
        } else if (which == "stickers") {
            stickers(window, RacerShellModel::forTheme(RavuzUzov::RacerTheme::street));
        } else if (which == "locked") {
            locked(window, root);
        } else {
            throw Fault{"unknown step " + which};
        }
    } catch (const Fault& fault) {
        std::cerr << fault.what << std::endl;
        status = 1;
    }
    RacerShellModel::forTheme(RavuzUzov::RacerTheme::street).shutdown();
    return OrreryUI::TestSupport::statusAfterQmlWarnings(status);
}
