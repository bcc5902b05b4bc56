// The support desk as a grown-up waits for it, offscreen on the software renderer, over the
// real support model and client talking to the back end's stand-in on loopback:
// - the desk with 200 listed tickets, from making the screen to its first frame (target at
//   most 100 ms median), and with none for what the rest of the screen costs; the rows past
//   the first screen are made while the window is idle, and `all_rows_p50_ms` is the median
//   time until every row is made;
// - "Load More" adding 50 rows to 50: from the page's answer being let go by the stand-in
//   until all 50 rows are made and drawn, and the longest single turn of the window's thread
//   meanwhile (target at most 16 ms), with the thread's processor time in that turn and the
//   most processor time any turn took;
// - a keystroke at the end of a message of 10,000 characters with 10 files, scrolled into
//   view, through the editor, the model's `editBody` and the draft's save into user defaults
//   kept in a file, to the next frame, which shows the letter (target at most 2 ms at the
//   99th percentile; run with TMPDIR=/dev/shm for a memory folder).
// The engine is an application engine, as the game's is: a window made from QML then makes
// asynchronous objects while it is idle.
// Needs RACER_UNDER_TESTS=1 (plain http on loopback), as `make bench` sets it. A window asks
// for its next frame without the platform's idle wait (QT_QPA_UPDATE_IDLE_TIME=0), so each
// figure is the work, not the offscreen platform's 5 ms throttle.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "LatencySamples.h"
#include "OrreryUI/tests/Support/SampleSupportDesk.h"
#include "QuickBench.h"

Q_IMPORT_QML_PLUGIN(OrreryUIPlugin)

namespace {

using Clock = std::chrono::steady_clock;
using namespace OrreryUI::TestSupport;

void application() {
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    RacerBench::quickApplication();
}

// A signed-in desk whose stand-in lists `pageSize` tickets a page, with its user defaults in a
// file of the temporary folder (TMPDIR).
struct BenchDesk {
    explicit BenchDesk(std::size_t pageSize) : standIn(options(pageSize)) {
        const std::filesystem::path root = folder.path().toStdString();
        defaults = std::make_shared<OrreryCore::UserDefaults>(root / "UserDefaults.json");
        OrreryAccount::SupportModel::Parameters parameters;
        parameters.context = context;
        parameters.defaults = defaults;
        parameters.guestStore = guests;
        parameters.filesRoot = root / "SupportDrafts";
        parameters.requestNotificationPermission = []() -> QCoro::Task<bool> { co_return false; };
        parameters.registerForRemoteNotifications = [] {};
        parameters.notificationSettings = settings;
        model = OrreryAccount::SupportModel::create(std::move(parameters));
        TaskTesting::await(client.signIn("identity-1", "nonce", "session-1", "dev-1", "Ann", std::nullopt, {}));
        context->sessionToken = "session-1";
        context->accountID = "acct-1";
        model->syncOwner();
    }
    ~BenchDesk() { standIn.releaseHeld(); }

    static OrreryStandIn::Options options(std::size_t pageSize) {
        OrreryStandIn::Options made;
        made.supportPageSize = pageSize;
        return made;
    }
    void makeTickets(int count) {
        const auto owner = TaskTesting::await(model->credential());
        for (int i = 0; i < count; ++i) {
            TaskTesting::await(client.createSupportTicket("Question " + std::to_string(i) + " about the race results",
                                                          "Body", "op-" + std::to_string(i), "dev-1", owner, {}));
        }
    }

    QTemporaryDir folder;
    OrreryStandIn::OrreryStandIn standIn;
    OrreryTransport::OrreryClient client{
        OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse(standIn.baseAddress()),
                                        "com.tindle.sumvale.kerbdash.auth"},
        OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "7",
                                   OrreryCore::DistributionChannel{"mac-direct"}, OrreryCore::ClientPlatform::macos},
        std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; }};
    std::shared_ptr<SampleSupportContext> context = std::make_shared<SampleSupportContext>(client);
    std::shared_ptr<OrreryCore::UserDefaults> defaults;
    std::shared_ptr<SampleGuestStore> guests = std::make_shared<SampleGuestStore>();
    std::shared_ptr<SampleNotificationSettings> settings = std::make_shared<SampleNotificationSettings>();
    std::shared_ptr<OrreryAccount::SupportModel> model;
};

const QByteArray deskWindow = R"(
import QtQuick
import QtQuick.Controls
import OrreryUI
ApplicationWindow {
    width: 800; height: 600; visible: true
    property QtObject desk: null
    SupportView { objectName: "view"; anchors.fill: parent; model: desk }
})";

// Loaded as the game loads its window, so that the window makes asynchronous objects while
// idle.
std::unique_ptr<QQuickWindow> openDesk(QQmlApplicationEngine& engine, BenchDesk& desk) {
    engine.setInitialProperties({{"desk", QVariant::fromValue(static_cast<QObject*>(desk.model.get()))}});
    engine.loadData(deskWindow, QUrl("qrc:/bench-desk.qml"));
    return std::unique_ptr<QQuickWindow>(qobject_cast<QQuickWindow*>(engine.rootObjects().last()));
}

// The processor time of this thread so far: a turn that took much longer than its processor
// time waited or was not running (the machine's other work).
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Objects the window is still making while idle.
bool making(QQmlEngine& engine) {
    const QQmlIncubationController* controller = engine.incubationController();
    return controller && controller->incubatingObjectCount() > 0;
}

template <class Done>
bool waitFor(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 30'000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The desk with as many tickets as the argument (200; none for what the rest of the screen costs).
void BM_DeskFirstFrame(benchmark::State& state) {
    application();
    const auto count = static_cast<int>(state.range(0));
    BenchDesk desk(200);
    desk.makeTickets(count);
    TaskTesting::await(desk.model->refresh());
    if (desk.model->tickets().size() != static_cast<std::size_t>(count)) {
        state.SkipWithError("the list did not load");
        return;
    }
    QQmlApplicationEngine engine;
    RacerBench::LatencySamples latencies;
    RacerBench::LatencySamples allRows;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto window = openDesk(engine, desk);
        bool drawn = false;
        const auto connection = QObject::connect(window.get(), &QQuickWindow::frameSwapped, [&] { drawn = true; });
        while (!drawn) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        latencies.add(state, Clock::now() - start);
        QObject::disconnect(connection);
        while (making(engine)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        allRows.record(Clock::now() - start);
        // The screen's own reload ends before the next iteration.
        if (!waitFor([&] { return !desk.model->isLoading(); })) {
            state.SkipWithError("the reload did not end");
            return;
        }
        window.reset();
        RacerBench::settle();
    }
    latencies.report(state);
    state.counters["all_rows_p50_ms"] = allRows.percentile(0.5);
}
BENCHMARK(BM_DeskFirstFrame)->Arg(200)->Arg(0)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_LoadMoreAdds50Rows(benchmark::State& state) {
    application();
    BenchDesk desk(50);
    desk.makeTickets(120);
    QQmlApplicationEngine engine;
    auto window = openDesk(engine, desk);
    RacerBench::LatencySamples latencies;
    double longestTurn = 0;
    double longestTurnCpu = 0;
    double busiestTurnCpu = 0;
    for (auto _ : state) {
        TaskTesting::await(desk.model->refresh());
        RacerBench::settle();
        if (desk.model->tickets().size() != 50 || !desk.model->nextCursor()) {
            state.SkipWithError("the first page did not load");
            return;
        }
        desk.standIn.holdRequests("GET", "/support/tickets", 1);
        QMetaObject::invokeMethod(window->findChild<QObject*>("view")->property("presenter").value<QObject*>(), "loadMore");
        if (!waitFor([&] { return desk.standIn.heldCount() == 1; })) {
            state.SkipWithError("the next page was not asked for");
            return;
        }
        RacerBench::settle();
        // Drawn once all 100 rows are made.
        bool drawn = false;
        const auto connection = QObject::connect(window.get(), &QQuickWindow::frameSwapped, [&] {
            if (desk.model->tickets().size() == 100 && !making(engine)) drawn = true;
        });
        const auto start = Clock::now();
        desk.standIn.releaseHeld();
        while (!drawn) {
            const auto turn = Clock::now();
            const double cpu = threadMilliseconds();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double wall = std::chrono::duration<double, std::milli>(Clock::now() - turn).count();
            if (wall > longestTurn) {
                longestTurn = wall;
                longestTurnCpu = threadMilliseconds() - cpu;
            }
            busiestTurnCpu = std::max(busiestTurnCpu, threadMilliseconds() - cpu);
        }
        latencies.add(state, Clock::now() - start);
        QObject::disconnect(connection);
    }
    latencies.report(state);
    state.counters["longest_turn_ms"] = longestTurn;
    state.counters["longest_turn_cpu_ms"] = longestTurnCpu;
    state.counters["busiest_turn_cpu_ms"] = busiestTurnCpu;
}
BENCHMARK(BM_LoadMoreAdds50Rows)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

const QByteArray composerWindow = R"(
import QtQuick
import QtQuick.Controls
import OrreryUI
ApplicationWindow {
    width: 800; height: 600; visible: true
    property QtObject desk: null
    SupportComposer { objectName: "composer"; model: desk; isNew: true; Component.onCompleted: open() }
})";

void BM_KeystrokeInALongMessageWithTenFiles(benchmark::State& state) {
    application();
    BenchDesk desk(20);
    auto& model = *desk.model;
    TaskTesting::await(model.beginDraft(std::nullopt));
    model.editSubject("The race froze");
    // A long message as a grown-up writes one: sentences in paragraphs.
    std::string body;
    while (body.size() < 10'000) {
        body += "The race froze after the countdown on the bridge track, and the music kept playing. ";
        if (body.size() % 600 < 90) body += "\n\n";
    }
    body.resize(10'000);
    model.editBody(body);
    std::vector<std::filesystem::path> files;
    const std::filesystem::path chosen = std::filesystem::path(desk.folder.path().toStdString()) / "chosen";
    std::filesystem::create_directories(chosen);
    for (int i = 0; i < 10; ++i) {
        files.push_back(chosen / ("file-" + std::to_string(i) + ".txt"));
        std::ofstream(files.back()) << std::string(2'000, 'x');
    }
    TaskTesting::await(model.addFiles(files));
    if (model.draft().files.size() != 10) {
        state.SkipWithError("the files were not added");
        return;
    }
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(composerWindow, QUrl("qrc:/bench-composer.qml"));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(
        component.createWithInitialProperties({{"desk", QVariant::fromValue(static_cast<QObject*>(&model))}})));
    if (!window || !QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the window did not open");
        return;
    }
    QTest::qWait(100);
    auto* editor = window->findChild<QQuickItem*>("support.message.editor");
    if (!editor) {
        state.SkipWithError("no message editor");
        return;
    }
    editor->forceActiveFocus();
    editor->setProperty("cursorPosition", editor->property("length"));
    // The grown-up writing at the end of the message has scrolled the form to it: each key's
    // letter is drawn in view, as they watch it appear.
    auto* form = window->findChild<QQuickItem*>("support.composer.scroll");
    auto* flick = form ? form->property("contentItem").value<QQuickItem*>() : nullptr;
    auto* content = flick ? flick->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!content) {
        state.SkipWithError("no scrolling form");
        return;
    }
    const QRectF cursor = editor->mapRectToItem(content, editor->property("cursorRectangle").toRectF());
    flick->setProperty("contentY", std::max(0.0, cursor.bottom() + 40 - flick->height()));
    const QRectF shown = editor->mapRectToItem(flick, editor->property("cursorRectangle").toRectF());
    if (flick->property("contentY").toDouble() <= 0 || shown.top() < 0 || shown.bottom() > flick->height()) {
        state.SkipWithError("the end of the message is not in view");
        return;
    }
    RacerBench::settle();
    const std::size_t start = model.draft().body.size();
    std::size_t longest = start;
    RacerBench::LatencySamples latencies(512);
    bool typing = true;
    for (auto _ : state) {
        bool drawn = false;
        const auto connection = QObject::connect(window.get(), &QQuickWindow::frameSwapped, [&] { drawn = true; });
        const auto began = Clock::now();
        // Typing one letter, then taking it back: the message stays 10,000 characters long.
        QTest::keyClick(window.get(), typing ? Qt::Key_B : Qt::Key_Backspace);
        while (!drawn) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        latencies.add(state, Clock::now() - began);
        QObject::disconnect(connection);
        longest = std::max(longest, model.draft().body.size());
        typing = !typing;
    }
    if (longest != start + 1) state.SkipWithError("the keys did not reach the draft");
    latencies.report(state);
}
BENCHMARK(BM_KeystrokeInALongMessageWithTenFiles)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
