// Shows the looks' views over sample racers on the shipped catalogue, one page at a time:
// the garage's tab switch at three widths (the default page "tabs"), a sheet of vehicles in
// their looks ("art"), the cosmetic tiles of a vehicle and a profile slot ("tiles"), a swatch
// of every slot ("swatches"), the Customize hero for each offer and with its pill ("hero"), the
// racer's avatar in every frame style ("avatars"), the profile stage of every category
// ("stage") and every piece of the racer's style drawn from sample cosmetics ("style"). With --screenshot <file> it renders the page offscreen once and saves it as a PNG;
// --theme space shows the space edition, --width and --height size the window, --compact and
// --text-scale set the window's layout flags.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Looks/LooksHost.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RavuzUzov/Base/JsonRawValues.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

// Refers to the QML module's plugin by name, since a static link can otherwise drop it and leave
// the pages unable to import its types.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using RacerRendering::RaceVehicleLook;
using RavuzUzov::CosmeticSlot;

// The content is loaded on the first call and kept for the whole run, so addresses into it stay
// valid; GalleryHost::content hands one out. The helpers below dereference its depth part, so the
// loaded content has to have one.
const RavuzUzov::GameContent& content() {
    static const auto loaded = RavuzUzov::loadCurrentContent();
    return loaded;
}

// Writes n as twelve zero-padded hex digits at the end of a fixed ID, so a run repeats the same
// IDs: 1 ends in 000000000001 and 0x700 in 000000000700.
RavuzUzov::Uuid galleryID(int n) {
    return *RavuzUzov::Uuid::parse(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 16, QLatin1Char('0')).toStdString());
}

// A racer past the opening wins with the starter car and coins to spend.
RacerStorage::ProfileState sampleRacer(std::int64_t coins = 2000) {
    RacerStorage::ProfileState racer(galleryID(1), RacerStorage::ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                                     42, RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                     RacerStorage::Timestamp{800'000'000});
    racer.completedWins = 4;
    // The empty entry is what makes the car owned, as ownedVehicleIDs reads just the keys. The
    // selected ID on the next line has to be one of them.
    racer.economy.vehicles["balanced"] = {};
    racer.selectedVehicleID = "balanced";
    // The balance is kept in sixteenths of a coin, so the default 2000 coins are stored as 32000
    // units.
    racer.economy.availablePointsUnits = coins * 16;
    return racer;
}

// The shell as the looks see it, with a sample racer on the Customize tab; nothing is saved.
struct GalleryHost final : RacerUI::LooksHost {
    // Street until main's sample() sets the chosen edition, which it does each time before it
    // hands the sample out.
    RavuzUzov::RacerTheme edition = RavuzUzov::RacerTheme::street;
    std::optional<RacerStorage::ProfileState> racer = sampleRacer();
    std::vector<RacerStorage::ProfileState> none;
    // Counts up for newOperationID. Starting at 0x700 keeps these IDs apart from the racer's, made
    // from 1, and the pill event's, made from 0x99.
    int operations = 0x700;

    // No command path is offered; main poses a sample by changing racer directly instead.
    RacerUI::ProfileCommandPath* commandPath() override { return nullptr; }
    bool reloadDurableState() override { return true; }
    // Points at the host's own racer and not at a copy, so a change main makes later is what the
    // next call shows.
    const RacerStorage::ProfileState* currentProfile() const override { return racer ? &*racer : nullptr; }
    std::string errorMessage(const std::exception& e) const override { return e.what(); }
    void setError(std::optional<std::string>) override {}
    RavuzUzov::Uuid newOperationID() override { return galleryID(operations++); }
    // The leading :: reaches the loader function above; without it the name would find this member
    // instead.
    const RavuzUzov::GameContent* content() const override { return &::content(); }
    RavuzUzov::RacerTheme theme() const override { return edition; }
    bool isCustomizeTabShown() const override { return true; }
    // Follows the racer's selection, which setGarageFocus changes, so the focus needs no field of
    // its own.
    std::optional<std::string> focusedVehicleID() const override { return racer ? racer->selectedVehicleID : std::nullopt; }
    std::vector<std::string> ownedVehicleIDs() const override {
        std::vector<std::string> out;
        if (racer) {
            // Having an entry is enough to count as owned; the levels in it are not looked at.
            for (const auto& [id, levels] : racer->economy.vehicles) out.push_back(id);
        }
        return out;
    }
    std::string vehicleName(const std::string& vehicleID) const override { return vehicleID; }
    void setGarageFocus(const std::string& vehicleID, const std::optional<RavuzUzov::Uuid>&, bool) override {
        if (racer) racer->selectedVehicleID = vehicleID;
    }
    const std::vector<RacerStorage::ProfileState>& listedProfiles() const override { return none; }
    void playCue(RacerRendering::RacerCue) override {}
    void playHorn(RavuzUzov::HornSound) override {}
    void playEngineSample(RavuzUzov::EngineSound) override {}
    void announce(const std::string&) override {}
    bool hasSession() const override { return false; }
    RacerStorage::LocalCustomizeMetadata storedCustomizeMetadata() override { return {}; }
    void storeCustomizeMetadata(const RacerStorage::LocalCustomizeMetadata&) override {}
};

// One posed racer: a host and the looks model that reads it. The host is declared first because
// the model is built from it, and members are destroyed in reverse order, so the model goes before
// the host it refers to. Both live on the heap, which keeps the model's address fixed for QML.
struct Sample {
    std::unique_ptr<GalleryHost> host = std::make_unique<GalleryHost>();
    std::unique_ptr<RacerUI::LooksModel> looks = std::make_unique<RacerUI::LooksModel>(*host);
};

// Searches the catalogue from the start and returns a copy, or nothing when no cosmetic has this
// ID. Callers that dereference the result depend on the ID being in the shipped catalogue.
std::optional<RavuzUzov::CosmeticDefinition> cosmetic(const std::string& id) {
    for (const auto& c : content().depth->cosmetics) {
        if (c.id == id) return c;
    }
    return std::nullopt;
}

// {item, title} of a cosmetic (the none tile's without one).
QVariantMap captioned(const std::optional<RavuzUzov::CosmeticDefinition>& c) {
    return {{"item", c ? QVariant::fromValue(*c) : QVariant()}, {"title", c ? QString::fromStdString(c->id) : QStringLiteral("none")}};
}

// Lists the slot's cosmetics in catalogue order. Those without a price are left out, so a slot
// that has none with a price gives an empty list.
QVariantList cosmeticsOf(CosmeticSlot slot) {
    QVariantList out;
    for (const auto& c : content().depth->cosmetics) {
        if (c.slot == slot && c.pricePoints) out.append(captioned(c));
    }
    return out;
}

// Turns the model's choices into a list for QML in the same order. An empty choice becomes an
// invalid QVariant and keeps its place, so the page can still draw a tile for it. The list is a
// snapshot: a later try-on does not change it.
QVariantList choices(const RacerUI::LooksModel& looks, CosmeticSlot slot) {
    QVariantList out;
    for (const auto& choice : looks.customizeChoices(slot)) out.append(choice ? QVariant::fromValue(*choice) : QVariant());
    return out;
}

// The sheet of looks: standard, painted, each trail style, Shine levels held still, thumbnails.
QVariantList artSheet(RavuzUzov::RacerTheme theme) {
    QVariantList out;
    // Every entry is made here, so all of them carry the same four keys and the page can treat
    // them alike.
    const auto add = [&](const QString& title, const std::map<CosmeticSlot, std::string>& choices, std::int64_t shine,
                         const char* vehicle, bool thumbnail) {
        const RaceVehicleLook look = RaceVehicleLook::fromChoices(choices, 7, shine, &*content().depth, std::nullopt);
        out.append(QVariantMap{{"title", title}, {"look", QVariant::fromValue(look)}, {"vehicle", QString::fromLatin1(vehicle)},
                               {"thumbnail", thumbnail}});
    };
    add("Standard", {}, 0, "balanced", false);
    add("Paint, stripe, decal", {{CosmeticSlot::paint, "paint-cherry"}, {CosmeticSlot::stripe, "stripe-white"},
                                 {CosmeticSlot::decal, "decal-bolt"}}, 0, "speed", false);
    // Taken from the catalogue and not from a fixed list, so a trail style added there gets its
    // own entry. Paint, trail colour, glow and vehicle stay the same, which leaves the style as
    // the one difference.
    for (const auto& c : content().depth->cosmetics) {
        if (c.slot != CosmeticSlot::trailStyle) continue;
        // The title is the ID after its first hyphen, as paint-cherry would give cherry. An ID
        // without a hyphen is kept whole, because npos + 1 wraps round to 0.
        add(QString::fromStdString(c.id.substr(c.id.find('-') + 1)),
            {{CosmeticSlot::paint, "paint-ocean"}, {CosmeticSlot::trail, "trail-sunny"}, {CosmeticSlot::trailStyle, c.id},
             {CosmeticSlot::glow, "glow-aqua"}},
            0, "handling", false);
    }
    // The same paint and vehicle at each level, so differences between these entries come from
    // Shine alone.
    for (const int level : {1, 2, 4, 6, 8, 10}) {
        add(QStringLiteral("Shine %1").arg(level), {{CosmeticSlot::paint, "paint-midnight"}}, level, "pro-rugged", false);
    }
    add("Thumbnail", {{CosmeticSlot::paint, "paint-lime"}, {CosmeticSlot::rims, "rims-star"}}, 3, "legend-speed", true);
    add("Thumbnail, plain", {}, 0, "speed", true);
    (void)theme;
    return out;
}

// {name, item} of a sample cosmetic made for the style page.
QVariantMap piece(const QString& name, CosmeticSlot slot, std::optional<std::string> style,
                  std::vector<std::string> palette, std::optional<std::string> symbol = std::nullopt) {
    // Built from nothing and not looked up, so the page can show a style that no catalogue
    // cosmetic uses. Fields not set here keep their defaults.
    RavuzUzov::CosmeticDefinition c;
    c.id = name.toStdString();
    c.slot = slot;
    c.style = std::move(style);
    // An empty list leaves the palette at its default instead of replacing it with an empty one.
    if (!palette.empty()) c.palette = std::move(palette);
    c.symbol = std::move(symbol);
    return {{"name", name}, {"item", QVariant::fromValue(c)}};
}

// Makes one piece for each value that rawValues lists for Style. The Style{} passed to it only
// selects the enum by its type. The raw text serves as both the piece's name and its style, and
// all the pieces share the one palette.
template <class Style>
QVariantList everyStyle(CosmeticSlot slot, const std::vector<std::string>& palette) {
    QVariantList out;
    for (const auto& entry : RavuzUzov::rawValues(Style{})) {
        const std::string raw(entry.raw);
        out.append(piece(QString::fromStdString(raw), slot, raw, palette));
    }
    return out;
}

// Every frame style, badges, every backdrop and cabinet style, every meter pattern, a keypad
// look, a swatch of every slot and each celebration at two moments.
QVariantMap stylePieces() {
    QVariantMap pieces;
    pieces["frames"] = everyStyle<RavuzUzov::FrameStyle>(CosmeticSlot::frame, {"#F4C45E", "#5CE1F0"});
    // The three badges cover the combinations: a palette without a symbol, both together, and a
    // symbol without a palette.
    pieces["badges"] = QVariantList{piece("star", CosmeticSlot::badge, std::nullopt, {"#F4C45E", "#0B1528"}),
                                    piece("bolt", CosmeticSlot::badge, std::nullopt, {"#FF8A2A", "#FFF5DE"}, "bolt.fill"),
                                    piece("heart", CosmeticSlot::badge, std::nullopt, {}, "heart.fill")};
    pieces["backdrops"] = everyStyle<RavuzUzov::BackdropStyle>(CosmeticSlot::launchBackdrop, {"#2A3F7A", "#0B1528", "#FFD93B"});
    pieces["cabinets"] = everyStyle<RavuzUzov::CabinetStyle>(CosmeticSlot::cabinet, {"#3A2A1E", "#6B4A2E", "#C99A5B"});
    pieces["meters"] = everyStyle<RavuzUzov::MeterPattern>(CosmeticSlot::meter, {"#3DDC6A", "#0B1528", "#FFF5DE"});
    pieces["keypads"] = QVariantList{piece("ocean", CosmeticSlot::keypad, std::nullopt, {"#1D5C8F", "#FFF5DE", "#5CE1F0"})};
    QVariantList swatches;
    for (const auto& entry : RavuzUzov::rawValues(CosmeticSlot{})) {
        const std::string raw(entry.raw);
        // Slots not named below keep an empty style; the two backdrop slots share one.
        std::optional<std::string> style;
        if (entry.value == CosmeticSlot::frame) style = "stars";
        if (entry.value == CosmeticSlot::launchBackdrop || entry.value == CosmeticSlot::garageBackdrop) style = "city";
        if (entry.value == CosmeticSlot::cabinet) style = "station";
        if (entry.value == CosmeticSlot::meter) style = "stripes";
        if (entry.value == CosmeticSlot::celebration) style = "rainbow";
        swatches.append(piece(QString::fromStdString(raw), entry.value, style, {"#E0465A", "#0B1528", "#F4C45E"}));
    }
    // The loop gives celebration a single swatch, in the rainbow style. These two add further
    // style texts for the same slot, without a palette.
    swatches.append(piece("coins", CosmeticSlot::celebration, "coins", {}));
    swatches.append(piece("unknown", CosmeticSlot::celebration, "disco", {}));
    pieces["swatches"] = swatches;
    QVariantList celebrations;
    for (const auto& entry : RavuzUzov::rawValues(RavuzUzov::CelebrationStyle{})) {
        // Each celebration appears twice, with its progress added to the name, as in "confetti
        // 0.2". The number is also stored under its own key, so the page can draw a still moment
        // without running the animation.
        for (const double progress : {0.2, 0.5}) {
            auto p = piece(QString::fromStdString(std::string(entry.raw)) + " " + QString::number(progress),
                           CosmeticSlot::celebration, std::string(entry.raw), {});
            p["progress"] = progress;
            celebrations.append(p);
        }
    }
    pieces["celebrations"] = celebrations;
    return pieces;
}

}  // namespace

// Sets the shared edition and layout first, then poses the samples, then loads one QML page with
// them as initial properties and runs the event loop. The exit code is 1 when the page does not
// load or its root is not a window, and 2 when the screenshot cannot be taken or saved.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot("screenshot", "Render once and save to <file>.", "file");
    const QCommandLineOption width("width", "Window width.", "points", "720");
    const QCommandLineOption height("height", "Window height.", "points", "560");
    const QCommandLineOption theme("theme", "street or space.", "name", "street");
    const QCommandLineOption page("page", "tabs, art, tiles, swatches, hero, avatars, stage or style.", "name", "tabs");
    const QCommandLineOption compact("compact", "The compact layout.");
    const QCommandLineOption textScale("text-scale", "The desktop's text scale.", "factor", "1");
    parser.addOptions({screenshot, width, height, theme, page, compact, textScale});
    parser.process(app);

    // Any value but "space" means street, here and for the art edition below, so a mistyped name
    // still opens a page.
    const auto edition = parser.value(theme) == QLatin1String("space") ? RavuzUzov::RacerTheme::space
                                                                        : RavuzUzov::RacerTheme::street;
    RacerRendering::setBundleArtEdition(parser.value(theme) == QLatin1String("space") ? "space" : "street");
    RacerUI::RacerEnvironment::shared().setCompact(parser.isSet(compact));
    RacerUI::RacerEnvironment::shared().setTextScale(parser.value(textScale).toDouble());
    // This and the next call take the same edition, so the garage whose tab is set belongs to the
    // shell that QML is given.
    RacerUI::RacerShellModel::setQmlEdition(edition);
    RacerUI::RacerShellModel::forTheme(edition).garage().setGarageTab(RacerUI::GarageTab::customize);

    // The sample racers.
    std::map<std::string, Sample> samples;
    // Makes the named sample on first use and returns the same one afterwards.
    const auto sample = [&](const std::string& name) -> Sample& {
        Sample& s = samples[name];
        s.host->edition = edition;
        return s;
    };
    {
        Sample& tiles = sample("tiles");
        auto& racer = *tiles.host->racer;
        // Mint is owned and worn, while the ocean paint tried on below is not owned, so the paint
        // tiles show different states side by side. The dashed frame does the same job for the
        // profile slot.
        racer.ownedCosmetics = {"paint-mint", "sticker.answers-100", "frame-dashed"};
        racer.vehicleLooks["balanced"] = racer.vehicleLooks["balanced"].equip("paint-mint", CosmeticSlot::paint);
        racer.profileLook = racer.profileLook.equip("frame-dashed", CosmeticSlot::frame);
        tiles.looks->tryOnCosmetic("paint-ocean", CosmeticSlot::paint);
    }
    // Only creates the entry: a racer with nothing tried on.
    sample("none");
    // Replaces the four wins from sampleRacer.
    sample("locked").host->racer->completedWins = 0;
    sample("buy").looks->tryOnCosmetic("paint-cherry", CosmeticSlot::paint);
    {
        Sample& poor = sample("needsMore");
        // 40 coins, or 640 units, instead of the usual 32000. The balance is lowered before the
        // try-on.
        poor.host->racer->economy.availablePointsUnits = 40 * 16;
        poor.looks->tryOnCosmetic("finish-coingold", CosmeticSlot::finish);
    }
    sample("shine").looks->selectCustomizeCategory(RacerUI::CustomizeCategory::shine());
    samples["shine"].looks->tryNextShine();
    {
        Sample& use = sample("useIt");
        // Owned but not equipped, so the try-on below is of a paint that needs no purchase.
        use.host->racer->ownedCosmetics.insert("paint-sunshine");
        use.looks->tryOnCosmetic("paint-sunshine", CosmeticSlot::paint);
    }
    sample("pill").looks->tryOnCosmetic("paint-lime", CosmeticSlot::paint);

    QVariantList stages;
    // Each slot gets its own host and model, so the category chosen for one stage leaves the
    // others alone.
    for (const auto slot : RavuzUzov::CosmeticSlots::driverAndRoomSlots) {
        // The prefix keeps these names apart from the samples above. They share the same map, so
        // they reach QML under models as well as in the stages list.
        const std::string key = "stage-" + std::string(RavuzUzov::CosmeticSlots::rawValue(slot));
        Sample& s = sample(key);
        auto& racer = *s.host->racer;
        for (const char* id : {"frame-starry", "badge-bolt", "helmet-avatar-1-comet", "outfit-avatar-1-explorer",
                               "launch-backdrop-sunset", "garage-backdrop-neon", "cabinet-wood", "meter-stripes", "keypad-ocean",
                               "celebration-confetti"}) {
            const auto c = cosmetic(id);
            // An ID that the catalogue lacks is passed over, and the stage is shown without that
            // piece.
            if (!c) continue;
            racer.ownedCosmetics.insert(id);
            // The slot comes from the catalogue entry, so the list above needs nothing but IDs.
            racer.profileLook = racer.profileLook.equip(std::string(id), c->slot);
        }
        racer.vehicleLooks["balanced"] = racer.vehicleLooks["balanced"].equip("paint-cherry", CosmeticSlot::paint);
        // The scope is switched to profile before a profile category is chosen in it.
        s.looks->selectCustomizeScope(RacerUI::CustomizeScope::profile);
        s.looks->selectProfileCategory(slot);
        // The frame stage alone has a try-on, over the starry frame the racer already wears.
        if (slot == CosmeticSlot::frame) s.looks->tryOnProfileCosmetic("frame-rainbow", slot);
        stages.append(QVariant::fromValue(s.looks.get()));
    }

    QVariantMap models;
    // Runs after the last new sample is made; one added further down would be missing from the
    // page. The values are plain pointers, and samples remains the owner.
    for (auto& [name, s] : samples) models.insert(QString::fromStdString(name), QVariant::fromValue(s.looks.get()));
    QVariantList swatches;
    for (const auto slot : RavuzUzov::allCosmeticSlots) {
        for (const auto& c : content().depth->cosmetics) {
            // Takes the slot's first priced cosmetic in catalogue order and stops. A slot without
            // one gets no swatch.
            if (c.slot == slot && c.pricePoints) {
                swatches.append(captioned(c));
                break;
            }
        }
    }
    swatches.append(captioned(std::nullopt));  // the none tile's
    const auto& tilesLooks = *samples["tiles"].looks;

    QQmlApplicationEngine engine;
    RacerUI::installRacerKit(engine);
    // The style page has its own QML file and needs no racer, just the pieces. The other pages
    // share Gallery.qml, which is told the page's name.
    if (parser.value(page) == QLatin1String("style")) {
        // Initial properties are applied while the root object is being created, so they have to
        // be set before load.
        engine.setInitialProperties({{"width", parser.value(width).toInt()},
                                     {"height", parser.value(height).toInt()},
                                     {"pieces", stylePieces()},
                                     {"theme", parser.value(theme)}});
        engine.load(QUrl(QStringLiteral("qrc:/looks/Style.qml")));
    } else {
        // The page name is passed on unchecked by this code. The badge is dereferenced straight
        // from the lookup, so badge-heart has to be in the catalogue.
        engine.setInitialProperties({
            {"width", parser.value(width).toInt()},
            {"height", parser.value(height).toInt()},
            {"page", parser.value(page)},
            {"models", models},
            {"stages", stages},
            {"art", artSheet(edition)},
            {"paintChoices", choices(tilesLooks, CosmeticSlot::paint)},
            {"frameChoices", choices(tilesLooks, CosmeticSlot::frame)},
            {"swatches", swatches},
            {"frames", cosmeticsOf(CosmeticSlot::frame)},
            {"badge", QVariant::fromValue(*cosmetic("badge-heart"))},
            {"theme", parser.value(theme)},
        });
        engine.load(QUrl(QStringLiteral("qrc:/looks/Gallery.qml")));
    }
    // Loading from the qrc resources finishes before load returns, so an empty list here means the
    // page failed.
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;

    // A purchase after the hero is shown: its pill.
    QTimer::singleShot(200, &app, [&] {
        Sample& pill = samples["pill"];
        // The event carries the sample racer's own ID. The amount is in the balance's units: 120
        // coins spent is -1920.
        pill.looks->setCustomizeEvent(RacerUI::CustomizeEvent{galleryID(0x99), pill.host->racer->id, "Lime is yours!", -120 * 16});
    });
    // The shot is timed for 900 ms, well after the pill event at 200 ms, so a picture of the hero
    // page can include the pill.
    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(900, &app, [&] {
            const QImage image = window->grabWindow();
            // QImage chooses the format from the file name's ending, and a name it cannot match
            // makes the save fail with code 2.
            app.exit(!image.isNull() && image.save(file) ? 0 : 2);
        });
    }
    return app.exec();
}
