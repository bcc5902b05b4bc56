/*
 * Computes positions and sizes for the title banner and the intro pictures as plain numbers, with
 * no state kept. The banner scales from its height, and its width decides just the room for the
 * lockup. An intro picture scales from its side. Unusable inputs are replaced first, so NaN or
 * infinity does not spread into the results.
 */
#include "RacerUI/Home/TitleArtLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Kit/RacerScaledFont.h"

namespace RacerUI {

TitleSceneLayout titleSceneLayout(bool compact, bool showsRival, std::optional<double> fixedHeight, double sceneWidth) {
    TitleSceneLayout l;
    // A rejected height falls back to the default for the size class. With 100 in compact, the
    // vehicle is 56 high in a frame 58.8 wide.
    const bool fixed = fixedHeight && std::isfinite(*fixedHeight) && *fixedHeight > 0;
    const double h = fixed ? *fixedHeight : (compact ? 220 : 290);
    l.height = h;
    l.showsRival = showsRival;
    if (showsRival) {
        l.portraitSide = (compact ? 0.48 : 0.58) * h;
        l.portraitOffset = QPointF(compact ? -4 : -10, (compact ? -0.3 : -0.26) * h);
        l.vehicleOffsetX = (compact ? -0.24 : -0.36) * h;
    }
    l.vehicleHeight = (compact ? 0.56 : 0.7) * h;
    l.vehicleFrameWidth = 1.05 * l.vehicleHeight;
    l.trailingPadding = compact ? 6 : 18;
    l.bottomPadding = compact ? 4 : 10;
    l.lockupPadding = compact ? 18 : 26;
    // The finite test has to come first: std::max would hand a NaN first argument straight back.
    const double width = std::isfinite(sceneWidth) ? std::max(sceneWidth, 0.0) : 0.0;
    l.lockupWidth = std::max(width - 2 * l.lockupPadding, 0.0);
    // At width 400 the padding leaves 400 - 36 = 364, and this cap lowers it to 0.62 * 400 = 248,
    // clear of the rival.
    if (compact && showsRival) l.lockupWidth = std::min(l.lockupWidth, 0.62 * width);
    return l;
}

std::optional<IntroStep> introStepFromRaw(std::string_view raw) {
    if (raw == "answer") return IntroStep::answer;
    if (raw == "build") return IntroStep::build;
    if (raw == "race") return IntroStep::race;
    return std::nullopt;
}

std::string_view introStepRaw(IntroStep step) {
    switch (step) {
    case IntroStep::answer: return "answer";
    case IntroStep::build: return "build";
    case IntroStep::race: return "race";
    }
    // Reached only by a value outside the enumerators. A new step needs a case here and a matching
    // line in introStepFromRaw, or its name will not round-trip.
    return "answer";
}

IntroIllustrationLayout introIllustrationLayout(IntroStep step, double side, double textScale, bool largerText) {
    const double s = std::isfinite(side) ? std::max(side, 0.0) : 0.0;
    IntroIllustrationLayout l;
    // The step is just recorded: sizes for all three motifs are filled in whichever one is asked
    // for.
    l.motif = step;
    l.side = s;
    l.bubbleText = QStringLiteral("3 + 4");
    l.discOuterRadius = 0.6 * s;
    l.motifSpacing = 0.04 * s;
    // A largest scale of 1: the bubble keeps its size at every text size.
    l.bubbleFontSize = racerFontSizeForTextScale(0.2 * s, textScale, largerText, 1.0);
    l.bubblePaddingX = 0.08 * s;
    l.bubblePaddingY = 0.02 * s;
    l.bubbleRadius = 0.08 * s;
    l.coinSize = 0.3 * s;
    l.coinSpacing = -0.1 * s;
    l.vehicleHeight = 0.86 * s;
    l.portraitSide = 0.78 * s;
    l.portraitOffset = QPointF(-0.12 * s, -0.04 * s);
    l.trophySide = 0.46 * s;
    l.trophyOffset = QPointF(0.26 * s, 0.24 * s);
    if (RacerRendering::bundleImageExists(QStringLiteral("Trophy-clear"))) l.trophyImage = QStringLiteral("Trophy-clear");
    return l;
}

}  // namespace RacerUI
