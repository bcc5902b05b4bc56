/*
 * Spares a text edit from rebuilding paragraphs that an edit left alone. During a document change
 * it notes which of the editor's text nodes are marked dirty, and on textChanged it clears the
 * marks added since the last note. It does this only while the node count, text width and default
 * text options still match that note. The work relies on Qt's private node map, so watch attaches
 * an instance only under the Qt version compiled against.
 */
#include "OrreryUI/Kit/EditedParagraphsRedraw.h"

#include <QAbstractTextDocumentLayout>
#include <QQuickTextDocument>
#include <QTextCursor>
#include <QTextDocument>
#include <QtQuick/private/qquicktextedit_p.h>
#include <QtQuick/private/qquicktextedit_p_p.h>

namespace OrreryUI {

namespace {

// The private state read here is laid out as this Qt's headers say.
bool builtWithThisQt() {
    // QT_VERSION_STR is fixed at compile time while qVersion() comes from the loaded library, so
    // even another patch release turns the feature off.
    static const bool same = qstrcmp(qVersion(), QT_VERSION_STR) == 0;
    return same;
}

}  // namespace

void EditedParagraphsRedraw::watch(QObject* editor) {
    auto* textEdit = qobject_cast<QQuickTextEdit*>(editor);
    if (!textEdit || !builtWithThisQt() || watching(textEdit)) return;
    QQuickTextDocument* quickDocument = textEdit->textDocument();
    if (!quickDocument || !quickDocument->textDocument()) return;
    // The editor is the parent: it deletes this object, and watching finds it among the direct
    // children, so a second call adds nothing.
    new EditedParagraphsRedraw(textEdit, quickDocument->textDocument());
}

bool EditedParagraphsRedraw::watching(const QObject* editor) {
    return editor && editor->findChild<EditedParagraphsRedraw*>(QString(), Qt::FindDirectChildrenOnly);
}

EditedParagraphsRedraw::EditedParagraphsRedraw(QQuickTextEdit* editor, QTextDocument* document)
    : QObject(editor), editor_(editor), document_(document) {
    // Joined after the editor's own handlers, so each runs once the editor has marked.
    connect(document, &QTextDocument::contentsChange, this, [this] {
        // Opens the period that restore closes; the two handlers below ignore signals outside it.
        noted_ = true;
        note();
    });
    // Marks present at these later signals of the same edit are noted too, or restore would clear
    // them.
    connect(document, &QTextDocument::cursorPositionChanged, this, [this] {
        if (noted_) note();
    });
    connect(document->documentLayout(), &QAbstractTextDocumentLayout::updateBlock, this, [this] {
        if (noted_) note();
    });
    connect(editor, &QQuickTextEdit::textChanged, this, &EditedParagraphsRedraw::restore);
}

void EditedParagraphsRedraw::note() {
    const auto& nodes = QQuickTextEditPrivate::get(editor_)->textNodeMap;
    marked_.clear();
    marked_.reserve(static_cast<std::size_t>(nodes.size()));
    for (const auto& node : nodes) marked_.push_back(node.dirty());
    const QTextOption option = document_->defaultTextOption();
    textWidth_ = document_->textWidth();
    alignment_ = option.alignment();
    direction_ = option.textDirection();
    wrap_ = option.wrapMode();
}

void EditedParagraphsRedraw::restore() {
    if (!noted_) return;
    noted_ = false;
    if (editor_->flags().testFlag(QQuickItem::ItemObservesViewport)) {
        // Every paragraph is marked now, so the next frame builds them all.
        editor_->setFlag(QQuickItem::ItemObservesViewport, false);
        return;
    }
    auto& nodes = QQuickTextEditPrivate::get(editor_)->textNodeMap;
    // Marks pair with nodes by index, so after a paragraph is added or removed they no longer fit
    // and the editor's marks stay.
    if (static_cast<std::size_t>(nodes.size()) != marked_.size()) return;
    const QTextOption option = document_->defaultTextOption();
    // A change in any of these can lay out every paragraph anew, so no mark may be cleared.
    if (document_->textWidth() != textWidth_ || option.alignment() != alignment_ ||
        option.textDirection() != direction_ || option.wrapMode() != wrap_) {
        return;
    }
    for (std::size_t i = 0; i < marked_.size(); ++i) {
        auto& node = nodes[static_cast<qsizetype>(i)];
        // A fresh Node with the same start and text node is not dirty. With marks noted as no,
        // yes, no and all three dirty now, nodes 0 and 2 are replaced and node 1 is rebuilt.
        if (!marked_[i] && node.dirty()) node = QQuickTextEditPrivate::Node(node.startPos(), node.textNode());
    }
}

}  // namespace OrreryUI
