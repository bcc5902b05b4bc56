#pragma once
// The Progress page: everything the current racer has done, in three sections (a summary of
// coins, vehicles, practice and trophies; racing experience; seasons and cups), each a list
// of labelled values with its texts. One pure function of plain values read from the shell;
// it changes nothing and is recomputed on every change of the racer.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RavuzUzov/Catalogue/DepthThemePresentation.h"
#include "RavuzUzov/Catalogue/ExperienceRules.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"

// Qt after the rule headers (Qt's keyword macros).
#include <QLocale>
#include <QString>
#include <QStringList>

namespace RacerUI {

// What the page reads of the shell and its features.
struct ProgressInputs {
    const RacerStorage::ProfileState* profile = nullptr;  // none without a current racer
    RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street;
    // Each vehicle the garage lists: its upgrade levels when the racer owns it.
    std::vector<std::optional<RavuzUzov::UpgradeLevels>> garageVehicles;
    std::int64_t upgradeLevelTotal = 0;  // every upgrade level the garage offers
    // Turbo levels bought, coins spent on them, levels possible; none without Turbo levels.
    std::optional<std::array<std::int64_t, 3>> turboLevels;
    // Whole coins spent on items this week, last week and in all; none when none were spent.
    std::optional<std::array<std::int64_t, 3>> itemCoins;
    std::optional<RavuzUzov::ExperienceRules::Progress> experience;
    std::optional<RavuzUzov::ExperienceRules> experienceRules;  // none without a catalogue
    std::int64_t trophies = 0;                                  // the one trophy count
    std::int64_t season = 1;                                    // the next showdown's season
    std::int64_t showdown = 1;                                  // and its place in it
    std::int64_t showdownsPerSeason = 12;
    std::optional<RavuzUzov::DepthThemePresentation> presentation;  // the edition's cup names
    bool balancedHasTurbo = false;  // the catalogue's "balanced" vehicle has Turbo levels
};

struct ProgressRow {
    QString label;
    QString value;
    QString identifier;  // empty for a row without one
    friend bool operator==(const ProgressRow&, const ProgressRow&) = default;
};

struct ProgressSection {
    QString title;
    QString symbol;
    std::vector<ProgressRow> rows;
    QStringList lines;  // short lines after the rows (the practice count per operation)
    QString note;       // the explanation after the rows; empty for none
    friend bool operator==(const ProgressSection&, const ProgressSection&) = default;
};

struct ProgressReport {
    ProgressSection summary;                    // its heading always; rows with a racer
    std::optional<ProgressSection> experience;  // a racer, its progress and the rules
    std::optional<ProgressSection> seasons;     // a racer
    // Under the seasons: empty unless they show and "balanced" has Turbo levels.
    QString turboNote;

    static ProgressReport of(const ProgressInputs& inputs, const QLocale& locale = QLocale());

    friend bool operator==(const ProgressReport&, const ProgressReport&) = default;
};

// A ratio as a percentage with at most one fraction digit in the locale ("66.7%", "75%").
QString percentageText(double ratio, const QLocale& locale);

}  // namespace RacerUI
