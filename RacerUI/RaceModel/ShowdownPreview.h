#pragma once
// What the preview screen shows of the next showdown: event, season, course, look, the
// rival's machine and challenge, the garage's hint, both racers' strengths and levels.

#include <cstdint>
#include <optional>
#include <string>

#include "RacerRendering/RacePresentation/RaceLook.h"
#include "RacerUI/Kit/AgentZeroMachine.h"
#include "RacerUI/Kit/ShowdownHint.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/ExperienceRules.h"
#include "RavuzUzov/Race/RaceRecords.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace RacerUI {

struct ShowdownPreview {
    Q_GADGET
    Q_PROPERTY(QString eventID READ eventIDText)
    Q_PROPERTY(qint64 season MEMBER season)
    Q_PROPERTY(qint64 number MEMBER number)
    Q_PROPERTY(qint64 tier MEMBER tier)
    Q_PROPERTY(QString style READ styleName)
    Q_PROPERTY(QString courseName READ courseNameText)
    Q_PROPERTY(QString look READ lookName)
    Q_PROPERTY(QString courseTitle READ courseTitleText)
    Q_PROPERTY(QString condition READ conditionText)
    Q_PROPERTY(QString machineName READ machineName)
    Q_PROPERTY(QString machineBodyID READ machineBodyID)
    Q_PROPERTY(QString line READ lineText)
    Q_PROPERTY(QString hintText READ hintText)
    Q_PROPERTY(QStringList hintStats READ hintStats)
    Q_PROPERTY(QString hintSymbol READ hintSymbol)
    Q_PROPERTY(QString vehicleID READ vehicleIDText)
    Q_PROPERTY(QVariantList vehicle READ vehicleStats)
    Q_PROPERTY(QVariantList rival READ rivalStats)
    Q_PROPERTY(qint64 experienceLevel READ experienceLevel)
    Q_PROPERTY(qint64 zeroLevel READ zeroLevelValue)

public:
    std::string eventID;
    std::int64_t season = 1;
    std::int64_t number = 1;  // showdown number within the season
    std::int64_t tier = 0;
    RavuzUzov::CourseStyle style = RavuzUzov::CourseStyle::mixed;
    std::string courseName;
    RacerRendering::RaceLook look = RacerRendering::RaceLook::day;
    std::string courseTitle;
    std::string condition;
    AgentZeroMachine machine;
    std::string line;  // the rival's challenge
    ShowdownHint hint;
    std::optional<std::string> vehicleID;  // only with a race vehicle
    std::optional<RavuzUzov::VehicleStatistics> vehicle;
    std::optional<RavuzUzov::VehicleStatistics> rival;
    std::optional<RavuzUzov::ExperienceRules::Progress> experience;
    std::optional<std::int64_t> zeroLevel;

    // For the screens: raw values and texts; empty (0, or an empty list) where absent.
    // Statistics in the order speed, acceleration, handling, ruggedness.
    QString eventIDText() const;
    QString styleName() const;
    QString courseNameText() const;
    QString lookName() const;
    QString courseTitleText() const;
    QString conditionText() const;
    QString machineName() const;
    QString machineBodyID() const;
    QString lineText() const;
    QString hintText() const;
    QStringList hintStats() const;
    QString hintSymbol() const;
    QString vehicleIDText() const;
    QVariantList vehicleStats() const;
    QVariantList rivalStats() const;
    qint64 experienceLevel() const { return experience ? experience->level : 0; }
    qint64 zeroLevelValue() const { return zeroLevel.value_or(0); }

    friend bool operator==(const ShowdownPreview&, const ShowdownPreview&) = default;
};

}  // namespace RacerUI
