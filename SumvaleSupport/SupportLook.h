#pragma once
// QML's reading of the support screens' look table (SupportScreenLook.h): whether a slot of a
// content takes a modifier, and the text-field look's measures.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace SumvaleSupport {

class SupportLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double fieldPadding READ fieldPadding CONSTANT)
    Q_PROPERTY(double fieldCornerRadius READ fieldCornerRadius CONSTANT)
    Q_PROPERTY(double fieldFillOpacity READ fieldFillOpacity CONSTANT)
    Q_PROPERTY(double fieldStrokeOpacity READ fieldStrokeOpacity CONSTANT)
    Q_PROPERTY(double fieldStrokeWidth READ fieldStrokeWidth CONSTANT)

public:
    using QObject::QObject;

    // `content` "support" or "diagnostics"; `slot` and `modifier` by their names in the table.
    Q_INVOKABLE bool applies(const QString& content, const QString& slot, const QString& modifier) const;

    static double fieldPadding();
    static double fieldCornerRadius();
    static double fieldFillOpacity();
    static double fieldStrokeOpacity();
    static double fieldStrokeWidth();
};

}  // namespace SumvaleSupport
