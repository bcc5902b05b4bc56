/*
 * Holds a race meter's inputs in input_ and the look worked out from them in look_, and offers
 * both to QML as properties. A write goes through a setter, which on a real change has recompute
 * refill look_ and emit changed; the getters then read and convert what is stored. charge and
 * fillWidth stand apart: they are computed at each call, charge from the stored units and full,
 * fillWidth from its arguments alone.
 */
#pragma once
// The race meter for QML: takes the meter's inputs, exposes what RacerMeter.qml draws.

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Kit/RacerMeterLook.h"

namespace RacerUI {

class RacerMeterModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inputs.
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(double units READ units WRITE setUnits NOTIFY changed)
    Q_PROPERTY(double full READ full WRITE setFull NOTIFY changed)
    Q_PROPERTY(QString valueID READ valueID WRITE setValueID NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY changed)
    Q_PROPERTY(QVariant skin READ skin WRITE setSkin NOTIFY changed)  // a CosmeticDefinition or nothing
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY changed)
    // Outputs.
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(bool isFull READ isFull NOTIFY changed)
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)
    Q_PROPERTY(QString accessibilityID READ accessibilityID NOTIFY changed)
    Q_PROPERTY(double headerFontBase READ headerFontBase NOTIFY changed)
    Q_PROPERTY(double amountFontBase READ amountFontBase NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor track READ track NOTIFY changed)
    Q_PROPERTY(QVariantList fillStops READ fillStops NOTIFY changed)
    Q_PROPERTY(QString pattern READ pattern NOTIFY changed)
    Q_PROPERTY(double barHeight READ barHeight NOTIFY changed)
    Q_PROPERTY(bool showsFullBorder READ showsFullBorder NOTIFY changed)
    Q_PROPERTY(bool easesCharge READ easesCharge NOTIFY changed)
    Q_PROPERTY(double charge READ charge NOTIFY changed)  // 0 to 1

public:
    explicit RacerMeterModel(QObject* parent = nullptr);

    QString theme() const;
    void setTheme(const QString& value);
    // QML numbers are doubles, which hold every whole number exactly only up to 2^53; a larger
    // count may come back rounded.
    double units() const { return static_cast<double>(input_.units); }
    void setUnits(double value);
    double full() const { return static_cast<double>(input_.full); }
    void setFull(double value);
    QString valueID() const;
    void setValueID(const QString& value);
    bool reducedMotion() const { return input_.reducedMotion; }
    void setReducedMotion(bool value);
    // Gives back the QVariant as it was assigned, even one that holds no CosmeticDefinition; the
    // look is worked out from input_.skin instead.
    QVariant skin() const { return skin_; }
    void setSkin(const QVariant& value);
    bool compact() const { return input_.compact; }
    void setCompact(bool value);

    QString name() const { return look_.name; }
    // The symbol is a string_view, which need not end in a null byte, so its length is passed
    // along.
    QString symbol() const { return QString::fromUtf8(look_.symbol.data(), qsizetype(look_.symbol.size())); }
    bool isFull() const { return look_.isFull; }
    QString headerText() const { return look_.headerText; }
    QString amountText() const { return look_.amountText; }
    QString accessibilityLabel() const { return look_.accessibilityLabel; }
    QString accessibilityID() const { return look_.accessibilityID; }
    double headerFontBase() const { return look_.headerFontBase; }
    double amountFontBase() const { return look_.amountFontBase; }
    QColor accent() const { return look_.accent.toQColor(); }
    QColor track() const { return look_.track.toQColor(); }
    QVariantList fillStops() const;
    QString pattern() const;
    double barHeight() const { return look_.barHeight; }
    bool showsFullBorder() const { return look_.showsFullBorder; }
    bool easesCharge() const { return look_.easesCharge; }
    // Not part of look_, yet bindings stay current, because units and full change only through
    // setters that emit the shared signal.
    double charge() const { return meterCharge(input_.units, input_.full); }
    // The fill's width in a bar `available` wide for a charge on its way to `charge`.
    Q_INVOKABLE double fillWidth(double available, double charge) const { return meterFillWidth(available, charge); }

signals:
    // Shared by all the properties, so one changed input makes bindings on each of them
    // re-evaluate, including outputs that kept their value.
    void changed();

private:
    // Must follow every write to input_, or look_ and the bindings stay at the previous inputs.
    void recompute();

    RacerMeterInput input_;
    QVariant skin_;
    RacerMeterLook look_;
};

}  // namespace RacerUI
