#pragma once
// The race confirmation sheet's presenter. It reads the reviewed showdown (the snapshot the
// sheet opened with) and the live state of the game (whether the review still matches,
// whether a race command runs, the race note and the error) from its model, again whenever
// the model changes; the sheet binds every text, symbol and flag to what it answers. Without
// a model its inputs are set directly (the gallery). `attemptedStart` is the sheet's own
// state: it turns true at the first tap on the start button.

#include <cstdint>

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/RaceConfirmation/RaceConfirmationDisplay.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationModel.h"

namespace RacerUI {

// Named only: its header pulls in the profile state, whose member names Qt's keyword macros
// would rewrite in files that include Qt first (the QML type registrations do).
struct RaceStartReview;

class RaceConfirmationPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RacerUI::RaceConfirmationModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The live game.
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY changed)
    Q_PROPERTY(bool current MEMBER current_ NOTIFY changed)
    Q_PROPERTY(bool busy MEMBER busy_ NOTIFY changed)
    Q_PROPERTY(QString raceNote MEMBER raceNote_ NOTIFY changed)  // "", "saveFailed", "settleFailed"
    Q_PROPERTY(QString error MEMBER error_ NOTIFY changed)        // "" for none
    Q_PROPERTY(bool attemptedStart MEMBER attemptedStart_ NOTIFY changed)
    // The review.
    Q_PROPERTY(int season MEMBER season_ NOTIFY changed)
    Q_PROPERTY(int number MEMBER number_ NOTIFY changed)
    Q_PROPERTY(int showdownsPerSeason MEMBER showdownsPerSeason_ NOTIFY changed)
    Q_PROPERTY(QString courseTitle MEMBER courseTitle_ NOTIFY changed)
    Q_PROPERTY(QString courseName MEMBER courseName_ NOTIFY changed)
    Q_PROPERTY(QString hintText MEMBER hintText_ NOTIFY changed)
    Q_PROPERTY(QString hintSymbol MEMBER hintSymbol_ NOTIFY changed)
    Q_PROPERTY(QStringList hintStats MEMBER hintStats_ NOTIFY changed)   // strength raw values
    Q_PROPERTY(QString vehicleID MEMBER vehicleID_ NOTIFY changed)       // "" for none
    Q_PROPERTY(QString vehicleName MEMBER vehicleName_ NOTIFY changed)
    // The review's RacerRendering::RaceVehicleLook, for the vehicle picture.
    Q_PROPERTY(QVariant vehicleLook MEMBER vehicleLook_ NOTIFY changed)
    Q_PROPERTY(int playerLevel MEMBER playerLevel_ NOTIFY changed)       // below 0: none
    Q_PROPERTY(QVariantMap vehicleStats MEMBER vehicleStats_ NOTIFY changed)  // empty: none
    Q_PROPERTY(QString machineName MEMBER machineName_ NOTIFY changed)
    Q_PROPERTY(QString machineBodyID MEMBER machineBodyID_ NOTIFY changed)
    Q_PROPERTY(int zeroLevel MEMBER zeroLevel_ NOTIFY changed)           // below 0: none
    Q_PROPERTY(QVariantMap rivalStats MEMBER rivalStats_ NOTIFY changed)      // empty: none
    Q_PROPERTY(QStringList items MEMBER items_ NOTIFY changed)           // item IDs in slot order
    Q_PROPERTY(QVariantMap itemNames MEMBER itemNames_ NOTIFY changed)   // item ID → display name

    // What the sheet shows.
    Q_PROPERTY(bool showsStart READ showsStart NOTIFY changed)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY changed)
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString secondText READ secondText NOTIFY changed)
    Q_PROPERTY(bool showsSetupNotice READ showsSetupNotice NOTIFY changed)
    Q_PROPERTY(bool showsRetryNotice READ showsRetryNotice NOTIFY changed)
    Q_PROPERTY(QString retryText READ retryText NOTIFY changed)
    Q_PROPERTY(QString seasonLine READ seasonLine NOTIFY changed)
    Q_PROPERTY(QString courseTitleText READ courseTitleText NOTIFY changed)
    Q_PROPERTY(QString costText READ costText NOTIFY changed)
    Q_PROPERTY(QString costSymbol READ costSymbol NOTIFY changed)
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY changed)
    Q_PROPERTY(QString itemsText READ itemsText NOTIFY changed)
    Q_PROPERTY(QString playerLevelText READ playerLevelText NOTIFY changed)
    Q_PROPERTY(QString zeroLevelText READ zeroLevelText NOTIFY changed)
    Q_PROPERTY(QStringList playerStatRows READ playerStatRows NOTIFY changed)
    Q_PROPERTY(QStringList rivalStatRows READ rivalStatRows NOTIFY changed)
    Q_PROPERTY(QString artVehicleID READ artVehicleID NOTIFY changed)

    // Fixed words.
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString intro READ intro CONSTANT)
    Q_PROPERTY(QString youText READ youText CONSTANT)
    Q_PROPERTY(QString rivalText READ rivalText CONSTANT)
    Q_PROPERTY(QString nothingUsedText READ nothingUsedText CONSTANT)
    Q_PROPERTY(QString setupNoticeText READ setupNoticeText CONSTANT)

public:
    explicit RaceConfirmationPresenter(QObject* parent = nullptr) : QObject(parent) {}

    RaceConfirmationModel* model() const { return model_; }
    // Follows the model from now on (none: left as it is).
    void setModel(RaceConfirmationModel* model);

    bool showsStart() const { return display().showsStart; }
    bool startEnabled() const { return display().startEnabled; }
    QString startText() const { return display().startText; }
    QString secondText() const { return display().secondText; }
    bool showsSetupNotice() const { return display().notice == RaceConfirmationNotice::setupChanged; }
    bool showsRetryNotice() const { return display().notice == RaceConfirmationNotice::retry; }
    QString retryText() const;
    QString seasonLine() const { return confirmationSeasonLine(season_, number_, showdownsPerSeason_); }
    QString courseTitleText() const { return confirmationCourseTitle(courseTitle_, courseName_); }
    QString costText() const;
    QString costSymbol() const;
    bool hasItems() const { return !items_.isEmpty(); }
    QString itemsText() const;
    QString playerLevelText() const { return levelText(playerLevel_); }
    QString zeroLevelText() const { return levelText(zeroLevel_); }
    QStringList playerStatRows() const { return statRows(vehicleStats_, vehicleID_); }
    QStringList rivalStatRows() const { return statRows(rivalStats_, machineBodyID_); }
    // The player's picture is drawn for the balanced body when the review has no vehicle.
    QString artVehicleID() const { return vehicleID_.isEmpty() ? QStringLiteral("balanced") : vehicleID_; }

    static QString title() { return QStringLiteral("Ready to race?"); }
    static QString intro() { return QStringLiteral("Take one last look. You can still change your mind!"); }
    static QString youText() { return QStringLiteral("You"); }
    static QString rivalText() { return QStringLiteral("Zarov Edur"); }
    static QString nothingUsedText() { return QStringLiteral("Nothing is used until you tap Let's race!"); }
    static QString setupNoticeText() { return QStringLiteral("Your setup changed. Go back and check it before racing."); }

    // Fills the review's inputs from the review the sheet opened with; `vehicleStats` and
    // `rivalStats` hold the preview's strengths (none when the preview has none).
    void showReview(const RaceStartReview& review, std::int64_t showdownsPerSeason, const QVariantMap& itemNames);
    // The live game: whether the review still matches, a race command runs, the race note
    // ("" for none) and the error ("" for none).
    void showGame(bool current, bool busy, const QString& raceNote, const QString& error);

    // "Level 4", or "" for a level below 0 (none).
    static QString levelText(int level);

signals:
    void modelChanged();
    void changed();

private:
    // Reads the shown review and the live game from the model.
    void refresh();
    RaceConfirmationDisplay display() const;
    QStringList statRows(const QVariantMap& stats, const QString& vehicleID) const;

    QPointer<RaceConfirmationModel> model_;
    QMetaObject::Connection modelConnection_;
    QString theme_ = QStringLiteral("street");
    bool current_ = true;
    bool busy_ = false;
    QString raceNote_;
    QString error_;
    bool attemptedStart_ = false;
    int season_ = 1;
    int number_ = 1;
    int showdownsPerSeason_ = 12;
    QString courseTitle_;
    QString courseName_;
    QString hintText_;
    QString hintSymbol_;
    QStringList hintStats_;
    QString vehicleID_;
    QString vehicleName_;
    int playerLevel_ = -1;
    QVariantMap vehicleStats_;
    QString machineName_;
    QString machineBodyID_;
    int zeroLevel_ = -1;
    QVariantMap rivalStats_;
    QVariant vehicleLook_;
    QStringList items_;
    QVariantMap itemNames_;
};

}  // namespace RacerUI
