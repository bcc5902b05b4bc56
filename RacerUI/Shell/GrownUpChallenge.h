#pragma once
// The question that stands before every grown-up grant: a number from 1,000 to 99,999
// written in English words ("forty-seven thousand, three hundred twelve") to be typed in
// digits. Reading the words is easy for a grown-up and hard for a young child. Each
// question draws a new number from the secure random source; spaces and grouping marks in
// the answer are ignored; a wrong answer brings a new number; cancelling issues no grant.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/RandomSource.h"

namespace RacerUI {

class GrownUpChallenge {
public:
    static constexpr std::int64_t smallest = 1'000;
    static constexpr std::int64_t largest = 99'999;

    enum class Outcome {
        passed,   // the right number: the challenge closed and its grant action ran
        wrong,    // another number: a new one is asked
        empty,    // nothing but spaces and marks typed: nothing changes
        notOpen,  // no challenge is open
    };

    // The secure random source of the system.
    GrownUpChallenge();
    explicit GrownUpChallenge(RavuzUzov::RandomSource& random);

    // Opens a challenge with a new number; `passed` runs once when it is answered right. An
    // open challenge is replaced and its action dropped.
    void begin(std::function<void()> passed);
    // Closes the challenge without running its action (Cancel, Escape, a visit's end).
    void cancel();
    Outcome submit(std::string_view answer);

    bool isOpen() const { return static_cast<bool>(passed_); }
    std::int64_t number() const { return number_; }
    // The number in words; empty while closed.
    std::string question() const;
    // The last answer given to this challenge was wrong.
    bool lastAnswerWrong() const { return lastAnswerWrong_; }

    // 0 to 999,999 in English words, hyphenating the tens, with a comma after "thousand"
    // when more follows: 1005 is "one thousand, five".
    static std::string numberWords(std::int64_t number);
    // The digits of an answer once spaces (also no-break and thin spaces) and the grouping
    // marks "," "." "'" and "’" are taken out; none when anything else remains, nothing
    // does, or there are more than nine digits.
    static std::optional<std::int64_t> typedNumber(std::string_view answer);

private:
    void drawNumber();

    RavuzUzov::RandomSource& random_;
    std::function<void()> passed_;
    std::int64_t number_ = 0;
    bool lastAnswerWrong_ = false;
};

}  // namespace RacerUI
