// The Our Apps screen in a window offscreen, over the real catalogue model and its client
// against the back end's stand-in, icons served by the stand-in on loopback, and a recording
// link opener: the placeholder grid while the answer is held, then the cards; "Our Apps
// Unavailable" and "Try Again"; a Mac App Store button opening its https fallback with one
// tap report; an icon already in memory drawn in the first frame without a request; reduced
// motion; and the QR code sheet of a TV page, by clicks and by keys.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QBuffer>
#include <QImageWriter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest/QTest>

#include <memory>
#include <string>
#include <vector>

#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryPromo/PromoModel.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryUI/Kit/LinkOpener.h"
#include "OrreryUI/Kit/OrreryUIEnvironment.h"
#include "OrreryUI/OurApps/AppIconCache.h"
#include "RavuzUzov/Base/Json.h"

// The offscreen application of this executable is made by AppIconCacheTest.cpp.
Q_IMPORT_QML_PLUGIN(OrreryUIPlugin)

namespace {

using OrreryPromo::PromoModel;
using OrreryStandIn::CannedAnswer;
using OrreryStandIn::Fault;
using TaskTesting::await;
using Json = RavuzUzov::Json::Value;

// The host window for the screen. Its two properties are filled in by open() at creation, and the
// fixed bundle identifier is the one the tests give to the app "kerb", which makes that card the
// running app's.
const QByteArray windowSource = R"(
import QtQuick
import QtQuick.Controls
import OrreryUI

ApplicationWindow {
    id: window
    width: 1000; height: 700
    visible: true
    property QtObject catalogue: null
    property string platform: "macos"
    OurAppsView {
        objectName: "view"
        anchors.fill: parent
        model: catalogue
        platform: window.platform
        thisBundleID: "com.tindle.Sumvale.Kerbdash"
    }
}
)";

std::string pngOf(QColor colour) {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes.toStdString();
}

// LinkOpener and OrreryUIEnvironment are shared by the whole process, so what a test changes there
// lasts beyond its fixture unless it is put back.
class OurAppsQml : public ::testing::Test {
protected:
    void SetUp() override {
        // The opener captures this fixture, so it must be taken out again before the fixture is
        // destroyed. Returning true tells the caller that the link was opened.
        OrreryUI::LinkOpener::shared().setOpener([this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
    }
    void TearDown() override {
        window.reset();
        OrreryUI::LinkOpener::shared().setOpener(nullptr);
        OrreryUI::OrreryUIEnvironment::shared().setReducedMotion(false);
    }

    std::shared_ptr<PromoModel> makeModel() {
        OrreryTransport::OrreryClient client(
            OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse(standIn.baseAddress()), "sumvale-auth"},
            OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "7",
                                       OrreryCore::DistributionChannel{"mac-direct"}, OrreryCore::ClientPlatform::macos},
            std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; });
        return std::make_shared<PromoModel>(std::move(client), defaults, "Racer.production.ourApps", false);
    }
    Json app(const std::string& id, const std::string& icon, Json extra = Json::object()) const {
        Json value{{"id", id},
                   {"project", id},
                   {"name", "App " + id},
                   {"shortDescription", "Counting with comets"},
                   {"platforms", {"macos", "ios"}},
                   {"iconURL", standIn.baseAddress() + "/icons/" + icon}};
        // Extra fields replace the standard ones of the same key. Passing {"platforms", {"ios"}}
        // leaves an app for iOS alone, not one for three platforms.
        for (auto& [key, field] : extra.items()) value[key] = field;
        return value;
    }
    // A failed ASSERT here leaves only this helper, not the calling test. The model must outlive
    // the window, which receives it as a bare QObject pointer; the tests do this by keeping their
    // shared pointer until they end.
    void open(const std::shared_ptr<PromoModel>& model, const char* platform = "macos") {
        QQmlComponent component(&engine);
        component.setData(windowSource, QUrl("qrc:/our-apps-test.qml"));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        // Initial properties are set before the bindings are first evaluated, so the screen never
        // shows a state without its model. The cast yields null if the root is not a window, which
        // the next check reports together with the component's errors.
        window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{"catalogue", QVariant::fromValue(static_cast<QObject*>(model.get()))}, {"platform", platform}})));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The item of this name in the window's item tree (the cards a repeater makes have no
    // object parent).
    QQuickItem* item(const QString& name) const { return find(window->contentItem(), name); }
    // Searches depth first and returns the first match, or null. Names such as "ourApps.icon"
    // repeat on every card, so a search for one of those has to start at the card in question.
    static QQuickItem* find(QQuickItem* from, const QString& name) {
        if (from->objectName() == name) return from;
        for (QQuickItem* child : from->childItems()) {
            if (QQuickItem* found = find(child, name)) return found;
        }
        return nullptr;
    }
    // Relies on the view being present, so open() must have succeeded before this or content() is
    // called.
    QObject* presenter() const { return item("view")->property("presenter").value<QObject*>(); }
    QString content() const { return presenter()->property("content").toString(); }
    // Returns false instead of clicking when the item is missing, hidden or disabled. An item also
    // counts as disabled when one of its ancestors is, which is how the placeholder's buttons are
    // refused.
    bool click(const QString& name) {
        (void)window->grabWindow();  // the layout settled, as the first frame after a change has it
        QQuickItem* target = item(name);
        if (!target || !target->isVisible() || !target->isEnabled()) return false;
        // The click is sent to the window, so the item's centre is first mapped from its own
        // coordinates to the scene's.
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        return true;
    }
    template <class Done>
    bool waitFor(Done done) {
        // Keeps the event loop running between checks, so network answers and QML updates can
        // arrive. It returns as soon as the condition holds, or false after ten seconds.
        return QTest::qWaitFor([&] { return done(); }, 10'000);
    }
    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : standIn.requests()) count += request.path == path ? 1 : 0;
        return count;
    }

    OrreryStandIn::OrreryStandIn standIn;
    QTemporaryDir folder;
    // Members are initialised in the order declared, so the folder must stand above this line to
    // exist when its path is taken.
    std::shared_ptr<OrreryCore::UserDefaults> defaults =
        std::make_shared<OrreryCore::UserDefaults>(folder.filePath("defaults.json").toStdString());
    std::vector<std::string> opened;
    QQmlEngine engine;
    // Declared after the engine so that it is destroyed before it; QML objects must not outlive
    // their engine.
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(OurAppsQml, PlaceholdersWhileTheAnswerIsHeldThenCardsAndTheAppStoreOpensItsWebPageOnce) {
    standIn.setApps(Json::array({app("kerb", "kerb.png",
                                     {{"bundleID", "com.tindle.Sumvale.Kerbdash"},
                                      {"websiteURL", "https://kerbdash.example/"},
                                      {"appStoreURL", "https://apps.example/app/kerb/id11"}}),
                                 app("comet", "comet.png", {{"websiteURL", "https://comet.example/"}})}));
    // Set before the model exists, so the very first catalogue request is caught.
    standIn.holdRequests("GET", "/apps");
    auto model = makeModel();
    open(model);
    // One held request proves that the model has asked and is waiting, so the checks that follow
    // see the loading state and not the moment before it.
    ASSERT_TRUE(waitFor([&] { return standIn.heldCount() == 1; }));
    EXPECT_EQ(content(), "placeholder");
    QQuickItem* placeholder = item("ourApps.placeholder");
    ASSERT_TRUE(placeholder && placeholder->isVisible());
    EXPECT_FALSE(placeholder->isEnabled());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(placeholder);
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->text(QAccessible::Name), "Loading Our Apps");
    EXPECT_TRUE(item("ourApps.card.placeholder-3"));
    // The button is found but its grid is disabled, so click() reports false and nothing is
    // pressed.
    EXPECT_FALSE(click("ourApps.action.placeholder-0.appstore"));

    standIn.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return content() == "grid"; }));
    ASSERT_TRUE(item("ourApps.card.kerb"));
    EXPECT_FALSE(item("ourApps.card.placeholder-0"));
    // The badge item is present on both cards and differs only in visibility, so the test asks
    // isVisible() rather than whether it exists.
    EXPECT_TRUE(find(item("ourApps.card.kerb"), "ourApps.thisApp")->isVisible());
    EXPECT_FALSE(find(item("ourApps.card.comet"), "ourApps.thisApp")->isVisible());

    // "App Store" of a Mac app: the Mac store's link is refused here; its web page opens, and
    // the service hears of one tap.
    standIn.clearRequests();
    ASSERT_TRUE(click("ourApps.action.kerb.appstore"));
    // The opening and the tap report reach the test separately, so it waits for both before
    // looking at either.
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1 && requestsTo("/sumvale/v1/apps/kerb/clicks") == 1; }));
    // The recording opener accepts whatever reaches it, so a list holding just the https page
    // shows that the Mac store's link never got that far.
    EXPECT_EQ(opened, std::vector<std::string>{"https://apps.example/app/kerb/id11"});
    // A repeated report would arrive a little later than the first. Without this pause the counts
    // below could be checked before a duplicate had the chance to show.
    QTest::qWait(50);
    EXPECT_EQ(requestsTo("/sumvale/v1/apps/kerb/clicks"), 1u);
    EXPECT_EQ(opened.size(), 1u);

    // "Website" by the keyboard.
    item("ourApps.action.comet.website")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2 && requestsTo("/sumvale/v1/apps/comet/clicks") == 1; }));
    EXPECT_EQ(opened.back(), "https://comet.example/");
    // The click on comet is the latest request in the log, so back() is its report, and the body
    // names the button that was pressed.
    EXPECT_EQ(standIn.requests().back().body, R"({"destination":"website"})");
}

// The running app's card keeps its whole name beside the "This app" badge at every width a
// host gives the screen, down to the narrowest column (six of them across a full-HD window),
// at the ordinary text sizes and the accessibility ones; the badge stays on the card, clear
// of the name.
TEST_F(OurAppsQml, TheRunningAppsNameReadsWholeWithItsBadgeAtEveryWidth) {
    Json apps = Json::array({app("kerb", "none.png",
                                 {{"name", "Sumvale: Kerb Dash"}, {"bundleID", "com.tindle.Sumvale.Kerbdash"},
                                  {"platforms", {"macos", "ios", "ipados"}}})});
    // Five more apps make six cards, enough to fill the six columns of the widest window.
    for (const char* other : {"orbit", "comet", "tally", "quill", "trail"}) apps.push_back(app(other, "none.png"));
    standIn.setApps(apps);
    auto model = makeModel();
    open(model);
    ASSERT_TRUE(waitFor([&] { return content() == "grid"; }));
    // Two text sizes and four window sizes give eight combinations, all in one window that is
    // resized rather than reopened.
    for (const bool accessibilitySize : {false, true}) {
        OrreryUI::OrreryUIEnvironment::shared().setAccessibilityTextSize(accessibilitySize);
        for (const QSize size : {QSize(600, 800), QSize(800, 600), QSize(1000, 700), QSize(1920, 1080)}) {
            window->resize(size);
            // The new size reaches the content item through the event loop. Measuring before it
            // has arrived would test the previous layout again.
            ASSERT_TRUE(waitFor([&] { return window->contentItem()->size() == QSizeF(size); }));
            (void)window->grabWindow();
            SCOPED_TRACE(QStringLiteral("%1 x %2%3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(accessibilitySize ? " at an accessibility text size" : "")
                             .toStdString());
            QQuickItem* card = item("ourApps.card.kerb");
            ASSERT_TRUE(card);
            QQuickItem* name = find(card, "ourApps.name");
            QQuickItem* badge = find(card, "ourApps.thisApp");
            ASSERT_TRUE(name && badge && badge->isVisible());
            // Asks the text item itself whether it was cut short. The line count and card width
            // are printed because they are what a failure depends on.
            EXPECT_FALSE(name->property("truncated").toBool())
                << "the name shows as " << name->property("lineCount").toInt() << " lines in a card "
                << card->width() << " wide";
            // Name, badge and card have different parents, so their rectangles can be compared
            // only after being mapped to the scene.
            const QRectF nameRect = name->mapRectToScene(QRectF(0, 0, name->width(), name->height()));
            const QRectF badgeRect = badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height()));
            const QRectF cardRect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            EXPECT_FALSE(nameRect.intersects(badgeRect));
            EXPECT_TRUE(cardRect.contains(badgeRect));
        }
    }
    // TearDown resets reduced motion but not the text size, which would otherwise carry over into
    // the tests that follow.
    OrreryUI::OrreryUIEnvironment::shared().setAccessibilityTextSize(false);
}

// The catalogue's words are shown as they are: markup in them is no picture to fetch.
TEST_F(OurAppsQml, TheCataloguesTextIsPlainTextAndFetchesNothing) {
    const std::string pixel = "<img src=\"" + standIn.baseAddress() + "/pixel.png\">";
    standIn.setApps(Json::array({app("kerb", "none.png",
                                     {{"name", pixel + "Kerb"}, {"shortDescription", "<b>Bold</b>" + pixel},
                                      {"platforms", {"macos", pixel}}})}));
    auto model = makeModel();
    open(model);
    ASSERT_TRUE(waitFor([&] { return content() == "grid"; }));
    (void)window->grabWindow();
    // A text item that took the markup as rich text would fetch a little later, so the zero below
    // means something only after a pause.
    QTest::qWait(200);
    EXPECT_EQ(requestsTo("/pixel.png"), 0u);
    for (const char* name : {"ourApps.name", "ourApps.description", "ourApps.platforms"}) {
        QQuickItem* label = find(item("ourApps.card.kerb"), name);
        ASSERT_TRUE(label) << name;
        // Left to itself, a QML Text guesses the format from its content and would treat this
        // markup as rich text. Plain text therefore has to be set explicitly on each of the three
        // labels.
        EXPECT_EQ(label->property("textFormat").toInt(), Qt::PlainText) << name;
    }
}

TEST_F(OurAppsQml, AFailureWithNothingKnownOffersTryAgainAndAnEmptyListSaysSo) {
    // The fault meets the first load, and the fresh defaults hold no earlier list, so there are no
    // cards to fall back on.
    standIn.scriptFault(Fault::unavailable);
    auto model = makeModel();
    open(model);
    ASSERT_TRUE(waitFor([&] { return content() == "unavailable"; }));
    EXPECT_EQ(item("ourApps.messageTitle")->property("text").toString(), "Our Apps Unavailable");
    EXPECT_EQ(item("ourApps.messageDescription")->property("text").toString(),
              "The list could not be loaded. Check your connection and try again.");

    standIn.setApps(Json::array());
    // Holding the retry keeps it from finishing at once, so that the state between the click and
    // the answer can be seen.
    standIn.holdRequests("GET", "/apps");
    ASSERT_TRUE(click("ourApps.tryAgain"));
    // Checked without waiting: the placeholder must be back as soon as the click has been handled.
    EXPECT_EQ(content(), "placeholder");
    ASSERT_TRUE(waitFor([&] { return standIn.heldCount() == 1; }));
    standIn.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return content() == "empty"; }));
    EXPECT_EQ(item("ourApps.messageTitle")->property("text").toString(), "No Apps to Show");
    EXPECT_EQ(item("ourApps.messageDescription")->property("text").toString(), "Check back soon.");
    // The button stays in the item tree when the list is empty and is merely hidden; the pointer
    // from item() is used unchecked here.
    EXPECT_FALSE(item("ourApps.tryAgain")->isVisible());

    // F5 refreshes while the screen shows.
    standIn.setApps(Json::array({app("comet", "none.png")}));
    QTest::keyClick(window.get(), Qt::Key_F5);
    ASSERT_TRUE(waitFor([&] { return content() == "grid"; }));
}

TEST_F(OurAppsQml, AnIconInMemoryIsDrawnInTheFirstFrameWithoutARequest) {
    // Must be the same address that app() builds for "first-frame.png", since the cache finds an
    // icon by its address.
    const QUrl address(QString::fromStdString(standIn.baseAddress() + "/icons/first-frame.png"));
    standIn.scriptAnswer(CannedAnswer{200, {{"Content-Type", "image/png"}}, pngOf(QColor(220, 30, 30))});
    // Fills the process-wide cache, the one the screen's cards draw from, before any window
    // exists.
    ASSERT_TRUE(await(OrreryUI::AppIconCache::shared().icon(address)));
    standIn.setApps(Json::array({app("red", "first-frame.png")}));
    auto model = makeModel();
    // Loading ahead of the window puts the list in the model first, so the screen starts with
    // cards and not with the placeholder.
    await(model->load());
    standIn.clearRequests();

    open(model);
    QQuickItem* card = item("ourApps.card.red");
    ASSERT_TRUE(card);
    QQuickItem* icon = find(card, "ourApps.icon");
    ASSERT_TRUE(icon && icon->isVisible());
    // Full opacity straight after opening means that no fade-in was started for an icon that was
    // already at hand.
    EXPECT_EQ(icon->opacity(), 1.0);
    const QImage frame = window->grabWindow();
    const QPointF middle = icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2));
    const QColor drawn = frame.pixelColor(middle.toPoint());
    // The icon's colour is 220, 30, 30. The bounds leave room for scaling and effects, yet a grey
    // or white background cannot meet both of them.
    EXPECT_GT(drawn.red(), 180);
    EXPECT_LT(drawn.green(), 80);
    EXPECT_TRUE(find(card, "ourApps.glow")->isVisible());
    QTest::qWait(30);
    EXPECT_EQ(requestsTo("/icons/first-frame.png"), 0u);
    // Stays false because the icon was there from the start and did not arrive while the card was
    // showing.
    EXPECT_FALSE(card->property("presenter").value<QObject*>()->property("iconArrived").toBool());
}

TEST_F(OurAppsQml, WithReducedMotionThePlaceholderGridStaysAtSevenTenths) {
    OrreryUI::OrreryUIEnvironment::shared().setReducedMotion(true);
    standIn.holdRequests("GET", "/apps");
    auto model = makeModel();
    open(model);
    QQuickItem* placeholder = item("ourApps.placeholder");
    ASSERT_TRUE(placeholder);
    // Five samples 120 ms apart span about half a second, so a pulse that was still running would
    // be caught away from 0.7.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_DOUBLE_EQ(placeholder->opacity(), 0.7);
        QTest::qWait(120);
    }
    OrreryUI::OrreryUIEnvironment::shared().setReducedMotion(false);
    bool dimmed = false;
    // Gives the restarted animation up to 20 · 60 = 1200 ms and stops at the first sample below
    // 0.9. The setting is changed with the window open, so it must take effect without a reload.
    for (int frame = 0; frame < 20 && !dimmed; ++frame) {
        QTest::qWait(60);
        dimmed = placeholder->opacity() < 0.9;
    }
    EXPECT_TRUE(dimmed) << "the pulse runs again";
    standIn.releaseHeld();
}

TEST_F(OurAppsQml, OnATvPageTheCodeSheetOpensAndDoneOrEscapeClosesIt) {
    standIn.setApps(Json::array({app("comet", "none.png",
                                      {{"platforms", {"ios"}},
                                       {"testflightURL", "https://testflight.example/join/abc"},
                                       {"testflightClickURL", "https://c.example/t?from=old"}})}));
    auto model = makeModel();
    // Only the view is told it is on a TV; the client behind the model still introduces itself as
    // macOS.
    open(model, "tvos");
    ASSERT_TRUE(waitFor([&] { return content() == "grid"; }));
    standIn.clearRequests();

    ASSERT_TRUE(click("ourApps.action.comet.testflight"));
    ASSERT_TRUE(waitFor([&] { return presenter()->property("showsCode").toBool(); }));
    QQuickItem* sheet = item("ourApps.codeSheet");
    // Looks the button up anew on each try, because the sheet's content need not exist yet when
    // the presenter first says it shows.
    ASSERT_TRUE(waitFor([&] { return item("ourApps.codeDone") && item("ourApps.codeDone")->isVisible(); }));
    EXPECT_EQ(item("ourApps.codeTitle")->property("text").toString(), QString::fromUtf8("App comet · TestFlight"));
    EXPECT_EQ(item("ourApps.codeURL")->property("text").toString(), "https://testflight.example/join/abc");
    QQuickItem* code = item("ourApps.code");
    ASSERT_TRUE(code && code->isVisible());
    // The code is 240 wide with a margin of 240 / 14 ≈ 17.14 on either side, about 274.29 in
    // total. The tolerance of 1 absorbs the rounding.
    EXPECT_NEAR(code->width(), 240 + 2 * 240.0 / 14, 1) << "the layout keeps whole pixels";
    EXPECT_EQ(presenter()->property("codeLabel").toString(), "QR code for https://testflight.example/join/abc");
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(click("ourApps.codeDone"));
    ASSERT_TRUE(waitFor([&] { return !presenter()->property("showsCode").toBool(); }));
    Q_UNUSED(sheet);

    // By keys: the button, then Escape.
    item("ourApps.action.comet.testflight")->forceActiveFocus(Qt::TabFocusReason);
    // Return presses the focused button, so this path opens the sheet without any mouse event.
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return presenter()->property("showsCode").toBool(); }));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !presenter()->property("showsCode").toBool(); }));
    QTest::qWait(30);
    EXPECT_EQ(requestsTo("/sumvale/v1/apps/comet/clicks"), 0u) << "a code reports nothing";
}

}  // namespace
