#pragma once
// The course banner's picture band: the course's far view, or a navy gradient when there is
// no picture, multiplied by the race look's tint.

#include <optional>

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <QString>

#include "RacerRendering/RacePresentation/RaceLook.h"
#include "RacerRendering/SharedArt/FixedColours.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// The multiply colour of a look (white for day: the picture unchanged).
RacerRendering::ArtColour courseArtTint(RavuzUzov::RacerTheme theme, RacerRendering::RaceLook look);

// "CourseFar-<style>" when a style is given and that art exists; none otherwise (no art is
// asked for without a style).
std::optional<QString> courseArtImageName(const std::optional<RavuzUzov::CourseStyle>& style);

// The band as drawn: the course picture scaled to fill `width` × `height` (overflow cut) or
// the raised-to-night gradient, multiplied by the tint. Opaque.
QImage courseBandPicture(const std::optional<RavuzUzov::CourseStyle>& style, RavuzUzov::RacerTheme theme,
                         RacerRendering::RaceLook look, int width, int height);

// The course banner's picture band: the course's far view or the navy gradient, tinted for
// the race look. `courseStyle` is "" for none; `look` is a race look's raw value.
class RacerCourseBand : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString courseStyle MEMBER courseStyle_ NOTIFY inputChanged)
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY inputChanged)
    Q_PROPERTY(QString look MEMBER look_ NOTIFY inputChanged)
    // The banner card's rounding, which the band's top corners follow.
    Q_PROPERTY(double topCornerRadius MEMBER topCornerRadius_ NOTIFY inputChanged)

public:
    explicit RacerCourseBand(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void inputChanged();

private:
    QString courseStyle_;
    QString theme_ = QStringLiteral("street");
    QString look_ = QStringLiteral("day");
    double topCornerRadius_ = 0;
};

}  // namespace RacerUI
