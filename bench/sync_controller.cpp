// The sync controller's costs that someone waits for: the send scheduled after every local
// commit (the statuses of 20 racers refreshed and the send timer armed again), a Check
// press with that hook on the store, and the first copy of a 20-racer local store into a
// new account, from the call to the installed store.

#include <benchmark/benchmark.h>

#include "StoreFixtures.h"

#include "LatencySamples.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerStorage/TestSupport/FakeCloudAccountProvider.h"

namespace {

using namespace RacerStorage;

const std::string zone = "RacerProfiles-v1";
// Parentheses pick the count-and-character constructor, giving 64 letters "a"; braces would make a
// two-character string instead. The same key signs in the fake provider and names the account that
// the first copy moves to.
const std::string accountKeyA(64, 'a');

// A transport whose every operation ends at once: only the controller's own work is timed.
struct QuietTransport final : RacerCloudTransport {
    explicit QuietTransport(std::shared_ptr<RacerStore> store) : core_(std::move(store)) {}
    CloudSyncCore& core() override { return core_; }
    // Returns null when no events object was set or the last owner has released it, because the
    // transport keeps only a weak reference.
    std::shared_ptr<RacerCloudTransportEvents> events() const override { return events_.lock(); }
    void setEvents(std::weak_ptr<RacerCloudTransportEvents> events) override { events_ = std::move(events); }
    QCoro::Task<> start() override { co_return; }
    QCoro::Task<> fetchChanges() override { co_return; }
    QCoro::Task<> sendChanges() override { co_return; }
    void enqueue() override {}
    QCoro::Task<> stop() override { co_return; }
    CloudSyncCore core_;
    std::weak_ptr<RacerCloudTransportEvents> events_;
};

// Swaps the system log for a silent one, so that writing log lines does not enter the timings.
RacerStoreOptions silentOptions() {
    RacerStoreOptions options;
    options.logger.emplace(RacerStore::loggerName, "bench", nullptr, std::make_shared<RacerBench::SilentSystemLog>());
    return options;
}

// A null `provider` gives a controller with no account source, which is how the local store is
// opened here. The lambda wraps whichever store the controller hands it in a new QuietTransport.
std::shared_ptr<RacerSyncController> makeController(const std::filesystem::path& root, RacerUI::QtStoreEnvironment& environment,
                                                    std::shared_ptr<CloudAccountProvider> provider) {
    return std::make_shared<RacerSyncController>(
        RacerCloudHome{root, RacerStore::kerbContainer, zone}, RacerDeviceIdentity(std::nullopt, "Bench"),
        std::move(provider), RacerBench::shippedContent(), environment.environment(),
        [](std::shared_ptr<RacerStore> store) { return std::make_shared<QuietTransport>(std::move(store)); },
        RacerSyncTiming{}, silentOptions());
}

// A closed local store of 20 racers in `root`'s "main".
void makeLocalRacers(const std::filesystem::path& root, RacerUI::QtStoreEnvironment& environment) {
    const auto controller = makeController(root, environment, nullptr);
    auto store = controller->openCurrentAccount();
    for (int n = 1; n <= 20; ++n) {
        // The bytes start at zero and only the last one varies, so racers 1 to 20 get distinct ids
        // that are the same on every run.
        RavuzUzov::Uuid::Bytes bytes{};
        bytes[15] = static_cast<std::uint8_t>(n);
        store->createProfile(RavuzUzov::Uuid::v4FromBytes(bytes),
                             ProfileSettings("Racer " + std::to_string(n), "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                             static_cast<std::uint64_t>(n));
    }
    // The order matters: close the store, wait for a turn on the backup queue with an empty block,
    // then deliver the Qt events already posted. The folder is reopened or copied by the callers
    // straight afterwards.
    store->close();
    RacerStore::backupQueue().sync([] {});
    QCoreApplication::processEvents();
}

// A controller signed in to an account whose store holds 20 racers, its transport running.
struct SignedIn {
    // Members are destroyed in reverse order, so the controller goes first, then the environment,
    // and the folder under the store last.
    RacerBench::BenchFolder folder{"racer-bench-sync"};
    RacerUI::QtStoreEnvironment environment;
    std::shared_ptr<RacerSyncController> controller;

    SignedIn() {
        RacerBench::application();
        makeLocalRacers(folder.path(), environment);
        // The controller that filled the folder was local to makeLocalRacers and its store is
        // closed, so this second one opens the same files afresh, now with an available account.
        controller = makeController(folder.path(), environment,
                                    std::make_shared<FakeCloudAccountProvider>(CloudAccountStatusCase::Available{accountKeyA}));
        controller->openCurrentAccount();
        controller->connectAccountProvider();
        // Stops the run unless sign-in produced both a transport and all 20 racers; otherwise the
        // benchmarks would time a cheaper, wrong state.
        if (!controller->transport() || controller->store()->profileIDs().size() != 20) std::abort();
    }
    ~SignedIn() {
        controller->closeNow();
        controller->store()->close();
        RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
    }
};

void BM_ScheduleSendAfterACommit(benchmark::State& state) {
    SignedIn signedIn;
    RacerBench::LatencySamples samples;
    int calls = 0;
    for (auto _ : state) {
        RacerBench::timeOne(state, samples, [&] { signedIn.controller->scheduleSend(); });
        // The cancelled timers go on the event loop's next turn, outside the timing.
        if (++calls % 256 == 0) QCoreApplication::processEvents();
    }
    samples.report(state);
}
BENCHMARK(BM_ScheduleSendAfterACommit)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each round asks for a new problem untimed, then times only the submission of its correct answer,
// with the controller's transport running.
void BM_CheckPressWithTheSyncHook(benchmark::State& state) {
    SignedIn signedIn;
    AdultAccessController access;
    RacerProfileSession session(*signedIn.controller->store(), access);
    const auto racer = signedIn.controller->store()->profileIDs().front();
    session.selectProfile(racer);
    const auto selection = RavuzUzov::PracticeSelection::allCases().front();
    auto& random = OrreryCore::SecureRandomSource::shared();
    RacerBench::LatencySamples samples;
    int calls = 0;
    for (auto _ : state) {
        session.performPractice(racer, RavuzUzov::Uuid::v4(random), ProfileCommand::NextProblem{selection});
        // Read again after NextProblem, since that command sets the problem to answer. `current`
        // is a local copy, so the `problem` reference into it stays valid for the round.
        const auto current = session.profileState(racer);
        const auto& problem = current.problems.at(*current.currentProblemID);
        const ProfileCommand answer = ProfileCommand::SubmitAnswer{problem.id(), problem.fact().answer()};
        // The fresh command id is drawn inside the lambda, so its cost is part of the sample.
        RacerBench::timeOne(state, samples, [&] { session.performPractice(racer, RavuzUzov::Uuid::v4(random), answer); });
        if (++calls % 64 == 0) QCoreApplication::processEvents();
    }
    samples.report(state);
}
// Each round adds an answer to the same racer, so a fixed 500 rounds keeps the history equally
// long from run to run.
BENCHMARK(BM_CheckPressWithTheSyncHook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

// The 20-racer store is built once as a template and copied for each round, because a move changes
// the folder and a second one there would no longer be a first copy.
void BM_FirstCopyOfTwentyRacersIntoANewAccount(benchmark::State& state) {
    RacerBench::application();
    RacerUI::QtStoreEnvironment environment;
    const RacerBench::BenchFolder template_("racer-bench-sync-template");
    makeLocalRacers(template_.path(), environment);
    RacerBench::LatencySamples samples;
    int run = 0;
    for (auto _ : state) {
        const RacerBench::BenchFolder folder("racer-bench-sync-copy");
        // `run` is raised here and reused on the next line, so the first round copies to and opens
        // "1", the second "2".
        RacerBench::copyStoreFolder(template_.path(), folder.path() / std::to_string(++run));
        const std::filesystem::path root = folder.path() / std::to_string(run);
        const auto controller = makeController(root, environment, nullptr);
        controller->openCurrentAccount();
        const std::string account = RacerCloudHome::accountDirectoryName(accountKeyA);
        // Only the move is timed; the folder copy, the opening of the local store and the
        // account's directory name are all done before it.
        RacerBench::timeOne(state, samples, [&] { controller->moveTo(account, accountKeyA); });
        if (controller->store()->profileIDs().size() != 20) std::abort();
        // The store is closed and pending work drained before the round ends, since `folder` is
        // destroyed there, after the controller declared below it.
        controller->store()->close();
        RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
    }
    samples.report(state);
}
BENCHMARK(BM_FirstCopyOfTwentyRacersIntoANewAccount)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
