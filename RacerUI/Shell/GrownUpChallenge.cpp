/*
 * Asks for a number written in words and runs a stored action once the matching digits are typed.
 * The stored action doubles as the open flag: begin() sets it, and cancel() or a right answer
 * clears it. submit() strips the answer, parses it and compares it with the drawn number, and a
 * miss draws another. The word builders work upwards, from below a hundred to below a thousand to
 * the full number.
 */
#include "RacerUI/Shell/GrownUpChallenge.h"

#include <array>
#include <limits>

#include "OrreryCore/OrreryToken.h"

namespace RacerUI {

namespace {

constexpr std::array<const char*, 20> kOnes{"zero",    "one",     "two",       "three",    "four",
                                            "five",    "six",     "seven",     "eight",    "nine",
                                            "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                            "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; entries 0 and 1 are never read, because belowHundred() takes values
// under 20 from kOnes.
constexpr std::array<const char*, 10> kTens{"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Expects 0 to 99, since n indexes the tables unchecked. 47 gives "forty" from 47 / 10 and
// "-seven" from 47 % 10; 40 stops at "forty".
std::string belowHundred(std::int64_t n) {
    if (n < 20) return kOnes[static_cast<std::size_t>(n)];
    std::string out = kTens[static_cast<std::size_t>(n / 10)];
    if (n % 10 != 0) out += std::string("-") + kOnes[static_cast<std::size_t>(n % 10)];
    return out;
}

// 1 to 999.
std::string belowThousand(std::int64_t n) {
    std::string out;
    if (n >= 100) out = std::string(kOnes[static_cast<std::size_t>(n / 100)]) + " hundred";
    if (n % 100 != 0) {
        if (!out.empty()) out += " ";
        out += belowHundred(n % 100);
    }
    return out;
}

// The UTF-8 spellings of the spaces and grouping marks an answer may hold.
constexpr std::array<std::string_view, 11> kIgnored{" ",  "\t", ",", ".", "'",
                                                    "\xC2\xA0",       // no-break space
                                                    "\xE2\x80\x87",   // figure space
                                                    "\xE2\x80\x88",   // punctuation space
                                                    "\xE2\x80\x89",   // thin space
                                                    "\xE2\x80\xAF",   // narrow no-break space
                                                    "\xE2\x80\x99"};  // right single quotation mark

std::string withoutMarks(std::string_view answer) {
    std::string out;
    while (!answer.empty()) {
        bool skipped = false;
        for (std::string_view mark : kIgnored) {
            if (answer.starts_with(mark)) {
                answer.remove_prefix(mark.size());
                skipped = true;
                break;
            }
        }
        if (skipped) continue;
        // Bytes that start no mark are kept one at a time, so letters and other symbols survive
        // for typedNumber() to reject.
        out += answer.front();
        answer.remove_prefix(1);
    }
    return out;
}

}  // namespace

GrownUpChallenge::GrownUpChallenge() : GrownUpChallenge(OrreryCore::SecureRandomSource::shared()) {}

GrownUpChallenge::GrownUpChallenge(RavuzUzov::RandomSource& random) : random_(random) {}

void GrownUpChallenge::drawNumber() {
    // 99,000 possible numbers: a remainder of 0 gives 1,000 and 98,999 gives 99,999.
    constexpr std::uint64_t span = static_cast<std::uint64_t>(largest - smallest + 1);
    // Rejection keeps every number equally likely.
    constexpr std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    // A redraw never repeats the last number. Before the first draw this is 0, which lies outside
    // the range and so excludes nothing.
    const std::int64_t previous = number_;
    do {
        std::uint64_t draw = 0;
        do {
            draw = random_.nextUInt64();
        } while (draw >= limit);
        number_ = smallest + static_cast<std::int64_t>(draw % span);
    } while (number_ == previous);
}

void GrownUpChallenge::begin(std::function<void()> passed) {
    // An empty action becomes one that does nothing, because isOpen() tests passed_ and would
    // otherwise report the new challenge as closed.
    passed_ = passed ? std::move(passed) : [] {};
    lastAnswerWrong_ = false;
    drawNumber();
}

void GrownUpChallenge::cancel() {
    passed_ = nullptr;
    lastAnswerWrong_ = false;
}

GrownUpChallenge::Outcome GrownUpChallenge::submit(std::string_view answer) {
    if (!isOpen()) return Outcome::notOpen;
    const std::string typed = withoutMarks(answer);
    if (typed.empty()) return Outcome::empty;
    // An answer that doesn't parse yields no value, which compares unequal to number_ and so
    // counts as wrong.
    if (typedNumber(typed) != number_) {
        lastAnswerWrong_ = true;
        drawNumber();
        return Outcome::wrong;
    }
    // The challenge is closed before the action runs, so the action may call begin() without its
    // new challenge being cleared here. The explicit null is needed because a moved-from
    // std::function has an unspecified state.
    auto passed = std::move(passed_);
    passed_ = nullptr;
    lastAnswerWrong_ = false;
    passed();
    return Outcome::passed;
}

std::string GrownUpChallenge::question() const { return isOpen() ? numberWords(number_) : std::string(); }

std::string GrownUpChallenge::numberWords(std::int64_t number) {
    // Negative numbers and those above 999,999 give an empty string.
    if (number <= 0 || number > 999'999) return number == 0 ? kOnes[0] : std::string();
    const std::int64_t thousands = number / 1000;
    const std::int64_t rest = number % 1000;
    std::string out;
    if (thousands > 0) out = belowThousand(thousands) + " thousand";
    if (rest > 0) {
        if (!out.empty()) out += ", ";
        out += belowThousand(rest);
    }
    return out;
}

std::optional<std::int64_t> GrownUpChallenge::typedNumber(std::string_view answer) {
    const std::string digits = withoutMarks(answer);
    // Nine digits always fit the 64-bit value. Leading zeros count towards the limit.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace RacerUI
