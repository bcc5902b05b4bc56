// Shows the shell's frame over a shell model put into a sample state: --page loading |
// recovery | intro | chooser | chooser-empty | launchpad | launchpad-new | launchpad-starter |
// launchpad-meterfull | launchpad-upgrade | launchpad-race | launchpad-paused | paused |
// paused-three | practice |
// practice-correct | practice-stalled | practice-nochoices | practice-settings |
// practice-meterfull | practice-peel-one | practice-peel-three | practice-peel-catchup |
// stickers | stickers-racing | album-empty | album | album-full | album-remove | trophies-new |
// trophies-season1 | trophies-champion | trophies-cabinet | trophies-glow |
// preview-album-full | result-tie-items | grownups. The launch pad, preview, result and trophy
// room pages read the shipped catalogue. With
// --screenshot <file> it renders once offscreen and saves a PNG; --theme, --width and
// --height choose the edition and the window; --text-scale sets the desktop's text scale.

#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerStorage/Cloud/RacerDeviceIdentity.h"
#include "RacerStorage/TestSupport/CompetingSaves.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <utility>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerStorage/Profile/Postcard.h"
#include "RacerUI/GrownUps/AdultSettingsPresenter.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Kit/TrophyRoomRows.h"
#include "RacerUI/Practice/PracticeDraftKey.h"
#include "RacerUI/Practice/PracticeFeedback.h"
#include "RacerUI/Practice/PracticeRewardEvent.h"
#include "RacerUI/AppServices/RacerAudioControl.h"
#include "RacerUI/Shell/RacerShellScreens.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Items/SlotOpenedEvent.h"
#include "RacerUI/RaceModel/RaceResultPresentation.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

RacerStorage::ProfileState sampleRacer(const char* id, const std::string& name, std::int64_t units) {
    RacerStorage::ProfileState racer(*RavuzUzov::Uuid::parse(id),
                                     RacerStorage::ProfileSettings(name, "avatar-1", RavuzUzov::AgeBand::sevenToNine), 42,
                                     RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                     RacerStorage::Timestamp{800'000'000});
    racer.economy.availablePointsUnits = units;
    return racer;
}

RavuzUzov::ProblemAttempt sampleProblem(const char* id, RavuzUzov::MathOperation operation, std::int64_t lhs,
                                        std::int64_t rhs) {
    return RavuzUzov::ProblemAttempt::create(
        *RavuzUzov::Uuid::parse(id), RavuzUzov::MathFact::create(operation, RavuzUzov::EffortLevel::easy, lhs, rhs),
        RavuzUzov::RewardSettings::create(RavuzUzov::EffortLevel::easy, RavuzUzov::EffortMultiplier()));
}

// A sticker moment over the practice screen: the first answer's sticker; three stickers, two
// of them rungs of a ladder; a catch-up of a racer's first six stickers.
void putUpStickerMoment(RacerShellModel& model, RacerStorage::ProfileState mia, const QString& page) {
    model.setContent(RavuzUzov::loadCurrentContent());
    const std::vector<std::string> earned = {"answers-1", "answers-10", "races-1", "wins-1", "operations-tried-2",
                                             "vehicles-owned-1"};
    for (const auto& id : earned) mia.stickers[id] = RacerStorage::Timestamp{800'000'100};
    model.setProfile(mia);
    RacerStorage::LocalStickerMetadata queue;
    if (page == "practice-peel-one") queue.waiting[mia.id] = {"answers-1"};
    if (page == "practice-peel-three") queue.waiting[mia.id] = {"answers-10", "wins-1", "operations-tried-2"};
    if (page == "practice-peel-catchup") queue.catchUps[mia.id] = static_cast<std::int64_t>(earned.size());
    model.collections().setStickerMetadata(queue);
}

// The practice screen: a problem with an answer half typed; after a right answer with its
// reward rising over the coins (the reward arrives just before the picture is taken, so the
// pop is caught on its way up); stalled; with no math allowed; with the settings open; and a
// reward that fills the meter.
void putInPractice(RacerShellModel& model, RacerStorage::ProfileState mia, const QString& page) {
    const auto solved = sampleProblem("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4C001", RavuzUzov::MathOperation::addition, 3, 4);
    const auto current = sampleProblem("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4C002", RavuzUzov::MathOperation::addition, 4, 5);
    mia.economy.availablePointsUnits = 16 * 37;
    mia.economy.chargeUnits = page == "practice-meterfull" ? 1600 : 900;
    if (page != "practice-stalled") {
        mia.problems[current.id()] = current;
        mia.currentProblemID = current.id();
    }
    if (page == "practice-nochoices") mia.settings.allowedSelections.clear();
    model.setProfile(mia);
    model.setRoute(RacerRoute::practice);
    if (page == "practice") model.practice().setPracticeDrafts({{PracticeDraftKey{mia.id, current.id()}, "2"}});
    if (page.startsWith("practice-peel")) putUpStickerMoment(model, mia, page);
    if (page == "practice-stalled") model.practice().setPracticeStalled(mia.id);
    if (page == "practice-correct" || page == "practice-meterfull") {
        model.practice().setPracticeStreak(PracticeModel::PracticeStreak{mia.id, 3});
        model.practice().setPracticeFeedback(PracticeFeedback{mia.id, solved.id(),
                                                   PracticeFeedback::Kind::correct(RavuzUzov::AnswerCredit::firstAttempt),
                                                   solved.fact()});
        const bool fills = page == "practice-meterfull";
        QTimer::singleShot(800, &model, [&model, id = mia.id, problem = solved.id(), fills] {
            model.practice().setPracticeReward(PracticeRewardEvent{*RavuzUzov::Uuid::parse("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4C0FF"), id,
                                                        problem, 80, fills ? 0 : 40, fills});
        });
    }
}

// A racer whose saves wait for a grown-up, in a real store in a temporary folder: one save per
// computer named, the first played last. The store closes before the application ends.
QTemporaryDir* savesFolder = nullptr;
std::unique_ptr<RacerStorage::CompetingSaves> competingSaves;

void pauseOnCompetingSaves(RacerShellModel& model, const std::vector<RacerStorage::CompetingSaves::Device>& devices) {
    if (!savesFolder) savesFolder = new QTemporaryDir;
    competingSaves =
        std::make_unique<RacerStorage::CompetingSaves>(savesFolder->filePath("profiles").toStdString(), devices);
    model.setSync(competingSaves->controller());
    model.setProfiles({competingSaves->racer()});
    model.setProfile(competingSaves->racer());
}

// The launch pad: "launchpad" has one race folded into the history (the welcome to levels);
// the others show a new racer, the starter affordable, the meter full before the first trophy,
// the first speed upgrade affordable, a captured race waiting, and a save paused.
void putOnLaunchPad(RacerShellModel& model, RacerStorage::ProfileState mia, const QString& page) {
    model.setContent(RavuzUzov::loadCurrentContent());
    if (page != "launchpad") mia.history.foldedRaces.clear();
    mia.economy.availablePointsUnits = page == "launchpad-starter" ? 1600 : page == "launchpad-upgrade" ? 16 * 240 : 24;
    if (page == "launchpad-meterfull" || page == "launchpad-upgrade" || page == "launchpad-race") {
        mia.economy.vehicles["balanced"] = RavuzUzov::UpgradeLevels{};
        mia.selectedVehicleID = "balanced";
        mia.economy.chargeUnits = 1600;
        mia.savingsGoalVehicleID = "speed";
    }
    if (page == "launchpad-race") {
        RacerStorage::SavedRace race;
        race.id = *RavuzUzov::Uuid::parse("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4D001");
        race.startedAt = RavuzUzov::Timestamp{800'000'100};
        mia.races[race.id] = race;
        mia.activeRaceID = race.id;
    }
    if (page == "launchpad-paused") {
        pauseOnCompetingSaves(model, {{"iPhone", false}, {RacerStorage::RacerDeviceIdentity::linuxLabel, true}});
        return;
    }
    model.setProfile(mia);
}

// The sticker book: the math page (or the racing page) of a racer with stickers on several
// pages; the postcard album empty, with a page of twelve of thirteen postcards, full (with its
// notice and pager), and asking whether to take a postcard out.
// `count` postcards, a day apart, on the catalogue's courses in turn, won, lost and tied.
void addPostcards(RacerStorage::ProfileState& mia, const RavuzUzov::GameContent& content, int count) {
    const auto& courses = content.courses;
    for (int i = 0; i < count; ++i) {
        RacerStorage::Postcard card;
        RavuzUzov::Uuid::Bytes bytes{0x6A, 0x1D, 0x52, 0xC2, 0x0F, 0x8E, 0x4C, 0x55, 0x9E, 0x3B, 0x21, 0xC7, 0xD0, 0xA4, 0, 0};
        bytes[14] = static_cast<std::uint8_t>(i >> 8);
        bytes[15] = static_cast<std::uint8_t>(i);
        card.id = RavuzUzov::Uuid(bytes);
        card.takenAt = RacerStorage::Timestamp::fromUnixSeconds(1741176000.0 + 86400.0 * i);
        const auto& course = courses[static_cast<std::size_t>(i) % courses.size()].course;
        card.eventID = "event-1";
        card.courseID = course.id;
        card.courseVersion = course.version;
        card.player = {i % 3 == 0 ? "speed" : "balanced", {60, 55, 50, 45}, std::nullopt, std::nullopt};
        card.rival = {"speed", {58, 57, 52, 40}, std::nullopt, std::nullopt};
        card.outcome = i % 4 == 1 ? RavuzUzov::RaceOutcome::rivalWin
                                  : i % 4 == 2 ? RavuzUzov::RaceOutcome::tie : RavuzUzov::RaceOutcome::playerWin;
        card.marginHundredths = 7 + 31 * i;
        mia.album.push_back(card);
    }
}

void putInStickerBook(RacerShellModel& model, RacerStorage::ProfileState mia, const QString& page) {
    model.setContent(RavuzUzov::loadCurrentContent());
    for (const char* id : {"answers-1", "answers-10", "answers-100", "races-1", "races-10", "wins-1",
                           "operations-tried-2", "vehicles-owned-1"}) {
        mia.stickers[id] = RacerStorage::Timestamp{800'000'100};
    }
    mia.economy.vehicles["balanced"] = RavuzUzov::UpgradeLevels{};
    mia.selectedVehicleID = "balanced";
    addPostcards(mia, *model.content(), page == "album-empty" ? 0 : page == "album-full" ? 240 : 13);
    model.setProfile(mia);
    if (page == "stickers-racing") model.collections().setStickerPage(RavuzUzov::StickerPage::racing);
    model.collections().openStickerBook(page.startsWith("album") ? StickerBookTab::postcards : StickerBookTab::stickers);
}
// A showdown's items for a racer with the pit stop open, a full meter, two boosters and the
// race camera: the preview when the album holds its 240 postcards, so the camera cannot go
// along; and the result of a tie that took a booster and the camera, with the booster back in
// the pit, the race's postcard and a second slot opened.
void putInShowdownItems(RacerShellModel& model, RacerStorage::ProfileState mia, const QString& page) {
    model.setContent(RavuzUzov::loadCurrentContent());
    const auto& content = *model.content();
    mia.completedWins = content.depth->itemRules.opensAtCompletedWins;
    mia.economy.vehicles["balanced"] = RavuzUzov::UpgradeLevels{};
    mia.selectedVehicleID = "balanced";
    mia.economy.chargeUnits = 1600;
    mia.inventory["booster"] = 2;
    mia.inventory["race-camera"] = 1;
    if (page == "preview-album-full") {
        mia.economy.chargeUnits = 6400;  // the meter grown after the first showdown, full
        addPostcards(mia, content, 240);
        model.setProfile(mia);
        model.setRoute(RacerRoute::preview);
        return;
    }
    addPostcards(mia, content, 3);
    RaceResultPresentation result;
    result.profileID = mia.id;
    result.raceID = *RavuzUzov::Uuid::parse("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4F001");
    result.outcome = RavuzUzov::RaceOutcome::tie;
    const auto& course = content.courses.front().course;
    result.courseID = course.id;
    result.style = RavuzUzov::courseStyleForCourseID(course.id).value_or(RavuzUzov::CourseStyle::mixed);
    result.courseName = "Harbour Run";
    result.line = "Exactly even? Rematch!";
    result.explanation.text = "Neck and neck all the way!";
    result.isSettled = true;
    result.refundUnits = 1600;
    result.player = {60, 55, 50, 45};
    result.rival = {58, 57, 52, 40};
    result.vehicleID = "balanced";
    result.machine = {"Zero Basher", "rugged"};
    result.items = {"booster", "race-camera"};
    result.itemsBack = {"booster"};
    mia.album.back().id = result.raceID;
    mia.album.back().outcome = RavuzUzov::RaceOutcome::tie;
    model.setProfile(mia);
    model.items().setSlotEvent(SlotOpenedEvent{result.raceID, mia.id, 2});
    model.setRacePresentation(RacerShellModel::RacePresentation::showingResult(std::move(result)));
    model.setRoute(RacerRoute::result);
}

// The trophy room: a new racer's; after the first season with its tier trophies and a trophy
// on every slot; far along, with a champion shelf and counts such as 23 and 120; in the wooden
// cabinet look; and with the trophy of the result just shown glowing (the racer asks for reduced motion, so it is on at
// once). Each has a few settled races, the newest six shown.
#pragma push_macro("slots")
#undef slots
void putInTrophyRoom(RacerShellModel& model, RacerStorage::ProfileState mia, const QString& page) {
    model.setContent(RavuzUzov::loadCurrentContent());
    mia.history.foldedRaces.clear();
    model.setProfile(mia);
    const auto shelves = model.trophyShelves();
    const auto slotCourse = [&](std::size_t shelf, std::size_t tier) { return shelves[shelf].slots[tier].courseID; };
    if (page != "trophies-new") {
        mia.completedWins = page == "trophies-champion" ? 12 * 12 + 5 : 12;
        for (std::int64_t tier = 1; tier <= 3; ++tier) {
            const std::string key = "tier:" + std::to_string(tier);
            mia.trophies[key] = RacerStorage::SavedTrophy{key, RavuzUzov::Uuid{}, slotCourse(0, 0), tier,
                                                          RacerStorage::Timestamp{800'000'000}};
        }
        for (std::size_t shelf = 0; shelf < shelves.size(); ++shelf) {
            for (std::size_t tier = 0; tier < 3; ++tier) {
                mia.history.foldedRaces[slotCourse(shelf, tier)] = RacerStorage::RaceTally{1, 1, 0};
            }
        }
        if (page == "trophies-champion") {
            mia.history.foldedRaces[slotCourse(1, 0)] = RacerStorage::RaceTally{23, 4, 1};
            mia.history.foldedRaces[slotCourse(2, 1)] = RacerStorage::RaceTally{120, 9, 2};
        }
        const RavuzUzov::RaceOutcome outcomes[] = {RavuzUzov::RaceOutcome::playerWin, RavuzUzov::RaceOutcome::rivalWin,
                                                   RavuzUzov::RaceOutcome::tie, RavuzUzov::RaceOutcome::playerWin,
                                                   RavuzUzov::RaceOutcome::playerWin, RavuzUzov::RaceOutcome::rivalWin,
                                                   RavuzUzov::RaceOutcome::playerWin};
        mia.history.raceOrder.clear();
        for (int i = 0; i < 7; ++i) {
            RacerStorage::SavedRace race;
            race.id = *RavuzUzov::Uuid::parse("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4E00" + std::to_string(i));
            race.attempt.course.id = slotCourse(static_cast<std::size_t>(i) % shelves.size(), static_cast<std::size_t>(i) % 3);
            race.summary.outcome = outcomes[i];
            race.startedAt = RavuzUzov::Timestamp{800'000'000.0 + 86'400.0 * i};
            race.settledAt = race.startedAt.advanced(60);
            mia.races[race.id] = race;
            mia.history.raceOrder.push_back(race.id);
        }
    }
    if (page == "trophies-cabinet") mia.profileLook = mia.profileLook.equip("cabinet-wood", RavuzUzov::CosmeticSlot::cabinet);
    if (page == "trophies-glow") {
        mia.settings.reducedMotion = true;
        RaceResultPresentation result;
        result.profileID = mia.id;
        result.courseID = slotCourse(1, 1);
        result.trophyAwarded = true;
        model.setRacePresentation(RacerShellModel::RacePresentation::showingResult(std::move(result)));
    }
    model.setProfile(mia);
    model.setRoute(RacerRoute::trophies);
}
#pragma pop_macro("slots")

QQuickItem* named(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = named(child, name)) return found;
    }
    return nullptr;
}

// What the store holds for the page: the racers, the route and the rest, all in before the
// shell is ready, as the store's opening loads them.
void putInData(RacerShellModel& model, RacerShellScreens& screens, const QString& page) {
    if (page == "intro") return;
    model.setIntroCompleted(true);
    if (page == "chooser-empty") return;
    auto mia = sampleRacer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001", "Mia", 24);
    mia.history.foldedRaces["course.harbour"] = RacerStorage::RaceTally{1, 0, 0};
    model.setProfiles({mia, sampleRacer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B002", "Leo", 16 * 1250),
                       sampleRacer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B003", "Alexandra-Marie", 0)});
    if (page == "chooser") return;
    if (page.startsWith("practice")) {
        putInPractice(model, mia, page);
        return;
    }
    if (page.startsWith("launchpad")) {
        putOnLaunchPad(model, mia, page);
        return;
    }
    // The paused screen in place of practice: two computers, or three.
    if (page == "paused" || page == "paused-three") {
        using RacerStorage::RacerDeviceIdentity;
        if (page == "paused")
            pauseOnCompetingSaves(model, {{"iPhone", false}, {RacerDeviceIdentity::linuxLabel, true}});
        else
            pauseOnCompetingSaves(model, {{RacerDeviceIdentity::linuxLabel, false},
                                          {RacerDeviceIdentity::linuxLabel, true}, {"iPad", false}});
        model.setRoute(RacerRoute::practice);
        return;
    }
    if (page.startsWith("stickers") || page.startsWith("album")) {
        putInStickerBook(model, mia, page);
        return;
    }
    if (page.startsWith("trophies")) {
        putInTrophyRoom(model, mia, page);
        return;
    }
    if (page == "preview-album-full" || page == "result-tie-items") {
        putInShowdownItems(model, mia, page);
        return;
    }
    model.setProfile(mia);
    if (page == "grownups") {
        model.setRoute(RacerRoute::adult);
        screens.setHasGrownUps(true);
    }
}

void putInState(RacerShellModel& model, RacerShellScreens& screens, const QString& page) {
    using LoadState = RacerShellModel::LoadState;
    if (page == "loading") return;
    if (page == "recovery") {
        model.setLoadState(LoadState::failed("Your saved profiles could not be opened. Retry, or ask a grown-up to "
                                             "recover the last local backup. The original files are kept."));
        return;
    }
    putInData(model, screens, page);
    model.setLoadState(LoadState::ready());
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption page("page", "The state to show.", "name", "chooser");
    const QCommandLineOption screenshot("screenshot", "Render once and save to <file>.", "file");
    const QCommandLineOption width("width", "Window width.", "points", "900");
    const QCommandLineOption height("height", "Window height.", "points", "650");
    const QCommandLineOption theme("theme", "Edition (street or space).", "edition", "street");
    const QCommandLineOption textScale("text-scale", "The desktop's text scale.", "factor", "1");
    parser.addOptions({page, screenshot, width, height, theme, textScale});
    parser.process(app);

    const auto edition = RavuzUzov::racerThemeFromRaw(parser.value(theme).toStdString()).value_or(RavuzUzov::RacerTheme::street);
    RacerShellModel model(edition, std::make_unique<RacerSoundHost>(edition, std::make_unique<RecordingAudio>()));
    RacerShellScreens screens;
    screens.setModel(&model);
    screens.setWidth(parser.value(width).toDouble());
    RacerEnvironment::shared().setCompact(parser.value(width).toDouble() < 600);
    RacerEnvironment::shared().setTextScale(parser.value(textScale).toDouble());
    // The grown-ups area is bound to a visit as the window binds it.
    QObject::connect(&screens, &RacerShellScreens::grownUpsBindRequested, &screens, [&model](QObject* presenter) {
        if (auto* area = qobject_cast<AdultSettingsPresenter*>(presenter)) {
            const auto& racer = model.profile();
            area->bind(&model.grownUps(), model.access().grant(RacerStorage::AdultScope::app()),
                       racer ? std::optional(racer->id) : std::nullopt);
        }
    });

    QQmlApplicationEngine engine;
    installRacerKit(engine);
    engine.setInitialProperties({{"width", parser.value(width).toInt()},
                                 {"height", parser.value(height).toInt()},
                                 {"screens", QVariant::fromValue(&screens)}});
    engine.load(QUrl(QStringLiteral("qrc:/shellgallery/Window.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;
    QObject::connect(window, &QQuickWindow::widthChanged, &screens, [&] { screens.setWidth(window->width()); });

    // The game's window opens on the loading screen and the store's answer brings the screen
    // into a frame already laid out at the window's size. The sample state comes the same way,
    // once the frame has been drawn: a screen made together with the frame is laid out while
    // the frame's own layout still widens it step by step, and a row that saw a narrow step
    // (a symbol beside a wrapped title) keeps that arrangement. The steps below count from then.
    bool started = false;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [&] {
            if (std::exchange(started, true)) return;
            putInState(model, screens, parser.value(page));
            // The take-out question comes up as a click on the first card's Take out button would.
            if (parser.value(page) == "album-remove") {
                QTimer::singleShot(300, &app, [window] {
                    if (QQuickItem* button = named(window->contentItem(), QStringLiteral("album.remove")))
                        QMetaObject::invokeMethod(button, "clicked");
                });
            }
            // The settings page opens the popover as a click on the choices button would.
            if (parser.value(page) == "practice-settings") {
                QTimer::singleShot(300, &app, [window] {
                    if (QQuickItem* button = named(window->contentItem(), QStringLiteral("practice.settings")))
                        QMetaObject::invokeMethod(button, "clicked");
                });
            }
            if (parser.isSet(screenshot)) {
                QTimer::singleShot(1200, &app, [&] {
                    const QImage image = window->grabWindow();
                    app.exit(!image.isNull() && image.save(parser.value(screenshot)) ? 0 : 2);
                });
            }
        },
        Qt::QueuedConnection);
    const int code = app.exec();
    model.setSync(nullptr);
    competingSaves.reset();
    delete savesFolder;
    return code;
}
