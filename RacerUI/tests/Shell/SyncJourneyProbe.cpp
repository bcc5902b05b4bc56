// One family computer for the sync journey test: the whole game, offscreen, over the XDG folders
// and the session bus (with its keyring) the test gives it, driven by presses and keys as a
// person would. It takes commands on its standard input, one a line, and answers each on its
// standard output, the event loop running all the while:
//   connect <address> <user> <password>
//           the intro passed when it shows, "Grown-ups" behind the grown-up question, the
//           saved-data page, the sync server card filled in on the keyboard and "Connect";
//           waits until the card says so and the first sync is done, then back to the racers:
//           "connected";
//   create <name>
//           a new racer behind the grown-up question, then three problems answered right on
//           the practice screen, then back home: "racer <head> <attempted> <right> <coins>";
//   play    one more problem answered right: "played <attempted>";
//   select <name>
//           the racers' chooser, then the racer's tile: "selected";
//   needs <name>
//           whether the racer's saves wait for a grown-up's choice here, the paused card on
//           screen: "needs <0|1>";
//   choose <name> <computer>
//           "Ask a grown-up" on the paused card (the top bar's Grown-ups where the paused screen
//           still stands in), the grown-up question, the racer's "Compare
//           and choose", the two cards, then "Keep this save" on the card of that computer
//           ("This" or "Another") and its confirmation; waits for the sync card's sentence:
//           "chose <first card's computer>|<second card's computer>";
//   await <name>
//           the racers' chooser, until it lists the racer: "listed";
//   state <name>
//           the racer as this computer holds it: "racer <head> <attempted> <right> <coins>";
//   head <name>
//           the racer's head here and how many saves compete with it: "head <id> <conflicts>";
//   pending whether anything waits to be sent: "pending <0|1>";
//   quit.
// A fault is written on standard error and ends the probe with 1.

#include "OrreryUI/tests/Support/QmlWarnings.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <poll.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/Shell/ProfileChooser.h"
#include "RacerUI/tests/Support/JourneyProbe.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::JourneyProbe;

// The next line of standard input, the event loop running until it comes.
std::string nextLine() {
    static std::string buffer;
    for (;;) {
        if (const auto end = buffer.find('\n'); end != std::string::npos) {
            std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            return line;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, 0) > 0) {
            char chunk[256];
            const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (count <= 0) return "quit";
            buffer.append(chunk, static_cast<std::size_t>(count));
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void typeKeys(QQuickWindow* window, const QString& text) {
    for (const QChar character : text) QTest::keyClick(window, character.toLatin1());
    settle();
}


// Back to the racers' chooser from anywhere.
void toChooser(QQuickWindow* window) {
    for (int i = 0; i < 4 && !visibleItem(window, QStringLiteral("profiles.title")); ++i) {
        if (visibleItem(window, QStringLiteral("shell.profiles"))) {
            press(window, "shell.profiles");
        } else if (visibleItem(window, QStringLiteral("nav.home"))) {
            press(window, "nav.home");
        }
    }
    need(window, "profiles.title");
}

void connectServer(QQuickWindow* window, RootController& root, RacerShellModel& model, const QString& address,
                   const QString& user, const QString& password) {
    if (visibleItem(window, QStringLiteral("intro.continue"))) press(window, "intro.continue");
    press(window, "shell.adult");
    answerQuestion(window, root);
    press(window, "settings.open.saves");
    typeInto(window, "settings.syncServer.address", address);
    typeInto(window, "settings.syncServer.user", user);
    typeInto(window, "settings.syncServer.password", password);
    press(window, "settings.syncServer.connect");
    const QString connected = "Connected to " + address + " as " + user + ".";
    waitUntil([&] { return textOf(window, "settings.syncServer.status") == connected; }, "the connection");
    waitUntil([&] {
        const auto sync = model.sync();
        return sync && sync->currentAccount() &&
               std::holds_alternative<RacerStorage::RacerSyncStatusCase::UpToDate>(sync->status());
    }, "the first sync");
    toChooser(window);
}

const RacerStorage::ProfileState* racerNamed(RacerShellModel& model, const std::string& name) {
    for (const auto& racer : model.profiles()) {
        if (racer.settings.name == name) return &racer;
    }
    return nullptr;
}

std::string describe(RacerShellModel& model, const std::string& name) {
    const auto* racer = racerNamed(model, name);
    if (!racer) throw Fault{"no racer " + name};
    const auto& heads = model.store()->index().heads;
    const auto head = heads.find(racer->id);
    if (head == heads.end()) throw Fault{"no head for " + name};
    const auto& total = racer->statistics.total();
    std::ostringstream line;
    line << "racer " << head->second.revisionID.text() << " " << total.attempted << " " << total.firstAttemptCorrect
         << " " << racer->economy.availablePointsUnits;
    return line.str();
}

// Answers the problem on screen right and waits for the praise and the saved answer.
std::string answerRight(QQuickWindow* window, RacerShellModel& model, const std::string& previous) {
    waitUntil([&] {
        const auto problem = model.practice().currentPracticeProblem();
        return problem && !problem->isCompleted() && problem->id().text() != previous &&
               visibleItem(window, QStringLiteral("practice.problem"));
    }, "a practice problem");
    const auto problem = *model.practice().currentPracticeProblem();
    const auto attempted = model.profile()->statistics.total().attempted;
    typeKeys(window, QString::number(problem.fact().answer()));
    QTest::keyClick(window, Qt::Key_Return);
    waitUntil([&] { return model.profile()->statistics.total().attempted == attempted + 1; }, "the saved answer");
    return problem.id().text();
}

void playOnce(QQuickWindow* window, RacerShellModel& model, int answers) {
    if (!visibleItem(window, QStringLiteral("practice.problem"))) {
        if (!visibleItem(window, QStringLiteral("nav.practice"))) press(window, "nav.home");
        press(window, "nav.practice");
    }
    std::string previous;
    for (int i = 0; i < answers; ++i) previous = answerRight(window, model, previous);
}

void select(QQuickWindow* window, RacerShellModel& model, const std::string& name) {
    toChooser(window);
    press(window, "profile." + name);
    waitUntil([&] { return model.profile() && model.profile()->settings.name == name; }, "the racer " + name);
}

bool needsChoice(QQuickWindow* window, RacerShellModel& model, const std::string& name) {
    const auto* racer = racerNamed(model, name);
    const auto sync = model.sync();
    // The paused card shows.
    return racer && sync && sync->profileStatus(racer->id) == RacerStorage::RacerProfileSyncStatus::needsChoice &&
           visibleItem(window, QStringLiteral("paused.card"));
}

// The grown-up keeps the save of `computer` ("This" or "Another") between the racer's two saves.
std::string choose(QQuickWindow* window, RootController& root, const std::string& name, const std::string& computer) {
    // "Ask a grown-up" on the paused screen.
    press(window, "paused.askGrownUp");
    answerQuestion(window, root);
    const std::string choose = "sync.choose." + name;
    // The racer waits at the top of the area's first page.
    press(window, choose);
    if (root.sheetKindText() != QLatin1String("choice")) throw Fault{"the save choice did not open"};
    need(window, "choice.card.0");
    need(window, "choice.card.1");
    if (visibleItem(window, QStringLiteral("choice.card.2"))) throw Fault{"more than two saves to choose from"};
    const QString first = textOf(window, "choice.device.0"), second = textOf(window, "choice.device.1");
    const QString wanted = QString::fromStdString(computer) + " computer";
    if (first != wanted && second != wanted) throw Fault{"no card of " + computer + " computer"};
    press(window, first == wanted ? "choice.keep.0" : "choice.keep.1");
    press(window, "choice.confirm");
    waitUntil([&] { return root.sheetKindText().isEmpty() && visibleItem(window, QStringLiteral("sync.done")); },
              "the sync card's sentence");
    return "chose " + first.toStdString() + "|" + second.toStdString();
}

void create(QQuickWindow* window, RootController& root, RacerShellModel& model, const std::string& name) {
    toChooser(window);
    press(window, "profiles.create");
    answerQuestion(window, root);
    typeInto(window, "editor.name", QString::fromStdString(name));
    press(window, "editor.create");
    waitUntil([&] { return textOf(window, "home.greeting") == QString::fromStdString("Ready, " + name + "?"); },
              "the new racer's launch pad");
    playOnce(window, model, 3);
    press(window, "nav.home");
}

}  // namespace

int main(int argc, char** argv) {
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
    RacerShellModel& model = RacerShellModel::forTheme(RavuzUzov::RacerTheme::street);
    root.setScenePhase(ScenePhase::active);
    int status = 0;
    try {
        std::cout << "ready" << std::endl;
        for (;;) {
            std::istringstream command(nextLine());
            std::string verb;
            command >> verb;
            if (verb == "quit" || verb.empty()) break;
            if (verb == "connect") {
                std::string address, user, password;
                command >> address >> user >> password;
                connectServer(window, root, model, QString::fromStdString(address), QString::fromStdString(user),
                              QString::fromStdString(password));
                std::cout << "connected" << std::endl;
            } else if (verb == "create") {
                std::string name;
                command >> name;
                create(window, root, model, name);
                std::cout << describe(model, name) << std::endl;
            } else if (verb == "play") {
                playOnce(window, model, 1);
                std::cout << "played " << model.profile()->statistics.total().attempted << std::endl;
            } else if (verb == "await") {
                std::string name;
                command >> name;
                toChooser(window);
                waitUntil([&] { return visibleItem(window, QString::fromStdString("profile." + name)) != nullptr; },
                          "the racer " + name + " in the chooser");
                std::cout << "listed" << std::endl;
            } else if (verb == "state") {
                std::string name;
                command >> name;
                std::cout << describe(model, name) << std::endl;
            } else if (verb == "select") {
                std::string name;
                command >> name;
                select(window, model, name);
                std::cout << "selected" << std::endl;
            } else if (verb == "needs") {
                std::string name;
                command >> name;
                std::cout << "needs " << (needsChoice(window, model, name) ? 1 : 0) << std::endl;
            } else if (verb == "choose") {
                std::string name, computer;
                command >> name >> computer;
                std::cout << choose(window, root, name, computer) << std::endl;
            } else if (verb == "head") {
                std::string name;
                command >> name;
                const auto* racer = racerNamed(model, name);
                if (!racer) throw Fault{"no racer " + name};
                const auto& head = model.store()->index().heads.at(racer->id);
                std::cout << "head " << head.revisionID.text() << " " << head.conflicts.size() << std::endl;
            } else if (verb == "pending") {
                const auto sync = model.sync();
                std::cout << "pending " << (sync && sync->hasUnsentWork() ? 1 : 0) << std::endl;
            } else {
                throw Fault{"unknown command " + verb};
            }
        }
    } catch (const Fault& fault) {
        std::cerr << fault.what << std::endl;
        status = 1;
    }
    model.shutdown();
    return OrreryUI::TestSupport::statusAfterQmlWarnings(status);
}
