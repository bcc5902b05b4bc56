#pragma once
// Qt's own file dialog (the one Qt draws where the desktop offers no chooser of its own) in the
// game's colours and with room for its filter. Its folder bar draws a rectangle of a fixed
// colour (white) that no palette role reaches, under the window's cream folder names: the bar
// takes `barColour` instead. Its filter box is as wide as the dialog leaves it, which cuts a
// long filter: the dialog grows by what the longest filter lacks, up to the window's width less
// `margin` on each side. Return and Enter press its focused button, and Return in its name
// field presses its accept button. Done once the dialog shows; a window without one is left as
// it is.

#include <QtGlobal>

class QColor;
class QQuickWindow;

namespace RacerUI {

void dressQtFileDialogs(QQuickWindow* window, const QColor& barColour, qreal margin = 20);

}  // namespace RacerUI
