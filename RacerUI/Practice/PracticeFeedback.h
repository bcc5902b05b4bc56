#pragma once
// The outcome of a racer's last practice command.

#include <cstdint>
#include <optional>

#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Practice/MathFact.h"
#include "RavuzUzov/Practice/ProblemReward.h"

namespace RacerUI {

struct PracticeFeedback {
    struct Kind {
        enum class Case {
            correct,    // right; `credit` says whether on the first try
            shown,      // the answer was revealed; `answer` holds it
            incorrect,  // wrong; the problem stays current
            deferred,   // set aside because a grown-up changed the math choices
        };

        Case kind = Case::incorrect;
        RavuzUzov::AnswerCredit credit = RavuzUzov::AnswerCredit::firstAttempt;  // correct only
        std::int64_t answer = 0;                                                 // shown only

        static Kind correct(RavuzUzov::AnswerCredit credit) { return {Case::correct, credit, 0}; }
        static Kind shown(std::int64_t answer) { return {Case::shown, RavuzUzov::AnswerCredit::firstAttempt, answer}; }
        static Kind incorrect() { return {Case::incorrect, RavuzUzov::AnswerCredit::firstAttempt, 0}; }
        static Kind deferred() { return {Case::deferred, RavuzUzov::AnswerCredit::firstAttempt, 0}; }

        // Same case and the same payload; what a case does not carry is not compared.
        friend bool operator==(const Kind& a, const Kind& b) {
            if (a.kind != b.kind) return false;
            if (a.kind == Case::correct) return a.credit == b.credit;
            if (a.kind == Case::shown) return a.answer == b.answer;
            return true;
        }
    };

    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid problemID;
    Kind kind;
    std::optional<RavuzUzov::MathFact> fact;  // absent for deferred

    friend bool operator==(const PracticeFeedback&, const PracticeFeedback&) = default;
};

}  // namespace RacerUI
