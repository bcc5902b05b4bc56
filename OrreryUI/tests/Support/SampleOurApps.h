#pragma once
// A catalogue for the Our Apps pictures and benchmarks: the back end's stand-in on loopback
// serving a list of apps and their icons (drawn here, one colour and shape each), the real
// catalogue model over a client to it, with its cache in a temporary folder. `prepare` puts
// it in a state: "cards" (listed, icons in memory), "placeholder" (the answer held), "empty",
// "unavailable" (offline with nothing known). Icons are fetched one by one before the window
// shows, so each picture is the same on every run. Needs RACER_UNDER_TESTS=1 (icons over
// http on loopback).

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include <QCoroTask>

#include "OrreryCore/UserDefaults.h"
#include "OrreryPromo/PromoModel.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryUI/OurApps/AppIconCache.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryUI::TestSupport {

struct SampleOurApps {
    struct Entry {
        std::string id, name, description;
        std::vector<std::string> platforms;
        QColor colour;
        bool store = true, testflight = false, website = true;
        std::string bundleID;
    };

    OrreryStandIn::OrreryStandIn standIn;
    QTemporaryDir folder;
    std::shared_ptr<bool> online = std::make_shared<bool>(true);
    std::shared_ptr<OrreryPromo::PromoModel> model;

    static std::vector<Entry> entries(int count = 5) {
        const std::vector<Entry> named{
            {"kerbdash", "Sumvale: Kerb Dash", "Race through the streets with sums: every right answer fills the meter.",
             {"macos", "ios", "ipados"}, QColor(244, 196, 94), true, false, true, "com.tindle.Sumvale.Kerbdash"},
            {"orbitdash", "Sumvale: Orbit Dash", "The same races among the planets, with rockets in place of cars.",
             {"macos", "ios", "visionos"}, QColor(80, 110, 230), true, true, true, "com.tindle.Sumvale.Orbitdash"},
            {"comet", "Comet Count", "Counting with comets for the youngest.", {"ios", "ipados"}, QColor(220, 70, 90), true,
             false, true, ""},
            {"tally", "Tally Trail", "", {"macos", "tvos"}, QColor(60, 170, 120), true, true, false, ""},
            {"quill", "Quill and Ink: a very long name for a writing app that wraps",
             "Letters traced with a finger, then written from memory, one word a day.",
             {"visionos", "watchos", "macos"}, QColor(150, 90, 200), false, false, true, ""},
        };
        std::vector<Entry> list;
        for (int index = 0; index < count; ++index) {
            Entry entry = named[static_cast<std::size_t>(index) % named.size()];
            if (index >= static_cast<int>(named.size())) {
                entry.id += "-" + std::to_string(index);
                entry.bundleID.clear();
            }
            list.push_back(entry);
        }
        return list;
    }

    static std::string iconPNG(QColor colour, int side = 128) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour.lighter(160));
        painter.drawEllipse(QRectF(side * 0.22, side * 0.22, side * 0.56, side * 0.56));
        painter.setBrush(colour.darker(170));
        painter.drawRect(QRectF(0, side * 0.78, side, side * 0.22));
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(image);
        return bytes.toStdString();
    }

    std::string iconAddress(const Entry& entry) const { return standIn.baseAddress() + "/icons/" + entry.id + ".png"; }

    RavuzUzov::Json::Value list(const std::vector<Entry>& apps) const {
        auto array = RavuzUzov::Json::Value::array();
        for (const Entry& entry : apps) {
            RavuzUzov::Json::Value app{{"id", entry.id},
                                       {"project", entry.id},
                                       {"name", entry.name},
                                       {"shortDescription", entry.description},
                                       {"platforms", entry.platforms},
                                       {"iconURL", iconAddress(entry)}};
            if (entry.store) app["appStoreURL"] = "https://apps.apple.com/app/" + entry.id + "/id10" + std::to_string(array.size());
            if (entry.testflight) app["testflightURL"] = "https://testflight.apple.com/join/" + entry.id;
            if (entry.website) app["websiteURL"] = "https://" + entry.id + ".example/";
            if (!entry.bundleID.empty()) app["bundleID"] = entry.bundleID;
            array.push_back(app);
        }
        return array;
    }

    void makeModel() {
        OrreryTransport::OrreryClient client(
            OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse(standIn.baseAddress()), "sumvale-auth"},
            OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "7",
                                       OrreryCore::DistributionChannel{"mac-direct"}, OrreryCore::ClientPlatform::macos},
            std::make_shared<OrreryTransport::QtNetworkTransport>(), [online = online] { return *online; });
        model = std::make_shared<OrreryPromo::PromoModel>(
            std::move(client), std::make_shared<OrreryCore::UserDefaults>(folder.filePath("defaults.json").toStdString()),
            "Racer.production.ourApps", false);
    }

    // Fetches each icon into the process's cache, one at a time.
    void fetchIcons(const std::vector<Entry>& apps) {
        for (const Entry& entry : apps) {
            standIn.scriptAnswer(OrreryStandIn::CannedAnswer{200, {{"Content-Type", "image/png"}}, iconPNG(entry.colour)});
            QCoro::waitFor(AppIconCache::shared().icon(QUrl(QString::fromStdString(iconAddress(entry)))));
        }
    }

    void prepare(const std::string& state, int count = 5) {
        makeModel();
        const auto apps = entries(count);
        if (state == "placeholder") {
            standIn.holdRequests("GET", "/apps");
            return;
        }
        if (state == "unavailable") {
            *online = false;
            QCoro::waitFor(model->load());
            return;
        }
        if (state == "empty") {
            standIn.setApps(RavuzUzov::Json::Value::array());
        } else {
            fetchIcons(apps);
            standIn.setApps(list(apps));
        }
        QCoro::waitFor(model->load());
    }
};

}  // namespace OrreryUI::TestSupport
