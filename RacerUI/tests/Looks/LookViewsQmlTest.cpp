// The looks' views offscreen: a vehicle in its look (plain art, the dressed picture and its
// Shine badge in pixels, the animated layers' pacing), the racer's avatar with frame and pin,
// the profile stage of each category, the Customize panel's sound button and the scope
// switch's arrangement, over the looks model on a scripted host.

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Looks/RacerLookArtItems.h"
#include "RacerUI/Looks/RacerProfileStagePresenter.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"
#include "ScriptedLooksHost.h"

// Builds real views in offscreen windows and reads back their geometry, visibility and pixels, and
// drives the trail layer and the stage presenter directly without a window. ViewRig turns a line
// of QML into an item in its own window; StageRig supplies a model over a scripted host, which
// views and presenters hold by pointer, so a StageRig is declared first and outlives them. Tests
// change item properties, the model or the host, then grab the window where layout must catch up.
// RacerEnvironment is shared by the whole process, so the test that changes it also puts it back.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace RacerUI {
namespace {

using RacerRendering::RaceVehicleLook;
using RavuzUzov::CosmeticSlot;

// Runs during static initialization, before any test body. Nothing reads the pointer; only the
// call's effect counts.
[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication("look-views-tests");

// Members are destroyed in reverse order, so the item goes before the window it is shown in and
// the engine that made it. Keep this order.
struct ViewRig {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> item;

    // Sets the art edition again for each rig, so a test does not depend on what an earlier one
    // left. The grab at the end renders a first frame, so sizes and visibility can be read right
    // after construction.
    ViewRig(const char* qml, QSize size, const QVariantMap& properties = {}) {
        RacerRendering::setBundleArtEdition(QStringLiteral("street"));
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\nimport RacerUI\n") + qml, QUrl("qrc:/look-views-test.qml"));
        // Initial properties are in place before creation completes, so the item's bindings first
        // run with the model or cosmetics already there.
        item.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
        // A fatal assertion cannot be used in a constructor, so a QML error is only recorded here
        // and each test asserts the item itself before using it.
        EXPECT_TRUE(item) << component.errorString().toStdString();
        window.resize(size);
        window.setColor(Qt::black);
        // This makes the item part of the window's scene, without which it would not be rendered.
        // Ownership stays with the unique_ptr.
        if (item) item->setParentItem(window.contentItem());
        (void)window.grabWindow();
    }
    // Walks visual children rather than QObject children, depth first, and returns the first
    // match. The starting item's own name is not compared, and a null item gives null.
    static QQuickItem* find(QQuickItem* item, const QString& name) {
        if (!item) return nullptr;
        for (auto* child : item->childItems()) {
            if (child->objectName() == name) return child;
            if (auto* found = find(child, name)) return found;
        }
        return nullptr;
    }
    QQuickItem* child(const char* name) const { return find(item.get(), QString::fromLatin1(name)); }
    QImage grab() { return window.grabWindow(); }
};

// The gloss and sparkle layers are listed by hand, not worked out from the level, and glint is
// left out so that its absence can be checked.
RaceVehicleLook shinyLook(std::int64_t shine) {
    RaceVehicleLook look;
    look.paint = RavuzUzov::CosmeticColour{0.1, 0.3, 0.9};
    look.shine = shine;
    look.shineLooks = {RavuzUzov::ShineLook::gloss, RavuzUzov::ShineLook::sparkle};
    return look;
}

// A pixel close to the kit's gold.
bool isGold(QColor c) {
    const QColor gold = Palette::gold.toQColor();
    // Each channel may differ by at most 23, so a gold channel of 200 would accept 177 to 223.
    // That leaves room for smoothed edges.
    return std::abs(c.red() - gold.red()) < 24 && std::abs(c.green() - gold.green()) < 24 && std::abs(c.blue() - gold.blue()) < 24;
}

TEST(LookVehicleArt, PlainArtForTheStandardLookAndTheDressedPictureWithItsBadgeOtherwise) {
    ViewRig rig("RacerLookVehicleArt { width: 480; height: 300; vehicleID: \"pro-speed\" }", {500, 320});
    ASSERT_TRUE(rig.item);
    EXPECT_TRUE(rig.child("lookArt.plain")->isVisible());
    EXPECT_FALSE(rig.child("lookArt.badge")->isVisible());
    // True while the plain art is still showing, so this property alone does not tell which of the
    // two is visible.
    EXPECT_TRUE(rig.item->property("hasPicture").toBool());

    rig.item->setProperty("look", QVariant::fromValue(shinyLook(2)));
    (void)rig.grab();
    EXPECT_FALSE(rig.child("lookArt.plain")->isVisible());
    EXPECT_TRUE(rig.child("lookArt.picture")->property("hasPicture").toBool());
    EXPECT_TRUE(rig.child("lookArt.sparkles")->isVisible());
    EXPECT_FALSE(rig.child("lookArt.trail")->isVisible());
    EXPECT_FALSE(rig.child("lookArt.glint")->isVisible());  // no glint at Shine 2, and motion is off
    QQuickItem* badge = rig.child("lookArt.badge");
    ASSERT_TRUE(badge->isVisible());
    EXPECT_DOUBLE_EQ(badge->property("size").toDouble(), 39);
    EXPECT_DOUBLE_EQ(badge->width(), 1.1 * 39);
    // The badge is 42.9 wide, so it starts at 437.1 and ends flush with the item's right edge.
    EXPECT_DOUBLE_EQ(badge->x() + badge->width(), 480);
    // The badge's gold star in the top-trailing corner.
    const QImage image = rig.grab();
    // The 43 by 43 box is the badge's 42.9 width rounded out to whole pixels, starting at x 437.
    // More than 50 of its 1849 pixels must be gold, a low bar that does not depend on the star's
    // exact outline.
    int gold = 0;
    for (int y = 0; y < 43; ++y) {
        for (int x = 437; x < 480; ++x) gold += isGold(image.pixelColor(x, y));
    }
    EXPECT_GT(gold, 50);

    // The space edition has no drawing: the plain art (the kit's badge), no Shine badge.
    rig.item->setProperty("theme", QStringLiteral("space"));
    (void)rig.grab();
    EXPECT_FALSE(rig.item->property("hasPicture").toBool());
    EXPECT_TRUE(rig.child("lookArt.plain")->isVisible());
    // The look still carries Shine 2, so the badge goes away with the dressed picture, not with
    // the Shine level.
    EXPECT_FALSE(rig.child("lookArt.badge")->isVisible());
}

// Calls the layer directly, without a scene. advance() tells whether a redraw is due and, when it
// is, moves time() up to the clock; a refused call leaves time() alone.
TEST(LookVehicleArt, TheAnimatedLayersRedrawAtMostThirtyTimesASecondAndOnlyWhileMoving) {
    RacerLookTrail trail;
    EXPECT_FALSE(trail.advance());  // motion off
    trail.setMotion(true);
    EXPECT_TRUE(trail.advance());
    const double first = trail.time();
    EXPECT_FALSE(trail.advance());  // less than 1/30 s later
    EXPECT_EQ(trail.time(), first);
    // Moving the stored time back stands in for waiting: one second is far more than the 1/30 s
    // between redraws.
    trail.setTime(first - 1);  // a frame a second ago
    EXPECT_TRUE(trail.advance());
    // The time jumps to the present instead of adding one step: from first - 1, a single step of
    // 1/30 s would end well short of first.
    EXPECT_GE(trail.time(), first);
}

TEST(ProfileAvatar, FrameRingBadgePinAndThePlainRing) {
    const auto& content = LooksTests::shippedContent();
    std::optional<RavuzUzov::CosmeticDefinition> frame, badge;
    // Takes the first frame and the first badge the catalogue has, so the test is not tied to
    // particular cosmetic ids.
    for (const auto& c : content.depth->cosmetics) {
        if (!frame && c.slot == CosmeticSlot::frame) frame = c;
        if (!badge && c.slot == CosmeticSlot::badge) badge = c;
    }
    ASSERT_TRUE(frame && badge);
    ViewRig rig("RacerProfileAvatar { avatarID: \"avatar-1\"; size: 30 }", {80, 80},
                {{"frame", QVariant::fromValue(*frame)}, {"badge", QVariant::fromValue(*badge)}});
    ASSERT_TRUE(rig.item);
    EXPECT_TRUE(rig.child("avatar.frame")->isVisible());
    EXPECT_FALSE(rig.child("avatar.plainRing")->isVisible());
    QQuickItem* pin = rig.child("avatar.badge");
    ASSERT_TRUE(pin->isVisible());
    // A small avatar still gets a pin of 14, in its top-trailing corner moved right and up.
    EXPECT_DOUBLE_EQ(pin->width(), 14);
    // With a size of 30 this is 18.4, so the pin's right edge lies at 32.4, past the avatar's own
    // edge; its top lies at -1.8.
    EXPECT_DOUBLE_EQ(pin->x(), 30 - 14 + 0.08 * 30);
    EXPECT_DOUBLE_EQ(pin->y(), -0.06 * 30);

    // An invalid QVariant clears the property. The plain ring then takes the frame's place, so the
    // avatar has one ring or the other.
    rig.item->setProperty("frame", QVariant());
    rig.item->setProperty("badge", QVariant());
    EXPECT_FALSE(rig.child("avatar.frame")->isVisible());
    EXPECT_TRUE(rig.child("avatar.plainRing")->isVisible());
    EXPECT_FALSE(rig.child("avatar.badge")->isVisible());
    const double large = 100;
    rig.item->setProperty("size", large);
    // At 100 the pin is 38 wide. The same share of 30 would be 11.4, which is why the 14 above is
    // a lower limit and not a proportion.
    EXPECT_DOUBLE_EQ(rig.item->property("geometry").toMap()["pinSize"].toDouble(), 38);
}

// The model keeps a reference to the host, so the host must be declared first. The racer is set
// before the scope, so the model has one from its first use.
struct StageRig {
    LooksTests::ScriptedLooksHost host;
    LooksModel looks{host};
    StageRig() {
        host.current = LooksTests::racerWithCar();
        looks.setCustomizeScope(CustomizeScope::profile);
    }
};

// The presenter works out its answers from the model and host when asked, so the host's fields are
// edited directly here and the next getter already shows the change.
TEST(ProfileStage, EveryCategoryAndTheStageWithoutARacer) {
    StageRig rig;
    RacerProfileStagePresenter stage;
    stage.setModel(&rig.looks);
    const std::pair<CosmeticSlot, const char*> contents[] = {
        {CosmeticSlot::frame, "avatar"},           {CosmeticSlot::badge, "avatar"},        {CosmeticSlot::helmet, "avatar"},
        {CosmeticSlot::outfit, "avatar"},          {CosmeticSlot::launchBackdrop, "backdrop"},
        {CosmeticSlot::garageBackdrop, "backdrop"}, {CosmeticSlot::cabinet, "cabinet"},    {CosmeticSlot::meter, "meter"},
        {CosmeticSlot::keypad, "keypad"},          {CosmeticSlot::celebration, "celebration"}};
    for (const auto& [slot, content] : contents) {
        rig.looks.setProfileCategory(slot);
        // The slot is printed as a number because a failure inside the loop would not otherwise
        // say which row it came from.
        EXPECT_EQ(stage.content(), content) << int(slot);
        EXPECT_EQ(stage.label().toStdString(), rig.looks.styleSampleLabel(slot));
    }
    rig.looks.setProfileCategory(CosmeticSlot::launchBackdrop);
    EXPECT_EQ(stage.backdropLine(), "Ready, Mia?");
    EXPECT_EQ(stage.vehicleID(), "balanced");
    rig.looks.setProfileCategory(CosmeticSlot::garageBackdrop);
    EXPECT_EQ(stage.backdropLine(), "Garage");
    rig.host.edition = RavuzUzov::RacerTheme::space;
    EXPECT_EQ(stage.backdropLine(), "Hangar");
    // Without a selected vehicle, the first to customize; none without one.
    rig.host.current->selectedVehicleID.reset();
    // A second vehicle makes the fallback choose, so the answer is not simply the only one there.
    rig.host.current->economy.vehicles["speed"] = {};
    EXPECT_EQ(stage.vehicleID(), "balanced");
    rig.host.current->economy.vehicles.clear();
    EXPECT_EQ(stage.vehicleID(), "");

    EXPECT_DOUBLE_EQ(stage.stageHeight(), 280);
    // Shared by the whole process, so it is switched back below. The check between is non-fatal
    // and cannot skip that step.
    RacerEnvironment::shared().setCompact(true);
    EXPECT_DOUBLE_EQ(stage.stageHeight(), 220);
    RacerEnvironment::shared().setCompact(false);

    // Reduced motion: the system's or the racer's.
    EXPECT_FALSE(stage.reducedMotion());
    rig.host.current->settings.reducedMotion = true;
    EXPECT_TRUE(stage.reducedMotion());

    // Nothing may go through host.current after this. The racer's own reduced motion, turned on
    // just above, goes with the racer, which leaves the system's setting to decide alone.
    rig.host.current.reset();
    EXPECT_EQ(stage.name(), "Racer");
    EXPECT_EQ(stage.avatarID(), "avatar-1");
    EXPECT_FALSE(stage.frame().isValid());
    EXPECT_FALSE(stage.reducedMotion());
    RacerEnvironment::shared().setSystemReducedMotion(true);
    EXPECT_TRUE(stage.reducedMotion());
    RacerEnvironment::shared().setSystemReducedMotion(false);
}

TEST(ProfileStage, TheCelebrationStartsAgainOnEveryRunAndTheTryOnIsMarked) {
    StageRig rig;
    rig.host.current->ownedCosmetics.insert("celebration-confetti");
    // equip returns the changed look, so the result has to be assigned back.
    rig.host.current->profileLook = rig.host.current->profileLook.equip(std::string("celebration-confetti"), CosmeticSlot::celebration);
    rig.looks.setProfileCategory(CosmeticSlot::celebration);
    ViewRig view("RacerProfileStage { width: 320 }", {340, 300},
                 {{"model", QVariant::fromValue(static_cast<QObject*>(&rig.looks))}});
    ASSERT_TRUE(view.item);
    auto* stage = qvariant_cast<RacerProfileStagePresenter*>(view.item->property("presenter"));
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->celebrationStyle(), "confetti");
    // A QPointer, because the new run may delete this item; a plain pointer would then dangle.
    QPointer<QQuickItem> first = view.child("customize.profileStage.celebration");
    ASSERT_TRUE(first);
    rig.looks.setCelebrationRun(rig.looks.celebrationRun() + 1);
    (void)view.grab();
    QQuickItem* second = view.child("customize.profileStage.celebration");
    ASSERT_TRUE(second);
    // Either the first item is gone or it still exists beside a different one. The null check also
    // covers a new item placed at the old one's address.
    EXPECT_TRUE(first.isNull() || first != second);
    EXPECT_EQ(second->property("run").toInt(), 1);

    // Confetti is worn, not tried on, so there is no mark until the stars are tried below.
    EXPECT_FALSE(view.child("customize.profileStage.trying")->isVisible());
    rig.looks.tryOnProfileCosmetic("celebration-stars", CosmeticSlot::celebration);
    (void)view.grab();
    EXPECT_TRUE(view.child("customize.profileStage.trying")->isVisible());
    EXPECT_EQ(stage->celebrationStyle(), "stars");
}

// The first text item under an item, depth first.
QQuickItem* firstText(QQuickItem* item) {
    for (auto* child : item->childItems()) {
        // Matches by class name, subclasses included, which avoids Qt's private header for the
        // text item.
        if (child->inherits("QQuickText")) return child;
        if (auto* found = firstText(child)) return found;
    }
    return nullptr;
}

// The panel is first laid out on the paint category and only then switched to the horn, so the
// button has to find its width in a panel already on screen. A panel opened on the horn would not
// test that.
TEST(CustomizePanel, TheSoundButtonKeepsItsLabelOnOneLineWhenItsPanelComesIn) {
    StageRig rig;
    rig.looks.setCustomizeScope(CustomizeScope::vehicle);
    rig.looks.selectCustomizeCategory(CustomizeCategory::ofSlot(CosmeticSlot::paint));
    ViewRig view("RacerCustomizePanel { width: 600 }", {620, 900},
                 {{"model", QVariant::fromValue(static_cast<QObject*>(&rig.looks))}});
    ASSERT_TRUE(view.item);
    rig.looks.selectCustomizeCategory(CustomizeCategory::ofSlot(CosmeticSlot::horn));
    (void)view.grab();
    (void)view.grab();
    QQuickItem* button = view.child("customize.sound.play");
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible());
    QQuickItem* label = firstText(button);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("text").toString(), "Hear the horn");
    // On failure the message gives both widths: a width below the implicit one means the text had
    // to wrap.
    EXPECT_EQ(label->property("lineCount").toInt(), 1) << "a label " << label->width() << " wide of " << label->implicitWidth();
}

// The scope switch lays its two chips side by side when their widths fit, else one above the
// other at the leading edge.
TEST(CustomizeScopeSwitch, SideBySideWhenTheChipsFitElseInALeadingColumn) {
    StageRig rig;
    for (const double width : {600.0, 120.0}) {
        ViewRig view("RacerCustomizeScopeSwitch {}", {620, 300},
                     {{"model", QVariant::fromValue(static_cast<QObject*>(&rig.looks))}, {"width", width}});
        ASSERT_TRUE(view.item);
        QQuickItem* car = view.child("customize.scope.vehicle");
        QQuickItem* racer = view.child("customize.scope.profile");
        ASSERT_TRUE(car && racer);
        // Works out the expected arrangement from the chips' natural widths and a gap of 8: chips
        // of 150 each would need 308, which fits in 600 but not in 120.
        const bool fits = car->implicitWidth() + 8 + racer->implicitWidth() <= width;
        // Makes sure each width reaches its own branch; if a font change made both fit, the column
        // would otherwise go unchecked without notice.
        EXPECT_EQ(fits, width == 600.0);
        if (fits) {
            EXPECT_DOUBLE_EQ(racer->y(), car->y());
            EXPECT_GE(racer->x(), car->x() + car->width());
        } else {
            EXPECT_DOUBLE_EQ(racer->x(), car->x());
            EXPECT_GE(racer->y(), car->y() + car->height());
        }
    }
}

}  // namespace
}  // namespace RacerUI
