/*
 * Turns a math fact into text as left operand, sign or word, and right operand, so the shown and
 * the spoken form differ only in the middle part and neither gives the result.
 */
#include "RacerUI/Practice/ProblemText.h"

namespace RacerUI {

using RavuzUzov::MathOperation;

std::string operationSign(MathOperation operation) {
    switch (operation) {
    case MathOperation::addition: return "+";
    case MathOperation::subtraction: return "\u2212";
    case MathOperation::multiplication: return "\u00D7";
    case MathOperation::division: return "\u00F7";
    }
    // Reached only by a value outside the four enumerators, which then reads as plus; the word
    // below falls back the same way, so the two forms stay in step.
    return "+";
}

std::string operationWord(MathOperation operation) {
    switch (operation) {
    case MathOperation::addition: return "plus";
    case MathOperation::subtraction: return "minus";
    case MathOperation::multiplication: return "times";
    case MathOperation::division: return "divided by";
    }
    return "plus";
}

std::string displayText(const RavuzUzov::MathFact& fact) {
    return std::to_string(fact.lhs()) + " " + operationSign(fact.operation()) + " " + std::to_string(fact.rhs());
}

std::string spokenText(const RavuzUzov::MathFact& fact) {
    return std::to_string(fact.lhs()) + " " + operationWord(fact.operation()) + " " + std::to_string(fact.rhs());
}

}  // namespace RacerUI
