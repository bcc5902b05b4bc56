// The Our Apps catalogue and its pictures, as a grown-up waits for them. On the main thread:
// making the model from a cache of 200 apps at start-up (target at most 2 ms median) and
// taking a 200-app answer with its cache write to a defaults file (at most 5 ms median).
// Off the main thread: a 1024 × 1024 PNG to icon and glow (at most 30 ms median), the glow
// of a 48-pixel icon alone (at most 1 ms) and the QR code of a 100-character link at scale
// 16 (at most 2 ms). Medians and 99th percentiles go out as p50_ms and p99_ms.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>

#include <memory>
#include <string>

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryPromo/PromoCache.h"
#include "OrreryPromo/PromoModel.h"
#include "OrreryUI/OurApps/AppIconCache.h"
#include "OrreryUI/OurApps/QRCode.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using RacerBench::LatencySamples;
using RacerBench::timeOne;

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_our_apps";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

std::vector<OrreryCore::PromotedApp> catalogue(int count, const std::string& variant) {
    std::vector<OrreryCore::PromotedApp> apps;
    for (int i = 0; i < count; ++i) {
        const std::string id = "app-" + std::to_string(i);
        apps.push_back({id, "project-" + std::to_string(i % 7), "Comet Counter " + std::to_string(i) + variant,
                        "Count the comets before they reach the moon, with friends and on your own.",
                        {"macos", "ios", "ipados"}, OrreryCore::Url::parse("https://cdn.example.test/" + id + ".png"),
                        OrreryCore::Url::parse("https://cdn.example.test/" + id + "-header.png"),
                        OrreryCore::Url::parse("https://apps.example.test/app/id" + std::to_string(100000 + i)),
                        std::nullopt, OrreryCore::Url::parse("https://www.example.test/" + id),
                        "com.example." + id,
                        OrreryCore::Url::parse("https://go.example.test/" + id + "/appstore?from=x"), std::nullopt,
                        OrreryCore::Url::parse("https://go.example.test/" + id + "/website?from=x")});
    }
    return apps;
}

// Answers every catalogue request at once with one of two lists of 200 apps, in turn, so
// that each answer is a new list.
class TwoListsTransport final : public OrreryTransport::Transport {
public:
    TwoListsTransport() {
        for (const char* variant : {"", " (new)"}) {
            RavuzUzov::Json::Value apps = RavuzUzov::Json::Value::array();
            for (const auto& app : catalogue(200, variant)) apps.push_back(RavuzUzov::Json::encode(app));
            bodies_.push_back(RavuzUzov::Json::dump(RavuzUzov::Json::Value{{"apps", apps}}));
        }
    }
    QCoro::Task<OrreryTransport::TransportResponse> send(OrreryTransport::OrreryRequest, std::optional<std::filesystem::path>,
                                                         std::stop_token) override {
        const std::size_t which = next_++ % 2;
        co_return OrreryTransport::TransportResponse::make(200, {{"ETag", "\"v" + std::to_string(which) + "\""}},
                                                            bodies_[which]);
    }

private:
    std::vector<std::string> bodies_;
    std::size_t next_ = 0;
};

OrreryTransport::OrreryClient client(std::shared_ptr<OrreryTransport::Transport> transport) {
    return OrreryTransport::OrreryClient(
        OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse("https://api.example.test"), "sumvale-auth"},
        OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "7",
                                   OrreryCore::DistributionChannel{"mac-direct"}, OrreryCore::ClientPlatform::macos},
        std::move(transport), [] { return true; });
}

const std::string cacheKey = "Racer.production.ourApps";

void BM_PromoModelFromCacheOf200Apps(benchmark::State& state) {
    application();
    auto defaults = std::make_shared<OrreryCore::UserDefaults>();
    defaults->setString(cacheKey, *OrreryPromo::encodePromoCache({"\"v1\"", catalogue(200, ""), RavuzUzov::Timestamp{8e8}}));
    const auto base = client(std::make_shared<TwoListsTransport>());
    LatencySamples samples;
    for (auto _ : state) {
        std::shared_ptr<OrreryPromo::PromoModel> model;
        timeOne(state, samples, [&] { model = std::make_shared<OrreryPromo::PromoModel>(base, defaults, cacheKey, false); });
        if (model->apps().size() != 200) state.SkipWithError("the cache was not read");
    }
    samples.report(state);
}
BENCHMARK(BM_PromoModelFromCacheOf200Apps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_PromoModelTakesA200AppAnswer(benchmark::State& state) {
    application();
    RacerBench::BenchFolder folder("our-apps");
    auto defaults = std::make_shared<OrreryCore::UserDefaults>(folder.path() / "UserDefaults.json");
    const auto model = std::make_shared<OrreryPromo::PromoModel>(client(std::make_shared<TwoListsTransport>()), defaults,
                                                                 cacheKey, false);
    LatencySamples samples;
    for (auto _ : state) {
        // From the call to the end of the refresh: the next turn of the loop, the answer
        // decoded, the model updated, the cache written.
        timeOne(state, samples, [&] {
            bool done = false;
            auto waiting = [&]() -> QCoro::Task<> {
                co_await model->load();
                done = true;
            }();
            while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents);
        });
    }
    if (model->apps().size() != 200 || !defaults->contains(cacheKey)) state.SkipWithError("the answer was not taken");
    samples.report(state);
}
BENCHMARK(BM_PromoModelTakesA200AppAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

QByteArray photographPNG(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            line[x] = qRgba((x * 255) / side, (y * 255) / side, ((x ^ y) * 7) & 255, 255 - ((x + y) & 63));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

void BM_IconAndGlowOfA1024PNG(benchmark::State& state) {
    application();
    const QByteArray png = photographPNG(1024);
    LatencySamples samples;
    for (auto _ : state) {
        timeOne(state, samples, [&] {
            const auto icon = OrreryUI::AppIconCache::makeIcon(png);
            if (!icon || !icon->glow) state.SkipWithError("no icon");
        });
    }
    samples.report(state);
}
BENCHMARK(BM_IconAndGlowOfA1024PNG)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_GlowOfA48PixelIcon(benchmark::State& state) {
    application();
    const auto small = OrreryUI::AppIconCache::thumbnail(photographPNG(1024), 48);
    LatencySamples samples;
    for (auto _ : state) {
        timeOne(state, samples, [&] { benchmark::DoNotOptimize(OrreryUI::AppIconCache::glow(*small)); });
    }
    samples.report(state);
}
BENCHMARK(BM_GlowOfA48PixelIcon)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

void BM_QRCodeOfA100CharacterLink(benchmark::State& state) {
    application();
    QString link = QStringLiteral("https://go.example.test/apps/comet-counter/appstore?from=com.tindle.Sumvale.Kerbdash&x=");
    while (link.size() < 100) link += QLatin1Char('a');
    LatencySamples samples;
    for (auto _ : state) {
        timeOne(state, samples, [&] { benchmark::DoNotOptimize(OrreryUI::QRCode::image(link, 16)); });
    }
    samples.report(state);
}
BENCHMARK(BM_QRCodeOfA100CharacterLink)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace
