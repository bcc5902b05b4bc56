/*
 * Supplies the real clock, timer, graph builder and application state behind the injected hooks.
 * system() fills a plain struct of functions that hold no shared state, so each call gives an
 * independent environment. Timers and observers are owned by the caller through the returned
 * pointer, and destroying it ends their callbacks.
 */
#include "RacerRendering/RacerAudio/RacerAudioEnvironment.h"

#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include "RacerRendering/RacerAudio/RacerAudioGraph.h"

namespace RacerRendering {

namespace {

// One QTimer for the timer's whole life: starting and stopping it only registers it with the
// thread's event dispatcher and removes it again.
class SystemRepeatingTimer final : public RacerRepeatingTimer {
public:
    SystemRepeatingTimer(double interval, std::function<void()> tick) {
        timer_.setTimerType(Qt::PreciseTimer);
        // Whole milliseconds, rounded down: 1/60 s gives 16 ms. The floor of 1 matters because a
        // zero-interval QTimer fires on every pass of the event loop.
        timer_.setInterval(std::chrono::milliseconds(std::max<long long>(1, static_cast<long long>(interval * 1000))));
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(tick));
    }
    void start() override {
        // QTimer::start on a running timer restarts its countdown, so repeated calls could keep
        // postponing the tick.
        if (!timer_.isActive()) timer_.start();
    }
    void stop() override { timer_.stop(); }
    bool isRunning() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace

RacerAudioEnvironment RacerAudioEnvironment::system() {
    RacerAudioEnvironment environment;
    environment.uptime = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    environment.makeTimer = [](double interval, std::function<void()> tick) -> std::unique_ptr<RacerRepeatingTimer> {
        return std::make_unique<SystemRepeatingTimer>(interval, std::move(tick));
    };
    environment.buildGraph = [](std::optional<AudioFormat> musicFormat) { return RacerAudioGraph::build(musicFormat, false); };
    environment.applicationIsActive = [] {
        // The cast also yields null when no application object exists, which then counts as
        // active.
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        return !gui || QGuiApplication::applicationState() == Qt::ApplicationActive;
    };
    environment.observeApplication = [](std::function<void(bool)> changed) -> std::unique_ptr<RacerHookToken> {
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!gui) return std::make_unique<RacerHookToken>(nullptr);
        // Every state other than active reports false, so moving from inactive to hidden reports
        // false twice in a row.
        const auto connection = QObject::connect(gui, &QGuiApplication::applicationStateChanged, gui,
                                                 [changed](Qt::ApplicationState state) { changed(state == Qt::ApplicationActive); });
        return std::make_unique<RacerHookToken>([connection] { QObject::disconnect(connection); });
    };
    return environment;
}

}  // namespace RacerRendering
