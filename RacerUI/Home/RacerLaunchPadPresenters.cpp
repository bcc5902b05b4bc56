// The rule headers come before any Qt header (Qt's keyword macro `slots`).
#include "RacerUI/Home/LaunchPad.h"
#include "RacerUI/Home/RacerLaunchPadPresenters.h"

#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

namespace {

QString themeText(RavuzUzov::RacerTheme theme) { return rawText(theme); }

// The keys are the names QML reads. A misspelt or renamed key raises no error there, it just reads
// as undefined, so change both sides together.
QVariantMap sizesMap(const HomeSizes& s) {
    return {{"columnSpacing", s.columnSpacing},       {"headerSpacing", s.headerSpacing},
            {"symbolSize", s.symbolSize},             {"ringLineWidth", s.ringLineWidth},
            {"greetingBase", s.greetingBase},         {"vehicleBoxHeight", s.vehicleBoxHeight},
            {"vehicleArtHeight", s.vehicleArtHeight}, {"vehicleNameBase", s.vehicleNameBase},
            {"starterLineBase", s.starterLineBase},   {"coinsNeededBase", s.coinsNeededBase},
            {"coinsCardSpacing", s.coinsCardSpacing}, {"coinsCardPadding", s.coinsCardPadding},
            {"coinSize", s.coinSize},                 {"coinAmountBase", s.coinAmountBase},
            {"coinsCaptionBase", s.coinsCaptionBase}, {"tileSpacing", s.tileSpacing},
            {"tileMinimumHeight", s.tileMinimumHeight}, {"tileSymbolSize", s.tileSymbolSize},
            {"tileTitleBase", s.tileTitleBase}};
}

QString statusKind(HomeStatusLine::Kind kind) {
    switch (kind) {
        case HomeStatusLine::Kind::paused: return QStringLiteral("paused");
        case HomeStatusLine::Kind::raceWaiting: return QStringLiteral("raceWaiting");
        case HomeStatusLine::Kind::welcome: return QStringLiteral("welcome");
        case HomeStatusLine::Kind::step: return QStringLiteral("step");
        // Leaving the switch instead of returning lets a value outside the named kinds end as
        // "none" too.
        case HomeStatusLine::Kind::none: break;
    }
    return QStringLiteral("none");
}

QString goalKind(GoalChip::Kind kind) {
    switch (kind) {
        case GoalChip::Kind::turbo: return QStringLiteral("turbo");
        case GoalChip::Kind::vehicle: return QStringLiteral("vehicle");
        case GoalChip::Kind::pickGoal: return QStringLiteral("pickGoal");
        case GoalChip::Kind::none: break;
    }
    return QStringLiteral("none");
}

// Keeps the order of `cells`; no cells give an empty list.
QVariantList cellList(const std::vector<SymbolCell>& cells) {
    QVariantList out;
    for (const auto& c : cells) {
        out.append(QVariantMap{{"id", qtText(c.id)},
                               {"name", qtText(c.name)},
                               {"hasPicture", c.hasPicture},
                               {"selected", c.selected},
                               {"width", c.width},
                               {"borderWidth", c.borderWidth},
                               {"accessibilityLabel", qtText(c.accessibilityLabel)},
                               {"identifier", qtText(c.identifier)}});
    }
    return out;
}

// Stores a value and reports whether it changed.
template <class T>
bool store(T& slot, T value) {
    // The comparison is what keeps a refresh without news silent. Both arguments must have the
    // same type, since `T` is deduced from each.
    if (slot == value) return false;
    slot = std::move(value);
    return true;
}

}  // namespace

// --- Home screen and hero ---------------------------------------------------------------------

void RacerHomePresenter::setModel(HomeModel* model) {
    if (model_ == model) return;
    // The old model must be let go first, or its changes would keep refreshing this presenter
    // after the switch.
    if (connection_) disconnect(connection_);
    model_ = model;
    // With a null model no connection is made, and the refresh below returns early, so the last
    // shown values stay.
    if (model_) connection_ = connect(model_, &HomeModel::launchPadChanged, this, &RacerHomePresenter::refresh);
    emit modelChanged();
    refresh();
}

void RacerHomePresenter::setCompact(bool value) {
    if (compact_ == value) return;
    compact_ = value;
    // Announces the input before the values derived from it, which follow from `refresh` with
    // their own signal.
    emit inputChanged();
    refresh();
}

void RacerHomePresenter::setSystemReducedMotion(bool value) {
    if (systemReducedMotion_ == value) return;
    // Only the vehicle block takes this flag; the other maps come out the same and are not stored
    // again.
    systemReducedMotion_ = value;
    emit inputChanged();
    refresh();
}

void RacerHomePresenter::act(const QString& action) {
    // Without a model the press is dropped.
    if (model_) model_->act(action.toStdString());
}

void RacerHomePresenter::noteWelcomeShown() {
    if (model_) model_->noteWelcomeShown();
}

// Rebuilds every value from the model, stores those that differ and sends at most one `changed` at
// the end. All the output properties share that signal, so QML never hears of a half-updated set.
void RacerHomePresenter::refresh() {
    if (!model_) return;
    // One snapshot feeds all the maps below, so header, tiles, wanted card and hero agree with
    // each other.
    const LaunchPadFacts facts = model_->launchPadFacts();
    bool changed = store(theme_, themeText(facts.theme));
    // `|=` always runs its right side. Written as `changed || store(...)`, the first difference
    // would stop every later value from being stored.
    changed |= store(sizes_, sizesMap(homeSizes(compact_)));

    const auto h = homeHeader(facts);
    QVariantMap header{{"greeting", qtText(h.greeting)},
                       {"avatarID", qtText(h.avatarID)},
                       {"showsRing", h.showsRing},
                       {"ringFraction", h.ringFraction},
                       {"ringLabel", qtText(h.ringLabel)},
                       {"ringValue", qtText(h.ringValue)},
                       {"symbolEditable", h.symbolEditable},
                       {"symbolLabel", qtText(h.symbolLabel)},
                       {"symbolValue", qtText(h.symbolValue)},
                       {"showsLevel", facts.progress.has_value()}};
    // The four level keys exist only when there is progress, so QML should look at `showsLevel`
    // before reading them. Numbers go over as doubles, the number type of QML's JavaScript, which
    // holds whole numbers exactly up to 2^53.
    if (facts.progress) {
        header.insert("level", static_cast<double>(facts.progress->level));
        header.insert("levelLabel", qtText(facts.progress->label));
        header.insert("experience", static_cast<double>(facts.progress->experience));
        header.insert("nextLevelAt", static_cast<double>(facts.progress->nextLevelAt));
    }
    changed |= store(header_, std::move(header));

    const auto s = homeStatusLine(facts);
    changed |= store(status_, QVariantMap{{"kind", statusKind(s.kind)},
                                          {"symbol", qtText(s.symbol)},
                                          {"text", qtText(s.text)},
                                          {"identifier", qtText(s.identifier)}});

    // The system's motion setting goes into the rule here, so QML reads the finished `motion`
    // value and need not combine the two itself.
    const auto v = homeVehicleBlock(facts, systemReducedMotion_);
    changed |= store(vehicle_, QVariantMap{{"vehicleID", qtText(v.vehicleID)},
                                           {"hasVehicle", v.hasVehicle},
                                           {"courseStyle", qtText(v.courseStyle)},
                                           {"motion", v.motion},
                                           {"pictureLabel", qtText(v.pictureLabel)},
                                           {"caption", qtText(v.caption)},
                                           {"starterCaption", qtText(v.starterCaption)},
                                           {"coinText", qtText(v.coinText)},
                                           {"coinLabel", qtText(v.coinLabel)},
                                           {"chargeUnits", static_cast<double>(v.chargeUnits)},
                                           {"fullMark", static_cast<double>(v.fullMark)}});
    // The look is asked of the model by vehicle id and is not part of the facts. Without a vehicle
    // an empty QVariant clears the look of the one shown before.
    changed |= store(vehicleLook_, v.hasVehicle ? model_->vehicleLook(v.vehicleID) : QVariant());
    // Also read straight from the model, so a change of cosmetics reaches QML only when something
    // triggers a refresh.
    changed |= store(worn_, model_->wornCosmetics());

    QVariantList tiles;
    // List order is the order `homeTiles` gives. The spoken label joins both texts, so "Garage"
    // and "3 cars" would read "Garage, 3 cars".
    for (const auto& t : homeTiles(facts)) {
        tiles.append(QVariantMap{{"symbol", qtText(t.symbol)},
                                 {"title", qtText(t.title)},
                                 {"subtitle", qtText(t.subtitle)},
                                 {"identifier", qtText(t.identifier)},
                                 {"action", qtText(t.action)},
                                 {"accessibilityLabel", qtText(t.title + ", " + t.subtitle)}});
    }
    changed |= store(tiles_, std::move(tiles));

    // Optional values are split into a flag and a plain value, so QML never meets a missing key.
    // Without a rival level, `hasZeroLevel` is false and `zeroLevel` is 0; the flag, not the 0,
    // says there is none.
    const auto w = wantedCard(facts, compact_);
    changed |= store(wanted_, QVariantMap{{"machineName", qtText(w.machineName)},
                                          {"machineBodyID", qtText(w.machineBodyID)},
                                          {"line", qtText(w.line)},
                                          {"quotedLine", qtText("\u201C" + w.line + "\u201D")},
                                          {"hasRecord", w.record.has_value()},
                                          {"record", qtText(w.record.value_or(""))},
                                          {"headline", qtText(w.headline)},
                                          {"hasShowdownLine", w.showdownLine.has_value()},
                                          {"showdownLine", qtText(w.showdownLine.value_or(""))},
                                          {"hasZeroLevel", w.zeroLevel.has_value()},
                                          {"zeroLevel", static_cast<double>(w.zeroLevel.value_or(0))},
                                          {"machineLine", qtText("He drives the " + w.machineName)},
                                          {"accessibilityLabel", qtText(w.accessibilityLabel)},
                                          {"portraitSize", w.portraitSize},
                                          {"rowSpacing", w.rowSpacing},
                                          {"inset", w.inset},
                                          {"nameBase", w.nameBase},
                                          {"headlineBase", w.headlineBase}});

    const auto hero = homeHero(facts);
    QVariantList buttons;
    // Each button carries its own action name, which QML can hand back to `act`, so this code
    // needs no knowledge of what a button does.
    for (const auto& b : hero.buttons) {
        buttons.append(QVariantMap{{"title", qtText(b.title)},
                                   {"symbol", qtText(b.symbol)},
                                   {"hero", b.hero},
                                   {"action", qtText(b.action)},
                                   {"identifier", qtText(b.identifier)},
                                   {"hint", qtText(b.hint)}});
    }
    changed |= store(hero_, QVariantMap{{"paused", hero.paused}, {"buttons", buttons}});
    // `this->` is needed because the local bool `changed` hides the signal of the same name.
    if (changed) emit this->changed();
}

// --- Goal chip --------------------------------------------------------------------------------

void RacerGoalChipPresenter::setModel(HomeModel* model) {
    if (model_ == model) return;
    // Same order as in the home presenter: drop the old connection, switch, connect, announce,
    // then read.
    if (connection_) disconnect(connection_);
    model_ = model;
    if (model_) connection_ = connect(model_, &HomeModel::launchPadChanged, this, &RacerGoalChipPresenter::refresh);
    emit modelChanged();
    refresh();
}

void RacerGoalChipPresenter::setChipID(const QString& value) {
    if (chipID_ == value) return;
    chipID_ = value;
    // The chip's identifier is an input to `goalChip`, so the look has to be built again after it
    // changes.
    emit inputChanged();
    refresh();
}

void RacerGoalChipPresenter::chooseGoal() {
    // Goes through the same action route as the launch pad's buttons, under a fixed name.
    if (model_) model_->act("chooseGoal");
}

void RacerGoalChipPresenter::refresh() {
    // Unlike the other two presenters, this one doesn't stop at a null model: a default chip
    // replaces the old look, so a goal from the former model doesn't linger.
    GoalChip chip;
    if (model_) chip = goalChip(model_->launchPadFacts(), chipID_.toStdString());
    // The look is a single map, so the result of `store` alone decides whether to notify.
    if (store(look_, QVariantMap{{"kind", goalKind(chip.kind)},
                                 {"text", qtText(chip.text)},
                                 {"identifier", qtText(chip.identifier)}})) {
        emit changed();
    }
}

// --- Symbol picker ----------------------------------------------------------------------------

void RacerSymbolPickerPresenter::setModel(HomeModel* model) {
    if (model_ == model) return;
    // Without this a former model could still refresh the picker with each of its changes.
    if (connection_) disconnect(connection_);
    model_ = model;
    if (model_) connection_ = connect(model_, &HomeModel::launchPadChanged, this, &RacerSymbolPickerPresenter::refresh);
    emit modelChanged();
    refresh();
}

bool RacerSymbolPickerPresenter::pick(const QString& avatarID) {
    if (!model_) return false;
    const bool done = model_->pickSymbol(avatarID.toStdString());
    // Refreshes whether or not the save worked: success moves the selected mark, failure brings up
    // the error text. The result is taken beforehand and returned unchanged. If the values are
    // already current, the extra pass sends no signal.
    refresh();
    return done;
}

void RacerSymbolPickerPresenter::refresh() {
    // Without a model the cells and the error keep their last values.
    if (!model_) return;
    const auto facts = model_->launchPadFacts();
    // Both lists come from one call on one profile, so their selected marks belong to the same
    // state.
    const auto cells = symbolPickerCells(facts.profile);
    bool changed = store(theme_, themeText(facts.theme));
    changed |= store(racers_, cellList(cells.racers));
    changed |= store(symbols_, cellList(cells.symbols));
    // No error becomes an empty string, which clears an earlier message once the model reports
    // none.
    changed |= store(error_, qtText(model_->actionError().value_or("")));
    // Qualified for the same reason as in the home presenter: the local flag hides the signal.
    if (changed) emit this->changed();
}

}  // namespace RacerUI
