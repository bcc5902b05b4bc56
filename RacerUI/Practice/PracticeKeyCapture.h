#pragma once
// The hardware keyboard's share of the practice keypad: which key press is which practice
// key, and when the invisible capture item takes or gives up the keyboard focus. The item
// in the practice screen asks these two and does what they answer.

#include <optional>

#include <QString>
#include <Qt>

#include "RacerUI/Practice/RacerPracticeKey.h"

namespace RacerUI {

// Return and keypad Enter submit; Backspace and Delete delete; text that is exactly one
// digit 0…9 (main row or keypad) is that digit. Ctrl, Alt and Meta pass the key on (none);
// Shift and the keypad flag do not. Anything else is none and passes on too.
std::optional<RacerPracticeKey> practiceKeyFor(int key, Qt::KeyboardModifiers modifiers, const QString& text);

enum class CaptureFocus { keep, take, release };

// What the capture item does with the focus. `force`: the capture just turned active, or a
// click in its window ended. `focusIsFree`: no other item of the window holds the focus.
// `focusInPopup`: the focus is in a popup standing over the screen (the Help menu a click
// opened, say), which like another window keeps it even from a forced take.
CaptureFocus captureFocus(bool active, bool force, bool holdsFocus, bool focusIsFree, bool focusInPopup = false);

}  // namespace RacerUI
