#pragma once
// The grown-up question in the whole game window, answered as a grown-up answers it: the number
// typed on the keyboard and Return, or the answer field clicked, the number typed and Continue
// clicked.
//
// Include it after the profile state's headers, as GameWindow.h asks.

#include "RacerUI/AppView/RootController.h"
#include "RacerUI/tests/Support/GameWindow.h"

namespace RacerUI::TestSupport {

enum class Answering { byPress, byKeys };

// Answers the open question right; fails when no question is open or the answer does not close it.
inline ::testing::AssertionResult answerQuestion(QQuickWindow* window, RootController& root,
                                                 Answering way = Answering::byPress) {
    if (!root.challengeOpen()) return ::testing::AssertionFailure() << "the grown-up question is not open";
    const QString number = QString::number(root.challenge().number());
    if (way == Answering::byKeys) {
        typeKeys(window, number);
        key(window, Qt::Key_Return);
    } else {
        if (!click(window, "grownups.question.answer")) {
            return ::testing::AssertionFailure() << "the question's answer field is not on screen";
        }
        typeKeys(window, number);
        if (!press(window, "grownups.question.continue")) {
            return ::testing::AssertionFailure() << "the question's Continue is not on screen";
        }
    }
    if (root.challengeOpen()) return ::testing::AssertionFailure() << "the right answer did not close the question";
    return ::testing::AssertionSuccess();
}

}  // namespace RacerUI::TestSupport
