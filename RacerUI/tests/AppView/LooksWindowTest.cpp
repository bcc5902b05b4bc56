// The racer's looks through the whole game window, as a child meets them: the game launched as
// main launches it, offscreen on the software renderer, over a store in a temporary folder; a
// racer prepared through the real profile session buys a paint for the car, a launch backdrop,
// a meter skin and a keypad look and equips them through the session. The launch pad draws the
// backdrop; practice draws the keypad in the look's colours, names the look and skins the meter;
// the showdown preview draws the car in its paint; the garage's tabs change by clicks, each
// change ending the try-on a tile's click began, and lay themselves out anew as the window
// narrows.
//
// With RACER_LOOKS_PICTURES set to a folder, the window is saved there at each stage
// (make screenshots).

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

#include <functional>

#include <QtQml/qqmlextensionplugin.h>

#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/tests/Support/GameWindow.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;
using RacerStorage::ProfileCommand;
using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::Uuid;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "looks-window-tests", .inMemory = true});

const PictureFolder picture{"RACER_LOOKS_PICTURES", 300};

// The first cosmetic on sale in the street edition for the starter car that passes `fits`.
CosmeticDefinition onSale(const RavuzUzov::GameContent& content, CosmeticSlot slot,
                          const std::function<bool(const CosmeticDefinition&)>& fits = {}) {
    for (const auto& cosmetic : content.depth->cosmeticsIn(slot)) {
        if (!cosmetic.isAvailable(std::string("balanced"), std::nullopt, RavuzUzov::RacerTheme::street)) continue;
        if (!fits || fits(cosmetic)) return cosmetic;
    }
    ADD_FAILURE() << "no cosmetic on sale for slot " << static_cast<int>(slot);
    return {};
}

bool threeColours(const CosmeticDefinition& cosmetic) {
    const auto palette = cosmetic.paletteColours();
    return palette && palette->size() == 3;
}

QColor colour(const RavuzUzov::CosmeticColour& c) { return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue)); }

// The cosmetic a painted item or meter was handed, "" for none.
std::string itemID(const QVariant& item) {
    return item.metaType() == QMetaType::fromType<CosmeticDefinition>() ? item.value<CosmeticDefinition>().id : "";
}

TEST(LooksWindow, TheRacersLooksOnTheLaunchPadInPracticeOnThePreviewAndTheGaragesTabs) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();

    // A racer with the pit stop and Customize open buys four looks and wears them.
    const auto& content = *model.content();
    const auto paint = onSale(content, CosmeticSlot::paint, [](const auto& c) { return c.parsedColour().has_value(); });
    const auto backdrop = onSale(content, CosmeticSlot::launchBackdrop);
    const auto meter = onSale(content, CosmeticSlot::meter, threeColours);
    const auto keypad = onSale(content, CosmeticSlot::keypad, threeColours);
    std::int64_t price = 0;
    for (const auto* c : {&paint, &backdrop, &meter, &keypad}) price += c->pricePoints.value_or(0);
    RacerPreparer preparer(*model.session(), content);
    auto& session = *model.session();
    const Uuid racer = preparer.createPrepared(model.access(), {.completedWins = std::nullopt, .pointsUnits = price * 16 + 16, .fullMeter = true});
    int next = 1;
    for (const auto* c : {&paint, &backdrop, &meter, &keypad}) {
        session.performGarage(racer, commandID(next++), ProfileCommand::BuyCosmetic{c->id});
    }
    const auto bought = session.profileState(racer);
    session.performGarage(racer, commandID(next++),
                          ProfileCommand::SetLook{"balanced", RacerStorage::CosmeticLook{}.equip(paint.id, CosmeticSlot::paint)});
    const auto profileLook = bought.profileLook.equip(backdrop.id, CosmeticSlot::launchBackdrop)
                                 .equip(meter.id, CosmeticSlot::meter)
                                 .equip(keypad.id, CosmeticSlot::keypad);
    session.performGarage(racer, commandID(next++), ProfileCommand::SetProfileLook{profileLook});
    model.completeIntro();
    model.loadDurableState();
    ASSERT_EQ(model.profile()->profileLook, profileLook);

    // The launch pad stands on the equipped backdrop.
    if (!visibleItem(window, "nav.garage")) {
        ASSERT_TRUE(press(window, "nav.home"));
    }
    QQuickItem* place = visibleItemOfType(window, "RacerPlaceBackdrop");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(itemID(place->property("item")), backdrop.id);
    picture(window, "home-backdrop");

    // Practice: the keys' faces in the keypad look's first colour, the keypad named after the
    // look, the meter in its skin.
    ASSERT_TRUE(press(window, "nav.practice"));
    ASSERT_EQ(model.route(), RacerRoute::practice);
    EXPECT_EQ(labelOf(window, "practice.keypad"), QString::fromStdString("Keypad, " + model.looks().cosmeticName(keypad.id)));
    QQuickItem* one = visibleItem(window, "key.1");
    ASSERT_NE(one, nullptr);
    const QImage practice = window->grabWindow();
    const QPoint face = one->mapToScene(QPointF(one->width() / 2, 6)).toPoint();  // above the digit, inside the edge
    EXPECT_EQ(QColor(practice.pixel(face)).name(), colour((*keypad.paletteColours())[0]).name());
    QQuickItem* charge = visibleItem(window, "practice.charge");
    ASSERT_NE(charge, nullptr);
    QQuickItem* gauge = charge;
    while (gauge && !gauge->property("skin").isValid()) gauge = gauge->parentItem();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(itemID(gauge->property("skin")), meter.id);
    atEverySize(window, picture, "practice-styled", [&] {
        EXPECT_TRUE(shownWhole(window, "key.1"));
        EXPECT_TRUE(shownWhole(window, "practice.charge"));
    });

    // The showdown preview draws the car in its paint.
    ASSERT_TRUE(press(window, "practice.race"));
    ASSERT_EQ(model.route(), RacerRoute::preview);
    QQuickItem* art = visibleItem(window, "preview.vehicleLook");
    ASSERT_NE(art, nullptr);
    const auto look = art->property("look").value<RacerRendering::RaceVehicleLook>();
    ASSERT_TRUE(look.paint.has_value());
    EXPECT_EQ(colour(*look.paint).name(), colour(*paint.parsedColour()).name());
    picture(window, "preview-paint");

    // The garage's tabs, by clicks: each change ends both try-ons.
    ASSERT_TRUE(goFromHome(window, "nav.garage"));
    ASSERT_EQ(model.route(), RacerRoute::garage);
    GarageModel& garage = model.garage();
    LooksModel& looks = model.looks();
    // Try-ons of looks the racer does not wear, at their tiles: a paint for the car, then a
    // launch backdrop for the racer (a change of scope ends the car's try-on, so the two never
    // stand at once).
    const auto otherPaint = onSale(content, CosmeticSlot::paint, [&](const auto& c) { return c.id != paint.id; });
    const auto otherBackdrop = onSale(content, CosmeticSlot::launchBackdrop, [&](const auto& c) { return c.id != backdrop.id; });
    const std::string paintTile = "customize.item." + otherPaint.id;
    const std::string backdropTile = "customize.item." + otherBackdrop.id;
    ASSERT_TRUE(press(window, "garage.tab.customize"));
    EXPECT_EQ(garage.garageTab(), GarageTab::customize);
    ASSERT_TRUE(press(window, "customize.chip.paint"));
    ASSERT_TRUE(press(window, paintTile.c_str()));
    ASSERT_TRUE(looks.lookPreview().has_value());
    ASSERT_TRUE(press(window, "customize.scope.profile"));
    EXPECT_FALSE(looks.lookPreview().has_value());
    ASSERT_TRUE(press(window, "customize.chip.launchBackdrop"));
    ASSERT_TRUE(press(window, backdropTile.c_str()));
    ASSERT_TRUE(looks.profilePreview().has_value());
    ASSERT_TRUE(press(window, "garage.tab.pitStop"));
    EXPECT_EQ(garage.garageTab(), GarageTab::pitStop);
    EXPECT_FALSE(looks.profilePreview().has_value());
    EXPECT_NE(visibleItem(window, "garage.openPitStop"), nullptr);
    ASSERT_TRUE(press(window, "garage.tab.customize"));
    ASSERT_TRUE(press(window, "customize.scope.vehicle"));
    ASSERT_TRUE(press(window, "customize.chip.paint"));
    ASSERT_TRUE(press(window, paintTile.c_str()));
    ASSERT_TRUE(looks.lookPreview().has_value());
    ASSERT_TRUE(press(window, "garage.tab.vehicles"));
    EXPECT_EQ(garage.garageTab(), GarageTab::vehicles);
    EXPECT_FALSE(looks.lookPreview().has_value());
    picture(window, "garage-tabs");

    // As the window narrows the tabs drop their symbols, then stand in a column, always whole.
    QQuickItem* tabs = visibleItemOfType(window, "RacerGarageTabs");
    ASSERT_NE(tabs, nullptr);
    const double symbols = tabs->property("symbolRowWidth").toDouble();
    const double titles = tabs->property("titleRowWidth").toDouble();
    ASSERT_LT(titles, symbols);
    EXPECT_EQ(tabs->property("arrangement").toInt(), 0);
    const auto layOut = [&](int width) {
        window->resize(width, window->height());
        settle();
        (void)window->grabWindow();
        settle();
    };
    // Narrows the window until the tabs are offered less than `tabsWidth`: the screen's margins
    // around them, measured where the screen fills a narrow window, then a point at a time.
    const auto narrowTo = [&](double tabsWidth) {
        layOut(560);
        const double margins = window->width() - tabs->width();
        int width = int(std::ceil(margins + tabsWidth));
        for (layOut(width); tabs->width() >= tabsWidth && width > 200; layOut(--width)) {
        }
    };
    narrowTo(symbols - 1);
    EXPECT_EQ(tabs->property("arrangement").toInt(), 1);
    EXPECT_EQ(visibleItem(window, "garage.tab.vehicles")->property("symbol").toString(), "");
    EXPECT_TRUE(withinWidth(window, "garage.tab.pitStop"));
    picture(window, "garage-tabs-titles");
    narrowTo(titles - 1);
    EXPECT_EQ(tabs->property("arrangement").toInt(), 2);
    EXPECT_GT(sceneRect(visibleItem(window, "garage.tab.pitStop")).top(),
              sceneRect(visibleItem(window, "garage.tab.vehicles")).top());
    EXPECT_TRUE(withinWidth(window, "garage.tab.pitStop"));
    picture(window, "garage-tabs-column");
    // A click still changes the tab in the column.
    ASSERT_TRUE(press(window, "garage.tab.customize"));
    EXPECT_EQ(garage.garageTab(), GarageTab::customize);
    window->resize(900, 650);
    settle();

    // Nothing of this changed the stored looks.
    RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
    EXPECT_EQ(fresh.profileState(racer).profileLook, profileLook);
}

}  // namespace
