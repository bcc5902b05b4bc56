#pragma once
// One key of the practice keypad, from the on-screen keys or the hardware keyboard.

#include <cstdint>

namespace RacerUI {

struct RacerPracticeKey {
    enum class Case { digit, deleteKey, submit };

    Case kind = Case::submit;
    std::int64_t digit = 0;  // digit only; any value may arrive, the keypad ignores others than 0…9

    static RacerPracticeKey makeDigit(std::int64_t value) { return {Case::digit, value}; }
    static RacerPracticeKey makeDelete() { return {Case::deleteKey, 0}; }
    static RacerPracticeKey makeSubmit() { return {Case::submit, 0}; }

    friend bool operator==(const RacerPracticeKey& a, const RacerPracticeKey& b) {
        return a.kind == b.kind && (a.kind != Case::digit || a.digit == b.digit);
    }
};

}  // namespace RacerUI
