#pragma once
// Every sentence the game says about sync, saves and racer files, in one place: the grown-up
// sync cards, the save choice, the paused screens a child sees, the racer-file screens and
// the profile chooser all read their words from here. Pure functions of plain values; nothing
// here keeps state or fails.
//
// Callers pass the word for this computer (`computerWord`, so sentences read "this computer").
// The feature's name comes from the kit's one constant (`syncFeatureName`): "Sync" as a name,
// "your sync server" for the place saves go, "sync account" for an account there.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "RacerStorage/Sync/RacerAccountNotice.h"
#include "RacerStorage/Sync/RacerProfileSyncStatus.h"
#include "RacerStorage/Sync/RacerSaveSummary.h"
#include "RacerStorage/Sync/RacerSetAsideAccount.h"
#include "RacerStorage/Sync/RacerSyncStatus.h"
#include "RavuzUzov/Base/Timestamp.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

// Qt after the store's headers (Qt's keyword macros).
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "RacerUI/RacerSyncWords/RacerSyncLine.h"

namespace RacerUI::RacerSyncWords {

using RacerStorage::RacerSaveSummary;
using RavuzUzov::RacerTheme;
using RavuzUzov::Timestamp;

// The word every sentence uses for this computer ("this computer", "another computer").
inline const QString computerWord = QStringLiteral("computer");

// The facts of a save that the save choice compares, in the order it walks them.
enum class Row { coins, meter, showdowns, vehicles, trophies, race, problems };
inline constexpr std::array<Row, 7> allRows = {Row::coins,    Row::meter, Row::showdowns, Row::vehicles,
                                               Row::trophies, Row::race,  Row::problems};

// One step of sending a racer: its symbol and its sentence.
struct SendStep {
    QString symbol;
    QString text;
    friend bool operator==(const SendStep&, const SendStep&) = default;
};

// A vehicle's display name from its id (the shell model knows them).
using VehicleName = std::function<QString(const std::string& vehicleID)>;

// --- Small helpers ---------------------------------------------------------------------------

// "" for none, the item alone, "a and b", and "a, b, and c" with the serial comma.
QString listPhrase(const QStringList& items);
// "two" to "five" in words; any other number in digits.
QString numberWord(std::int64_t n);
// None for 0, "1 <noun>", or "<n> <noun>s".
std::optional<QString> countPhrase(std::int64_t count, const QString& noun);
// "just now" under a minute (and for a date after now); then "5 minutes ago", "2 hours ago",
// "yesterday", "3 days ago", "last week", "3 weeks ago", "last month", "4 months ago",
// "last year", "2 years ago", the numbers in the locale. Calendar days count in the zone.
QString relativeTime(Timestamp date, Timestamp now, const QLocale& locale = QLocale(),
                     const QTimeZone& zone = QTimeZone::systemTimeZone());
// The locale's abbreviated month, the day and the year ("Dec 17, 2026"), then, with a time
// style, the time in that style ("Dec 17, 2026, 5:19 AM"), its spaces no-break spaces so the
// time and its AM or PM stay on one line.
QString formattedDate(Timestamp date, const QLocale& locale, const QTimeZone& zone,
                      std::optional<QLocale::FormatType> timeStyle);
QString shortDateTime(Timestamp date, const QLocale& locale = QLocale(),
                      const QTimeZone& zone = QTimeZone::systemTimeZone());
QString shortDate(Timestamp date, const QLocale& locale = QLocale(),
                  const QTimeZone& zone = QTimeZone::systemTimeZone());

// --- Devices -------------------------------------------------------------------------------

// In a sentence: "this computer", "another computer", "another device", "a Mac", "an iPhone".
QString devicePhrase(const RacerSaveSummary& save, const QString& device);
// As a heading: "This computer", "Another computer", "Another device", "iPhone".
QString deviceHeading(const RacerSaveSummary& save, const QString& device);
// "iphone", "ipad", "laptopcomputer" (a Mac or a computer), or "rectangle.on.rectangle".
QString deviceSymbol(const RacerSaveSummary& save, const QString& device);
// "this computer’s save", "the other computer’s save", "the other device’s save", "the iPhone save".
QString saveOwnerPhrase(const RacerSaveSummary& save, const QString& device);
// The devices a racer was played on: this computer's saves first; a list when every phrase
// differs, otherwise "<number> devices" (at least two).
QString devicesPhrase(std::span<const RacerSaveSummary> saves, const QString& device);

// --- Sync status -----------------------------------------------------------------------------

RacerSyncLine statusLine(const RacerStorage::RacerSyncStatus& status, RacerTheme theme, const QString& device,
                         Timestamp now, const QLocale& locale = QLocale());
// None for a racer that is up to date or waits for a save choice.
std::optional<RacerSyncLine> profileStatusLine(RacerStorage::RacerProfileSyncStatus status, const QString& name,
                                               RacerTheme theme, const QString& device);
// None below one racer.
std::optional<RacerSyncLine> updateNeededLine(std::int64_t count, RacerTheme theme, const QString& device);
RacerSyncLine accountNoticeLine(const RacerStorage::RacerAccountNotice& notice, const QString& device);

// --- Save choice -----------------------------------------------------------------------------

RacerSyncLine choiceLine(const QString& name, std::span<const RacerSaveSummary> saves, const QString& device);
QString choiceExplanation(const QString& name, std::span<const RacerSaveSummary> saves, RacerTheme theme,
                          const QString& device);
// The text saves are compared by; never shown.
QString comparisonValue(Row row, const RacerSaveSummary& save);
// "What’s different: coins and Fuel.", or the sentence that the saves match.
QString differenceLine(std::span<const RacerSaveSummary> saves, RacerTheme theme);
QString rowLabel(Row row, RacerTheme theme);
QString rowValue(Row row, const RacerSaveSummary& save, const VehicleName& vehicleName,
                 const QLocale& locale = QLocale());
// "11 wins · next: Showdown 12 of 12", "12 wins · next: Season 2, Showdown 1".
QString showdownProgress(const RacerSaveSummary& save);
// "3 trophies · Bronze Cup, Silver Cup, Gold Cup", "5 trophies · 2 Bronze Cups, 1 season cup".
QString trophyLine(const RacerSaveSummary& save);
// Coins, wins and trophies: "12 coins, 3 wins, and 1 trophy" as a list, else joined by " · ".
QString saveTotals(const RacerSaveSummary& save, bool asList, const QLocale& locale = QLocale());
// One phrase per strength, in the order top speed, acceleration, handling, ruggedness, paired
// with the levels as far as both go: "Top speed 2", "Acceleration 0".
QStringList upgradePhrases(std::span<const std::int64_t> levels);

// --- Paused screens --------------------------------------------------------------------------

QString pausedHeadline(std::span<const RacerSaveSummary> saves, const QString& device);
QString pausedAskLine(RacerTheme theme);

// --- Set-aside racers and kept backups -------------------------------------------------------

QString setAsideExplanation(const QString& device);
QString setAsideProfileDetail(const RacerStorage::RacerSetAsideProfile& profile, const QLocale& locale = QLocale(),
                              const QTimeZone& zone = QTimeZone::systemTimeZone());
QString copyConfirmation(const QString& name, const QString& device);
QString restoreQuestion(const QString& name, bool bringBack);
QString restoreBackupTitle(const RacerSaveSummary& save, const QString& name, const QString& device,
                           const QLocale& locale = QLocale(), const QTimeZone& zone = QTimeZone::systemTimeZone());
// "Profiles from another sync account".
QString setAsideHeading();
// "Made on this computer before Sync" for the racers made before any account (whatever its
// last use says); else "Another sync account", with " · last used <short date>" when known.
QString setAsideAccountTitle(const RacerStorage::RacerSetAsideAccount& account, const QString& device,
                             const QLocale& locale = QLocale(), const QTimeZone& zone = QTimeZone::systemTimeZone());
QString copyButtonTitle();
QString copyAccessibleName(const QString& name);
QString copyQuestion(const QString& name);
// The copy's outcomes: copied, copied before, failed.
RacerSyncLine copiedNote(const QString& name);
RacerSyncLine alreadyCopiedNote(const QString& name);
RacerSyncLine nothingCopiedNote(const QString& name);
QString keptBackupsHeading();
QString keptBackupsExplanation();
QString choiceFirstLine(const QString& name);
// The restore question's message; `bringBack` when the current save records a deletion.
QString restoreMessage(const RacerSaveSummary& backup, const QString& name, bool bringBack, const QString& device,
                       const QLocale& locale = QLocale());
// The sentence after a restore.
QString restoredMessage(const RacerSaveSummary& backup, const QString& name, bool bringBack, const QString& device);
RacerSyncLine nothingRestoredNote(const QString& name);

// --- Racer files -----------------------------------------------------------------------------

// "<count> trophy|trophies · <coins> coin|coins": "trophy" for exactly one, "coin" for
// exactly 16 units (one whole coin); the coins through coinAmountText, so they read as on
// every other screen. The default locale is the current one at the time of the call.
QString trophiesAndCoins(std::int64_t trophies, std::int64_t coinsUnits, const QLocale& locale = QLocale());
QString sendIntro(RacerTheme theme);
std::array<SendStep, 3> sendSteps(RacerTheme theme);
QString openFileHint(const QString& device);
QString earlierSaveKeptNote(const QString& device);
QString fileIsNewerLine(const QString& name, const QString& device);
QString replacedSaveKeptNote(const QString& device);
QString deviceIsNewerLine(const QString& name, const QString& device);
QString fileWouldGoBackLine(const QString& name, const QString& device);
// The file's game word: "space" is Orbit Dash, "street" Kerb Dash, anything else "another game".
QString otherEditionLine(const QString& game);
QString needsNewerAppLine(RacerTheme theme, const QString& device);

}  // namespace RacerUI::RacerSyncWords
