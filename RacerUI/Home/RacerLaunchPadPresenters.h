#pragma once
// The launch pad's presenters as QML sees them: the home screen with its hero and wanted card,
// the goal chip, and the symbol picker. Each follows the home model and reads everything again
// whenever the model says the launch pad changed; its maps notify only when they differ. The
// rules live in LaunchPad; these only carry them across and pass the child's presses on.
//
// RacerHomePresenter maps:
// - sizes: the size table's values by `compact`.
// - header: greeting, avatarID, showsRing, ringFraction, ringLabel, ringValue, symbolEditable,
//   symbolLabel, symbolValue, showsLevel, level, levelLabel, experience, nextLevelAt.
// - status: kind ("none", "paused", "raceWaiting", "welcome", "step"), symbol, text, identifier.
// - vehicle: vehicleID, hasVehicle, courseStyle, motion, pictureLabel, caption, starterCaption,
//   coinText, coinLabel, chargeUnits, fullMark.
// - tiles: list of symbol, title, subtitle, identifier, action, accessibilityLabel.
// - wanted: machineName, machineBodyID, line, quotedLine, hasRecord, record, headline,
//   hasShowdownLine, showdownLine, hasZeroLevel, zeroLevel, accessibilityLabel, portraitSize,
//   rowSpacing, inset, nameBase, headlineBase.
// - hero: paused, buttons (title, symbol, hero, action, identifier, hint).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Home/HomeModel.h"

namespace RacerUI {

class RacerHomePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::HomeModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY inputChanged)
    Q_PROPERTY(bool systemReducedMotion READ systemReducedMotion WRITE setSystemReducedMotion NOTIFY inputChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QVariantMap sizes READ sizes NOTIFY changed)
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    Q_PROPERTY(QVariantMap status READ status NOTIFY changed)
    Q_PROPERTY(QVariantMap vehicle READ vehicle NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QVariantMap wanted READ wanted NOTIFY changed)
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    // The racer's look of the shown vehicle, and the cosmetics worn on the profile (each a
    // CosmeticDefinition or nothing).
    Q_PROPERTY(QVariant vehicleLook READ vehicleLook NOTIFY changed)
    Q_PROPERTY(QVariantMap worn READ worn NOTIFY changed)

public:
    explicit RacerHomePresenter(QObject* parent = nullptr) : QObject(parent) {}

    HomeModel* model() const { return model_; }
    void setModel(HomeModel* model);
    bool compact() const { return compact_; }
    void setCompact(bool value);
    bool systemReducedMotion() const { return systemReducedMotion_; }
    void setSystemReducedMotion(bool value);

    QString theme() const { return theme_; }
    QVariantMap sizes() const { return sizes_; }
    QVariantMap header() const { return header_; }
    QVariantMap status() const { return status_; }
    QVariantMap vehicle() const { return vehicle_; }
    QVariantList tiles() const { return tiles_; }
    QVariantMap wanted() const { return wanted_; }
    QVariantMap hero() const { return hero_; }
    QVariant vehicleLook() const { return vehicleLook_; }
    QVariantMap worn() const { return worn_; }

    // A launch pad control's action (see HomeModel::act).
    Q_INVOKABLE void act(const QString& action);
    // The welcome line came on screen.
    Q_INVOKABLE void noteWelcomeShown();

signals:
    void modelChanged();
    void inputChanged();
    void changed();

private:
    void refresh();

    QPointer<HomeModel> model_;
    QMetaObject::Connection connection_;
    bool compact_ = false;
    bool systemReducedMotion_ = false;
    QString theme_ = QStringLiteral("street");
    QVariantMap sizes_, header_, status_, vehicle_, wanted_, hero_, worn_;
    QVariantList tiles_;
    QVariant vehicleLook_;
};

// The goal chip: `look` holds kind ("none", "turbo", "vehicle", "pickGoal"), text and
// identifier; `chipID` is the identifier of the chip's text ("home.goal", "practice.goal").
class RacerGoalChipPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::HomeModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString chipID READ chipID WRITE setChipID NOTIFY inputChanged)
    Q_PROPERTY(QVariantMap look READ look NOTIFY changed)

public:
    explicit RacerGoalChipPresenter(QObject* parent = nullptr) : QObject(parent) {}

    HomeModel* model() const { return model_; }
    void setModel(HomeModel* model);
    QString chipID() const { return chipID_; }
    void setChipID(const QString& value);
    QVariantMap look() const { return look_; }

    // The pick-a-goal button: the garage, where a goal is chosen.
    Q_INVOKABLE void chooseGoal();

signals:
    void modelChanged();
    void inputChanged();
    void changed();

private:
    void refresh();

    QPointer<HomeModel> model_;
    QMetaObject::Connection connection_;
    QString chipID_ = QStringLiteral("home.goal");
    QVariantMap look_;
};

// The symbol picker: `racers` and `symbols` hold cells (id, name, hasPicture, selected, width,
// borderWidth, accessibilityLabel, identifier); `error` is the sentence of a failed save.
class RacerSymbolPickerPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::HomeModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QVariantList racers READ racers NOTIFY changed)
    Q_PROPERTY(QVariantList symbols READ symbols NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit RacerSymbolPickerPresenter(QObject* parent = nullptr) : QObject(parent) {}

    HomeModel* model() const { return model_; }
    void setModel(HomeModel* model);
    QString theme() const { return theme_; }
    QVariantList racers() const { return racers_; }
    QVariantList symbols() const { return symbols_; }
    QString error() const { return error_; }

    // Saves the choice for the current racer; true when the sheet may close.
    Q_INVOKABLE bool pick(const QString& avatarID);

signals:
    void modelChanged();
    void changed();

private:
    void refresh();

    QPointer<HomeModel> model_;
    QMetaObject::Connection connection_;
    QString theme_ = QStringLiteral("street");
    QVariantList racers_, symbols_;
    QString error_;
};

}  // namespace RacerUI
