/*
 * Supplies the race and result screens: live item chips, the card of what the items did, and a
 * painted fireworks show. The chips presenter gathers its inputs through setters and announces new
 * chips only when they differ from the last ones. The card presenter turns a loosely typed result
 * map into a typed input, and combines it with the host's state and the model's slot event. The
 * fireworks item keeps its own time, which advance moves on and paint draws.
 */
#include "RacerUI/Items/RacerRaceItemPresenters.h"

#include <cmath>

#include <QDateTime>
#include <QPainter>
#include <QTimeZone>

#include "RacerUI/Items/ItemsHost.h"
#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

namespace {

// Keeps order and duplicates; the order matters for the race's items, because the chips follow it.
std::vector<std::string> utf8List(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (const auto& text : list) out.push_back(text.toStdString());
    return out;
}

// Returns an optional, so callers pass on a value that yields no ID as "no ID" and need no check
// of their own.
std::optional<RavuzUzov::Uuid> uuidOf(const QVariant& value) {
    return RavuzUzov::Uuid::parse(value.toString().toStdString());
}

}  // namespace

// --- The race's item chips ---------------------------------------------------------------

RacerRaceItemChipsPresenter::RacerRaceItemChipsPresenter(QObject* parent) : QObject(parent) {}

void RacerRaceItemChipsPresenter::setModel(ItemsModel* model) {
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) connect(model_, &ItemsModel::surroundingsChanged, this, &RacerRaceItemChipsPresenter::recompute);
    recompute();
    emit modelChanged();
}

// The list is held twice: as the QStringList that new values are compared with, and as UTF-8
// strings for raceItemChips, which compares them with the catalogue's IDs.
void RacerRaceItemChipsPresenter::setItems(const QStringList& value) {
    if (items_ == value) return;
    items_ = value;
    playback_.items = utf8List(value);
    recompute();
    emit inputsChanged();
}

// The effects end up in a set, so order and repeats don't matter to the chips. A reordered list
// passes the comparison above and emits inputsChanged, but recompute finds the same chips and
// stays silent.
void RacerRaceItemChipsPresenter::setActiveItemEffects(const QStringList& value) {
    if (activeEffects_ == value) return;
    activeEffects_ = value;
    const auto list = utf8List(value);
    playback_.activeEffects = {list.begin(), list.end()};
    recompute();
    emit inputsChanged();
}

void RacerRaceItemChipsPresenter::setState(const QString& value) {
    if (playback_.state == value) return;
    playback_.state = value;
    recompute();
    emit inputsChanged();
}

// Progress affects the chips only by reaching 1. A step from 0.40 to 0.41 rebuilds the same chips
// and emits just inputsChanged; the step from 0.99 to 1 can turn a status into "Used" and then
// changed follows.
void RacerRaceItemChipsPresenter::setProgress(double value) {
    if (playback_.progress == value) return;
    playback_.progress = value;
    recompute();
    emit inputsChanged();
}

void RacerRaceItemChipsPresenter::setCountingDown(bool value) {
    if (playback_.countingDown == value) return;
    playback_.countingDown = value;
    recompute();
    emit inputsChanged();
}

void RacerRaceItemChipsPresenter::setReducedMotion(bool value) {
    if (playback_.reducedMotion == value) return;
    playback_.reducedMotion = value;
    recompute();
    emit inputsChanged();
}

void RacerRaceItemChipsPresenter::recompute() {
    const auto theme = model_ ? rawText(model_->host().theme()) : QStringLiteral("street");
    auto chips = model_ ? raceItemChips(model_->host().content(), model_->host().theme(), playback_)
                        : std::vector<RaceItemChip>{};
    // Keeps frequent playback updates from making QML redraw identical chips. The comparison
    // covers every field of RaceItemChip through its defaulted operator==, so a field added there
    // is taken into account here as well.
    if (theme == theme_ && chips == chips_) return;
    theme_ = theme;
    chips_ = std::move(chips);
    emit changed();
}

// An index outside the list gives an empty map: with three chips, 0 to 2 are valid, while -1 and 3
// return nothing. The check has to come before the cast, which would turn a negative index into a
// huge one.
QVariantMap RacerRaceItemChipsPresenter::chip(int index) const {
    if (index < 0 || index >= count()) return {};
    const auto& chip = chips_[static_cast<std::size_t>(index)];
    return {{"itemID", chip.itemID},
            {"identifier", chip.identifier},
            {"name", chip.name},
            {"status", chip.status},
            {"active", chip.active},
            {"spark", chip.spark},
            {"accessibilityLabel", chip.accessibilityLabel}};
}

// --- The result's items card ---------------------------------------------------------------

RacerResultItemsCardPresenter::RacerResultItemsCardPresenter(QObject* parent) : QObject(parent) {}

// Besides the surroundings it follows slotEventChanged, because the slot event is one of the
// inputs to the card's values.
void RacerResultItemsCardPresenter::setModel(ItemsModel* model) {
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        for (const auto signal : {&ItemsModel::surroundingsChanged, &ItemsModel::slotEventChanged}) {
            connect(model_, signal, this, &RacerResultItemsCardPresenter::recompute);
        }
    }
    recompute();
    emit modelChanged();
}

void RacerResultItemsCardPresenter::setResult(const QVariantMap& value) {
    if (result_ == value) return;
    result_ = value;
    recompute();
}

// A key missing from the result map needs no special case: flags read as false and lists as empty.
// The whole input is rebuilt each time, so nothing from an earlier result lingers.
void RacerResultItemsCardPresenter::recompute() {
    theme_ = model_ ? rawText(model_->host().theme()) : QStringLiteral("street");
    ResultItemsInput input;
    input.settled = result_.value("settled").toBool();
    input.profileID = uuidOf(result_.value("profileID"));
    input.raceID = uuidOf(result_.value("raceID"));
    input.fireworks = result_.value("fireworks").toBool();
    input.items = utf8List(result_.value("items").toStringList());
    const auto line = result_.value("itemLine").toString();
    // An empty line stays unset, so the value function sees "no line" and not a line without text.
    if (!line.isEmpty()) input.itemLine = line.toStdString();
    input.itemsBack = utf8List(result_.value("itemsBack").toStringList());
    values_ = model_ ? resultItemsCardValues(model_->host().content(), model_->host().theme(),
                                             model_->host().currentProfile(), model_->slotEvent(), input)
                     : ResultItemsCardValues{};
    emit changed();
}

// Follows the drawn card: without a postcard text there is nothing to open, and the call does
// nothing.
void RacerResultItemsCardPresenter::openPostcards() {
    if (model_ && !values_.postcard.isEmpty()) model_->host().openPostcardAlbum();
}

// Kept apart from recompute, which can run many times for one result; the announcement is spoken
// only when this is called.
void RacerResultItemsCardPresenter::announceNewSlot() {
    if (!values_.newSlot.isEmpty()) Announcer::shared().announce(values_.newSlot);
}

// --- The fireworks -----------------------------------------------------------------------

RacerFireworksShow::RacerFireworksShow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // The wall clock only sets where in their rhythm the bursts start.
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    // The remainder keeps the starting phase below 1.8 seconds: 10.0 seconds after the reference
    // would give about 1.0, since five full rounds take up 9.0. From here on, time comes from
    // clock_ and not from the wall clock.
    phase_ = std::fmod(static_cast<double>(reference.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0, 1.8);
    time_ = phase_;
    clock_.start();
}

void RacerFireworksShow::setTheme(const QString& value) {
    if (theme_ == value) return;
    theme_ = value;
    update();
    emit themeChanged();
}

// timeChanged goes out as well, so bindings on the time are read again together with the switch.
void RacerFireworksShow::setReducedMotion(bool value) {
    if (reducedMotion_ == value) return;
    reducedMotion_ = value;
    update();
    emit reducedMotionChanged();
    emit timeChanged();
}

// Time is worked out from the total elapsed, not added up per call, so late or missed calls don't
// slow the show. The clock also runs on under reduced motion: with phase 1.0, stopping after 2
// seconds holds time_ at 3.0, and going on 5 seconds later jumps to 8.0.
void RacerFireworksShow::advance() {
    if (reducedMotion_) return;
    time_ = phase_ + static_cast<double>(clock_.nsecsElapsed()) / 1e9;
    update();
    emit timeChanged();
}

// A theme name that matches no known theme is drawn as street, so any text set from QML can be
// painted.
void RacerFireworksShow::paint(QPainter* painter) {
    const auto theme = RavuzUzov::Json::enumFromRaw<RavuzUzov::RacerTheme>(theme_.toStdString())
                           .value_or(RavuzUzov::RacerTheme::street);
    drawFireworks(*painter, size(), time(), themeInk(theme).toQColor());
}

}  // namespace RacerUI
