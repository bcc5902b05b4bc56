/*
 * Gathers what the album view shows into cached properties and hands the view's actions to the
 * collections model. Each trigger ends in recompute: a changed input by way of inputChanged, the
 * model's page and book signals through two connections that follow the current model. The actions
 * alter nothing here themselves; the view catches up when the model signals.
 */
#include "RacerUI/Collections/RacerPostcardAlbumPresenter.h"

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Collections/CollectionsGrid.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Kit/GroupedNumberText.h"
#include "RavuzUzov/Base/JsonRawValues.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"

namespace RacerUI {

namespace {

// The bundle's far view of the course style, "" without a style or such a picture (the card
// then draws its gradient).
QString postcardPictureName(std::optional<RavuzUzov::CourseStyle> style) {
    if (!style) return {};
    const QString name = QStringLiteral("CourseFar-") + QString::fromStdString(std::string(RavuzUzov::Json::rawValue(*style)));
    return RacerRendering::bundleImageExists(name) ? name : QString();
}

}  // namespace

RacerPostcardAlbumPresenter::RacerPostcardAlbumPresenter(QObject* parent) : QObject(parent) {
    // Only connected, not called: the properties keep their initial values until the first input
    // changes.
    connect(this, &RacerPostcardAlbumPresenter::inputChanged, this, &RacerPostcardAlbumPresenter::recompute);
}

void RacerPostcardAlbumPresenter::setCollections(CollectionsModel* model) {
    // Setting the same model again must stop here, before anything is reconnected or recomputed.
    if (collections_ == model) return;
    // The former model's signals are cut first, or it would go on triggering recomputes after
    // being replaced. Disconnecting a connection that was never made does nothing.
    disconnect(pageConnection_);
    disconnect(bookConnection_);
    collections_ = model;
    if (model) {
        pageConnection_ = connect(model, &CollectionsModel::albumPageIndexChanged, this, &RacerPostcardAlbumPresenter::recompute);
        bookConnection_ = connect(model, &CollectionsModel::bookChanged, this, &RacerPostcardAlbumPresenter::recompute);
    }
    // Sent for a null model too, so the recompute clears the former model's cards.
    emit inputChanged();
}

void RacerPostcardAlbumPresenter::previousPage() {
    if (collections_) collections_->showPreviousAlbumPage();
}

void RacerPostcardAlbumPresenter::nextPage() {
    if (collections_) collections_->showNextAlbumPage();
}

void RacerPostcardAlbumPresenter::play(const QString& id) {
    // Text that is no valid ID parses to nothing, and the request is dropped; remove does the
    // same.
    const auto uuid = RavuzUzov::Uuid::parse(id.toStdString());
    if (collections_ && uuid) collections_->playPostcard(*uuid);
}

void RacerPostcardAlbumPresenter::remove(const QString& id) {
    const auto uuid = RavuzUzov::Uuid::parse(id.toStdString());
    if (collections_ && uuid) collections_->removePostcard(*uuid);
}

void RacerPostcardAlbumPresenter::recompute() {
    const GroupedNumberWriter number;
    // Null without a model, so it is tested before the pit stop question below. The card loop can
    // use it untested because it runs only with a model.
    const auto& host = collections_ ? &collections_->host() : nullptr;
    // Without a model the screen is that of an empty album on page 0, with the hint for a closed
    // pit stop.
    const AlbumPaging paging = collections_ ? collections_->albumPaging() : albumPaging(0);
    const std::int64_t page = collections_ ? collections_->albumPageIndex() : 0;
    // The page goes in as stored: albumScreen clamps it for the page line but needs the raw index
    // for the two buttons.
    const AlbumScreen screen = albumScreen(static_cast<std::size_t>(paging.count), page, host && host->isPitStopOpen(),
                                           accessibilityTextSize_, compact_, number);
    countLine_ = QString::fromStdString(screen.countLine);
    isEmpty_ = screen.isEmpty;
    emptyHint_ = QString::fromStdString(screen.emptyHint);
    isFull_ = screen.isFull;
    showsPager_ = screen.showsPager;
    pageLine_ = QString::fromStdString(screen.pageLine);
    previousEnabled_ = screen.previousEnabled;
    nextEnabled_ = screen.nextEnabled;
    columns_ = static_cast<int>(screen.columns);
    // Only the space edition reads as "space"; any other, or no model, reads as "street".
    theme_ = collections_ && collections_->host().theme() == RavuzUzov::RacerTheme::space ? QStringLiteral("space")
                                                                                           : QStringLiteral("street");
    // Cleared outside the test for a model, so that no old rows remain when there is none.
    rows_.clear();
    if (collections_) {
        std::vector<QVariantMap> cards;
        // The postcard pointers are used only inside this loop; the cards keep texts and values
        // made from them, so the rows don't depend on the album staying unchanged.
        for (const auto* postcard : collections_->albumPostcards(page)) {
            const std::string course = collections_->postcardCourseName(*postcard);
            const std::string date = collections_->postcardDateText(*postcard);
            // No locale is passed, so the margin is written in Qt's default one.
            const std::string result = postcardResultText(*postcard);
            const auto style = RavuzUzov::courseStyleForCourseID(postcard->courseID);
            cards.push_back(QVariantMap{
                {"id", QString::fromStdString(postcard->id.text())},
                {"courseName", QString::fromStdString(course)},
                {"resultText", QString::fromStdString(result)},
                {"won", postcard->outcome == RavuzUzov::RaceOutcome::playerWin},
                {"dateText", QString::fromStdString(date)},
                {"caption", QString::fromStdString(RacerUI::postcardCaption(
                                course, date, result, host->vehicleName(postcard->player.vehicleID)))},
                {"vehicleID", QString::fromStdString(postcard->player.vehicleID)},
                {"picture", postcardPictureName(style)},
                {"look", QVariant::fromValue(collections_->postcardVehicleLook(*postcard))},
                {"removalMessage", QString::fromStdString(RacerUI::postcardRemovalMessage(course, date))}});
        }
        // Uses the same column count as the columns property, so the rows fit the layout the view
        // is told to use.
        for (const auto& row : gridRows(cards, screen.columns)) {
            rows_.push_back(QVariantMap{{"cards", QVariantList(row.items.begin(), row.items.end())},
                                        {"fillers", static_cast<int>(row.fillers)}});
        }
    }
    // One signal after all fields are written, so no binding sees new rows beside an old page
    // line.
    emit changed();
}

}  // namespace RacerUI
