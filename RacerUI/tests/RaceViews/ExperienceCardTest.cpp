// The experience card's presenter: where its ring starts and ends, its texts, and the
// level-up moment it shows and announces once, only for its own race and racer.

#include <QLocale>
#include <gtest/gtest.h>

#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/RaceViews/ExperienceCardPresenter.h"
#include "RacerUI/RaceViews/ExperienceCardRules.h"

namespace {

using namespace RacerUI;
using Progress = RavuzUzov::ExperienceRules::Progress;

RavuzUzov::Uuid cardID(unsigned char last) {
    RavuzUzov::Uuid::Bytes bytes{};
    bytes[15] = last;
    return RavuzUzov::Uuid(bytes);
}

// Takes the level first for readable calls, while Progress is filled with the experience first.
// Swapping the two in the return would still compile, since both are whole numbers.
Progress levelAt(std::int64_t level, std::int64_t experience, std::int64_t levelStart, std::int64_t nextLevelAt) {
    return {experience, level, "Racer", levelStart, nextLevelAt};
}

// Gives each test a known locale and an empty announcer, both of which are shared by the whole
// process. The race and racer IDs here are the ones event() carries, so an unchanged event belongs
// to a card shown with them.
class ExperienceCard : public ::testing::Test {
protected:
    ExperienceCard() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Texts left by an earlier test would break the checks that compare the full list of
        // recent announcements or expect it to be empty.
        Announcer::shared().clear();
    }
    ~ExperienceCard() override { QLocale::setDefault(QLocale::c()); }

    const RavuzUzov::Uuid race = cardID(7);
    const RavuzUzov::Uuid racer = cardID(1);
    // Half-way through level 3, then a quarter into level 5.
    const ExperienceGain twoLevels{35, levelAt(3, 50, 40, 60), levelAt(5, 85, 80, 100)};

    // The default level matches the level twoLevels ends on. There is no new title unless a test
    // sets newLabel.
    LevelUpEvent event(std::int64_t level = 5) const { return {race, racer, level, "Racer", std::nullopt}; }
};

TEST_F(ExperienceCard, RingTextsAndTimingsFollowTheGain) {
    struct Case {
        const char* name;
        ExperienceGain gain;
        double initial, target;
        int ringMilliseconds;
        const char *ringLabel, *ringValue, *experience, *toNext;
    };
    // The ring target counts whole turns from the starting level: levels gained plus the share of
    // the final level. Two levels and a quarter give 2.25, and that gain also takes 1100 ms
    // instead of 800. The remaining experience is the next threshold minus the current value, 100
    // - 85 = 15. In the last row the level starts and ends at 5000, so the share must be 0 instead
    // of a division by zero, and 5000 - 6250 must read as 0, not as a negative number.
    const Case cases[] = {
        {"no points", {0, levelAt(2, 30, 20, 40), levelAt(2, 30, 20, 40)}, 0.5, 0.5, 800,
         "Experience ring, level 2", "50 percent of the way to level 3", "Plus 0 experience",
         "10 more experience to level 3!"},
        {"two levels", twoLevels, 0.5, 2.25, 1100, "Experience ring, level 5", "25 percent of the way to level 6",
         "Plus 35 experience", "15 more experience to level 6!"},
        {"an eighth rounds up", {1, levelAt(1, 0, 0, 8), levelAt(1, 1, 0, 8)}, 0, 0.125, 800,
         "Experience ring, level 1", "13 percent of the way to level 2", "Plus 1 experience",
         "7 more experience to level 2!"},
        {"a half percent rounds up", {1, levelAt(1, 0, 0, 200), levelAt(1, 1, 0, 200)}, 0, 0.005, 800,
         "Experience ring, level 1", "1 percent of the way to level 2", "Plus 1 experience",
         "199 more experience to level 2!"},
        {"a level without a span", {1250, levelAt(9, 5000, 5000, 5000), levelAt(9, 6250, 5000, 5000)}, 0, 0, 800,
         "Experience ring, level 9", "0 percent of the way to level 10", "Plus 1250 experience",
         "0 more experience to level 10!"},
    };
    for (const Case& c : cases) {
        ExperienceCardPresenter card;
        // The card is not started here: ring, texts and timings are ready as soon as show() has
        // the gain.
        card.show(c.gain, race, racer, std::nullopt);
        EXPECT_DOUBLE_EQ(card.initialRing(), c.initial) << c.name;
        EXPECT_DOUBLE_EQ(card.ringTarget(), c.target) << c.name;
        EXPECT_EQ(card.ringMilliseconds(), c.ringMilliseconds) << c.name;
        EXPECT_EQ(card.countMilliseconds(), 900);
        EXPECT_EQ(card.ringLabel(), c.ringLabel) << c.name;
        EXPECT_EQ(card.ringValue(), c.ringValue) << c.name;
        EXPECT_EQ(card.experienceLabel(), c.experience) << c.name;
        EXPECT_EQ(card.toNextLevel(), c.toNext) << c.name;
        EXPECT_DOUBLE_EQ(card.points(), static_cast<double>(c.gain.points)) << c.name;
        EXPECT_DOUBLE_EQ(card.baseLevel(), static_cast<double>(c.gain.before.level)) << c.name;
    }
}

TEST_F(ExperienceCard, LevelUpShowsOnceWhetherItCameBeforeOrAfterTheStart) {
    // The level-up may arrive with the first show() or in a later one after start(). Both orders
    // must end in the same banner and a single announcement.
    for (bool before : {true, false}) {
        Announcer::shared().clear();
        ExperienceCardPresenter card;
        card.show(twoLevels, race, racer, before ? std::optional(event()) : std::nullopt);
        EXPECT_FALSE(card.showsBanner());  // not before the card is on screen
        EXPECT_TRUE(Announcer::shared().recentTexts().isEmpty());
        EXPECT_TRUE(card.start());
        // start() returns true the first time and false afterwards, so a caller can tell whether
        // to run the animation.
        EXPECT_FALSE(card.start());  // a second appearance replays nothing
        if (!before) {
            EXPECT_FALSE(card.showsBanner());
            // The card has already started, so this event takes effect at once, without another
            // start().
            card.show(twoLevels, race, racer, event());
        }
        EXPECT_TRUE(card.showsBanner()) << before;
        EXPECT_EQ(card.bannerTitle(), "Level up! You're level 5!");
        EXPECT_EQ(card.newTitleLine(), "");
        // The same event is passed in again, as happens when the view refreshes. The list below
        // must still hold exactly one text.
        card.show(twoLevels, race, racer, event());
        EXPECT_EQ(Announcer::shared().recentTexts(), QStringList{"Level up! You're level 5!"}) << before;
        // The model clears the moment when the result is left: the banner goes and stays gone.
        card.show(twoLevels, race, racer, std::nullopt);
        EXPECT_FALSE(card.showsBanner());
        // levelUpShown remembers that the moment took place, while showsBanner tells whether it is
        // on screen now. They differ once the event is cleared.
        EXPECT_TRUE(card.levelUpShown());
    }
}

TEST_F(ExperienceCard, AnotherRaceOrRacerShowsNothing) {
    LevelUpEvent otherRace = event();
    otherRace.raceID = cardID(8);
    LevelUpEvent otherRacer = event();
    otherRacer.profileID = cardID(2);
    struct Case {
        const char* name;
        LevelUpEvent event;
        std::optional<RavuzUzov::Uuid> current;
    };
    // Each row spoils one condition: the race ID, the profile ID, or the presence of a current
    // racer. The card is started in each case, so a missing banner cannot be blamed on a missing
    // start().
    const Case cases[] = {{"another race", otherRace, racer},
                          {"another racer", otherRacer, racer},
                          {"no current racer", event(), std::nullopt}};
    for (const Case& c : cases) {
        ExperienceCardPresenter card;
        card.show(twoLevels, race, c.current, c.event);
        card.start();
        EXPECT_FALSE(card.showsBanner()) << c.name;
        EXPECT_FALSE(card.levelUpShown()) << c.name;
    }
    EXPECT_TRUE(Announcer::shared().recentTexts().isEmpty());
}

TEST_F(ExperienceCard, NewTitleJoinsTheBannerAndTheAnnouncement) {
    LevelUpEvent titled = event();
    titled.newLabel = "Road Racer";
    ExperienceCardPresenter card;
    card.setProperty("reducedMotion", true);  // the announcement comes with reduced motion too
    card.show(twoLevels, race, racer, titled);
    card.start();
    EXPECT_EQ(card.newTitleLine(), "You earned a new title: Road Racer!");
    EXPECT_EQ(Announcer::shared().lastText(), "Level up! You're level 5! You earned a new title: Road Racer!");
}

TEST_F(ExperienceCard, KeepsTheGainItStartedWith) {
    ExperienceCardPresenter card;
    // A card may be shown before its race has settled. It then has no gain, and a later show() can
    // still supply one because start() has not run.
    card.show(std::nullopt, {}, racer, std::nullopt);  // not settled yet
    EXPECT_FALSE(card.hasGain());
    card.show(twoLevels, race, racer, std::nullopt);
    card.start();
    // This gain would give 10 points and a target of 10 / 20 = 0.5. After start() the card must
    // keep 35 and 2.25, or the ring would jump in mid-animation.
    card.show(ExperienceGain{10, levelAt(1, 0, 0, 20), levelAt(1, 10, 0, 20)}, cardID(9), racer, std::nullopt);
    EXPECT_DOUBLE_EQ(card.points(), 35);
    EXPECT_DOUBLE_EQ(card.ringTarget(), 2.25);
    // The moment of its own race still finds it.
    card.show(std::nullopt, cardID(9), racer, event());
    // The last show() names race 9, but the event belongs to race 7. The banner appears because
    // the event is matched with the race the card started with, not with the latest argument.
    EXPECT_TRUE(card.showsBanner());
}

TEST_F(ExperienceCard, AnnouncementWordsFollowTheEvent) {
    LevelUpEvent e = event(2);
    EXPECT_EQ(levelUpAnnouncement(e), "Level up! You're level 2!");
    // A title adds a second sentence; without one the first sentence stands alone.
    e.newLabel = "Rookie";
    EXPECT_EQ(levelUpAnnouncement(e), "Level up! You're level 2! You earned a new title: Rookie!");
    // 12.5 goes up to 13 and 0.5 up to 1, the rounding the ring's texts above rely on.
    EXPECT_EQ(experiencePercent(0.125), 13);
    EXPECT_EQ(experiencePercent(0.005), 1);
}

}  // namespace
