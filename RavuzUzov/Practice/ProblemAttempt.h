#pragma once
// One practice problem from its issue until its reward is paid. A small state machine
// pays each problem exactly once, pays a first-try answer four times a later one, and
// still lets a child finish a problem after its answer was shown.

#include <cstdint>
#include <optional>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Practice/MathFact.h"
#include "RavuzUzov/Practice/ProblemReward.h"

namespace RavuzUzov {

// The result of one submitted answer.
struct AnswerSubmission {
    enum class Kind { incorrect, correct, alreadyCompleted };

    Kind kind = Kind::alreadyCompleted;
    std::int64_t rightAnswer = 0;                     // incorrect only
    AnswerCredit credit = AnswerCredit::firstAttempt;  // correct only
    RewardAmount reward;                              // correct only

    static AnswerSubmission incorrect(std::int64_t rightAnswer);
    static AnswerSubmission correct(AnswerCredit credit, RewardAmount reward);
    static AnswerSubmission alreadyCompleted();

    // Same case with equal contents; what a case does not carry is not compared.
    friend bool operator==(const AnswerSubmission& a, const AnswerSubmission& b);
};

class ProblemAttempt {
public:
    enum class Solution { firstTry, corrected, revealed };

    struct Phase {
        enum class Case { solved, rewarded, unanswered, retrying, revealed };

        Case kind = Case::unanswered;
        Solution solution = Solution::firstTry;  // solved and rewarded only

        static Phase solved(Solution s) { return {Case::solved, s}; }
        static Phase rewarded(Solution s) { return {Case::rewarded, s}; }
        static Phase unanswered() { return {Case::unanswered, Solution::firstTry}; }
        static Phase retrying() { return {Case::retrying, Solution::firstTry}; }
        static Phase revealed() { return {Case::revealed, Solution::firstTry}; }

        bool isCompleted() const { return kind == Case::solved || kind == Case::rewarded; }

        friend bool operator==(const Phase& a, const Phase& b) {
            return a.kind == b.kind && (!a.isCompleted() || a.solution == b.solution);
        }
    };

    ProblemAttempt() = default;  // nil ID, addition easy 0 + 0, unanswered

    // invalidAttempt when the fact's level differs from the settings' level.
    static ProblemAttempt create(const Uuid& id, const MathFact& fact, const RewardSettings& rewardSettings);
    // The attempt a stored record names by its members; invalidAttempt when the levels
    // differ or the four booleans and the count are no state an attempt can reach.
    static ProblemAttempt fromCodedForm(const Uuid& id, const MathFact& fact, const RewardSettings& rewardSettings,
                                        std::uint64_t submissionCount, std::optional<bool> firstAttemptCorrect,
                                        bool hasShownAnswer, bool isCompleted, bool rewardConsumed);

    // Settles one typed answer; counterOverflow when the count cannot grow.
    AnswerSubmission submit(std::int64_t answer);
    // Shows the answer: an open attempt becomes revealed. Returns the fact's answer.
    std::int64_t revealAnswer();
    // The reward of a solved attempt, once; nothing otherwise.
    std::optional<ProblemReward> takeReward();

    const Uuid& id() const { return id_; }
    const MathFact& fact() const { return fact_; }
    const RewardSettings& rewardSettings() const { return rewardSettings_; }
    std::uint64_t submissionCount() const { return submissionCount_; }
    const Phase& phase() const { return phase_; }

    bool isCompleted() const { return phase_.isCompleted(); }
    bool rewardConsumed() const { return phase_.kind == Phase::Case::rewarded; }
    bool hasShownAnswer() const;
    std::optional<bool> firstAttemptCorrect() const;
    std::optional<AnswerCredit> earnedCredit() const;
    // The name the profile rules use for earnedCredit.
    std::optional<AnswerCredit> expectedCredit() const { return earnedCredit(); }
    // Not right on the first try: the condition under which a review may be scheduled.
    bool wasMissed() const;

    friend bool operator==(const ProblemAttempt&, const ProblemAttempt&) = default;

private:
    Uuid id_;
    MathFact fact_;
    RewardSettings rewardSettings_;
    std::uint64_t submissionCount_ = 0;
    Phase phase_;
};

void fromJson(const Json::Reader& reader, ProblemAttempt& out);
Json::Value toJson(const ProblemAttempt& value);

}  // namespace RavuzUzov
