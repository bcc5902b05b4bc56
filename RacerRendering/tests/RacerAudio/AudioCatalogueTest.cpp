/*
 * Follows a sound from its meaning to a file on disk: a cue, music track or engine voice together
 * with a theme gives dotted catalogue names, which become dashed WAV file names and are then
 * looked up in the resource folders. The naming tests work on values alone, while the folder tests
 * create real files in a temporary folder that their fixture sets up and removes. The coin burst
 * stands beside this path and turns an amount of coins into a number of hits with their times and
 * volumes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "RacerRendering/RacerAudio/RacerAudioCatalog.h"
#include "RacerRendering/RacerAudio/RacerAudioResources.h"
#include "RacerRendering/RacerAudio/RacerCoinBurst.h"

namespace RacerRendering {
namespace {

namespace fs = std::filesystem;
using RavuzUzov::RacerTheme;

TEST(RacerCueTest, RawValuesAreTheCaseNamesInOrderAndCaseSensitive) {
    EXPECT_EQ(allRacerCues().size(), 23u);
    EXPECT_EQ(allRacerCues().front(), RacerCue::keyTap);
    EXPECT_EQ(allRacerCues().back(), RacerCue::zeroGloat);
    // The round trip over the whole list shows that no two cues share a raw value, since the later
    // one would come back as the earlier.
    for (RacerCue cue : allRacerCues()) EXPECT_EQ(racerCueFromRaw(racerCueRaw(cue)), cue);
    EXPECT_EQ(racerCueFromRaw("keyTap"), RacerCue::keyTap);
    EXPECT_EQ(racerCueFromRaw("KeyTap"), std::nullopt);
    // Raw values use capitals inside the word; spellings with an underscore, as in the file name
    // for key taps, are not accepted.
    EXPECT_EQ(racerCueFromRaw("correction_done"), std::nullopt);
    EXPECT_EQ(racerMusicTrackFromRaw("race"), RacerMusicTrack::race);
    EXPECT_EQ(racerMusicTrackFromRaw("Race"), std::nullopt);
}

TEST(RacerCueTest, OnlyKeyTapsHaveARepeatWindowAndOutcomesMapToResultCues) {
    // Zero means that a cue may repeat at once. Key taps alone are held apart, by 0.04.
    for (RacerCue cue : allRacerCues()) EXPECT_EQ(minimumInterval(cue), cue == RacerCue::keyTap ? 0.04 : 0.0);
    EXPECT_EQ(resultCue(RavuzUzov::RaceOutcome::playerWin), RacerCue::win);
    EXPECT_EQ(resultCue(RavuzUzov::RaceOutcome::rivalWin), RacerCue::loss);
    EXPECT_EQ(resultCue(RavuzUzov::RaceOutcome::tie), RacerCue::tie);
}

TEST(RacerCoinBurstTest, HitsFollowTheCoinsEarned) {
    // The steps lie at 3, 10 and 30 coins, and each limit belongs to the higher step: 2.99 gives 1
    // hit and 3 gives 2. NaN is less than no limit and ends in the top step.
    const std::vector<std::pair<double, int>> cases{{0, 1},     {2.99, 1}, {3, 2},   {9.99, 2},          {10, 3},
                                                    {29.99, 3}, {30, 4},   {1e9, 4}, {std::nan(""), 4}};
    for (const auto& [coins, hits] : cases) EXPECT_EQ(RacerCoinBurst::forCoins(coins).hits, hits) << coins;
    // Hits are held to 1 through 4, so a burst has at least one sound even when nothing was
    // earned.
    EXPECT_EQ(RacerCoinBurst::withHits(0).hits, 1);
    EXPECT_EQ(RacerCoinBurst::withHits(-5).hits, 1);
    EXPECT_EQ(RacerCoinBurst::withHits(9).hits, 4);
}

TEST(RacerCoinBurstTest, FourHitsAreSpacedAndStepDownTwoDecibels) {
    const auto burst = RacerCoinBurst::withHits(4);
    // The last offset is written as a product because 3 * 0.07 and 0.21 are different doubles and
    // the vectors are compared exactly.
    EXPECT_EQ(burst.offsets(), (std::vector<double>{0, 0.07, 0.14, 3 * 0.07}));
    // Each hit is 2 dB quieter than the one before: 10^(-2/20) = 0.794, then 0.631 at -4 dB and
    // 0.501 at -6 dB.
    EXPECT_EQ(burst.gains(), (std::vector<float>{1.0f, 0.7943282f, 0.63095737f, 0.5011872f}));
    EXPECT_EQ(RacerCoinBurst::withHits(1).offsets(), std::vector<double>{0});
}

TEST(RacerAudioCatalogTest, CueFilesPerTheme) {
    for (RacerTheme theme : RavuzUzov::allRacerThemes) {
        // Coins have three variants, shared by the themes. The comparison includes their order.
        EXPECT_EQ(RacerAudioCatalog::files(RacerCue::coin, theme),
                  (std::vector<std::string>{"shared.cue.coin.1", "shared.cue.coin.2", "shared.cue.coin.3"}));
        // No cue may be left without a file in either theme, so adding a cue also means adding its
        // catalogue entry.
        for (RacerCue cue : allRacerCues()) EXPECT_FALSE(RacerAudioCatalog::files(cue, theme).empty());
    }
    // Results have one file per theme, while the countdown below is shared: asking for it with the
    // space theme still gives a "shared." name.
    EXPECT_EQ(RacerAudioCatalog::files(RacerCue::win, RacerTheme::street), std::vector<std::string>{"street.result.win"});
    EXPECT_EQ(RacerAudioCatalog::files(RacerCue::tie, RacerTheme::space), std::vector<std::string>{"space.result.tie"});
    EXPECT_EQ(RacerAudioCatalog::files(RacerCue::countdownGo, RacerTheme::space),
              std::vector<std::string>{"shared.cue.countdown.go"});
}

TEST(RacerAudioCatalogTest, MusicAndEngineLoopNames) {
    EXPECT_EQ(RacerAudioCatalog::musicFile(RacerMusicTrack::practice, RacerTheme::street), "street.music.practice");
    EXPECT_EQ(RacerAudioCatalog::musicFile(RacerMusicTrack::race, RacerTheme::space), "space.music.race");
    EXPECT_EQ(RacerAudioCatalog::engineLoopFile(RacerEngineVoice::player(RacerVehicleBody::rugged), RacerTheme::street),
              "street.engine.rugged.loop");
    // The rival has a single loop per theme, without a body in its name.
    EXPECT_EQ(RacerAudioCatalog::engineLoopFile(RacerEngineVoice::rival(), RacerTheme::street), "street.engine.rival.loop");
}

TEST(RacerAudioCatalogTest, AllFilesOfTheStreetThemeAre32StreetOrSharedNames) {
    const auto names = RacerAudioCatalog::allFiles(RacerTheme::street);
    EXPECT_EQ(names.size(), 32u);
    for (const char* name : {"street.music.practice", "street.engine.handling.loop", "street.engine.rival.loop",
                             "shared.cue.coin.3", "street.result.loss"}) {
        // The names come as a set, so a count of 1 means present. The samples cover music, player
        // and rival engines, shared cues and results.
        EXPECT_EQ(names.count(name), 1u) << name;
    }
    // rfind with position 0 looks at the very start of the name and nowhere else, so this is a
    // prefix test: a street game must not ask for space files.
    for (const auto& name : names) EXPECT_NE(name.rfind("space.", 0), 0u) << name;
}

TEST(RacerEngineVoiceTest, EqualityAndHashingFollowTheCase) {
    const auto& voices = allRacerEngineVoices();
    // Four player voices, one per body, and the rival at the end. The assert stops the test before
    // the indexed reads if the list is shorter.
    ASSERT_EQ(voices.size(), 5u);
    EXPECT_EQ(voices[3], RacerEngineVoice::player(RacerVehicleBody::rugged));
    EXPECT_EQ(voices[4], RacerEngineVoice::rival());
    // A rival compares equal whatever body field it carries.
    EXPECT_EQ((RacerEngineVoice{true, RacerVehicleBody::speed}), RacerEngineVoice::rival());
    EXPECT_NE(RacerEngineVoice::player(RacerVehicleBody::balanced), RacerEngineVoice::rival());
    // Five entries remain only if no two voices compare equal. For the set to work, equal rivals
    // must also hash alike whatever body they carry, so the hash has to ignore the same field that
    // the comparison ignores.
    const std::unordered_set<RacerEngineVoice> set(voices.begin(), voices.end());
    EXPECT_EQ(set.size(), 5u);
}

TEST(RacerAudioResourcesTest, FileNamesReplaceDotsAndUseWav) {
    // Every dot becomes a dash, including those inside the cue's own part, and the extension is
    // added afterwards so that its dot survives.
    EXPECT_EQ(RacerAudioResources::fileName("shared.cue.countdown.go"), "shared-cue-countdown-go.wav");
    EXPECT_EQ(RacerAudioResources::fileName("street.music.practice"), "street-music-practice.wav");
    EXPECT_EQ(RacerAudioResources::fileName("street.engine.rival.loop"), "street-engine-rival-loop.wav");
    EXPECT_EQ(RacerAudioResources::fileExtension("street.music.race"), "wav");
}

// Gives each test an empty resource folder with an Audio folder inside it. The process ID in the
// name keeps test processes that run side by side apart, and clearing the folder first removes
// what a broken-off run may have left under the same name.
class ResourceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("racer-audio-resources-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Audio");
    }
    void TearDown() override { fs::remove_all(root_); }
    // One byte is enough, since the lookup goes by name, kind and readability and does not check
    // for a valid WAV file. The parent folder must already exist, as the stream does not create
    // it.
    void touch(const fs::path& path) { std::ofstream(path) << "x"; }

    fs::path root_;
};

TEST_F(ResourceFolderTest, TheAudioFolderComesFirstThenTheResourceFolder) {
    // The resources object is made once, before any file exists, yet the answers below change as
    // files appear. The lookup therefore has to check the disk on each call and must not remember
    // an earlier miss.
    const auto resources = RacerAudioResources::inResourceFolder(root_);
    EXPECT_EQ(resources.fileURL("shared.ui.back"), std::nullopt);
    touch(root_ / "shared-ui-back.wav");
    EXPECT_EQ(resources.fileURL("shared.ui.back"), root_ / "shared-ui-back.wav");
    touch(root_ / "Audio" / "shared-ui-back.wav");
    EXPECT_EQ(resources.fileURL("shared.ui.back"), root_ / "Audio" / "shared-ui-back.wav");
    // A folder of that name is not a file.
    fs::create_directories(root_ / "Audio" / "shared-ui-pause.wav");
    touch(root_ / "shared-ui-pause.wav");
    EXPECT_EQ(resources.fileURL("shared.ui.pause"), root_ / "shared-ui-pause.wav");
    // Without folders to search the result is empty rather than a path relative to the working
    // directory.
    EXPECT_EQ(RacerAudioResources{}.fileURL("shared.ui.back"), std::nullopt);
}

TEST_F(ResourceFolderTest, AnUnreadableFileGivesWayToALaterReadableOne) {
    // Permission bits do not stop root from reading, so the file below would still open and the
    // expectation could not hold.
    if (::geteuid() == 0) GTEST_SKIP() << "every file is readable to root";
    touch(root_ / "Audio" / "shared-ui-select.wav");
    touch(root_ / "shared-ui-select.wav");
    // The file still exists with no permissions, so the lookup has to test for reading and not
    // just for presence. Cleaning up still works, because deleting a file depends on the rights of
    // its folder.
    fs::permissions(root_ / "Audio" / "shared-ui-select.wav", fs::perms::none);
    EXPECT_EQ(RacerAudioResources::inResourceFolder(root_).fileURL("shared.ui.select"), root_ / "shared-ui-select.wav");
}

}  // namespace
}  // namespace RacerRendering
