/*
 * Keeps the changing state of the collections (season memory, roll-ups, sticker queue, open tab
 * and pages) and answers questions about books, album, cups and upgrades. The racer and the
 * catalogue are not kept here: methods read them from the host when called, and most hand them to
 * free functions of the same name. Setters announce changes through signals, and the two sticker
 * signals lead back into refreshStickerMoment, which works out the moment to offer. A won race
 * enters through raceEvents, which fills the season start and roll-ups and saves the season
 * memory. Many host answers may be null, so the methods choose a fallback before using them.
 */
#include "RacerUI/Collections/CollectionsModel.h"

#include <algorithm>

#include <QVariantMap>

#include "RacerRendering/RacePresentation/RaceCameraMode.h"
#include "RacerRendering/RacePresentation/RaceLook.h"
#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"
#include "RavuzUzov/Race/RaceSimulation.h"
#include "RacerUI/Collections/ClassProgressCard.h"
#include "RacerUI/Kit/GroupedNumberText.h"
#include "RacerUI/Kit/QtText.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace RacerUI {

// The host is held by reference and must outlive the model.
CollectionsModel::CollectionsModel(CollectionsHost& host, QObject* parent) : QObject(parent), host_(host) {
    // pendingStickerMoment depends on both the queue and the peel on show, so a change to either
    // works the offered moment out again.
    connect(this, &CollectionsModel::stickerMetadataChanged, this, [this] { refreshStickerMoment(); });
    connect(this, &CollectionsModel::stickerPeelShowingChanged, this, [this] { refreshStickerMoment(); });
}

// The season start and roll-ups come from one racer's win and must not greet the next racer. The
// sticker queue stays, because its entries are kept by profile ID.
void CollectionsModel::currentRacerChanged() {
    setSeasonStart(std::nullopt);
    setRollups({});
}

// For changes in the host's racer or catalogue, which pass through no setter here. Values computed
// on each call have to be announced by hand, and the sticker moment has to be worked out again
// because it depends on who is racing.
void CollectionsModel::gameChanged() {
    emit upgradesChanged();
    emit bookChanged();
    refreshStickerMoment();
}

// --- The sticker book --------------------------------------------------------------------------

StickerBook CollectionsModel::stickerBook() const {
    // Built for each call from the host's present theme, catalogue and racer, so a book is best
    // used at once and not kept across a reload. The catalogue and racer pointers may be null.
    return StickerBook(host_.theme(), host_.content(), host_.currentProfile(), GroupedNumberWriter());
}

const std::vector<RavuzUzov::StickerDefinition>& CollectionsModel::stickerDefinitions() const {
    // The book keeps no state: the list lives in the host's catalogue.
    return stickerBook().definitions();
}

std::vector<StickerCell> CollectionsModel::stickerCells(RavuzUzov::StickerPage page) const {
    return stickerBook().cells(page);
}

StickerCell CollectionsModel::stickerCell(const RavuzUzov::StickerDefinition& sticker, std::int64_t rung,
                                          std::optional<RavuzUzov::Timestamp> earned) const {
    return stickerBook().cell(sticker, rung, earned);
}

std::string CollectionsModel::stickerGoalText(std::string_view text, std::int64_t rung) const {
    return stickerBook().goalText(text, rung);
}

std::optional<StickerCell> CollectionsModel::stickerCell(std::string_view earnedID) const {
    return stickerBook().cell(earnedID, RavuzUzov::SystemClock::shared().now());
}

std::string CollectionsModel::stickerMomentSentence(const StickerMoment& moment) const {
    return stickerBook().momentSentence(moment, RavuzUzov::SystemClock::shared().now());
}

std::string CollectionsModel::stickerPageTitle(RavuzUzov::StickerPage page) const {
    // The qualifier is needed: inside this member the bare name would find the member itself and
    // hide the free function. The same holds for the other RacerUI:: calls below.
    return RacerUI::stickerPageTitle(page, host_.theme());
}

// --- The sticker book's tabs and the postcard album ----------------------------------------

void CollectionsModel::openStickerBook(StickerBookTab tab) {
    // The tab is set before the screen is asked for, so the book opens on the wanted tab and does
    // not switch after it appears.
    setStickerBookTab(tab);
    host_.showStickerBook();
}

AlbumPaging CollectionsModel::albumPaging() const {
    const auto* racer = host_.currentProfile();
    // Without a racer the album counts as empty.
    return RacerUI::albumPaging(racer ? racer->album.size() : 0);
}

std::vector<const RacerStorage::Postcard*> CollectionsModel::albumPostcards(std::int64_t page) const {
    return RacerUI::albumPostcards(host_.currentProfile(), page);
}

// The pointer leads into the current racer's album and lasts only as long as that album is left
// alone. Don't hold it across an album command, which reloads the racer. Null without a racer or
// when no card has the ID.
const RacerStorage::Postcard* CollectionsModel::postcard(const RavuzUzov::Uuid& id) const {
    const auto* racer = host_.currentProfile();
    if (!racer) return nullptr;
    const auto found = std::find_if(racer->album.begin(), racer->album.end(),
                                    [&](const RacerStorage::Postcard& card) { return card.id == id; });
    return found == racer->album.end() ? nullptr : &*found;
}

// Stops at the first page.
void CollectionsModel::showPreviousAlbumPage() { setAlbumPageIndex(std::max<std::int64_t>(albumPageIndex_ - 1, 0)); }

void CollectionsModel::showNextAlbumPage() {
    // The last page is worked out from the album as it is now: at index 2 with a last index of 2,
    // the index stays 2.
    setAlbumPageIndex(std::min(albumPageIndex_ + 1, albumPaging().lastPageIndex));
}

std::string CollectionsModel::postcardCourseName(const RacerStorage::Postcard& postcard) const {
    return host_.courseName(postcard.courseID);
}

std::string CollectionsModel::postcardDateText(const RacerStorage::Postcard& postcard) const {
    // Uses the application's default locale by name, such as "en_US".
    return RacerUI::postcardDateText(postcard.takenAt, QLocale().name().toStdString());
}

std::string CollectionsModel::postcardCaption(const RacerStorage::Postcard& postcard) const {
    return RacerUI::postcardCaption(postcardCourseName(postcard), postcardDateText(postcard), postcardResultText(postcard),
                                    host_.vehicleName(postcard.player.vehicleID));
}

std::string CollectionsModel::postcardRemovalMessage(const RacerStorage::Postcard& postcard) const {
    // Course and date come from the same helpers as in the caption, so the question names the card
    // with the words the child sees under it.
    return RacerUI::postcardRemovalMessage(postcardCourseName(postcard), postcardDateText(postcard));
}

// Removes a card through the host, then pulls the open page back inside the album. If the card was
// alone on page index 3, the last index falls to 2 and the open page follows it.
void CollectionsModel::removePostcard(const RavuzUzov::Uuid& id) {
    const auto* racer = host_.currentProfile();
    if (!racer) return;
    // Copied out because the command reloads the racer, after which the racer pointer may no
    // longer be valid.
    const RavuzUzov::Uuid profileID = racer->id;
    host_.performAlbumCommand(RacerStorage::ProfileCommand::RemovePostcard{id}, profileID);
    // After the reload, whether the command went through or not.
    setAlbumPageIndex(std::min(albumPageIndex_, albumPaging().lastPageIndex));
}

RacerRendering::RaceVehicleLook CollectionsModel::postcardVehicleLook(const RacerStorage::Postcard& postcard) const {
    const auto* content = host_.content();
    // Without a catalogue no stored cosmetic resolves.
    const RacerStorage::CosmeticLook look = content ? postcard.look(*content) : RacerStorage::CosmeticLook{};
    return host_.raceVehicleLook(look, postcard.shine);
}

// Plays a postcard by running its race again from the stored setup, then dressing the result with
// the season look, the rival's body and the player's stored cosmetics. Does nothing without a
// racer, a catalogue or the card. The simulation comes before anything is presented, so a failure
// leaves the race screen as it was.
void CollectionsModel::playPostcard(const RavuzUzov::Uuid& id) {
    const auto* racer = host_.currentProfile();
    const auto* content = host_.content();
    if (!racer || !content) return;
    // Both this pointer and the racer are read until the last line, so no step in between may
    // reload the profile.
    const RacerStorage::Postcard* card = postcard(id);
    if (!card) return;
    RavuzUzov::RaceAttempt attempt;
    std::optional<RavuzUzov::RaceSimulationResult> result;
    // Restoring the setup and running it are guarded together: an exception from either ends in
    // the same sentence for the child. The attempt and result are declared outside because the
    // steps after the block need them.
    try {
        attempt = card->raceSetup(*content);
        result = RavuzUzov::RaceSimulation::run(attempt);
    } catch (const std::exception&) {
        host_.setError(std::string(postcardCannotPlay));
        return;
    }

    // The look of the season the postcard was taken in.
    const std::int64_t perSeason = seasonRules().showdownsPerSeason;
    // Seasons count from 1. With 4 showdowns per season, 0 to 3 wins give season 1, 4 wins give
    // season 2 and 9 wins give season 3. A negative count is taken as 0, and a rule below 1 means
    // season 1, which also avoids dividing by zero.
    const std::int64_t season = perSeason < 1 ? 1 : std::max<std::int64_t>(card->winsAtStart, 0) / perSeason + 1;
    const auto presentation = themePresentation();
    // Without a theme presentation the race is shown in the "day" look.
    const auto look = RacerRendering::raceLookOrDay(presentation ? presentation->look(season) : "day");

    // The rival as the live race showed it: a machine of the season book in its own body,
    // else the machine Zarov Edur drives at the event. A postcard keeps the rival's vehicle
    // but not where it came from, so the book is asked for the postcard's season.
    const bool fromBook = content->depth && content->depth->bookSeason(season).has_value();
    // The two sources differ in kind: a book rival is found by its vehicle ID, reduced to its art
    // ID, while otherwise the host is asked by event ID. Both give a name that racerVehicleBody
    // turns into a body.
    const std::string rivalSource = fromBook ? RacerRendering::VehicleArtIdentity::artVehicleID(attempt.rival.vehicleID)
                                             : host_.zeroMachineBody(attempt.eventID);

    // The timeline must exist before the scene setup, which is built from it.
    RacerRendering::RacePresentationTimeline timeline(*result, RacerRendering::RacePresentationTimeline::defaultCountdown);
    auto setup = RacerRendering::RaceSceneSetup::forRace(host_.theme(), timeline,
                                                         RavuzUzov::courseStyleForCourseID(attempt.course.id),
                                                         RacerRendering::racerVehicleBody(rivalSource), std::nullopt,
                                                         RacerRendering::currentRaceCameraMode(), look);
    // Set after forRace, so the player appears in the cosmetics and Shine stored with the postcard
    // and not in the look the setup came with.
    setup.playerLook = postcardVehicleLook(*card);
    // The timeline is moved away only here, once the setup has been built from it. The racer and
    // card IDs go along to tie the replay to its postcard.
    host_.presentPostcardReplay(PostcardReplay{racer->id, card->id, std::move(timeline), std::move(setup),
                                               RacerRendering::racerVehicleBody(attempt.player.vehicleID)});
}

// --- Sticker moments -------------------------------------------------------------------------

std::optional<StickerMoment> CollectionsModel::pendingStickerMoment() const {
    // Chooses one moment in a fixed order: the one already on show, then a catch-up, then a peel
    // of waiting stickers. A racer with a catch-up and five waiting stickers is offered the
    // catch-up first. This only looks; the queue changes in showStickerMoment.
    const auto* profile = host_.currentProfile();
    if (!profile) return std::nullopt;
    // A moment left on show for another racer is passed over, so after a switch the new racer's
    // own queue counts.
    if (stickerPeelShowing_ && stickerPeelShowing_->profileID == profile->id) return stickerPeelShowing_;
    if (const auto found = stickerMetadata_.catchUps.find(profile->id); found != stickerMetadata_.catchUps.end()) {
        return StickerMoment{profile->id, StickerMoment::CatchUp{found->second}};
    }
    const auto waiting = stickerMetadata_.waiting.find(profile->id);
    if (waiting == stickerMetadata_.waiting.end() || waiting->second.empty()) return std::nullopt;
    const auto& ids = waiting->second;
    // At most three stickers share a peel. Five waiting IDs make a peel of the first three, and
    // once those have been shown and closed, the other two follow.
    const auto shown = std::min<std::size_t>(ids.size(), 3);
    return StickerMoment{profile->id,
                         StickerMoment::Peel{std::vector<std::string>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(shown))}};
}

// Puts a moment on show and takes it out of the queue at that point, not when it closes. The saved
// queue therefore no longer holds what the child is looking at.
void CollectionsModel::showStickerMoment(const StickerMoment& moment) {
    // A repeated call for the moment on show ends here, so the cue sounds once and the queue is
    // not saved again.
    if (stickerPeelShowing_ == moment) return;
    // Edited as a copy, so the queue changes in one assignment and observers never see it half
    // edited.
    auto metadata = stickerMetadata_;
    if (const auto* peel = std::get_if<StickerMoment::Peel>(&moment.kind)) {
        if (const auto waiting = metadata.waiting.find(moment.profileID); waiting != metadata.waiting.end()) {
            // Only the IDs in this peel go. Stickers beyond the first three, or queued since the
            // peel was made, keep waiting.
            std::erase_if(waiting->second, [&](const std::string& id) {
                return std::find(peel->ids.begin(), peel->ids.end(), id) != peel->ids.end();
            });
        }
    } else {
        // A catch-up leaves the waiting list alone, so those stickers are offered afterwards.
        metadata.catchUps.erase(moment.profileID);
    }
    // Looked up again because either branch may have come here. A racer whose list has run empty
    // loses the entry, so no empty lists are stored.
    if (const auto waiting = metadata.waiting.find(moment.profileID);
        waiting != metadata.waiting.end() && waiting->second.empty()) {
        metadata.waiting.erase(waiting);
    }
    // Showing first, so the queue's change never offers the moment it already holds.
    setStickerPeelShowing(moment);
    // The signal raised here runs refreshStickerMoment, which now finds the moment on show and so
    // has nothing new to offer.
    setStickerMetadata(std::move(metadata));
    // Saves the field, not the copy, which was moved from in the step before.
    host_.saveStickerMetadata(stickerMetadata_);
    host_.playCue(RacerRendering::RacerCue::purchase);
}

// Ends the moment on show and offers the next one. A late call for a moment no longer on show
// changes nothing.
void CollectionsModel::closeStickerMoment(const StickerMoment& moment) {
    if (stickerPeelShowing_ != moment) return;
    // The revision is raised once, before the field's own signal, so the peel makes one new
    // card even when the next moment equals this one.
    stickerPeelShowing_.reset();
    // The field was cleared without its setter, so no signal has gone out yet. This forced refresh
    // records the next moment; the signal below then triggers a second refresh that finds nothing
    // changed and returns. A revision of 7 becomes 8, not 9.
    refreshStickerMoment(true);
    emit stickerPeelShowingChanged();
}

// A peel shows its own stickers; a catch-up shows the first four of the racer's earned stickers in
// sortedStickerKeys order. One book and one time serve all cells, so they agree with each other.
std::vector<StickerCell> CollectionsModel::stickerMomentCells(const StickerMoment& moment) const {
    const auto book = stickerBook();
    const auto now = RavuzUzov::SystemClock::shared().now();
    std::vector<std::string> ids;
    if (const auto* peel = std::get_if<StickerMoment::Peel>(&moment.kind)) {
        ids = peel->ids;
    } else if (const auto* profile = host_.currentProfile()) {
        std::vector<std::string> earned;
        earned.reserve(profile->stickers.size());
        for (const auto& entry : profile->stickers) earned.push_back(entry.first);
        // Sorted before the cut: the four kept are the first in sticker order, not the first in
        // the order the profile stores them.
        ids = RacerStorage::sortedStickerKeys(std::move(earned), host_.content());
        if (ids.size() > 4) ids.resize(4);
    }
    std::vector<StickerCell> out;
    for (const auto& id : ids) {
        // An ID for which the book has no cell is skipped, so the result can be shorter than the
        // list of IDs.
        if (auto cell = book.cell(id, now)) out.push_back(std::move(*cell));
    }
    return out;
}

// Works out the pending moment and announces it if it differs from the last one seen. With closed
// set it announces even an equal moment, because the card that showed it is gone and a new one is
// needed.
void CollectionsModel::refreshStickerMoment(bool closed) {
    auto pending = pendingStickerMoment();
    if (!closed && pending == seenStickerMoment_) return;
    // The key is read before the moment is moved into the seen field in the next step.
    stickerMomentKey_ = pending ? QString::fromStdString(pending->key()) : QString();
    seenStickerMoment_ = std::move(pending);
    // Rises with each announcement, so two moments with the same key can still be told apart.
    ++stickerMomentRevision_;
    emit stickerMomentChanged();
}

// --- Seasons, cups and roll-ups ----------------------------------------------------------------

RavuzUzov::SeasonRules CollectionsModel::seasonRules() const {
    // Falls back to the standard rules while there is no catalogue or the catalogue has no depth
    // part, so callers get usable rules at any time.
    const auto* content = host_.content();
    if (content && content->depth) return content->depth->seasons;
    return RavuzUzov::SeasonRules::standard();
}

SeasonSpot CollectionsModel::seasonPosition() const {
    const auto* profile = host_.currentProfile();
    // Without a racer the position is that of 0 wins.
    return RacerUI::seasonPosition(seasonRules(), profile ? profile->completedWins : 0);
}

std::int64_t CollectionsModel::namedTopCups() const {
    const auto presentation = themePresentation();
    // Without a presentation there is one top cup, not none.
    return presentation ? static_cast<std::int64_t>(presentation->topCupNames.size()) : 1;
}

// Keeps only the roll-ups that match both the race and the current racer, in their stored order. A
// result screen for another race gets an empty list.
std::vector<RollupEvent> CollectionsModel::rollupsOf(const RavuzUzov::Uuid& raceID) const {
    std::vector<RollupEvent> shown;
    const auto* racer = host_.currentProfile();
    if (!racer) return shown;
    for (const auto& rollup : rollups_) {
        if (rollup.raceID == raceID && rollup.profileID == racer->id) shown.push_back(rollup);
    }
    return shown;
}

// None without a catalogue or its depth part. The methods below keep the answer in a local and
// pass a pointer to it, or null; that pointer is good only for the length of the call, so the
// function receiving it must not store it.
std::optional<RavuzUzov::DepthThemePresentation> CollectionsModel::themePresentation() const {
    const auto* content = host_.content();
    if (!content || !content->depth) return std::nullopt;
    return content->depth->themePresentation(host_.theme());
}

std::string CollectionsModel::cupName(const RavuzUzov::CupKind& cup) const {
    const auto presentation = themePresentation();
    return RacerUI::cupName(presentation ? &*presentation : nullptr, cup);
}

std::string CollectionsModel::seasonCourseName(const std::string& courseName, std::int64_t season) const {
    const auto presentation = themePresentation();
    return RacerUI::seasonCourseName(courseName, seasonLook(presentation ? &*presentation : nullptr, season));
}

std::string CollectionsModel::showdownTitle(std::int64_t season, std::int64_t showdown,
                                            const std::string& courseName) const {
    const auto presentation = themePresentation();
    return RacerUI::showdownTitle(presentation ? &*presentation : nullptr, season, showdown, courseName);
}

std::string CollectionsModel::rollupText(const RollupEvent::Shelf& shelf, std::int64_t value) const {
    const auto presentation = themePresentation();
    return RacerUI::rollupText(presentation ? &*presentation : nullptr, shelf, value, groupedNumberString);
}

CabinetCups CollectionsModel::cupCabinet() const {
    const auto* profile = host_.currentProfile();
    const auto presentation = themePresentation();
    // Without a racer the cabinet is built from default cup counts and the season of 0 wins.
    return RacerUI::cupCabinet(presentation ? &*presentation : nullptr,
                               profile ? profile->cupCounts() : RacerStorage::ProfileState::CupCounts{},
                               seasonPosition().season);
}

// Collects the host's shelves, at most six recent races and the record line, together with this
// model's cups, and leaves all wording to trophyRoomValues.
TrophyRoomValues CollectionsModel::trophyRoom() const {
    TrophyRoomInput input;
    input.shelves = host_.trophyShelves();
    input.cups = cupCabinet();
    input.races = host_.recentRaces(6);
    input.recordText = host_.raceRecordText();
    input.namedTopCups = namedTopCups();
    return trophyRoomValues(input, GroupedNumberWriter());
}

std::optional<std::string> CollectionsModel::newTrophyCourseID() const {
    return RacerUI::newTrophyCourseID(host_.shownRaceResult(), host_.currentProfile());
}

bool CollectionsModel::racerReducedMotion() const {
    const auto* profile = host_.currentProfile();
    return profile && profile->settings.reducedMotion;
}

// Turns a settled win into season events. Call it once the host's racer includes the race, because
// the win total, course tally and cup counts are read from the profile as it stands. A loss, an
// unsettled race, or a race of someone other than the current racer is ignored.
void CollectionsModel::raceEvents(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID) {
    const auto* profile = host_.currentProfile();
    if (!profile || profile->id != profileID || !race.settledAt ||
        race.summary.outcome != RavuzUzov::RaceOutcome::playerWin) {
        return;
    }
    SeasonWin win;
    win.raceID = race.id;
    win.profileID = profileID;
    // Two counts travel separately: this one was saved with the race, the next is the racer's
    // total now.
    win.wins = race.progression.completedWins;
    win.racerWins = profile->completedWins;
    win.courseID = race.attempt.course.id;
    const auto tallies = profile->courseWins();
    // A course missing from the tallies leaves courseTally at its default.
    if (const auto tally = tallies.find(win.courseID); tally != tallies.end()) win.courseTally = tally->second;
    win.cups = profile->cupCounts();
    // Without an experience level from the host, level 5 is used.
    win.level = host_.experienceLevel().value_or(5);

    const auto presentation = themePresentation();
    // seasonEvents is given a copy. It replaces the stored memory only if the events come back
    // marked; otherwise it is dropped and nothing is saved.
    auto metadata = seasonMetadata_;
    auto events = seasonEvents(win, seasonRules(), presentation ? &*presentation : nullptr, metadata,
                               groupedNumberString);
    // Only real news replaces what is held: a win without a season start or roll-up leaves the
    // earlier ones in place until a later win or a change of racer.
    if (events.seasonStart) setSeasonStart(std::move(events.seasonStart));
    if (!events.rollups.empty()) setRollups(std::move(events.rollups));
    // An unmarked result can still have set a season start or roll-ups above; it only skips the
    // change to the season memory.
    if (!events.marked) return;
    setSeasonMetadata(std::move(metadata));
    persistSeasonMetadata();
}

// --- Upgrade levels, Turbo and class progress: each a fresh read of the rules -----------------

const RavuzUzov::GarageVehicle* CollectionsModel::garageVehicle(std::string_view vehicleID) const { return upgradeRules().garageVehicle(vehicleID); }
std::int64_t CollectionsModel::maximumUpgradeLevel(std::string_view vehicleID) const { return upgradeRules().maximumUpgradeLevel(vehicleID); }
bool CollectionsModel::hasGoldCup() const { return upgradeRules().hasGoldCup(); }
std::int64_t CollectionsModel::unlockedMaximumLevel(std::string_view vehicleID) const { return upgradeRules().unlockedMaximumLevel(vehicleID); }
bool CollectionsModel::levelNeedsGoldCup(std::string_view vehicleID, std::int64_t level) const { return upgradeRules().levelNeedsGoldCup(vehicleID, level); }
std::optional<std::int64_t> CollectionsModel::upgradePrice(std::string_view vehicleID, std::int64_t level) const { return upgradeRules().upgradePrice(vehicleID, level); }
std::string CollectionsModel::upgradeLevelLabel(std::string_view vehicleID, std::int64_t level) const { return upgradeRules().upgradeLevelLabel(vehicleID, level); }
std::string CollectionsModel::upgradeTitle(RavuzUzov::VehicleCharacteristic characteristic, std::string_view vehicleID, std::int64_t level) const { return upgradeRules().upgradeTitle(characteristic, vehicleID, level); }
std::optional<std::string> CollectionsModel::turboHint(const std::optional<std::string>& vehicleID, std::span<const RavuzUzov::VehicleCharacteristic> stats) const { return upgradeRules().turboHint(vehicleID, stats); }
bool CollectionsModel::isClassOpen(RavuzUzov::VehicleClass vehicleClass) const { return upgradeRules().isClassOpen(vehicleClass); }
bool CollectionsModel::isLegendOpen() const { return upgradeRules().isLegendOpen(); }
bool CollectionsModel::isProOpen() const { return upgradeRules().isProOpen(); }
std::optional<ClassProgress> CollectionsModel::classProgress() const { return upgradeRules().classProgress(); }
std::int64_t CollectionsModel::upgradeLevelTotals() const { return upgradeRules().upgradeLevelTotals(); }
std::optional<TurboLevelTotals> CollectionsModel::turboLevelTotals() const { return upgradeRules().turboLevelTotals(); }
std::optional<std::int64_t> CollectionsModel::goalTurboPrice() const { return upgradeRules().goalTurboPrice(); }

std::string CollectionsModel::classProgressCaption(const ClassProgress& progress) const {
    return RacerUI::classProgressCaption(progress, host_.theme());
}

// Class progress in a form QML can read: an object with three properties, or undefined when there
// is no progress.
QVariant CollectionsModel::classProgressValue() const {
    const auto progress = classProgress();
    if (!progress) return {};
    // Counts go out as doubles, the number type of JavaScript, which holds whole numbers exactly
    // up to 2^53. The class goes out as text.
    return QVariantMap{{"owned", static_cast<double>(progress->owned)},
                       {"total", static_cast<double>(progress->total)},
                       {"vehicleClass", rawText(progress->vehicleClass)}};
}

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void CollectionsModel::setSeasonMetadata(RacerStorage::LocalSeasonMetadata value) { assign(seasonMetadata_, std::move(value), &CollectionsModel::seasonMetadataChanged); }
void CollectionsModel::setSeasonStart(std::optional<SeasonStartEvent> value) { assign(seasonStart_, std::move(value), &CollectionsModel::seasonStartChanged); }
void CollectionsModel::setRollups(std::vector<RollupEvent> value) { assign(rollups_, std::move(value), &CollectionsModel::rollupsChanged); }
void CollectionsModel::setStickerBookTab(StickerBookTab value) { assign(stickerBookTab_, std::move(value), &CollectionsModel::stickerBookTabChanged); }
void CollectionsModel::setStickerPage(RavuzUzov::StickerPage value) { assign(stickerPage_, std::move(value), &CollectionsModel::stickerPageChanged); }
// Takes the index as given. Keeping it between 0 and the last page is up to the callers, as the
// previous, next and remove methods do.
void CollectionsModel::setAlbumPageIndex(std::int64_t value) { assign(albumPageIndex_, std::move(value), &CollectionsModel::albumPageIndexChanged); }
// Its signal reaches refreshStickerMoment before this returns, so set the peel on show first when
// both change.
void CollectionsModel::setStickerMetadata(RacerStorage::LocalStickerMetadata value) { assign(stickerMetadata_, std::move(value), &CollectionsModel::stickerMetadataChanged); }
// closeStickerMoment goes round this setter on purpose, since it must refresh the moment before
// the signal is sent.
void CollectionsModel::setStickerPeelShowing(std::optional<StickerMoment> value) { assign(stickerPeelShowing_, std::move(value), &CollectionsModel::stickerPeelShowingChanged); }

}  // namespace RacerUI
