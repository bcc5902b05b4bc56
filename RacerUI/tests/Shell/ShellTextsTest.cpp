/*
 * Checks the words the shell shows a racer and the lookups behind them: the meter and its
 * explanation, the next event and its course, vehicle names, and the sentence for a failed action.
 * Most tests build a RacerShellModel, hand it a profile or the small catalogue made here, and read
 * the answer back, so names can be followed from event to course to theme. The two error tests
 * need no model and pass an error kind or a caught exception straight to actionErrorSentence.
 * Every test makes its own model, so the tests share no state and their order does not matter.
 */
#include "RacerUI/Shell/ProfileActionErrors.h"
#include "RacerUI/Shell/RacerGrownUps.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/SessionError.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"
#include "ShellTestSupport.h"

namespace RacerUI {
namespace {

using namespace ShellTests;
using RacerStorage::SessionError;
using RacerStorage::StorageError;
using RavuzUzov::RacerTheme;

// The full mark is 6400 units, and 6400 / 4 = 1600 before the first win. The cases stand one unit
// below and exactly on each mark, and 1600 is tried with no win and with one to show that the win
// moves the mark.
TEST(ShellTexts, MeterIsFullAtTheQuarterBeforeTheFirstWinThenAtTheWholeMark) {
    RacerShellModel model(RacerTheme::street);
    // With no racer set the meter is not full, rather than an error.
    EXPECT_FALSE(model.isMeterFull());
    struct Case {
        std::int64_t wins;
        std::int64_t charge;
        bool full;
    };
    for (const Case& c : {Case{0, 1599, false}, Case{0, 1600, true}, Case{1, 1600, false}, Case{1, 6399, false},
                          Case{1, 6400, true}}) {
        // A new state for each case, so no wins or charge carry over from the one before.
        auto state = racer(1);
        state.completedWins = c.wins;
        state.economy.chargeUnits = c.charge;
        model.setProfile(state);
        EXPECT_EQ(model.isMeterFull(), c.full) << c.wins << " wins, " << c.charge;
    }
}

TEST(ShellTexts, MeterExplanationCountsAnswersPerLevel) {
    RacerShellModel street(RacerTheme::street);
    RacerShellModel space(RacerTheme::space);
    // Only levels 2 to 12 have an explanation. 1 and 13 are the nearest values outside, and zero
    // and negative levels get the same empty text instead of a division gone wrong.
    for (std::int64_t outside : {1, 13, 0, -4}) {
        EXPECT_EQ(street.meterExplanation(outside), "");
        EXPECT_EQ(space.meterExplanation(outside), "");
    }
    // The theme picks the word, Energy for space and Fuel for street, while the sum is the same.
    // The counts fit an easy answer worth 20 units per level: at level 2 that is 40, and 6400 / 40
    // = 160. Medium and difficult answers halve the count each time.
    EXPECT_EQ(space.meterExplanation(2),
              "A full Energy meter takes about 160 easy, 80 medium, or 40 difficult first-try answers. Before the "
              "first win, a quarter of that.");
    EXPECT_EQ(street.meterExplanation(4),
              "A full Fuel meter takes about 80 easy, 40 medium, or 20 difficult first-try answers. Before the first "
              "win, a quarter of that.");
    // 6400 ÷ 260 and its halvings round up.
    EXPECT_EQ(street.meterExplanation(13), "");
    // The case that shows the rounding. By the same sum an easy answer at level 12 is worth 240,
    // so 6400 / 240 = 26.7, 6400 / 480 = 13.3 and 6400 / 960 = 6.7 become 27, 14 and 7. Rounding
    // down would promise a full meter one answer too early.
    EXPECT_EQ(street.meterExplanation(12),
              "A full Fuel meter takes about 27 easy, 14 medium, or 7 difficult first-try answers. Before the first "
              "win, a quarter of that.");
}

// The smallest content the lookups accept. It is returned by value, so a test can damage its own
// copy without touching the others.
RavuzUzov::GameContent catalogue() {
    RavuzUzov::GameContent content;
    RavuzUzov::CourseDefinition harbour;
    // The style is the link to the shown name: an event names a course, the course has a style,
    // and the theme maps "turns" to "Harbour Bends".
    harbour.style = RavuzUzov::CourseStyle::turns;
    harbour.course.id = "harbour";
    content.courses.push_back(harbour);
    // Twelve showdowns and four exhibitions, as the event lookup requires.
    for (int i = 1; i <= 12; ++i) content.events.push_back({"event-" + std::to_string(i), 1, "harbour", "zero-1"});
    // Index 1 is event-2, the event that comes after one win. Its course is not in the list, which
    // gives the missing-course case below.
    content.events[1].courseID = "nowhere";
    content.exhibitionEventIDs = {"event-1", "event-2", "event-3", "event-4"};
    // The space theme comes first, so a lookup that took the first entry without comparing themes
    // would answer "Orbit Bends". The second street entry catches one that merges entries or lets
    // the last win.
    content.themes.push_back({RacerTheme::space, {{"speed", "Comet"}}, {{"turns", "Orbit Bends"}}, {}});
    content.themes.push_back({RacerTheme::street, {{"speed", "Street Dart"}}, {{"turns", "Harbour Bends"}}, {}});
    content.themes.push_back({RacerTheme::street, {{"rugged", "Second Name"}}, {{"turns", "Ignored"}}, {}});
    return content;
}

TEST(ShellTexts, NextEventAndItsNameWithTheirFallbacks) {
    RacerShellModel model(RacerTheme::street);
    EXPECT_EQ(model.nextEventName(), "Your first event");
    EXPECT_FALSE(model.nextEvent());

    model.setContent(catalogue());
    EXPECT_FALSE(model.nextEvent());  // no current racer
    EXPECT_EQ(model.nextEventName(), "Your first event");

    auto state = racer(1);
    model.setProfile(state);
    // ASSERT stops the test here if there is no event, since the next line reads through the
    // result.
    ASSERT_TRUE(model.nextEvent());
    EXPECT_EQ(model.nextEvent()->id, "event-1");
    ASSERT_TRUE(model.nextEventCourse());
    EXPECT_EQ(model.nextEventCourse()->course.id, "harbour");
    EXPECT_EQ(model.nextEventName(), "Harbour Bends");

    // The count of wins is the index of the next event: 0 gave event-1, and 1 gives event-2. That
    // event is found but its course is not, so only the name falls back.
    state.completedWins = 1;  // an event whose course the catalogue lacks
    model.setProfile(state);
    EXPECT_TRUE(model.nextEvent());
    EXPECT_FALSE(model.nextEventCourse());
    EXPECT_EQ(model.nextEventName(), "Your first event");

    // Eleven events are left and event-2 is still among them, yet the lookup gives no event at
    // all. The refusal must end as the fallback name and not as an exception.
    auto broken = catalogue();  // an event list the lookup refuses
    broken.events.pop_back();
    model.setContent(broken);
    EXPECT_FALSE(model.nextEvent());
    EXPECT_EQ(model.nextEventName(), "Your first event");
}

TEST(ShellTexts, VehicleNamesFromThePresentationElseCapitalised) {
    RacerShellModel model(RacerTheme::street);
    // With no content there is no presentation to read, so the name is made from the ID.
    EXPECT_EQ(model.vehicleName("pro-speed"), "Pro-Speed");
    model.setContent(catalogue());
    EXPECT_EQ(model.vehicleName("speed"), "Street Dart");
    // Only the first presentation of the edition is read.
    EXPECT_EQ(model.vehicleName("rugged"), "Rugged");
    struct Case {
        const char* id;
        const char* name;
    };
    // A letter is raised at the start and after a character that is neither letter nor digit, and
    // other letters are lowered, so "BALANCED" becomes "Balanced". A digit counts as part of the
    // word: in "2fast" the f follows the 2 and stays small. An empty ID gives an empty name.
    for (const Case& c : {Case{"legend-rugged", "Legend-Rugged"}, Case{"BALANCED", "Balanced"},
                          Case{"turbo_x2", "Turbo_X2"}, Case{"2fast", "2fast"}, Case{"", ""},
                          Case{"a b.c", "A B.C"}}) {
        EXPECT_EQ(model.vehicleName(c.id), c.name) << c.id;
    }
}

TEST(ShellTexts, ExportingARacerFileBeforeTheSavedDataOpenedNeedsRecovery) {
    RacerShellModel model(RacerTheme::street);
    // The adult grant is in place, so the refusal can only come from the saved data that was never
    // opened.
    const RacerGrownUps grownUps{&model, model.access().grant(RacerStorage::AdultScope::app())};
    // Caught by hand instead of with EXPECT_THROW because the value of the error is compared as
    // well as its type. An exception of another type leaves the test body and fails it.
    try {
        grownUps.exportRacerFile(uuid(1));
        ADD_FAILURE() << "exported without saved data";
    } catch (const StorageError& error) {
        EXPECT_EQ(error, StorageError::recoveryRequired());
    }
}

// The sentence of every kind of the session's error, with and without the current racer's
// newer copy on its way.
TEST(ShellErrors, EachKindOfTheSessionsErrorGetsItsSentence) {
    using Kind = SessionError::Kind;
    // The sentences are spelled out here, so a changed wording fails this test. The next test
    // compares with the shared constants and would not notice.
    const std::string_view general =
        "The action could not finish. Check the current saved state before retrying. Open Grown-ups again if needed.";
    const std::string_view conflict =
        "A grown-up needs to choose which save to keep first. It\u2019s at the top of Grown-ups.";
    const std::string_view inUse = "Another window is using this save. Close that window and retry.";
    const std::string_view restricted = "A grown-up changed the math choices. Your unfinished problem is saved for later.";
    const struct {
        Kind kind;
        std::string_view sentence;
        std::string_view awaitingNewerCopy;
    } cases[] = {
        {Kind::refused, general, general},
        {Kind::conflictRequiresAdult, conflict, conflict},
        {Kind::staleRevision, general, "Your newest game is still on its way. Try again in a moment!"},
        {Kind::restrictedChoice, restricted, restricted},
        {Kind::notAuthorized, general, general},
        {Kind::storeInUse, inUse, inUse},
        {Kind::failed, general, general},
    };
    // Each kind is asked both ways. Only staleRevision depends on the flag, so a newer copy on its
    // way must not change the sentence of any other kind.
    for (const auto& c : cases) {
        EXPECT_EQ(actionErrorSentence(c.kind, false), c.sentence) << SessionError::caseName(c.kind);
        EXPECT_EQ(actionErrorSentence(c.kind, true), c.awaitingNewerCopy) << SessionError::caseName(c.kind);
    }
}

// The causes the screens used to tell apart keep their sentences through the session's
// error, caught as any error; an error from outside the session is the general sentence.
TEST(ShellErrors, EachCauseKeepsItsSentenceThroughTheSessionsError) {
    struct Case {
        std::exception_ptr cause;
        bool awaitsNewerCopy;
        std::string_view sentence;
    };
    // Takes the error by value with its own type, so the exception pointer holds that very type
    // and SessionError::from can tell the causes apart.
    const auto cause = [](auto error) { return std::make_exception_ptr(error); };
    const Case cases[] = {
        {cause(StorageError::conflictRequiresAdult()), false, ActionSentence::conflict},
        {cause(StorageError::staleRevision()), true, ActionSentence::newerCopyOnItsWay},
        {cause(StorageError::staleRevision()), false, ActionSentence::general},
        {cause(StorageError::storeAlreadyOpen()), true, ActionSentence::storeInUse},
        {cause(StorageError::restrictedChoice()), false, ActionSentence::restrictedChoice},
        {cause(StorageError::invalid("Invalid symbol.")), true, ActionSentence::general},
        {cause(StorageError::recoveryRequired()), false, ActionSentence::general},
        {cause(RavuzUzov::GameRuleError::insufficientPoints()), false, ActionSentence::general},
        {cause(RavuzUzov::PracticeRuleError::unknownProblem()), true, ActionSentence::general},
        {cause(std::runtime_error("disk gone")), true, ActionSentence::general},
    };
    for (const Case& c : cases) {
        const SessionError error = SessionError::from(c.cause);
        // Seen through the base class, as a screen that catches any error would have it. The call
        // then has to find the session error inside instead of being given its kind.
        const std::exception& caught = error;
        EXPECT_EQ(actionErrorSentence(caught, c.awaitsNewerCopy), c.sentence) << error.what();
    }
    // The flag is true, yet the answer is the general sentence: waiting for a newer copy matters
    // only for a stale revision that came through the session.
    EXPECT_EQ(actionErrorSentence(std::runtime_error("network"), true), ActionSentence::general);
}

}  // namespace
}  // namespace RacerUI
