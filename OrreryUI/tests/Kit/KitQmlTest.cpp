// The sheet frame and the style loaded offscreen.

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuick/private/qquicktextedit_p.h>
#include <QtQuick/private/qquicktextedit_p_p.h>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "OrreryUI/Kit/EditedParagraphsRedraw.h"
#include "OrreryUI/Kit/OrreryUIEnvironment.h"

Q_IMPORT_QML_PLUGIN(OrreryUIPlugin)

namespace OrreryUIKitQmlTests {

class KitQml : public ::testing::Test {
protected:
    std::unique_ptr<QObject> load(const QByteArray& body) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport OrreryUI\n" + body,
                          QUrl("qrc:/kit-test.qml"));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }
    static QQuickItem* item(QObject* root, const char* name) { return root->findChild<QQuickItem*>(name); }
    static void settle(QQuickWindow* window) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(30);
    }
    // `shown` lies wholly inside `area`'s view.
    static void expectInView(QQuickItem* shown, QQuickItem* area) {
        const QRectF rect = shown->mapRectToItem(area, QRectF(0, 0, shown->width(), shown->height()));
        EXPECT_GE(rect.top(), 0);
        EXPECT_LE(rect.bottom(), area->height());
    }

    QQmlEngine engine;
};

TEST_F(KitQml, ThePromptShowsExactlyWhileTheEditorIsEmpty) {
    auto window = load(R"(
        Window {
            id: w
            width: 400; height: 400
            property string kept: ""
            ParagraphEditor {
                objectName: "editor"
                width: 300
                prompt: "What happened?"
                text: w.kept
                onEdited: t => w.kept = t
            }
        })");
    ASSERT_TRUE(window);
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    settle(quick);
    QQuickItem* editor = item(window.get(), "editor");
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->property("promptShown").toBool());
    auto* area = editor->property("editor").value<QQuickItem*>();
    ASSERT_TRUE(area);
    // A click on the prompt reaches the editor.
    QTest::mouseClick(quick, Qt::LeftButton, {}, editor->mapToScene(QPointF(20, 12)).toPoint());
    EXPECT_TRUE(area->hasActiveFocus());
    QTest::keyClick(quick, Qt::Key_A);
    EXPECT_EQ(window->property("kept").toString(), "a");
    EXPECT_FALSE(editor->property("promptShown").toBool());
    QTest::keyClick(quick, Qt::Key_Backspace);
    EXPECT_TRUE(editor->property("promptShown").toBool());
    // The prompt is not announced.
    bool promptIgnored = false;
    for (QQuickItem* child : editor->childItems()) {
        if (child->property("text").toString() == "What happened?") {
            promptIgnored = QQmlProperty(child, "Accessible.ignored", qmlContext(child)).read().toBool();
        }
    }
    EXPECT_TRUE(promptIgnored);
}

// The editor shows the text its owner keeps, given as `text` with `edited` or as an owner's
// property it writes: an edit taken shows, a change from the owner replaces the text, and a
// refused edit puts the kept text back with the cursor where the edit left it.
TEST_F(KitQml, TheEditorShowsTheTextItsOwnerKeeps) {
    const char* editors[] = {
        R"(ParagraphEditor { objectName: "editor"; width: 300; text: w.kept
               onEdited: t => { if (!w.locked) w.kept = t } })",
        R"(ParagraphEditor { objectName: "editor"; width: 300; owner: w; ownerProperty: "kept" })",
    };
    for (const char* editorSource : editors) {
        auto window = load(QByteArray(R"(
            Window {
                id: w
                width: 400; height: 400
                property string kept: ""
                property bool locked: false
                property string lockedText
                onKeptChanged: if (locked && kept !== lockedText) kept = lockedText
                )") + editorSource + "\n}");
        ASSERT_TRUE(window);
        auto* quick = qobject_cast<QQuickWindow*>(window.get());
        settle(quick);
        QQuickItem* editor = item(window.get(), "editor");
        ASSERT_TRUE(editor);
        auto* area = editor->property("editor").value<QQuickItem*>();
        ASSERT_TRUE(area);
        area->forceActiveFocus();
        QTest::keyClick(quick, Qt::Key_A);
        EXPECT_EQ(window->property("kept").toString(), "a") << editorSource;
        EXPECT_EQ(area->property("text").toString(), "a");

        window->setProperty("kept", "Hello");
        EXPECT_EQ(area->property("text").toString(), "Hello") << editorSource;

        window->setProperty("lockedText", "Hello");
        window->setProperty("locked", true);
        area->setProperty("cursorPosition", 2);
        QTest::keyClick(quick, Qt::Key_X);
        EXPECT_EQ(window->property("kept").toString(), "Hello") << editorSource;
        EXPECT_EQ(area->property("text").toString(), "Hello") << editorSource;
        EXPECT_EQ(area->property("cursorPosition").toInt(), 3) << "where the edit left it" << editorSource;
        EXPECT_FALSE(editor->property("promptShown").toBool());
    }
}

// Paragraphs of a long message, each of a few lines in a 300-point editor.
QString paragraphs(int count, int length) {
    QStringList made;
    for (int i = 0; i < count; ++i) {
        QString paragraph = QStringLiteral("Paragraph %1:").arg(i);
        while (paragraph.size() < length) paragraph += QStringLiteral(" the race froze on the bridge");
        made << paragraph.left(length);
    }
    return made.join(QLatin1Char('\n'));
}

// Types ASCII text into the window's focused item, a key at a time.
void type(QQuickWindow* window, const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(window, *c);
}

// The text editor's paragraph nodes, in the order of the text.
std::vector<const void*> paragraphNodes(QQuickItem* area) {
    std::vector<const void*> nodes;
    auto* textEdit = qobject_cast<QQuickTextEdit*>(area);
    if (!textEdit) return nodes;
    for (const auto& node : QQuickTextEditPrivate::get(textEdit)->textNodeMap) nodes.push_back(node.textNode());
    return nodes;
}

// The paragraphs the text editor is to rebuild for its next frame.
std::vector<int> markedParagraphs(QQuickItem* area) {
    std::vector<int> marked;
    auto* textEdit = qobject_cast<QQuickTextEdit*>(area);
    if (!textEdit) return marked;
    const auto& nodes = QQuickTextEditPrivate::get(textEdit)->textNodeMap;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (nodes[i].dirty()) marked.push_back(static_cast<int>(i));
    }
    return marked;
}

// An editor of the window's `kept` text, `lines` lines high at most.
QByteArray editorWindow(const char* lines) {
    return QByteArray(R"(
    Window {
        id: w
        width: 400; height: 800
        property string kept: ""
        ParagraphEditor { objectName: "editor"; width: 300; owner: w; ownerProperty: "kept"; maximumLines: )") +
           lines + R"( }
        Item { objectName: "elsewhere"; focus: true }
    })";
}

// A keystroke rebuilds only the paragraph it falls in, also in a text longer than 10,000
// characters, which Qt would otherwise build only in view and then rebuild in view on
// every keystroke.
TEST_F(KitQml, AKeystrokeRebuildsOnlyItsParagraph) {
    auto window = load(editorWindow("12"));
    ASSERT_TRUE(window);
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    settle(quick);
    auto* area = item(window.get(), "editor")->property("editor").value<QQuickItem*>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(OrreryUI::EditedParagraphsRedraw::watching(area));
    const int count = 40;
    window->setProperty("kept", paragraphs(count, 300));
    (void)quick->grabWindow();
    EXPECT_LT(paragraphNodes(area).size(), static_cast<std::size_t>(count)) << "Qt builds a long text in view";

    area->forceActiveFocus();
    area->setProperty("cursorPosition", 5);
    QTest::keyClick(quick, Qt::Key_A);
    (void)quick->grabWindow();
    const std::vector<const void*> before = paragraphNodes(area);
    EXPECT_FALSE(area->flags().testFlag(QQuickItem::ItemObservesViewport));
    ASSERT_EQ(before.size(), static_cast<std::size_t>(count)) << "every paragraph built";

    // Into paragraph 20, where the text reads on, and out of it again.
    const int twenty = 20 * 301 + 1;
    area->setProperty("cursorPosition", twenty + 30);
    // As the change is announced, before any frame.
    std::vector<int> marked;
    QObject::connect(qobject_cast<QQuickTextEdit*>(area), &QQuickTextEdit::textChanged, area,
                     [&] { marked = markedParagraphs(area); });
    for (const auto key : {Qt::Key_B, Qt::Key_Backspace}) {
        marked.clear();
        QTest::keyClick(quick, key);
        EXPECT_EQ(marked, std::vector<int>{20}) << "marked for rebuilding";
        (void)quick->grabWindow();
        const std::vector<const void*> after = paragraphNodes(area);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i != 20) {
                EXPECT_EQ(after[i], before[i]) << "paragraph " << i << " is kept";
            }
        }
    }
    EXPECT_EQ(window->property("kept").toString().size(), count * 301);
}

// Whatever an edit does to the paragraphs, the editor then draws the text as it draws the same
// text set whole.
TEST_F(KitQml, AnEditedTextDrawsAsTheSameTextSetWhole) {
    auto edited = load(editorWindow("Infinity"));
    auto whole = load(editorWindow("Infinity"));
    ASSERT_TRUE(edited && whole);
    auto* editedWindow = qobject_cast<QQuickWindow*>(edited.get());
    auto* wholeWindow = qobject_cast<QQuickWindow*>(whole.get());
    settle(wholeWindow);
    settle(editedWindow);
    editedWindow->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editedWindow));
    auto* area = item(edited.get(), "editor")->property("editor").value<QQuickItem*>();
    ASSERT_TRUE(area);
    edited->setProperty("kept", paragraphs(6, 300));
    (void)editedWindow->grabWindow();
    // Qt first draws a text set whole as one piece, and after an edit each paragraph apart.
    area->forceActiveFocus();
    area->setProperty("cursorPosition", 0);
    QTest::keyClick(editedWindow, Qt::Key_X);
    QTest::keyClick(editedWindow, Qt::Key_Backspace);
    (void)editedWindow->grabWindow();
    ASSERT_EQ(paragraphNodes(area).size(), 6u);

    struct Edit {
        const char* what;
        std::function<void()> make;
    };
    const auto keys = [&](int at, const char* typed) {
        return [=] {
            area->forceActiveFocus();
            area->setProperty("cursorPosition", at);
            type(editedWindow, typed);
        };
    };
    const auto key = [&](int at, Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
        return [=] {
            area->forceActiveFocus();
            area->setProperty("cursorPosition", at);
            QTest::keyClick(editedWindow, pressed, modifiers);
        };
    };
    const Edit edits[] = {
        {"a letter within a line", keys(100, "x")},
        {"a line more, moving the paragraphs after it", keys(150, " and the music kept playing on")},
        {"a paragraph split", key(300, Qt::Key_Return)},
        {"two paragraphs joined", key(391, Qt::Key_Backspace)},
        {"a selection across paragraphs typed over",
         [&] {
             area->forceActiveFocus();
             QMetaObject::invokeMethod(area, "select", Q_ARG(int, 40), Q_ARG(int, 260));
             type(editedWindow, "y");
         }},
        {"the last edit undone", key(0, Qt::Key_Z, Qt::ControlModifier)},
        {"the text turned right to left",
         [&] { QMetaObject::invokeMethod(area, "insert", Q_ARG(int, 0), Q_ARG(QString, QStringLiteral("שלום "))); }},
        {"the text turned back", [&] { QMetaObject::invokeMethod(area, "remove", Q_ARG(int, 0), Q_ARG(int, 5)); }},
    };
    for (const Edit& edit : edits) {
        edit.make();
        // Without the cursor, which the text set whole lacks.
        item(edited.get(), "elsewhere")->forceActiveFocus();
        whole->setProperty("kept", edited->property("kept"));
        EXPECT_TRUE(editedWindow->grabWindow() == wholeWindow->grabWindow()) << edit.what;
    }
}

TEST_F(KitQml, EditorHeightsRunInLinesOfTheTextScale) {
    struct Row {
        double scale;
        const char* lines;
        double minimum, maximum;
        double height;  // in a column 400 points high
    };
    const Row rows[] = {
        {1.0, "maximumLines: Infinity", 100, std::numeric_limits<double>::infinity(), 400},
        {1.0, "maximumLines: 10", 100, 200, 200},
        {1.25, "maximumLines: 10", 125, 250, 250},
    };
    for (const auto& row : rows) {
        OrreryUI::OrreryUIEnvironment::shared().setTextScale(row.scale);
        auto window = load(QByteArray(R"(
            Window {
                width: 300; height: 400
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0
                    ParagraphEditor { objectName: "editor"; Layout.fillWidth: true; minimumLines: 5; )") +
                           row.lines + " }\n}\n}");
        ASSERT_TRUE(window);
        settle(qobject_cast<QQuickWindow*>(window.get()));
        QQuickItem* editor = item(window.get(), "editor");
        ASSERT_TRUE(editor);
        EXPECT_DOUBLE_EQ(editor->property("minimumHeight").toDouble(), row.minimum) << row.scale << row.lines;
        EXPECT_DOUBLE_EQ(editor->property("maximumHeight").toDouble(), row.maximum) << row.scale << row.lines;
        EXPECT_DOUBLE_EQ(editor->height(), row.height) << row.scale << row.lines;
    }
    OrreryUI::OrreryUIEnvironment::shared().setTextScale(1);
}

TEST_F(KitQml, ASheetTooBigForTheWindowFillsItAndScrolls) {
    auto window = load(R"(
        ApplicationWindow {
            width: 400; height: 300
            visible: true
            SupportSheet {
                objectName: "sheet"
                minimumWidth: 460; idealWidth: 460; minimumHeight: 480
                content: Rectangle { implicitWidth: 460; implicitHeight: 480; color: "white"
                    Button { objectName: "bottom"; y: 440; text: "Last" } }
            }
        })");
    ASSERT_TRUE(window);
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    settle(quick);
    QObject* sheet = window->findChild<QObject*>("sheet");
    ASSERT_TRUE(sheet);
    QMetaObject::invokeMethod(sheet, "open");
    QTest::qWait(300);
    EXPECT_DOUBLE_EQ(sheet->property("width").toDouble(), 400);
    EXPECT_DOUBLE_EQ(sheet->property("height").toDouble(), 300);
    auto* scroll = sheet->property("scrollArea").value<QQuickItem*>();
    ASSERT_TRUE(scroll);
    EXPECT_GE(scroll->property("contentHeight").toDouble(), 480);
    EXPECT_LE(scroll->height(), 300);
    // Nothing is cut: scrolled to the end, the last button is inside the sheet.
    scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
    QQuickItem* bottom = item(window.get(), "bottom");
    ASSERT_TRUE(bottom);
    const QPointF end = bottom->mapToItem(scroll, QPointF(0, bottom->height()));
    EXPECT_LE(end.y(), scroll->height() + 0.5);
}

TEST_F(KitQml, SupportStylesRefusesAMissingComponent) {
    auto made = load(R"(
        Item {
            property Component part: Component { Item { required property Item content } }
            property var style: SupportStyles.make(part, part, part, part, part)
            property string refusal: {
                try { SupportStyles.make(part, part, null, part, part); return "made" }
                catch (e) { return e.message }
            }
        })");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->property("style").value<QObject*>());
    EXPECT_EQ(made->property("refusal").toString(), "A support style needs a primaryButton component");
}

// A 300 × 200 window whose scrolling area "area", followed by a FocusFollower (its `reveal`
// passes a line on to the follower), holds these rows in a column as wide as the area.
QByteArray followedColumn(const char* rows) {
    return QByteArray(R"(
    Window {
        width: 300; height: 200
        Flickable {
            id: area
            objectName: "area"
            anchors.fill: parent
            contentHeight: column.implicitHeight
            function reveal(line) { follower.reveal(line) }
            FocusFollower { id: follower; area: area }
            ColumnLayout {
                id: column
                width: area.width)") +
           rows + R"(
            }
        }
    })";
}

// The follower keeps the focused control in view also when the area is still being laid out as
// the focus comes: the control ends where the layout puts it, and the area follows it there.
TEST_F(KitQml, TheFollowerKeepsAControlInViewThatTheLayoutMovesAfterTheFocusCame) {
    auto window = load(followedColumn(R"(
        Item { objectName: "above"; Layout.preferredHeight: 40 }
        Button { objectName: "last"; text: "Last" })"));
    ASSERT_TRUE(window);
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    settle(quick);
    QQuickItem* area = item(window.get(), "area");
    QQuickItem* last = item(window.get(), "last");
    ASSERT_TRUE(area && last);
    // The line above grows and the button takes the focus before the layout has moved it.
    QQmlProperty(item(window.get(), "above"), "Layout.preferredHeight", qmlContext(last)).write(600);
    last->forceActiveFocus(Qt::TabFocusReason);
    QTest::qWait(50);
    EXPECT_GE(last->y(), 600);
    expectInView(last, area);
}

// The focused control stays in view when the area it rests in gets smaller (the window shrinks
// under it): the area scrolls on as far as the control needs.
TEST_F(KitQml, TheFollowerKeepsTheFocusedControlInViewAsTheAreaShrinks) {
    auto window = load(followedColumn(R"(
        Item { Layout.preferredHeight: 130 }
        Button { objectName: "low"; text: "Low" }
        Item { Layout.preferredHeight: 300 })"));
    ASSERT_TRUE(window);
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    settle(quick);
    QQuickItem* area = item(window.get(), "area");
    QQuickItem* low = item(window.get(), "low");
    ASSERT_TRUE(area && low);
    low->forceActiveFocus(Qt::TabFocusReason);
    QTest::qWait(50);
    ASSERT_EQ(area->property("contentY").toReal(), 0);
    quick->resize(300, 120);
    QTest::qWait(50);
    ASSERT_EQ(area->height(), 120);
    expectInView(low, area);
}

// Keys that scroll the area before the follower looks at the control again (End pressed at once
// after Tab) have the last word; a line revealed is brought into view like a control.
TEST_F(KitQml, TheFollowerLeavesTheAreaWhereTheKeysScrolledItAndRevealsALine) {
    auto window = load(followedColumn(R"(
        Item { Layout.preferredHeight: 600 }
        Button { objectName: "low"; text: "Low" }
        Item { Layout.preferredHeight: 600 }
        Text { objectName: "line"; text: "A line"; visible: false })"));
    ASSERT_TRUE(window);
    settle(qobject_cast<QQuickWindow*>(window.get()));
    QQuickItem* area = item(window.get(), "area");
    QQuickItem* low = item(window.get(), "low");
    QQuickItem* line = item(window.get(), "line");
    ASSERT_TRUE(area && low && line);
    low->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_GT(area->property("contentY").toReal(), 400);
    area->setProperty("contentY", 0);
    QTest::qWait(50);
    EXPECT_EQ(area->property("contentY").toReal(), 0);

    line->setVisible(true);
    QMetaObject::invokeMethod(area, "reveal", Q_ARG(QVariant, QVariant::fromValue<QObject*>(line)));
    QTest::qWait(50);
    expectInView(line, area);
}

// The key scroller moves its area by the keys no control took, and hands a key on when the area
// cannot move for it: an area inside another scrolls first, then the outer one.
TEST_F(KitQml, TheKeyScrollerReadsAnAreaAndHandsOnAtItsEnds) {
    auto window = load(R"(
        Window {
            width: 300; height: 200
            Flickable {
                id: outer
                objectName: "outer"
                anchors.fill: parent
                contentHeight: 500
                KeyScroller { id: outerKeys; area: outer }
                Keys.onPressed: event => outerKeys.handle(event)
                Item {
                    width: 300; height: 100
                    KeyScroller { id: innerKeys; area: inner }
                    Keys.onPressed: event => innerKeys.handle(event)
                    Flickable {
                        id: inner
                        objectName: "inner"
                        anchors.fill: parent
                        contentHeight: 150
                    }
                    Button { objectName: "button"; text: "Here"; focus: true }
                }
            }
        })");
    ASSERT_TRUE(window);
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    settle(quick);
    QQuickItem* outer = item(window.get(), "outer");
    QQuickItem* inner = item(window.get(), "inner");
    QQuickItem* button = item(window.get(), "button");
    ASSERT_TRUE(outer && inner && button);
    button->forceActiveFocus(Qt::TabFocusReason);
    const auto y = [](QQuickItem* area) { return area->property("contentY").toReal(); };
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        qreal inner, outer;
    };
    for (const Step& step : std::vector<Step>{
             {Qt::Key_Down, Qt::NoModifier, 48, 0},          // a line of the inner area
             {Qt::Key_PageDown, Qt::NoModifier, 50, 0},      // its end, not past it
             {Qt::Key_Down, Qt::NoModifier, 50, 48},         // at its end: the outer area's line
             {Qt::Key_End, Qt::ControlModifier, 50, 300},    // no further for the inner: the outer's end
             {Qt::Key_Down, Qt::ShiftModifier, 50, 300},     // with Shift: not a scrolling key
             {Qt::Key_Home, Qt::NoModifier, 0, 300},
             {Qt::Key_PageUp, Qt::NoModifier, 0, 148},      // the outer area's height less a line
             {Qt::Key_Home, Qt::KeypadModifier, 0, 0},
         }) {
        QTest::keyClick(quick, static_cast<Qt::Key>(step.key), step.modifiers);
        EXPECT_EQ(y(inner), step.inner) << step.key;
        EXPECT_EQ(y(outer), step.outer) << step.key;
    }
    EXPECT_TRUE(button->hasActiveFocus());
}

}  // namespace OrreryUIKitQmlTests
