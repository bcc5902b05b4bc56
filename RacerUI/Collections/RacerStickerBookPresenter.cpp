/*
 * Gathers what the sticker book page shows into plain values for QML, all rebuilt together by
 * recompute. Changes of input and three of the model's signals lead there, and it ends with a
 * single changed signal. Choices made in QML go the other way: selectTab and selectPage turn an ID
 * text into an enum value and set it on the model, whose signals then bring the presenter up to
 * date.
 */
#include "RacerUI/Collections/RacerStickerBookPresenter.h"

#include <QVariantMap>

#include "RacerUI/Collections/CollectionsGrid.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Collections/StickerBadge.h"
#include "RacerUI/Collections/StickerBookScreen.h"
#include "RacerUI/Kit/GroupedNumberText.h"
#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

namespace {

QVariantList stickerBookChipList(const std::vector<StickerBookChip>& chips) {
    QVariantList list;
    for (const auto& chip : chips) {
        list.push_back(QVariantMap{{"id", QString::fromStdString(chip.id)},
                                   {"title", QString::fromStdString(chip.title)},
                                   {"symbol", QString::fromStdString(chip.symbol)},
                                   {"selected", chip.selected}});
    }
    return list;
}

}  // namespace

RacerStickerBookPresenter::RacerStickerBookPresenter(QObject* parent) : QObject(parent) {
    // Whoever emits inputChanged gets a recompute with it, which is why setCollections does not
    // call recompute itself.
    connect(this, &RacerStickerBookPresenter::inputChanged, this, &RacerStickerBookPresenter::recompute);
}

void RacerStickerBookPresenter::setCollections(CollectionsModel* model) {
    if (collections_ == model) return;
    // On first use these connections are still empty, and disconnecting an empty one does nothing.
    for (auto* connection : {&tabConnection_, &pageConnection_, &bookConnection_}) disconnect(*connection);
    collections_ = model;
    if (model) {
        tabConnection_ = connect(model, &CollectionsModel::stickerBookTabChanged, this, &RacerStickerBookPresenter::recompute);
        pageConnection_ = connect(model, &CollectionsModel::stickerPageChanged, this, &RacerStickerBookPresenter::recompute);
        bookConnection_ = connect(model, &CollectionsModel::bookChanged, this, &RacerStickerBookPresenter::recompute);
    }
    emit inputChanged();
}

void RacerStickerBookPresenter::selectTab(const QString& id) {
    // An ID that names no tab is dropped and the current tab stays; the same goes for pages below.
    const auto tab = stickerBookTabFromRaw(id.toStdString());
    if (collections_ && tab) collections_->setStickerBookTab(*tab);
}

void RacerStickerBookPresenter::selectPage(const QString& id) {
    const auto page = RavuzUzov::Json::enumFromRaw<RavuzUzov::StickerPage>(id.toStdString());
    if (collections_ && page) collections_->setStickerPage(*page);
}

void RacerStickerBookPresenter::recompute() {
    // Without a model the stickers tab and the math page stand in, so the title and tab chips are
    // still filled.
    const StickerBookTab tab = collections_ ? collections_->stickerBookTab() : StickerBookTab::stickers;
    const RavuzUzov::StickerPage page = collections_ ? collections_->stickerPage() : RavuzUzov::StickerPage::math;
    title_ = QString::fromStdString(stickerBookTitle(tab));
    showsPostcards_ = tab == StickerBookTab::postcards;
    tabChips_ = stickerBookChipList(stickerBookTabChips(tab));
    tabsStacked_ = stickerTabsStack(offeredWidth_, tabRowWidth_);
    columns_ = static_cast<int>(stickerColumns(accessibilityTextSize_, compact_));
    theme_ = collections_ && collections_->host().theme() == RavuzUzov::RacerTheme::space ? QStringLiteral("space")
                                                                                           : QStringLiteral("street");
    // Cleared before the test, so the postcards tab, or a missing model, leaves no stickers from
    // the previous state behind.
    rows_.clear();
    pageChips_.clear();
    countLine_.clear();
    if (collections_ && !showsPostcards_) {
        const StickerBook book = collections_->stickerBook();
        pageChips_ = stickerBookChipList(stickerPageChips(page, collections_->host().theme()));
        countLine_ = QString::fromStdString(stickerCountLine(collections_->host().currentProfile(), GroupedNumberWriter()));
        // Uses the column count worked out above, so columns_ has to be set before the rows are
        // cut.
        for (const auto& row : gridRows(book.cells(page), static_cast<std::size_t>(columns_))) {
            QVariantList cells;
            for (const auto& cell : row.items) {
                QVariantMap map = stickerCellMap(cell);
                // Goal and label are added on top of the shared cell map; insert would replace an
                // entry already there under the same key.
                map.insert("goal", QString::fromStdString(cell.goal));
                map.insert("label", QString::fromStdString(stickerCellAccessibilityText(cell)));
                cells.push_back(map);
            }
            rows_.push_back(QVariantMap{{"cells", cells}, {"fillers", static_cast<int>(row.fillers)}});
        }
    }
    // Sent once, after the last field is set, so that bindings never read a mix of old and new
    // values. It is sent even if nothing differs.
    emit changed();
}

}  // namespace RacerUI
