#pragma once
// Why a showdown went the way it did, in one sentence: the course's sections are sorted by
// kind of ground, the player's time against the rival's is summed per kind, and the kind
// where the player did best (after a win) or worst (after a loss) is named with the
// vehicle strength that matters there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RacerStorage/Profile/SavedRace.h"
#include "RacerUI/Kit/RaceGround.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"
#include "RavuzUzov/Race/RaceOutcome.h"

#include <QMetaType>
#include <QString>

namespace RacerUI {

struct RaceExplanation {
    Q_GADGET
    Q_PROPERTY(QString text READ textValue)
    Q_PROPERTY(QString stat READ statName)
    Q_PROPERTY(QString symbol READ symbolName)

public:
    std::string text;
    // The strength the sentence is about; none for a plain finish or a tie.
    std::optional<RavuzUzov::VehicleCharacteristic> stat;
    std::string symbol;  // a system symbol name shown beside the sentence

    // For the screens: the stat's raw value, empty without one.
    QString textValue() const { return QString::fromStdString(text); }
    QString statName() const;
    QString symbolName() const { return QString::fromStdString(symbol); }

    friend bool operator==(const RaceExplanation&, const RaceExplanation&) = default;
};

namespace RaceExplainer {

// The rule on plain values. Only section indexes present in all three lists count;
// times are seconds. Never fails.
RaceExplanation explain(RavuzUzov::RaceOutcome outcome, const std::vector<RaceGround>& grounds,
                        const std::vector<double>& playerTimes, const std::vector<double>& rivalTimes,
                        std::string_view courseName);

// The rule applied to a saved race: grounds from the attempt's course sections, section
// times (finish minus start) from the summary, and the summary's outcome.
RaceExplanation explanation(const RacerStorage::SavedRace& race, std::string_view courseName);

}  // namespace RaceExplainer

}  // namespace RacerUI
