// The paused card's computers, words and sizes from the competing saves as the sync controller
// orders them.
#include <gtest/gtest.h>

#include "RacerUI/RacerSyncViews/PausedCard.h"

namespace {

using namespace RacerUI::RacerSyncViews;
using RacerStorage::RacerSaveSummary;
using RavuzUzov::RacerTheme;

// Sets just the two fields that the symbols and titles here depend on. The partition test adds
// names to tell two saves from one computer apart.
RacerSaveSummary save(const std::string& deviceName, bool thisDevice) {
    RacerSaveSummary summary;
    summary.deviceName = deviceName;
    summary.isThisDevice = thisDevice;
    return summary;
}

// Reduces a card to its symbol names, pluses included, so one comparison checks which symbols
// appear, how many and in what order.
std::vector<QString> names(const PausedCard& card) {
    std::vector<QString> out;
    for (const auto& symbol : card.symbols) out.push_back(symbol.name);
    return out;
}

// In the last case the input is iPhone, iPad, this computer, Mac. This computer moves to the
// front, three computers joined by two pluses make five symbols, and the Mac gets no symbol but is
// still named in the title. A single save shows its own symbol and the copy symbol without a plus,
// and the title stays general below two saves.
TEST(PausedCard, ShowsThisComputerFirstAtMostThreeComputersAndACopyForOneSaveOrNone) {
    const RacerSaveSummary here = save("Linux", true), phone = save("iPhone", false), tablet = save("iPad", false),
                           mac = save("Mac", false);
    struct Case {
        const char* name;
        std::vector<RacerSaveSummary> saves;
        std::vector<QString> symbols;
        QString title;
    } cases[] = {
        {"none", {}, {"rectangle.on.rectangle"}, "You played on two devices!"},
        {"one", {phone}, {"iphone", "rectangle.on.rectangle"}, "You played on two devices!"},
        {"two, this computer second",
         {phone, here},
         {"laptopcomputer", "plus", "iphone"},
         "You played on this computer and an iPhone!"},
        {"four",
         {phone, tablet, here, mac},
         {"laptopcomputer", "plus", "iphone", "plus", "ipad"},
         "You played on this computer, an iPhone, an iPad, and a Mac!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PausedCard card = pausedCard(c.saves, RacerTheme::street, false);
        EXPECT_EQ(names(card), c.symbols);
        EXPECT_EQ(card.title, c.title);
    }
}

// Two saves from this computer sit between two from elsewhere, so a reordering that isn't stable
// would show. The input iPhone, later, iPad, earlier must come out as later, earlier, iPhone,
// iPad.
TEST(PausedCard, ThePartitionKeepsEachGroupInTheControllersOrder) {
    RacerSaveSummary laterHere = save("Linux", true), earlierHere = save("Linux", true);
    laterHere.name = "later";
    earlierHere.name = "earlier";
    const std::vector<RacerSaveSummary> saves = {save("iPhone", false), laterHere, save("iPad", false), earlierHere};
    const auto ordered = thisComputerFirst(saves);
    ASSERT_EQ(ordered.size(), 4u);
    EXPECT_EQ(ordered[0].name, "later");
    EXPECT_EQ(ordered[1].name, "earlier");
    EXPECT_EQ(ordered[2].deviceName, "iPhone");
    EXPECT_EQ(ordered[3].deviceName, "iPad");
}

// The compact flag picks every size and also stacks the card, while the theme changes the
// message's closing words.
TEST(PausedCard, SizesFollowTheCompactLayoutAndTheMessageTheEdition) {
    const std::vector<RacerSaveSummary> saves = {save("Linux", true), save("iPhone", false)};
    struct Case {
        bool compact;
        double symbol, plus, padding, title, message, spacing;
    } cases[] = {{true, 34, 16, 18, 24, 17, 14}, {false, 44, 20, 24, 30, 19, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compact);
        const PausedCard card = pausedCard(saves, RacerTheme::street, c.compact);
        // Stops the test here if the count is wrong, since the next checks index into the list.
        // Two saves give three symbols: computer, plus, computer.
        ASSERT_EQ(card.symbols.size(), 3u);
        EXPECT_EQ(card.symbols[0], (PausedSymbol{"laptopcomputer", false, c.symbol}));
        EXPECT_EQ(card.symbols[1], (PausedSymbol{"plus", true, c.plus}));
        EXPECT_EQ(card.padding, c.padding);
        EXPECT_EQ(card.titleBase, c.title);
        EXPECT_EQ(card.messageBase, c.message);
        EXPECT_EQ(card.spacing, c.spacing);
        EXPECT_EQ(card.stacked, c.compact);
    }
    EXPECT_EQ(pausedCard(saves, RacerTheme::street, false).message,
              "Ask a grown-up to pick which game to keep. Then you can hit the road again!");
    EXPECT_EQ(pausedCard(saves, RacerTheme::space, false).message,
              "Ask a grown-up to pick which game to keep. Then you can blast off again!");
}

}  // namespace
