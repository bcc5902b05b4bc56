#pragma once
// The season's and the sticker book's state: the racers' local season metadata, the season
// start and cup roll-ups to show, the sticker book's tab and page, the album page, the
// racers' local sticker metadata and the sticker moment on screen. It answers the season rules
// and names (Seasons), the sticker book (StickerBook) and the upgrade, Turbo and class rules
// (UpgradeRules) over its host's catalogue and racer, makes the season start and roll-ups of a
// won showdown, and runs the sticker moments. It opens the sticker book on a tab, pages the
// postcard album, words its postcards, takes a postcard out and plays one again.
//
// The shell model owns one for its life. Main thread only. Observed fields notify only real
// changes: a value equal to the stored one is stored without a signal.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "RacerStorage/Profile/LocalStickerMetadata.h"
#include "RacerStorage/Store/LocalSeasonMetadata.h"
#include "RacerUI/Collections/ClassProgress.h"
#include "RacerUI/Collections/CollectionsHost.h"
#include "RacerStorage/Profile/SavedRace.h"
#include "RacerUI/Collections/CabinetCups.h"
#include "RacerUI/Collections/PostcardAlbum.h"
#include "RacerUI/Collections/RollupEvent.h"
#include "RacerUI/Collections/SeasonStartEvent.h"
#include "RacerUI/Collections/Seasons.h"
#include "RacerUI/Collections/StickerBook.h"
#include "RacerUI/Collections/StickerBookTab.h"
#include "RacerUI/Collections/StickerMoment.h"
#include "RacerUI/Collections/TrophyRoom.h"
#include "RacerUI/Collections/UpgradeRules.h"

namespace RacerUI {

class CollectionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the collections model.")
    // {owned, total, vehicleClass} of classProgress, undefined while there is none.
    Q_PROPERTY(QVariant classProgress READ classProgressValue NOTIFY upgradesChanged)
    // The key of the sticker moment to show now ("" for none), and a count raised whenever
    // that moment changes, also when a closed moment is followed by an equal one: the peel
    // makes a new card for each raise.
    Q_PROPERTY(QString stickerMomentKey READ stickerMomentKeyText NOTIFY stickerMomentChanged)
    Q_PROPERTY(int stickerMomentRevision READ stickerMomentRevision NOTIFY stickerMomentChanged)
    // namedTopCups for the cup art, read again when the catalogue or the racer changes.
    Q_PROPERTY(int namedTopCups READ namedTopCupsValue NOTIFY upgradesChanged)

public:
    // The host outlives the model.
    explicit CollectionsModel(CollectionsHost& host, QObject* parent = nullptr);

    CollectionsHost& host() const { return host_; }

    // --- Observed fields -----------------------------------------------------------------
    const RacerStorage::LocalSeasonMetadata& seasonMetadata() const { return seasonMetadata_; }
    void setSeasonMetadata(RacerStorage::LocalSeasonMetadata value);
    const std::optional<SeasonStartEvent>& seasonStart() const { return seasonStart_; }
    void setSeasonStart(std::optional<SeasonStartEvent> value);
    const std::vector<RollupEvent>& rollups() const { return rollups_; }
    void setRollups(std::vector<RollupEvent> value);
    const StickerBookTab& stickerBookTab() const { return stickerBookTab_; }
    void setStickerBookTab(StickerBookTab value);
    const RavuzUzov::StickerPage& stickerPage() const { return stickerPage_; }
    void setStickerPage(RavuzUzov::StickerPage value);
    const std::int64_t& albumPageIndex() const { return albumPageIndex_; }
    void setAlbumPageIndex(std::int64_t value);
    const RacerStorage::LocalStickerMetadata& stickerMetadata() const { return stickerMetadata_; }
    void setStickerMetadata(RacerStorage::LocalStickerMetadata value);
    const std::optional<StickerMoment>& stickerPeelShowing() const { return stickerPeelShowing_; }
    void setStickerPeelShowing(std::optional<StickerMoment> value);

    // --- Operations --------------------------------------------------------------------------
    // Called by the shell when the current racer changed: the previous racer's season start
    // and roll-ups close with it.
    void currentRacerChanged();
    // Called by the shell when the catalogue or the current racer changed: every upgrade
    // answer may have changed with them.
    void gameChanged();

    // --- Seasons, cups and roll-ups ------------------------------------------------------------
    // Read afresh from the host at each call and never announced: readers recompute when the
    // shell's racer, catalogue or season metadata change.
    // The catalogue's season rules; the standard ones without a catalogue or its depth half.
    RavuzUzov::SeasonRules seasonRules() const;
    // The current racer's next showdown (season 1, showdown 1 without a racer).
    SeasonSpot seasonPosition() const;
    // The edition's presentation; none without a catalogue, its depth half or an entry.
    std::optional<RavuzUzov::DepthThemePresentation> themePresentation() const;
    // How many seasons' top cups have names of their own: 1 without a presentation.
    std::int64_t namedTopCups() const;
    int namedTopCupsValue() const { return static_cast<int>(std::clamp<std::int64_t>(namedTopCups(), 0, 1 << 20)); }
    RavuzUzov::RacerTheme theme() const { return host_.theme(); }
    // The roll-ups of the race `raceID` of the current racer, in order; none without a racer.
    std::vector<RollupEvent> rollupsOf(const RavuzUzov::Uuid& raceID) const;
    std::string cupName(const RavuzUzov::CupKind& cup) const;
    // The course name in the look of that season.
    std::string seasonCourseName(const std::string& courseName, std::int64_t season) const;
    std::string showdownTitle(std::int64_t season, std::int64_t showdown, const std::string& courseName) const;
    std::string rollupText(const RollupEvent::Shelf& shelf, std::int64_t value) const;
    // The current racer's cups as the trophy room shows them.
    CabinetCups cupCabinet() const;
    // After a race of the racer `profileID` was settled: when it is the current racer's won
    // showdown, sets the season start and the roll-ups it makes that this device has not shown,
    // marks them in the season metadata and saves it. Earlier events stay when none is made.
    void raceEvents(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID);
    // Writes the season metadata through the host.
    void persistSeasonMetadata() { host_.saveSeasonMetadata(seasonMetadata_); }

    // --- The trophy room -----------------------------------------------------------------------
    // Read afresh from the host at each call; trophyRoomChanged says when to read again.
    // Everything the room shows: its shelves, the newest six races, the cups and the record.
    TrophyRoomValues trophyRoom() const;
    // The course of the trophy the shown result just awarded the current racer.
    std::optional<std::string> newTrophyCourseID() const;
    // Whether the current racer asks for reduced motion (false without a racer).
    bool racerReducedMotion() const;
    // The racer's cabinet look the shelves are drawn in; none when nothing is equipped.
    std::optional<RavuzUzov::CosmeticDefinition> cabinetCosmetic() const { return host_.cabinetCosmetic(); }
    // Called by the shell when the racer, the catalogue or the race presentation changed.
    void trophyRoomInputsChanged() { emit trophyRoomChanged(); }

    // --- The sticker book ----------------------------------------------------------------------
    // Read afresh from the host's edition, catalogue and racer at each call; nothing is kept.
    // Readers recompute when the shell's racer or catalogue, or the sticker page, change.
    StickerBook stickerBook() const;
    const std::vector<RavuzUzov::StickerDefinition>& stickerDefinitions() const;
    std::vector<StickerCell> stickerCells(RavuzUzov::StickerPage page) const;
    StickerCell stickerCell(const RavuzUzov::StickerDefinition& sticker, std::int64_t rung,
                            std::optional<RavuzUzov::Timestamp> earned) const;
    std::string stickerGoalText(std::string_view text, std::int64_t rung) const;
    // Earned at the racer's date for the ID, else now.
    std::optional<StickerCell> stickerCell(std::string_view earnedID) const;
    std::string stickerMomentSentence(const StickerMoment& moment) const;
    std::string stickerPageTitle(RavuzUzov::StickerPage page) const;

    // --- Sticker moments -------------------------------------------------------------------
    // The current racer's moment to show now: the one showing, else a catch-up, else a peel
    // of the first three waiting IDs; none without a racer. A showing moment of another racer
    // is passed over.
    std::optional<StickerMoment> pendingStickerMoment() const;
    // A card came on screen with `moment`: unless it already shows, it shows, what it shows
    // leaves the queue, the queue is saved and the purchase cue plays.
    void showStickerMoment(const StickerMoment& moment);
    // Its time is up or its card went away: it stops showing unless a newer one shows.
    void closeStickerMoment(const StickerMoment& moment);
    // The stickers a moment's card shows: a peel's own, or the first four the racer has in
    // book order for a catch-up; IDs without a sticker are left out.
    std::vector<StickerCell> stickerMomentCells(const StickerMoment& moment) const;
    QString stickerMomentKeyText() const { return stickerMomentKey_; }
    int stickerMomentRevision() const { return stickerMomentRevision_; }

    // --- The sticker book's tabs and the postcard album ---------------------------------------
    // Shows the sticker book on `tab`: the tab, then the route, each only when it differs.
    void openStickerBook(StickerBookTab tab);
    // The current racer's album: its paging, the postcards of a page (newest first, the page
    // clamped) and the one with an ID. Read afresh at each call.
    AlbumPaging albumPaging() const;
    std::vector<const RacerStorage::Postcard*> albumPostcards(std::int64_t page) const;
    const RacerStorage::Postcard* postcard(const RavuzUzov::Uuid& id) const;
    // The pager's buttons: a page down (not below the first), a page up (not past the last).
    void showPreviousAlbumPage();
    void showNextAlbumPage();
    // A postcard's words: the course's name in the edition, the day in the current locale and
    // time zone, the result, the spoken caption and the take-out question's message.
    std::string postcardCourseName(const RacerStorage::Postcard& postcard) const;
    std::string postcardDateText(const RacerStorage::Postcard& postcard) const;
    std::string postcardCaption(const RacerStorage::Postcard& postcard) const;
    std::string postcardRemovalMessage(const RacerStorage::Postcard& postcard) const;
    // Takes a postcard out of the current racer's album through the shell's action path, then
    // holds the album page within the album as it now stands. Nothing without a racer.
    void removePostcard(const RavuzUzov::Uuid& id);
    // The player's vehicle as the postcard keeps it: the stored cosmetics the catalogue still
    // holds, the number and Shine of that day, the racer's name on the plate unless hidden.
    RacerRendering::RaceVehicleLook postcardVehicleLook(const RacerStorage::Postcard& postcard) const;
    // Plays a postcard's race again on the race screen. A postcard this build cannot play
    // leaves everything as it is and says so in the shell's error; without a racer, a
    // catalogue or that postcard nothing happens.
    void playPostcard(const RavuzUzov::Uuid& id);
    static constexpr const char* postcardCannotPlay = "This postcard can't play on this version of the game.";

    // --- Upgrade levels, Turbo and class progress ---------------------------------------------
    // Read afresh from the host's catalogue and racer at each call; nothing is kept.
    UpgradeRules upgradeRules() const { return UpgradeRules(host_.content(), host_.currentProfile()); }
    const RavuzUzov::GarageVehicle* garageVehicle(std::string_view vehicleID) const;
    std::int64_t maximumUpgradeLevel(std::string_view vehicleID) const;
    bool hasGoldCup() const;
    std::int64_t unlockedMaximumLevel(std::string_view vehicleID) const;
    bool levelNeedsGoldCup(std::string_view vehicleID, std::int64_t level) const;
    std::optional<std::int64_t> upgradePrice(std::string_view vehicleID, std::int64_t level) const;
    std::string upgradeLevelLabel(std::string_view vehicleID, std::int64_t level) const;
    std::string upgradeTitle(RavuzUzov::VehicleCharacteristic characteristic, std::string_view vehicleID,
                             std::int64_t level) const;
    std::optional<std::string> turboHint(const std::optional<std::string>& vehicleID,
                                         std::span<const RavuzUzov::VehicleCharacteristic> stats) const;
    bool isClassOpen(RavuzUzov::VehicleClass vehicleClass) const;
    bool isLegendOpen() const;
    bool isProOpen() const;
    std::optional<ClassProgress> classProgress() const;
    std::int64_t upgradeLevelTotals() const;
    std::optional<TurboLevelTotals> turboLevelTotals() const;
    std::optional<std::int64_t> goalTurboPrice() const;
    // The class-progress card's caption in the host's edition.
    std::string classProgressCaption(const ClassProgress& progress) const;
    QVariant classProgressValue() const;

signals:
    // The catalogue or the racer changed: the upgrade answers are to be read again.
    void upgradesChanged();
    // The same change, for the sticker book's pages and the album.
    void bookChanged();
    void seasonMetadataChanged();
    void seasonStartChanged();
    void rollupsChanged();
    void stickerBookTabChanged();
    void stickerPageChanged();
    void albumPageIndexChanged();
    void stickerMetadataChanged();
    void stickerPeelShowingChanged();
    void stickerMomentChanged();
    // The racer, the catalogue or the race on screen changed: the trophy room reads again.
    void trophyRoomChanged();

private:
    template <class T>
    void assign(T& slot, T value, void (CollectionsModel::*changed)()) {
        if (slot == value) return;
        slot = std::move(value);
        emit(this->*changed)();
    }

    // Raises the revision when the moment to show differs from the last one seen, or always
    // after a close that ended the showing moment.
    void refreshStickerMoment(bool closed = false);

    CollectionsHost& host_;
    RacerStorage::LocalSeasonMetadata seasonMetadata_;
    std::optional<SeasonStartEvent> seasonStart_;
    std::vector<RollupEvent> rollups_;
    StickerBookTab stickerBookTab_{StickerBookTab::stickers};
    RavuzUzov::StickerPage stickerPage_{RavuzUzov::StickerPage::math};
    std::int64_t albumPageIndex_{0};
    RacerStorage::LocalStickerMetadata stickerMetadata_;
    std::optional<StickerMoment> stickerPeelShowing_;
    std::optional<StickerMoment> seenStickerMoment_;
    QString stickerMomentKey_;
    int stickerMomentRevision_{0};
};

}  // namespace RacerUI
