// The sheet frame and the style loaded offscreen.

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace OrreryUIKitQmlTests
