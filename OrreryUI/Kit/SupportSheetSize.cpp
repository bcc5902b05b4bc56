/*
 * Works out a sheet's rectangle from its size limits and the window, either centred or filling the
 * whole window.
 */
#include "OrreryUI/Kit/SupportSheetSize.h"

#include <algorithm>

namespace OrreryUI {

SheetFrame sheetFrame(double minWidth, double idealWidth, double minHeight, double contentHeight, double windowWidth,
                      double windowHeight) {
    windowWidth = std::max(windowWidth, 0.0);
    windowHeight = std::max(windowHeight, 0.0);
    const double roomWidth = windowWidth - 2 * sheetMargin;
    const double roomHeight = windowHeight - 2 * sheetMargin;
    // One side too short is enough: a window 400 wide leaves 352, so a minimum of 360 fills the
    // window in both directions.
    if (roomWidth < minWidth || roomHeight < minHeight) return {QRectF(0, 0, windowWidth, windowHeight), true};
    const double width = std::min(std::max(idealWidth, minWidth), roomWidth);
    const double height = std::min(std::max(contentHeight, minHeight), roomHeight);
    return {QRectF((windowWidth - width) / 2, (windowHeight - height) / 2, width, height), false};
}

}  // namespace OrreryUI
