// The kept backups card of the grown-ups' saved-data page, built as the page builds it: 20
// racers, each the racer who has answered 10,000 problems (made once per run in memory through
// a profile session on the sync controller's own store, then given to the others), each with
// three saves kept as backups after a grown-up chose a fourth. Each iteration binds a new card
// to the controller's reads and takes the sections the view shows. The target is at most 30 ms
// median. The choices left the heads out of the store's cache of decoded heads (the game
// fills it at once when a racer changes): the first card decodes them, "first_ms".

// The rule headers come before Qt's: its keyword macro `slots` would rewrite a member name.
#include "StoreFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "LatencySamples.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/RacerSyncViews/KeptBackupsCardPresenter.h"
#include "RacerUI/RacerSyncViews/SyncViewsHost.h"
#include "RacerUI/RacerSyncViews/SyncViewsModel.h"

namespace {

using namespace RacerStorage;
using RavuzUzov::Uuid;
using RacerUI::RacerSyncViews::SyncViewsProfile;

constexpr int kAnsweredProblems = 10'000;
constexpr int kRacers = 20;

RacerStoreOptions quietOptions() {
    RacerStoreOptions options;
    options.logger.emplace(RacerStore::loggerName, "bench", nullptr, std::make_shared<RacerBench::SilentSystemLog>());
    return options;
}

// The shell's reads of the controller, as the game's host makes them; the rest answers empty.
class ControllerHost final : public RacerUI::RacerSyncViews::SyncViewsHost {
public:
    ControllerHost(std::shared_ptr<RacerSyncController> controller, std::vector<SyncViewsProfile> profiles)
        : controller_(std::move(controller)), profiles_(std::move(profiles)) {}

    RavuzUzov::RacerTheme theme() const override { return RavuzUzov::RacerTheme::street; }
    std::vector<SyncViewsProfile> profiles() const override { return profiles_; }
    std::optional<QString> syncNotice() const override { return std::nullopt; }
    void setSyncNotice(std::optional<QString>) override {}
    bool hasSync() const override { return true; }
    RacerSyncStatus status() const override { return controller_->status(); }
    RacerProfileSyncStatus profileStatus(const Uuid& id) const override { return controller_->profileStatus(id); }
    std::int64_t profilesWaitingForUpdate() const override { return controller_->profilesWaitingForUpdate(); }
    std::optional<RacerAccountNotice> accountNotice() const override { return controller_->accountNotice(); }
    std::vector<RacerSaveSummary> competingSaves(const Uuid& id) const override {
        return controller_->competingSaves(id);
    }
    std::vector<Uuid> allKeptBackups() const override { return controller_->allKeptBackups(); }
    std::vector<RacerKeptBackup> keptBackups(const Uuid& id) const override { return controller_->keptBackups(id); }
    std::vector<std::pair<Uuid, std::vector<RacerKeptBackup>>> keptBackupLists() const override {
        return controller_->keptBackupLists();
    }
    std::optional<RacerSaveSummary> currentSave(const Uuid& id) const override { return controller_->currentSave(id); }
    std::vector<RacerSetAsideAccount> setAsideAccounts() const override { return {}; }
    void syncAllNow() override {}
    void dismissAccountNotice() override {}
    void restoreBackup(const Uuid&, const Uuid&, const Uuid&, const AdultGrant&) override {}
    Uuid copySetAsideProfile(const std::string&, const Uuid& id, const AdultGrant&) override { return id; }

private:
    std::shared_ptr<RacerSyncController> controller_;
    std::vector<SyncViewsProfile> profiles_;
};

// The racer's head moved to four saves of `played`, each a little different; a grown-up keeps
// the first, and the store keeps the other three as backups.
void keepThreeBackups(RacerSyncController& controller, RacerStore& store, AdultAccessController& access,
                      const Uuid& racer, ProfileState played) {
    auto& random = OrreryCore::SecureRandomSource::shared();
    const auto head = store.index().heads.at(racer).revisionID;
    played.id = racer;
    std::vector<ProfileRevision> revisions;
    for (int n = 0; n < 4; ++n) revisions.push_back(store.makeRevision(played, {head}, Uuid::v4(random)));
    auto transaction = store.transaction();
    std::set<Uuid> candidates;
    std::vector<Uuid> ids;
    for (const auto& revision : revisions) {
        store.insertRevision(revision, false, transaction);
        candidates.insert(revision.id);
        ids.push_back(revision.id);
    }
    const std::string text = StorageCodec::encodeValue(StoredHead{revisions[0].id, ids, std::nullopt});
    transaction.write(StoreKeys::key(StoreKeys::head, racer), Bytes(text.begin(), text.end()));
    store.commit(transaction);
    controller.choose(racer, revisions[0].id, candidates, access.grant(AdultScope::profile(racer)));
}

void BM_KeptBackupsCardWith20Racers(benchmark::State& state) {
    RacerBench::application();
    const RacerBench::BenchFolder folder("racer-bench-kept-backups", RacerBench::buildFolderBase());
    RacerUI::QtStoreEnvironment environment;
    AdultAccessController access;
    const auto controller = std::make_shared<RacerSyncController>(
        RacerCloudHome{folder.path(), RacerStore::kerbContainer, "RacerProfiles-v1"},
        RacerDeviceIdentity(std::nullopt, "Bench"), nullptr, RacerBench::shippedContent(), environment.environment(),
        nullptr, RacerSyncTiming{}, quietOptions(), &access);
    controller->openCurrentAccount();
    RacerStore& store = *controller->store();
    const AdultGrant grant = access.grant(AdultScope::app());
    std::vector<SyncViewsProfile> profiles;
    {
        RacerProfileSession session(store, access);
        for (int i = 0; i < kRacers; ++i) {
            const std::string name = "Racer " + std::to_string(i + 1);
            const Uuid id =
                session.createProfile(ProfileSettings(name, "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7, grant).id;
            profiles.push_back({id, QString::fromStdString(name)});
        }
        session.selectProfile(profiles.front().id);
        RacerBench::answerProblems(session, profiles.front().id, kAnsweredProblems,
                                   RavuzUzov::PracticeSelection::allCases().front());
    }
    const ProfileState played = store.liveState(profiles.front().id);
    for (const auto& profile : profiles) {
        ProfileState copy = played;
        copy.settings.name = profile.name.toStdString();
        keepThreeBackups(*controller, store, access, profile.id, copy);
    }

    ControllerHost host(controller, profiles);
    RacerUI::RacerSyncViews::SyncViewsModel model(host);
    RacerBench::LatencySamples samples;
    std::size_t backups = 0;
    double first_ms = -1;  // the first card, before anything it read is kept
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RacerUI::RacerSyncViews::KeptBackupsCardPresenter card;
        card.bind(&model, grant);
        const QVariantList sections = card.sections();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(sections.constData());
        backups = 0;
        for (const auto& entry : card.entries()) backups += entry.backups.size();
        if (card.entries().size() != kRacers || backups != 3 * kRacers) {
            state.SkipWithError("the card does not list 20 racers with three backups each");
            break;
        }
        if (first_ms < 0) first_ms = std::chrono::duration<double, std::milli>(elapsed).count();
        samples.add(state, elapsed);
    }
    samples.report(state);
    state.counters["first_ms"] = first_ms;
    state.counters["backups"] = static_cast<double>(backups);
    controller->closeNow();
    store.close();
    RacerStore::backupQueue().sync([] {});
    QCoreApplication::processEvents();
}
BENCHMARK(BM_KeptBackupsCardWith20Racers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(41);

}  // namespace
