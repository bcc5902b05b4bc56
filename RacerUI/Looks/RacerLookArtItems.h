#pragma once
// The painted items of RacerLookVehicleArt.qml: the picture (underglow and dressed art), the
// particle trail, the Shine sparkles, the glint and the Shine badge.
//
// The animated layers keep a time in seconds of the looks' clock (lookArtClockSeconds):
// `advance()` reads the clock and redraws at most 30 times a second, driven by the QML's frame
// animation while motion is on; tests set `time` themselves. Every layer is decoration: it
// takes no hits and the caller labels the picture.

#include <algorithm>
#include <optional>

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerUI/Looks/LookArt.h"

namespace RacerUI {

// The look a QML value holds: a RaceVehicleLook, or the standard look for anything else.
RacerRendering::RaceVehicleLook lookOfVariant(const QVariant& value);

// The dressed picture with its underglow, fitted into the item and centred; says which other
// layers show. The dressed picture is asked for when an input changes, never per frame.
class RacerLookPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY inputChanged)
    Q_PROPERTY(QString vehicleID READ vehicleID WRITE setVehicleID NOTIFY inputChanged)
    Q_PROPERTY(QVariant look READ look WRITE setLook NOTIFY inputChanged)
    Q_PROPERTY(bool thumbnail READ thumbnail WRITE setThumbnail NOTIFY inputChanged)
    Q_PROPERTY(bool motion READ motion WRITE setMotion NOTIFY inputChanged)
    // The plain catalogue art shows instead (a standard look, or no base picture).
    Q_PROPERTY(bool plain READ plain NOTIFY layersChanged)
    // The edition has a drawing of this vehicle.
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY layersChanged)
    Q_PROPERTY(bool trail READ trail NOTIFY layersChanged)
    Q_PROPERTY(bool sparkles READ sparkles NOTIFY layersChanged)
    Q_PROPERTY(bool glint READ glint NOTIFY layersChanged)
    Q_PROPERTY(int shine READ shine NOTIFY layersChanged)
    Q_PROPERTY(QPointF trailOrigin READ trailOrigin NOTIFY layersChanged)
    // Where the dressed picture lies in the item.
    Q_PROPERTY(QRectF pictureRect READ pictureRect NOTIFY pictureRectChanged)
    // The Shine badge's side for the item's height.
    Q_PROPERTY(double badgeSize READ badgeSize NOTIFY pictureRectChanged)

public:
    explicit RacerLookPicture(QQuickItem* parent = nullptr);

    QString theme() const { return theme_; }
    void setTheme(const QString& value);
    QString vehicleID() const { return vehicleID_; }
    void setVehicleID(const QString& value);
    QVariant look() const { return look_; }
    void setLook(const QVariant& value);
    bool thumbnail() const { return thumbnail_; }
    void setThumbnail(bool value);
    bool motion() const { return motion_; }
    void setMotion(bool value);

    bool plain() const { return layers_.plain || picture_.isNull(); }
    bool hasPicture() const { return !layers_.sourceName.empty(); }
    bool trail() const { return !plain() && layers_.trail; }
    bool sparkles() const { return !plain() && layers_.sparkles; }
    bool glint() const { return !plain() && layers_.glint; }
    int shine() const { return plain() ? 0 : int(std::min<std::int64_t>(layers_.shine, 1'000'000)); }
    QPointF trailOrigin() const { return layers_.trailOrigin; }
    QRectF pictureRect() const;
    double badgeSize() const { return lookArtBadgeSize(height(), thumbnail_); }
    const LookArtLayers& layers() const { return layers_; }
    const QImage& picture() const { return picture_; }

    void paint(QPainter* painter) override;

signals:
    void inputChanged();
    void layersChanged();
    void pictureRectChanged();

private:
    void refresh();

    QString theme_ = QStringLiteral("street");
    QString vehicleID_ = QStringLiteral("balanced");
    QVariant look_;
    bool thumbnail_ = false;
    bool motion_ = false;
    RacerRendering::RaceVehicleLook lookValue_;
    LookArtLayers layers_;
    QImage picture_;
};

// What the animated layers share: the time and its 30-a-second pacing.
class RacerLookAnimatedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool motion READ motion WRITE setMotion NOTIFY motionChanged)
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY timeChanged)

public:
    explicit RacerLookAnimatedItem(QQuickItem* parent = nullptr);
    bool motion() const { return motion_; }
    void setMotion(bool value);
    double time() const { return time_; }
    void setTime(double value);
    // Takes the clock's time and redraws, unless the last frame is less than 1/30 s old or
    // motion is off; true when it redrew.
    Q_INVOKABLE bool advance();

signals:
    void motionChanged();
    void timeChanged();

private:
    bool motion_ = false;
    double time_ = 0;
    bool advanced_ = false;  // a frame of the clock was taken
};

// The particles streaming from the exhaust, in a canvas that covers the picture.
class RacerLookTrail : public RacerLookAnimatedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(QPointF origin READ origin WRITE setOrigin NOTIFY originChanged)

public:
    explicit RacerLookTrail(QQuickItem* parent = nullptr);
    QVariant look() const { return look_; }
    void setLook(const QVariant& value);
    QPointF origin() const { return origin_; }
    void setOrigin(QPointF value);

    void paint(QPainter* painter) override;

signals:
    void lookChanged();
    void originChanged();

private:
    QVariant look_;
    RacerRendering::RaceVehicleLook lookValue_;
    QPointF origin_{0.86, 0.5};
};

// Five twinkling sparkles in the square of side `size` centred in the item.
class RacerShineSparkles : public RacerLookAnimatedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit RacerShineSparkles(QQuickItem* parent = nullptr);
    double size() const { return size_; }
    void setSize(double value);
    void paint(QPainter* painter) override;

signals:
    void sizeChanged();

private:
    double size_ = 0;
};

// A band of light crossing the square of side `size` centred in the item, seen only where the
// masking picture (the dressed vehicle) is.
class RacerGlintSweep : public RacerLookAnimatedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(RacerUI::RacerLookPicture* mask READ mask WRITE setMask NOTIFY maskChanged)

public:
    explicit RacerGlintSweep(QQuickItem* parent = nullptr);
    double size() const { return size_; }
    void setSize(double value);
    RacerLookPicture* mask() const { return mask_; }
    void setMask(RacerLookPicture* value);
    void paint(QPainter* painter) override;

signals:
    void sizeChanged();
    void maskChanged();

private:
    double size_ = 0;
    QPointer<RacerLookPicture> mask_;
};

// A star with the Shine level on it, 1.1 × size square.
class RacerShineBadge : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY badgeChanged)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY badgeChanged)

public:
    explicit RacerShineBadge(QQuickItem* parent = nullptr);
    int level() const { return level_; }
    void setLevel(int value);
    double size() const { return size_; }
    void setSize(double value);
    void paint(QPainter* painter) override;

signals:
    void badgeChanged();

private:
    int level_ = 0;
    double size_ = 22;
};

// Paints a Shine badge of `size` with its frame's top-left corner at the origin.
void paintShineBadge(QPainter& painter, std::int64_t level, double size);

}  // namespace RacerUI
