// The diagnostics block and its send sheet in a window offscreen, over a sample model with a
// real log store: the decorators a style gets, and a report sent by clicks and by keys.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "OrreryCore/OrreryError.h"
#include "OrreryUI/tests/Support/SampleDiagnostics.h"

// Registers the QML module's plugin in this binary, which a statically linked module needs.
// Without it, "import OrreryUI" in the window source would not resolve and open() would fail at
// its first assertion.
Q_IMPORT_QML_PLUGIN(OrreryUIPlugin)

namespace OrreryUIDiagnosticsQmlTests {

using OrreryUI::TestSupport::SampleDiagnostics;

// A window with the diagnostics block; with `styled`, a style whose decorators note the role
// and the objectName of each element they are given, and show it in their frame.
const QByteArray windowSource = R"(
import QtQuick
import QtQuick.Controls
import OrreryUI

ApplicationWindow {
    id: window
    width: 800; height: 600
    visible: true
    property QtObject diagnostics: null
    property bool styled: false
    property bool innerPlain: false
    property var made: []
    function note(role, content) { made = made.concat([role + ":" + content.objectName]) }

    property Component panel: Component { Decorator { role: "panel" } }
    property Component field: Component { Decorator { role: "field" } }
    property Component primary: Component { Decorator { role: "primaryButton" } }
    property Component secondary: Component { Decorator { role: "secondaryButton" } }
    property Component sheetLook: Component { Decorator { role: "sheet" } }
    readonly property var look: styled ? SupportStyles.make(panel, field, primary, secondary, sheetLook) : null

    component Decorator: Item {
        id: frame
        required property Item content
        property string role
        implicitWidth: content.implicitWidth + 8
        implicitHeight: content.implicitHeight + 8
        Component.onCompleted: {
            window.note(role, content)
            content.parent = frame
            content.x = 4
            content.y = 4
            content.width = Qt.binding(() => frame.width - 8)
        }
    }

    DiagnosticSupportView {
        objectName: "view"
        width: 520
        model: window.diagnostics
        style: window.innerPlain ? null : window.look
    }
}
)";

// Each test gets a fresh sample, engine and window. A test prepares sample.context first, where
// the opening state matters, then calls open(), and after that drives the window by item name.
// Assertions inside the void helpers leave just that helper, so the test body goes on after a
// failed one.
class DiagnosticsQml : public ::testing::Test {
protected:
    // Logging is switched on before a window exists, so the QML side sees it on from its first
    // binding.
    void SetUp() override { sample.model->setLogging(true); }
    // The window goes first, so no QML item is left to react when the gate is finished. Finishing
    // an open gate with false releases a send that a failed test left waiting; the isDone() check
    // keeps a gate the test has already finished from being finished twice.
    void TearDown() override {
        window.reset();
        if (sample.context->gate && !sample.context->gate->isDone()) sample.context->gate->finish(false);
    }

    // Builds the window from windowSource. The three values go in as initial properties, so they
    // are set before the bindings and the Component.onCompleted handlers run, and "look" is
    // decided with the right "styled" from the start. The caller of createWithInitialProperties
    // owns the result, hence the unique_ptr.
    void open(bool styled, bool innerPlain = false) {
        QQmlComponent component(&engine);
        component.setData(windowSource, QUrl("qrc:/diagnostics-test.qml"));
        window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{"diagnostics", QVariant::fromValue(static_cast<QObject*>(sample.model.get()))},
             {"styled", styled},
             {"innerPlain", innerPlain}})));
        // A QML error gives a null object, and a root of another type fails the cast; both end
        // here, the first with the engine's message.
        ASSERT_TRUE(window) << component.errorString().toStdString();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Gives work posted during creation a few turns of the event loop before a test reads the
        // items.
        QTest::qWait(30);
    }
    // Sorted, because the order in which elements are completed is not part of what is tested.
    // Duplicates stay in the list, so an element decorated twice still makes a comparison fail.
    QStringList made() const {
        QStringList list = window->property("made").toStringList();
        list.sort();
        return list;
    }
    // Searches the whole object tree by objectName and gives null when nothing matches, which one
    // test uses to show that an element was not created.
    QQuickItem* item(const char* name) const { return window->findChild<QQuickItem*>(name); }
    // Looked up as a plain QObject, so the search does not depend on the sheet being a QQuickItem.
    // sheetOpen() uses the result unchecked and so needs a window that open() has built.
    QObject* sheet() const { return window->findChild<QObject*>("support.sendSheet"); }
    bool sheetOpen() const { return sheet()->property("visible").toBool(); }
    // Clicks the middle of the item, converted from item to scene coordinates: for an item 100 by
    // 30, the local point is (50, 15). The item must exist and be visible, but enabled is not
    // checked, so a click on a disabled button passes here and simply has no effect.
    void click(const char* name) {
        QQuickItem* target = item(name);
        ASSERT_TRUE(target) << name;
        ASSERT_TRUE(target->isVisible()) << name;
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    template <class Done>
    bool waitFor(Done done, int rounds = 300) {
        // The condition is tested before each wait, so one that already holds costs no time. 300
        // rounds of 5 ms give about 1.5 seconds.
        for (int round = 0; round < rounds && !done(); ++round) QTest::qWait(5);
        // Asked once more, which catches a change during the last wait. The condition must
        // therefore stand being called repeatedly.
        return done();
    }
    // Sends one key click per character to the window, which passes it to the item with focus.
    // Characters outside Latin-1 become 0 in toLatin1(), so keep the test texts to plain ASCII.
    void typeText(const QString& text) {
        for (const QChar character : text) QTest::keyClick(window.get(), character.toLatin1());
    }
    void typeDescription(const QString& text) {
        QQuickItem* editor = item("support.description.editor");
        ASSERT_TRUE(editor);
        editor->forceActiveFocus();
        typeText(text);
    }

    // Members are destroyed in reverse order: window, engine, sample. The QML objects need the
    // engine and their bindings read the model, so this order must stay.
    SampleDiagnostics sample;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(DiagnosticsQml, AStyleGetsEachElementOnce) {
    open(true);
    // The sheet's elements are in the list although the sheet was not opened: they are built and
    // decorated along with the window.
    QStringList expected{"panel:support.diagnostics.rows",   "primaryButton:support.compose",
                         "panel:support.sendSheet.description", "panel:support.sendSheet.details",
                         "field:support.description",        "field:support.email",
                         "secondaryButton:support.cancel",   "primaryButton:support.send",
                         "sheet:support.sendSheet.form"};
    expected.sort();
    EXPECT_EQ(made(), expected);
}

TEST_F(DiagnosticsQml, NoComposeDecoratorWhileReportsAreNotTaken) {
    // Set before open(), so the view is built in the unavailable state and the button is missing,
    // not just hidden.
    sample.context->available = false;
    open(true);
    EXPECT_FALSE(made().contains("primaryButton:support.compose"));
    EXPECT_TRUE(made().contains("panel:support.diagnostics.rows"));
    EXPECT_FALSE(item("support.compose"));
    sample.context->available = true;
    // Changing the field alone tells nobody; changed() announces it, and the short wait leaves
    // time for the button and its decorator to be created.
    sample.context->changed();
    QTest::qWait(20);
    EXPECT_TRUE(made().contains("primaryButton:support.compose"));
}

TEST_F(DiagnosticsQml, WithoutAStyleNothingIsDecorated) {
    open(false);
    EXPECT_TRUE(made().isEmpty());
    window.reset();
    // Here "look" holds a real style, but innerPlain passes null to the view, so the view's own
    // property decides.
    open(true, true);  // a styled window whose view says style: null
    EXPECT_TRUE(made().isEmpty());
}

TEST_F(DiagnosticsQml, SendsAReportByClicks) {
    // The scripted answer for the send to come: the reference that the sent row must show.
    sample.context->answers.emplace_back("DX-4821");
    open(true);
    EXPECT_FALSE(item("support.sent")->isVisible());
    click("support.compose");
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    EXPECT_FALSE(item("support.send")->isEnabled()) << "nothing written yet";
    typeDescription("It froze");
    // The click moves the focus to the email field, so the keys that follow land there and not in
    // the description.
    click("support.email");
    typeText("family@example.com");
    EXPECT_EQ(sample.model->email(), "family@example.com");
    click("support.send");
    ASSERT_TRUE(waitFor([&] { return !sheetOpen(); }));
    EXPECT_EQ(sample.context->sends, 1);
    QQuickItem* sent = item("support.sent");
    ASSERT_TRUE(waitFor([&] { return sent->isVisible(); }));
    EXPECT_EQ(sent->property("text").toString(), "DX-4821");
    // The address outlives the report: after a send it is found in the stored defaults.
    EXPECT_EQ(sample.defaults->stringValue("Orrery.supportEmail"), "family@example.com");

    // A new report clears the description and removes the row.
    click("support.compose");
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    EXPECT_FALSE(item("support.sent")->isVisible());
    EXPECT_EQ(item("support.description.editor")->property("text").toString(), "");
}

TEST_F(DiagnosticsQml, AFailedSendStaysOpenAndSendsAgain) {
    // Answers are used in order: the first send fails with status 503, the second gets the
    // reference.
    sample.context->answers.emplace_back(std::make_exception_ptr(OrreryCore::OrreryError::status(503)));
    sample.context->answers.emplace_back("DX-2");
    open(false);
    click("support.compose");
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    typeDescription("It froze");
    click("support.send");
    QQuickItem* error = item("support.error");
    ASSERT_TRUE(waitFor([&] { return error->isVisible(); }));
    EXPECT_EQ(error->property("text").toString(), "The service is not available right now. Try again later.");
    EXPECT_TRUE(sheetOpen());
    EXPECT_EQ(item("support.description.editor")->property("text").toString(), "It froze");
    EXPECT_TRUE(item("support.send")->isEnabled());

    sample.context->online = false;
    // No wait follows, so the change has to reach the Send button within this call.
    sample.context->changed();
    EXPECT_FALSE(item("support.send")->isEnabled()) << "offline";
    sample.context->online = true;
    sample.context->changed();

    click("support.send");
    ASSERT_TRUE(waitFor([&] { return !sheetOpen(); }));
    EXPECT_EQ(item("support.sent")->property("text").toString(), "DX-2");
}

TEST_F(DiagnosticsQml, EscapeDoesNothingWhileSending) {
    // The gate holds the send in progress until finish() is called, which gives the test time to
    // look at the sending state.
    sample.context->gate = std::make_shared<OrreryAccount::SharedCompletion>();
    sample.context->answers.emplace_back("DX-3");
    open(false);
    click("support.compose");
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    typeDescription("It froze");
    click("support.send");
    // The send is counted before the gate opens, so a count of 1 means it is under way and
    // waiting.
    ASSERT_TRUE(waitFor([&] { return sample.context->sends == 1; }));
    EXPECT_FALSE(item("support.cancel")->isEnabled());
    EXPECT_FALSE(item("support.compose")->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // Leaves time for a wrongly accepted Escape to close the sheet; checking at once could miss
    // it.
    QTest::qWait(50);
    EXPECT_TRUE(sheetOpen());
    sample.context->gate->finish(true);
    ASSERT_TRUE(waitFor([&] { return !sheetOpen(); }));

    // Without a send running, Escape closes the sheet.
    click("support.compose");
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !sheetOpen(); }));
}

TEST_F(DiagnosticsQml, SendsAReportByKeysAlone) {
    sample.context->answers.emplace_back("DX-9");
    open(false);
    window->requestActivate();
    QQuickItem* compose = item("support.compose");
    // At most six Tabs, so the test accepts other focusable items before the button but cannot
    // loop forever.
    for (int presses = 0; presses < 6 && !compose->hasActiveFocus(); ++presses) QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(compose->hasActiveFocus());
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    // Nothing was clicked or tabbed since the sheet opened, so the sheet itself must put the focus
    // in the editor.
    ASSERT_TRUE(waitFor([&] { return item("support.description.editor")->hasActiveFocus(); }));
    typeText("It froze");
    QQuickItem* send = item("support.send");
    // Starts inside the editor, so this also requires Tab to move the focus on instead of being
    // typed as text.
    for (int presses = 0; presses < 8 && !send->hasActiveFocus(); ++presses) QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(send->hasActiveFocus());
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return !sheetOpen(); }));
    EXPECT_EQ(item("support.sent")->property("text").toString(), "DX-9");
}

}  // namespace OrreryUIDiagnosticsQmlTests
