#pragma once
// Keeps a text editor and the text its owner keeps the same without the text passing through
// JavaScript, where every read of a long text is a new string that brings the QML engine's
// next garbage collection nearer.
//
// The editor (any item with a `text` property and its notify signal, and `cursorPosition`)
// shows the kept text. Each edit is offered to the owner: with `owner` and `ownerProperty`
// it is written to that property, whose notify signal brings the kept text back; without
// them it is offered through `edited`, and the kept text is `text`. When the owner keeps
// another text than the edit (a refused edit), the editor shows the kept text again with its
// cursor where the edit left it, as far as the text reaches. A change of the kept text from
// elsewhere simply replaces the editor's text. Qt's own text editor keeps rebuilding only
// the paragraphs each edit touched (EditedParagraphsRedraw).

#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace OrreryUI {

class EditorTextLink : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject* editor READ editor WRITE setEditor NOTIFY editorChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QObject* owner READ owner WRITE setOwner NOTIFY ownerChanged)
    Q_PROPERTY(QString ownerProperty READ ownerProperty WRITE setOwnerProperty NOTIFY ownerChanged)

public:
    explicit EditorTextLink(QObject* parent = nullptr);

    QObject* editor() const { return editor_; }
    void setEditor(QObject* editor);
    QString text() const { return text_; }
    void setText(const QString& text);
    QObject* owner() const { return owner_; }
    void setOwner(QObject* owner);
    QString ownerProperty() const { return ownerProperty_; }
    void setOwnerProperty(const QString& name);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void editorChanged();
    void textChanged();
    void ownerChanged();
    // An edit, offered when there is no owner property to write it to.
    void edited(const QString& text);

private Q_SLOTS:
    void editorTextChanged();
    void ownerTextChanged();

private:
    void connectEditor();
    void connectOwner();
    // The owner's text as kept now: its property, or `text`.
    QString keptText() const;
    void keep(const QString& text);
    // Puts the kept text into the editor when it differs; `keepCursor` after a refused edit.
    void show(bool keepCursor);

    QPointer<QObject> editor_;
    QPointer<QObject> owner_;
    QString ownerProperty_;
    QMetaProperty ownerMeta_;
    QString text_;
    QMetaObject::Connection editorConnection_;
    QMetaObject::Connection ownerConnection_;
    bool complete_ = false;
    bool editing_ = false;   // an edit is being offered: the owner's answer waits for its end
    bool showing_ = false;   // the editor's text is being set from here
};

}  // namespace OrreryUI
