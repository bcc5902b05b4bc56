#pragma once
// The drawing back end of one race playback. The playback controller owns one renderer per
// race and talks to it only through this interface; the renderer's frame callback is the
// controller's tick.

#include <functional>

#include <QSizeF>

#include "RacerRendering/RacePresentation/RaceFrame.h"
#include "RacerRendering/RacePresentation/RaceItemEffect.h"

class QQuickItem;

namespace RacerRendering {

class RaceRenderer {
public:
    using FrameCallback = std::function<void(double seconds)>;
    virtual ~RaceRenderer() = default;

    // The item that shows the race; the race screen re-parents it into its window. Every
    // call returns the same item.
    virtual QQuickItem* view() = 0;
    // The callback run once per displayed frame with a monotonic time in seconds, on the GUI
    // thread; read, replace or change it in place through the reference.
    virtual FrameCallback& onFrame() = 0;
    // The drawing size in points.
    virtual QSizeF size() const = 0;
    // Remembers the frame and options and, when it can already draw, lays them out at once.
    virtual void present(const RaceFrame& frame, const RacePresentationOptions& options) = 0;
    // False pauses the drawing, true resumes it; calls may repeat.
    virtual void setActive(bool active) = 0;
};

}  // namespace RacerRendering
