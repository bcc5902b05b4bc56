// The sticker book's math page, which the book recomputes on every change of the racer, for a
// racer with 200 earned stickers (a reload's level) and with the store's maximum of 10,000
// (every rung a ladder can reach, the seasons' endless ladders filling the rest); and a sticker
// moment shown as a card comes on screen, with its save through the session, over a real store
// whose racer already answered 10,000 problems, in a folder under TMPDIR (memory with
// TMPDIR=/dev/shm). Each moment is timed on its own: the counters give its median and 99th
// percentile.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "StoreFixtures.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Collections/StickerBook.h"
#include "RacerUI/Kit/GroupedNumberText.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;
using RacerUI::RacerShellModel;
using RavuzUzov::Uuid;

// Every rung a ladder reaches before its arithmetic would overflow, at most `limit`.
std::vector<std::string> ladderKeys(const RavuzUzov::StickerDefinition& sticker, std::size_t limit) {
    std::vector<std::string> out;
    std::int64_t rung = 0;
    while (out.size() < limit) {
        const auto next = sticker.nextRung(rung);
        if (!next) break;
        rung = *next;
        out.push_back(sticker.rungID(rung));
    }
    return out;
}

// `count` earned keys: the lowest rungs of every sticker in turn, round after round.
ProfileState racerWithStickers(std::size_t count) {
    const auto& stickers = RacerBench::shippedContent().depth->stickers;
    std::vector<std::vector<std::string>> ladders;
    for (const auto& sticker : stickers) ladders.push_back(ladderKeys(sticker, count));
    ProfileState racer;
    for (std::size_t round = 0; racer.stickers.size() < count; ++round) {
        bool added = false;
        for (const auto& keys : ladders) {
            if (round < keys.size() && racer.stickers.size() < count) {
                racer.stickers.emplace(keys[round], RavuzUzov::Timestamp{800'000'000.0 + static_cast<double>(round)});
                added = true;
            }
        }
        if (!added) break;
    }
    return racer;
}

void BM_StickerCellsMathPage(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto racer = racerWithStickers(count);
    const auto& content = RacerBench::shippedContent();
    std::size_t cells = 0;
    for (auto _ : state) {
        const RacerUI::StickerBook book(RavuzUzov::RacerTheme::street, &content, &racer, RacerUI::GroupedNumberWriter());
        const auto page = book.cells(RavuzUzov::StickerPage::math);
        cells = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["earned"] = static_cast<double>(racer.stickers.size());
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_StickerCellsMathPage)->Arg(200)->Arg(10'000)->Unit(benchmark::kMillisecond);

constexpr int kAnsweredProblems = 10'000;

// The shell model over the store and its session; the folder goes with it.
struct MomentFixture {
    RacerBench::BenchFolder folder{"racer-stickers"};
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStore> store;
    std::shared_ptr<RacerProfileSession> session;
    std::unique_ptr<RacerShellModel> model;
    Uuid racer;

    MomentFixture() {
        RacerBench::application();
        racer = RacerBench::makePracticeStore(folder.path() / "main", kAnsweredProblems);
        store = RacerBench::openStore(folder.path() / "main", environment);
        model = std::make_unique<RacerShellModel>(
            RavuzUzov::RacerTheme::street,
            std::make_unique<RacerUI::RacerSoundHost>(RavuzUzov::RacerTheme::street,
                                                      std::make_unique<RacerUI::RecordingAudio>()));
        model->setContent(RacerBench::shippedContent());
        session = std::make_shared<RacerProfileSession>(*store, model->access());
        session->selectProfile(racer);
        model->setStore(std::shared_ptr<RacerStore>(store.get(), [](RacerStore*) {}));
        model->setSession(session);
        model->setLoadState(RacerShellModel::LoadState::ready());
        model->loadDurableState();
        RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
    }
    ~MomentFixture() {
        model->setSession(nullptr);
        model->setStore(nullptr);
        session.reset();
        RacerBench::closeStore(store);
    }
};

void BM_ShowStickerMoment(benchmark::State& state) {
    static MomentFixture* shared = nullptr;
    if (!shared) {
        shared = new MomentFixture();
        std::atexit([] {
            delete shared;
            shared = nullptr;
        });
    }
    auto& collections = shared->model->collections();
    LatencySamples samples;
    for (auto _ : state) {
        // Five stickers wait, as after a lucky answer: the card takes three.
        LocalStickerMetadata queue;
        queue.waiting[shared->racer] = {"answers-10", "answers-50", "races-1", "wins-1", "level-2"};
        collections.setStickerMetadata(queue);
        const auto moment = collections.pendingStickerMoment();
        if (!moment) {
            state.SkipWithError("no moment to show");
            break;
        }
        RacerBench::timeOne(state, samples, [&] { collections.showStickerMoment(*moment); });
        collections.closeStickerMoment(*moment);
        QCoreApplication::processEvents();
    }
    samples.report(state);
}
BENCHMARK(BM_ShowStickerMoment)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
