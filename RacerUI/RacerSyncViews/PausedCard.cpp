/*
 * Decides what the paused card shows: a row of computer symbols, two sentences and a set of sizes
 * for the compact or the roomy layout. The results are plain values without links back to the
 * saves, so a caller builds a new card when the saves, theme or layout change.
 */
#include "RacerUI/RacerSyncViews/PausedCard.h"

#include <algorithm>

#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

namespace RacerUI::RacerSyncViews {

using RacerStorage::RacerSaveSummary;

std::vector<RacerSaveSummary> thisComputerFirst(std::span<const RacerSaveSummary> saves) {
    std::vector<RacerSaveSummary> ordered(saves.begin(), saves.end());
    // A plain partition could shuffle the saves within each group; the stable one keeps their
    // order.
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const RacerSaveSummary& save) { return save.isThisDevice; });
    return ordered;
}

PausedCard pausedCard(std::span<const RacerSaveSummary> saves, RavuzUzov::RacerTheme theme, bool compact) {
    constexpr std::size_t shownComputers = 3;
    const double symbolSize = compact ? 34 : 44;
    const double plusSize = compact ? 16 : 20;

    PausedCard card;
    const auto ordered = thisComputerFirst(saves);
    for (std::size_t i = 0; i < ordered.size() && i < shownComputers; ++i) {
        // The plus goes before every computer but the first, so three saves give five symbols:
        // computer, plus, computer, plus, computer. A fourth save adds nothing to the row.
        if (i > 0) card.symbols.push_back({QStringLiteral("plus"), true, plusSize});
        card.symbols.push_back(
            {RacerSyncWords::deviceSymbol(ordered[i], RacerSyncWords::computerWord), false, symbolSize});
    }
    if (ordered.size() <= 1) card.symbols.push_back({QStringLiteral("rectangle.on.rectangle"), false, symbolSize});

    card.title = RacerSyncWords::pausedHeadline(saves, RacerSyncWords::computerWord);
    card.message = RacerSyncWords::pausedAskLine(theme);
    card.stacked = compact;
    card.spacing = compact ? 14 : 20;
    card.padding = compact ? 18 : 24;
    card.titleBase = compact ? 24 : 30;
    card.messageBase = compact ? 17 : 19;
    return card;
}

PausedHero pausedHero() {
    return {QStringLiteral("Ask a grown-up"), QStringLiteral("gearshape.fill"),
            QStringLiteral("Opens Grown-ups. A grown-up picks which game to keep, then you can play again."),
            QStringLiteral("paused.askGrownUp")};
}

}  // namespace RacerUI::RacerSyncViews
