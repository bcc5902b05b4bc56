#pragma once
// Where the parts of the title scene and of an intro illustration go: every size, offset and
// limit their views use, from plain inputs. The views only place what this gives them.

#include <optional>
#include <string_view>

#include <QPointF>
#include <QString>

namespace RacerUI {

// The wide banner of the intro and the profile chooser.
struct TitleSceneLayout {
    double height = 0;             // H: the fixed height, else 220 compact / 290 regular
    bool showsRival = false;
    double portraitSide = 0;       // P = 0.48 H compact / 0.58 H; 0 without the rival
    QPointF portraitOffset;        // (−4, −0.3 H) compact / (−10, −0.26 H)
    double vehicleHeight = 0;      // V = 0.56 H compact / 0.7 H
    double vehicleFrameWidth = 0;  // 1.05 V
    double vehicleOffsetX = 0;     // −0.24 H compact / −0.36 H with the rival, else 0
    double trailingPadding = 0;    // 6 compact / 18
    double bottomPadding = 0;      // 4 compact / 10
    double lockupPadding = 0;      // 18 compact / 26, on every side
    double lockupWidth = 0;        // the width the lockup may take: the scene's less its
                                   // padding, and at most 0.62 of the scene when compact with
                                   // the rival
    friend bool operator==(const TitleSceneLayout&, const TitleSceneLayout&) = default;
};

// `fixedHeight` counts when it is a positive finite number.
TitleSceneLayout titleSceneLayout(bool compact, bool showsRival, std::optional<double> fixedHeight, double sceneWidth);

inline constexpr double titleSceneVehicleShadowOpacity = 0.45;
inline constexpr double titleSceneVehicleShadowRadius = 10;
inline constexpr double titleSceneVehicleShadowOffset = 6;

// The three steps of the intro.
enum class IntroStep { answer, build, race };
std::optional<IntroStep> introStepFromRaw(std::string_view raw);
std::string_view introStepRaw(IntroStep step);

// One intro step's square picture of side s.
struct IntroIllustrationLayout {
    IntroStep motif = IntroStep::answer;
    double side = 0;
    double discInnerRadius = 4;   // the glow's first stop, in points whatever the side
    double discOuterRadius = 0;   // 0.6 s
    // answer: the "3 + 4" bubble over three overlapping coins
    double motifSpacing = 0;      // 0.04 s
    QString bubbleText;           // "3 + 4"
    double bubbleFontSize = 0;    // 0.2 s, never scaled up
    double bubblePaddingX = 0;    // 0.08 s
    double bubblePaddingY = 0;    // 0.02 s
    double bubbleRadius = 0;      // 0.08 s
    double coinSize = 0;          // 0.3 s
    double coinSpacing = 0;       // −0.1 s: each coin over a third of the one before
    // build
    double vehicleHeight = 0;     // 0.86 s
    // race
    double portraitSide = 0;      // 0.78 s
    QPointF portraitOffset;       // (−0.12 s, −0.04 s)
    double trophySide = 0;        // 0.46 s
    QPointF trophyOffset;         // (0.26 s, 0.24 s)
    QString trophyImage;          // "Trophy-clear" when the game carries it, else "" (the symbol)
};

IntroIllustrationLayout introIllustrationLayout(IntroStep step, double side, double textScale, bool largerText);

}  // namespace RacerUI
