#pragma once
// Everything the result screen shows of one showdown, so the screen computes nothing: the
// outcome, the course, the rival's line, the explanation, trophy, cup, refund, the bigger
// meter after the first win, both racers' strengths, experience and items. Built from the
// saved race before its settlement (no receipt) and again after it (with the receipt).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RacerUI/Kit/AgentZeroMachine.h"
#include "RacerUI/Kit/ExperienceGain.h"
#include "RacerUI/RaceModel/RaceExplainer.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/SeasonRules.h"
#include "RavuzUzov/Race/RaceOutcome.h"
#include "RavuzUzov/Race/RaceRecords.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace RacerUI {

struct RaceResultPresentation {
    Q_GADGET
    Q_PROPERTY(QString profileID READ profileIDText)
    Q_PROPERTY(QString raceID READ raceIDText)
    Q_PROPERTY(QString outcome READ outcomeName)
    Q_PROPERTY(QString courseID READ courseIDText)
    Q_PROPERTY(QString style READ styleName)
    Q_PROPERTY(QString courseName READ courseNameText)
    Q_PROPERTY(qint64 tier MEMBER tier)
    Q_PROPERTY(qint64 season MEMBER season)
    Q_PROPERTY(QString line READ lineText)
    Q_PROPERTY(RacerUI::RaceExplanation explanation MEMBER explanation)
    Q_PROPERTY(bool isSettled MEMBER isSettled)
    Q_PROPERTY(bool trophyAwarded MEMBER trophyAwarded)
    Q_PROPERTY(QString cupKind READ cupKindName)
    Q_PROPERTY(qint64 cupSeason READ cupSeason)
    Q_PROPERTY(QString cupName READ cupNameText)
    Q_PROPERTY(QString cupLine READ cupLineText)
    Q_PROPERTY(qint64 refundUnits MEMBER refundUnits)
    Q_PROPERTY(qint64 biggerMeterUnits READ biggerMeterValue)
    Q_PROPERTY(QVariantList player READ playerStats)
    Q_PROPERTY(QVariantList rival READ rivalStats)
    Q_PROPERTY(QString vehicleID READ vehicleIDText)
    Q_PROPERTY(QString machineName READ machineName)
    Q_PROPERTY(QString machineBodyID READ machineBodyID)
    Q_PROPERTY(bool hasExperience READ hasExperience)
    Q_PROPERTY(qint64 experiencePoints READ experiencePoints)
    Q_PROPERTY(QStringList items READ itemList)
    Q_PROPERTY(QString itemLine READ itemLineText)
    Q_PROPERTY(QStringList itemsBack READ itemsBackList)
    Q_PROPERTY(bool fireworks MEMBER fireworks)

public:
    RavuzUzov::Uuid profileID;  // a fresh random ID when no racer is current
    RavuzUzov::Uuid raceID;
    RavuzUzov::RaceOutcome outcome = RavuzUzov::RaceOutcome::tie;
    std::string courseID;
    RavuzUzov::CourseStyle style = RavuzUzov::CourseStyle::mixed;
    std::string courseName;
    std::int64_t tier = 0;
    std::int64_t season = 1;
    std::string line;  // the rival's line for the outcome
    RaceExplanation explanation;
    bool isSettled = false;
    bool trophyAwarded = false;
    std::optional<RavuzUzov::CupKind> cup;
    std::optional<std::string> cupName;
    std::optional<std::string> cupLine;
    std::int64_t refundUnits = 0;  // charge units given back (a tie's refund)
    std::optional<std::int64_t> biggerMeterUnits;  // after the first showdown win only
    RavuzUzov::VehicleStatistics player;
    RavuzUzov::VehicleStatistics rival;
    std::string vehicleID;
    AgentZeroMachine machine;
    std::optional<ExperienceGain> experience;
    std::vector<std::string> items;
    std::optional<std::string> itemLine;
    std::vector<std::string> itemsBack;
    bool fireworks = false;

    // For the screens: raw values and texts; empty (or 0) where a value is absent.
    QString profileIDText() const;
    QString raceIDText() const;
    QString outcomeName() const;
    QString courseIDText() const;
    QString styleName() const;
    QString courseNameText() const;
    QString lineText() const;
    QString cupKindName() const;  // "bronze", "silver", "top"
    qint64 cupSeason() const;
    QString cupNameText() const;
    QString cupLineText() const;
    qint64 biggerMeterValue() const { return biggerMeterUnits.value_or(0); }
    // speed, acceleration, handling, ruggedness
    QVariantList playerStats() const;
    QVariantList rivalStats() const;
    QString vehicleIDText() const;
    QString machineName() const;
    QString machineBodyID() const;
    bool hasExperience() const { return experience.has_value(); }
    qint64 experiencePoints() const { return experience ? experience->points : 0; }
    QStringList itemList() const;
    QString itemLineText() const;
    QStringList itemsBackList() const;

    friend bool operator==(const RaceResultPresentation&, const RaceResultPresentation&) = default;
};

// The charge units a full meter holds after the first showdown win.
inline constexpr std::int64_t biggerMeterChargeUnits = 6400;

}  // namespace RacerUI
