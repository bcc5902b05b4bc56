// Every symbol name the race screens show has an entry in the symbol table: the names the
// presenters choose (asked for every input that changes them) and the names written in the
// race screens' QML.

// The profile state behind the readiness comes before any Qt header (Qt's keyword macros).
#include "RacerUI/RaceModel/RaceReadiness.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "RacerUI/Kit/VersusBars.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationDisplay.h"
#include "RacerUI/RaceViews/PreviewRules.h"
#include "RacerUI/RaceViews/RaceChrome.h"
#include "RacerUI/RaceViews/ResultArt.h"
#include "RacerUI/RaceViews/ResultRules.h"
#include "SharedSymbols/SymbolTable.h"

namespace {

using namespace RacerUI;

// Gathers symbol names from two sources into one list and looks each of them up in the shared
// table. One collector calls the presenters with many combinations of inputs, the other reads QML
// sources from disk, and the test joins both lists. This helper turns the presenters' string views
// into QString by explicit length, since a view need not end in a null character.
QString text(std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); }

// Loops over the all… lists pick up new entries by themselves. The states, leads, readiness values
// and outcomes in braces are written out by hand, so a new value must be added here or its symbol
// goes unchecked.
QStringList presenterSymbols() {
    QStringList names;
    for (auto theme : RavuzUzov::allRacerThemes) {
        for (bool countingDown : {true, false}) {
            for (auto lead : {RacerRendering::RaceLead::ahead, RacerRendering::RaceLead::behind,
                              RacerRendering::RaceLead::level}) {
                names << text(leadChip(countingDown, lead, theme).symbol);
            }
        }
        for (auto ground : allRaceGrounds) names << text(groundChip(ground, theme, false).symbol);
    }
    for (auto state : {PlaybackState::ready, PlaybackState::countdown, PlaybackState::racing, PlaybackState::paused,
                       PlaybackState::finished}) {
        names << text(pauseControl(state).symbol);
    }
    for (bool captured : {true, false}) {
        names << text(waitingLook(captured).titleSymbol) << text(waitingLook(captured).buttonSymbol);
    }
    for (const auto& look : characteristicLooks()) names << text(look.symbol);
    for (auto style : RavuzUzov::allCourseStyles) names << text(trophyStyleSymbol(style));
    // The burst's symbols can only be reached through its particles, so one burst is built and all
    // of its particles are read.
    for (const auto& particle : celebrationBurst(380, 320, 1, false).particles) names << text(particle.symbol);
    for (auto theme : RavuzUzov::allRacerThemes) {
        names << text(meterSymbol(theme));
        for (auto readiness : {RaceReadiness::ready, RaceReadiness::savedRace, RaceReadiness::needsCharge,
                               RaceReadiness::needsCoins, RaceReadiness::canBuyVehicle}) {
            names << text(previewHero(readiness, theme, "1").symbol);
        }
        // The inner loops build only results that exist, so the case without a result is asked for
        // separately.
        names << text(resultHero(std::nullopt, theme).symbol);
        for (bool settled : {true, false}) {
            for (auto outcome : {RavuzUzov::RaceOutcome::playerWin, RavuzUzov::RaceOutcome::rivalWin,
                                 RavuzUzov::RaceOutcome::tie}) {
                // The first flag stays true: with false, the hero button has the same symbol as
                // without a result, which is already in the list.
                names << text(resultHero(ResultHeroSubject{true, settled, outcome}, theme).symbol);
            }
        }
    }
    return names;
}

QStringList qmlSymbols() {
    QStringList names;
    // Matches a quoted literal directly after name: or symbol:, so name: "flag.checkered" yields
    // flag.checkered. The lookbehind skips grouped or longer properties such as icon.name and
    // filename. A value computed by an expression is not matched.
    const QRegularExpression literal(QStringLiteral("(?<![.\\w])(?:name|symbol)\\s*:\\s*\"([^\"]+)\""));
    for (const char* folder : {"/../../RaceViews", "/../../RaceConfirmation"}) {
        // The folders are found relative to the source directory set at build time, so the test
        // needs the source tree when it runs.
        QDirIterator files(QStringLiteral(RACER_TEST_SOURCE_DIR) + QLatin1String(folder), {"*.qml"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString body = QString::fromUtf8(file.readAll());
            for (auto match = literal.globalMatch(body); match.hasNext();) names << match.next().captured(1);
        }
    }
    return names;
}

TEST(RaceSymbols, EveryNameThePresentersAndTheQmlUseHasAnEntry) {
    QStringList names = presenterSymbols() + qmlSymbols();
    names.removeDuplicates();
    // Two expected names guard the collecting itself: with an empty list the loop below would pass
    // without checking anything.
    EXPECT_TRUE(names.contains("0.circle.fill"));
    EXPECT_TRUE(names.contains("flag.checkered"));
    for (const auto& name : names) {
        // EXPECT lets the loop go on, so one run reports every missing name.
        EXPECT_TRUE(SharedSymbols::symbolIcon(name.toStdString()).has_value()) << name.toStdString();
    }
}

}  // namespace
