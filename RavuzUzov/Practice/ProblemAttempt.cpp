/*
 * Carries one practice problem from unanswered through retrying or revealed to solved, and then to
 * rewarded. Submitting and revealing move the phase toward solved; taking the reward is the single
 * step from solved to rewarded, so a second take yields nothing. Phase and submission count are
 * the only progress kept. The booleans written to JSON are derived from the phase, and loading
 * maps them back to it, so a change to the transitions needs a matching change in the decoder.
 */
#include "RavuzUzov/Practice/ProblemAttempt.h"

#include <limits>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RavuzUzov {

namespace {

using Phase = ProblemAttempt::Phase;
using Solution = ProblemAttempt::Solution;

// Corrected and revealed solutions earn the same credit, so finishing after the answer was shown
// pays as much as fixing a wrong try.
AnswerCredit creditFor(Solution solution) {
    return solution == Solution::firstTry ? AnswerCredit::firstAttempt : AnswerCredit::correction;
}

}  // namespace

AnswerSubmission AnswerSubmission::incorrect(std::int64_t rightAnswer) {
    AnswerSubmission result;
    result.kind = Kind::incorrect;
    result.rightAnswer = rightAnswer;
    return result;
}

AnswerSubmission AnswerSubmission::correct(AnswerCredit credit, RewardAmount reward) {
    AnswerSubmission result;
    result.kind = Kind::correct;
    result.credit = credit;
    result.reward = reward;
    return result;
}

// Relies on alreadyCompleted being the default value of kind.
AnswerSubmission AnswerSubmission::alreadyCompleted() { return AnswerSubmission{}; }

bool operator==(const AnswerSubmission& a, const AnswerSubmission& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case AnswerSubmission::Kind::incorrect: return a.rightAnswer == b.rightAnswer;
    case AnswerSubmission::Kind::correct: return a.credit == b.credit && a.reward == b.reward;
    case AnswerSubmission::Kind::alreadyCompleted: return true;
    }
    // Reached only by a kind outside the enum, which then equals nothing.
    return false;
}

ProblemAttempt ProblemAttempt::create(const Uuid& id, const MathFact& fact, const RewardSettings& rewardSettings) {
    // The reward formula takes the level from the settings, not from the fact, so a mismatch would
    // pay for another difficulty than the one asked.
    if (fact.level() != rewardSettings.level()) throw PracticeRuleError::invalidAttempt();
    ProblemAttempt attempt;
    attempt.id_ = id;
    attempt.fact_ = fact;
    attempt.rewardSettings_ = rewardSettings;
    return attempt;
}

AnswerSubmission ProblemAttempt::submit(std::int64_t answer) {
    // Returning before the count changes keeps a first-try solve at exactly 1 submission, which
    // decoding requires.
    if (isCompleted()) return AnswerSubmission::alreadyCompleted();
    // Tested before the increment, so a throw leaves the attempt unchanged. An unsigned count
    // would otherwise wrap to 0, which decoding refuses for a retrying attempt.
    if (submissionCount_ == std::numeric_limits<std::uint64_t>::max()) throw PracticeRuleError::counterOverflow();
    ++submissionCount_;
    if (answer != fact_.answer()) {
        // A revealed attempt stays revealed after a wrong answer; moving it to retrying would lose
        // the fact that the answer was shown.
        if (phase_.kind == Phase::Case::unanswered) phase_ = Phase::retrying();
        return AnswerSubmission::incorrect(fact_.answer());
    }
    Solution solution = Solution::firstTry;
    // The phase before the right answer decides the solution. Wrong then right goes unanswered,
    // retrying, solved as corrected with count 2. Reveal then right is solved as revealed with
    // count 1. Completed phases returned earlier, so default means revealed.
    switch (phase_.kind) {
    case Phase::Case::unanswered: solution = Solution::firstTry; break;
    case Phase::Case::retrying: solution = Solution::corrected; break;
    default: solution = Solution::revealed; break;
    }
    phase_ = Phase::solved(solution);
    const auto credit = creditFor(solution);
    // This amount is only reported. takeReward computes it again from the same settings and
    // credit, so both agree.
    return AnswerSubmission::correct(credit, rewardForAnswer(rewardSettings_, credit));
}

std::int64_t ProblemAttempt::revealAnswer() {
    // A completed attempt keeps its phase, because overwriting it would drop the solution and make
    // a paid problem solvable, and payable, again. The submission count does not change here.
    if (!isCompleted()) phase_ = Phase::revealed();
    return fact_.answer();
}

std::optional<ProblemReward> ProblemAttempt::takeReward() {
    if (phase_.kind != Phase::Case::solved) return std::nullopt;
    const auto credit = creditFor(phase_.solution);
    ProblemReward reward;
    reward.problemID = id_;
    reward.reward = rewardForAnswer(rewardSettings_, credit);
    reward.credit = credit;
    reward.rulesVersion = rewardSettings_.rulesVersion();
    // The solution is carried along so that earnedCredit and the other queries still answer after
    // the payout.
    phase_ = Phase::rewarded(phase_.solution);
    return reward;
}

bool ProblemAttempt::hasShownAnswer() const {
    // The revealed phase holds firstTry as a filler solution, so the kind has to be tested before
    // the solution means anything.
    if (phase_.kind == Phase::Case::revealed) return true;
    return isCompleted() && phase_.solution == Solution::revealed;
}

// Empty until the first submission or reveal. Revealing without a try already makes it false, and
// a later right answer cannot turn it back to true.
std::optional<bool> ProblemAttempt::firstAttemptCorrect() const {
    if (phase_.kind == Phase::Case::unanswered) return std::nullopt;
    return isCompleted() && phase_.solution == Solution::firstTry;
}

std::optional<AnswerCredit> ProblemAttempt::earnedCredit() const {
    if (!isCompleted()) return std::nullopt;
    return creditFor(phase_.solution);
}

bool ProblemAttempt::wasMissed() const {
    switch (phase_.kind) {
    case Phase::Case::unanswered: return false;
    case Phase::Case::retrying:
    case Phase::Case::revealed: return true;
    case Phase::Case::solved:
    case Phase::Case::rewarded: return phase_.solution != Solution::firstTry;
    }
    return false;
}

namespace {

// The phase named by the four stored booleans and the count, or none when the
// combination is no state an attempt can reach.
std::optional<Phase> phaseFromCodedForm(std::optional<bool> firstAttemptCorrect, bool hasShownAnswer,
                                        bool isCompleted, bool rewardConsumed, std::uint64_t count) {
    // Whether the reward was taken only picks between the two completed phases; the solution comes
    // from the other values.
    const auto finished = [&](Solution s) { return rewardConsumed ? Phase::rewarded(s) : Phase::solved(s); };
    if (!firstAttemptCorrect) {
        if (!hasShownAnswer && !isCompleted && !rewardConsumed && count == 0) return Phase::unanswered();
        return std::nullopt;
    }
    if (*firstAttemptCorrect) {
        // Exactly 1, since submissions after completion are not counted.
        if (!hasShownAnswer && isCompleted && count == 1) return finished(Solution::firstTry);
        return std::nullopt;
    }
    if (!isCompleted) {
        if (rewardConsumed) return std::nullopt;
        // Any count fits, 0 included, because an answer can be revealed before or after wrong
        // tries.
        if (hasShownAnswer) return Phase::revealed();
        if (count >= 1) return Phase::retrying();
        return std::nullopt;
    }
    if (hasShownAnswer) {
        if (count >= 1) return finished(Solution::revealed);
        return std::nullopt;
    }
    // A corrected solution takes at least one wrong answer and the right one. For example, false,
    // not shown, completed and count 1 is refused.
    if (count >= 2) return finished(Solution::corrected);
    return std::nullopt;
}

}  // namespace

ProblemAttempt ProblemAttempt::fromCodedForm(const Uuid& id, const MathFact& fact, const RewardSettings& rewardSettings,
                                             std::uint64_t submissionCount, std::optional<bool> firstAttemptCorrect,
                                             bool hasShownAnswer, bool isCompleted, bool rewardConsumed) {
    if (fact.level() != rewardSettings.level()) throw PracticeRuleError::invalidAttempt();
    if (rewardConsumed && !isCompleted) throw PracticeRuleError::invalidAttempt();
    const auto phase =
        phaseFromCodedForm(firstAttemptCorrect, hasShownAnswer, isCompleted, rewardConsumed, submissionCount);
    if (!phase) throw PracticeRuleError::invalidAttempt();

    ProblemAttempt attempt = ProblemAttempt::create(id, fact, rewardSettings);
    attempt.submissionCount_ = submissionCount;
    attempt.phase_ = *phase;
    return attempt;
}

void fromJson(const Json::Reader& reader, ProblemAttempt& out) {
    const auto id = reader.get<Uuid>("id");
    const auto fact = reader.get<MathFact>("fact");
    const auto settings = reader.get<RewardSettings>("rewardSettings");
    const auto count = reader.get<std::uint64_t>("submissionCount");
    const auto firstAttemptCorrect = reader.getOptional<bool>("firstAttemptCorrect");
    const auto hasShownAnswer = reader.get<bool>("hasShownAnswer");
    const auto isCompleted = reader.get<bool>("isCompleted");
    const auto rewardConsumed = reader.get<bool>("rewardConsumed");
    // Assigned last, so a throw from any earlier step leaves out as it was.
    out = ProblemAttempt::fromCodedForm(id, fact, settings, count, firstAttemptCorrect, hasShownAnswer, isCompleted,
                                        rewardConsumed);
}

// The phase is not written by name; these members must stay enough for phaseFromCodedForm to find
// it again.
Json::Value toJson(const ProblemAttempt& value) {
    return Json::ObjectWriter()
        .put("id", value.id())
        .put("fact", value.fact())
        .put("rewardSettings", value.rewardSettings())
        .put("submissionCount", value.submissionCount())
        .putOptional("firstAttemptCorrect", value.firstAttemptCorrect())
        .put("hasShownAnswer", value.hasShownAnswer())
        .put("isCompleted", value.isCompleted())
        .put("rewardConsumed", value.rewardConsumed())
        .take();
}

}  // namespace RavuzUzov
