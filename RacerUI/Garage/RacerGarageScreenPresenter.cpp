/*
 * Turns the garage model's state into values QML can bind to, and hands the child's actions back
 * to the model. recompute fills three cached results, screen_, detail_ and the optional tape_, and
 * the getters repackage them as maps and lists. Theme, vehicle looks, the reduced-motion setting
 * and the racer are not cached but read from the model's host at each call. The actions leave the
 * cached values alone: the screen follows only when a connected model signal runs recompute again,
 * which ends in one changed signal for everything.
 */
#include "RacerUI/Garage/RacerGarageScreenPresenter.h"

#include "RacerUI/Kit/QtText.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {

// An empty optional becomes an invalid QVariant, which QML sees as undefined, so "no turbo level"
// stays distinct from level 0. A value is sent as a double because that is JavaScript's own number
// type: 4 arrives as 4.0, and whole numbers stay exact up to 2^53.
QVariant optionalNumber(const std::optional<std::int64_t>& value) {
    return value ? QVariant(static_cast<double>(*value)) : QVariant();
}

// Shared by the cards' full and short badges and by the detail panel's, so the four keys here are
// one contract for all three. The order of the badges is kept, and no badges give an empty list.
QVariantList badgeList(const std::vector<GarageBadge>& badges) {
    QVariantList list;
    for (const auto& badge : badges) {
        list.push_back(QVariantMap{{"kind", badge.kind},
                                   {"text", badge.text},
                                   {"symbol", badge.symbol},
                                   {"accessibilityLabel", badge.accessibilityLabel}});
    }
    return list;
}

QVariantMap levelMap(const RavuzUzov::UpgradeLevels& levels) {
    return {{"speed", static_cast<double>(levels.speed)},
            {"acceleration", static_cast<double>(levels.acceleration)},
            {"handling", static_cast<double>(levels.handling)},
            {"ruggedness", static_cast<double>(levels.ruggedness)}};
}

QString controlName(GarageStrengthRow::Control control) {
    switch (control) {
    case GarageStrengthRow::Control::upgrade: return QStringLiteral("upgrade");
    case GarageStrengthRow::Control::max: return QStringLiteral("max");
    // Leaves the switch for the shared return, so a value outside the enum also reads as "none"
    // and the function returns on every path.
    case GarageStrengthRow::Control::none: break;
    }
    return QStringLiteral("none");
}

}  // namespace

RacerGarageScreenPresenter::RacerGarageScreenPresenter(QObject* parent) : QObject(parent) {}

// Setting the same model again does nothing, so its signals are never connected twice.
void RacerGarageScreenPresenter::setModel(GarageModel* model) {
    if (model_ == model) return;
    // Cuts every connection from the old model to this presenter. Without it a replaced model that
    // lives on would keep triggering recompute.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        // The braced list has to deduce a single element type, so a signal can join this loop only
        // if its signature matches the others; one with other parameters needs its own connect.
        for (const auto signal : {&GarageModel::garageFocusChanged, &GarageModel::garageConfirmationChanged,
                                  &GarageModel::garageTabChanged, &GarageModel::surroundingsChanged}) {
            connect(model_, signal, this, &RacerGarageScreenPresenter::recompute);
        }
    }
    // Runs before modelChanged, so a handler of that signal already reads the new model's values.
    // It also runs for a null model, which clears what the old one left.
    recompute();
    emit modelChanged();
}

// Needs a full recompute, unlike the three setters after it, because compact_ goes into both the
// detail and the tape values when they are built.
void RacerGarageScreenPresenter::setCompact(bool value) {
    if (compact_ == value) return;
    compact_ = value;
    recompute();
}

// Only cardMinimumWidth uses this flag, and it works its result out at each read, so announcing
// the change is enough.
void RacerGarageScreenPresenter::setLargerText(bool value) {
    if (largerText_ == value) return;
    largerText_ = value;
    emit changed();
}

// Feeds cardMinimumWidth at each read: a scale of 1.5 passes 128 × 1.5 = 192 as the scaled metric.
// Nothing cached depends on it.
void RacerGarageScreenPresenter::setTextScale(double value) {
    if (textScale_ == value) return;
    textScale_ = value;
    emit changed();
}

void RacerGarageScreenPresenter::setSystemReducedMotion(bool value) {
    if (systemReducedMotion_ == value) return;
    systemReducedMotion_ = value;
    emit changed();
}

// Starts from defaults, so without a model the getters return empty values and not those of the
// last model. Any new input that garageScreenValues, garageDetailValues or garageTapeValues reads
// must lead back here when it changes.
void RacerGarageScreenPresenter::recompute() {
    screen_ = {};
    detail_ = {};
    tape_.reset();
    if (model_) {
        screen_ = garageScreenValues(*model_);
        detail_ = garageDetailValues(*model_, compact_);
        // The tape is optional even with a model: when there is no comparison for the focused
        // vehicle, tape_ stays reset and hasTape is false.
        if (const auto tape = model_->taleOfTheTape(model_->focusedVehicleID())) {
            tape_ = garageTapeValues(model_->host(), *tape, compact_);
        }
    }
    emit changed();
}

// Empty without a model or without a current profile. The focus and upgrade actions pass it on as
// it is, so the model is told which racer acted, or that there is none.
std::optional<RavuzUzov::Uuid> RacerGarageScreenPresenter::racerID() const {
    const auto* racer = model_ ? model_->host().currentProfile() : nullptr;
    return racer ? std::optional(racer->id) : std::nullopt;
}

QString RacerGarageScreenPresenter::theme() const {
    return model_ ? qtText(RavuzUzov::Json::rawValue(model_->host().theme())) : QStringLiteral("street");
}

QString RacerGarageScreenPresenter::tabArea() const {
    switch (screen_.tabs.area) {
    case GarageTabArea::customize: return QStringLiteral("customize");
    case GarageTabArea::pitStop: return QStringLiteral("pitStop");
    case GarageTabArea::vehicles: break;
    }
    return QStringLiteral("vehicles");
}

QVariantMap RacerGarageScreenPresenter::banner() const {
    if (!screen_.banner) return {};
    const auto& b = *screen_.banner;
    return {{"label", b.label},
            {"identifier", b.identifier},
            {"showsSee", b.showsSee},
            {"seeTitle", b.seeTitle},
            {"seeIdentifier", b.seeIdentifier}};
}

// Walks the cached cards in their order, but asks the host for each look at the time of the call.
// A card with the ID "a1" gets the identifier "garage.card.a1".
QVariantList RacerGarageScreenPresenter::cards() const {
    QVariantList list;
    for (const auto& card : screen_.cards) {
        list.push_back(QVariantMap{{"id", qtText(card.id)},
                                   {"identifier", QStringLiteral("garage.card.") + qtText(card.id)},
                                   {"name", card.name},
                                   {"accessibilityLabel", card.accessibilityLabel},
                                   {"focused", card.focused},
                                   {"owned", card.owned},
                                   {"badges", badgeList(card.badges)},
                                   {"shortBadges", badgeList(card.shortBadges)},
                                   {"levels", levelMap(card.levels)},
                                   {"pipCount", static_cast<double>(card.pipCount)},
                                   {"turboFrom", optionalNumber(card.turboFrom)},
                                   {"turboLocked", card.turboLocked},
                                   {"look", QVariant::fromValue(model_->host().vehicleLook(card.id))}});
    }
    return list;
}

// Keyed by vehicle ID, so a focused vehicle that is also among the cards has one entry: the second
// insert replaces the first.
QVariantMap RacerGarageScreenPresenter::looks() const {
    QVariantMap out;
    if (!model_) return out;
    for (const auto& card : screen_.cards) out.insert(qtText(card.id), QVariant::fromValue(model_->host().vehicleLook(card.id)));
    // The focused vehicle is added separately, so its picture has a look even if no card shows it.
    // The check keeps an entry with an empty key out of the map when nothing is in focus.
    if (!detail_.vehicleID.empty()) {
        out.insert(qtText(detail_.vehicleID), QVariant::fromValue(model_->host().vehicleLook(detail_.vehicleID)));
    }
    return out;
}

QString RacerGarageScreenPresenter::focusedVehicleID() const { return qtText(detail_.vehicleID); }

QVariantList RacerGarageScreenPresenter::unavailable() const {
    QVariantList list;
    for (const auto& id : screen_.unavailable) list.push_back(qtText(id));
    return list;
}

// Either setting is enough: the system's wins at once, otherwise the current racer's own decides.
// With no model or no racer only the system's counts.
bool RacerGarageScreenPresenter::reducedMotion() const {
    if (systemReducedMotion_) return true;
    const auto* racer = model_ ? model_->host().currentProfile() : nullptr;
    return racer && racer->settings.reducedMotion;
}

// Missing need and buyHint texts become "", while a missing turboFrom becomes undefined, so QML
// has to test the two differently.
QVariantMap RacerGarageScreenPresenter::detail() const {
    QVariantList strengths;
    for (const auto& row : detail_.strengths) {
        strengths.push_back(QVariantMap{{"key", row.key},
                                        {"name", row.name},
                                        {"symbol", row.symbol},
                                        {"helps", row.helps},
                                        {"helpsLabel", row.helpsLabel},
                                        {"level", static_cast<double>(row.level)},
                                        {"count", static_cast<double>(row.count)},
                                        {"turboFrom", optionalNumber(row.turboFrom)},
                                        {"turboLocked", row.turboLocked},
                                        {"levelLabel", row.levelLabel},
                                        {"value", row.value},
                                        {"valueText", row.valueText},
                                        {"valueLabel", row.valueLabel},
                                        {"control", controlName(row.control)},
                                        {"turboUpgrade", row.turboUpgrade},
                                        {"price", row.price},
                                        {"upgradeLabel", row.upgradeLabel},
                                        {"upgradeEnabled", row.upgradeEnabled},
                                        {"maxLabel", row.maxLabel}});
    }
    return {{"name", detail_.name},
            {"nameSize", detail_.nameSize},
            {"roleLine", detail_.roleLine},
            {"owned", detail_.owned},
            {"badges", badgeList(detail_.badges)},
            {"priceLabel", detail_.priceLabel},
            {"need", detail_.need.value_or(QString())},
            {"strengths", strengths},
            {"turboNote", detail_.turboNote},
            {"turboNoteText", detail_.turboNoteText},
            {"buyHint", detail_.buyHint.value_or(QString())}};
}

// An empty map stands for no comparison. The look is not part of the cached tape: it is fetched by
// the tape's vehicle ID, turned back from QString into the std::string form the host takes.
QVariantMap RacerGarageScreenPresenter::tape() const {
    if (!tape_) return {};
    const auto& t = *tape_;
    QVariantList rows;
    for (const auto& row : t.rows) {
        rows.push_back(QVariantMap{{"key", row.key},
                                   {"name", row.name},
                                   {"symbol", row.symbol},
                                   {"star", row.star},
                                   {"player", row.player},
                                   {"rival", row.rival},
                                   {"accessibilityLabel", row.accessibilityLabel}});
    }
    return {{"titleSize", t.titleSize},
            {"matchup", t.matchup},
            {"vehicleID", t.vehicleID},
            {"vehicleName", t.vehicleName},
            {"machineName", t.machineName},
            {"machineBodyID", t.machineBodyID},
            {"pictureSize", t.pictureSize},
            {"columnMaximum", t.columnMaximum.value_or(0)},
            {"rows", rows},
            {"hasExperience", t.hasExperience},
            {"childLevel", t.childLevel},
            {"zeroLevel", t.zeroLevel},
            {"childStrength", t.childStrength},
            {"zeroStrength", t.zeroStrength},
            {"experienceLabel", t.experienceLabel},
            {"hint", t.hint},
            {"hintSymbol", t.hintSymbol},
            {"hintSize", t.hintSize},
            {"turboHint", t.turboHint.value_or(QString())},
            {"turboHintSize", t.turboHintSize},
            {"look", QVariant::fromValue(model_->host().vehicleLook(t.vehicleID.toStdString()))}};
}

void RacerGarageScreenPresenter::focusCard(const QString& vehicleID) {
    if (model_) model_->setGarageFocus(vehicleID.toStdString(), racerID(), true);
}

void RacerGarageScreenPresenter::move(int step) {
    if (model_) model_->moveGarageFocus(step, racerID());
}

// garageSwipeStep decides whether the drag counts. A step of 0 is dropped here, and any other
// takes the same path as the arrows.
void RacerGarageScreenPresenter::swipe(double dx, double dy) {
    if (const int step = garageSwipeStep(dx, dy); step != 0) move(step);
}

// Uses the class and prefix of the banner from the last recompute, so the button acts on what the
// child sees.
void RacerGarageScreenPresenter::seeClass() {
    if (model_ && screen_.banner) model_->focusFirstVehicle(screen_.banner->vehicleClass, screen_.banner->prefix, racerID());
}

// Returns false, which opens no sheet, without a model, without a shown detail panel or for a key
// that is no raw VehicleCharacteristic value. Otherwise the model's answer is passed through. The
// offer is for the vehicle in the cached detail, the one whose button was pressed.
bool RacerGarageScreenPresenter::upgrade(const QString& key) {
    if (!model_ || !detail_.shown) return false;
    const auto characteristic = RavuzUzov::Json::enumFromRaw<RavuzUzov::VehicleCharacteristic>(key.toStdString());
    if (!characteristic) return false;
    return model_->offerUpgrade(detail_.vehicleID, *characteristic, racerID());
}

void RacerGarageScreenPresenter::leave() {
    if (model_) model_->host().endTryOns();
}

}  // namespace RacerUI
