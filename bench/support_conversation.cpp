// A ticket's conversation as a grown-up waits for it, offscreen on the software renderer, over
// the real support model on the back end's stand-in (in this process):
// - a ticket of 200 messages, held by the model, opened from the desk to the sheet's first
//   frame (target at most 100 ms median);
// - a reload that brings one new message: the model's merge of the fetched page into the 200
//   held, then the sheet's row update, layout and frame (target at most 16 ms on the main
//   thread, the race's frame budget).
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
#include <optional>

#include "LatencySamples.h"
#include "OrreryUI/tests/Support/SampleSupportDesk.h"

Q_IMPORT_QML_PLUGIN(OrreryUIPlugin)

namespace {

using Clock = std::chrono::steady_clock;
using OrreryUI::TestSupport::SampleSupportDesk;

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "bench_support_conversation";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        qputenv("RACER_UNDER_TESTS", "1");
        auto* made = new QGuiApplication(argc, argv);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return made;
    }();
    return *app;
}

// A desk whose model holds a ticket of 200 messages, on a window showing the support screen.
struct Scene {
    SampleSupportDesk desk;
    std::string ticket;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    // When the model's detail last changed, while a run watches it; connected before the
    // screen is made, so it is noted before the screen's own slots run.
    std::optional<Clock::time_point> changedAt;
    bool watching = false;

    bool make() {
        desk.signIn();
        ticket = desk.makeTicket(TaskTesting::await(desk.model->credential()), "The race froze after the countdown");
        for (int n = 1; n < 200; ++n) {
            const bool support = n % 2 == 1;
            std::vector<OrreryStandIn::SupportReplyFile> files;
            if (n % 10 == 1) files.push_back({"picture-" + std::to_string(n) + ".png", std::string(2'000, 'p')});
            desk.standIn.addSupportReply(ticket,
                                         "Message " + std::to_string(n) +
                                             ": the cars stopped on the bridge and the music kept playing for a while.",
                                         files, support ? "support" : "customer");
        }
        TaskTesting::await(desk.model->openTicket(ticket));
        while (desk.model->detail() && desk.model->detail()->olderMessagesBefore) {
            TaskTesting::await(desk.model->loadOlderMessages());
        }
        if (!desk.model->detail() || desk.model->detail()->messages.size() != 200) return false;
        QObject::connect(desk.model.get(), &OrreryAccount::SupportModel::detailChanged, [this] {
            if (watching && !changedAt) changedAt = Clock::now();
        });
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import OrreryUI
            ApplicationWindow {
                width: 1024; height: 768; visible: true
                property QtObject desk: null
                SupportView { objectName: "view"; anchors.fill: parent; model: desk }
            })",
                          QUrl("qrc:/bench.qml"));
        window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{"desk", QVariant::fromValue(static_cast<QObject*>(desk.model.get()))}})));
        if (!window || !QTest::qWaitForWindowExposed(window.get())) return false;
        QTest::qWait(200);
        return true;
    }
    QObject* sheet() const {
        QObject* view = window->findChild<QObject*>("view");
        return view ? view->property("sheet").value<QObject*>() : nullptr;
    }
    bool threadShown() const {
        QObject* shown = sheet();
        if (!shown || !shown->property("visible").toBool()) return false;
        auto* frame = shown->property("content").value<QQuickItem*>();
        return frame && frame->isVisible() && frame->height() > 0;
    }
};

void BM_OpenAHeldTicketOf200MessagesToFirstFrame(benchmark::State& state) {
    application();
    Scene scene;
    if (!scene.make()) {
        state.SkipWithError("the scene could not be made");
        return;
    }
    RacerBench::LatencySamples latencies;
    for (auto _ : state) {
        bool drawn = false;
        const auto connection = QObject::connect(scene.window.get(), &QQuickWindow::frameSwapped, [&] {
            if (scene.threadShown()) drawn = true;
        });
        const auto start = Clock::now();
        scene.desk.model->setPresented(OrreryAccount::SupportPresentation::ticket(scene.ticket));
        while (!drawn) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        latencies.add(state, Clock::now() - start);
        QObject::disconnect(connection);
        scene.desk.model->setPresented(std::nullopt);
        QTest::qWait(50);  // the sheet's own reload ends
    }
    latencies.report(state);
}
BENCHMARK(BM_OpenAHeldTicketOf200MessagesToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_AReloadWithOneNewMessageMergeToFrame(benchmark::State& state) {
    application();
    Scene scene;
    if (!scene.make()) {
        state.SkipWithError("the scene could not be made");
        return;
    }
    scene.desk.model->setPresented(OrreryAccount::SupportPresentation::ticket(scene.ticket));
    QTest::qWait(500);
    if (!scene.threadShown()) {
        state.SkipWithError("the sheet did not open");
        return;
    }
    RacerBench::LatencySamples latencies;
    int n = 0;
    for (auto _ : state) {
        scene.desk.standIn.addSupportReply(scene.ticket, "One more reply, number " + std::to_string(++n) + ".");
        // The merge the model makes of the page it fetches, on the same data.
        const OrreryCore::SupportDetail fetched = TaskTesting::await(scene.desk.client.supportTicket(
            scene.ticket, TaskTesting::await(scene.desk.model->credential()), {}));
        const auto mergeStart = Clock::now();
        benchmark::DoNotOptimize(OrreryAccount::SupportModel::merged(*scene.desk.model->detail(), fetched));
        const auto merging = Clock::now() - mergeStart;
        // The model's reload, from its change to the frame that shows it.
        scene.changedAt.reset();
        scene.watching = true;
        bool drawn = false;
        const auto frame = QObject::connect(scene.window.get(), &QQuickWindow::frameSwapped, [&] {
            if (scene.changedAt) drawn = true;
        });
        TaskTesting::await(scene.desk.model->openTicket(scene.ticket));
        while (!drawn) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        latencies.add(state, merging + (Clock::now() - *scene.changedAt));
        scene.watching = false;
        QObject::disconnect(frame);
    }
    latencies.report(state);
    if (scene.desk.model->detail()->messages.size() != 200 + static_cast<std::size_t>(n)) {
        state.SkipWithError("a reload lost messages");
    }
}
BENCHMARK(BM_AReloadWithOneNewMessageMergeToFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
