/*
 * Turns a strength's level, count and Turbo settings into pips, animates the changes and paints
 * them. A setter given a new value calls `rebuild()`, which works out the target look of each pip
 * in `shown_` and starts one shared animation when something has to move. That animation calls
 * `advance()` with its running time until it returns false; `advance()` changes `shown_` and asks
 * for a repaint, and `paint()` only reads it. Fade starts and `steppedTo_` are times on that
 * animation's clock.
 */
#include "RacerUI/Kit/RacerPipRow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QPainter>
#include <QPainterPath>

#include "RacerUI/Kit/QmlNumbers.h"
#include "RacerUI/Kit/RacerButtonStyles.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

namespace {

constexpr double strokeWidth = 1.5;
// The pips' spring (response 0.35 s, damping 0.55), stepped as Qt Quick steps a spring: in
// steps of 16 ms, settled within 0.002.
constexpr int springStep = 16;
constexpr double springEpsilon = 0.002;
// A fill fades to its new colour in 200 ms.
constexpr int fadeDuration = 200;

QColor mixed(const QColor& from, const QColor& to, double progress) {
    const auto mix = [progress](float a, float b) { return a + static_cast<float>(progress) * (b - a); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

}  // namespace

UpgradePipColours upgradePipColours(const UpgradePip& pip, const QColor& tint) {
    const QColor gold = Palette::gold.toQColor();
    const QColor colour = pip.turbo ? gold : tint;
    // Starts as an empty disc outlined in the pip's own colour. A bought pip keeps that outline
    // and gains the same fill, so it reads as one solid disc; the other two keep the transparent
    // fill and change the outline.
    UpgradePipColours out{Qt::transparent, colour, false};
    switch (pip.fill) {
    case UpgradePip::Fill::bought: out.fill = colour; break;
    case UpgradePip::Fill::open:
        out.stroke = pip.turbo ? gold : Palette::edge.toQColor();
        if (pip.turbo) out.stroke.setAlphaF(0.8f);
        break;
    case UpgradePip::Fill::lockedTurbo:
        out.stroke = gold;
        out.stroke.setAlphaF(0.7f);
        out.dashed = true;
        break;
    }
    return out;
}

QString upgradePipFillName(UpgradePip::Fill fill) {
    switch (fill) {
    case UpgradePip::Fill::bought: return QStringLiteral("bought");
    case UpgradePip::Fill::open: return QStringLiteral("open");
    case UpgradePip::Fill::lockedTurbo: return QStringLiteral("lockedTurbo");
    }
    return {};
}

double upgradePipRowWidth(std::size_t count, double size, double spacing) {
    // Returns early because `count - 1` is unsigned and would wrap round at 0. Five pips of 10, 4
    // apart, take 5 × 10 + 4 × 4 = 66.
    if (count == 0) return 0;
    return static_cast<double>(count) * size + static_cast<double>(count - 1) * spacing;
}

// Drives a row's springs and fades from the animation timer the window's frames follow.
class RacerPipMotion : public QAbstractAnimation {
public:
    explicit RacerPipMotion(RacerPipRow* row) : QAbstractAnimation(row), row_(row) {}
    // A duration of -1 lets the animation run until it is stopped, since a spring has no fixed
    // end.
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int milliseconds) override {
        if (!row_->advance(milliseconds)) stop();
    }

private:
    RacerPipRow* row_;
};

RacerPipRow::RacerPipRow(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

RacerPipRow::~RacerPipRow() = default;

void RacerPipRow::setLevel(int value) {
    if (level_ == value) return;
    level_ = value;
    rebuild();
}

void RacerPipRow::setCount(int value) {
    if (count_ == value) return;
    count_ = value;
    rebuild();
}

void RacerPipRow::setTurboFrom(const QVariant& value) {
    if (turboFrom_ == value) return;
    turboFrom_ = value;
    rebuild();
}

void RacerPipRow::setTurboLocked(bool value) {
    if (turboLocked_ == value) return;
    turboLocked_ = value;
    rebuild();
}

void RacerPipRow::setReducedMotion(bool value) {
    if (reducedMotion_ == value) return;
    reducedMotion_ = value;
    rebuild();
}

void RacerPipRow::setPipSize(double value) {
    if (size_ == value) return;
    size_ = value;
    rebuild();
}

void RacerPipRow::setTint(const QColor& value) {
    if (tint_ == value) return;
    tint_ = value;
    rebuild();
}

QStringList RacerPipRow::fills() const {
    QStringList out;
    for (const ShownPip& shown : shown_) {
        out << upgradePipFillName(shown.pip.fill);
    }
    return out;
}

bool RacerPipRow::moving() const { return motion_ && motion_->state() == QAbstractAnimation::Running; }

void RacerPipRow::componentComplete() {
    QQuickPaintedItem::componentComplete();
    // Values set during creation were applied without motion; from here on `isComponentComplete()`
    // holds, so later changes can move.
    rebuild();
}

void RacerPipRow::rebuild() {
    std::optional<std::int64_t> first;
    if (turboFrom_.isValid() && !turboFrom_.isNull()) first = int64FromQmlNumber(turboFrom_.toDouble());
    const UpgradePipRow row = upgradePipRow(level_, count_, first, turboLocked_, false, reducedMotion_, size_);
    spacing_ = row.spacing;
    springs_ = row.springs;
    // A new count makes the row anew, as it is first made: nothing moves. Otherwise each pip
    // springs to its new size and fades to its new fill.
    const bool moves = isComponentComplete() && springs_ && shown_.size() == row.pips.size();
    // Read before the motion can be started or stopped below. It is 0 when nothing runs, which is
    // also the time a newly started motion begins at.
    const int now = moving() ? motion_->currentTime() : 0;
    bool started = false;
    if (shown_.size() != row.pips.size()) shown_.assign(row.pips.size(), ShownPip{});
    for (std::size_t index = 0; index < row.pips.size(); ++index) {
        ShownPip& shown = shown_[index];
        const UpgradePip& pip = row.pips[index];
        const UpgradePipColours colours = upgradePipColours(pip, tint_);
        if (moves) {
            if (colours.fill != shown.colours.fill) {
                // An interrupted fade goes on from the colour now on screen: 50 ms into 200, that
                // is a quarter of the way from `fillFrom` to the former target. `shown.colours`
                // still holds that former target here, so it must not be replaced before this.
                shown.fillFrom = shown.fadeStart >= 0 && moving()
                                     ? mixed(shown.fillFrom, shown.colours.fill,
                                             std::min(1.0, (now - shown.fadeStart) / double(fadeDuration)))
                                     : shown.colours.fill;
                shown.fadeStart = now;
                started = true;
            }
            // Only the target changes; scale and velocity are kept, so a pip already in flight
            // turns towards its new size without a jump.
            if (pip.scale != shown.pip.scale) started = true;
        } else {
            // Without motion the pip takes its end state at once, and any spring or fade under way
            // is dropped.
            shown.scale = pip.scale;
            shown.velocity = 0;
            shown.fadeStart = -1;
        }
        shown.pip = pip;
        shown.colours = colours;
    }
    if (!moves && moving()) motion_->stop();
    // A motion already running is left alone, as restarting it would reset the clock the other
    // pips' fades are measured on.
    if (started && !moving()) {
        if (!motion_) motion_ = new RacerPipMotion(this);
        steppedTo_ = 0;
        motion_->start();
    }
    setImplicitSize(upgradePipRowWidth(shown_.size(), size_, spacing_), shown_.empty() ? 0 : size_);
    emit rowChanged();
    update();
}

bool RacerPipRow::advance(int milliseconds) {
    const RacerSpring spring = racerSpring(0.35, 0.55);
    // Only whole steps are taken and the remainder waits for the next call: at 40 ms, counted from
    // 0, two steps are made, `steppedTo_` becomes 32 and 8 ms are carried over. The step length
    // thus stays the same at any frame rate.
    const int steps = std::max(0, (milliseconds - steppedTo_) / springStep);
    steppedTo_ += steps * springStep;
    bool settled = true;
    for (ShownPip& shown : shown_) {
        const double target = shown.pip.scale;
        if (shown.scale != target || shown.velocity != 0) {
            for (int step = 0; step < steps; ++step) {
                // The velocity is in scale per second and is updated first, so the position moves
                // with the new velocity.
                shown.velocity += spring.spring * (target - shown.scale) - spring.damping * shown.velocity;
                shown.scale += shown.velocity * springStep / 1000.0;
            }
            // Both must be small: a spring passing its target at speed is near it without being at
            // rest. Setting the exact target makes the comparison above skip this pip afterwards.
            if (std::abs(shown.velocity) < springEpsilon && std::abs(target - shown.scale) < springEpsilon) {
                shown.scale = target;
                shown.velocity = 0;
            } else {
                settled = false;
            }
        }
        if (shown.fadeStart >= 0) {
            if (milliseconds - shown.fadeStart >= fadeDuration) {
                shown.fadeStart = -1;
            } else {
                settled = false;
            }
        }
    }
    update();
    return !settled;
}

void RacerPipRow::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const int now = moving() ? motion_->currentTime() : 0;
    for (std::size_t index = 0; index < shown_.size(); ++index) {
        const ShownPip& shown = shown_[index];
        const double left = static_cast<double>(index) * (size_ + spacing_);
        painter->save();
        // Each pip is scaled about its centre.
        painter->translate(left + size_ / 2, height() / 2);
        painter->scale(shown.scale, shown.scale);
        painter->translate(-size_ / 2, -size_ / 2);
        if (shown.colours.dashed) {
            // Two points on, two off, around the ring's middle.
            QPen pen(shown.colours.stroke, strokeWidth);
            // Dash lengths count in pen widths, so 2 / 1.5 gives dashes of 2 points.
            pen.setDashPattern({2 / strokeWidth, 2 / strokeWidth});
            const double radius = (size_ - strokeWidth) / 2;
            QPainterPath ring;
            ring.moveTo(size_ / 2 + radius, size_ / 2);
            ring.arcTo(QRectF(size_ / 2 - radius, size_ / 2 - radius, 2 * radius, 2 * radius), 0, -360);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(ring);
        } else {
            const QColor fill = shown.fadeStart >= 0
                                    ? mixed(shown.fillFrom, shown.colours.fill,
                                            std::clamp((now - shown.fadeStart) / double(fadeDuration), 0.0, 1.0))
                                    : shown.colours.fill;
            // The outline sits inside the disc, as a bordered rectangle's does.
            painter->setPen(QPen(shown.colours.stroke, strokeWidth));
            painter->setBrush(fill);
            // Half the pen's width lies outside the path, so with this inset a pip of size 10 has
            // its outer edge at exactly 10.
            const double inset = strokeWidth / 2;
            painter->drawEllipse(QRectF(inset, inset, size_ - strokeWidth, size_ - strokeWidth));
        }
        painter->restore();
    }
}

}  // namespace RacerUI
