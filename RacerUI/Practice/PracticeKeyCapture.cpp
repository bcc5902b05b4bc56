/*
 * Both functions decide from their arguments alone: the first tests modifiers, then key codes,
 * then text; the second asks whether the capture is active before it weighs anything else.
 */
#include "RacerUI/Practice/PracticeKeyCapture.h"

namespace RacerUI {

std::optional<RacerPracticeKey> practiceKeyFor(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return RacerPracticeKey::makeSubmit();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) return RacerPracticeKey::makeDelete();
    // Only the text is read, so 7 from either key block gives '7' - '0' = 7. The range test keeps
    // out digits of other scripts.
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')) {
        return RacerPracticeKey::makeDigit(text.at(0).unicode() - u'0');
    }
    return std::nullopt;
}

CaptureFocus captureFocus(bool active, bool force, bool holdsFocus, bool focusIsFree, bool focusInPopup) {
    // An inactive capture gives up only focus it holds itself, so another item's focus is left
    // alone.
    if (!active) return holdsFocus ? CaptureFocus::release : CaptureFocus::keep;
    if (holdsFocus || focusInPopup || (!force && !focusIsFree)) return CaptureFocus::keep;
    return CaptureFocus::take;
}

}  // namespace RacerUI
