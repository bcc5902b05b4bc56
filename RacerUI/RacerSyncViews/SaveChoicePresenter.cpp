/*
 * Turns one RacerSaveChoice into the properties, maps and signals a QML view can bind to. The
 * screen is replaced whole on bind, filled on the first appearance, and then asked for its texts
 * at each read; the card maps alone are cached and need rebuild. A press on a card stores the id
 * of its save, the alert texts derive from that id, and confirming turns it back into a position
 * for the screen. Texts and cards announce themselves through changed, the side-by-side flag
 * through layoutChanged, and the alert through confirmingChanged.
 */
#include "RacerUI/RacerSyncViews/SaveChoicePresenter.h"

#include <QVariantMap>

namespace RacerUI {

using RacerSyncViews::RacerSaveChoice;

namespace {

// Without a vehicle name function the vehicle's id is shown as its own name, so the screen always
// receives one it can call.
std::unique_ptr<RacerSaveChoice> makeScreen(const SaveChoiceInputs& inputs) {
    return std::make_unique<RacerSaveChoice>(
        inputs.sync, inputs.modelName, inputs.theme,
        inputs.vehicleName ? inputs.vehicleName : [](const std::string& id) { return QString::fromStdString(id); });
}

QVariantMap cardMap(const RacerSyncViews::SaveChoiceCard& card) {
    QVariantList rows;
    for (const auto& line : card.rows) {
        rows.append(QVariantMap{{QStringLiteral("label"), line.label},
                                {QStringLiteral("differs"), line.differs},
                                {QStringLiteral("vehicleLines"), line.vehicleLines},
                                {QStringLiteral("value"), line.value},
                                {QStringLiteral("accessibleValue"), line.accessibleValue}});
    }
    return {{QStringLiteral("identifier"), card.identifier},
            {QStringLiteral("symbol"), card.symbol},
            {QStringLiteral("heading"), card.heading},
            {QStringLiteral("headingIdentifier"), card.headingIdentifier},
            {QStringLiteral("newest"), card.newest},
            {QStringLiteral("lastPlayed"), card.lastPlayed},
            {QStringLiteral("keepText"), QStringLiteral("Keep this save")},
            {QStringLiteral("keepAccessibleName"), card.keepAccessibleName},
            {QStringLiteral("keepIdentifier"), card.keepIdentifier},
            {QStringLiteral("rows"), rows}};
}

}  // namespace

// inputs_ is declared before screen_ and so is already built when makeScreen reads it. screen_ is
// set from here on, which is why the getters dereference it unchecked.
SaveChoicePresenter::SaveChoicePresenter(QObject* parent) : QObject(parent), screen_(makeScreen(inputs_)) {}

SaveChoicePresenter::~SaveChoicePresenter() = default;

void SaveChoicePresenter::bind(SaveChoiceInputs inputs) {
    inputs_ = std::move(inputs);
    screen_ = makeScreen(inputs_);
    // The id belongs to the old screen's saves. The new screen starts unloaded, so its saves
    // arrive only with the next appeared().
    confirming_.reset();
    rebuild();
    emit confirmingChanged();
    emit layoutChanged();
}

void SaveChoicePresenter::refreshNames() { rebuild(); }

void SaveChoicePresenter::appeared() {
    if (screen_->loaded()) return;
    screen_->load();
    rebuild();
    // sideBySide depends on the number of saves but notifies through layoutChanged, so changed
    // alone would leave the view with the old arrangement.
    emit layoutChanged();
}

void SaveChoicePresenter::rebuild() {
    cards_.clear();
    for (const auto& card : screen_->cards()) cards_.append(cardMap(card));
    emit changed();
}

QString SaveChoicePresenter::introduction() const {
    return screen_->showsComparison() ? screen_->introduction() : QString();
}

QString SaveChoicePresenter::differenceLine() const {
    return screen_->showsComparison() ? screen_->differenceLine() : QString();
}

QString SaveChoicePresenter::theme() const {
    const std::string_view raw = RavuzUzov::Json::rawValue(inputs_.theme);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

void SaveChoicePresenter::setWidth(double value) {
    if (value == width_) return;
    width_ = value;
    emit layoutChanged();
}

void SaveChoicePresenter::setAccessibilitySize(bool value) {
    if (value == accessibilitySize_) return;
    accessibilitySize_ = value;
    emit layoutChanged();
}

// By the rule stated for showsSideBySide, two cards need 2 x 320 + 16 + 2 x 24 = 704 of width, and
// three need 1040.
bool SaveChoicePresenter::sideBySide() const {
    return showsComparison() && RacerSaveChoice::showsSideBySide(width_, screen_->saves().size(), accessibilitySize_);
}

// Looks the save up by id at each use, since a position could point to a different save once the
// list is read again. With no match the alert texts are empty and confirmKeep keeps nothing.
std::optional<std::size_t> SaveChoicePresenter::confirmingIndex() const {
    if (!confirming_) return std::nullopt;
    const auto& saves = screen_->saves();
    for (std::size_t i = 0; i < saves.size(); ++i)
        if (saves[i].id == *confirming_) return i;
    return std::nullopt;
}

void SaveChoicePresenter::askKeep(int index) {
    const auto& saves = screen_->saves();
    if (!showsComparison() || index < 0 || static_cast<std::size_t>(index) >= saves.size()) return;
    confirming_ = saves[static_cast<std::size_t>(index)].id;
    emit confirmingChanged();
}

void SaveChoicePresenter::cancelKeep() {
    if (!confirming_) return;
    confirming_.reset();
    emit confirmingChanged();
}

QString SaveChoicePresenter::confirmationTitle() const {
    const auto index = confirmingIndex();
    return index ? screen_->confirmationTitle(*index) : QString();
}

QString SaveChoicePresenter::confirmationMessage() const {
    const auto index = confirmingIndex();
    return index ? screen_->confirmationMessage(*index) : QString();
}

void SaveChoicePresenter::confirmKeep() {
    // The position must be taken before the reset, because confirmingIndex reads confirming_ and
    // would find nothing afterwards.
    const auto index = confirmingIndex();
    // Any button closes the alert.
    confirming_.reset();
    emit confirmingChanged();
    if (!index) return;
    // A notice means success: it is handed over before finished() tells the view to close. No
    // notice means the screen has read its saves again, so the cards and the layout, whose count
    // may differ, are both refreshed.
    if (const auto notice = screen_->keep(*index)) {
        if (inputs_.leaveSyncNotice) inputs_.leaveSyncNotice(*notice);
        emit finished();
        return;
    }
    rebuild();
    emit layoutChanged();
}

}  // namespace RacerUI
