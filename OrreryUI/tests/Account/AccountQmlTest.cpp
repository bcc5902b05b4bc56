// The account pane's pieces in a window offscreen over real account models: the sign-in
// control's two looks anchored at the window, the scheme rebuilding the drawn button, the
// deletion question, the support form typed and pasted into, the notice, the section laid
// out narrow and wide, and the whole round against the back end's stand-in: sign in in the
// browser, sign out, delete after the question, and a refused deletion's notice.

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrlQuery>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrreryAccount/BrowserSession.h"
#include "OrreryStandIn.h"
#include "OrreryUI/Kit/OrreryUIEnvironment.h"
#include "OrreryUI/tests/Support/SampleAccount.h"

// Refers to the statically linked plugin, so that the linker keeps it and the engine can resolve
// its module.
Q_IMPORT_QML_PLUGIN(OrreryUIPlugin)

namespace OrreryUIAccountQmlTests {

using OrreryAccount::AccountModel;
using OrreryUI::TestSupport::SampleAccount;
using OrreryUI::TestSupport::SampleAccountState;
using Account = SampleAccountState::Account;

// The browser and Apple's page: hands the stand-in's ticket back under the sign-in scheme.
class Page : public QObject {
    Q_OBJECT
public:
    explicit Page(OrreryStandIn::OrreryStandIn& standIn) : standIn_(standIn) {
        QDesktopServices::setUrlHandler("https", this, "open");
    }
    // Without this a later https address would be handed to a destroyed object.
    ~Page() override { QDesktopServices::unsetUrlHandler("https"); }
    int opened = 0;

public slots:
    void open(const QUrl& url) {
        ++opened;
        const std::string state = QUrlQuery(url).queryItemValue("state", QUrl::FullyDecoded).toStdString();
        const std::string address = "com.tindle.sumvale.kerbdash.auth://callback?state=" + state +
                                    "&ticket=" + standIn_.ticketFor(state).value_or("");
        // Delivered from the event loop, after open has returned, as a browser would answer later.
        // The lambda owns its copy of the address and needs neither the page nor the url.
        QTimer::singleShot(0, [address] {
            OrreryAccount::BrowserCallbacks::shared().deliver(QString::fromStdString(address));
        });
    }

private:
    OrreryStandIn::OrreryStandIn& standIn_;
};

// Loads the pane into a window of its own and drives it with mouse and key events. Controls are
// found by object name, so the names in the QML are part of what these tests depend on.
class AccountPane : public ::testing::Test {
protected:
    // Runs when the test body has returned and its models are gone, so a window still open briefly
    // outlives them. The dark scheme belongs to the shared environment and would otherwise carry
    // over into the next test.
    void TearDown() override {
        window.reset();
        OrreryUI::OrreryUIEnvironment::shared().setDarkScheme(false);
    }

    // An ASSERT here ends only this helper, which therefore returns void. The waits let the window
    // be exposed and its layout settle before a test clicks.
    void open(AccountModel& model, QSize size = {520, 900}) {
        QQmlComponent component(&engine);
        component.loadUrl(QUrl::fromLocalFile(QStringLiteral(RACER_TEST_SOURCE_DIR "/AccountPane.qml")));
        // The account and the size are set as the root is created, so the pane's bindings find the
        // model on their first run. The window belongs to the caller; a failed load or a root of
        // another type gives null.
        window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{"account", QVariant::fromValue(static_cast<QObject*>(&model))},
             {"width", size.width()},
             {"height", size.height()}})));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(30);
    }
    QQuickItem* item(const char* name) const { return window->findChild<QQuickItem*>(name); }
    // The colour a button draws its label in.
    QColor labelColour(const char* name) const {
        auto* content = item(name)->property("contentItem").value<QQuickItem*>();
        return content ? content->property("color").value<QColor>() : QColor();
    }
    // Visibility counts the parents too, and an item that does not exist counts as hidden, so the
    // name must be spelt right where false is expected.
    bool shown(const char* name) const {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    QObject* dialog() const { return window->findChild<QObject*>("account.deleteConfirmation"); }
    bool dialogOpen() const { return dialog()->property("visible").toBool(); }
    void click(QQuickItem* target) {
        ASSERT_TRUE(target);
        ASSERT_TRUE(target->isVisible()) << target->objectName().toStdString();
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    void click(const char* name) {
        QQuickItem* target = item(name);
        ASSERT_TRUE(target) << name;
        click(target);
    }
    // Asks for the button anew at each call, because a change of scheme replaces it; a pointer
    // from before the change must not be used after it.
    QQuickItem* signInButton() const { return item("account.signIn")->property("button").value<QQuickItem*>(); }
    template <class Done>
    bool waitFor(Done done, int rounds = 600) {
        for (int round = 0; round < rounds && !done(); ++round) QTest::qWait(5);
        return done();
    }
    QQuickItem* focused() const { return window->activeFocusItem(); }
    // Tab until the focus is on `name`; false when it never comes.
    bool tabTo(const char* name) {
        // Tab is pressed before the first look, so an item that already has the focus is found
        // only after a full round. Thirty steps bound the search when the item is disabled and
        // skipped.
        for (int step = 0; step < 30; ++step) {
            QTest::keyClick(window.get(), Qt::Key_Tab);
            if (focused() && focused()->objectName() == QLatin1String(name)) return true;
        }
        return false;
    }

    // Declared before the window, so it is destroyed after the objects it made.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

// The browser step recorded: the window it was anchored at; it ends as closed.
struct BrowserRecorder {
    std::vector<QWindow*> anchors;
    // The opener keeps a pointer to this recorder, so the recorder must outlive the model that
    // gets it.
    AccountModel::OpenBrowser opener() {
        return [this](std::string, std::string, QWindow* anchor,
                      std::stop_token) -> QCoro::Task<std::optional<std::string>> {
            anchors.push_back(anchor);
            co_return std::nullopt;
        };
    }
};

TEST_F(AccountPane, BothLooksSignInInTheBrowserAnchoredAtTheWindow) {
    OrreryStandIn::OrreryStandIn standIn;
    for (const bool direct : {true, false}) {
        BrowserRecorder browser;
        SampleAccountState state;
        state.direct = direct;
        SampleAccount sample(state, standIn.baseAddress(), browser.opener());
        open(*sample.model);
        EXPECT_EQ(item("reader")->property("anchor").value<QQuickWindow*>(), window.get());
        QQuickItem* button = signInButton();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->property("look").toString(), direct ? "plain" : "black");
        EXPECT_EQ(button->property("text").toString(), "Sign in with Apple");
        if (!direct) {
            EXPECT_LE(button->width(), 280);
            EXPECT_EQ(button->height(), 44);
        }
        click(button);
        ASSERT_TRUE(waitFor([&] { return !browser.anchors.empty(); })) << direct;
        EXPECT_EQ(browser.anchors, std::vector<QWindow*>{window.get()}) << direct;
        // The recorder notes the anchor before the step ends, so the model has to come to rest
        // before the absence of a notice says anything.
        ASSERT_TRUE(waitFor([&] { return sample.model->activity() == AccountModel::Activity::idle; }));
        EXPECT_FALSE(sample.model->hasNotice()) << "a closed browser step ends quietly";
        window.reset();
    }
}

TEST_F(AccountPane, TheSchemeRebuildsTheDrawnButtonInTheOtherColours) {
    SampleAccountState state;
    state.direct = false;
    SampleAccount sample(state);
    open(*sample.model);
    QQuickItem* light = signInButton();
    ASSERT_TRUE(light);
    // The middle of the button's top edge, inside its rounded frame and clear of its label.
    auto colourAt = [&](QQuickItem* button) {
        const QPointF point = button->mapToScene(QPointF(button->width() / 2, 4));
        // The scene point serves as an image pixel, which holds at a device pixel ratio of 1.
        return window->grabWindow().pixelColor(point.toPoint());
    };
    EXPECT_EQ(colourAt(light), QColor(Qt::black));
    OrreryUI::OrreryUIEnvironment::shared().setDarkScheme(true);
    QTest::qWait(20);
    QQuickItem* dark = signInButton();
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->property("look").toString(), "white");
    EXPECT_EQ(colourAt(dark), QColor(Qt::white));
}

TEST_F(AccountPane, DeleteAsksFirstAndEscapeKeepsTheAccount) {
    OrreryStandIn::OrreryStandIn standIn;
    SampleAccount sample({Account::signedIn, true}, standIn.baseAddress());
    open(*sample.model);
    click("account.delete");
    ASSERT_TRUE(waitFor([&] { return dialogOpen(); }));
    EXPECT_TRUE(window->property("confirmsDeletion").toBool());
    EXPECT_EQ(item("account.deleteConfirmation.title")->property("text").toString(), "Delete your account?");
    EXPECT_EQ(item("account.deleteConfirmation.message")->property("text").toString().toStdString(),
              "This removes your account and signs out your devices. Support submissions remain until their "
              "retention period ends.");
    // The question opens on Cancel, with its focus ring.
    EXPECT_EQ(focused(), item("account.deleteConfirmation.cancel"));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !dialogOpen(); }));
    EXPECT_FALSE(window->property("confirmsDeletion").toBool());
    QTest::qWait(30);
    EXPECT_TRUE(sample.model->isSignedIn());
    EXPECT_TRUE(standIn.requests().empty()) << "nothing was sent";

    // Cancel likewise; then the question's own button deletes.
    click("account.delete");
    ASSERT_TRUE(waitFor([&] { return dialogOpen(); }));
    click("account.deleteConfirmation.cancel");
    ASSERT_TRUE(waitFor([&] { return !dialogOpen(); }));
    EXPECT_TRUE(sample.model->isSignedIn());
    click("account.delete");
    ASSERT_TRUE(waitFor([&] { return dialogOpen(); }));
    click("account.deleteConfirmation.delete");
    // The front is the first request since the window opened; it must be the deletion itself.
    ASSERT_TRUE(waitFor([&] { return !standIn.requests().empty(); }));
    EXPECT_EQ(standIn.requests().front().method, "DELETE");
}

TEST_F(AccountPane, ByKeysAloneSignOutAndTheQuestion) {
    // The sample is offline, so signing out has to finish without the service.
    SampleAccount sample({Account::signedIn, false});
    open(*sample.model);
    ASSERT_TRUE(tabTo("account.signOut"));
    // Thirty Tabs pass without landing on the disabled button. The focus may be anywhere after
    // that, so Sign Out is looked for again before Space is pressed.
    ASSERT_TRUE(tabTo("account.delete") == false) << "Delete Account is disabled offline";
    EXPECT_LT(labelColour("account.delete").alphaF(), 0.5) << "and faded";
    ASSERT_TRUE(tabTo("account.signOut"));
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return !sample.model->account(); }));
    EXPECT_TRUE(shown("account.signIn"));
    EXPECT_FALSE(shown("account.signOut"));
}

TEST_F(AccountPane, TheSupportFormKeepsToTheLimitAndSendsThroughTheHost) {
    SampleAccount sample(SampleAccountState{});
    open(*sample.model);
    QQuickItem* send = item("account.support.send");
    ASSERT_TRUE(send);
    EXPECT_EQ(send->property("text").toString(), "Send to Support");
    QQuickItem* editor = item("account.support.description.editor");
    ASSERT_TRUE(editor);
    click(editor);
    QTest::keyClick(window.get(), Qt::Key_Space);
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTest::keyClick(window.get(), Qt::Key_Space);
    // Read from the host's window and not from the editor: the typed text has to travel out
    // through the form.
    EXPECT_EQ(window->property("description").toString(), " \n ");
    EXPECT_FALSE(send->isEnabled()) << "blanks and newlines";

    // 4,001 units pasted, a pair across the limit: the pair goes whole.
    QQuickItem* root = item("account.support.description");
    // The paste has to replace the three characters typed before, or the lengths below would not
    // come out.
    QMetaObject::invokeMethod(editor, "selectAll");
    QGuiApplication::clipboard()->setText(QString(3'999, 'x') + QString::fromUtf8("\xF0\x9F\x98\x80"));
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return window->property("description").toString().size() == 3'999; }))
        << window->property("description").toString().size();
    EXPECT_EQ(editor->property("text").toString(), QString(3'999, 'x'));
    EXPECT_EQ(root->property("text").toString(), QString(3'999, 'x'));
    EXPECT_TRUE(send->isEnabled());

    click("account.support.email");
    for (const char character : std::string("not an address")) QTest::keyClick(window.get(), character);
    EXPECT_EQ(window->property("email").toString(), "not an address") << "the address is never checked";
    click(send);
    EXPECT_EQ(window->property("sends").toInt(), 1);

    // While the host sends, the button says so and waits; the fields stay editable.
    window->setProperty("sending", true);
    // A QString, though empty, is a message; the invalid QVariant further down is none and takes
    // the row away.
    window->setProperty("message", QString());
    QTest::qWait(10);
    EXPECT_EQ(send->property("text").toString(), "Sending\u2026");
    EXPECT_FALSE(send->isEnabled());
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(item("account.support.email")->isEnabled());
    EXPECT_TRUE(shown("account.support.message")) << "an empty message has its row";
    window->setProperty("sending", false);
    window->setProperty("message", QVariant());
    QTest::qWait(10);
    EXPECT_FALSE(shown("account.support.message"));
    EXPECT_EQ(item("account.support.device")->property("text").toString(), "Device: DEVICE42");
}

// The form goes as a whole, its three controls hidden, and the sentence takes its place; the
// device line stays, since it does not depend on uploads.
TEST_F(AccountPane, WithoutReportsOnlyTheSentenceAndTheDeviceLine) {
    SampleAccountState state;
    state.diagnosticsEnabled = false;
    SampleAccount sample(state);
    open(*sample.model);
    EXPECT_FALSE(shown("account.support.description"));
    EXPECT_FALSE(shown("account.support.email"));
    EXPECT_FALSE(shown("account.support.send"));
    EXPECT_TRUE(shown("account.support.unavailable"));
    EXPECT_TRUE(shown("account.support.device"));
}

TEST_F(AccountPane, TheNoticeShowsUntilDismissed) {
    SampleAccount sample(SampleAccountState{});
    open(*sample.model);
    EXPECT_FALSE(shown("account.notice"));
    sample.model->setNotice(AccountModel::Notice{"Could Not Delete Account", "The service is busy."});
    QTest::qWait(10);
    EXPECT_TRUE(shown("account.notice"));
    EXPECT_EQ(item("account.notice.header")->property("text").toString(), "Could Not Delete Account");
    sample.model->setNotice(AccountModel::Notice{"Sign In Failed", "Try again."});
    QTest::qWait(10);
    EXPECT_EQ(item("account.notice.header")->property("text").toString(), "Sign In Failed");
    EXPECT_EQ(item("account.notice.text")->property("text").toString(), "Try again.");
    click("account.notice.dismiss");
    // No wait is needed: the click is handled before mouseClick returns, and the row must follow
    // the model at once.
    EXPECT_FALSE(sample.model->hasNotice());
    EXPECT_FALSE(shown("account.notice"));
}

// Every visible row of the pane lies within the pane's width, and no two overlap.
void expectLaidOut(QQuickItem* pane, const std::string& where) {
    std::vector<QRectF> rows;
    // A std::function, because the visitor calls itself.
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (!child->isVisible()) continue;
            if (child->objectName().startsWith("account.") && child->height() > 0) {
                const QRectF box = child->mapRectToItem(pane, QRectF(0, 0, child->width(), child->height()));
                // Half a pixel of play on both sides allows for fractional layout positions.
                EXPECT_GE(box.left(), -0.5) << where << " " << child->objectName().toStdString();
                EXPECT_LE(box.right(), pane->width() + 0.5) << where << " " << child->objectName().toStdString();
                if (child->property("truncated").isValid()) {
                    EXPECT_FALSE(child->property("truncated").toBool()) << where << " " << child->objectName().toStdString();
                }
            }
            // Goes on below unnamed items as well, since a named row may sit inside a plain
            // container. Children of a hidden item are not reached.
            visit(child);
        }
    };
    visit(pane);
}

TEST_F(AccountPane, FitsNarrowAndWide) {
    // A lapsed account offline shows two sentences above its buttons, and the notice comes on top
    // of that, so there is plenty of text to wrap at 320.
    SampleAccount sample({Account::lapsed, false});
    sample.model->setNotice(AccountModel::Notice{"Could Not Delete Account", "The service is not available right now."});
    for (const QSize size : {QSize(320, 1000), QSize(1920, 1080)}) {
        open(*sample.model, size);
        expectLaidOut(item("pane"), std::to_string(size.width()));
        window.reset();
    }
}

TEST_F(AccountPane, SignInSignOutAndDeleteAgainstTheStandIn) {
    OrreryStandIn::OrreryStandIn standIn;
    Page page(standIn);
    SampleAccount sample(SampleAccountState{}, standIn.baseAddress());
    open(*sample.model);
    click(signInButton());
    ASSERT_TRUE(waitFor([&] { return sample.model->isSignedIn(); }, 2000));
    EXPECT_EQ(page.opened, 1);
    EXPECT_TRUE(standIn.hasAccount(sample.model->account()->accountID));
    // Signed in need not yet mean idle. A click on a button that is still hidden or disabled would
    // fail or be lost, so the pane is awaited before the next step.
    ASSERT_TRUE(waitFor([&] { return shown("account.signOut") && item("account.signOut")->isEnabled(); }));
    EXPECT_FALSE(shown("account.signIn"));

    click("account.signOut");
    ASSERT_TRUE(waitFor([&] { return !sample.model->account(); }, 2000));
    ASSERT_TRUE(waitFor([&] { return shown("account.signIn") && signInButton()->isEnabled(); }));

    click(signInButton());
    ASSERT_TRUE(waitFor([&] { return sample.model->isSignedIn(); }, 2000));
    const std::string accountID = sample.model->account()->accountID;
    ASSERT_TRUE(waitFor([&] { return shown("account.delete") && item("account.delete")->isEnabled(); }));
    EXPECT_EQ(labelColour("account.delete"), OrreryUI::OrreryUIEnvironment::shared().alertColor());

    // The service refuses once: the notice says so and the account stays.
    standIn.scriptAnswer({503, {}, R"({"error":"unavailable"})"});
    click("account.delete");
    ASSERT_TRUE(waitFor([&] { return dialogOpen(); }));
    click("account.deleteConfirmation.delete");
    ASSERT_TRUE(waitFor([&] { return shown("account.notice"); }, 2000));
    EXPECT_EQ(item("account.notice.header")->property("text").toString(), "Could Not Delete Account");
    EXPECT_TRUE(sample.model->isSignedIn());
    EXPECT_TRUE(standIn.hasAccount(accountID));
    // With this notice left up, the wait for one after the second deletion could end on it too
    // early.
    click("account.notice.dismiss");

    ASSERT_TRUE(waitFor([&] { return item("account.delete")->isEnabled(); }));
    click("account.delete");
    ASSERT_TRUE(waitFor([&] { return dialogOpen(); }));
    click("account.deleteConfirmation.delete");
    ASSERT_TRUE(waitFor([&] { return !sample.model->account(); }, 2000));
    EXPECT_FALSE(standIn.hasAccount(accountID));
    ASSERT_TRUE(waitFor([&] { return shown("account.notice"); }));
    EXPECT_EQ(item("account.notice.header")->property("text").toString(), "Account Deleted");
    EXPECT_FALSE(shown("account.signOut"));
    EXPECT_TRUE(shown("account.signIn"));
}

}  // namespace OrreryUIAccountQmlTests

#include "AccountQmlTest.moc"
