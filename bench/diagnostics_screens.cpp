// The diagnostics screens as a grown-up waits for them, offscreen on the software renderer:
// "Send Logs…" pressed to the send sheet's first frame (target at most 100 ms median), and a
// keystroke in a description of 4,000 UTF-16 units (the setter, the cut and the counter; at
// most 2 ms at the 99th percentile).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest/QTest>

#include <chrono>
#include <memory>

#include "LatencySamples.h"
#include "OrreryUI/Diagnostics/DiagnosticSendSheetPresenter.h"
#include "OrreryUI/tests/Support/SampleDiagnostics.h"

// Two latency benchmarks over a sample diagnostics model, one through a real QML window and one on
// the presenter alone. Both get the shared application first, because Qt Quick and the locale
// depend on it. Each iteration takes its own steady-clock interval and hands it to the latency
// samples, so work outside that interval is not counted.
Q_IMPORT_QML_PLUGIN(OrreryUIPlugin)

namespace {

using Clock = std::chrono::steady_clock;

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "bench_diagnostics_screens";
    // Static because QGuiApplication keeps references to argc and argv for as long as it lives.
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        // Both variables must be set before the application is constructed: the platform plugin is
        // chosen there.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        auto* made = new QGuiApplication(argc, argv);
        // Fixes number and text formatting, whatever the locale of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return made;
    }();
    return *app;
}

void BM_ComposeToSheetFirstFrame(benchmark::State& state) {
    application();
    OrreryUI::TestSupport::SampleDiagnostics sample;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import OrreryUI
        ApplicationWindow {
            width: 800; height: 600; visible: true
            property QtObject diagnostics: null
            DiagnosticSupportView { width: 520; model: diagnostics }
        })",
                      QUrl("qrc:/bench.qml"));
    // The model is set as an initial property, so bindings see it from the start. A QML error, or
    // a root that is not a window, gives null and the run is skipped. The window is declared after
    // the sample and the engine, so it is destroyed before them.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
        {{"diagnostics", QVariant::fromValue(static_cast<QObject*>(sample.model.get()))}})));
    if (!window || !QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the window did not open");
        return;
    }
    QQuickItem* compose = window->findChild<QQuickItem*>("support.compose");
    QObject* sheet = window->findChild<QObject*>("support.sendSheet");
    const QPoint centre = compose->mapToScene(QPointF(compose->width() / 2, compose->height() / 2)).toPoint();
    RacerBench::LatencySamples latencies;
    for (auto _ : state) {
        bool drawn = false;
        // Connected before the click so that no frame is missed. Frames swapped while the sheet is
        // still hidden do not count.
        const auto connection = QObject::connect(window.get(), &QQuickWindow::frameSwapped, [&] {
            if (sheet->property("visible").toBool()) drawn = true;
        });
        const auto start = Clock::now();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre);
        while (!drawn) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        latencies.add(state, Clock::now() - start);
        // The lambda refers to this iteration's local flag, so it must not outlive the iteration.
        QObject::disconnect(connection);
        // Closing is untimed, and the next click waits until the sheet is hidden again.
        QMetaObject::invokeMethod(sheet, "close");
        while (sheet->property("visible").toBool()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QTest::qWait(20);
    }
    latencies.report(state);
}
BENCHMARK(BM_ComposeToSheetFirstFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInALongDescription(benchmark::State& state) {
    application();
    OrreryUI::TestSupport::SampleDiagnostics sample;
    OrreryUI::DiagnosticSendSheetPresenter presenter;
    // The presenter gets a raw pointer; declared after the sample, it is destroyed first.
    presenter.setModel(sample.model.get());
    // Typing at the limit: one more character is cut again; deleting one leaves 3,999.
    const QString full = QString(3'990, QLatin1Char('a')) + QString::fromUtf8(" \xF0\x9F\x98\x80 end!");
    const QString typed = full + QLatin1Char('x');
    const QString deleted = full.left(full.size() - 1);
    RacerBench::LatencySamples latencies(4096);
    bool deleting = false;
    for (auto _ : state) {
        const auto start = Clock::now();
        presenter.setDescription(deleting ? deleted : typed);
        benchmark::DoNotOptimize(presenter.showsCounter());
        benchmark::DoNotOptimize(presenter.counterText());
        latencies.add(state, Clock::now() - start);
        // Alternates the two texts, so no call repeats the one before.
        deleting = !deleting;
    }
    latencies.report(state);
}
BENCHMARK(BM_KeystrokeInALongDescription)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
