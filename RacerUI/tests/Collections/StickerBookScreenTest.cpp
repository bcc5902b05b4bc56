// The sticker book screen's rules: chips, count lines, columns and rows, spoken cell labels,
// the tab chips' arrangement, and the screen's adapter over the collections model, whose
// chips write a tab or page only when it changes.

#include <gtest/gtest.h>

#include <QLocale>
#include <QSignalSpy>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RacerUI/Collections/CollectionsGrid.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Collections/RacerStickerBookPresenter.h"
#include "RacerUI/Collections/StickerBookScreen.h"
#include "RacerUI/Kit/GroupedNumberText.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"
#include "ScriptedCollectionsHost.h"

namespace RacerUI {
namespace {

using CollectionsTests::ScriptedCollectionsHost;
using RavuzUzov::StickerPage;

// Makes US English the process-wide default for one scope, so that counts are grouped with commas.
// It has to be built before a GroupedNumberWriter, which keeps the locale it finds when it is
// made. The destructor sets the C locale, whatever the default was before.
struct BookEnglishLocale {
    BookEnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~BookEnglishLocale() { QLocale::setDefault(QLocale::c()); }
};

TEST(StickerBookScreen, ChipsTitlesAndTheGarageInSpace) {
    EXPECT_EQ(stickerBookTitle(StickerBookTab::stickers), "Sticker book");
    EXPECT_EQ(stickerBookTitle(StickerBookTab::postcards), "Postcard album");
    // Both chips are listed in a fixed order whichever tab is open; only the last field, the
    // selection, moves.
    EXPECT_EQ(stickerBookTabChips(StickerBookTab::postcards),
              (std::vector<StickerBookChip>{{"stickers", "Stickers", "seal.fill", false},
                                            {"postcards", "Postcards", "photo.on.rectangle.angled", true}}));

    const auto street = stickerPageChips(StickerPage::racing, RavuzUzov::RacerTheme::street);
    ASSERT_EQ(street.size(), 6u);
    EXPECT_EQ(street[0], (StickerBookChip{"math", "Math", "plus.forwardslash.minus", false}));
    EXPECT_EQ(street[1], (StickerBookChip{"racing", "Racing", "flag.checkered", true}));
    EXPECT_EQ(street[2], (StickerBookChip{"garage", "Garage", "wrench.and.screwdriver.fill", false}));
    EXPECT_EQ(street[5].id, "experience");
    // The pages keep their places in either theme: index 2 is "Garage" on the street and "Hangar"
    // in space.
    EXPECT_EQ(stickerPageChips(StickerPage::racing, RavuzUzov::RacerTheme::space)[2].title, "Hangar");
}

TEST(StickerBookScreen, TheCountLineIsGroupedAndSaysOneSticker) {
    const BookEnglishLocale english;
    const GroupedNumberWriter number;
    auto racer = TestBuilders::racer(1);
    // No racer at all reads like a racer without stickers, so the line needs no special case in
    // the view.
    EXPECT_EQ(stickerCountLine(nullptr, number), "0 stickers so far");
    EXPECT_EQ(stickerCountLine(&racer, number), "0 stickers so far");
    racer.stickers["answers-1"] = RavuzUzov::Timestamp{1};
    EXPECT_EQ(stickerCountLine(&racer, number), "1 sticker so far");
    racer.stickers["answers-10"] = RavuzUzov::Timestamp{2};
    EXPECT_EQ(stickerCountLine(&racer, number), "2 stickers so far");
    // 1,232 more on top of the two above make 1,234, enough to need a separator. The IDs are
    // invented: the line counts the racer's stored entries without looking them up in a catalogue.
    for (int i = 0; i < 1232; ++i) racer.stickers["ladder-" + std::to_string(i)] = RavuzUzov::Timestamp{3};
    EXPECT_EQ(stickerCountLine(&racer, number), "1,234 stickers so far");
}

TEST(StickerBookScreen, ColumnsRowsAndFillers) {
    EXPECT_EQ(stickerColumns(false, false), 5u);
    EXPECT_EQ(stickerColumns(false, true), 3u);
    // The first flag decides alone: with it set there is one column whatever the second says. The
    // second only narrows five columns to three.
    EXPECT_EQ(stickerColumns(true, false), 1u);
    EXPECT_EQ(stickerColumns(true, true), 1u);

    const std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
    // Each row carries the number of empty places after its last cell: seven items in five columns
    // leave 2 in the last row and 5 − 2 = 3 fillers; in three columns they leave 1 and 3 − 1 = 2.
    EXPECT_EQ(gridRows(seven, 5), (std::vector<GridRow<int>>{{{1, 2, 3, 4, 5}, 0}, {{6, 7}, 3}}));
    EXPECT_EQ(gridRows(seven, 3), (std::vector<GridRow<int>>{{{1, 2, 3}, 0}, {{4, 5, 6}, 0}, {{7}, 2}}));
    EXPECT_EQ(gridRows(seven, 1).size(), 7u);
    EXPECT_TRUE(gridRows(std::vector<int>{}, 5).empty());
}

TEST(StickerBookScreen, SpokenLabelsCloseEachPartOnce) {
    StickerCell cell{"answers-10", std::nullopt, "star.fill", "Quick thinker", std::string("10"), "Answer 10 problems",
                     RavuzUzov::Timestamp{1}};
    // The title and ribbon form one part, joined by a comma, and the goal another. Neither ends in
    // a mark here, so each gets a full stop.
    EXPECT_EQ(stickerCellAccessibilityText(cell), "Quick thinker, 10. Answer 10 problems. You have it.");
    cell.ribbon.reset();
    cell.title = "Vroom!";
    cell.goal = "Win a race.";
    cell.earned.reset();
    // "Vroom!" and "Win a race." bring their own marks, so nothing is added, and without a ribbon
    // the comma goes too.
    EXPECT_EQ(stickerCellAccessibilityText(cell), "Vroom! Win a race. Not yet.");
}

TEST(StickerBookScreen, TheTabChipsStackWhenTheirRowDoesNotFit) {
    EXPECT_FALSE(stickerTabsStack(400, 300));
    // A row exactly as wide as the space still fits; one unit less makes the chips stack.
    EXPECT_FALSE(stickerTabsStack(300, 300));
    EXPECT_TRUE(stickerTabsStack(299, 300));
}

TEST(StickerBookScreen, AChipPressedTwiceChangesOnce) {
    const BookEnglishLocale english;
    // Locals are destroyed in reverse order, so the presenter goes before the model it was given,
    // and the model before its host. Keep the declarations in this order.
    ScriptedCollectionsHost host;
    host.catalogue = RavuzUzov::loadCurrentContent();
    host.current = TestBuilders::racer(1);
    host.current->stickers["answers-1"] = RavuzUzov::Timestamp{1};
    CollectionsModel model(host);
    RacerStickerBookPresenter presenter;
    presenter.setCollections(&model);
    // The spies are attached before the first press and count only what is emitted from here on.
    QSignalSpy tabs(&model, &CollectionsModel::stickerBookTabChanged);
    QSignalSpy pages(&model, &CollectionsModel::stickerPageChanged);

    EXPECT_EQ(presenter.title(), "Sticker book");
    EXPECT_EQ(presenter.countLine(), "1 sticker so far");
    EXPECT_EQ(presenter.columns(), 5);
    ASSERT_FALSE(presenter.rows().empty());
    // Rows and cells reach QML as nested variant maps and lists, so they are unpacked step by
    // step; the assertion above guards the first index.
    const auto firstCell = presenter.rows()[0].toMap()["cells"].toList()[0].toMap();
    EXPECT_EQ(firstCell["id"].toString(), "answers-1");
    EXPECT_TRUE(firstCell["label"].toString().endsWith("You have it."));

    presenter.selectPage("racing");
    presenter.selectPage("racing");
    EXPECT_EQ(pages.count(), 1);
    EXPECT_EQ(model.stickerPage(), StickerPage::racing);
    presenter.selectTab("postcards");
    presenter.selectTab("postcards");
    EXPECT_EQ(tabs.count(), 1);
    // The title and the postcards flag follow the model's tab, although the presenter was told
    // only a raw name.
    EXPECT_TRUE(presenter.showsPostcards());
    EXPECT_EQ(presenter.title(), "Postcard album");

    // Set by property name, as a QML binding would do. The five columns seen above become one.
    presenter.setProperty("accessibilityTextSize", true);
    EXPECT_EQ(presenter.columns(), 1);
}

}  // namespace
}  // namespace RacerUI
