/*
 * Presents the item choices to QML for two views: the preview's slots and extras, and the picker
 * that fills a slot or adds an extra. Both follow the same path: a change signal from the items
 * model runs recompute, which rebuilds one cached values struct, and changed tells QML to read it
 * again. Taps are judged against those cached values, so a button acts on what was last drawn. The
 * preview never opens the picker itself; it emits chooseRequested, and the picker ends with
 * closeRequested.
 */
#include "RacerUI/Items/RacerItemChoicePresenters.h"

#include <QVariantMap>

#include "RacerUI/Items/ItemsHost.h"
#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

namespace {

// What the views read changes with these.
constexpr auto itemViewSignals = {&ItemsModel::surroundingsChanged, &ItemsModel::raceItemChoicesChanged,
                              &ItemsModel::pitBasketChanged, &ItemsModel::itemNoteChanged,
                              &ItemsModel::isItemBusyChanged};

}  // namespace

// --- The preview's section -----------------------------------------------------------------

RacerPreviewItemsPresenter::RacerPreviewItemsPresenter(QObject* parent) : QObject(parent) {}

// The old model is disconnected first, or its later changes would still redraw this view. Values
// are rebuilt before modelChanged goes out, so a handler of that signal already reads the new
// model's values. A null model is allowed and leaves the fallback values.
void RacerPreviewItemsPresenter::setModel(ItemsModel* model) {
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        for (const auto signal : itemViewSignals) connect(model_, signal, this, &RacerPreviewItemsPresenter::recompute);
    }
    recompute();
    emit modelChanged();
}

// There is no signal of its own here: recompute emits changed, which is also the notifier of
// compact.
void RacerPreviewItemsPresenter::setCompact(bool value) {
    if (compact_ == value) return;
    compact_ = value;
    recompute();
}

void RacerPreviewItemsPresenter::recompute() {
    theme_ = model_ ? rawText(model_->host().theme()) : QStringLiteral("street");
    values_ = model_ ? previewItemsValues(*model_, compact_) : PreviewItemsValues{};
    // Without a model nothing computes a heading size, so it is set here: 20 when compact,
    // otherwise 22.
    if (!model_) values_.headingSize = compact_ ? 20 : 22;
    emit changed();
}

QVariantList RacerPreviewItemsPresenter::slotRows() const {
    QVariantList out;
    for (const auto& row : values_.slotRows) {
        // The index is passed as a double, the number type of JavaScript.
        out.push_back(QVariantMap{{"index", static_cast<double>(row.index)},
                                  {"identifier", row.identifier},
                                  {"state", row.state},
                                  {"itemID", row.itemID},
                                  {"name", row.name},
                                  {"line", row.line},
                                  {"dimmed", row.dimmed},
                                  {"opacity", row.opacity},
                                  {"accessibilityLabel", row.accessibilityLabel},
                                  {"hint", row.hint}});
    }
    return out;
}

QVariantList RacerPreviewItemsPresenter::extras() const {
    QVariantList out;
    for (const auto& chip : values_.extras) {
        out.push_back(QVariantMap{{"itemID", chip.itemID},
                                  {"identifier", chip.identifier},
                                  {"name", chip.name},
                                  {"symbol", chip.symbol},
                                  {"taking", chip.taking},
                                  {"available", chip.available},
                                  {"owned", chip.owned},
                                  {"opacity", chip.opacity},
                                  {"accessibilityLabel", chip.accessibilityLabel},
                                  {"accessibilityValue", chip.accessibilityValue}});
    }
    return out;
}

// Looks the slot up among the drawn rows, so an index that has no row, or whose row is locked,
// emits nothing.
void RacerPreviewItemsPresenter::chooseSlot(int index) {
    for (const auto& row : values_.slotRows) {
        if (row.index == index && row.state != QLatin1String("locked")) {
            emit chooseRequested(index);
            return;
        }
    }
}

// Only an extra that is drawn and available reacts. Nothing is redrawn here directly; the new
// state arrives through the model's signals.
void RacerPreviewItemsPresenter::tapExtra(const QString& itemID) {
    if (!model_) return;
    for (const auto& chip : values_.extras) {
        if (chip.itemID != itemID || !chip.available) continue;
        if (chip.owned) {
            model_->toggleExtraItem(itemID.toStdString());
        } else {
            emit chooseRequested(-1);
        }
        // Leaving the loop at once matters: if the toggle makes the model signal synchronously,
        // recompute has already replaced values_.extras, and going on would use iterators into the
        // old list.
        return;
    }
}

// --- The picker ----------------------------------------------------------------------------

RacerItemPickerPresenter::RacerItemPickerPresenter(QObject* parent) : QObject(parent) {}

// Changing the model leaves the slot and the tapped row as they are; the values are then worked
// out for them against the new model.
void RacerItemPickerPresenter::setModel(ItemsModel* model) {
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        for (const auto signal : itemViewSignals) connect(model_, signal, this, &RacerItemPickerPresenter::recompute);
    }
    recompute();
    emit modelChanged();
}

QVariant RacerItemPickerPresenter::slotValue() const {
    return slot_ ? QVariant(static_cast<double>(*slot_)) : QVariant();
}

// Turns the loosely typed QML value into an optional slot. 2 becomes slot 2, while -1, undefined,
// null and text that is no number all become no slot, which means the extras. For undefined and
// null the conversion isn't tried, so ok stays false.
void RacerItemPickerPresenter::setSlotValue(const QVariant& value) {
    bool ok = false;
    const auto number = value.isValid() && !value.isNull() ? value.toLongLong(&ok) : -1;
    setSlot(ok && number >= 0 ? std::optional<std::int64_t>(number) : std::nullopt);
}

// A row tapped for one slot must not carry over to another, so the selection is dropped before the
// values are rebuilt. Setting the same slot again returns early and keeps the selection.
void RacerItemPickerPresenter::setSlot(std::optional<std::int64_t> slot) {
    if (slot_ == slot) return;
    slot_ = slot;
    selection_.reset();
    recompute();
}

// Reads the racer once and takes the ID, the balances and the wins from it, so the numbers shown
// belong to the racer in drawnProfileID_. pressConfirm later hands that ID to the purchase. With
// no racer the ID is empty and the numbers are 0.
void RacerItemPickerPresenter::recompute() {
    theme_ = model_ ? rawText(model_->host().theme()) : QStringLiteral("street");
    const RacerStorage::ProfileState* racer = model_ ? model_->host().currentProfile() : nullptr;
    drawnProfileID_ = racer ? std::optional(racer->id) : std::nullopt;
    coinUnits_ = racer ? static_cast<double>(racer->economy.availablePointsUnits) : 0;
    chargeUnits_ = racer ? static_cast<double>(racer->economy.chargeUnits) : 0;
    completedWins_ = racer ? static_cast<double>(racer->completedWins) : 0;
    // The selection goes in as an input, and the target and confirm button come out in values_,
    // which is why select only has to store the ID and recompute.
    values_ = model_ ? itemPickerValues(*model_, slot_, selection_) : ItemPickerValues{};
    emit changed();
}

QVariantList RacerItemPickerPresenter::rows() const {
    QVariantList out;
    for (const auto& row : values_.rows) {
        out.push_back(QVariantMap{{"itemID", row.itemID},
                                  {"identifier", row.identifier},
                                  {"name", row.name},
                                  {"line", row.line},
                                  {"status", row.status},
                                  {"available", row.available},
                                  {"selected", row.selected},
                                  {"dimmed", row.dimmed},
                                  {"opacity", row.opacity},
                                  {"accessibilityLabel", row.accessibilityLabel}});
    }
    return out;
}

// The first row with this ID decides: if it isn't available the tap is ignored and the earlier
// selection stays. An ID without a row does nothing either.
void RacerItemPickerPresenter::select(const QString& itemID) {
    for (const auto& row : values_.rows) {
        if (row.itemID != itemID) continue;
        if (!row.available) return;
        selection_ = itemID.toStdString();
        recompute();
        return;
    }
}

// Acts on the target and button kind last drawn, not on the raw selection. An empty slot_ is
// passed on as it is and stands for the extras.
void RacerItemPickerPresenter::pressConfirm() {
    if (!model_ || !values_.confirmEnabled || !values_.target) return;
    // Copied, because the calls below can make the model signal, and recompute would then replace
    // values_ while the target is still in use.
    const auto target = *values_.target;
    if (values_.confirmKind == QLatin1String("use")) {
        model_->chooseItemForSlot(target, slot_);
        emit closeRequested();
    } else if (values_.confirmKind == QLatin1String("buy")) {
        // Passes the racer that was drawn, so the model can tell whether the current racer is
        // still the one who saw the price. A false result leaves the picker open, where the item
        // note can be read.
        if (model_->buyItemForSlot(target, slot_, drawnProfileID_)) emit closeRequested();
    }
}

// The text of the clear button doubles as its permission: when itemPickerValues leaves it empty
// there is nothing to press. The extras have no slot, so this does nothing for them.
void RacerItemPickerPresenter::clearSlot() {
    if (!model_ || !slot_ || values_.clear.isEmpty()) return;
    model_->clearItemSlot(*slot_);
    emit closeRequested();
}

}  // namespace RacerUI
