/*
 * Plays, freezes or fades a celebration, with start() as the single entry for every form. It
 * resets the state and then arms the finish timer for the played form, the fade timer for the
 * still form, or neither for a fixed frame. QML calls advance() while animating is true, which
 * turns the clock into a progress value, and paint() draws whatever progress() reports. Changing
 * the mode or the clock after the start begins again from a clean state.
 */
#include "RacerUI/Looks/RacerWinCelebrationCanvas.h"

#include <chrono>
#include <cmath>

#include <QEasingCurve>
#include <QPainter>
#include <QPropertyAnimation>

#include "RavuzUzov/Base/JsonRawValues.h"
#include "RacerUI/Looks/CelebrationDrawing.h"

namespace RacerUI {

namespace {

// The steady clock's epoch is arbitrary, so just the difference between two readings means
// anything.
double celebrationSteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Rounds instead of truncating, so a product that lands a hair under 2600 still gives 2600 ms.
int celebrationMilliseconds(double seconds) { return int(std::lround(seconds * 1000)); }

}  // namespace

RacerWinCelebrationCanvas::RacerWinCelebrationCanvas(QQuickItem* parent)
    : RacerCosmeticItem(parent), clock_(celebrationSteadySeconds), fadeOut_(new QPropertyAnimation(this, "opacity", this)) {
    // The timers are members with a QObject parent. That is sound because members are destroyed
    // before the QObject base and detach themselves, so the parent does not delete them again.
    finishTimer_.setParent(this);
    fadeTimer_.setParent(this);
    finishTimer_.setObjectName(QStringLiteral("celebration.finishWait"));
    fadeTimer_.setObjectName(QStringLiteral("celebration.fadeWait"));
    finishTimer_.setSingleShot(true);
    fadeTimer_.setSingleShot(true);
    finishTimer_.setInterval(celebrationMilliseconds(celebrationSeconds));
    fadeTimer_.setInterval(celebrationMilliseconds(celebrationStillSeconds));
    connect(&finishTimer_, &QTimer::timeout, this, &RacerWinCelebrationCanvas::finish);
    connect(&fadeTimer_, &QTimer::timeout, this, &RacerWinCelebrationCanvas::fade);
    fadeOut_->setObjectName(QStringLiteral("celebration.fadeOut"));
    fadeOut_->setDuration(celebrationMilliseconds(celebrationFadeSeconds));
    fadeOut_->setEasingCurve(QEasingCurve::InOutQuad);
    fadeOut_->setEndValue(0.0);
}

void RacerWinCelebrationCanvas::setTheme(const QString& theme) {
    if (theme == theme_) return;
    theme_ = theme;
    emit themeChanged();
    update();
}

void RacerWinCelebrationCanvas::setReducedMotion(bool value) {
    if (value == reducedMotion_) return;
    reducedMotion_ = value;
    emit reducedMotionChanged();
    if (started_) start();
}

void RacerWinCelebrationCanvas::setFixedProgress(const QVariant& value) {
    fixedProgressValue_ = value;
    std::optional<double> fixed;
    bool ok = false;
    if (value.isValid() && !value.isNull()) {
        // Text that converts is accepted too: "0.5" fixes the frame at 0.5, while "abc", NaN and
        // infinity leave fixed empty and the celebration plays.
        const double p = value.toDouble(&ok);
        if (ok && std::isfinite(p)) fixed = p;
    }
    if (fixed == fixedProgress_) return;
    fixedProgress_ = fixed;
    emit fixedProgressChanged();
    if (started_) start();
    update();
}

void RacerWinCelebrationCanvas::setClock(std::function<double()> secondsNow) {
    clock_ = std::move(secondsNow);
    if (started_) start();
}

double RacerWinCelebrationCanvas::progress() const {
    // The order sets the priority: a missing style beats everything, then a fixed progress beats
    // reduced motion, and reduced motion beats playing.
    if (!cosmetic() || !cosmetic()->celebrationStyle()) return -1;
    if (fixedProgress_) return *fixedProgress_;
    if (reducedMotion_) return celebrationStillProgress;
    // Written as !(x < 1) so that NaN also counts as over. At progress 1 nothing is drawn, even if
    // the finish timer has yet to fire.
    if (!started_ || finished_ || !(playedProgress_ < 1)) return -1;
    return playedProgress_;
}

bool RacerWinCelebrationCanvas::animating() const {
    return started_ && !fixedProgress_ && !reducedMotion_ && !finished_ && cosmetic() && cosmetic()->celebrationStyle();
}

void RacerWinCelebrationCanvas::componentComplete() {
    RacerCosmeticItem::componentComplete();
    // Completion and entering a window can come in either order; whichever is second starts the
    // celebration. Moving to another window later starts it again.
    if (window()) start();
}

void RacerWinCelebrationCanvas::itemChange(ItemChange change, const ItemChangeData& data) {
    RacerCosmeticItem::itemChange(change, data);
    if (change == ItemSceneChange && data.window && isComponentComplete()) start();
}

void RacerWinCelebrationCanvas::start() {
    finishTimer_.stop();
    fadeTimer_.stop();
    // The fade must stop before the opacity is reset, or a running animation would pull it down
    // again.
    fadeOut_->stop();
    started_ = true;
    finished_ = false;
    faded_ = false;
    setOpacity(1);
    startSeconds_ = clock_();
    playedProgress_ = 0;
    if (!fixedProgress_) {
        if (reducedMotion_)
            fadeTimer_.start();
        else
            finishTimer_.start();
    }
    emit stateChanged();
    emit frameChanged();
    update();
}

void RacerWinCelebrationCanvas::advance() {
    if (!animating()) return;
    // With a start at 100.0 s and the clock at 101.3 s, 1.3 / 2.6 gives 0.5. Time is measured from
    // the start, so dropped frames do not slow the show.
    playedProgress_ = (clock_() - startSeconds_) / celebrationSeconds;
    emit frameChanged();
    update();
}

void RacerWinCelebrationCanvas::finish() {
    // progress() turns negative from here, so the repaint below clears the last frame.
    finished_ = true;
    emit stateChanged();
    emit frameChanged();
    update();
}

void RacerWinCelebrationCanvas::fade() {
    // Marks the beginning of the fade, not its end.
    faded_ = true;
    emit stateChanged();
    fadeOut_->setStartValue(opacity());
    fadeOut_->start();
}

void RacerWinCelebrationCanvas::paint(QPainter* painter) {
    const double p = progress();
    // A progress of zero or more implies a cosmetic with a known style, which is what makes the
    // dereferences below valid.
    if (p < 0) return;
    const auto theme = RavuzUzov::Json::enumFromRaw<RavuzUzov::RacerTheme>(theme_.toStdString())
                           .value_or(RavuzUzov::RacerTheme::street);
    drawCelebration(*painter, width(), height(), p, *cosmetic()->celebrationStyle(), theme);
}

}  // namespace RacerUI
