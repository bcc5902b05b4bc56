/*
 * Draws a racer's vehicle with its look as a stack of separate painted items. A change of theme,
 * vehicle, look, thumbnail or motion makes the picture item work out its layers and then its
 * dressed image, and its signals pass the result to whoever binds to it. Painting the picture uses
 * those stored results, while the trail, sparkles and glint work out their positions from a stored
 * time at each paint. The glint also reads the picture item's image and rectangle, so it draws
 * nothing until it has a mask with an image. The badge stands apart and depends on a level and a
 * size alone.
 */
#include "RacerUI/Looks/RacerLookArtItems.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "RacerUI/Kit/DecorationDrawing.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerSoftShadow.h"
#include "SharedSymbols/SymbolImages.h"

namespace RacerUI {

using RacerRendering::RaceVehicleLook;

RaceVehicleLook lookOfVariant(const QVariant& value) {
    // The type must match exactly and no conversion is tried, so an undefined QML value or a map
    // ends as the standard look too.
    if (value.metaType() == QMetaType::fromType<RaceVehicleLook>()) return value.value<RaceVehicleLook>();
    return RaceVehicleLook::standard();
}

namespace {

void makeLookDecoration(QQuickPaintedItem& item) {
    item.setAcceptedMouseButtons(Qt::NoButton);
    item.setAcceptHoverEvents(false);
    item.setAntialiasing(true);
}

// The picture fitted (aspect kept) into a box and centred.
QRectF fittedLookRect(const QSizeF& picture, const QRectF& box) {
    // An empty side has no aspect ratio to keep. Otherwise a 200 × 100 picture in a 100 × 100 box
    // at the origin becomes 100 × 50 at y = 25.
    if (picture.isEmpty() || box.isEmpty()) return {};
    const QSizeF size = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2, size.width(),
            size.height()};
}

// The square of a side centred in an item.
QRectF lookSquare(const QQuickItem& item, double side) {
    // A side longer than the item gives a negative offset, so the square overhangs evenly: side 80
    // in a 100 × 60 item starts at (10, -10).
    return {(item.width() - side) / 2, (item.height() - side) / 2, side, side};
}

// Symbols are drawn from pictures twice their size in points.
int lookSymbolPixels(double side) { return std::clamp(int(std::ceil(side * 2)), 1, 4096); }

}  // namespace

// --- The picture --------------------------------------------------------------------------------

RacerLookPicture::RacerLookPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    makeLookDecoration(*this);
    // The item's size moves the picture and sets the badge size, but it is no input of the layers
    // or the image, so a resize needs no refresh().
    connect(this, &QQuickItem::widthChanged, this, &RacerLookPicture::pictureRectChanged);
    connect(this, &QQuickItem::heightChanged, this, &RacerLookPicture::pictureRectChanged);
    // Fills the layers and the picture for the default inputs, so the getters agree with them
    // before QML sets anything.
    refresh();
}

void RacerLookPicture::setTheme(const QString& value) {
    if (theme_ == value) return;
    theme_ = value;
    refresh();
}

void RacerLookPicture::setVehicleID(const QString& value) {
    if (vehicleID_ == value) return;
    vehicleID_ = value;
    refresh();
}

void RacerLookPicture::setLook(const QVariant& value) {
    // The raw value is kept for the getter, but the comparison below is between resolved looks.
    // Two different values that both resolve to the standard look therefore ask for no new
    // picture.
    look_ = value;
    RaceVehicleLook look = lookOfVariant(value);
    if (look == lookValue_) return;
    lookValue_ = std::move(look);
    refresh();
}

void RacerLookPicture::setThumbnail(bool value) {
    if (thumbnail_ == value) return;
    thumbnail_ = value;
    refresh();
}

void RacerLookPicture::setMotion(bool value) {
    if (motion_ == value) return;
    motion_ = value;
    refresh();
}

// The layers come first because the dressed picture is made from them. An empty vehicle ID stands
// for "balanced", and a failed picture becomes a null image, which makes plain() true and so turns
// off the trail, sparkles, glint and Shine number.
void RacerLookPicture::refresh() {
    const auto theme = themeFromText(theme_);
    const std::string vehicle = vehicleID_.isEmpty() ? std::string("balanced") : vehicleID_.toStdString();
    layers_ = lookArtLayers(theme, vehicle, lookValue_, thumbnail_, motion_);
    // Cached by the renderer: a change of motion or of the same look asks again for free.
    picture_ = lookArtDressedPicture(layers_, theme, lookValue_).value_or(QImage());
    // The signals go out only after both the layers and the picture are replaced, so a handler
    // never reads a new layer with an old image. The rectangle is announced too, because it
    // depends on the new image's proportions.
    emit inputChanged();
    emit layersChanged();
    emit pictureRectChanged();
    update();
}

QRectF RacerLookPicture::pictureRect() const {
    // Without a picture the whole item counts as the rectangle, so bindings that place other
    // things by it still get a usable area.
    if (picture_.isNull()) return {0, 0, width(), height()};
    return fittedLookRect(QSizeF(picture_.size()), QRectF(0, 0, width(), height()));
}

void RacerLookPicture::paint(QPainter* painter) {
    if (plain() || width() <= 0 || height() <= 0) return;
    const QRectF rect = pictureRect();
    if (layers_.underglow) {
        // The spot is given in fractions of the fitted picture, not of the item. With a picture
        // 200 wide at x = 10, a spot at x 0.5 with size 0.8 is 160 wide, 25.6 high and centred at
        // x = 110.
        const auto& spot = *layers_.underglow;
        const double w = spot.size * rect.width();
        const double h = 0.16 * w;
        const QPointF centre(rect.x() + spot.x * rect.width(), rect.y() + spot.y * rect.height());
        QPainterPath ellipse;
        ellipse.addEllipse(centre, w / 2, h / 2);
        // Saved and restored so that the 0.85 opacity does not carry over to the picture, which is
        // drawn afterwards and covers the glow.
        painter->save();
        painter->setOpacity(0.85);
        paintSoftShadow(*painter, ellipse, layers_.underglowColour, 0.03 * height());
        painter->restore();
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rect, picture_);
}

// --- The animated layers -------------------------------------------------------------------------

RacerLookAnimatedItem::RacerLookAnimatedItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    makeLookDecoration(*this);
}

void RacerLookAnimatedItem::setMotion(bool value) {
    if (motion_ == value) return;
    motion_ = value;
    emit motionChanged();
    update();
}

void RacerLookAnimatedItem::setTime(double value) {
    if (time_ == value) return;
    time_ = value;
    emit timeChanged();
    update();
}

bool RacerLookAnimatedItem::advance() {
    if (!motion_) return false;
    const double now = lookArtClockSeconds();
    // With a last frame at 10.00 s, a call at 10.02 is refused and one at 10.04 is taken. The
    // first call always passes, since the starting time is not a clock frame. A clock reading
    // earlier than the stored time also passes, or the layer would stand still until the clock
    // caught up.
    if (advanced_ && now >= time_ && now - time_ < lookArtFrameInterval) return false;
    advanced_ = true;
    setTime(now);
    return true;
}

RacerLookTrail::RacerLookTrail(QQuickItem* parent) : RacerLookAnimatedItem(parent) {}

void RacerLookTrail::setLook(const QVariant& value) {
    look_ = value;
    lookValue_ = lookOfVariant(value);
    emit lookChanged();
    update();
}

void RacerLookTrail::setOrigin(QPointF value) {
    if (origin_ == value) return;
    origin_ = value;
    emit originChanged();
    update();
}

void RacerLookTrail::paint(QPainter* painter) {
    const double w = width();
    const double v = height();
    if (!isDrawableSize(w, v)) return;
    // No particle is kept between frames: the whole set is asked for again from the look, origin,
    // size and time, so the same item can be painted for any moment.
    const auto particles = trailParticles(lookValue_, origin_, w, v, trailTime(time(), motion()));
    const std::string_view symbol = trailSymbol(lookValue_);
    const double font = trailFontSize(w);
    // The symbol is had once per colour and frame, at the largest size a particle reaches.
    const double largest = 0.08 * w;
    // A width of 200 gives a largest side of 16 and so a picture of 32 pixels, which is then
    // scaled to each particle.
    const int pixels = lookSymbolPixels(largest);
    std::map<QRgb, QImage> pictures;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TrailParticle& particle : particles) {
        // A colour's first use inserts a null image, which marks it as not yet fetched. If the
        // fetch fails the entry stays null, so that particle is skipped and the next one of the
        // same colour tries again.
        QImage& picture = pictures[particle.colour.rgba()];
        if (picture.isNull()) {
            picture = SharedSymbols::symbolImageOrFallback(symbol, pixels, particle.colour).value_or(QImage());
        }
        if (picture.isNull()) continue;
        const double side = font * particle.scale;
        painter->setOpacity(particle.opacity);
        painter->drawImage(QRectF(particle.position.x() - side / 2, particle.position.y() - side / 2, side, side), picture);
    }
}

RacerShineSparkles::RacerShineSparkles(QQuickItem* parent) : RacerLookAnimatedItem(parent) {}

void RacerShineSparkles::setSize(double value) {
    if (size_ == value) return;
    size_ = value;
    emit sizeChanged();
    update();
}

void RacerShineSparkles::paint(QPainter* painter) {
    if (!isDrawableSize(size_, size_)) return;
    const QRectF square = lookSquare(*this, size_);
    const double side = shineSparkleSymbolSize(size_);
    const QColor gold = Palette::gold.toQColor();
    for (const ShineSparkle& sparkle : shineSparkles(size_, time(), motion())) {
        const QPointF centre = square.topLeft() + sparkle.position;
        painter->save();
        // Moving the origin to the sparkle before scaling makes it grow and shrink about its own
        // centre. In the other order its distance from the square's corner would be scaled too.
        painter->translate(centre);
        painter->scale(sparkle.scale, sparkle.scale);
        painter->setOpacity(sparkle.opacity);
        drawSymbolShadow(*painter, "sparkle", {}, side, gold, 3);
        drawSymbol(*painter, "sparkle", {}, side, Qt::white);
        painter->restore();
    }
}

RacerGlintSweep::RacerGlintSweep(QQuickItem* parent) : RacerLookAnimatedItem(parent) {}

void RacerGlintSweep::setSize(double value) {
    if (size_ == value) return;
    size_ = value;
    emit sizeChanged();
    update();
}

void RacerGlintSweep::setMask(RacerLookPicture* value) {
    if (mask_ == value) return;
    // Drops every connection from the old picture to this item, so that it no longer causes
    // repaints here. A picture that is destroyed clears the pointer by itself, and paint() then
    // draws nothing.
    if (mask_) disconnect(mask_, nullptr, this, nullptr);
    mask_ = value;
    if (mask_) {
        connect(mask_, &RacerLookPicture::layersChanged, this, [this] { update(); });
        connect(mask_, &RacerLookPicture::pictureRectChanged, this, [this] { update(); });
    }
    emit maskChanged();
    update();
}

void RacerGlintSweep::paint(QPainter* painter) {
    if (!motion() || !mask_ || mask_->picture().isNull() || !isDrawableSize(size_, size_)) return;
    if (!isDrawableSize(width(), height()) || width() > 4096 || height() > 4096) return;
    const GlintBand band = glintBand(size_, time());
    if (band.opacity <= 0) return;
    // The light is drawn at the target's own scale to stay sharp: a 100 × 60 item at scale 2 uses
    // a 200 × 120 image. The clamp, with the 4096 limit above, keeps each side of the image to
    // 16384 pixels.
    const double ratio = std::clamp(painter->deviceTransform().m11(), 0.25, 4.0);
    QImage light(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    if (light.isNull()) return;
    light.fill(Qt::transparent);
    {
        // The band is built in an image of its own because the masking step changes pixels already
        // drawn, and on the item's painter it would act on whatever the target holds. The inner
        // scope ends this painter before the image is drawn.
        QPainter p(&light);
        p.scale(ratio, ratio);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF square = lookSquare(*this, size_);
        // The offset is applied before the rotation, so the band travels along the item's
        // horizontal axis while leaning at its angle.
        p.translate(square.center().x() + band.offset, square.center().y());
        p.rotate(glintAngleDegrees);
        QLinearGradient gradient(-band.width / 2, 0, band.width / 2, 0);
        gradient.setColorAt(0, QColor(255, 255, 255, 0));
        gradient.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, 0.7f));
        gradient.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(QRectF(-band.width / 2, -band.height / 2, band.width, band.height), gradient);
        p.resetTransform();
        // The reset also removed the pixel scale, which the mask needs to line up with the band.
        p.scale(ratio, ratio);
        // Only where the vehicle is.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        // The mask is a separate item with its own position, so its rectangle is brought into this
        // item's coordinates first. Drawing its image then multiplies the band by the picture's
        // alpha.
        const QRectF pictureInMask = mapRectFromItem(mask_, mask_->pictureRect());
        p.drawImage(pictureInMask, mask_->picture());
    }
    painter->drawImage(QRectF(0, 0, width(), height()), light);
}

// --- The Shine badge -----------------------------------------------------------------------------

void paintShineBadge(QPainter& painter, std::int64_t level, double size) {
    if (!isDrawableSize(size, size)) return;
    const ShineBadgeMetrics metrics = shineBadgeMetrics(level, size);
    const QPointF centre(metrics.frame / 2, metrics.frame / 2);
    drawSymbol(painter, "star.fill", centre, size, metrics.star);
    // The number in the kit's face, shrunk (down to half) until it fits its width.
    const QString text = QString::number(level);
    QFont font(QStringLiteral("Quicksand"));
    font.setWeight(QFont::Bold);
    double pixels = metrics.numberSize;
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    // Each step takes off 8%, and the ninth reaches the floor of one half (0.92 to the ninth is
    // about 0.47), so twelve steps are enough.
    for (int step = 0; step < 12; ++step) {
        const double wide = QFontMetricsF(font).horizontalAdvance(text);
        if (wide <= metrics.numberWidth || pixels <= 0.5 * metrics.numberSize) break;
        // The size is kept unrounded between steps. Carrying on from the rounded size could stall:
        // 6 × 0.92 is 5.52, which rounds back to 6.
        pixels = std::max(0.5 * metrics.numberSize, pixels * 0.92);
        font.setPixelSize(std::max(1, int(std::lround(pixels))));
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(Palette::night.toQColor());
    // The box is twice the number's size high and starts one size above its middle, so vertical
    // centring puts the number numberDrop below the star's centre.
    const QRectF box(centre.x() - metrics.numberWidth / 2, centre.y() + metrics.numberDrop - metrics.numberSize,
                     metrics.numberWidth, 2 * metrics.numberSize);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

RacerShineBadge::RacerShineBadge(QQuickItem* parent) : QQuickPaintedItem(parent) {
    makeLookDecoration(*this);
    // Leaves room for the badge's frame, which is larger than the star: the default size of 22
    // gives 24.2. setSize() must keep this in step.
    setImplicitSize(1.1 * size_, 1.1 * size_);
}

void RacerShineBadge::setLevel(int value) {
    if (level_ == value) return;
    level_ = value;
    emit badgeChanged();
    update();
}

void RacerShineBadge::setSize(double value) {
    if (size_ == value) return;
    size_ = value;
    setImplicitSize(1.1 * value, 1.1 * value);
    emit badgeChanged();
    update();
}

void RacerShineBadge::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The badge is painted from the item's top-left corner, so an item made larger than its
    // implicit size does not centre it.
    paintShineBadge(*painter, level_, size_);
}

}  // namespace RacerUI
