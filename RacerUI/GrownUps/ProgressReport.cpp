/*
 * Builds the Progress page's content as finished text from one set of inputs. `of` runs one
 * builder for each section, and the builders read only their arguments, so none depends on another
 * having run. The summary is made even without a racer, while the experience and seasons builders
 * answer nothing when what they need is absent. Counts are written either plainly or with the
 * locale's grouping, and coin amounts and percentages have formatters of their own.
 */
#include "RacerUI/GrownUps/ProgressReport.h"

#include <algorithm>

#include "RacerUI/Kit/CoinAmountText.h"
#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/JsonRawValues.h"
#include "RavuzUzov/Practice/PracticeSelection.h"

namespace RacerUI {

namespace {

// Gives bare digits whatever the locale, so 1200 reads "1200". The `grouped` lambdas in the
// section builders follow the locale instead and would usually give "1,200" in US English.
QString plainNumber(std::int64_t n) { return QString::number(static_cast<qlonglong>(n)); }

QString utf8(const std::string& text) { return QString::fromStdString(text); }

QString capitalisedRaw(RavuzUzov::MathOperation operation) {
    const std::string_view name = RavuzUzov::Json::rawValue(operation);
    QString raw = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // The emptiness test has to come first, since an empty string has no first character to
    // replace.
    if (!raw.isEmpty()) raw[0] = raw[0].toUpper();
    return raw;
}

ProgressSection summarySection(const ProgressInputs& in, const QLocale& locale) {
    ProgressSection section{QStringLiteral("Progress summary"), QStringLiteral("chart.bar.fill"), {}, {}, {}};
    const RacerStorage::ProfileState* profile = in.profile;
    // Without a racer the section keeps its title and symbol but has no rows or lines, and nothing
    // below may read the profile.
    if (!profile) return section;
    const auto grouped = [&](std::int64_t n) { return locale.toString(static_cast<qlonglong>(n)); };
    const auto& economy = profile->economy;
    auto& rows = section.rows;
    rows.push_back({QStringLiteral("Lifetime coins"), coinAmountText(economy.lifetimePointsUnits, locale), {}});
    const QString garage = in.theme == RavuzUzov::RacerTheme::space ? QStringLiteral("hangar") : QStringLiteral("garage");
    // Spending is derived, not read: what was ever earned less what is still available. With 500
    // units earned and 120 left, 380 units go to the formatter.
    rows.push_back({QStringLiteral("Coins spent in the ") + garage,
                    coinAmountText(economy.lifetimePointsUnits - economy.availablePointsUnits, locale),
                    QStringLiteral("settings.coinsSpent")});
    // Only vehicles the garage lists count, so a vehicle the catalogue no longer offers
    // never reads as more owned than there are.
    std::int64_t owned = 0;
    std::int64_t upgrades = 0;
    for (const auto& levels : in.garageVehicles) {
        // An empty entry is a vehicle that is listed but not owned. It adds nothing here, yet
        // still counts in the "of" total, which is the size of the list. Three entries with one
        // empty, and levels adding up to 4 and 1 on the others, give "2 of 3" vehicles and 5
        // upgrades.
        if (!levels) continue;
        ++owned;
        for (auto characteristic : RavuzUzov::allVehicleCharacteristics) upgrades += levels->level(characteristic);
    }
    rows.push_back({QStringLiteral("Vehicles owned"),
                    plainNumber(owned) + QStringLiteral(" of ") + plainNumber(static_cast<std::int64_t>(in.garageVehicles.size())),
                    QStringLiteral("settings.vehiclesOwned")});
    rows.push_back({QStringLiteral("Upgrades bought"), plainNumber(upgrades) + QStringLiteral(" of ") + plainNumber(in.upgradeLevelTotal),
                    QStringLiteral("settings.upgrades")});
    // Absent Turbo figures leave the rows out altogether, which differs from figures of zero,
    // which are shown. The item rows below work the same way.
    if (in.turboLevels) {
        // The values bind by position and the middle one is coins: 2, 300 and 6 read as "2 of 6"
        // levels and 300 coins.
        const auto& [bought, coins, possible] = *in.turboLevels;
        rows.push_back({QStringLiteral("Turbo levels bought"), plainNumber(bought) + QStringLiteral(" of ") + plainNumber(possible),
                        QStringLiteral("settings.turboLevels")});
        rows.push_back({QStringLiteral("Coins spent on Turbo"), grouped(coins), QStringLiteral("settings.turboCoins")});
    }
    if (in.itemCoins) {
        const auto& [thisWeek, lastWeek, total] = *in.itemCoins;
        rows.push_back({QStringLiteral("Coins spent on items this week"), grouped(thisWeek), QStringLiteral("settings.itemCoinsWeek")});
        rows.push_back({QStringLiteral("Coins spent on items last week"), grouped(lastWeek),
                        QStringLiteral("settings.itemCoinsLastWeek")});
        rows.push_back({QStringLiteral("Coins spent on items in all"), grouped(total), QStringLiteral("settings.itemCoinsAll")});
    }
    const auto& total = profile->statistics.total();
    rows.push_back({QStringLiteral("Problems attempted"), plainNumber(total.attempted), {}});
    rows.push_back({QStringLiteral("Correct first answers"), plainNumber(total.firstAttemptCorrect), {}});
    rows.push_back({QStringLiteral("Completed corrections"), plainNumber(total.completedCorrections), {}});
    // The test for attempts prevents a division by zero and gives a new racer words instead of a
    // number. With 7 correct out of 8 the ratio is 0.875, shown as 87.5% where the decimal point
    // is a dot.
    rows.push_back({QStringLiteral("First-answer accuracy"),
                    total.attempted > 0 ? percentageText(static_cast<double>(total.firstAttemptCorrect) /
                                                             static_cast<double>(total.attempted),
                                                         locale)
                                        : QStringLiteral("No answers yet"),
                    {}});
    rows.push_back({QStringLiteral("Course wins"), plainNumber(profile->completedWins), {}});
    rows.push_back({QStringLiteral("Trophies"), plainNumber(in.trophies), {}});
    // One line for each operation, summed over its effort levels. Attempts of 10, 5 and 0 give "15
    // attempted", and an operation never tried still gets its line with 0.
    for (auto operation : RavuzUzov::allMathOperations) {
        std::int64_t attempted = 0;
        for (auto level : RavuzUzov::allEffortLevels) {
            attempted += profile->statistics.counts(RavuzUzov::PracticeSelection{operation, level}).attempted;
        }
        section.lines << capitalisedRaw(operation) + QStringLiteral(": ") + plainNumber(attempted) + QStringLiteral(" attempted");
    }
    return section;
}

std::optional<ProgressSection> experienceSection(const ProgressInputs& in, const QLocale& locale) {
    // The racer, the experience and its rules are all needed. The pointers and optionals are read
    // without further tests below, so this check has to stay first.
    if (!in.profile || !in.experience || !in.experienceRules) return std::nullopt;
    const auto grouped = [&](std::int64_t n) { return locale.toString(static_cast<qlonglong>(n)); };
    const auto& progress = *in.experience;
    const auto& rules = *in.experienceRules;
    // The record's zeroWins are shown as the racer's losses. Races is not stored but added up from
    // the three results: 5 wins, 3 losses and 1 tie make 9.
    const auto record = in.profile->raceRecord();
    ProgressSection section{QStringLiteral("Racing experience"), QStringLiteral("star.circle.fill"), {}, {}, {}};
    // The last row combines three values: level 3 with 250 experience and the next level at 300
    // reads "Level 4 at 300 (50 more)". The remainder is held at zero or above, so experience
    // already past the threshold never shows a negative number.
    section.rows = {
        {QStringLiteral("Level"), plainNumber(progress.level) + QStringLiteral(" · ") + utf8(progress.label),
         QStringLiteral("settings.level")},
        {QStringLiteral("Experience"), grouped(progress.experience), QStringLiteral("settings.experience")},
        {QStringLiteral("Races"),
         grouped(RavuzUzov::saturatingAdd(RavuzUzov::saturatingAdd(record.playerWins, record.zeroWins), record.ties)),
         QStringLiteral("settings.races")},
        {QStringLiteral("Wins"), grouped(record.playerWins), QStringLiteral("settings.wins")},
        {QStringLiteral("Losses"), grouped(record.zeroWins), QStringLiteral("settings.losses")},
        {QStringLiteral("Ties"), grouped(record.ties), QStringLiteral("settings.ties")},
        {QStringLiteral("Next level"),
         QStringLiteral("Level ") + plainNumber(progress.level + 1) + QStringLiteral(" at ") + grouped(progress.nextLevelAt) +
             QStringLiteral(" (") + grouped(std::max<std::int64_t>(0, progress.nextLevelAt - progress.experience)) +
             QStringLiteral(" more)"),
         QStringLiteral("settings.nextLevel")},
    };
    // The points and the step come from the rules, so the sentence follows a change to them, while
    // the rest of the wording is fixed.
    section.note = QStringLiteral("Experience comes only from finished races: ") + plainNumber(rules.win) +
                   QStringLiteral(" for a win, ") + plainNumber(rules.tie) + QStringLiteral(" for a tie, and ") +
                   plainNumber(rules.loss) + QStringLiteral(" for a loss. It can't be bought. Each level needs ") +
                   plainNumber(rules.stepGrowth) +
                   QStringLiteral(" more than the one before, and levels never stop. A higher level makes a racer a "
                                  "little better at starts, corners, rough ground, and steadiness, up to a limit. Zarov "
                                  "Edur's level follows the showdowns won, never this profile's level.");
    return section;
}

std::optional<ProgressSection> seasonsSection(const ProgressInputs& in, const QLocale& locale) {
    if (!in.profile) return std::nullopt;
    const auto grouped = [&](std::int64_t n) { return locale.toString(static_cast<qlonglong>(n)); };
    const auto counts = in.profile->cupCounts();
    const auto* presentation = in.presentation ? &*in.presentation : nullptr;
    // The number of seasons with a cup name of their own. Without a presentation it is 1, for the
    // Gold Cup.
    const std::int64_t named = presentation ? static_cast<std::int64_t>(presentation->topCupNames.size()) : 1;
    // The presentation test inside comes too late to protect the argument, which is evaluated
    // before the call. That is why the callers below test the pointer themselves before reading a
    // name from it.
    const auto name = [&](const std::string& given, const char* fallback) {
        return presentation ? utf8(given) : QString::fromUtf8(fallback);
    };
    QStringList seasonCups;
    // Lists the cups already won, stopping at the last named season; later wins are counted in the
    // champion row instead. With 3 named cups and 5 seasons won, this lists three names and that
    // row shows 2. With no season won the list is empty and reads "None yet".
    for (std::int64_t season = 1; season <= std::min(named, counts.champion); ++season) {
        seasonCups << (presentation ? utf8(presentation->topCupName(season))
                                    : season == 1 ? QStringLiteral("Gold Cup") : QStringLiteral("Champion Cup"));
    }
    ProgressSection section{QStringLiteral("Seasons and cups"), QStringLiteral("calendar.badge.clock"), {}, {}, {}};
    // Cup names become plurals by adding a bare "s", as in "Bronze Cups", and names from the
    // presentation get the same ending.
    section.rows = {
        {QStringLiteral("Season"), grouped(in.season), QStringLiteral("settings.season")},
        {QStringLiteral("Next showdown"), plainNumber(in.showdown) + QStringLiteral(" of ") + plainNumber(in.showdownsPerSeason),
         QStringLiteral("settings.showdown")},
        {QStringLiteral("Seasons finished"), grouped(counts.champion), QStringLiteral("settings.seasonsFinished")},
        {name(presentation ? presentation->bronzeCupName : std::string(), "Bronze Cup") + u's', grouped(counts.bronze),
         QStringLiteral("settings.cups.bronze")},
        {name(presentation ? presentation->silverCupName : std::string(), "Silver Cup") + u's', grouped(counts.silver),
         QStringLiteral("settings.cups.silver")},
        {QStringLiteral("Season cups"), seasonCups.isEmpty() ? QStringLiteral("None yet") : seasonCups.join(QStringLiteral(", ")),
         QStringLiteral("settings.cups.season")},
        {name(presentation ? presentation->championCupName : std::string(), "Champion Cup") + u's',
         grouped(std::max<std::int64_t>(0, counts.champion - named)), QStringLiteral("settings.cups.champion")},
    };
    // Only the season where Champion Cups begin is computed: with one named cup it reads "from
    // season 2". The showdown numbers are literal text and do not follow showdownsPerSeason.
    section.note = QStringLiteral("Seasons never end. Each season races the same twelve showdowns with a new look, and "
                                  "Zarov Edur brings faster machines that depend only on the season and showdown, never "
                                  "on this profile's statistics. Cups come at showdowns 4, 8, and 12: a Bronze, a "
                                  "Silver, and the season's own cup; from season ") +
                   plainNumber(named + 1) + QStringLiteral(", a Champion Cup. Ten of any trophy show as a 10× trophy.");
    return section;
}

}  // namespace

// Takes a ratio, not a percentage, and rounds it to one decimal place. A ratio of 0.9999 therefore
// becomes "100.0" and is shown as 100%.
QString percentageText(double ratio, const QLocale& locale) {
    QString text = locale.toString(ratio * 100.0, 'f', 1);
    // Built from the locale's own decimal point and zero, so "75,0" is shortened to "75" just as
    // "75.0" is. Only a zero tenth is cut: "87.5" stays whole.
    const QString zeroTenth = locale.decimalPoint() + locale.zeroDigit();
    if (text.endsWith(zeroTenth)) text.chop(zeroTenth.size());
    return text + u'%';
}

ProgressReport ProgressReport::of(const ProgressInputs& inputs, const QLocale& locale) {
    ProgressReport report;
    report.summary = summarySection(inputs, locale);
    report.experience = experienceSection(inputs, locale);
    report.seasons = seasonsSection(inputs, locale);
    // The Turbo sentence belongs under the seasons, so it is set only when that section exists,
    // and the section has to be built first.
    if (report.seasons && inputs.balancedHasTurbo) {
        report.turboNote = QStringLiteral("Turbo upgrades, unlocked by the Gold Cup, help in season 2 and later.");
    }
    return report;
}

}  // namespace RacerUI
