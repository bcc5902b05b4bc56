/*
 * Turns the C++ layouts of the title scene and the intro picture into string-keyed maps that QML
 * can read. Each call converts its arguments, asks TitleArtLayout for the numbers and copies them
 * out, keeping nothing between calls. A key QML asks for under another name reads as undefined
 * rather than failing to compile, so keys and their readers must change together.
 */
#include "RacerUI/Home/RacerTitleArt.h"

#include <QColor>

#include "RacerUI/Home/TitleArtLayout.h"

namespace RacerUI {

QVariantMap RacerTitleArt::sceneLayout(bool compact, bool showsRival, double fixedHeight, double width) const {
    // `fixedHeight` is a plain double here, so it always fills the optional; titleSceneLayout is
    // what discards 0, a negative or NaN.
    const TitleSceneLayout l = titleSceneLayout(compact, showsRival, fixedHeight, width);
    return {{"height", l.height},
            {"showsRival", l.showsRival},
            {"portraitSide", l.portraitSide},
            {"portraitX", l.portraitOffset.x()},
            {"portraitY", l.portraitOffset.y()},
            {"vehicleHeight", l.vehicleHeight},
            {"vehicleFrameWidth", l.vehicleFrameWidth},
            {"vehicleOffsetX", l.vehicleOffsetX},
            {"trailingPadding", l.trailingPadding},
            {"bottomPadding", l.bottomPadding},
            {"lockupPadding", l.lockupPadding},
            {"lockupWidth", l.lockupWidth},
            {"vehicleShadowColor", QColor::fromRgbF(0, 0, 0, float(titleSceneVehicleShadowOpacity))},
            {"vehicleShadowRadius", titleSceneVehicleShadowRadius},
            {"vehicleShadowOffset", titleSceneVehicleShadowOffset}};
}

QVariantMap RacerTitleArt::introLayout(const QString& step, double size, double textScale, bool largerText) const {
    const IntroStep motif = introStepFromRaw(step.toStdString()).value_or(IntroStep::answer);
    const IntroIllustrationLayout l = introIllustrationLayout(motif, size, textScale, largerText);
    // The name is taken from the layout, not from `step`, so an unknown step comes back as
    // "answer" and matches the sizes beside it.
    const std::string_view raw = introStepRaw(l.motif);
    // The view's own length is passed, so no terminating null is relied on. An empty trophyImage
    // stays an empty source instead of becoming the bare provider prefix.
    return {{"motif", QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()))},
            {"side", l.side},
            {"motifSpacing", l.motifSpacing},
            {"bubbleText", l.bubbleText},
            {"bubbleFontSize", l.bubbleFontSize},
            {"bubblePaddingX", l.bubblePaddingX},
            {"bubblePaddingY", l.bubblePaddingY},
            {"bubbleRadius", l.bubbleRadius},
            {"coinSize", l.coinSize},
            {"coinSpacing", l.coinSpacing},
            {"vehicleHeight", l.vehicleHeight},
            {"portraitSide", l.portraitSide},
            {"portraitX", l.portraitOffset.x()},
            {"portraitY", l.portraitOffset.y()},
            {"trophySide", l.trophySide},
            {"trophyX", l.trophyOffset.x()},
            {"trophyY", l.trophyOffset.y()},
            {"trophySource", l.trophyImage.isEmpty() ? QString() : QStringLiteral("image://racerart/") + l.trophyImage}};
}

}  // namespace RacerUI
