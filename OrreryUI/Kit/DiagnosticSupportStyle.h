#pragma once
// The look a host gives the support and diagnostics screens: five decorators (`panel`,
// `field`, `primaryButton`, `secondaryButton`, `sheet`) and an optional `ticketFilter`, each
// a QML component. A screen hands each element to its decorator fully built (texts, action,
// enabled state, shortcut, objectName): the decorator is created with one required property,
// `content`, and shows it in its frame, or draws in its place while forwarding `text`,
// `enabled` and `clicked()`. Without a style a screen draws its built-in look and creates
// no decorator.
//
// Only `make` (QML: SupportStyles.make) builds a style, and it refuses a missing component.
// A style never changes: `withTicketFilter` returns a new one.

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace OrreryUI {

class DiagnosticSupportStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SupportStyles.make")
    Q_PROPERTY(QQmlComponent* panel READ panel CONSTANT)
    Q_PROPERTY(QQmlComponent* field READ field CONSTANT)
    Q_PROPERTY(QQmlComponent* primaryButton READ primaryButton CONSTANT)
    Q_PROPERTY(QQmlComponent* secondaryButton READ secondaryButton CONSTANT)
    Q_PROPERTY(QQmlComponent* sheet READ sheet CONSTANT)
    Q_PROPERTY(QQmlComponent* ticketFilter READ ticketFilter CONSTANT)

public:
    struct Components {
        QQmlComponent* panel = nullptr;
        QQmlComponent* field = nullptr;
        QQmlComponent* primaryButton = nullptr;
        QQmlComponent* secondaryButton = nullptr;
        QQmlComponent* sheet = nullptr;
    };

    // None, with the name of the first missing component in `missing`, when one is missing.
    static DiagnosticSupportStyle* make(const Components& components, QString* missing = nullptr);

    QQmlComponent* panel() const { return panel_; }
    QQmlComponent* field() const { return field_; }
    QQmlComponent* primaryButton() const { return primaryButton_; }
    QQmlComponent* secondaryButton() const { return secondaryButton_; }
    QQmlComponent* sheet() const { return sheet_; }
    QQmlComponent* ticketFilter() const { return ticketFilter_; }

    // A copy with the ticket filter; this style stays as it is.
    Q_INVOKABLE OrreryUI::DiagnosticSupportStyle* withTicketFilter(QQmlComponent* filter) const;

private:
    DiagnosticSupportStyle() = default;

    QPointer<QQmlComponent> panel_;
    QPointer<QQmlComponent> field_;
    QPointer<QQmlComponent> primaryButton_;
    QPointer<QQmlComponent> secondaryButton_;
    QPointer<QQmlComponent> sheet_;
    QPointer<QQmlComponent> ticketFilter_;
};

// QML's way to make a style; a missing component throws a JavaScript error.
class SupportStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE OrreryUI::DiagnosticSupportStyle* make(QQmlComponent* panel, QQmlComponent* field,
                                                       QQmlComponent* primaryButton, QQmlComponent* secondaryButton,
                                                       QQmlComponent* sheet);
};

}  // namespace OrreryUI
