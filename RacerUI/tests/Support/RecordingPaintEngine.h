#pragma once
// A paint device that draws nothing and writes down every drawing call with the painter's
// state at that moment (pen, brush, opacity, transform), so a test reads the layers a drawing
// made, in order, instead of comparing pixels. Shapes arrive as paths (the engine claims every
// feature, so the painter hands them over whole); pictures keep their target rectangle.

#include <memory>
#include <vector>

#include <QBrush>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>

namespace RacerUI::TestSupport {

struct PaintCall {
    enum class Kind { path, image, text };
    Kind kind = Kind::path;
    QPainterPath path;  // path: the shape, in the painter's coordinates
    QRectF rect;        // image: the target rectangle; text: the item's bounds guess
    QImage image;       // image: the picture drawn
    QRectF source;      // image: the part of the picture drawn, in its pixels
    QString text;       // text
    QPen pen;
    QBrush brush;
    qreal opacity = 1;
    QTransform transform;

    // A path's fill and stroke as they would show: NoBrush / NoPen, or a fully clear colour,
    // draw nothing.
    bool fills() const { return kind == Kind::path && brush.style() != Qt::NoBrush && (brush.gradient() || brush.color().alpha() > 0); }
    bool strokes() const { return kind == Kind::path && pen.style() != Qt::NoPen && pen.color().alpha() > 0; }
};

class RecordingPaintEngine final : public QPaintEngine {
public:
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<PaintCall> calls;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        const auto flags = state.state();
        if (flags & DirtyPen) pen_ = state.pen();
        if (flags & DirtyBrush) brush_ = state.brush();
        if (flags & DirtyOpacity) opacity_ = state.opacity();
        if (flags & DirtyTransform) transform_ = state.transform();
    }

    void drawPath(const QPainterPath& path) override {
        PaintCall call = current(PaintCall::Kind::path);
        call.path = path;
        calls.push_back(std::move(call));
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            drawPath(path);
        }
    }
    void drawEllipse(const QRectF& rect) override {
        QPainterPath path;
        path.addEllipse(rect);
        drawPath(path);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        if (count > 0) path.moveTo(points[0]);
        for (int i = 1; i < count; ++i) path.lineTo(points[i]);
        if (mode != PolylineMode) path.closeSubpath();
        drawPath(path);
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        PaintCall call = current(PaintCall::Kind::image);
        call.rect = target;
        call.image = pixmap.toImage();
        call.source = source;
        calls.push_back(std::move(call));
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
        PaintCall call = current(PaintCall::Kind::image);
        call.rect = target;
        call.image = image;
        call.source = source;
        calls.push_back(std::move(call));
    }
    void drawTextItem(const QPointF& point, const QTextItem& item) override {
        PaintCall call = current(PaintCall::Kind::text);
        call.text = item.text();
        call.rect = QRectF(point, QSizeF());
        calls.push_back(std::move(call));
    }

private:
    PaintCall current(PaintCall::Kind kind) const {
        PaintCall call;
        call.kind = kind;
        call.pen = pen_;
        call.brush = brush_;
        call.opacity = opacity_;
        call.transform = transform_;
        return call;
    }

    QPen pen_;
    QBrush brush_;
    qreal opacity_ = 1;
    QTransform transform_;
};

// Hand it to a QPainter; read `engine().calls` afterwards.
class RecordingPaintDevice final : public QPaintDevice {
public:
    explicit RecordingPaintDevice(QSize size = {400, 400}) : size_(size) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    RecordingPaintEngine& engine() { return engine_; }
    const std::vector<PaintCall>& calls() const { return engine_.calls; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
    mutable RecordingPaintEngine engine_;
};

}  // namespace RacerUI::TestSupport
