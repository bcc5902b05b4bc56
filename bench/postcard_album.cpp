// What a child waits for in the postcard album: a page of twelve postcards read from a full
// album with every card's words (course, date, result, spoken caption) and vehicle look, as
// the album's adapter reads them on each reload; and the tap on a postcard to its race's first
// frame: the postcard's race simulated again, its timeline, the scene built over the shipped
// art and the playback's first frame presented.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLocale>

#include <chrono>
#include <memory>

#include "LatencySamples.h"
#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Collections/PostcardAlbum.h"
#include "RacerUI/RaceModel/RaceCourseNames.h"
#include "RacerUI/RaceModel/RacerRacePlayback.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

namespace {

using namespace RacerRendering;

// The standard scene's model behind the renderer interface, without a view.
class AlbumSceneRenderer final : public RaceRenderer {
public:
    explicit AlbumSceneRenderer(const RaceSceneSetup& setup) : scene_(setup, RaceArtwork::standard()) {
        scene_.setSize(QSizeF(900, 650));
    }
    QQuickItem* view() override { return nullptr; }
    FrameCallback& onFrame() override { return scene_.onFrame; }
    QSizeF size() const override { return scene_.size(); }
    void present(const RaceFrame& frame, const RacePresentationOptions& options) override { scene_.present(frame, options); }
    void setActive(bool active) override { scene_.paused = !active; }

private:
    PerspectiveRaceScene scene_;
};

// A racer with a full album over the shipped catalogue; a replay becomes a playback over the
// scene, its first frame presented, as the shell makes it.
struct AlbumHost final : RacerUI::CollectionsHost {
    RavuzUzov::GameContent catalogue = RavuzUzov::loadBundledContent(
        2, RavuzUzov::ResourceBundle(std::string(RACER_SOURCE_DIR) + "/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle"));
    RacerStorage::ProfileState racer{RavuzUzov::Uuid::v4FromBytes({1, 2, 3}),
                                     RacerStorage::ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7,
                                     RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                     RacerStorage::Timestamp{800'000'000}};
    std::shared_ptr<RacerUI::RacerRacePlayback> playback;

    AlbumHost() {
        for (std::size_t i = 0; i < RacerStorage::Postcard::albumCapacity; ++i) {
            RacerStorage::Postcard card;
            RavuzUzov::Uuid::Bytes bytes{9, 9, 9, 9};
            bytes[14] = static_cast<std::uint8_t>(i >> 8);
            bytes[15] = static_cast<std::uint8_t>(i);
            card.id = RavuzUzov::Uuid::v4FromBytes(bytes);
            card.takenAt = RavuzUzov::Timestamp::fromUnixSeconds(1741176000.0 + 3600.0 * static_cast<double>(i));
            const auto& course = catalogue.courses[i % catalogue.courses.size()].course;
            card.eventID = "event-1";
            card.courseID = course.id;
            card.courseVersion = course.version;
            card.seed = 1000 + i;
            card.winsAtStart = static_cast<std::int64_t>(i / 10);
            card.player = {"balanced", {60, 55, 50, 45}, std::nullopt, std::nullopt};
            card.rival = {"speed", {58, 57, 52, 40}, std::nullopt, std::nullopt};
            card.outcome = i % 3 == 0 ? RavuzUzov::RaceOutcome::rivalWin : RavuzUzov::RaceOutcome::playerWin;
            card.marginHundredths = static_cast<std::int64_t>(7 + i);
            racer.album.push_back(card);
        }
    }

    RavuzUzov::RacerTheme theme() const override { return RavuzUzov::RacerTheme::street; }
    const RavuzUzov::GameContent* content() const override { return &catalogue; }
    const RacerStorage::ProfileState* currentProfile() const override { return &racer; }
    std::optional<std::int64_t> experienceLevel() const override { return std::nullopt; }
    void saveSeasonMetadata(const RacerStorage::LocalSeasonMetadata&) override {}
    void saveStickerMetadata(const RacerStorage::LocalStickerMetadata&) override {}
    void playCue(RacerRendering::RacerCue) override {}
    std::string courseName(const std::string& courseID) const override {
        return RacerUI::raceCourseName(courseID, &catalogue, theme());
    }
    std::string vehicleName(const std::string& vehicleID) const override { return vehicleID; }
    void presentPostcardReplay(RacerUI::PostcardReplay replay) override {
        auto renderer = std::make_unique<AlbumSceneRenderer>(replay.setup);
        playback = RacerUI::makeRacePlayback(replay.profileID, replay.postcardID, std::move(replay.timeline),
                                             std::move(replay.setup), replay.playerBody, {}, std::move(renderer), {});
    }
};

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_postcard_album";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return app;
}

// A page of twelve with every card's words and look, from a full album; pages in turn.
void BM_AlbumPage(benchmark::State& state) {
    application();
    AlbumHost host;
    RacerUI::CollectionsModel model(host);
    RacerBench::LatencySamples samples;
    std::int64_t page = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto* card : model.albumPostcards(page)) {
            benchmark::DoNotOptimize(model.postcardCourseName(*card));
            benchmark::DoNotOptimize(model.postcardDateText(*card));
            benchmark::DoNotOptimize(RacerUI::postcardResultText(*card));
            benchmark::DoNotOptimize(model.postcardCaption(*card));
            benchmark::DoNotOptimize(model.postcardVehicleLook(*card));
        }
        samples.add(state, std::chrono::steady_clock::now() - start);
        page = (page + 1) % 20;
    }
    samples.report(state);
}
BENCHMARK(BM_AlbumPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The tap on a postcard to its first presented frame; the playback of the tap before is
// released outside the timing.
void BM_PlayPostcard(benchmark::State& state) {
    application();
    AlbumHost host;
    RacerUI::CollectionsModel model(host);
    RacerBench::LatencySamples samples;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto id = host.racer.album[next].id;
        const auto start = std::chrono::steady_clock::now();
        model.playPostcard(id);
        samples.add(state, std::chrono::steady_clock::now() - start);
        if (!host.playback) state.SkipWithError("the postcard did not play");
        host.playback.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        next = (next + 37) % host.racer.album.size();
    }
    samples.report(state);
}
BENCHMARK(BM_PlayPostcard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
