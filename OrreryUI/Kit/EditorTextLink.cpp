/*
 * Joins an editor's text to the text an owner keeps, in both directions, through notify signals
 * looked up by name at run time. An edit enters at editorTextChanged, goes to the owner's property
 * or out as edited, and the text kept afterwards is compared with it; when they differ, show
 * writes the kept text back. A change on the owner's side enters at ownerTextChanged or setText
 * and reaches the editor through show as well. The flags editing_ and showing_ stop one direction
 * from setting off the other, and nothing is connected or shown before componentComplete.
 */
#include "OrreryUI/Kit/EditorTextLink.h"

#include "OrreryUI/Kit/EditedParagraphsRedraw.h"

#include <algorithm>

#include <QMetaMethod>
#include <QVariant>

namespace OrreryUI {

namespace {

// The notify signal of an object's property, and the slot of `receiver` it is joined to.
QMetaObject::Connection joinNotify(QObject* sender, const QMetaProperty& property, QObject* receiver, const char* slot) {
    // A name the object does not have gives index -1 and so an invalid property, which ends here
    // as an empty connection.
    if (!sender || !property.isValid() || !property.hasNotifySignal()) return {};
    const QMetaObject* meta = receiver->metaObject();
    return QObject::connect(sender, property.notifySignal(), receiver,
                            meta->method(meta->indexOfSlot(QMetaObject::normalizedSignature(slot).constData())));
}

}  // namespace

EditorTextLink::EditorTextLink(QObject* parent) : QObject(parent) {}

void EditorTextLink::setEditor(QObject* editor) {
    if (editor == editor_) return;
    editor_ = editor;
    connectEditor();
    show(false);
    Q_EMIT editorChanged();
}

void EditorTextLink::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Q_EMIT textChanged();
    if (!editing_) show(false);
}

void EditorTextLink::setOwner(QObject* owner) {
    if (owner == owner_) return;
    owner_ = owner;
    connectOwner();
    Q_EMIT ownerChanged();
}

void EditorTextLink::setOwnerProperty(const QString& name) {
    if (name == ownerProperty_) return;
    ownerProperty_ = name;
    connectOwner();
    Q_EMIT ownerChanged();
}

void EditorTextLink::componentComplete() {
    complete_ = true;
    connectEditor();
    connectOwner();
}

void EditorTextLink::connectEditor() {
    QObject::disconnect(editorConnection_);
    editorConnection_ = {};
    if (!complete_ || !editor_) return;
    // A keystroke in a long text rebuilds only its own paragraphs.
    EditedParagraphsRedraw::watch(editor_);
    const QMetaObject* meta = editor_->metaObject();
    editorConnection_ = joinNotify(editor_, meta->property(meta->indexOfProperty("text")), this, "editorTextChanged()");
    show(false);
}

void EditorTextLink::connectOwner() {
    QObject::disconnect(ownerConnection_);
    ownerConnection_ = {};
    ownerMeta_ = {};
    if (!complete_) return;
    if (owner_ && !ownerProperty_.isEmpty()) {
        const QMetaObject* meta = owner_->metaObject();
        ownerMeta_ = meta->property(meta->indexOfProperty(ownerProperty_.toUtf8().constData()));
        ownerConnection_ = joinNotify(owner_, ownerMeta_, this, "ownerTextChanged()");
    }
    ownerTextChanged();
}

QString EditorTextLink::keptText() const {
    if (owner_ && ownerMeta_.isValid()) return ownerMeta_.read(owner_).toString();
    return text_;
}

void EditorTextLink::keep(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Q_EMIT textChanged();
}

void EditorTextLink::ownerTextChanged() {
    if (!owner_ || !ownerMeta_.isValid()) return;
    keep(keptText());
    if (!editing_) show(false);
}

void EditorTextLink::editorTextChanged() {
    // While show writes the text, the editor's notify signal comes back here; without this check
    // the kept text would be offered as a new edit.
    if (showing_ || editing_ || !editor_) return;
    const QString edit = editor_->property("text").toString();
    if (edit == text_) return;
    // An owner that answers at once calls setText or ownerTextChanged inside this block; they then
    // just update text_, and the last line shows a differing result with the cursor kept.
    editing_ = true;
    if (owner_ && ownerMeta_.isValid()) {
        ownerMeta_.write(owner_, edit);
        keep(keptText());
    } else {
        Q_EMIT edited(edit);
    }
    editing_ = false;
    if (text_ != edit) show(true);
}

void EditorTextLink::show(bool keepCursor) {
    if (!complete_ || !editor_ || showing_) return;
    if (editor_->property("text").toString() == text_) return;
    showing_ = true;
    // Read before the text is replaced, since that can move the cursor. With the cursor at 4 and a
    // kept text of 3 characters it goes to 3.
    const int at = editor_->property("cursorPosition").toInt();
    editor_->setProperty("text", text_);
    if (keepCursor) editor_->setProperty("cursorPosition", std::min(at, static_cast<int>(text_.size())));
    showing_ = false;
}

}  // namespace OrreryUI
