#pragma once
// The written and spoken forms of a math fact: one pair for the problem line, its
// accessibility label, the equation of the feedback and the spoken problem.

#include <string>

#include "RavuzUzov/Practice/MathFact.h"

namespace RacerUI {

// "12 − 5": the operands in plain decimal digits around the sign (+, U+2212 minus, U+00D7
// times, U+00F7 divided by).
std::string displayText(const RavuzUzov::MathFact& fact);
// "12 minus 5": the same with the word (plus, minus, times, divided by).
std::string spokenText(const RavuzUzov::MathFact& fact);
// The sign or the word of an operation alone.
std::string operationSign(RavuzUzov::MathOperation operation);
std::string operationWord(RavuzUzov::MathOperation operation);

}  // namespace RacerUI
