/*
 * Feeds the QML of the Customize tab: the stage and chips, the panel card, the Style screen, the
 * scope switch, the sound button and the plate note. The shared base listens to the looks model
 * and the environment and sends their signals to refresh(), which runs recompute() and then emits
 * changed. Most getters hold no state and ask the model when QML reads them, so they need only
 * that signal. The Style screen and the sound button do keep state, and bring it up to date in
 * recompute(). User actions go the other way, into the model or its host, and come back as
 * signals. Getters have a fallback for a missing model, since QML can read them before one is set.
 */
#include "RacerUI/Looks/RacerCustomizeTabPresenters.h"

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Looks/LooksHost.h"

namespace RacerUI {

using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;

namespace {

// An empty choice becomes an invalid QVariant instead of being left out, so positions in the list
// match the model's choices and the tile grid can draw it as the none tile.
QVariantList choiceList(const std::vector<std::optional<CosmeticDefinition>>& choices) {
    QVariantList out;
    for (const auto& choice : choices) out.append(choice ? QVariant::fromValue(*choice) : QVariant());
    return out;
}

QString slotRaw(CosmeticSlot slot) { return qtText(RavuzUzov::CosmeticSlots::rawValue(slot)); }

}  // namespace

// --- Shared --------------------------------------------------------------------------------------

RacerCustomizeTabPresenter::RacerCustomizeTabPresenter(QObject* parent) : QObject(parent) {
    // The environment is shared and outlives a model change, so it is connected once here, while
    // model signals are connected in setModel(). Qt drops these connections when the presenter is
    // destroyed.
    RacerEnvironment& environment = RacerEnvironment::shared();
    for (const auto signal : {&RacerEnvironment::compactChanged, &RacerEnvironment::textScaleChanged,
                              &RacerEnvironment::systemReducedMotionChanged}) {
        connect(&environment, signal, this, &RacerCustomizeTabPresenter::refresh);
    }
}

void RacerCustomizeTabPresenter::setModel(LooksModel* model) {
    if (model_ == model) return;
    // Removes every connection from the old model to this object; without it a replaced model
    // would go on triggering refreshes here.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        // One list serves all the presenters, so each refreshes on signals it may not use. A
        // getter that depends on a further model signal needs that signal added here, or QML keeps
        // showing the old value.
        for (const auto signal :
             {&LooksModel::customizeCategoryChanged, &LooksModel::lookPreviewChanged, &LooksModel::customizeNoteChanged,
              &LooksModel::customizeEventChanged, &LooksModel::isCustomizeBusyChanged, &LooksModel::customizeScopeChanged,
              &LooksModel::profileCategoryChanged, &LooksModel::profilePreviewChanged, &LooksModel::customizeMetadataChanged,
              &LooksModel::surroundingsChanged}) {
            connect(model_, signal, this, &RacerCustomizeTabPresenter::refresh);
        }
    }
    emit modelChanged();
    refresh();
}

void RacerCustomizeTabPresenter::refresh() {
    // State is updated before the signal, because QML bindings read the getters while changed is
    // being emitted.
    recompute();
    emit changed();
}

QString RacerCustomizeTabPresenter::theme() const { return model_ ? model_->themeName() : QStringLiteral("street"); }

// The theme as the enum the text helpers take, where theme() gives QML its name. Both fall back to
// street without a model.
RavuzUzov::RacerTheme RacerCustomizeTabPresenter::edition() const {
    return model_ ? model_->host().theme() : RavuzUzov::RacerTheme::street;
}

// Null without a model and also when the host has no current profile, so callers check the pointer
// before use. It is fetched anew on each call and not kept.
const RacerStorage::ProfileState* RacerCustomizeTabPresenter::racer() const {
    return model_ ? model_->host().currentProfile() : nullptr;
}

// --- The tab ---------------------------------------------------------------------------------------

RacerCustomizeViewPresenter::RacerCustomizeViewPresenter(QObject* parent) : RacerCustomizeTabPresenter(parent) {}

QString RacerCustomizeViewPresenter::face() const {
    if (!model_) return QStringLiteral("locked");
    // The choice depends on whether Customize is open, the scope and whether there is a vehicle to
    // show. The vehicle face is returned after the switch, which also gives the function a result
    // on every path.
    switch (customizeFace(model_->isCustomizeOpen(), model_->customizeScope(), model_->customizeVehicleID().has_value())) {
    case CustomizeFace::locked: return QStringLiteral("locked");
    case CustomizeFace::profile: return QStringLiteral("profile");
    case CustomizeFace::vehicle: break;
    }
    return QStringLiteral("vehicle");
}

QString RacerCustomizeViewPresenter::lockedText() const { return qtText(customizeLockedText(edition())); }
double RacerCustomizeViewPresenter::spacing() const { return customizeStackSpacing(RacerEnvironment::shared().compact()); }
double RacerCustomizeViewPresenter::stageHeight() const { return customizeStageHeight(RacerEnvironment::shared().compact()); }

// Either switch is enough to stop motion: the system setting is checked first, then the racer's
// own. With no current racer only the system setting counts.
bool RacerCustomizeViewPresenter::motion() const {
    if (RacerEnvironment::shared().systemReducedMotion()) return false;
    const auto* current = racer();
    return !(current && current->settings.reducedMotion);
}

QString RacerCustomizeViewPresenter::vehicleID() const {
    const auto vehicle = model_ ? model_->customizeVehicleID() : std::nullopt;
    return vehicle ? qtText(*vehicle) : QString();
}

QVariant RacerCustomizeViewPresenter::vehicleLook() const {
    const auto vehicle = model_ ? model_->customizeVehicleID() : std::nullopt;
    // Without a vehicle this is an invalid QVariant, which QML sees as undefined, rather than a
    // default look.
    return vehicle ? QVariant::fromValue(model_->vehicleLook(*vehicle)) : QVariant();
}

QString RacerCustomizeViewPresenter::stageLabel() const {
    const auto vehicle = model_ ? model_->customizeVehicleID() : std::nullopt;
    if (!vehicle) return {};
    // Joins the two parts as "name: look description". The empty vehicle case has returned above,
    // which also covers a missing model.
    return qtText(model_->host().vehicleName(*vehicle) + ": " + model_->lookDescription(*vehicle));
}

bool RacerCustomizeViewPresenter::tryingOn() const { return model_ && model_->activeLookPreview().has_value(); }

QVariantList RacerCustomizeViewPresenter::vehicleChips() const {
    QVariantList chips;
    if (!model_) return chips;
    const auto vehicles = model_->customizeVehicleIDs();
    // With zero or one vehicle there is nothing to choose between, so the list is empty and no
    // chips appear.
    if (vehicles.size() < 2) return chips;
    const auto shown = model_->customizeVehicleID();
    for (const auto& id : vehicles) {
        chips.append(QVariantMap{{"id", qtText(id)},
                                 {"identifier", qtText("customize.vehicle." + id)},
                                 {"name", qtText(model_->host().vehicleName(id))},
                                 {"look", QVariant::fromValue(model_->vehicleLook(id))},
                                 {"selected", shown == id}});
    }
    return chips;
}

QVariantList RacerCustomizeViewPresenter::categories() const {
    QVariantList out;
    if (!model_) return out;
    // The order matters: QML sends back a chip's position, and selectCategory() looks it up in the
    // same model list.
    for (const auto& category : model_->customizeCategories()) {
        out.append(QVariantMap{{"identifier", qtText("customize.chip." + category.id())},
                               {"title", qtText(model_->categoryTitle(category))},
                               {"symbol", qtText(categorySymbolName(category))},
                               {"selected", category == model_->customizeCategory()}});
    }
    return out;
}

QString RacerCustomizeViewPresenter::note() const {
    const auto text = model_ ? customizeNoteText(model_->customizeNote()) : std::nullopt;
    return text ? qtText(*text) : QString();
}

void RacerCustomizeViewPresenter::pickVehicle(const QString& vehicleID) {
    if (!model_) return;
    // The racer's ID goes along with the vehicle if there is a current racer. After the focus
    // moves, both the look and the profile try-on are cleared, so neither carries over to the
    // picked vehicle.
    const auto* current = racer();
    model_->host().setGarageFocus(vehicleID.toStdString(), current ? std::optional(current->id) : std::nullopt, true);
    model_->setLookPreview(std::nullopt);
    model_->setProfilePreview(std::nullopt);
}

void RacerCustomizeViewPresenter::selectCategory(int index) {
    // The negative check must come before the cast below, since -1 as size_t would be a huge
    // number.
    if (!model_ || index < 0) return;
    const auto categories = model_->customizeCategories();
    // The list is read again at the tap and may be shorter than the one the chips were built from.
    // With 4 categories, indices 0 to 3 are accepted and 4 is ignored.
    if (std::size_t(index) >= categories.size()) return;
    model_->selectCustomizeCategory(categories[std::size_t(index)]);
}

// --- The panel card ------------------------------------------------------------------------------

RacerCustomizePanelPresenter::RacerCustomizePanelPresenter(QObject* parent) : RacerCustomizeTabPresenter(parent) {}

std::optional<std::string> RacerCustomizePanelPresenter::vehicle() const {
    return model_ ? model_->customizeVehicleID() : std::nullopt;
}

bool RacerCustomizePanelPresenter::ownsNumberCosmetic() const {
    const auto* current = racer();
    const auto* content = model_ ? model_->host().content() : nullptr;
    if (!current || !content || !content->depth) return false;
    // Ownership is judged by the first cosmetic of the number slot alone, the same one choices()
    // offers. Missing content, missing depth or an empty slot all count as not owned.
    const auto numbers = content->depth->cosmeticsIn(CosmeticSlot::number);
    return !numbers.empty() && current->ownedCosmetics.contains(numbers.front().id);
}

CustomizePanelForm RacerCustomizePanelPresenter::formValue() const {
    // Without a model the form is slot, so a caller that finds slot must still check model_ before
    // reading the category.
    return model_ ? customizePanelForm(model_->customizeCategory(), ownsNumberCosmetic()) : CustomizePanelForm::slot;
}

QString RacerCustomizePanelPresenter::form() const {
    switch (formValue()) {
    case CustomizePanelForm::shine: return QStringLiteral("shine");
    case CustomizePanelForm::number: return QStringLiteral("number");
    case CustomizePanelForm::slot: break;
    }
    return QStringLiteral("slot");
}

QString RacerCustomizePanelPresenter::heading() const {
    if (!model_) return {};
    const auto& category = model_->customizeCategory();
    // Shine is a category but not a cosmetic slot, so it has a fixed heading and category.slot is
    // read only for the others. slot(), hint() and choices() make the same split and return empty
    // values for Shine.
    return qtText(category.isShine() ? std::string("Shine") : model_->slotTitle(category.slot));
}

double RacerCustomizePanelPresenter::headingBase() const { return RacerEnvironment::shared().compact() ? 22 : 24; }

QString RacerCustomizePanelPresenter::slot() const {
    return model_ && !model_->customizeCategory().isShine() ? slotRaw(model_->customizeCategory().slot) : QString();
}

QString RacerCustomizePanelPresenter::hint() const {
    if (!model_ || model_->customizeCategory().isShine()) return {};
    return qtText(customizePanelHint(model_->customizeCategory().slot));
}

QVariantList RacerCustomizePanelPresenter::choices() const {
    if (!model_ || model_->customizeCategory().isShine()) return {};
    if (formValue() == CustomizePanelForm::number) {
        // The pointers and front() are used unchecked here. This relies on customizePanelForm()
        // giving the number form only when ownsNumberCosmetic() is true, as that call has checked
        // content, depth and a non-empty list. Keep the two in step.
        const auto numbers = model_->host().content()->depth->cosmeticsIn(CosmeticSlot::number);
        // Just two tiles: no number, or the first number cosmetic. The digits themselves are
        // changed through stepNumber().
        return choiceList({std::nullopt, numbers.front()});
    }
    return choiceList(model_->customizeChoices(model_->customizeCategory().slot));
}

bool RacerCustomizePanelPresenter::showsSound() const {
    // The form test comes first and rules out Shine, for which the slot has no meaning.
    return formValue() == CustomizePanelForm::slot && model_ &&
           RavuzUzov::CosmeticSlots::isSound(model_->customizeCategory().slot);
}

bool RacerCustomizePanelPresenter::showsPlateNote() const {
    return formValue() == CustomizePanelForm::slot && model_ && model_->customizeCategory().slot == CosmeticSlot::plate;
}

QString RacerCustomizePanelPresenter::numberText() const {
    return model_ ? QString::number(model_->shownRacingNumber()) : QString();
}

QString RacerCustomizePanelPresenter::numberLabel() const { return QStringLiteral("Number ") + numberText(); }

// Gathers what shinePanel() needs for the shown vehicle, or nothing if there is none. Without
// Shine rules in the content the panel is still built, with no next tier and no maximum level.
std::optional<ShinePanel> RacerCustomizePanelPresenter::shinePanelValue() const {
    const auto shown = vehicle();
    if (!model_ || !shown) return std::nullopt;
    const std::int64_t level = model_->shineLevel(*shown);
    const auto* content = model_->host().content();
    const auto* rules = content && content->depth && content->depth->shine ? &*content->depth->shine : nullptr;
    // The tier is looked up by the current level but the price by the level after it: at level 2
    // this calls nextTier(2) and shinePriceUnits(3).
    const auto next = rules ? rules->nextTier(level) : std::nullopt;
    return shinePanel(level, next, rules ? std::optional(rules->maximumLevel) : std::nullopt,
                      model_->shinePriceUnits(level + 1), edition());
}

// Flattens the panel for QML. An empty map means no vehicle is shown; missing optional texts
// become empty strings, so QML can test them without handling undefined.
QVariantMap RacerCustomizePanelPresenter::shine() const {
    const auto panel = shinePanelValue();
    if (!panel) return {};
    const auto tryOn = model_->activeLookPreview();
    // The casts to qlonglong select QVariant's 64-bit integer constructor on platforms where
    // int64_t is another type.
    return {{"level", qlonglong(panel->level)},
            {"levelText", qtText(panel->levelText)},
            {"explanation", qtText(panel->explanation)},
            {"offers", panel->offers},
            {"next", qlonglong(panel->next)},
            {"offerTitle", qtText(panel->offerTitle)},
            {"tierTitle", panel->tierTitle ? qtText(*panel->tierTitle) : QString()},
            {"priceText", coinAmountText(panel->priceUnits)},
            {"offerLabel", qtText(panel->offerLabel)},
            {"laterLine", panel->laterLine ? qtText(*panel->laterLine) : QString()},
            {"triedOn", tryOn && tryOn->category.isShine()}};
}

void RacerCustomizePanelPresenter::stepNumber(int step) {
    if (model_) model_->stepRacingNumber(step);
}

void RacerCustomizePanelPresenter::tryNextShine() {
    if (model_) model_->tryNextShine();
}

// --- The Style screen --------------------------------------------------------------------------------

RacerProfileCustomizePresenter::RacerProfileCustomizePresenter(QObject* parent) : RacerCustomizeTabPresenter(parent) {}

double RacerProfileCustomizePresenter::spacing() const { return customizeStackSpacing(RacerEnvironment::shared().compact()); }

QVariantList RacerProfileCustomizePresenter::chips() const {
    QVariantList out;
    if (!model_) return out;
    for (const auto slot : model_->styleCategories()) {
        // These chips are identified by slot name rather than by position; selectCategory() turns
        // the name back into a slot.
        out.append(QVariantMap{{"slot", slotRaw(slot)},
                               {"identifier", QStringLiteral("customize.chip.") + slotRaw(slot)},
                               {"title", qtText(model_->styleSlotTitle(slot))},
                               {"symbol", qtText(model_->styleSlotSymbol(slot))},
                               {"selected", slot == model_->profileCategory()}});
    }
    return out;
}

QString RacerProfileCustomizePresenter::heading() const { return model_ ? qtText(model_->slotTitle(model_->profileCategory())) : QString(); }
double RacerProfileCustomizePresenter::headingBase() const { return RacerEnvironment::shared().compact() ? 22 : 24; }
QString RacerProfileCustomizePresenter::hint() const { return model_ ? qtText(styleHint(model_->profileCategory())) : QString(); }
QString RacerProfileCustomizePresenter::slot() const { return model_ ? slotRaw(model_->profileCategory()) : QString(); }

QVariantList RacerProfileCustomizePresenter::choices() const {
    return model_ ? choiceList(model_->customizeChoices(model_->profileCategory())) : QVariantList();
}

void RacerProfileCustomizePresenter::selectCategory(const QString& slot) {
    const auto value = RavuzUzov::CosmeticSlots::fromRawValue(slot.toStdString());
    // A name that matches no slot is ignored and the current category stays.
    if (model_ && value) model_->selectProfileCategory(*value);
}

void RacerProfileCustomizePresenter::appeared() {
    // Set before the model check, so a screen that appears first and gets its model later still
    // reacts: setModel() refreshes, and recompute() then compares the avatar.
    shown_ = true;
    if (!model_) return;
    const auto* current = racer();
    // Stored before ensureProfileCategory(), so that a refresh set off by that call sees an
    // unchanged avatar and does not ask again.
    avatar_ = current ? std::optional(current->settings.avatar) : std::nullopt;
    model_->ensureProfileCategory();
}

void RacerProfileCustomizePresenter::recompute() {
    // Until the screen has appeared, model signals must not move the chosen category.
    if (!shown_ || !model_) return;
    // A new avatar may leave the chosen category without a fitting cosmetic.
    const auto* current = racer();
    const std::optional<std::string> avatar = current ? std::optional(current->settings.avatar) : std::nullopt;
    // Most refreshes end here. If avatar_ is "cat" and the racer now has "dog", the code goes on;
    // the next refresh finds "dog" on both sides and stops. Losing or gaining a racer counts as a
    // change too.
    if (avatar == avatar_) return;
    // Must be updated before the call below: if that changes the category, profileCategoryChanged
    // leads straight back into this method, and the equal avatars end the nested run.
    avatar_ = avatar;
    model_->ensureProfileCategory();
}

// --- The scope switch ------------------------------------------------------------------------------

RacerScopeSwitchPresenter::RacerScopeSwitchPresenter(QObject* parent) : RacerCustomizeTabPresenter(parent) {}

QVariantList RacerScopeSwitchPresenter::chips() const {
    QVariantList out;
    for (const auto scope : {CustomizeScope::vehicle, CustomizeScope::profile}) {
        const QString raw = qtText(customizeScopeRaw(scope));
        const bool enabled =
            scope == CustomizeScope::profile || (model_ && model_->customizeVehicleID().has_value());
        out.append(QVariantMap{{"scope", raw},
                               {"identifier", QStringLiteral("customize.scope.") + raw},
                               {"title", qtText(scopeTitle(scope, edition()))},
                               {"symbol", qtText(scopeSymbol(scope, edition()))},
                               {"selected", model_ && model_->customizeScope() == scope},
                               {"enabled", enabled}});
    }
    return out;
}

void RacerScopeSwitchPresenter::select(const QString& scope) {
    const auto value = customizeScopeFromRaw(scope.toStdString());
    // The text is the "scope" value of a chip from chips(); text that gives no scope is dropped.
    if (model_ && value) model_->selectCustomizeScope(*value);
}

// --- The sound button and the plate note ---------------------------------------------------------

RacerSoundButtonPresenter::RacerSoundButtonPresenter(QObject* parent) : RacerCustomizeTabPresenter(parent) {}

QString RacerSoundButtonPresenter::slot() const { return slotRaw(slot_); }

void RacerSoundButtonPresenter::setSlot(const QString& value) {
    const auto slot = RavuzUzov::CosmeticSlots::fromRawValue(value.toStdString());
    // An unknown name keeps the previous slot instead of clearing it, and setting the same slot
    // again emits nothing.
    if (!slot || *slot == slot_) return;
    slot_ = *slot;
    // sound_ belongs to the old slot until recompute() runs, so the refresh must follow the
    // assignment.
    refresh();
}

QString RacerSoundButtonPresenter::title() const { return qtText(soundButtonTitle(slot_, edition())); }

QString RacerSoundButtonPresenter::label() const {
    // The name is added only if the slot has a sound to play; otherwise the label is built from
    // the title alone.
    const std::optional<std::string> name = sound_ && model_ ? std::optional(model_->cosmeticName(sound_->id)) : std::nullopt;
    return qtText(soundButtonLabel(soundButtonTitle(slot_, edition()), name));
}

bool RacerSoundButtonPresenter::play() {
    // False means nothing was asked of the model. Otherwise the result is what previewSound()
    // reports.
    if (!model_ || !sound_) return false;
    return model_->previewSound(sound_->id, slot_);
}

// Looks the sound up again on every refresh, so label() and play() use the same cosmetic between
// two changes. Without a model it is cleared.
void RacerSoundButtonPresenter::recompute() { sound_ = model_ ? model_->soundCosmetic(slot_) : std::nullopt; }

RacerPlateNotePresenter::RacerPlateNotePresenter(QObject* parent) : RacerCustomizeTabPresenter(parent) {}

// Built anew for each read, so text() and symbol() each compute it. Without a model the plate
// counts as not hidden, and without a racer the name is empty.
PlateNote RacerPlateNotePresenter::note() const {
    const auto* current = racer();
    return plateNote(model_ && model_->isNamePlateHidden(), current ? current->settings.name : std::string());
}

QString RacerPlateNotePresenter::text() const { return qtText(note().text); }
QString RacerPlateNotePresenter::symbol() const { return qtText(note().symbol); }

}  // namespace RacerUI
