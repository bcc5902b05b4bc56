/*
 * Builds the style object from five components and refuses an incomplete set. QML calls
 * SupportStyles::make, which passes the components to DiagnosticSupportStyle::make and turns a
 * refusal into a JavaScript error. withTicketFilter copies a style through that same factory and
 * then adds the filter. A style holds its components by QPointer, so it neither owns them nor
 * keeps them alive.
 */
#include "OrreryUI/Kit/DiagnosticSupportStyle.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace OrreryUI {

DiagnosticSupportStyle* DiagnosticSupportStyle::make(const Components& components, QString* missing) {
    const std::pair<const char*, QQmlComponent*> parts[] = {{"panel", components.panel},
                                                            {"field", components.field},
                                                            {"primaryButton", components.primaryButton},
                                                            {"secondaryButton", components.secondaryButton},
                                                            {"sheet", components.sheet}};
    // The first gap in the order of parts is reported: with field and sheet both null, missing
    // becomes "field".
    for (const auto& [name, component] : parts) {
        if (!component) {
            if (missing) *missing = QString::fromLatin1(name);
            return nullptr;
        }
    }
    auto* style = new DiagnosticSupportStyle();
    style->panel_ = components.panel;
    style->field_ = components.field;
    style->primaryButton_ = components.primaryButton;
    style->secondaryButton_ = components.secondaryButton;
    style->sheet_ = components.sheet;
    return style;
}

DiagnosticSupportStyle* DiagnosticSupportStyle::withTicketFilter(QQmlComponent* filter) const {
    auto* copy = make({panel_, field_, primaryButton_, secondaryButton_, sheet_});
    // The filter bypasses the check in make, so null is accepted and gives a copy without one.
    copy->ticketFilter_ = filter;
    return copy;  // returned to QML without a parent, the copy belongs to the script engine
}

DiagnosticSupportStyle* SupportStyles::make(QQmlComponent* panel, QQmlComponent* field, QQmlComponent* primaryButton,
                                            QQmlComponent* secondaryButton, QQmlComponent* sheet) {
    QString missing;
    DiagnosticSupportStyle* style = DiagnosticSupportStyle::make({panel, field, primaryButton, secondaryButton, sheet}, &missing);
    if (!style) {
        // throwError only records the error for the calling script and C++ runs on, so the return
        // below is still needed.
        if (QJSEngine* engine = qjsEngine(this)) {
            engine->throwError(QStringLiteral("A support style needs a %1 component").arg(missing));
        }
        return nullptr;
    }
    QJSEngine::setObjectOwnership(style, QJSEngine::JavaScriptOwnership);
    return style;
}

}  // namespace OrreryUI
