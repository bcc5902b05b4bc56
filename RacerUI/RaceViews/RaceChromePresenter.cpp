/*
 * Translates the raw texts and numbers held by the presenter into the types the chrome functions
 * take, then splits the resulting looks into single values QML can bind to. Private helpers such
 * as lead() and banner() rebuild the whole look on each call, and the public getters pick one part
 * of it. Nothing is cached, so the outputs cannot disagree with the inputs. Unrecognised state,
 * lead and ground texts fall back to a neutral value instead of failing.
 */
#include "RacerUI/RaceViews/RaceChromePresenter.h"

#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {

// Any text other than the two tested, including an empty one, counts as straights.
RaceGround groundFromText(const QString& raw) {
    if (raw == QLatin1String("turns")) return RaceGround::turns;
    if (raw == QLatin1String("rough")) return RaceGround::rough;
    return RaceGround::straights;
}

}  // namespace

RavuzUzov::RacerTheme RaceChromePresenter::edition() const { return themeFromText(theme_); }

// An unknown state reads as ready, which leaves the pause control enabled and the race not paused.
PlaybackState RaceChromePresenter::playbackState() const {
    return RavuzUzov::Json::enumFromRaw<PlaybackState>(state_.toStdString()).value_or(PlaybackState::ready);
}

RaceChipLook RaceChromePresenter::lead() const {
    const auto lead = RavuzUzov::Json::enumFromRaw<RacerRendering::RaceLead>(lead_.toStdString())
                          .value_or(RacerRendering::RaceLead::level);
    return leadChip(countingDown_, lead, edition());
}

GroundChipLook RaceChromePresenter::ground() const {
    return groundChip(groundFromText(ground_), edition(), countingDown_);
}

std::optional<RaceBannerLook> RaceChromePresenter::banner() const {
    return bannerLook(banner_.toStdString(), edition(), countingDown_, fastForwarding_);
}

// QML passes a plain int, so 0 or less stands for no number here; 3 gives "3" and "Starting in 3",
// while 0 leaves the choice to showsGo_.
std::optional<CountdownLook> RaceChromePresenter::countdown() const {
    return countdownLook(countdown_ > 0 ? std::optional<int>(countdown_) : std::nullopt, showsGo_);
}

QString RaceChromePresenter::leadSymbol() const { return qtText(lead().symbol); }
QString RaceChromePresenter::groundSymbol() const { return qtText(ground().symbol); }
QString RaceChromePresenter::pauseSymbol() const { return qtText(pause().symbol); }

QString RaceChromePresenter::bannerText() const {
    const auto look = banner();
    return look ? look->text : QString();
}

// These names are a contract with the QML that picks the drawing, so renaming one means changing
// both sides.
QString RaceChromePresenter::bannerIcon() const {
    const auto look = banner();
    if (!look) return {};
    switch (look->icon) {
    case RaceBannerLook::Icon::halfwayMark: return QStringLiteral("halfwayMark");
    case RaceBannerLook::Icon::flag: return QStringLiteral("flag");
    case RaceBannerLook::Icon::zeroMarker: return QStringLiteral("zeroMarker");
    }
    return {};
}

// Without a banner this is an invalid QColor; showsBanner is what tells whether the colour means
// anything.
QColor RaceChromePresenter::bannerFill() const {
    const auto look = banner();
    return look ? look->fill.toQColor() : QColor();
}

QColor RaceChromePresenter::bannerTextColour() const {
    const auto look = banner();
    return look ? look->textColour.toQColor() : QColor();
}

QColor RaceChromePresenter::bannerBorder() const {
    const auto look = banner();
    return look ? look->border.toQColor() : QColor();
}

bool RaceChromePresenter::bannerFastForward() const {
    const auto look = banner();
    return look && look->showsFastForward;
}

QString RaceChromePresenter::countdownText() const {
    const auto look = countdown();
    return look ? look->text : QString();
}

QString RaceChromePresenter::countdownLabel() const {
    const auto look = countdown();
    return look ? look->label : QString();
}

// Without a racer the stored racerReducedMotion_ is ignored, even if it is still true from an
// earlier one.
bool RaceChromePresenter::reducedMotion() const {
    return effectiveReducedMotion(systemReducedMotion_, hasRacer_ ? std::optional<bool>(racerReducedMotion_) : std::nullopt);
}

}  // namespace RacerUI
