#pragma once
// A whole game window whose showdowns a test plays: the game launched as main launches it,
// active, with seeded race randomness, the scene renderer on a stepped clock and the pauses
// between result cues held until released; and a way to run test cases as games of their own,
// each in a new process over data folders the caller keeps.
//
// Include it after GameWindow.h (and so after the profile state's headers).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <gtest/gtest.h>

#include "RacerRendering/SpriteRaceRenderer/SpriteRaceRenderer.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RavuzUzov/Base/RandomSource.h"

namespace RacerUI::TestSupport {

// The same bytes on every run: race IDs and the race's seed are fixed.
struct SeededRandom final : RavuzUzov::RandomSource {
    explicit SeededRandom(std::uint64_t start = 0x5EED0039) : state(start) {}
    std::uint64_t state;
    void fill(std::span<std::uint8_t> bytes) override {
        for (auto& byte : bytes) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<std::uint8_t>(state >> 56);
        }
    }
};

// The game launched as main launches it, its window active as a child's would be (the race
// plays only while it is), with the seams a test drives: seeded race randomness, the scene
// renderer on a stepped clock and the pauses between result cues held until released.
class SteppedGame {
public:
    explicit SteppedGame(std::uint64_t raceRandomStart = 0x5EED0039) : random_(raceRandomStart) {}

    // The window, or null when it did not launch with OpenGL and the focus.
    QQuickWindow* launch() {
        window_ = game_.launch(RavuzUzov::RacerTheme::street);
        if (!window_) return nullptr;
        window_->requestActivate();
        for (int i = 0; i < 200 && QGuiApplication::applicationState() != Qt::ApplicationActive; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) return nullptr;
        root().setScenePhase(ScenePhase::active);
        settle();
        (void)window_->grabWindow();
        // The race scene needs OpenGL: run under xvfb-run.
        if (window_->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL) return nullptr;
        auto& shell = model();
        shell.raceRandom = &random_;
        shell.raceRendererFactory = [this](const RacerRendering::RaceSceneSetup& setup) {
            auto made = std::make_unique<RacerRendering::SpriteRaceRenderer>(setup);
            made->item()->setClock([this] { return now; });
            renderer = made.get();
            playerLook = setup.playerLook;
            return std::unique_ptr<RacerRendering::RaceRenderer>(std::move(made));
        };
        shell.resultCueSleep = [this](double, std::function<void(bool)> done) { pauses.push_back(std::move(done)); };
        return window_;
    }

    RootController& root() { return *game_.root(); }
    RacerShellModel& model() { return root().model(); }

    // Releases the held pauses, and those their cues hold in turn, in order.
    void releasePauses() {
        while (!pauses.empty()) {
            auto done = std::move(pauses.front());
            pauses.erase(pauses.begin());
            done(true);
            settle();
        }
    }

    // Plays the race on screen to its end: frames a quarter second apart straight through the
    // renderer's frame callback, then the result's cue pauses released. False when no race is
    // drawn or it did not end.
    bool playRaceToItsEnd() {
        for (int i = 0; i < 50 && !renderer; ++i) (void)window_->grabWindow(), settle();
        if (!renderer) return false;
        for (int frame = 0; frame < 4000 && model().racePresentationKindText() == "racing"; ++frame) {
            now += 0.25;
            if (auto tick = renderer->onFrame()) tick(now);
        }
        if (model().racePresentationKindText() == "racing") return false;
        releasePauses();
        return true;
    }

    double now = 0;
    RacerRendering::SpriteRaceRenderer* renderer = nullptr;
    // The look the scene drew the player's vehicle in.
    std::optional<RacerRendering::RaceVehicleLook> playerLook;
    std::vector<std::function<void(bool)>> pauses;

private:
    SeededRandom random_;  // outlives the game, which reads it
    GameLaunch game_;
    QQuickWindow* window_ = nullptr;
};

// Runs the test cases `filter` names in a new process of this program, as their own game over
// the data folders under `root`.
inline ::testing::AssertionResult playInOwnProcess(const QString& filter, const QString& root) {
    QProcess game;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromUtf8(kOwnProcessGame), QStringLiteral("1"));
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        environment.insert(QString::fromUtf8(name), root + QLatin1Char('/') + QString::fromUtf8(name));
    }
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!game.waitForFinished(300'000)) return ::testing::AssertionFailure() << filter.toStdString() << " did not end";
    const QString output = QString::fromUtf8(game.readAll());
    if (game.exitStatus() != QProcess::NormalExit || game.exitCode() != 0 ||
        !output.contains(QStringLiteral("[  PASSED  ] 1 test"))) {
        return ::testing::AssertionFailure() << output.toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace RacerUI::TestSupport
