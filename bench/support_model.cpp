// The support desk's composer as a grown-up types and attaches: one keystroke of the message
// with its durable save among 20 stored drafts (target at most 2 ms p99 in a memory folder;
// TMPDIR picks the folder, so the disk figure comes from a run without TMPDIR=/dev/shm),
// beginDraft for a signed-in owner (at most 1 ms median), and the longest stall of the main
// thread while a 100 MiB file is copied into the drafts (at most 16 ms, reported as max_ms),
// refresh() of a 50-ticket page with the capabilities against the loopback stand-in (at
// most 30 ms median), and the conversation's model work: a fetched page merged into 1,000
// shown messages (at most 1 ms median) and 50 older messages put before 1,000 (at most
// 0.5 ms median); and sending, against the stand-in as a process of its own on loopback: a
// text-only new ticket (at most 40 ms median), and a 100 MiB file in 8 MiB parts (at most
// 3 s median, resident memory growing by at most two parts, reported as rss_growth_mib, and
// the main thread's longest stall at most 16 ms, reported as stall_max_ms: the longest gap
// between the ticks of a 1 ms timer). Beside the stall, what the thread did in it: its
// processor time within that gap (stall_max_cpu_ms; the rest of the gap the thread was not
// running), the longest single event it handled (turn_max_ms, with its processor time and,
// in the label, its receiver's class and event type) and the event with the most processor
// time (busiest_turn_cpu_ms).
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"

namespace {

namespace fs = std::filesystem;
using namespace OrreryAccount;
using Clock = std::chrono::steady_clock;

// The application, timing the window's thread's turns while asked: each event handled at the
// top of the event loop, by its wall time and the thread's processor time in it (much less
// processor than wall time is time the thread was waiting or not running).
class TimedApplication final : public QCoreApplication {
public:
    struct Turn {
        double wallMs = 0;
        double cpuMs = 0;
        std::string what;  // the receiver's class and the event's type
    };

    using QCoreApplication::QCoreApplication;

    void startTiming() {
        longest_ = {};
        busiest_ = {};
        timing_ = true;
    }
    void stopTiming() { timing_ = false; }
    // Since startTiming: the turn of the longest wall time, and the one of the most processor time.
    const Turn& longest() const { return longest_; }
    const Turn& busiest() const { return busiest_; }

    bool notify(QObject* receiver, QEvent* event) override {
        if (!timing_ || depth_ > 0 || QThread::currentThread() != thread()) return QCoreApplication::notify(receiver, event);
        // Named before it runs: a deferred deletion deletes the receiver.
        const char* className = receiver ? receiver->metaObject()->className() : "?";
        const int type = static_cast<int>(event->type());
        ++depth_;
        const auto wall = Clock::now();
        const double cpu = threadMilliseconds();
        const bool handled = QCoreApplication::notify(receiver, event);
        --depth_;
        const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wall).count();
        const double cpuMs = threadMilliseconds() - cpu;
        if (wallMs > longest_.wallMs || cpuMs > busiest_.cpuMs) {
            Turn turn{wallMs, cpuMs, std::string(className) + " event " + std::to_string(type)};
            if (wallMs > longest_.wallMs) longest_ = turn;
            if (cpuMs > busiest_.cpuMs) busiest_ = std::move(turn);
        }
        return handled;
    }

    static double threadMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

private:
    bool timing_ = false;
    int depth_ = 0;
    Turn longest_;
    Turn busiest_;
};

TimedApplication& application() {
    static int argc = 1;
    static char name[] = "bench_support_model";
    static char* argv[] = {name, nullptr};
    static TimedApplication app(argc, argv);
    return app;
}

// A signed-in account; nothing here reaches the service unless a client is given.
class SignedIn final : public SupportContext {
public:
    SignedIn() = default;
    explicit SignedIn(OrreryTransport::OrreryClient given) : client(std::move(given)) {}
    OrreryTransport::OrreryClient supportClient() const override { return client; }
    std::optional<std::string> supportSessionToken() const override { return "session-1"; }
    std::optional<std::string> supportAccountID() const override { return "acct-1"; }
    std::string supportDeviceID() const override { return "device-1"; }

    OrreryTransport::OrreryClient client{
        OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse("http://127.0.0.1:9"), "auth"},
        OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "7", OrreryCore::DistributionChannel{"direct"},
                                   OrreryCore::ClientPlatform::macos},
        std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; }};
};

class NoPrompt final : public SupportNotificationSettings {
public:
    QCoro::Task<Authorization> authorization() override { co_return Authorization::notDetermined; }
};

struct Composer {
    RacerBench::BenchFolder folder{"support-model"};
    std::shared_ptr<OrreryCore::UserDefaults> defaults;
    std::shared_ptr<SupportModel> model;

    Composer() {
        application();
        fs::create_directories(folder.path() / "config");
        defaults = std::make_shared<OrreryCore::UserDefaults>(folder.path() / "config" / "UserDefaults.json");
        SupportModel::Parameters parameters;
        parameters.context = std::make_shared<SignedIn>();
        parameters.defaults = defaults;
        parameters.filesRoot = folder.path() / "SupportDrafts";
        parameters.notificationSettings = std::make_shared<NoPrompt>();
        model = SupportModel::create(std::move(parameters));
        // Twenty conversations with a draft each, as a busy grown-up leaves them.
        const std::string owner = OrreryCore::OrreryToken::sha256Hex("acct-1");
        for (int i = 0; i < 20; ++i) {
            SupportDraft draft;
            draft.body = std::string(600, 'w');
            defaults->setString(model->draftKeyPrefix(owner) + "T-" + std::to_string(i), SupportDraftText::encode(draft));
        }
    }
};

template <class Done>
Clock::duration longestPass(Done done) {
    Clock::duration longest{};
    Clock::time_point awake = Clock::now();
    auto* dispatcher = QAbstractEventDispatcher::instance();
    const auto woke = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { awake = Clock::now(); });
    const auto blocks = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                         [&] { longest = std::max(longest, Clock::now() - awake); });
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    longest = std::max(longest, Clock::now() - awake);
    QObject::disconnect(woke);
    QObject::disconnect(blocks);
    return longest;
}

void BM_ComposerKeystroke(benchmark::State& state) {
    Composer composer;
    auto began = composer.model->beginDraft("T-3");
    std::string body = composer.model->draft().body;
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        body.push_back(static_cast<char>('a' + body.size() % 26));
        RacerBench::timeOne(state, samples, [&] { composer.model->editBody(body); });
    }
    if (composer.defaults->stringValue(composer.model->draftKey())->find(body) == std::string::npos) {
        state.SkipWithError("the last keystroke was not saved");
    }
    samples.report(state);
}
BENCHMARK(BM_ComposerKeystroke)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_BeginDraftSignedIn(benchmark::State& state) {
    Composer composer;
    RacerBench::LatencySamples samples;
    int i = 0;
    for (auto _ : state) {
        const std::string ticket = "T-" + std::to_string(i++ % 20);
        RacerBench::timeOne(state, samples, [&] {
            auto loading = composer.model->beginDraft(ticket);
            if (!loading.isReady()) state.SkipWithError("a signed-in owner's draft waited");
        });
    }
    if (composer.model->draft().body.size() != 600) state.SkipWithError("the stored draft was not loaded");
    samples.report(state);
}
BENCHMARK(BM_BeginDraftSignedIn)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_AddLargeFileStall(benchmark::State& state) {
    Composer composer;
    const fs::path chosen = composer.folder.path() / "screen-recording.mov";
    {
        std::ofstream out(chosen, std::ios::binary);
        const std::string block(1 << 20, 'm');
        for (int i = 0; i < 100; ++i) out << block;
    }
    auto began = composer.model->beginDraft("T-0");
    RacerBench::LatencySamples stalls;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto adding = composer.model->addFiles({chosen});
        Clock::duration stall = Clock::now() - start;  // up to the first wait
        stall = std::max(stall, longestPass([&] { return adding.isReady(); }));
        stalls.add(state, stall);
        state.PauseTiming();
        if (composer.model->draft().files.size() != 1) {
            state.SkipWithError(("the file was not added: " + composer.model->draftError().value_or("")).c_str());
            break;
        }
        auto removing = composer.model->removeFile(composer.model->draft().files[0].id);
        state.ResumeTiming();
    }
    stalls.report(state);
}
BENCHMARK(BM_AddLargeFileStall)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_RefreshFiftyTickets(benchmark::State& state) {
    application();
    OrreryStandIn::Options options;
    options.supportPageSize = 50;
    OrreryStandIn::OrreryStandIn standIn(options);
    SignedIn offline;
    OrreryTransport::OrreryClient client(
        OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse(standIn.baseAddress()), "auth"},
        offline.client.identity(), std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; });
    const auto wait = [](auto task) {
        while (!task.isReady()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    wait(client.signIn("identity-1", "nonce", "session-1", "dev-1", "Ann", std::nullopt, {}));
    for (int i = 0; i < 50; ++i) {
        wait(client.createSupportTicket("Ticket " + std::to_string(i), "Body", "op-" + std::to_string(i), "dev-1",
                                        OrreryCore::SupportCredential::account("session-1"), {}));
    }
    RacerBench::BenchFolder folder{"support-refresh"};
    SupportModel::Parameters parameters;
    parameters.context = std::make_shared<SignedIn>(client);
    parameters.defaults = std::make_shared<OrreryCore::UserDefaults>();
    parameters.filesRoot = folder.path();
    parameters.notificationSettings = std::make_shared<NoPrompt>();
    auto model = SupportModel::create(std::move(parameters));
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto refreshing = model->refresh();
        while (!refreshing.isReady()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        samples.add(state, Clock::now() - start);
        if (model->tickets().size() != 50) state.SkipWithError("the page did not arrive");
    }
    samples.report(state);
}
BENCHMARK(BM_RefreshFiftyTickets)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

OrreryCore::SupportMessage conversationMessage(std::int64_t sequence) {
    OrreryCore::SupportMessage message;
    message.id = "message-" + std::to_string(sequence);
    message.sequence = sequence;
    message.author = sequence % 2 ? "customer" : "support";
    message.body = "The race stops after the third lap when the keypad is used, message " + std::to_string(sequence);
    message.createdAt = "2026-12-01T10:00:00Z";
    if (sequence % 10 == 0) {
        message.attachments.push_back(
            OrreryCore::SupportFile{"file-" + std::to_string(sequence), "screen.png", 120'000, "image/png", "ready",
                                    "2026-12-01T10:00:00Z", std::nullopt});
    }
    return message;
}

// A conversation of messages first..last, its older page starting at `first`.
OrreryCore::SupportDetail conversation(std::int64_t first, std::int64_t last, std::int64_t version) {
    OrreryCore::SupportDetail detail;
    detail.ticket.id = "ticket-1";
    detail.ticket.subject = "Stuck on lap three";
    detail.ticket.version = version;
    detail.ticket.lastSequence = last;
    for (std::int64_t sequence = first; sequence <= last; ++sequence) {
        detail.messages.push_back(conversationMessage(sequence));
    }
    detail.notes.emplace();
    if (first > 1) detail.olderMessagesBefore = first;
    return detail;
}

void BM_MergeFetchedIntoThousand(benchmark::State& state) {
    // 1,000 shown (900 of them paged in); the fetch brings the newest 20 with one new reply.
    const OrreryCore::SupportDetail shown = conversation(101, 1100, 40);
    const OrreryCore::SupportDetail fetched = conversation(1082, 1101, 41);
    RacerBench::LatencySamples samples;
    std::size_t kept = 0;
    for (auto _ : state) {
        OrreryCore::SupportDetail page = fetched;
        RacerBench::timeOne(state, samples, [&] {
            if (SupportModel::isNewer(shown, page)) return;
            OrreryCore::SupportDetail result = SupportModel::merged(shown, std::move(page));
            // What assigning it to the model compares.
            benchmark::DoNotOptimize(result == shown);
            kept = result.messages.size();
        });
    }
    if (kept != 1001) state.SkipWithError("the merge lost or duplicated messages");
    samples.report(state);
}
BENCHMARK(BM_MergeFetchedIntoThousand)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_OlderFiftyBeforeThousand(benchmark::State& state) {
    const OrreryCore::SupportDetail shown = conversation(101, 1100, 40);
    OrreryCore::SupportMessagePage page;
    for (std::int64_t sequence = 51; sequence <= 100; ++sequence) page.rows.push_back(conversationMessage(sequence));
    page.next = "51";
    RacerBench::LatencySamples samples;
    std::size_t total = 0;
    for (auto _ : state) {
        OrreryCore::SupportDetail detail = shown;
        OrreryCore::SupportMessagePage older = page;
        RacerBench::timeOne(state, samples, [&] { SupportModel::prependOlder(detail, std::move(older)); });
        total = detail.messages.size();
    }
    if (total != 1050) state.SkipWithError("the older page was not put in front");
    samples.report(state);
}
BENCHMARK(BM_OlderFiftyBeforeThousand)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

// The stand-in as a process of its own, so the memory figures are the client's alone.
struct StandInProcess {
    QProcess process;
    std::string base;
    StandInProcess() {
        process.start(QStringLiteral(ORRERY_STAND_IN), {});
        if (process.waitForReadyRead(10'000)) base = QString::fromUtf8(process.readLine()).trimmed().toStdString();
    }
    ~StandInProcess() {
        process.kill();
        process.waitForFinished();
    }
};

// Kilobytes of a field of /proc/self/status ("VmRSS", "VmHWM").
long statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

// A signed-in model over a client of the stand-in process.
struct Sender {
    RacerBench::BenchFolder folder{"support-send"};
    std::shared_ptr<SupportModel> model;

    explicit Sender(const std::string& base) {
        OrreryTransport::OrreryClient client(
            OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse(base), "auth"}, SignedIn().client.identity(),
            std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; });
        wait(client.signIn("identity-1", "nonce", "session-1", "dev-1", "Ann", std::nullopt, {}));
        SupportModel::Parameters parameters;
        parameters.context = std::make_shared<SignedIn>(client);
        parameters.defaults = std::make_shared<OrreryCore::UserDefaults>();
        parameters.filesRoot = folder.path() / "SupportDrafts";
        parameters.notificationSettings = std::make_shared<NoPrompt>();
        model = SupportModel::create(std::move(parameters));
    }
    static void wait(QCoro::Task<> task) {
        while (!task.isReady()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    template <class T>
    static T wait(QCoro::Task<T> task) {
        std::optional<T> value;
        const auto runner = [&]() -> QCoro::Task<> { value.emplace(co_await std::move(task)); };
        auto running = runner();
        while (!value) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return std::move(*value);
    }
};

void BM_SendTextTicket(benchmark::State& state) {
    application();
    StandInProcess standIn;
    if (standIn.base.empty()) return state.SkipWithError("the stand-in did not start");
    Sender sender(standIn.base);
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        Sender::wait(sender.model->beginDraft(std::nullopt));
        sender.model->editSubject("The race stops on lap three");
        sender.model->editBody("After the third lap the keypad no longer answers. It happens every time.");
        const auto start = Clock::now();
        const bool sent = Sender::wait(sender.model->send());
        samples.add(state, Clock::now() - start);
        if (!sent) {
            state.SkipWithError(("the ticket was not sent: " + sender.model->draftError().value_or("")).c_str());
            break;
        }
    }
    samples.report(state);
}
BENCHMARK(BM_SendTextTicket)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_UploadHundredMebibytes(benchmark::State& state) {
    application();
    StandInProcess standIn;
    if (standIn.base.empty()) return state.SkipWithError("the stand-in did not start");
    Sender sender(standIn.base);
    const fs::path chosen = sender.folder.path() / "screen-recording.mov";
    {
        std::ofstream out(chosen, std::ios::binary);
        const std::string block(1 << 20, 'm');
        for (int i = 0; i < 100; ++i) out << block;
    }
    const auto ticket = Sender::wait(sender.model->context()->supportClient().createSupportTicket(
        "Recording", "Body", "op-recording", "dev-1", OrreryCore::SupportCredential::account("session-1"), {}));
    RacerBench::LatencySamples samples;
    Clock::duration longestStall{};
    double stallCpu = 0;
    TimedApplication::Turn longestTurn;
    TimedApplication::Turn busiestTurn;
    double growth = 0;
    for (auto _ : state) {
        Sender::wait(sender.model->beginDraft(ticket.ticket.id));
        Sender::wait(sender.model->addFiles({chosen}));
        if (sender.model->draft().files.size() != 1) {
            state.SkipWithError("the file was not added");
            break;
        }
        { std::ofstream("/proc/self/clear_refs") << "5"; }  // the peak starts again from here
        const long before = statusKilobytes("VmRSS");
        const auto start = Clock::now();
        std::optional<bool> sent;
        const auto runner = [&]() -> QCoro::Task<> { sent = co_await sender.model->send(); };
        // The longest gap between two ticks of a 1 ms timer: how long the window's thread
        // was kept from its events.
        QTimer ticker;
        ticker.setInterval(1);
        Clock::time_point tick = Clock::now();
        Clock::duration stall{};
        // The thread's processor time within the longest gap: the rest of the gap it was not
        // running at all.
        double tickCpu = TimedApplication::threadMilliseconds();
        double gapCpu = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const auto now = Clock::now();
            const double cpu = TimedApplication::threadMilliseconds();
            if (now - tick > stall) {
                stall = now - tick;
                gapCpu = cpu - tickCpu;
            }
            tick = now;
            tickCpu = cpu;
        });
        ticker.start();
        application().startTiming();
        auto sending = runner();
        while (!sent) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        application().stopTiming();
        ticker.stop();
        if (application().longest().wallMs > longestTurn.wallMs) longestTurn = application().longest();
        if (application().busiest().cpuMs > busiestTurn.cpuMs) busiestTurn = application().busiest();
        samples.add(state, Clock::now() - start);
        if (stall > longestStall) {
            longestStall = stall;
            stallCpu = gapCpu;
        }
        growth = std::max(growth, static_cast<double>(statusKilobytes("VmHWM") - before) / 1024.0);
        if (!*sent) {
            state.SkipWithError(("the file was not sent: " + sender.model->draftError().value_or("")).c_str());
            break;
        }
    }
    samples.report(state);
    state.counters["stall_max_ms"] = std::chrono::duration<double, std::milli>(longestStall).count();
    state.counters["turn_max_ms"] = longestTurn.wallMs;
    state.counters["turn_max_cpu_ms"] = longestTurn.cpuMs;
    state.counters["busiest_turn_cpu_ms"] = busiestTurn.cpuMs;
    state.counters["stall_max_cpu_ms"] = stallCpu;
    state.SetLabel("longest turn: " + longestTurn.what + "; busiest: " + busiestTurn.what);
    state.counters["rss_growth_mib"] = growth;
}
BENCHMARK(BM_UploadHundredMebibytes)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
