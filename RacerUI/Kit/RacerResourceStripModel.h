/*
 * Holds the strip's inputs as QML properties and offers the derived texts and meter numbers beside
 * them. Inputs may be set in any order, since each setter works everything out again from the
 * stored inputs. The getters for the derived values read a kept result, so reading them costs no
 * new calculation.
 */
#pragma once
// The resource strip for QML. Until the shell model exists the strip's caller passes the
// edition and the current racer's balances; without a racer (hasProfile false) the strip
// shows 0 coins and an empty meter of 1600.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Kit/RacerResourceStrip.h"

namespace RacerUI {

class RacerResourceStripModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(bool hasProfile READ hasProfile WRITE setHasProfile NOTIFY changed)
    Q_PROPERTY(double availablePointsUnits READ availablePointsUnits WRITE setAvailablePointsUnits NOTIFY changed)
    Q_PROPERTY(double chargeUnits READ chargeUnits WRITE setChargeUnits NOTIFY changed)
    Q_PROPERTY(double completedWins READ completedWins WRITE setCompletedWins NOTIFY changed)
    Q_PROPERTY(QString coinsText READ coinsText NOTIFY changed)
    Q_PROPERTY(QString coinsAccessibilityLabel READ coinsAccessibilityLabel NOTIFY changed)
    Q_PROPERTY(double meterUnits READ meterUnits NOTIFY changed)
    Q_PROPERTY(double meterFull READ meterFull NOTIFY changed)

public:
    explicit RacerResourceStripModel(QObject* parent = nullptr);

    QString theme() const;
    void setTheme(const QString& value);
    bool hasProfile() const { return hasProfile_; }
    void setHasProfile(bool value);
    // Numbers cross to QML as double but are kept as 64-bit integers; a double holds whole numbers
    // exactly up to 2^53.
    double availablePointsUnits() const { return static_cast<double>(profile_.availablePointsUnits); }
    void setAvailablePointsUnits(double value);
    double chargeUnits() const { return static_cast<double>(profile_.chargeUnits); }
    void setChargeUnits(double value);
    double completedWins() const { return static_cast<double>(profile_.completedWins); }
    void setCompletedWins(double value);

    QString coinsText() const { return values_.coinsText; }
    QString coinsAccessibilityLabel() const { return values_.coinsAccessibilityLabel; }
    // Read from the derived values, not from `profile_`: with `hasProfile` false this is 0 even
    // when `chargeUnits` returns a balance that was set.
    double meterUnits() const { return static_cast<double>(values_.chargeUnits); }
    double meterFull() const { return static_cast<double>(values_.fullUnits); }

signals:
    void changed();

private:
    void recompute();

    RavuzUzov::RacerTheme theme_ = RavuzUzov::RacerTheme::street;
    bool hasProfile_ = false;
    ResourceStripProfile profile_;
    // The last result of `recompute()`, kept to tell whether a new one differs.
    ResourceStripValues values_;
};

}  // namespace RacerUI
