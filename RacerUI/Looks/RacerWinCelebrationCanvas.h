#pragma once
// The canvas of a win celebration (RacerWinCelebration.qml lays it out and drives its frames):
// the celebration cosmetic's style played once over 2.6 s, timed by a monotonic clock from
// the moment the item comes on screen, so a change of the system clock neither freezes nor
// skips it. With a fixed progress it draws that one frame and starts nothing; with reduced
// motion it shows the still frame (progress 0.45) for 1.8 s and then fades it out over 0.6 s.
// Both waits are single-shot timers the item owns, so they end with it. A cosmetic whose
// style names no celebration shows nothing. It takes no hits and is a decoration.

#include <functional>
#include <optional>

#include <QTimer>

#include "RacerUI/Looks/RacerStyleItems.h"

class QPropertyAnimation;

namespace RacerUI {

class RacerWinCelebrationCanvas : public RacerCosmeticItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
    // A number from 0 to 1 draws that one frame; anything else (undefined) plays.
    Q_PROPERTY(QVariant fixedProgress READ fixedProgress WRITE setFixedProgress NOTIFY fixedProgressChanged)
    // The progress of the frame shown; negative when nothing is drawn.
    Q_PROPERTY(double progress READ progress NOTIFY frameChanged)
    // True while the played form wants a redraw on every display frame.
    Q_PROPERTY(bool animating READ animating NOTIFY stateChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY stateChanged)
    Q_PROPERTY(bool faded READ faded NOTIFY stateChanged)

public:
    explicit RacerWinCelebrationCanvas(QQuickItem* parent = nullptr);

    QString theme() const { return theme_; }
    void setTheme(const QString& theme);
    bool reducedMotion() const { return reducedMotion_; }
    void setReducedMotion(bool value);
    QVariant fixedProgress() const { return fixedProgressValue_; }
    void setFixedProgress(const QVariant& value);

    double progress() const;
    bool animating() const;
    bool finished() const { return finished_; }
    bool faded() const { return faded_; }

    // The monotonic seconds the played form is timed by (a steady clock unless a test gives
    // its own).
    void setClock(std::function<double()> secondsNow);

    // The next display frame of the played form.
    Q_INVOKABLE void advance();

    void paint(QPainter* painter) override;

signals:
    void themeChanged();
    void reducedMotionChanged();
    void fixedProgressChanged();
    void frameChanged();
    void stateChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void start();
    void finish();
    void fade();

    QString theme_ = QStringLiteral("street");
    bool reducedMotion_ = false;
    QVariant fixedProgressValue_;
    std::optional<double> fixedProgress_;
    std::function<double()> clock_;
    double startSeconds_ = 0;
    double playedProgress_ = 0;
    bool started_ = false;
    bool finished_ = false;
    bool faded_ = false;
    QTimer finishTimer_;
    QTimer fadeTimer_;
    QPropertyAnimation* fadeOut_ = nullptr;
};

}  // namespace RacerUI
