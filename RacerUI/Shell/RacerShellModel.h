#pragma once
// The central model of one edition: which screen is shown, which racers exist and which one
// is current, whether the saved data is open, the sentences shown to the child, the objects
// that reach the store, sync and the account, and the models that hold each game feature.
//
// One model per edition lives from its first request (forTheme) to the end of the process.
// Everything here belongs to the main thread. Observed fields notify only real changes: a
// value equal to the stored one is stored without a signal. Writes to the reference fields
// (session, store, sync, account, ourApps) and to racePresentation always notify.
// Screens never decide from these fields themselves; they bind to presenters built on them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "RavuzUzov/Base/RandomSource.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RavuzUzov/Catalogue/CosmeticSlot.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Practice/PracticeSelection.h"
#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Session/ProfilePreferences.h"
#include "RacerStorage/Store/LocalExperienceMetadata.h"
#include "RacerStorage/Store/LocalSeasonMetadata.h"
#include "RacerUI/RaceConfirmation/RaceStartReview.h"
#include "RacerUI/RaceModel/RaceReadiness.h"
#include "RacerUI/RaceModel/ShowdownPreview.h"
#include "RacerRendering/RacePresentation/RaceSceneSetup.h"
#include "RacerRendering/SpriteRaceRenderer/RaceRenderer.h"
#include "RacerUI/Files/FilesHost.h"
#include "RacerUI/Files/RacerIncomingFile.h"
#include "RacerUI/GrownUps/RacerAdultPage.h"
#include "RacerUI/RaceModel/PendingRaceSettle.h"
#include "RacerUI/RaceModel/PendingRaceStart.h"
#include "RacerUI/RaceModel/RaceNote.h"
#include "RacerUI/RaceModel/RaceResultCuePlayer.h"
#include "RacerUI/RaceModel/RaceResultPresentation.h"
#include "RacerUI/RaceModel/RacePlaybackSound.h"
#include "RacerUI/RaceModel/RacerRacePlayback.h"
#include "RacerUI/AppServices/RacerAccountWiring.h"
#include "RacerUI/Shell/RacerRoute.h"
#include "RacerUI/Shell/RacerSoundHost.h"
#include "SumvaleSupport/SupportRequests.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace RacerStorage {
class RacerProfileSession;
class RacerStore;
class RacerSyncController;
}  // namespace RacerStorage

namespace RacerUI {

// The support requests the shell model keeps for the Support page.
using SumvaleSupport::SupportRequests;
// The trophy room's list rows (RacerUI/Kit/TrophyRoomRows.h), named only: the header is
// read where they are used.
struct TrophyShelf;
struct RecentRaceRow;
}  // namespace RacerUI

namespace RacerUI {

class CollectionsModel;
class FilesModel;
class GarageModel;
class GrownUpsModel;
class HomeModel;
class ItemsModel;
class LooksModel;
class PracticeModel;
class RaceConfirmationModel;
class RaceScreensModel;
class RacerRaceFlow;
class ShellCollectionsHost;
class ShellFilesHost;
class ShellGarageHost;
class ShellGrownUpsHost;
class ShellSyncViewsHost;
namespace RacerSyncViews {
class SyncViewsModel;
}
class ShellHomeHost;
class ShellItemsHost;
class ShellLooksHost;
class ShellPracticeHost;
class ShellRaceHost;

class RacerShellModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The types of the properties below, complete only where the meta-object is built: a
    // file that includes this header reads no Qt Quick and no feature model it does not use.
    Q_MOC_INCLUDE(<QQuickItem>)
    Q_MOC_INCLUDE("RacerUI/Collections/CollectionsModel.h")
    Q_MOC_INCLUDE("RacerUI/Garage/GarageModel.h")
    Q_MOC_INCLUDE("RacerUI/Home/HomeModel.h")
    Q_MOC_INCLUDE("RacerUI/Items/ItemsModel.h")
    Q_MOC_INCLUDE("RacerUI/Looks/LooksModel.h")
    Q_MOC_INCLUDE("RacerUI/Practice/PracticeModel.h")
    Q_MOC_INCLUDE("RacerUI/RaceConfirmation/RaceConfirmationModel.h")
    Q_MOC_INCLUDE("RacerUI/RaceModel/RaceScreensModel.h")
    // The race side as the race screens and the root view read it (ShellRace.cpp).
    Q_PROPERTY(bool isRaceBusy READ isRaceBusy NOTIFY isRaceBusyChanged)
    Q_PROPERTY(QString raceNote READ raceNoteText NOTIFY raceNoteChanged)  // "", "saveFailed", "settleFailed"
    // Profile ID text → {operationID, raceID, vehicleID, winsAtStart, items}.
    Q_PROPERTY(QVariantMap pendingRaceStart READ pendingRaceStartMap NOTIFY pendingRaceStartChanged)
    // Profile ID text → {operationID, raceID}.
    Q_PROPERTY(QVariantMap pendingRaceSettle READ pendingRaceSettleMap NOTIFY pendingRaceSettleChanged)
    Q_PROPERTY(QString racePresentationKind READ racePresentationKindText NOTIFY racePresentationChanged)
    // The playback of a racing or postcard presentation, else null; owned by the model.
    Q_PROPERTY(RacerUI::RacerRacePlayback* racePlayback READ racePlayback NOTIFY racePresentationChanged)
    // That playback's renderer view, which the race screen re-parents; null without one.
    Q_PROPERTY(QQuickItem* raceSceneItem READ raceSceneItem NOTIFY racePresentationChanged)
    // The captured race's readiness raw value ("ready", "savedRace", …) and the starter's price.
    Q_PROPERTY(QString raceReadiness READ raceReadinessText NOTIFY raceStateChanged)
    Q_PROPERTY(double starterVehiclePriceUnits READ starterPriceUnits NOTIFY raceStateChanged)
    // The feature models, owned by this model for its life.
    Q_PROPERTY(RacerUI::PracticeModel* practice READ practiceModel CONSTANT)
    Q_PROPERTY(RacerUI::GarageModel* garage READ garageModel CONSTANT)
    Q_PROPERTY(RacerUI::ItemsModel* items READ itemsModel CONSTANT)
    Q_PROPERTY(RacerUI::LooksModel* looks READ looksModel CONSTANT)
    Q_PROPERTY(RacerUI::CollectionsModel* collections READ collectionsModel CONSTANT)
    Q_PROPERTY(RacerUI::HomeModel* home READ homeModel CONSTANT)
    // What the race screens read, and the race confirmation sheet's review.
    Q_PROPERTY(RacerUI::RaceScreensModel* race READ raceScreensModel CONSTANT)
    Q_PROPERTY(RacerUI::RaceConfirmationModel* raceConfirmation READ raceConfirmationModel CONSTANT)

public:
    // Whether the saved data is open; failed carries the sentence of the recovery screen.
    struct LoadState {
        enum class Kind { opening, ready, failed };

        Kind kind = Kind::opening;
        std::string failure;  // failed only

        static LoadState opening() { return {}; }
        static LoadState ready() { return {Kind::ready, {}}; }
        static LoadState failed(std::string sentence) { return {Kind::failed, std::move(sentence)}; }
        bool isFailed() const { return kind == Kind::failed; }

        friend bool operator==(const LoadState&, const LoadState&) = default;
    };

    // What the race screens show. Racing and postcard hold the playback on screen; the value
    // has no equality, so every write notifies.
    struct RacePresentation {
        enum class Kind { racing, postcard, result, idle };

        Kind kind = Kind::idle;
        std::shared_ptr<RacerRacePlayback> playback;  // racing and postcard
        std::optional<RaceResultPresentation> result;  // result

        static RacePresentation racing(std::shared_ptr<RacerRacePlayback> playback) {
            return {Kind::racing, std::move(playback), std::nullopt};
        }
        static RacePresentation postcard(std::shared_ptr<RacerRacePlayback> playback) {
            return {Kind::postcard, std::move(playback), std::nullopt};
        }
        static RacePresentation showingResult(RaceResultPresentation result) {
            return {Kind::result, nullptr, std::move(result)};
        }
        static RacePresentation idle() { return {}; }
        bool holdsPlayback() const { return kind == Kind::racing || kind == Kind::postcard; }
    };

    using RaceRendererFactory =
        std::function<std::unique_ptr<RacerRendering::RaceRenderer>(const RacerRendering::RaceSceneSetup&)>;

    // The model of an edition, made on first request and kept until the process ends.
    // Main thread only.
    static RacerShellModel& forTheme(RavuzUzov::RacerTheme theme);
    // The edition whose model QML reaches through the singleton (street unless set).
    static void setQmlEdition(RavuzUzov::RacerTheme theme);
    static RavuzUzov::RacerTheme qmlEdition();
    // The QML singleton: the edition's model, which stays owned by C++.
    static RacerShellModel* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Every field at its default; touches no file, store or network (loading is separate).
    // The sound host is made last, for the edition, unless one is given.
    explicit RacerShellModel(RavuzUzov::RacerTheme theme, std::unique_ptr<RacerSoundHost> sound = nullptr,
                             QObject* parent = nullptr);
    ~RacerShellModel() override;

    // --- Constant and plain fields -----------------------------------------------------
    RavuzUzov::RacerTheme theme() const { return theme_; }
    SupportRequests& supportRequests() const { return *supportRequests_; }
    RacerStorage::AdultAccessController& access() const { return *access_; }
    RacerSoundHost& sound() const { return *sound_; }
    ResultCueSleep resultCueSleep;              // the pause between result cues; none: a timer
    // The source of race operation IDs, race IDs and race seeds; the secure system source
    // unless replaced.
    RavuzUzov::RandomSource* raceRandom = nullptr;
    std::optional<RaceRendererFactory> raceRendererFactory;  // none: the scene renderer
    std::optional<QMetaObject::Connection> terminationObserver;
    QPointer<QObject> lifecycleCenter;          // where the termination observer is registered
    // The source of new racers' practice seeds; the secure system source unless replaced.
    RavuzUzov::RandomSource* seedRandom = nullptr;

    // --- Feature models ---------------------------------------------------------------------
    PracticeModel& practice() const { return *practice_; }
    PracticeModel* practiceModel() const { return practice_.get(); }
    GarageModel& garage() const { return *garage_; }
    GarageModel* garageModel() const { return garage_.get(); }
    ItemsModel& items() const { return *items_; }
    ItemsModel* itemsModel() const { return items_.get(); }
    LooksModel& looks() const { return *looks_; }
    LooksModel* looksModel() const { return looks_.get(); }
    CollectionsModel& collections() const { return *collections_; }
    CollectionsModel* collectionsModel() const { return collections_.get(); }
    HomeModel& home() const { return *home_; }
    HomeModel* homeModel() const { return home_.get(); }
    GrownUpsModel& grownUps() const { return *grownUps_; }
    // What the grown-up sync cards read and do.
    RacerSyncViews::SyncViewsModel& syncViews() const { return *syncViews_; }
    FilesModel& files() const { return *files_; }
    RaceScreensModel& raceScreens() const { return *raceScreens_; }
    RaceScreensModel* raceScreensModel() const { return raceScreens_.get(); }
    RaceConfirmationModel& raceConfirmation() const { return *raceConfirmation_; }
    RaceConfirmationModel* raceConfirmationModel() const { return raceConfirmation_.get(); }

    // --- Observed fields -----------------------------------------------------------------
    const RacerRoute& route() const { return route_; }
    void setRoute(RacerRoute value);
    const std::vector<RacerStorage::ProfileState>& profiles() const { return profiles_; }
    void setProfiles(std::vector<RacerStorage::ProfileState> value);
    const std::optional<RacerStorage::ProfileState>& profile() const { return profile_; }
    void setProfile(std::optional<RacerStorage::ProfileState> value);
    const bool& introCompleted() const { return introCompleted_; }
    void setIntroCompleted(bool value);
    const LoadState& loadState() const { return loadState_; }
    void setLoadState(LoadState value);
    const std::optional<std::string>& notice() const { return notice_; }
    void setNotice(std::optional<std::string> value);
    const std::optional<std::string>& error() const { return error_; }
    void setError(std::optional<std::string> value);
    const std::optional<std::string>& syncNotice() const { return syncNotice_; }
    void setSyncNotice(std::optional<std::string> value);
    const std::optional<RacerAdultPage>& grownUpsRequest() const { return grownUpsRequest_; }
    void setGrownUpsRequest(std::optional<RacerAdultPage> value);
    const std::optional<RacerIncomingFile>& incomingFile() const { return incomingFile_; }
    void setIncomingFile(std::optional<RacerIncomingFile> value);
    const std::optional<RavuzUzov::GameContent>& content() const { return content_; }
    void setContent(std::optional<RavuzUzov::GameContent> value);
    const std::shared_ptr<RacerStorage::RacerProfileSession>& session() const { return session_; }
    void setSession(std::shared_ptr<RacerStorage::RacerProfileSession> value);
    const std::shared_ptr<RacerStorage::RacerStore>& store() const { return store_; }
    void setStore(std::shared_ptr<RacerStorage::RacerStore> value);
    const std::shared_ptr<RacerStorage::RacerSyncController>& sync() const { return sync_; }
    void setSync(std::shared_ptr<RacerStorage::RacerSyncController> value);
    // The race fields live in the race flow (raceFlow()); these read and write them there,
    // and the flow's change signals are this model's.
    const std::map<RavuzUzov::Uuid, PendingRaceStart>& pendingRaceStart() const;
    void setPendingRaceStart(std::map<RavuzUzov::Uuid, PendingRaceStart> value);
    const std::map<RavuzUzov::Uuid, PendingRaceSettle>& pendingRaceSettle() const;
    void setPendingRaceSettle(std::map<RavuzUzov::Uuid, PendingRaceSettle> value);
    std::optional<RaceNote> raceNote() const;
    void setRaceNote(std::optional<RaceNote> value);
    bool isRaceBusy() const;
    const std::shared_ptr<RacerAccount>& account() const { return account_; }
    void setAccount(std::shared_ptr<RacerAccount> value);
    // The account configuration threw at start, so the process runs without an account.
    bool accountConfigurationFailed() const { return accountConfigurationFailed_; }
    void setAccountConfigurationFailed(bool value);
    const std::shared_ptr<OrreryPromo::PromoModel>& ourApps() const { return ourApps_; }
    void setOurApps(std::shared_ptr<OrreryPromo::PromoModel> value);
    const std::optional<std::filesystem::path>& root() const { return root_; }
    void setRoot(std::optional<std::filesystem::path> value);
    const std::optional<RacerStorage::CloudScope>& scope() const { return scope_; }
    void setScope(std::optional<RacerStorage::CloudScope> value);
    const std::optional<std::filesystem::path>& attemptedStoreDirectory() const { return attemptedStoreDirectory_; }
    void setAttemptedStoreDirectory(std::optional<std::filesystem::path> value);

    const RacePresentation& racePresentation() const { return racePresentation_; }
    // Stops the playback the old value holds (racing or postcard) at once, stores the new
    // value and notifies. The old playback is released only after control returns to the
    // event loop: the write may come from inside that playback's own frame tick.
    void setRacePresentation(RacePresentation value);

    // --- Small reads and operations of the state itself ------------------------------------
    // Plays `back`, then shows home unless it already is.
    void goHome();

    // --- Opened racer files (ReceivedFile) -----------------------------------------------------
    // Reads the file and makes it the waiting incomingFile under a fresh identifier,
    // replacing any waiting one; never fails (an unreadable file waits with empty bytes).
    void receiveFile(const std::filesystem::path& file);
    // What a received file holds against this computer's racers, for this edition's game word:
    // the sync controller's preview, or its refusal unchanged; without a controller, and for
    // any other failure, `unreadable`. Needs no grant; never throws.
    RacerFilePreview previewRacerFile(std::string_view bytes) const;

    // --- Start-up, retry, activation, shutdown and local backup (RacerShellStartup) ------------
    void load();
    void retryOpening();
    void applicationBecameActive();
    void shutdown();
    void recoverLocalBackup(const RacerStorage::AdultGrant& grant);

    // --- Durable state reload --------------------------------------------------------------
    // Reads every live racer, the current racer, the intro flag and the sticker metadata
    // from the session and publishes them; closes the previous racer's transient screens
    // when the current racer changed. Without a session it does nothing. Throws the
    // session's error.
    void loadDurableState();
    // loadDurableState; on failure logs, leaves the grown-ups area, clears the racers and
    // shows the recovery sentence. True when the reload succeeded.
    bool reloadDurableState();
    // A change from sync: reloads while the saved data is open; a failure shows the recovery
    // sentence and leaves the racers on screen.
    void remoteChanged();
    // Revokes every grown-up grant, clears the sync notice and leaves the grown-ups route.
    void closeGrownUps();
    // Ends a race or postcard on screen; a result or nothing stays.
    void stopRacePlayback();

    // --- The race side (ShellRace.cpp) ----------------------------------------------------------
    // The race commands, the playback, the result and its cues live in the flow; the model
    // is its host. The operations below forward to it.
    RacerRaceFlow& raceFlow() const { return *raceFlow_; }
    // The sounds of this model's playbacks, which hold them weakly.
    std::weak_ptr<RacePlaybackSound> playbackSound() const { return playbackSound_; }
    void startRace(const std::optional<RavuzUzov::Uuid>& profileID);
    void openActiveRace(const std::optional<RavuzUzov::Uuid>& profileID);
    void completeRace(const RavuzUzov::Uuid& raceID, const RavuzUzov::Uuid& profileID);
    void settleRace(const RavuzUzov::Uuid& raceID, const RavuzUzov::Uuid& profileID);
    void leaveRace();
    void playResultCues();
    // When a postcard replay is on screen: ends it, shows the sticker book's postcards.
    void closePostcardReplay();
    // The renderer of a race scene: the factory's when one is set, else the scene renderer.
    std::unique_ptr<RacerRendering::RaceRenderer> makeRaceRenderer(const RacerRendering::RaceSceneSetup& setup) const;
    // The captured race of the current racer, or null.
    const RacerStorage::SavedRace* activeRace() const;
    RaceReadiness raceReadiness() const;
    std::optional<ShowdownPreview> nextShowdownPreview() const;
    // The rival the current racer meets at its next showdown, from the season book; none
    // without a racer or catalogue, or when the lookup fails.
    std::optional<RavuzUzov::RaceParticipant> zeroMachine() const;
    // The machine Zarov Edur is shown driving at an event, as the race flow names it.
    AgentZeroMachine agentZeroMachine(const std::string& eventID,
                                      const std::optional<RavuzUzov::RaceParticipant>& rival) const;

    // The confirmation sheet's review (RaceConfirmationActions holds the button rules; the
    // sheet's own state is raceConfirmation()).
    std::optional<RaceStartReview> raceStartReview(const std::optional<RavuzUzov::Uuid>& profileID) const;
    bool isReviewCurrent(const RaceStartReview& review);
    bool confirmStart(const RaceStartReview& review);
    std::optional<RaceStartReview> raceAgainReview(const std::optional<RavuzUzov::Uuid>& profileID);

    // For QML: the same operations on the current racer or on profile ID text.
    Q_INVOKABLE void openActiveRace();
    Q_INVOKABLE void leaveRaceScreens() { leaveRace(); }
    Q_INVOKABLE void settleShownResult();
    Q_INVOKABLE void playShowdownChallenge();
    QString raceNoteText() const;
    QVariantMap pendingRaceStartMap() const;
    QVariantMap pendingRaceSettleMap() const;
    QString racePresentationKindText() const;
    RacerRacePlayback* racePlayback() const;
    QQuickItem* raceSceneItem() const;
    QString raceReadinessText() const;
    double starterPriceUnits() const;

    // --- Profile actions -------------------------------------------------------------------
    // The one pattern of every change a screen asks of the saved racers: the operation, a
    // reload, and on failure a log line, a second reload and one sentence in `error`.
    void perform(const std::function<void()>& operation);
    // The given racer when it is the current one; the session's error of a stale revision
    // otherwise.
    RavuzUzov::Uuid requireCurrentProfile(const std::optional<RavuzUzov::Uuid>& profileID) const;
    // The sentence for a failed action: a session error's by its kind, any other the general one.
    std::string errorMessage(const std::exception& error) const;

    void savePreferences(const RacerStorage::ProfilePreferences& preferences,
                         const std::optional<RavuzUzov::Uuid>& profileID);
    void selectProfile(const std::optional<RavuzUzov::Uuid>& profileID);
    void completeIntro();
    void setSavingsGoal(const std::optional<std::string>& vehicleID, const std::optional<RavuzUzov::Uuid>& profileID);
    void performGarageCommand(const std::string& vehicleID, const std::optional<RavuzUzov::Uuid>& profileID);
    void setAvatarSymbol(const std::string& symbol, const std::optional<RavuzUzov::Uuid>& profileID);

    // --- Grown-up profile actions ------------------------------------------------------------
    void createProfile(const std::string& name, const std::string& avatar, RavuzUzov::AgeBand ageBand,
                       const RacerStorage::AdultGrant& grant);
    void updateIdentity(const std::string& name, const std::string& avatar,
                        const std::optional<RavuzUzov::Uuid>& profileID, const RacerStorage::AdultGrant& grant);
    void saveMathLimits(RavuzUzov::AgeBand ageBand, std::int64_t multiplier,
                        const std::set<RavuzUzov::PracticeSelection>& allowedSelections,
                        const std::optional<RavuzUzov::Uuid>& profileID, const RacerStorage::AdultGrant& grant);
    void deleteProfile(const std::optional<RavuzUzov::Uuid>& profileID, const RacerStorage::AdultGrant& grant);
    // A uniformly drawn practice seed in 1 … 2^64 − 1 from `seedRandom`.
    std::uint64_t drawPracticeSeed() const;

    // --- Meter, event and vehicle texts --------------------------------------------------------
    bool isMeterFull() const;
    // How many first-try answers of each level fill the meter, for multiplier q (quarter
    // units); empty outside 2 … 12.
    std::string meterExplanation(std::int64_t multiplier) const;
    std::optional<RavuzUzov::AssignedEvent> nextEvent() const;
    std::optional<RavuzUzov::CourseDefinition> nextEventCourse() const;
    std::string nextEventName() const;
    std::string vehicleName(const std::string& vehicleID) const;
    // The trophy room's lists over the current racer, catalogue and edition: a shelf per course
    // style with a slot per tier, and the newest settled races, at most `limit`.
    std::vector<TrophyShelf> trophyShelves() const;
    std::vector<RecentRaceRow> recentRaces(std::int64_t limit) const;

    // --- Reads of the looks and collections screens -------------------------------------------
    // The looks model's: the current racer's cosmetic of a profile slot (try-on included),
    // another racer's, and a cosmetic's name in the edition.
    std::optional<RavuzUzov::CosmeticDefinition> profileCosmetic(RavuzUzov::CosmeticSlot slot) const;
    std::optional<RavuzUzov::CosmeticDefinition> cosmetic(RavuzUzov::CosmeticSlot slot,
                                                          const RacerStorage::ProfileState& racer) const;
    std::string cosmeticName(const std::string& id) const;
    // Read the racers' local metadata through the session; a failure keeps the field. The
    // experience record merges the record held before a store change when one is given.
    void refreshExperienceMetadata(const std::optional<RacerStorage::LocalExperienceMetadata>& previous);
    void reloadSeasonMetadata(const std::optional<RacerStorage::LocalSeasonMetadata>& previous);
    // With the plates hidden before a store switch, those of racers still listed are kept.
    void reloadCustomizeMetadata(const std::optional<std::set<RavuzUzov::Uuid>>& previous);

    // --- The garage's tabs ----------------------------------------------------------------------
    // Shows the tab of that raw value ("vehicles", "customize", "pitStop") unless it shows
    // already; a change clears both try-ons and the customize note. Silent.
    Q_INVOKABLE void selectGarageTab(const QString& tab);

signals:
    void routeChanged();
    void profilesChanged();
    void profileChanged();
    void introCompletedChanged();
    void loadStateChanged();
    void noticeChanged();
    void errorChanged();
    void syncNoticeChanged();
    void grownUpsRequestChanged();
    void incomingFileChanged();
    void contentChanged();
    void sessionChanged();
    void storeChanged();
    // The open store's `backupWarning` turned on or off.
    void backupWarningChanged();
    void syncChanged();
    void pendingRaceStartChanged();
    void pendingRaceSettleChanged();
    void raceNoteChanged();
    void isRaceBusyChanged();
    void accountChanged();
    void ourAppsChanged();
    void rootChanged();
    void scopeChanged();
    void attemptedStoreDirectoryChanged();
    void racePresentationChanged();
    // Anything the race readiness or the next showdown is read from may have changed.
    void raceStateChanged();

private:
    // Builds the race side; called once by the constructor.
    void attachRaceSide();
    // `setProfiles` and `setProfile` from states the model does not own: a racer is copied
    // only where it differs from the one held, into the held one's storage, and the signal
    // goes out only on a change.
    void refreshProfiles(const std::vector<const RacerStorage::ProfileState*>& states);
    void refreshProfile(const RacerStorage::ProfileState& state);

    template <class T>
    void assign(T& slot, T value, void (RacerShellModel::*changed)()) {
        if (slot == value) return;
        slot = std::move(value);
        emit(this->*changed)();
    }
    template <class T>
    void assignAlways(T& slot, T value, void (RacerShellModel::*changed)()) {
        slot = std::move(value);
        emit(this->*changed)();
    }

    const RavuzUzov::RacerTheme theme_;
    SupportRequests* supportRequests_;  // a child of this model
    std::unique_ptr<RacerStorage::AdultAccessController> access_;
    RacerRoute route_{RacerRoute::home};
    std::vector<RacerStorage::ProfileState> profiles_;
    std::optional<RacerStorage::ProfileState> profile_;
    bool introCompleted_{false};
    LoadState loadState_;
    std::optional<std::string> notice_;
    std::optional<std::string> error_;
    std::optional<std::string> syncNotice_;
    std::optional<RacerAdultPage> grownUpsRequest_;
    std::optional<RacerIncomingFile> incomingFile_;
    std::optional<RavuzUzov::GameContent> content_;
    std::shared_ptr<RacerStorage::RacerProfileSession> session_;
    std::shared_ptr<RacerStorage::RacerStore> store_;
    std::shared_ptr<RacerStorage::RacerSyncController> sync_;
    std::shared_ptr<RacerAccount> account_;
    bool accountConfigurationFailed_ = false;
    // Forwards what the account says to the grown-ups area.
    QMetaObject::Connection accountModelChanged_;
    QMetaObject::Connection syncStatusesChanged_;
    std::shared_ptr<OrreryPromo::PromoModel> ourApps_;
    std::optional<std::filesystem::path> root_;
    std::optional<RacerStorage::CloudScope> scope_;
    std::optional<std::filesystem::path> attemptedStoreDirectory_;
    RacePresentation racePresentation_;
    std::unique_ptr<RacerSoundHost> sound_;
    // The feature models over their hosts; each model goes before its host.
    std::unique_ptr<ShellPracticeHost> practiceHost_;
    std::unique_ptr<PracticeModel> practice_;
    std::unique_ptr<ShellGarageHost> garageHost_;
    std::unique_ptr<GarageModel> garage_;
    std::unique_ptr<ShellItemsHost> itemsHost_;
    std::unique_ptr<ItemsModel> items_;
    std::unique_ptr<ShellLooksHost> looksHost_;
    std::unique_ptr<LooksModel> looks_;
    std::unique_ptr<ShellCollectionsHost> collectionsHost_;
    std::unique_ptr<CollectionsModel> collections_;
    std::unique_ptr<ShellHomeHost> homeHost_;
    std::unique_ptr<HomeModel> home_;
    std::unique_ptr<ShellGrownUpsHost> grownUpsHost_;
    std::unique_ptr<GrownUpsModel> grownUps_;
    std::unique_ptr<ShellSyncViewsHost> syncViewsHost_;
    std::unique_ptr<RacerSyncViews::SyncViewsModel> syncViews_;
    std::unique_ptr<ShellFilesHost> filesHost_;
    std::unique_ptr<FilesModel> files_;
    // The race side (ShellRace.cpp): the playback's sounds over the sound host's audio, the
    // flow's host over this model, the flow, what the race screens read over both, and the
    // confirmation sheet's review. Destroyed in reverse, the confirmation first.
    std::shared_ptr<RacePlaybackSound> playbackSound_;
    std::unique_ptr<ShellRaceHost> raceHost_;
    std::unique_ptr<RacerRaceFlow> raceFlow_;
    std::unique_ptr<RaceScreensModel> raceScreens_;
    std::unique_ptr<RaceConfirmationModel> raceConfirmation_;
};

}  // namespace RacerUI
