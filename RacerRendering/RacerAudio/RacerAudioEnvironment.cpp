#include "RacerRendering/RacerAudio/RacerAudioEnvironment.h"

#include <QGuiApplication>
#include <QTimer>

#include <chrono>

#include "RacerRendering/RacerAudio/RacerAudioGraph.h"

namespace RacerRendering {

RacerAudioEnvironment RacerAudioEnvironment::system() {
    RacerAudioEnvironment environment;
    environment.uptime = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    environment.startTimer = [](double interval, std::function<void()> tick) {
        auto* timer = new QTimer;
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(std::chrono::milliseconds(std::max<long long>(1, static_cast<long long>(interval * 1000))));
        QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
        timer->start();
        return std::make_unique<RacerHookToken>([timer] {
            timer->stop();
            timer->deleteLater();
        });
    };
    environment.buildGraph = [](std::optional<AudioFormat> musicFormat) { return RacerAudioGraph::build(musicFormat, false); };
    environment.applicationIsActive = [] {
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        return !gui || QGuiApplication::applicationState() == Qt::ApplicationActive;
    };
    environment.observeApplication = [](std::function<void(bool)> changed) -> std::unique_ptr<RacerHookToken> {
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!gui) return std::make_unique<RacerHookToken>(nullptr);
        const auto connection = QObject::connect(gui, &QGuiApplication::applicationStateChanged, gui,
                                                 [changed](Qt::ApplicationState state) { changed(state == Qt::ApplicationActive); });
        return std::make_unique<RacerHookToken>([connection] { QObject::disconnect(connection); });
    };
    return environment;
}

}  // namespace RacerRendering
