#pragma once
// The title scene's and the intro illustration's layouts for QML: thin calls into
// TitleArtLayout, with the environment passed in so bindings follow it.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class RacerTitleArt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RacerTitleArt(QObject* parent = nullptr) : QObject(parent) {}

    // titleSceneLayout: {height, showsRival, portraitSide, portraitX, portraitY, vehicleHeight,
    // vehicleFrameWidth, vehicleOffsetX, trailingPadding, bottomPadding, lockupPadding,
    // lockupWidth, vehicleShadowColor, vehicleShadowRadius, vehicleShadowOffset}. A
    // `fixedHeight` that is not a positive number means none.
    Q_INVOKABLE QVariantMap sceneLayout(bool compact, bool showsRival, double fixedHeight, double width) const;
    // introIllustrationLayout for a step raw value ("answer", "build", "race"; anything else
    // reads as "answer"): {motif, side, motifSpacing, bubbleText, bubbleFontSize, bubblePaddingX,
    // bubblePaddingY, bubbleRadius, coinSize, coinSpacing, vehicleHeight, portraitSide,
    // portraitX, portraitY, trophySide, trophyX, trophyY, trophySource ("" for the symbol)}.
    Q_INVOKABLE QVariantMap introLayout(const QString& step, double size, double textScale, bool largerText) const;
};

}  // namespace RacerUI
