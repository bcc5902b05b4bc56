// The Grown-ups area's first frames, offscreen on the software renderer in a 1280 × 800 window
// over 20 racers with a sync controller: the page list right after the grown-up question is
// answered (the visit's token arrives and the route turns to the area, which is built, bound and
// drawn), the saved-data page opened from the list, and the Our Apps page with 50 apps whose
// list and icons are in memory (the catalogue model over the back end's stand-in, run with
// RACER_UNDER_TESTS=1), and the Support page reached through the question with the page already
// chosen. Each iteration times the change and one grab of the window; going back
// is not timed. The target of each is at most 100 ms median, a tenth of the one-second cold
// start.

#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerStorage/TestSupport/FakeSyncController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <QTemporaryDir>

#include "LatencySamples.h"
#include "OrreryAccount/AccountStore.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "RacerServices/RacerAccount.h"
#include "RacerUI/Shell/ServicesAccount.h"
#include "OrreryUI/tests/Support/SampleOurApps.h"
#include "QuickBench.h"
#include "RacerUI/AppServices/RacerAudioControl.h"
#include "RacerUI/GrownUps/AdultSettingsPresenter.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Shell/RacerShellScreens.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

void application() { RacerBench::quickApplication(); }

RacerStorage::ProfileState racer(int n) {
    char id[40];
    std::snprintf(id, sizeof id, "6A1D52C2-0F8E-4C55-9E3B-%012d", n);
    return RacerStorage::ProfileState(*RavuzUzov::Uuid::parse(id),
                                      RacerStorage::ProfileSettings("Racer " + std::to_string(n), "avatar-3",
                                                                    RavuzUzov::AgeBand::sevenToNine),
                                      42, RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                      RacerStorage::Timestamp{800'000'000});
}

// The shell's frame in a window over a model with 20 racers, the first current, and a sync
// controller; the area's presenters are bound to a grant as the window binds them.
struct AreaWindow {
    RacerShellModel model{RavuzUzov::RacerTheme::street,
                          std::make_unique<RacerSoundHost>(RavuzUzov::RacerTheme::street, std::make_unique<RecordingAudio>())};
    RacerShellScreens screens;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;

    AreaWindow() {
        model.setContent(RavuzUzov::loadBundledContent(
            2, RavuzUzov::ResourceBundle(std::string(RACER_SOURCE_DIR) + "/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle")));
        std::vector<RacerStorage::ProfileState> racers;
        for (int n = 1; n <= 20; ++n) racers.push_back(racer(n));
        model.setLoadState(RacerShellModel::LoadState::ready());
        model.setIntroCompleted(true);
        model.setProfiles(racers);
        model.setProfile(racers.front());
        model.setSync(std::make_shared<RacerStorage::FakeSyncController>(
            RacerStorage::RacerCloudHome{"/nonexistent", "iCloud.bench", "LocalProfiles-v1"}));
        screens.setModel(&model);
        screens.setWidth(1280);
        QObject::connect(&screens, &RacerShellScreens::grownUpsBindRequested, &screens, [this](QObject* presenter) {
            if (auto* area = qobject_cast<AdultSettingsPresenter*>(presenter)) {
                area->bind(&model.grownUps(), model.access().grant(RacerStorage::AdultScope::app()), model.profile()->id);
            }
        });
        installRacerKit(engine);
        engine.setInitialProperties({{"screens", QVariant::fromValue(&screens)}});
        engine.loadData(R"(
            import QtQuick
            import QtQuick.Window
            import RacerUI
            Window {
                id: shown
                required property RacerShellScreens screens
                width: 1280
                height: 800
                visible: true
                color: RacerPalette.night
                RacerShellFrame { anchors.fill: parent; screens: shown.screens }
            }
        )");
        window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    }

    // The question answered: the token is held and the route is the area's.
    QImage openArea() {
        screens.setHasGrownUps(true);
        model.setRoute(RacerRoute::adult);
        return window->grabWindow();
    }
    void leaveArea() {
        model.setRoute(RacerRoute::home);
        screens.setHasGrownUps(false);
        screens.setGrownUpsPage(QString());
        (void)window->grabWindow();
        QCoreApplication::processEvents();
    }
};

void BM_GrownUpsListFirstFrame(benchmark::State& state) {
    application();
    AreaWindow area;
    if (!area.window) {
        state.SkipWithError("the window did not load");
        return;
    }
    (void)area.window->grabWindow();
    (void)area.openArea();  // warms the symbols
    area.leaveArea();

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QImage frame = area.openArea();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        area.leaveArea();
        state.ResumeTiming();
    }
    samples.report(state);
}
BENCHMARK(BM_GrownUpsListFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_SavedDataPageFirstFrame(benchmark::State& state) {
    application();
    AreaWindow area;
    if (!area.window) {
        state.SkipWithError("the window did not load");
        return;
    }
    (void)area.openArea();
    area.screens.setGrownUpsPage(QStringLiteral("saves"));  // warms the page's symbols
    (void)area.window->grabWindow();
    area.screens.setGrownUpsPage(QString());
    (void)area.window->grabWindow();

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        area.screens.setGrownUpsPage(QStringLiteral("saves"));
        const QImage frame = area.window->grabWindow();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        area.screens.setGrownUpsPage(QString());
        (void)area.window->grabWindow();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    samples.report(state);
}
BENCHMARK(BM_SavedDataPageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The Support page asked for from the Help menu: from the grown-up question answered (the
// token arrives with the page already chosen) to the first frame of the page with the
// diagnostics screen in the game's look, over the account wiring made without support options.
void BM_SupportPageFirstFrame(benchmark::State& state) {
    application();
    AreaWindow area;
    if (!area.window) {
        state.SkipWithError("the window did not load");
        return;
    }
    QTemporaryDir folder;
    auto defaults = std::make_shared<OrreryCore::UserDefaults>(folder.filePath("defaults.json").toStdString());
    OrreryTransport::OrreryClient client(
        OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse("http://127.0.0.1:9"), "com.tindle.sumvale.kerbdash.auth"},
        OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "1", {"mac-direct"}, OrreryCore::ClientPlatform::macos},
        std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return false; });
    auto model = OrreryAccount::AccountModel::create(
        {std::move(client), std::make_shared<OrreryAccount::InMemoryAccountStore>(), defaults,
         OrreryAccount::AccountModel::Storage("Racer.bench"),
         OrreryCore::DeviceDescription{"DEVICEID-0123456789", "Linux", "Debian 12", "en_GB"}, nullptr, "Sumvale", {}, {},
         true, {}, {}});
    area.model.setAccount(std::make_shared<ServicesAccount>(std::make_shared<RacerServices::RacerAccount>(
        std::move(model), OrreryCore::DiagnosticLogStore::make({}), defaults, std::nullopt, "Racer.bench")));
    area.screens.setGrownUpsPage(QStringLiteral("support"));
    (void)area.openArea();  // warms the page's symbols and fonts
    area.leaveArea();

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        area.screens.setGrownUpsPage(QStringLiteral("support"));
        const QImage frame = area.openArea();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        area.leaveArea();
        state.ResumeTiming();
    }
    samples.report(state);
}
BENCHMARK(BM_SupportPageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_OurAppsPageFirstFrame(benchmark::State& state) {
    application();
    OrreryUI::TestSupport::SampleOurApps catalogue;
    catalogue.prepare("cards", 50);
    if (catalogue.model->visibleApps().size() != 50) {
        state.SkipWithError("the catalogue did not load");
        return;
    }
    AreaWindow area;
    if (!area.window) {
        state.SkipWithError("the window did not load");
        return;
    }
    area.model.setOurApps(catalogue.model);
    (void)area.openArea();
    area.screens.setGrownUpsPage(QStringLiteral("ourApps"));  // warms the screen's types and symbols
    (void)area.window->grabWindow();
    area.screens.setGrownUpsPage(QString());
    (void)area.window->grabWindow();

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        area.screens.setGrownUpsPage(QStringLiteral("ourApps"));
        const QImage frame = area.window->grabWindow();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        // The cards below the first rows come over the next frames, and the refresh each
        // appearance starts ends, while the grown-up looks at the page.
        for (int frame = 0; frame < 30; ++frame) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            (void)area.window->grabWindow();
        }
        area.screens.setGrownUpsPage(QString());
        (void)area.window->grabWindow();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    samples.report(state);
}
BENCHMARK(BM_OurAppsPageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
