// The shell model comes before any Qt header (Qt's keyword macros).
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"

#include "RacerUI/Shell/RacerShellScreens.h"

#include <utility>

#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Shell/IntroWords.h"
#include "RacerUI/Shell/ProfileChooser.h"
#include "RacerUI/Shell/ShellChrome.h"
#include "RacerUI/Shell/ShellFrame.h"

namespace RacerUI {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators points at a new
// one here. The return after it covers a value outside the list, and the bar then has no leading
// item.
const char* leadingName(ShellLeadingItem item) {
    switch (item) {
        case ShellLeadingItem::backButton: return "backButton";
        case ShellLeadingItem::nothing: return "nothing";
        case ShellLeadingItem::editionIcon: return "editionIcon";
    }
    return "nothing";
}

// No hero and a value outside the list both come out as the empty string, so QML needs a single
// test for "no hero". The strings are a contract with the QML: renaming one here breaks the
// comparison there without a compile error.
const char* heroName(const std::optional<ShellHero>& hero) {
    if (!hero) return "";
    switch (*hero) {
        case ShellHero::paused: return "paused";
        case ShellHero::home: return "home";
        case ShellHero::garage: return "garage";
        case ShellHero::preview: return "preview";
        case ShellHero::result: return "result";
        case ShellHero::trophies: return "trophies";
        case ShellHero::intro: return "intro";
    }
    return "";
}

// A value outside the list falls back to the scrolling column.
const char* contentAreaName(ShellContentArea area) {
    switch (area) {
        case ShellContentArea::practice: return "practice";
        case ShellContentArea::supportPage: return "supportPage";
        case ShellContentArea::scrollColumn: return "scrollColumn";
    }
    return "scrollColumn";
}

// A value outside the list falls back to the loading screen, which neither shows a racer's content
// nor asks for a choice.
const char* loadScreenName(ShellLoadScreen screen) {
    switch (screen) {
        case ShellLoadScreen::loading: return "loading";
        case ShellLoadScreen::recovery: return "recovery";
        case ShellLoadScreen::intro: return "intro";
        case ShellLoadScreen::chooser: return "chooser";
        case ShellLoadScreen::route: return "route";
    }
    return "loading";
}

// Used for the frame's routeScreen, which is filled on every rebuild, also while loadScreen names
// something other than "route".
const char* routeScreenName(ShellRouteScreen screen) {
    switch (screen) {
        case ShellRouteScreen::paused: return "paused";
        case ShellRouteScreen::home: return "home";
        case ShellRouteScreen::practice: return "practice";
        case ShellRouteScreen::garage: return "garage";
        case ShellRouteScreen::preview: return "preview";
        case ShellRouteScreen::raceWaiting: return "raceWaiting";
        case ShellRouteScreen::result: return "result";
        case ShellRouteScreen::trophies: return "trophies";
        case ShellRouteScreen::adult: return "adult";
        case ShellRouteScreen::stickers: return "stickers";
    }
    return "home";
}

// False while the model has no sync controller, so no racer counts as paused before one is set.
// The current racer's paused flag and the chooser tiles both ask here, which keeps the two in
// agreement.
bool needsChoice(const RacerShellModel& model, const RavuzUzov::Uuid& id) {
    return model.sync() && model.sync()->profileStatus(id) == RacerStorage::RacerProfileSyncStatus::needsChoice;
}

// Only the id goes into ShellState. backdropItem later finds the definition again from that id,
// once the frame has decided which backdrop shows.
std::optional<std::string> equippedID(const RacerShellModel& model, RavuzUzov::CosmeticSlot slot) {
    const auto cosmetic = model.profileCosmetic(slot);
    if (!cosmetic) return std::nullopt;
    return cosmetic->id;
}

// The definition of the backdrop the frame shows, for the view that draws it.
// A cosmetic for QML, or nothing (undefined there).
QVariant cosmeticItem(const std::optional<RavuzUzov::CosmeticDefinition>& cosmetic) {
    return cosmetic ? QVariant::fromValue(*cosmetic) : QVariant();
}

// Turns the backdrop id chosen by the frame back into its definition by asking the two backdrop
// slots. With the garage backdrop's id, the launch slot does not match and the second pass returns
// the garage slot's cosmetic. An id that neither slot holds gives an invalid variant, as do a
// missing model and a missing id.
QVariant backdropItem(const RacerShellModel* model, const std::optional<std::string>& id) {
    if (!model || !id) return {};
    for (const auto slot : {RavuzUzov::CosmeticSlot::launchBackdrop, RavuzUzov::CosmeticSlot::garageBackdrop}) {
        const auto cosmetic = model->profileCosmetic(slot);
        if (cosmetic && cosmetic->id == *id) return QVariant::fromValue(*cosmetic);
    }
    return {};
}

}  // namespace

// The environment connections are not put into connections_, so they last as long as this object
// and survive a change of model. The closing update fills the maps before any model is set, so QML
// can read them from the start.
RacerShellScreens::RacerShellScreens(QObject* parent) : QObject(parent) {
    RacerEnvironment& environment = RacerEnvironment::shared();
    connect(&environment, &RacerEnvironment::textScaleChanged, this, &RacerShellScreens::update);
    connect(&environment, &RacerEnvironment::systemReducedMotionChanged, this, &RacerShellScreens::update);
    update();
}

void RacerShellScreens::setModel(RacerShellModel* model) {
    if (model_ == model) return;
    // The old model may live on, and its signals would otherwise keep calling update on this
    // object.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    model_ = model;
    // Makes the next update read the intro again and rebuild chrome and frame even if the new
    // model's state compares equal to the old one. The frame also holds a cosmetic looked up in
    // the model, which that comparison does not see.
    introRead_ = false;
    if (model) {
        // The loop works because these signals all have the same member pointer type; a signal
        // with parameters would need its own connect. They all lead to the one update, which
        // compares before it notifies, so several signals for one change do not redraw the screens
        // several times.
        for (auto signal : {&RacerShellModel::routeChanged, &RacerShellModel::profilesChanged,
                            &RacerShellModel::profileChanged, &RacerShellModel::introCompletedChanged,
                            &RacerShellModel::loadStateChanged, &RacerShellModel::errorChanged,
                            &RacerShellModel::noticeChanged, &RacerShellModel::storeChanged,
                            &RacerShellModel::backupWarningChanged,
                            &RacerShellModel::syncChanged, &RacerShellModel::accountChanged}) {
            connections_.append(connect(model, signal, this, &RacerShellScreens::update));
        }
        // The looks model sends its own signals, apart from the shell model's. Its connections are
        // kept in the same list so that the next setModel drops them too.
        connections_.append(
            connect(&model->looks(), &LooksModel::customizeMetadataChanged, this, &RacerShellScreens::update));
        // The avatar in the top bar wears what the Style screen tries on.
        connections_.append(connect(&model->looks(), &LooksModel::profilePreviewChanged, this, &RacerShellScreens::update));
    }
    // Sent before update, so a handler of modelChanged still sees the old maps. The new ones are
    // announced by their own signals.
    emit modelChanged();
    update();
}

// The member pointer picks the field of window_, which lets all setters share the same compare,
// store, notify and rebuild steps. Both parameters deduce Value, so the argument must have exactly
// the field's type: an int for the double width does not compile.
template <class Value>
void RacerShellScreens::setWindowInput(Value ShellState::*input, Value value) {
    // A binding that writes back the present value ends here, without a signal or a rebuild, which
    // also keeps two-way bindings from running in circles.
    if (window_.*input == value) return;
    window_.*input = std::move(value);
    emit inputsChanged();
    update();
}

void RacerShellScreens::setWidth(double width) { setWindowInput(&ShellState::width, width); }

void RacerShellScreens::setSheetShown(bool shown) { setWindowInput(&ShellState::sheetShown, shown); }

// The page list is an empty optional inside and "" outside, matching what the setter accepts.
QString RacerShellScreens::grownUpsPage() const {
    if (!window_.grownUpsPage) return {};
    return QString::fromUtf8(RavuzUzov::Json::rawValue(*window_.grownUpsPage));
}

// Unknown text becomes the empty optional, so going from one unknown text to another is no change
// and sends no signal.
void RacerShellScreens::setGrownUpsPage(const QString& page) {
    setWindowInput(&ShellState::grownUpsPage, RavuzUzov::Json::enumFromRaw<RacerAdultPage>(page.toStdString()));
}

void RacerShellScreens::setHasGrownUps(bool held) { setWindowInput(&ShellState::hasGrownUps, held); }

void RacerShellScreens::setConfirmEmergencyRecovery(bool asking) {
    setWindowInput(&ShellState::confirmEmergencyRecovery, asking);
}

void RacerShellScreens::setGrownUpQuestionShown(bool shown) { setWindowInput(&ShellState::grownUpQuestionShown, shown); }

// The passed state comes in by value and only the fields that belong to the model are overwritten;
// width, sheet, grown-up page and the environment's measures pass through as given. A new model
// field must be set here on every path, or it keeps whatever the caller passed in.
ShellState RacerShellScreens::read(const RacerShellModel& model, ShellState state) {
    state.theme = model.theme();
    state.route = model.route();
    switch (model.loadState().kind) {
        case RacerShellModel::LoadState::Kind::opening: state.load = ShellLoad::opening; break;
        case RacerShellModel::LoadState::Kind::ready: state.load = ShellLoad::ready; break;
        case RacerShellModel::LoadState::Kind::failed: state.load = ShellLoad::failed; break;
    }
    state.failure = model.loadState().failure;
    state.introCompleted = model.introCompleted();
    // The racer's fields are cleared first because the block below runs only with a current racer.
    // Without this, a state passed in with a racer would keep that racer after the model has none.
    state.profile.reset();
    state.paused = false;
    state.launchBackdrop.reset();
    state.garageBackdrop.reset();
    // The cosmetics come through profileCosmetic, so a look being tried on shows in the bar. They
    // are part of the compared state, which is how a changed try-on leads to a new chrome map.
    if (const auto& profile = model.profile()) {
        state.profile = ShellRacer{profile->id, profile->settings.name, profile->settings.avatar,
                                   profile->settings.reducedMotion, model.activeRace() != nullptr,
                                   AvatarStyle{model.profileCosmetic(RavuzUzov::CosmeticSlot::frame),
                                               model.profileCosmetic(RavuzUzov::CosmeticSlot::badge),
                                               model.profileCosmetic(RavuzUzov::CosmeticSlot::helmet),
                                               model.profileCosmetic(RavuzUzov::CosmeticSlot::outfit)}};
        state.paused = needsChoice(model, profile->id);
        state.launchBackdrop = equippedID(model, RavuzUzov::CosmeticSlot::launchBackdrop);
        state.garageBackdrop = equippedID(model, RavuzUzov::CosmeticSlot::garageBackdrop);
    }
    // The warning is asked of the store at each read and not kept anywhere else, so a change that
    // sends no signal shows at the next update or refresh.
    state.backupWarning = model.store() && model.store()->backupWarning();
    state.hasError = model.error().has_value();
    state.hasNotice = model.notice().has_value();
    state.hasSupport = model.account() && model.account()->hasSupportModel();
    return state;
}

void RacerShellScreens::refresh() { update(); }

// Builds the new state from the window's inputs, the environment and the model, and then derives
// the maps from it. Chrome and frame depend on the state and are skipped when it is unchanged; the
// chooser is built every time and compared as a map.
void RacerShellScreens::update() {
    // A copy, so that the environment's measures and the model's fields never get into window_,
    // which holds only what the window has set.
    ShellState window = window_;
    const RacerEnvironment& environment = RacerEnvironment::shared();
    window.accessibilityTextSize = environment.accessibilityTextSize();
    window.systemReducedMotion = environment.systemReducedMotion();
    ShellState state = model_ ? read(*model_, window) : window;

    QVariantMap chooser;
    if (model_) {
        const RacerShellModel& model = *model_;
        // The chooser needs the whole list of racers with their sync status and cosmetics.
        // ShellState holds just the current racer, so an equal state says nothing about the tiles
        // and this cannot wait for stateChanged.
        const ProfileChooser content = ProfileChooser::of(
            model.profiles(), model.theme(), [&](const RavuzUzov::Uuid& id) { return needsChoice(model, id); }, QLocale(),
            [&](const RacerStorage::ProfileState& racer) {
                using RavuzUzov::CosmeticSlot;
                // Asks for the cosmetics of the tile's own racer, not of the current one, so each
                // tile wears its own look.
                return AvatarStyle{model.cosmetic(CosmeticSlot::frame, racer), model.cosmetic(CosmeticSlot::badge, racer),
                                   model.cosmetic(CosmeticSlot::helmet, racer), model.cosmetic(CosmeticSlot::outfit, racer)};
            });
        chooser.insert("showsWelcome", content.showsWelcome);
        chooser.insert("welcomeText", qtText(content.welcomeText));
        QVariantList tiles;
        for (const ProfileTile& tile : content.tiles) {
            tiles.append(QVariantMap{{"id", qtText(tile.id.text())},
                                     {"name", qtText(tile.name)},
                                     {"avatar", qtText(tile.avatar)},
                                     {"identifier", qtText(tile.identifier)},
                                     {"pausedIdentifier", qtText(tile.pausedIdentifier)},
                                     {"line", tile.line},
                                     {"paused", tile.paused},
                                     {"frame", cosmeticItem(tile.style.frame)},
                                     {"badge", cosmeticItem(tile.style.badge)},
                                     {"helmet", cosmeticItem(tile.style.helmet)},
                                     {"outfit", cosmeticItem(tile.style.outfit)}});
        }
        chooser.insert("tiles", tiles);
    }
    // Has to be worked out before the next line moves the new state over the old one. An unread
    // intro counts as a change as well.
    const bool stateChanged = !(state == state_) || !introRead_;
    state_ = std::move(state);
    // The steps are read once, and again after setModel. The introSteps property uses
    // chromeChanged as its notify signal; since introRead_ being false also sets stateChanged,
    // that signal is sure to follow below.
    if (!introRead_) {
        introSteps_.clear();
        for (const IntroStep& step : RacerUI::introSteps(state_.theme)) {
            introSteps_.append(QVariantMap{{"step", qtText(step.step)}, {"title", qtText(step.title)}, {"body", qtText(step.body)}});
        }
        introRead_ = true;
    }
    if (stateChanged) {
        const ShellChrome chrome = ShellChrome::of(state_);
        // The layout decisions are made by ShellChrome from the state alone; this only turns them
        // into QML values. The keys are read by name in QML, so a renamed key shows up there as
        // undefined and not as an error here.
        chrome_ = QVariantMap{
            {"compact", chrome.layout.compact},
            {"iconOnly", chrome.layout.iconOnly},
            {"edgeInset", chrome.layout.edgeInset},
            {"barSpacing", chrome.layout.barSpacing},
            {"barPadding", chrome.layout.barPadding},
            {"leading", leadingName(chrome.leading)},
            {"editionIcon", qtText(chrome.editionIcon)},
            {"showsTitle", chrome.showsTitle},
            {"backLabel", qtText(chrome.backLabel)},
            {"showsProfilesButton", chrome.showsProfilesButton},
            {"profilesLabel", qtText(chrome.profilesLabel)},
            {"profilesName", qtText(chrome.profilesName)},
            {"profileAvatar", state_.profile ? qtText(state_.profile->avatar) : QString()},
            {"profileFrame", state_.profile ? cosmeticItem(state_.profile->style.frame) : QVariant()},
            {"profileBadge", state_.profile ? cosmeticItem(state_.profile->style.badge) : QVariant()},
            {"profileHelmet", state_.profile ? cosmeticItem(state_.profile->style.helmet) : QVariant()},
            {"profileOutfit", state_.profile ? cosmeticItem(state_.profile->style.outfit) : QVariant()},
            {"showsBackupBanner", chrome.showsBackupBanner},
            {"backupText", QString::fromUtf8(backupAttentionText)},
            {"showsStickerPeel", chrome.stickerPeel.has_value()},
            {"stickerPeelCalm", chrome.stickerPeel && chrome.stickerPeel->calm},
            {"hero", heroName(chrome.hero)},
            {"offersSavedRace", chrome.offersSavedRace},
            {"theme", QString::fromUtf8(RavuzUzov::Json::rawValue(state_.theme))},
        };
        // backdrop carries the id and backdropItem the definition behind it, looked up in the
        // model now. A model that has gone leaves the item undefined.
        const ShellFrame frame = ShellFrame::of(state_);
        frame_ = QVariantMap{
            {"contentArea", contentAreaName(frame.contentArea)},
            {"loadScreen", loadScreenName(frame.loadScreen)},
            {"routeScreen", routeScreenName(frame.routeScreen)},
            {"showsAdultArea", frame.showsAdultArea},
            {"showsSupportPage", frame.showsSupportPage},
            {"practiceInputEnabled", frame.practiceInputEnabled},
            {"scrollIdentity", qtText(frame.scrollIdentity)},
            {"practiceIdentity", qtText(frame.practiceIdentity)},
            {"adultIdentity", qtText(frame.adultIdentity)},
            {"backdrop", frame.backdrop ? qtText(*frame.backdrop) : QString()},
            {"backdropItem", backdropItem(model_.data(), frame.backdrop)},
            {"failure", qtText(state_.failure)},
            {"grownUpsPage", grownUpsPage()},
            {"racerName", state_.profile ? qtText(state_.profile->name) : QString()},
        };
        // Both maps are stored before either signal goes out, so a handler of chromeChanged that
        // also reads frame gets one that fits.
        emit chromeChanged();
        emit frameChanged();
    }
    // An equal map sends no signal, so the chooser's view does not rebuild its tiles for a change
    // elsewhere in the model.
    if (chooser != chooser_) {
        chooser_ = std::move(chooser);
        emit chooserChanged();
    }
}

// Decided from the state as last read, the same one the visible back button was drawn from. The
// open page is an input of the window, so it is not cleared here: it goes when the window answers
// the signal by writing grownUpsPage.
void RacerShellScreens::back() {
    if (backAction(state_) == ShellBackAction::closeGrownUpsPage) {
        emit grownUpsPageCloseRequested();
        return;
    }
    if (model_) model_->goHome();
}

void RacerShellScreens::showProfiles() {
    if (model_) model_->selectProfile(std::nullopt);
}

// The text is the "id" value of a tile. A missing model, text that is not a UUID and an id without
// a racer all end without any change.
void RacerShellScreens::pickProfile(const QString& id) {
    if (!model_) return;
    const auto uuid = RavuzUzov::Uuid::parse(id.toStdString());
    if (!uuid) return;
    // A well-formed id is not enough: it must match a racer in the model's present list, so an id
    // that QML kept after its racer went selects nothing.
    for (const auto& profile : model_->profiles()) {
        if (profile.id == *uuid) {
            model_->selectProfile(*uuid);
            return;
        }
    }
}

// Nothing is rebuilt here. Like the other actions it changes the model, whose signals lead back to
// update.
void RacerShellScreens::finishIntro() {
    if (model_) model_->completeIntro();
}

// The route is set only if the text names one, so an unknown name leaves the present route in
// place and does not fall back to home.
void RacerShellScreens::showRoute(const QString& route) {
    const auto value = racerRouteFromRaw(route.toStdString());
    if (model_ && value) model_->setRoute(*value);
}

void RacerShellScreens::retryOpening() {
    if (model_) model_->retryOpening();
}

}  // namespace RacerUI
