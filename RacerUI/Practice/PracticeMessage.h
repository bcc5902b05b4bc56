#pragma once
// What the practice screen says about the problem it shows; the screen words each case.

#include <cstdint>
#include <optional>

#include "RavuzUzov/Practice/MathFact.h"
#include "RavuzUzov/Practice/ProblemReward.h"

namespace RacerUI {

struct PracticeMessage {
    enum class Case { correct, incorrect, shown, deferred };

    Case kind = Case::deferred;
    RavuzUzov::AnswerCredit credit = RavuzUzov::AnswerCredit::firstAttempt;  // correct only
    RavuzUzov::MathFact fact;                                                // correct only
    std::optional<std::int64_t> answer;  // incorrect: the revealed answer, if any; shown: the answer

    static PracticeMessage correct(RavuzUzov::AnswerCredit credit, const RavuzUzov::MathFact& fact) {
        return {Case::correct, credit, fact, std::nullopt};
    }
    static PracticeMessage incorrect(std::optional<std::int64_t> answer) {
        return {Case::incorrect, RavuzUzov::AnswerCredit::firstAttempt, {}, answer};
    }
    static PracticeMessage shown(std::int64_t answer) {
        return {Case::shown, RavuzUzov::AnswerCredit::firstAttempt, {}, answer};
    }
    static PracticeMessage deferred() { return {}; }

    friend bool operator==(const PracticeMessage& a, const PracticeMessage& b) {
        if (a.kind != b.kind) return false;
        switch (a.kind) {
        case Case::correct: return a.credit == b.credit && a.fact == b.fact;
        case Case::incorrect:
        case Case::shown: return a.answer == b.answer;
        case Case::deferred: return true;
        }
        return true;
    }
};

}  // namespace RacerUI
