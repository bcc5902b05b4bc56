/*
 * Turns the model's trophy room values into strings, lists and maps that QML can bind to.
 * recompute() does this in one pass: it runs on construction, on a change of model and on each
 * trophyRoomChanged, replaces the cached values and then emits changed. Most getters return that
 * cache, while countText() and recordLine() convert from the stored values on each read.
 * glowStart() combines the cached new trophy course with the model's motion setting at the time of
 * the call.
 */
#include "RacerUI/Collections/RacerTrophyRoomPresenter.h"

#include <QDateTime>
#include <QLocale>

#include "RacerUI/Kit/QtDates.h"
#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

namespace {

QString colourName(TrophyRoomColour colour) {
    switch (colour) {
    case TrophyRoomColour::cream: return QStringLiteral("cream");
    case TrophyRoomColour::mist: return QStringLiteral("mist");
    case TrophyRoomColour::ink: return QStringLiteral("ink");
    case TrophyRoomColour::violet: return QStringLiteral("violet");
    }
    // Reached only by a value outside the four enumerators; callers still get a colour name that
    // QML knows.
    return QStringLiteral("cream");
}

QString dateText(const RavuzUzov::Timestamp& date) {
    // Only the day is shown, not the time. The text is stored with its race row, so a change of
    // default locale appears at the next recompute().
    return QLocale().toString(qtDateTime(date).date(), QLocale::ShortFormat);
}

}  // namespace

// Computing at once gives the properties their values for no model before QML assigns one.
RacerTrophyRoomPresenter::RacerTrophyRoomPresenter(QObject* parent) : QObject(parent) { recompute(); }

void RacerTrophyRoomPresenter::setModel(CollectionsModel* model) {
    if (model_ == model) return;
    // Without this the earlier model would go on triggering recomputes after it has been replaced.
    if (connection_) disconnect(connection_);
    model_ = model;
    if (model_) {
        connection_ = connect(model_, &CollectionsModel::trophyRoomChanged, this, &RacerTrophyRoomPresenter::recompute);
    }
    // Handlers of modelChanged still read the values of the earlier model; the new ones are
    // announced by changed at the end of recompute().
    emit modelChanged();
    recompute();
}

QString RacerTrophyRoomPresenter::countText() const { return qtText(values_.countText); }
QString RacerTrophyRoomPresenter::recordLine() const { return qtText(values_.recordLine); }

void RacerTrophyRoomPresenter::recompute() {
    if (model_) {
        values_ = model_->trophyRoom();
        theme_ = rawText(model_->theme());
        namedTopCups_ = model_->namedTopCupsValue();
        // No new trophy and an empty course ID both become "", which glowStart() reads as nothing
        // new.
        newTrophyCourse_ = qtText(model_->newTrophyCourseID().value_or(std::string()));
        const auto cabinet = model_->cabinetCosmetic();
        cabinet_ = cabinet ? QVariant::fromValue(*cabinet) : QVariant();
    } else {
        // With no model the same rules run over an empty input, so the lists below are built in
        // one way for both cases.
        values_ = trophyRoomValues({}, [](std::int64_t value) { return std::to_string(value); });
        theme_ = QStringLiteral("street");
        namedTopCups_ = 1;
        newTrophyCourse_.clear();
        cabinet_ = QVariant();
    }
    // Each list is emptied before it is filled, since push_back would otherwise add a second set
    // of rows on every recompute.
    cupRows_.clear();
    for (const auto& row : values_.cupRows) {
        cupRows_.push_back(QVariantMap{{"identifier", qtText(row.identifier)},
                                       {"kind", qtText(row.kind)},
                                       {"season", static_cast<qint64>(row.season)},
                                       {"count", static_cast<qint64>(row.count)},
                                       {"title", qtText(row.title)},
                                       {"titleColour", colourName(row.titleColour)},
                                       {"countText", qtText(row.countText)},
                                       {"countColour", colourName(row.countColour)},
                                       {"accessibilityLabel", qtText(row.accessibilityLabel)},
                                       {"accessibilityValue", qtText(row.accessibilityValue)}});
    }
    seasonTiles_.clear();
    for (const auto& tile : values_.seasonTiles) {
        seasonTiles_.push_back(QVariantMap{{"identifier", qtText(tile.identifier)},
                                           {"season", static_cast<qint64>(tile.season)},
                                           {"name", qtText(tile.name)},
                                           {"won", tile.won},
                                           {"status", qtText(tile.status)},
                                           {"statusColour", colourName(tile.statusColour)},
                                           {"accessibilityLabel", qtText(tile.accessibilityLabel)},
                                           {"accessibilityValue", qtText(tile.accessibilityValue)}});
    }
    shelves_.clear();
    for (const auto& shelf : values_.shelves) {
        // The name slots is a macro in Qt's headers unless its keywords are turned off, so it
        // appears here only as a string key.
        QVariantList slotCards;
        for (const auto& card : shelf.cards) {
            slotCards.push_back(QVariantMap{{"courseID", qtText(card.courseID)},
                                            {"identifier", qtText(card.identifier)},
                                            {"wins", static_cast<qint64>(card.wins)},
                                            {"tierText", qtText(card.tierText)},
                                            {"winsText", qtText(card.winsText)},
                                            {"accessibilityLabel", qtText(card.accessibilityLabel)},
                                            {"accessibilityValue", qtText(card.accessibilityValue)}});
        }
        shelves_.push_back(QVariantMap{{"style", rawText(shelf.style)},
                                       {"name", qtText(shelf.name)},
                                       {"winsText", qtText(shelf.winsText)},
                                       {"slots", slotCards}});
    }
    races_.clear();
    for (const auto& row : values_.races) {
        races_.push_back(QVariantMap{{"id", qtText(row.race.id.text())},
                                     {"courseName", qtText(row.race.courseName)},
                                     {"dateText", dateText(row.race.date)},
                                     {"symbol", qtText(row.symbol)},
                                     {"colour", colourName(row.colour)},
                                     {"outcomeText", qtText(row.outcomeText)}});
    }
    // Emitted once, after the last list is filled, so no binding reads a mix of old and new
    // values.
    emit changed();
}

QVariantMap RacerTrophyRoomPresenter::glowStart(bool systemReducedMotion) const {
    // Without a model the racer's own setting counts as off, and only the system's setting can
    // reduce the motion.
    const bool racerReduced = model_ && model_->racerReducedMotion();
    const auto start = trophyGlowStart(!newTrophyCourse_.isEmpty(), systemReducedMotion, racerReduced);
    return {{"glow", start.glow}, {"pulse", start.pulse}};
}

}  // namespace RacerUI
