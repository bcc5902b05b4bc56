#pragma once
// The showdown preview's presenters. They read the next showdown's preview (its fields as
// plain values), the race readiness and the racer's state from the race screens' model, again
// whenever it changes; the preview and its hero button bind to `look`, a map rebuilt whenever
// an input changes. Without a model their inputs are set directly (the gallery).

#include <cstdint>
#include <optional>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/RaceModel/RaceScreensModel.h"

namespace RacerUI {

// Named only: its header pulls in catalogue types whose member names Qt's keyword macros
// would rewrite in files that include Qt first (the QML type registrations do).
struct ShowdownPreview;

// `look` holds: empty (no preview: nothing is drawn), title, subtitle, bannerTitle,
// bannerSubtitle, machineText, ownVehicle (which vehicle card), yourVehicleText,
// needVehicleText, starterPriceText, showsItems, showsRetry, retryText; rivalMood and
// rivalPortraitSize (Zarov Edur's portrait on the rival card, by `compact`).
class RacePreviewPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::RaceScreensModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY changed)
    Q_PROPERTY(bool compact MEMBER compact_ NOTIFY changed)
    Q_PROPERTY(bool hasPreview MEMBER hasPreview_ NOTIFY changed)
    Q_PROPERTY(int season MEMBER season_ NOTIFY changed)
    Q_PROPERTY(int number MEMBER number_ NOTIFY changed)
    Q_PROPERTY(int tier MEMBER tier_ NOTIFY changed)
    Q_PROPERTY(int showdownsPerSeason MEMBER showdownsPerSeason_ NOTIFY changed)
    Q_PROPERTY(QString courseTitle MEMBER courseTitle_ NOTIFY changed)
    Q_PROPERTY(QString courseName MEMBER courseName_ NOTIFY changed)
    Q_PROPERTY(QString machineName MEMBER machineName_ NOTIFY changed)
    Q_PROPERTY(bool hasVehicleID MEMBER hasVehicleID_ NOTIFY changed)
    Q_PROPERTY(bool hasVehicleStatistics MEMBER hasVehicleStatistics_ NOTIFY changed)
    Q_PROPERTY(QString starterName MEMBER starterName_ NOTIFY changed)
    Q_PROPERTY(double starterPriceUnits MEMBER starterPriceUnits_ NOTIFY changed)
    Q_PROPERTY(bool showsPreviewItems MEMBER showsPreviewItems_ NOTIFY changed)
    Q_PROPERTY(bool hasCapturedRace MEMBER hasCapturedRace_ NOTIFY changed)
    Q_PROPERTY(QString raceNote MEMBER raceNote_ NOTIFY changed)
    // Shown as they come.
    Q_PROPERTY(QString courseStyle MEMBER courseStyle_ NOTIFY changed)
    Q_PROPERTY(QString raceLook MEMBER raceLook_ NOTIFY changed)
    Q_PROPERTY(QString condition MEMBER condition_ NOTIFY changed)
    Q_PROPERTY(QString hintText MEMBER hintText_ NOTIFY changed)
    Q_PROPERTY(QString hintSymbol MEMBER hintSymbol_ NOTIFY changed)
    Q_PROPERTY(QStringList hintStats MEMBER hintStats_ NOTIFY changed)
    Q_PROPERTY(QString line MEMBER line_ NOTIFY changed)
    Q_PROPERTY(QString turboHint MEMBER turboHint_ NOTIFY changed)
    Q_PROPERTY(QString machineBodyID MEMBER machineBodyID_ NOTIFY changed)
    Q_PROPERTY(QString vehicleID MEMBER vehicleID_ NOTIFY changed)
    Q_PROPERTY(QString vehicleName MEMBER vehicleName_ NOTIFY changed)
    // The vehicle's RacerRendering::RaceVehicleLook for its picture; the host sets it.
    Q_PROPERTY(QVariant vehicleLook MEMBER vehicleLook_ NOTIFY changed)
    Q_PROPERTY(QVariantMap vehicleStats MEMBER vehicleStats_ NOTIFY changed)
    Q_PROPERTY(QVariantMap rivalStats MEMBER rivalStats_ NOTIFY changed)
    // The current racer's balances for the coins and meter strip.
    Q_PROPERTY(bool hasRacer MEMBER hasRacer_ NOTIFY changed)
    Q_PROPERTY(double racerCoinUnits MEMBER racerCoinUnits_ NOTIFY changed)
    Q_PROPERTY(double racerChargeUnits MEMBER racerChargeUnits_ NOTIFY changed)
    Q_PROPERTY(double racerCompletedWins MEMBER racerCompletedWins_ NOTIFY changed)
    // The racer's experience (level, title, experience and the next level's threshold) and
    // Zarov Edur's level, each shown only when known.
    Q_PROPERTY(bool hasExperience MEMBER hasExperience_ NOTIFY changed)
    Q_PROPERTY(double level MEMBER level_ NOTIFY changed)
    Q_PROPERTY(QString levelLabel MEMBER levelLabel_ NOTIFY changed)
    Q_PROPERTY(double experience MEMBER experience_ NOTIFY changed)
    Q_PROPERTY(double nextLevelAt MEMBER nextLevelAt_ NOTIFY changed)
    Q_PROPERTY(bool hasZeroLevel MEMBER hasZeroLevel_ NOTIFY changed)
    Q_PROPERTY(double zeroLevel MEMBER zeroLevel_ NOTIFY changed)
    Q_PROPERTY(QVariantMap look READ look NOTIFY changed)

public:
    explicit RacePreviewPresenter(QObject* parent = nullptr) : QObject(parent) {}
    QVariantMap look() const;

    RaceScreensModel* model() const { return model_; }
    // Follows the model from now on (none: left as it is).
    void setModel(RaceScreensModel* model);

    // Fills the inputs from the next showdown's preview (null when there is none) and what the
    // screen knows beside it: the vehicle's display name, the starter vehicle's name and price,
    // whether the race items section may show, whether a captured race waits, the race note
    // ("" for none) and the Turbo advice ("" for none).
    void show(const ShowdownPreview* preview, std::int64_t showdownsPerSeason, const QString& vehicleName,
              const QString& starterName, std::int64_t starterPriceUnits, bool showsPreviewItems,
              bool hasCapturedRace, const QString& raceNote, const QString& turboHint);

signals:
    void modelChanged();
    void changed();

private:
    // Reads the next showdown and the racer from the model.
    void refresh();

    QPointer<RaceScreensModel> model_;
    QMetaObject::Connection modelConnection_;
    QString theme_ = QStringLiteral("street");
    bool compact_ = false;
    bool hasPreview_ = false;
    int season_ = 1;
    int number_ = 1;
    int tier_ = 1;
    int showdownsPerSeason_ = 12;
    QString courseTitle_;
    QString courseName_;
    QString machineName_;
    bool hasVehicleID_ = false;
    bool hasVehicleStatistics_ = false;
    QString starterName_;
    double starterPriceUnits_ = 1600;
    bool showsPreviewItems_ = false;
    bool hasCapturedRace_ = false;
    QString raceNote_;
    QString courseStyle_ = QStringLiteral("mixed");
    QString raceLook_ = QStringLiteral("day");
    QString condition_;
    QString hintText_;
    QString hintSymbol_;
    QStringList hintStats_;
    QString line_;
    QString turboHint_;
    QString machineBodyID_ = QStringLiteral("balanced");
    QString vehicleID_;
    QString vehicleName_;
    QVariantMap vehicleStats_;
    QVariantMap rivalStats_;
    QVariant vehicleLook_;
    bool hasRacer_ = false;
    double racerCoinUnits_ = 0;
    double racerChargeUnits_ = 0;
    double racerCompletedWins_ = 0;
    bool hasExperience_ = false;
    double level_ = 1;
    QString levelLabel_;
    double experience_ = 0;
    double nextLevelAt_ = 0;
    bool hasZeroLevel_ = false;
    double zeroLevel_ = 1;
};

// `look` holds text, symbol, hint, action ("reviewRace", "openCapturedRace", "practice",
// "showStarterInGarage") and enabled (never while a race command runs).
class RacePreviewHeroPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::RaceScreensModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY changed)
    Q_PROPERTY(QString readiness MEMBER readiness_ NOTIFY changed)  // "ready", "savedRace", …
    Q_PROPERTY(double starterPriceUnits MEMBER starterPriceUnits_ NOTIFY changed)
    Q_PROPERTY(bool busy MEMBER busy_ NOTIFY changed)
    Q_PROPERTY(QVariantMap look READ look NOTIFY changed)

public:
    explicit RacePreviewHeroPresenter(QObject* parent = nullptr) : QObject(parent) {}
    QVariantMap look() const;

    RaceScreensModel* model() const { return model_; }
    // Follows the model from now on (none: left as it is).
    void setModel(RaceScreensModel* model);

signals:
    void modelChanged();
    void changed();

private:
    // Reads the readiness, the busy flag and the starter's price from the model.
    void refresh();

    QPointer<RaceScreensModel> model_;
    QMetaObject::Connection modelConnection_;
    QString theme_ = QStringLiteral("street");
    QString readiness_ = QStringLiteral("needsCharge");
    double starterPriceUnits_ = 1600;
    bool busy_ = false;
};

}  // namespace RacerUI
