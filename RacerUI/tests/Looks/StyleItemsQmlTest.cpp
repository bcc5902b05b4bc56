// The painted style items offscreen: the win celebration's three forms and its own waits, the
// cabinet sample and shelf, and the keypad sample's colours.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RacerUI/Looks/RacerWinCelebrationCanvas.h"

namespace {

using namespace RacerUI;
using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;

// Without colours the palette stays unset, so an item under test sees a look that has no palette
// rather than an empty one.
CosmeticDefinition cosmetic(CosmeticSlot slot, std::optional<std::string> style, std::vector<std::string> palette = {}) {
    CosmeticDefinition c;
    c.id = "style-test";
    c.slot = slot;
    c.style = std::move(style);
    if (!palette.empty()) c.palette = std::move(palette);
    return c;
}

// Keeps the event loop turning, without which timers and animations would never fire, until the
// condition holds or five seconds pass. The condition is asked once more at the end, so one that
// came true in the last round still counts.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Loads a snippet of QML into a window of its own. The item is declared last and so destroyed
// first, while the window and the engine it depends on still exist.
struct Rig {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> item;

    // Creates the item, lets the caller adjust it, and only then puts it in the window. Properties
    // and a test clock are therefore in place before the item joins a scene. If the QML doesn't
    // load, the component's errors are reported and item stays null, so tests assert it before
    // use.
    explicit Rig(const char* qml, const std::function<void(QQuickItem&)>& before = {}) {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\nimport RacerUI\n") + qml, QUrl("qrc:/style-items-test.qml"));
        item.reset(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(item) << component.errorString().toStdString();
        if (!item) return;
        if (before) before(*item);
        window.resize(500, 400);
        // This sets the visual parent only. Ownership stays with the unique_ptr, which lets a test
        // destroy the item early.
        item->setParentItem(window.contentItem());
    }
    // Searches the item's object children at all depths by object name and gives null if there is
    // no match.
    QTimer* timer(const char* name) const { return item->findChild<QTimer*>(QString::fromLatin1(name)); }
    // Every item under `root` whose class is the QML type `type`.
    static QList<QQuickItem*> ofType(QQuickItem* root, const char* type) {
        QList<QQuickItem*> found;
        for (auto* child : root->childItems()) {
            // Types defined in QML get a generated suffix on their class name, so an exact
            // comparison would miss them.
            if (QString::fromLatin1(child->metaObject()->className()).contains(QLatin1String(type))) found << child;
            // Each match is listed before its own descendants, and siblings keep their child
            // order. The trophy test depends on that to know which one is last.
            found << ofType(child, type);
        }
        return found;
    }
    // Searches depth first and returns the first match or null. The root itself is not considered.
    static QQuickItem* find(QQuickItem* root, const QString& name) {
        for (auto* child : root->childItems()) {
            if (child->objectName() == name) return child;
            if (auto* found = find(child, name)) return found;
        }
        return nullptr;
    }
};

TEST(WinCelebration, ReducedMotionShowsTheStillFrameThenFadesItOut) {
    Rig rig("RacerWinCelebration { width: 400; height: 300; reducedMotion: true }", [](QQuickItem& item) {
        item.setProperty("item", QVariant::fromValue(cosmetic(CosmeticSlot::celebration, "confetti")));
    });
    ASSERT_TRUE(rig.item);
    auto* canvas = qobject_cast<RacerWinCelebrationCanvas*>(rig.item.get());
    ASSERT_TRUE(canvas);
    // With reduced motion the picture is frozen at one moment, 0.45 of the way through, and no
    // animation runs.
    EXPECT_DOUBLE_EQ(canvas->progress(), 0.45);
    EXPECT_FALSE(canvas->animating());
    EXPECT_FALSE(rig.timer("celebration.finishWait")->isActive());
    auto* wait = rig.timer("celebration.fadeWait");
    ASSERT_TRUE(wait);
    EXPECT_TRUE(wait->isActive());
    EXPECT_TRUE(wait->isSingleShot());
    // Read before the wait is restarted below, because start(0) also replaces the interval.
    EXPECT_EQ(wait->interval(), 1800);
    // The still frame is drawn.
    const QImage still = rig.window.grabWindow();
    bool painted = false;
    for (int y = 0; y < 300 && !painted; y += 3)
        for (int x = 0; x < 400 && !painted; x += 3) painted = qAlpha(still.pixel(x, y)) > 0 && still.pixel(x, y) != rig.window.color().rgba();
    EXPECT_TRUE(painted);

    // The wait is over: the picture fades out over 0.6 s and stays hidden.
    wait->start(0);
    ASSERT_TRUE(waitFor([&] { return canvas->faded(); }));
    auto* fade = canvas->findChild<QPropertyAnimation*>("celebration.fadeOut");
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->state(), QAbstractAnimation::Running);
    EXPECT_EQ(fade->duration(), 600);
    EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::InOutQuad);
    // Jumps straight to the end of the fade, so the final opacity is checked without waiting for
    // it.
    fade->setCurrentTime(600);
    EXPECT_DOUBLE_EQ(canvas->opacity(), 0);
    EXPECT_DOUBLE_EQ(canvas->progress(), 0.45);  // nothing moves
}

TEST(WinCelebration, ThePlayedFormFollowsItsClockUntilItsOwnWaitEnds) {
    // The clock lambda reads this variable by reference. It is declared before the rig and
    // therefore outlives the canvas that calls it.
    double now = 1000;
    Rig rig("RacerWinCelebration { width: 400; height: 300 }", [&](QQuickItem& item) {
        item.setProperty("item", QVariant::fromValue(cosmetic(CosmeticSlot::celebration, "fireworks")));
        qobject_cast<RacerWinCelebrationCanvas*>(&item)->setClock([&] { return now; });
    });
    ASSERT_TRUE(rig.item);
    auto* canvas = qobject_cast<RacerWinCelebrationCanvas*>(rig.item.get());
    EXPECT_TRUE(canvas->animating());
    EXPECT_DOUBLE_EQ(canvas->progress(), 0);
    // The clock counts in seconds and the celebration lasts 2.6 s, the same as the finish wait:
    // 1.3 / 2.6 = 0.5.
    now += 1.3;
    canvas->advance();
    EXPECT_NEAR(canvas->progress(), 0.5, 1e-9);
    EXPECT_FALSE(rig.timer("celebration.fadeWait")->isActive());
    auto* wait = rig.timer("celebration.finishWait");
    EXPECT_TRUE(wait->isActive());
    EXPECT_TRUE(wait->isSingleShot());
    EXPECT_EQ(wait->interval(), 2600);
    // Past the end the canvas is empty even before the wait ends.
    now += 1.4;
    canvas->advance();
    EXPECT_LT(canvas->progress(), 0);
    // The canvas has run out by its clock, but finished() is set by the timer, so the timer is
    // hurried along as well.
    wait->start(0);
    ASSERT_TRUE(waitFor([&] { return canvas->finished(); }));
    EXPECT_FALSE(canvas->animating());
    EXPECT_LT(canvas->progress(), 0);
    // Going away takes its waits with it.
    QPointer<QTimer> gone = wait;
    rig.item.reset();
    EXPECT_TRUE(gone.isNull());
}

TEST(WinCelebration, AFixedProgressDrawsOneFrameAndAnUnknownStyleNothing) {
    Rig fixed("RacerWinCelebration { width: 400; height: 300; fixedProgress: 0.2 }", [](QQuickItem& item) {
        item.setProperty("item", QVariant::fromValue(cosmetic(CosmeticSlot::celebration, "balloons")));
    });
    ASSERT_TRUE(fixed.item);
    auto* canvas = qobject_cast<RacerWinCelebrationCanvas*>(fixed.item.get());
    EXPECT_DOUBLE_EQ(canvas->progress(), 0.2);
    EXPECT_FALSE(canvas->animating());
    // A fixed progress is a still picture with no end, so neither the finish wait nor the fade
    // wait may be running.
    EXPECT_FALSE(fixed.timer("celebration.finishWait")->isActive());
    EXPECT_FALSE(fixed.timer("celebration.fadeWait")->isActive());

    Rig unknown("RacerWinCelebration { width: 400; height: 300 }", [](QQuickItem& item) {
        item.setProperty("item", QVariant::fromValue(cosmetic(CosmeticSlot::celebration, "disco")));
    });
    canvas = qobject_cast<RacerWinCelebrationCanvas*>(unknown.item.get());
    // An unknown style is treated as nothing to play: progress is negative from the start and no
    // animation begins.
    EXPECT_LT(canvas->progress(), 0);
    EXPECT_FALSE(canvas->animating());
    // The canvas accepts no mouse buttons, so clicks reach whatever lies beneath it.
    EXPECT_FALSE(canvas->acceptedMouseButtons());
}

TEST(CabinetSample, DefaultsWithoutALookAndTheLooksShelvesWithIt) {
    Rig plain("RacerCabinetSample { width: 320; height: 220 }");
    ASSERT_TRUE(plain.item);
    (void)plain.window.grabWindow();
    // The window was rendered once before this search, and again before the pixel is read below.
    const auto shelves = Rig::ofType(plain.item.get(), "RacerCabinetShelf");
    EXPECT_EQ(shelves.size(), 2);
    for (auto* shelf : shelves) {
        EXPECT_DOUBLE_EQ(shelf->height(), 6);
        EXPECT_FALSE(shelf->property("shadowed").toBool());
    }
    // Four trophies a row, the last of the second locked.
    const auto trophies = Rig::ofType(plain.item.get(), "RacerTrophyArt");
    ASSERT_EQ(trophies.size(), 8);
    // With two rows of four, index 7 is the last trophy of the second row.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(trophies[i]->property("locked").toBool(), i == 7) << i;
    // Deep navy behind the trophies.
    const QImage image = plain.window.grabWindow();
    // Both sides go through name(), which reduces them to eight bits per channel, so a colour
    // given in fractions can be compared with a rendered pixel.
    EXPECT_EQ(QColor(image.pixel(300, 200)).name(), QColor::fromRgbF(0.043f, 0.082f, 0.157f).name());
    auto* title = Rig::find(plain.item.get(), "cabinet.title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), "Trophy cabinet");

    Rig dressed("RacerCabinetSample { width: 320; height: 220 }", [](QQuickItem& item) {
        item.setProperty("item", QVariant::fromValue(cosmetic(CosmeticSlot::cabinet, "chrome", {"#803020", "#00FF00", "#0000FF"})));
    });
    (void)dressed.window.grabWindow();
    const auto dressedShelves = Rig::ofType(dressed.item.get(), "RacerCabinetShelf");
    EXPECT_EQ(dressedShelves.size(), 2);
    for (auto* shelf : dressedShelves) {
        // A cabinet look changes the shelf itself, not just its colours: 9 high with a shadow,
        // against 6 and flat without a look.
        EXPECT_DOUBLE_EQ(shelf->height(), 9);
        EXPECT_TRUE(shelf->property("shadowed").toBool());
    }
}

TEST(KeypadSample, KeysTakeTheLooksThreeColoursOrKeepTheirOwn) {
    Rig dressed("RacerKeypadSample { width: 320 }", [](QQuickItem& item) {
        item.setProperty("item", QVariant::fromValue(cosmetic(CosmeticSlot::keypad, std::nullopt, {"#208040", "#FFFF00", "#FF00FF"})));
    });
    ASSERT_TRUE(dressed.item);
    // The face colour is read from rendered pixels, so the window has to be grabbed first. The
    // border is read from its property instead.
    const QImage image = dressed.window.grabWindow();
    auto* key = Rig::find(dressed.item.get(), "keypadSample.key.1");
    ASSERT_TRUE(key);
    const QPointF corner = key->mapToScene(QPointF(16, 4));  // face, clear of the digit and the edge
    EXPECT_EQ(QColor(image.pixel(corner.toPoint())).name(), "#208040");
    // The look's first colour is the key's face and its third is the border. The border is a
    // grouped property, so it is reached as an object with a colour of its own.
    EXPECT_EQ(key->property("border").value<QObject*>()->property("color").value<QColor>().name(), "#ff00ff");

    Rig plain("RacerKeypadSample { width: 320 }", [](QQuickItem& item) {
        // Two colours are one short of what a keypad look needs. They are ignored altogether, and
        // the key keeps its default face rather than taking the first.
        item.setProperty("item", QVariant::fromValue(cosmetic(CosmeticSlot::keypad, std::nullopt, {"#208040", "#FFFF00"})));
    });
    key = Rig::find(plain.item.get(), "keypadSample.key.6");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->property("color").value<QColor>().name(), QColor::fromRgbF(0.078f, 0.141f, 0.231f).name());
    // The key must stay at least 44 high even without a look.
    EXPECT_GE(key->height(), 44);
}

TEST(MeterSkin, TheRainbowFillRunsThroughTheFiveReferenceColours) {
    Rig rig("RacerMeter { width: 200; units: 1000; full: 1600 }", [](QQuickItem& item) {
        // None of these three colours is expected in the fill: the rainbow style brings its own,
        // and the palette's first, a green, must not show through.
        item.setProperty("skin", QVariant::fromValue(cosmetic(CosmeticSlot::meter, "rainbow", {"#3DDC6A", "#0B1528", "#FFF5DE"})));
    });
    ASSERT_TRUE(rig.item);
    const QImage image = rig.window.grabWindow();
    auto* rainbow = Rig::find(rig.item.get(), "meter.rainbow");
    ASSERT_TRUE(rainbow);
    ASSERT_TRUE(rainbow->isVisible());
    // Picks the pixel at a fraction of the fill's width, halfway down. The position is measured on
    // the rainbow item, not on the whole meter, so 0.5 is the middle of the filled part. Scene
    // points index the image directly, which holds at a device pixel ratio of 1.
    const auto at = [&](double fraction) {
        const QPointF point = rainbow->mapToScene(QPointF(fraction * rainbow->width(), rainbow->height() / 2));
        return QColor(image.pixel(point.toPoint()));
    };
    // Leading edge red, the middle yellow, the trailing edge cyan; never the first palette colour.
    const auto near = [](const QColor& a, const char* hex) {
        const QColor b(QString::fromLatin1(hex));
        return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
    };
    EXPECT_TRUE(near(at(0.04), "#FF4040")) << at(0.04).name().toStdString();
    EXPECT_TRUE(near(at(0.5), "#FFD93B")) << at(0.5).name().toStdString();
    EXPECT_TRUE(near(at(0.97), "#5CE1F0")) << at(0.97).name().toStdString();
}

}  // namespace
