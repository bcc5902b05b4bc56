#pragma once
// The title scene's far view: the course's far picture when the game carries one, else a
// painting of the edition's setting that needs no pictures: a road running to the horizon
// (street) or a starfield (space).

#include <optional>
#include <vector>

#include <QPainter>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// One star of the space edition's field: the circle inscribed in `frame`.
struct BackdropStar {
    QRectF frame;
    double opacity = 0;
    friend bool operator==(const BackdropStar&, const BackdropStar&) = default;
};

// The 60 stars for a field of w × h, from integer arithmetic alone: star i has its square's
// top-left corner at ((73 i mod 997) ÷ 997 × w, (151 i mod 991) ÷ 991 × h), side 2 when i is a
// multiple of 7 (else 1.1), opacity 0.9 when i is a multiple of 3 (else 0.5).
std::vector<BackdropStar> backdropStars(double w, double h);

// The drawn backdrop in `rect`: the sky gradient, then the ground, road and dashed centre
// line (street) or the stars (space).
void paintDrawnBackdrop(QPainter& painter, const QRectF& rect, RavuzUzov::RacerTheme theme);

// The far view: the picture "CourseFar-<style>" scaled to fill `rect` (the overflow cut)
// when the game carries it, else the drawn backdrop of the edition.
void paintTitleFarView(QPainter& painter, const QRectF& rect, RavuzUzov::RacerTheme theme,
                       const std::optional<RavuzUzov::CourseStyle>& style);

// The drawn backdrop as a QML item.
class RacerDrawnBackdrop : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY inputChanged)

public:
    explicit RacerDrawnBackdrop(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void inputChanged();

private:
    QString theme_ = QStringLiteral("street");
};

// The far view as a QML item; `sceneStyle` is a course style's raw value.
class RacerTitleFarView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY inputChanged)
    Q_PROPERTY(QString sceneStyle MEMBER sceneStyle_ NOTIFY inputChanged)

public:
    explicit RacerTitleFarView(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void inputChanged();

private:
    QString theme_ = QStringLiteral("street");
    QString sceneStyle_ = QStringLiteral("clear");
};

}  // namespace RacerUI
