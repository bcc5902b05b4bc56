#pragma once
// Keeps a Qt Quick text editor (TextEdit, TextArea) rebuilding only the paragraphs an edit
// touched.
//
// When an edit begins, the editor marks the paragraphs it touches for rebuilding and moves
// the ones after them; once the changed text is announced, Qt 6.4's editor marks every
// paragraph, so each keystroke in a long text rebuilds the glyphs of the whole text. This
// puts back the first marking then, unless the edit reached every paragraph (a new text
// direction, alignment or wrap width). It also has the editor build every paragraph, where
// Qt builds only the ones in view of a text longer than 10,000 characters set as a whole,
// and then rebuilds all of them in view on every edit.
//
// It reaches into the editor's private state, which Qt's private headers describe for the
// very version they come with: with any other Qt at run time it does nothing, and the
// editor works as Qt made it.

#include <QObject>
#include <QTextOption>

#include <vector>

class QQuickTextEdit;
class QTextDocument;

namespace OrreryUI {

class EditedParagraphsRedraw : public QObject {
    Q_OBJECT

public:
    // Watches `editor` when it is Qt's text editor; once for each editor.
    static void watch(QObject* editor);

    // Whether `editor` is watched: Qt's text editor, with the Qt it was built with.
    static bool watching(const QObject* editor);

private:
    EditedParagraphsRedraw(QQuickTextEdit* editor, QTextDocument* document);

    // Notes the paragraphs marked so far, after the editor's own marking of an edit.
    void note();
    // Puts the noted marking back, after the editor marked every paragraph.
    void restore();

    QQuickTextEdit* editor_;
    QTextDocument* document_;
    std::vector<bool> marked_;
    qreal textWidth_ = 0;
    Qt::Alignment alignment_;
    Qt::LayoutDirection direction_ = Qt::LayoutDirectionAuto;
    QTextOption::WrapMode wrap_ = QTextOption::NoWrap;
    bool noted_ = false;
};

}  // namespace OrreryUI
