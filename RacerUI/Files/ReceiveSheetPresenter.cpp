/*
 * Drives the receive sheet through its phases: Loading becomes Ready or Failed once the file is
 * previewed, and Ready becomes Finished after an add or an update. The getters compute their
 * answers from phase_ each time, so a change of phase followed by changed() refreshes the whole
 * sheet. Buttons arrive as identifiers in act(); an add or an update first passes through
 * requestGrant_ and goes on in runAdd or runUpdate. Bind before appeared(), since reading the file
 * needs the host that the model supplies.
 */
#include "RacerUI/Files/ReceiveSheetPresenter.h"

#include <string_view>

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/SyncFeatureName.h"
#include "RacerUI/RacerSyncWords/RacerSyncWords.h"
#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

namespace {

using Relation = RacerStorage::RacerImportPreview::Relation;
using RacerStorage::RacerProfileTransferError;
namespace Words = RacerSyncWords;

// Built at the first call and then shared by every presenter.
const OrreryCore::OrreryLogger& receiveLog() {
    static const OrreryCore::OrreryLogger logger("racer.transfer");
    return logger;
}

// The name as the file has it, which can differ from the name the same racer carries on this
// computer.
QString receiveName(const RacerStorage::RacerImportPreview& preview) {
    return QString::fromStdString(preview.file.profile.settings.name);
}

QString receiveHere() { return QStringLiteral("this ") + Words::computerWord; }

// The switch has no default; an error whose kind matches no case falls through to the empty string
// below. error.game is read for wrongGame alone.
QString receiveFailure(const RacerProfileTransferError& error, RavuzUzov::RacerTheme theme) {
    switch (error.kind) {
        case RacerProfileTransferError::Kind::unreadable:
            return QStringLiteral("This file isn’t a racer file, or it’s damaged. Nothing changed.");
        case RacerProfileTransferError::Kind::needsNewerApp: return Words::needsNewerAppLine(theme, Words::computerWord);
        case RacerProfileTransferError::Kind::wrongGame: return Words::otherEditionLine(QString::fromStdString(error.game));
    }
    return {};
}

QString receiveNotSaved(const QString& name) {
    return name + QStringLiteral(" couldn’t be saved right now. Nothing changed. Please try again.");
}

// A missing cosmetic becomes an invalid QVariant, which QML sees as undefined, so the view can
// tell "none" from a real definition.
QVariant receiveCosmetic(const std::optional<RavuzUzov::CosmeticDefinition>& cosmetic) {
    return cosmetic ? QVariant::fromValue(*cosmetic) : QVariant();
}

// The keys are the names the view looks up, and the identifier is what comes back to act(). An
// empty symbol means a button without an icon.
QVariantMap receiveAction(const QString& title, const char* symbol, const char* identifier) {
    return {{"title", title}, {"symbol", QString::fromUtf8(symbol)}, {"identifier", QString::fromUtf8(identifier)}};
}

}  // namespace

ReceiveSheetPresenter::ReceiveSheetPresenter(QObject* parent) : QObject(parent) {}

// Replaces the inputs but leaves phase_, note_ and appeared_ as they are, so it expects a fresh
// presenter for each file.
void ReceiveSheetPresenter::bind(FilesModel* model, RacerIncomingFile incoming, std::function<void()> done,
                                 GrantRequest requestGrant, QLocale locale, QTimeZone zone) {
    // Without this a second bind would leave the old model still triggering changed(), or connect
    // the same model twice.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    incoming_ = std::move(incoming);
    done_ = std::move(done);
    requestGrant_ = std::move(requestGrant);
    locale_ = std::move(locale);
    zone_ = std::move(zone);
    // The finished picture shows the racer as the racers' list has it now.
    if (model_) connect(model_, &FilesModel::surroundingsChanged, this, &ReceiveSheetPresenter::changed);
    emit changed();
}

// An unchanged width emits nothing, so a layout that writes the same value back does not set off
// another round. layoutChanged is separate from changed, so resizing does not make the view read
// the texts and cards again.
void ReceiveSheetPresenter::setWidth(double width) {
    if (width == width_) return;
    width_ = width;
    emit layoutChanged();
}

void ReceiveSheetPresenter::setAccessibilitySize(bool value) {
    if (value == accessibilitySize_) return;
    accessibilitySize_ = value;
    emit layoutChanged();
}

// Street stands in while no model is bound or after the model is gone, so the getters can be
// called at any time.
RavuzUzov::RacerTheme ReceiveSheetPresenter::theme() const {
    return host() ? host()->theme() : RavuzUzov::RacerTheme::street;
}

QString ReceiveSheetPresenter::themeText() const { return qtText(RavuzUzov::Json::rawValue(theme())); }

// The phase is stored before the signal, because the view reads the getters in answer to it.
// Assigning also ends the life of the old phase's contents: a pointer got from std::get_if on
// phase_ must not be used after this call.
void ReceiveSheetPresenter::setPhase(Phase phase) {
    phase_ = std::move(phase);
    emit changed();
}

// The note is kept in any phase but shown in Ready alone (see showsNote). A failed add or update
// leaves the phase at Ready, which is what makes its note visible.
void ReceiveSheetPresenter::setNote(QString note) {
    // Replaced, never added to: two failures leave one note.
    note_ = std::move(note);
    emit changed();
}

// --- What the sheet shows ------------------------------------------------------------------------

QString ReceiveSheetPresenter::phaseText() const {
    // The last branch takes whatever is not named above it, today just Finished. A new phase type
    // needs its own branch or it would be reported as "finished".
    return std::visit(
        [](const auto& phase) -> QString {
            using T = std::decay_t<decltype(phase)>;
            if constexpr (std::is_same_v<T, Loading>) return QStringLiteral("loading");
            else if constexpr (std::is_same_v<T, Ready>) return QStringLiteral("ready");
            else if constexpr (std::is_same_v<T, Failed>) return QStringLiteral("failed");
            else return QStringLiteral("finished");
        },
        phase_);
}

// "Cancel" stays for all of Ready, even when the file has nothing to change.
QString ReceiveSheetPresenter::closeTitle() const {
    return std::holds_alternative<Failed>(phase_) || std::holds_alternative<Finished>(phase_) ? QStringLiteral("Done")
                                                                                                : QStringLiteral("Cancel");
}

// Looks the racer up by id at each call, so a later change to its name or avatar shows in the
// finished picture. Null when the phase is not Finished, when there is no host, or when the racer
// is no longer in the list.
const RacerStorage::ProfileState* ReceiveSheetPresenter::finishedRacer() const {
    const auto* finished = std::get_if<Finished>(&phase_);
    if (!finished || !host()) return nullptr;
    for (const auto& racer : host()->profiles()) {
        if (racer.id == finished->profileID) return &racer;
    }
    return nullptr;
}

// Ready shows the racer as it is in the file, with a badge for the relation; Finished shows the
// racer as it is on this computer.
QVariantMap ReceiveSheetPresenter::hero() const {
    const RacerStorage::ProfileState* racer = nullptr;
    QString symbol;
    QString badge;
    if (const auto* ready = std::get_if<Ready>(&phase_)) {
        racer = &ready->preview.file.profile;
        switch (ready->preview.relation) {
            case Relation::newRacer: badge = QStringLiteral("plus"); break;
            case Relation::sameSave:
            case Relation::deviceIsNewer: badge = QStringLiteral("checkmark"); break;
            case Relation::fileIsNewer: badge = QStringLiteral("arrow.triangle.2.circlepath"); break;
            case Relation::waiting: badge = QStringLiteral("pause.fill"); break;
        }
    } else if (std::holds_alternative<Failed>(phase_)) {
        symbol = QStringLiteral("exclamationmark.triangle.fill");
    } else if (std::holds_alternative<Finished>(phase_)) {
        racer = finishedRacer();
        symbol = QStringLiteral("checkmark.seal.fill");
    }
    // The same symbol lands in one of two places. After an add, the seal is the corner mark if the
    // racer is found and the big symbol if it is not. Failed has no racer, so its triangle is the
    // big symbol, and Loading sets neither and falls back to "car".
    QVariantMap map{{"racer", racer != nullptr},
                    {"symbol", racer ? QString() : (symbol.isEmpty() ? QStringLiteral("car") : symbol)},
                    {"badgeSymbol", badge},
                    // The corner mark only with a racer and a symbol, and never beside a badge.
                    {"cornerSymbol", racer && badge.isEmpty() ? symbol : QString()}};
    if (racer) {
        // The model is held by a QPointer and can be gone while the phase still holds a racer; a
        // default style is used then.
        const AvatarStyle style = host() ? host()->avatarStyle(*racer) : AvatarStyle{};
        map.insert("avatarID", QString::fromStdString(racer->settings.avatar));
        map.insert("frame", receiveCosmetic(style.frame));
        map.insert("badge", receiveCosmetic(style.badge));
        map.insert("helmet", receiveCosmetic(style.helmet));
        map.insert("outfit", receiveCosmetic(style.outfit));
    }
    return map;
}

// Loading has no headline and falls through to the empty string. A finished update uses the same
// words as sameSave, because the racer here now matches the file.
QString ReceiveSheetPresenter::headline() const {
    if (const auto* ready = std::get_if<Ready>(&phase_)) {
        const QString name = receiveName(ready->preview);
        switch (ready->preview.relation) {
            case Relation::newRacer: return QStringLiteral("Add ") + name + QStringLiteral(" to ") + receiveHere() + u'?';
            case Relation::sameSave: return name + QStringLiteral(" is up to date");
            case Relation::fileIsNewer: return QStringLiteral("Update ") + name + u'?';
            case Relation::deviceIsNewer: return Words::deviceIsNewerLine(name, Words::computerWord);
            case Relation::waiting: return name + QStringLiteral(" can’t be updated now");
        }
    }
    if (std::holds_alternative<Failed>(phase_)) return QStringLiteral("This file can’t be opened");
    if (const auto* finished = std::get_if<Finished>(&phase_)) {
        return finished->updated ? finished->name + QStringLiteral(" is up to date")
                                 : finished->name + QStringLiteral(" is on ") + receiveHere();
    }
    return {};
}

// Follows the same phases and relations as headline(), so a new relation needs a case in both, and
// in hero(), saveCards() and actions() as well. Failed carries its finished message, chosen when
// the preview was refused.
QString ReceiveSheetPresenter::sentence() const {
    if (const auto* ready = std::get_if<Ready>(&phase_)) {
        const QString name = receiveName(ready->preview);
        switch (ready->preview.relation) {
            case Relation::newRacer:
                return name + QStringLiteral(" comes with every coin, vehicle, upgrade, race, and trophy in the file.");
            case Relation::sameSave:
                return QStringLiteral("This ") + Words::computerWord + QStringLiteral(" already has this save of ") + name +
                       QStringLiteral(". Nothing needs to change.");
            case Relation::fileIsNewer: return Words::fileIsNewerLine(name, Words::computerWord);
            case Relation::deviceIsNewer: return Words::fileWouldGoBackLine(name, Words::computerWord);
            case Relation::waiting:
                return name + QStringLiteral(" is waiting for a grown-up’s choice, an app update, or your sync server. "
                                             "Open Grown-ups, ") +
                       qtText(syncFeatureName) +
                       QStringLiteral(" and saved data, then open the file again.");
        }
    }
    if (const auto* failed = std::get_if<Failed>(&phase_)) return failed->message;
    if (const auto* finished = std::get_if<Finished>(&phase_)) {
        return finished->updated ? Words::earlierSaveKeptNote(Words::computerWord)
                                 : QStringLiteral("Choose ") + finished->name +
                                       QStringLiteral(" in the profile list, or start playing now.");
    }
    return {};
}

// fileIsNewer is the one relation for which actions() offers an update, the step that replaces the
// save here.
bool ReceiveSheetPresenter::showsBackupNote() const {
    const auto* ready = std::get_if<Ready>(&phase_);
    return ready && ready->preview.relation == Relation::fileIsNewer;
}

QString ReceiveSheetPresenter::backupNote() const { return Words::replacedSaveKeptNote(Words::computerWord); }

// Which card is marked newer comes from the relation, not from comparing the dates shown on the
// cards. sameSave and waiting have no cards, since there is no choice between two saves to
// illustrate.
std::vector<ReceiveSaveCard> ReceiveSheetPresenter::saveCards() const {
    const auto* ready = std::get_if<Ready>(&phase_);
    if (!ready) return {};
    switch (ready->preview.relation) {
        case Relation::newRacer: return {receiveFileCard(ready->preview, theme(), locale_, zone_)};
        case Relation::fileIsNewer: return receiveComparison(ready->preview, true, theme(), locale_, zone_);
        case Relation::deviceIsNewer: return receiveComparison(ready->preview, false, theme(), locale_, zone_);
        case Relation::sameSave:
        case Relation::waiting: return {};
    }
    return {};
}

// Flattens the cards into maps for QML, which looks the values up by key: a key renamed here must
// be renamed in the view too.
QVariantList ReceiveSheetPresenter::cards() const {
    QVariantList list;
    for (const ReceiveSaveCard& card : saveCards()) {
        QVariantList tiles;
        for (const ReceiveStatTile& tile : card.tiles) {
            tiles.append(QVariantMap{{"value", tile.value}, {"word", tile.word}, {"icon", tile.icon}});
        }
        list.append(QVariantMap{{"identifier", card.identifier},
                                {"title", card.title},
                                {"newer", card.newer},
                                {"lastPlayed", card.lastPlayed},
                                {"tiles", tiles}});
    }
    return list;
}

// Each identifier must be one that act() knows, or the press does nothing. Loading has no action,
// which leaves the sheet with its close button.
QVariantList ReceiveSheetPresenter::actions() const {
    if (std::holds_alternative<Failed>(phase_)) return {receiveAction(QStringLiteral("OK"), "", "receive.ok")};
    if (const auto* finished = std::get_if<Finished>(&phase_)) {
        return {receiveAction(QStringLiteral("Play as ") + finished->name, "", "receive.play")};
    }
    if (const auto* ready = std::get_if<Ready>(&phase_)) {
        const QString name = receiveName(ready->preview);
        switch (ready->preview.relation) {
            case Relation::newRacer: return {receiveAction(QStringLiteral("Add ") + name, "plus.circle.fill", "receive.add")};
            case Relation::fileIsNewer:
                return {receiveAction(QStringLiteral("Update ") + name, "arrow.triangle.2.circlepath", "receive.update")};
            case Relation::sameSave:
            case Relation::deviceIsNewer:
            case Relation::waiting: return {receiveAction(QStringLiteral("Done"), "", "receive.done")};
        }
    }
    return {};
}

// Hidden for a new racer, where the main button already adds it. For the other relations,
// including sameSave and waiting, the file can still become a racer of its own.
bool ReceiveSheetPresenter::showsSeparate() const {
    const auto* ready = std::get_if<Ready>(&phase_);
    return ready && ready->preview.relation != Relation::newRacer;
}

QString ReceiveSheetPresenter::separateNote() const {
    return QStringLiteral("A separate racer starts from the file’s save and has its own progress from then on.");
}

// --- What the sheet does -------------------------------------------------------------------------

void ReceiveSheetPresenter::appeared() {
    // The flag is set only once there is a host, so a call that comes before bind() is not used up
    // and a later one still loads the file.
    if (appeared_ || !host()) return;
    appeared_ = true;
    if (std::holds_alternative<Loading>(phase_)) loadPreview();
}

// Unknown identifiers are ignored. "receive.separate" is the same add with the flag set, and the
// three closing buttons differ in name alone.
void ReceiveSheetPresenter::act(const QString& identifier) {
    if (identifier == QLatin1String("receive.add")) add(false);
    else if (identifier == QLatin1String("receive.separate")) add(true);
    else if (identifier == QLatin1String("receive.update")) update();
    else if (identifier == QLatin1String("receive.play")) playAs();
    else if (identifier == QLatin1String("receive.close") || identifier == QLatin1String("receive.ok") ||
             identifier == QLatin1String("receive.done")) {
        done();
    }
}

// Also called by runUpdate to compare again, so it relies on incoming_ keeping its bytes after the
// first read.
void ReceiveSheetPresenter::loadPreview() {
    if (!host()) return;
    const auto& bytes = incoming_.data;
    // The view points into incoming_.data without copying; the member outlives this call, so the
    // bytes stay valid while the host reads them.
    RacerFilePreview result =
        host()->previewRacerFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (auto* preview = std::get_if<RacerStorage::RacerImportPreview>(&result)) {
        setPhase(Ready{std::move(*preview)});
    } else {
        setPhase(Failed{receiveFailure(std::get<RacerProfileTransferError>(result), theme())});
    }
}

// Does nothing outside Ready or without a way to ask for a grant, so a late press after finishing
// cannot add the racer twice.
void ReceiveSheetPresenter::add(bool separate) {
    const auto* ready = std::get_if<Ready>(&phase_);
    if (!ready || !requestGrant_) return;
    // The answer can come much later. The preview is copied because ready points into phase_,
    // which may have been replaced by then, and the QPointer turns null if the sheet was closed
    // and the presenter destroyed in the meantime.
    requestGrant_([self = QPointer(this), preview = ready->preview, separate](const RacerStorage::AdultGrant& grant) {
        if (self) self->runAdd(preview, separate, grant);
    });
}

void ReceiveSheetPresenter::update() {
    const auto* ready = std::get_if<Ready>(&phase_);
    if (!ready || !requestGrant_) return;
    // Copied for the same reason as in add(). The grown-up's answer therefore applies to the
    // comparison that was on screen at the press.
    requestGrant_([self = QPointer(this), preview = ready->preview](const RacerStorage::AdultGrant& grant) {
        if (self) self->runUpdate(preview, grant);
    });
}

// Runs once the grant is given. On failure the phase stays Ready, so the note appears and the same
// button can be pressed again.
void ReceiveSheetPresenter::runAdd(const RacerStorage::RacerImportPreview& preview, bool separate,
                                   const RacerStorage::AdultGrant& grant) {
    if (!host()) return;
    try {
        // The cue and the Finished phase come after the call that can throw, so a failed add
        // neither plays the sound nor shows success. Name and id come from the stored racer, not
        // from the file, because playAs() selects by that id.
        const RacerStorage::ProfileState added = host()->addFromFile(preview, separate, grant);
        host()->playSelectCue();
        setPhase(Finished{QString::fromStdString(added.settings.name), added.id, false});
    } catch (const std::exception& error) {
        receiveLog().error("A racer file could not be added.", error);
        setNote(receiveNotSaved(receiveName(preview)));
    } catch (...) {
        // Catches what does not derive from std::exception. Both handlers keep the failure here,
        // as Qt does not support exceptions passing through its event loop.
        receiveLog().error("A racer file could not be added.");
        setNote(receiveNotSaved(receiveName(preview)));
    }
}

// Like runAdd, but the racer here may have changed between the preview and the answer, and that
// case has its own way out. The preview passed in is the callback's copy, so it stays valid when
// loadPreview() replaces the phase.
void ReceiveSheetPresenter::runUpdate(const RacerStorage::RacerImportPreview& preview,
                                      const RacerStorage::AdultGrant& grant) {
    if (!host()) return;
    try {
        const RacerStorage::ProfileState updated = host()->updateFromFile(preview, grant);
        host()->playSelectCue();
        setPhase(Finished{QString::fromStdString(updated.settings.name), updated.id, true});
    } catch (const RacerStorage::StorageError& error) {
        // Handlers are tried in order, so this one stands before the general one to get at the
        // kind. Other kinds go on to the usual log and note below.
        if (error.kind == RacerStorage::StorageError::Kind::staleRevision) {
            // The racer here moved on since the file was read: a fresh comparison.
            setNote(receiveName(preview) +
                    QStringLiteral(" changed on this device while this was open. Open the file again to see the latest."));
            // Compares the same file bytes with the racer as it is now: a file that was newer may
            // now come out as deviceIsNewer, and the button changes from "Update" to "Done". The
            // note set just above survives, because loadPreview() leaves it alone, and shows if
            // the new phase is Ready.
            loadPreview();
            return;
        }
        receiveLog().error("A racer could not be updated from a file.", error);
        setNote(receiveNotSaved(receiveName(preview)));
    } catch (const std::exception& error) {
        receiveLog().error("A racer could not be updated from a file.", error);
        setNote(receiveNotSaved(receiveName(preview)));
    } catch (...) {
        receiveLog().error("A racer could not be updated from a file.");
        setNote(receiveNotSaved(receiveName(preview)));
    }
}

// Works in Finished alone, the phase that knows which racer to play.
void ReceiveSheetPresenter::playAs() {
    const auto* finished = std::get_if<Finished>(&phase_);
    if (!finished || !host()) return;
    // Copied out first, since the calls below may lead to a change of phase that would leave
    // finished pointing at nothing.
    const RavuzUzov::Uuid profileID = finished->profileID;
    // The intro is marked complete before the racer is selected, so someone whose first step is
    // opening a file is not left with it still to do.
    if (!host()->introCompleted()) host()->completeIntro();
    host()->selectProfile(profileID);
    // Comes last because it runs the sheet's closing; nothing of the presenter is used after it.
    done();
}

// Calling an empty std::function throws std::bad_function_call, so an unbound presenter simply
// does nothing here.
void ReceiveSheetPresenter::done() {
    if (done_) done_();
}

}  // namespace RacerUI
