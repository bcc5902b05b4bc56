// The save choice screen's first frame: a racer who has answered 10,000 problems (made once
// per run in memory, through a profile session on the sync controller's own store) whose head
// lists three competing saves. Each iteration makes the screen's view in an offscreen 780 × 600
// window (the choice sheet's size), binds its presenter to the controller under a grown-up's
// grant, lets it read the saves and takes one grab of the window; removing the view is not
// timed. The first opening compiles the view and is reported on its own. The target is at most
// 50 ms median.

// The rule headers come before Qt's: its keyword macro `slots` would rewrite a member name.
#include "StoreFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "LatencySamples.h"
#include "QuickBench.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/RacerSyncViews/SaveChoicePresenter.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerStorage;
using RavuzUzov::Uuid;

constexpr int kAnsweredProblems = 10'000;

RacerStoreOptions quietOptions() {
    RacerStoreOptions options;
    options.logger.emplace(RacerStore::loggerName, "bench", nullptr, std::make_shared<RacerBench::SilentSystemLog>());
    return options;
}

// The racer's head moved to three saves made on it, each a little different.
void threeCompetingSaves(RacerStore& store, const Uuid& racer) {
    auto& random = OrreryCore::SecureRandomSource::shared();
    const ProfileState base = store.liveState(racer);
    const auto head = store.index().heads.at(racer).revisionID;
    std::vector<ProfileRevision> revisions;
    for (int n = 0; n < 3; ++n) {
        ProfileState state = base;
        state.settings.name = "Mia " + std::to_string(n + 1);
        revisions.push_back(store.makeRevision(state, {head}, Uuid::v4(random)));
    }
    auto transaction = store.transaction();
    for (const auto& revision : revisions) store.insertRevision(revision, false, transaction);
    const std::string text = StorageCodec::encodeValue(
        StoredHead{revisions[0].id, {revisions[0].id, revisions[1].id, revisions[2].id}, std::nullopt});
    transaction.write(StoreKeys::key(StoreKeys::head, racer), Bytes(text.begin(), text.end()));
    store.commit(transaction);
}

void BM_SaveChoiceFirstFrame(benchmark::State& state) {
    ::setenv("RACER_UNDER_TESTS", "1", 1);
    RacerBench::quickApplication();
    const RacerBench::BenchFolder folder("racer-bench-save-choice", RacerBench::buildFolderBase());
    RacerUI::QtStoreEnvironment environment;
    AdultAccessController access;
    const auto controller = std::make_shared<RacerSyncController>(
        RacerCloudHome{folder.path(), RacerStore::kerbContainer, "RacerProfiles-v1"},
        RacerDeviceIdentity(std::nullopt, "Bench"), nullptr, RacerBench::shippedContent(), environment.environment(),
        nullptr, RacerSyncTiming{}, quietOptions(), &access);
    controller->openCurrentAccount();
    RacerStore& store = *controller->store();
    Uuid racer;
    {
        RacerProfileSession session(store, access);
        racer = session
                    .createProfile(ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7,
                                   access.grant(AdultScope::app()))
                    .id;
        session.selectProfile(racer);
        RacerBench::answerProblems(session, racer, kAnsweredProblems, RavuzUzov::PracticeSelection::allCases().front());
    }
    threeCompetingSaves(store, racer);
    if (controller->competingSaves(racer).size() != 3) {
        state.SkipWithError("the racer has no three competing saves");
        return;
    }

    QQmlEngine engine;
    RacerUI::installRacerKit(engine);
    QQmlComponent component(&engine);
    component.setData("import RacerUI\nRacerSaveChoiceView { anchors.fill: parent }", QUrl("qrc:/save-choice-bench.qml"));
    QQuickWindow window;
    window.resize(780, 600);
    window.show();
    RacerBench::settle();
    (void)window.grabWindow();
    const AdultGrant grant = access.grant(AdultScope::profile(racer));

    RacerBench::LatencySamples samples;
    bool warm = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext())));
        if (!view) {
            state.SkipWithError(component.errorString().toStdString().c_str());
            break;
        }
        view->setParentItem(window.contentItem());
        component.completeCreate();
        auto* presenter = qobject_cast<RacerUI::SaveChoicePresenter*>(view->property("presenter").value<QObject*>());
        RacerUI::SaveChoiceInputs inputs;
        inputs.sync = RacerUI::RacerSyncViews::saveChoiceSync(controller, racer, grant);
        inputs.modelName = [] { return std::optional<QString>(QStringLiteral("Mia")); };
        presenter->bind(std::move(inputs));
        presenter->appeared();
        const QImage frame = window.grabWindow();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(frame.constBits());
        if (presenter->cards().size() != 3) {
            state.SkipWithError("the screen does not show three cards");
            break;
        }
        if (warm) {
            samples.add(state, elapsed);
        } else {
            state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
            state.counters["firstMs"] = std::chrono::duration<double, std::milli>(elapsed).count();
            warm = true;
        }
        state.PauseTiming();
        view.reset();
        RacerBench::settle();
        state.ResumeTiming();
    }
    samples.report(state);
    controller->closeNow();
    store.close();
    RacerStore::backupQueue().sync([] {});
    QCoreApplication::processEvents();
}
BENCHMARK(BM_SaveChoiceFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(41);

}  // namespace
