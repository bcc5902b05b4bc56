#pragma once
// The result route's presenters. They read the result on show (its fields as plain values) and
// the current racer from the race screens' model, again whenever it changes; the result
// screen and its hero button bind every text, colour, section and flag to `look`, a map
// rebuilt whenever an input changes. Without a model their inputs are set directly (the
// gallery and the tests of the rules).

#include <cstdint>
#include <optional>
#include <string>

#include "RavuzUzov/Base/Uuid.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/RaceModel/RaceScreensModel.h"

namespace RacerUI {

// Named only: its header pulls in the profile state, whose member names Qt's keyword macros
// would rewrite in files that include Qt first (the QML type registrations do).
struct RaceResultPresentation;

// The result screen.
//
// `look` holds: empty (no result of the current racer: the empty card shows), emptyTitle,
// emptyBody; title, titleColour; showsVehicle, showsTrophy, showsExperience, showsRollups,
// showsCup, showsSeason; trophyText; cupTitle, cupHeadline, hasCupLine; seasonFinished,
// seasonNext; explanationColour; showsVersusBars, meterUsedText, practiceText (after a
// loss); showsRefund, refundText, meterSymbol, meterFull (a tie); showsRecord,
// showsBiggerMeter, biggerMeterText (a win); showsRetryNote, retryNoteText; announcement
// (said once the result is revealed); reducedMotion; rivalMood, rivalPortraitSize,
// seasonMood, seasonPortraitSize (Zarov Edur's portraits on the rival's line and the season
// card, by `compact`).
class RaceResultPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::RaceScreensModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY changed)
    Q_PROPERTY(bool compact MEMBER compact_ NOTIFY changed)
    Q_PROPERTY(bool showsResult MEMBER showsResult_ NOTIFY changed)
    Q_PROPERTY(QString outcome MEMBER outcome_ NOTIFY changed)  // "playerWin", "rivalWin", "tie"
    Q_PROPERTY(bool isSettled MEMBER isSettled_ NOTIFY changed)
    Q_PROPERTY(bool trophyAwarded MEMBER trophyAwarded_ NOTIFY changed)
    Q_PROPERTY(QString courseName MEMBER courseName_ NOTIFY changed)
    Q_PROPERTY(int season MEMBER season_ NOTIFY changed)
    Q_PROPERTY(bool hasExperience MEMBER hasExperience_ NOTIFY changed)
    Q_PROPERTY(QString cup MEMBER cup_ NOTIFY changed)  // "", "bronze", "silver", "top"
    Q_PROPERTY(int cupSeason MEMBER cupSeason_ NOTIFY changed)
    Q_PROPERTY(QString cupName MEMBER cupName_ NOTIFY changed)
    Q_PROPERTY(QString cupLine MEMBER cupLine_ NOTIFY changed)
    Q_PROPERTY(QString explanationStat MEMBER explanationStat_ NOTIFY changed)  // "" for none
    Q_PROPERTY(double refundUnits MEMBER refundUnits_ NOTIFY changed)
    Q_PROPERTY(double biggerMeterUnits MEMBER biggerMeterUnits_ NOTIFY changed)  // below 0: none
    Q_PROPERTY(QString recordText MEMBER recordText_ NOTIFY changed)  // "" for none
    Q_PROPERTY(bool settleFailed MEMBER settleFailed_ NOTIFY changed)
    Q_PROPERTY(bool racerHasSelectedVehicle MEMBER racerHasSelectedVehicle_ NOTIFY changed)
    Q_PROPERTY(bool hasRollups MEMBER hasRollups_ NOTIFY changed)
    // The shown race's ID ("" without a result), for the cards that read its events.
    Q_PROPERTY(QString raceID MEMBER raceID_ NOTIFY changed)
    Q_PROPERTY(bool hasSeasonStart MEMBER hasSeasonStart_ NOTIFY changed)
    Q_PROPERTY(int seasonFinished MEMBER seasonFinished_ NOTIFY changed)
    Q_PROPERTY(int seasonStarting MEMBER seasonStarting_ NOTIFY changed)
    Q_PROPERTY(QString nextTopCupName MEMBER nextTopCupName_ NOTIFY changed)  // "" without a catalogue
    Q_PROPERTY(int showdownsPerSeason MEMBER showdownsPerSeason_ NOTIFY changed)
    Q_PROPERTY(QString seasonLine MEMBER seasonLine_ NOTIFY changed)  // the rival's season line
    Q_PROPERTY(int completedWins MEMBER completedWins_ NOTIFY changed)
    Q_PROPERTY(bool hasRacer MEMBER hasRacer_ NOTIFY changed)
    Q_PROPERTY(bool racerReducedMotion MEMBER racerReducedMotion_ NOTIFY changed)
    Q_PROPERTY(bool systemReducedMotion MEMBER systemReducedMotion_ NOTIFY changed)
    // Shown as they come.
    Q_PROPERTY(QString line MEMBER line_ NOTIFY changed)
    Q_PROPERTY(QString explanationText MEMBER explanationText_ NOTIFY changed)
    Q_PROPERTY(QString explanationSymbol MEMBER explanationSymbol_ NOTIFY changed)
    Q_PROPERTY(QString style MEMBER style_ NOTIFY changed)
    Q_PROPERTY(double statYou MEMBER statYou_ NOTIFY changed)
    Q_PROPERTY(double statZero MEMBER statZero_ NOTIFY changed)
    Q_PROPERTY(QString youName MEMBER youName_ NOTIFY changed)
    Q_PROPERTY(QString zeroName MEMBER zeroName_ NOTIFY changed)
    Q_PROPERTY(QString youVehicleID MEMBER youVehicleID_ NOTIFY changed)
    Q_PROPERTY(QString zeroVehicleID MEMBER zeroVehicleID_ NOTIFY changed)
    // The current racer's selected vehicle ("" for none) and its RacerRendering::RaceVehicleLook;
    // the host sets them.
    Q_PROPERTY(QString racerVehicleID MEMBER racerVehicleID_ NOTIFY changed)
    Q_PROPERTY(QString racerVehicleName MEMBER racerVehicleName_ NOTIFY changed)
    Q_PROPERTY(QVariant racerVehicleLook MEMBER racerVehicleLook_ NOTIFY changed)
    // The current racer's meter, for the meter after a loss.
    Q_PROPERTY(double racerChargeUnits MEMBER racerChargeUnits_ NOTIFY changed)
    Q_PROPERTY(QVariantMap look READ look NOTIFY changed)
    // What the result's items card reads of the shown result: {settled, profileID, raceID,
    // fireworks, items, itemLine ("" for none), itemsBack}; empty without a result.
    Q_PROPERTY(QVariantMap itemsResult MEMBER itemsResult_ NOTIFY changed)
    // After a settled win of the current racer whose celebration cosmetic names a style: that
    // CosmeticDefinition, played over the screen once per result (`celebrationKey`, the race's
    // ID); undefined otherwise.
    Q_PROPERTY(QVariant celebration MEMBER celebration_ NOTIFY changed)
    Q_PROPERTY(QString celebrationKey MEMBER celebrationKey_ NOTIFY changed)

public:
    // What the screen knows of the current racer beside the result.
    struct Racer {
        RavuzUzov::Uuid id;
        bool reducedMotion = false;
        bool hasSelectedVehicle = false;
        std::int64_t completedWins = 0;
        std::optional<std::string> recordText;  // the head-to-head record, when there is one
    };

    explicit RaceResultPresenter(QObject* parent = nullptr) : QObject(parent) {}
    QVariantMap look() const;

    RaceScreensModel* model() const { return model_; }
    // Follows the model from now on (none: left as it is).
    void setModel(RaceScreensModel* model);

    // Fills every input from the presentation on show (null when the presentation is not a
    // result) and the current racer (none without one). A result of another racer shows the
    // empty card. `vehicleName` names the result's vehicle for the comparison after a loss.
    void show(const RaceResultPresentation* result, const std::optional<Racer>& racer,
              const QString& vehicleName, bool settleFailed);

signals:
    void modelChanged();
    void changed();

private:
    // Reads the result on show and the current racer from the model.
    void refresh();

    QPointer<RaceScreensModel> model_;
    QMetaObject::Connection modelConnection_;
    QString theme_ = QStringLiteral("street");
    bool compact_ = false;
    bool showsResult_ = false;
    QString outcome_ = QStringLiteral("tie");
    bool isSettled_ = false;
    QVariant celebration_;
    QString celebrationKey_;
    bool trophyAwarded_ = false;
    QString courseName_;
    int season_ = 1;
    bool hasExperience_ = false;
    QString cup_;
    int cupSeason_ = 0;
    QString cupName_;
    QString cupLine_;
    QString explanationStat_;
    double refundUnits_ = 0;
    double biggerMeterUnits_ = -1;
    QString recordText_;
    bool settleFailed_ = false;
    bool racerHasSelectedVehicle_ = false;
    bool hasRollups_ = false;
    QString raceID_;
    bool hasSeasonStart_ = false;
    int seasonFinished_ = 1;
    int seasonStarting_ = 2;
    QString nextTopCupName_;
    int showdownsPerSeason_ = 12;
    QString seasonLine_;
    int completedWins_ = 0;
    bool hasRacer_ = false;
    bool racerReducedMotion_ = false;
    bool systemReducedMotion_ = false;
    QString line_;
    QString explanationText_;
    QString explanationSymbol_;
    QString style_ = QStringLiteral("mixed");
    double statYou_ = 0;
    double statZero_ = 0;
    QString youName_;
    QString zeroName_;
    QString youVehicleID_;
    QString zeroVehicleID_;
    QString racerVehicleID_;
    QString racerVehicleName_;
    QVariant racerVehicleLook_;
    double racerChargeUnits_ = 0;
    QVariantMap itemsResult_;
};

// The result route's hero button. `look` holds text, symbol, action ("backHome",
// "settleAgain", "collectTrophy", "powerUp", "raceAgain"), enabled and hint.
class RaceResultHeroPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::RaceScreensModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY changed)
    Q_PROPERTY(bool showsResult MEMBER showsResult_ NOTIFY changed)  // the presentation is a result
    Q_PROPERTY(bool belongsToRacer MEMBER belongsToRacer_ NOTIFY changed)
    Q_PROPERTY(bool isSettled MEMBER isSettled_ NOTIFY changed)
    Q_PROPERTY(QString outcome MEMBER outcome_ NOTIFY changed)
    Q_PROPERTY(bool busy MEMBER busy_ NOTIFY changed)
    Q_PROPERTY(QVariantMap look READ look NOTIFY changed)

public:
    explicit RaceResultHeroPresenter(QObject* parent = nullptr) : QObject(parent) {}
    QVariantMap look() const;

    RaceScreensModel* model() const { return model_; }
    // Follows the model from now on (none: left as it is).
    void setModel(RaceScreensModel* model);

    // Fills the inputs from the presentation on show and the current racer's ID.
    void show(const RaceResultPresentation* result, const std::optional<RavuzUzov::Uuid>& racerID,
              bool busy);

signals:
    void modelChanged();
    void changed();

private:
    // Reads the result on show, the racer and the busy flag from the model.
    void refresh();

    QPointer<RaceScreensModel> model_;
    QMetaObject::Connection modelConnection_;
    QString theme_ = QStringLiteral("street");
    bool showsResult_ = false;
    bool belongsToRacer_ = false;
    bool isSettled_ = false;
    QString outcome_ = QStringLiteral("tie");
    bool busy_ = false;
};

}  // namespace RacerUI
