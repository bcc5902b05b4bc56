#pragma once
// Qt's own file dialog (the one Qt draws where the desktop offers no chooser of its own) in the
// game's colours and with room for its filter. Its folder bar draws a rectangle of a fixed
// colour (white) that no palette role reaches, under the window's cream folder names: the bar
// takes `darkColour` instead, as does the selected text of its fields (cream on the gold
// selection otherwise, the window's colour for a highlighted list row). Its filter box is as
// wide as the dialog leaves it, which cuts a long filter: the dialog grows by what the longest
// filter lacks, up to the window's width less `margin` on each side. Return and Enter press its
// focused button, Return in its name field presses its accept button, and a save dialog opens
// with its name field focused and the proposed name selected. Done once the dialog shows; a
// window without one is left as it is. True when one of Qt's own dialogs shows in the window:
// the desktop's choosers ask before a file is written over, Qt's does not.

#include <QtGlobal>

class QColor;
class QQuickWindow;

namespace RacerUI {

bool dressQtFileDialogs(QQuickWindow* window, const QColor& darkColour, qreal margin = 20);

}  // namespace RacerUI
