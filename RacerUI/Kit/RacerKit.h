#pragma once
// The kit's rules for QML: texts, sizes and choices the kit's elements and the screens ask
// for while they bind. Every function is a thin call into the tested C++ beside it; values
// that change (the environment) are passed in, so bindings follow them.

#include <QColor>
#include <QObject>
#include <QQuickWindow>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace RacerUI {

class RacerKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static RacerKit* create(QQmlEngine* engine, QJSEngine*);

    // coinAmountText in the current locale.
    Q_INVOKABLE QString coinAmountText(double units) const;
    // racerFontSize for a text designed at `base` with the environment's scale and flag.
    Q_INVOKABLE double fontSize(double base, double maxScale, double textScale, bool largerText) const;
    // A platform text style ("largeTitle", "title", "title2", "title3", "headline", "body",
    // "callout", "subheadline", "footnote", "caption", "caption2") at the text scale.
    Q_INVOKABLE double textStyleSize(const QString& style, double textScale) const;
    // The look of a button kind ("action", "actionPrimary", "hero", "secondary",
    // "secondaryFill", "quiet", "circle", "choiceChip", "upgrade", "grownUp") in a state.
    Q_INVOKABLE QVariantMap buttonLook(const QString& kind, bool compact, bool enabled, bool pressed, bool selected,
                                       const QString& theme, bool destructive = false) const;
    // SpringAnimation's spring and damping for a response and damping fraction.
    Q_INVOKABLE QVariantMap spring(double response, double dampingFraction) const;
    // A strength's upgrade pips (upgradePipRow): {pips, spacing, tagLocked, tagSymbolSize,
    // tagTextSize, springs}; each pip {fill ("bought", "open", "lockedTurbo"), turbo,
    // tagBefore, scale, fillColor, strokeColor, dashed}. `turboFrom` null or undefined: no
    // Turbo levels; the tint colours the ordinary pips.
    Q_INVOKABLE QVariantMap upgradePips(double level, double count, const QVariant& turboFrom, bool turboLocked,
                                        bool labelled, bool reducedMotion, double size, const QColor& tint) const;
    // The filled width of a strength bar (statBarFillWidth).
    Q_INVOKABLE double statBarFill(double value, double width, double height) const;
    // The index of the first arrangement whose ideal width fits the width offered (firstThatFits).
    Q_INVOKABLE int firstThatFits(double offeredWidth, const QVariantList& idealWidths) const;
    // The widths of a row of tiles that share `offeredWidth` equally unless one needs more, and
    // narrow toward their floors when the row is short of room (rowShares).
    Q_INVOKABLE QVariantList rowShares(double offeredWidth, const QVariantList& needs, const QVariantList& floors) const;
    // Qt's own file dialog, once shown in `window`, in the game's colours with room for its
    // filter (QtFileDialogLook.h); its folder bar and its fields' selected text take `darkColour`.
    // True when one of Qt's own dialogs shows there.
    Q_INVOKABLE bool dressFileDialogs(QQuickWindow* window, const QColor& darkColour) const;
    // The vehicle badge symbol and art ("" when there is none; else an image URL).
    Q_INVOKABLE QString vehicleFallbackSymbol(const QString& theme, const QString& vehicleID) const;
    Q_INVOKABLE QString vehicleArtSource(const QString& vehicleID, bool thumbnail) const;
    // Zarov Edur's portrait for a mood raw value ("taunt", "defeated", "victory"; anything
    // else reads as "taunt"): {mood, label, imageSource ("" when the drawing is shown, else an
    // image URL)}.
    Q_INVOKABLE QVariantMap agentZeroPortrait(const QString& mood) const;
    // The edition word of the meter.
    Q_INVOKABLE QString meterWord(const QString& theme) const;
    // Whether the resource strip's wide arrangement fits.
    Q_INVOKABLE bool resourceStripFitsWide(double offeredWidth, double coinLabelWidth, double meterIdealWidth) const;

    // The experience views. The distance to the next level ("1,250 more experience to level 4").
    Q_INVOKABLE QString toNextLevelText(double experience, double level, double nextLevelAt) const;
    // A ring counter at `progress` levels above `baseLevel`: {level, fill} (the arc its ring
    // draws, 0.001 to 1).
    Q_INVOKABLE QVariantMap ringCounter(double baseLevel, double progress) const;
    // The arc a level ring draws for a fraction.
    Q_INVOKABLE double ringFill(double fraction) const;
    // "+" and the rounded, grouped value, then the suffix.
    Q_INVOKABLE QString countUpText(double value, const QString& suffix) const;
    // The racer's level chip: {text, accessibleLabel, accessibleValue}.
    Q_INVOKABLE QVariantMap levelBadge(double level, const QString& label, double experience,
                                       double nextLevelAt) const;
    // Zarov Edur's level tag: {text, accessibleLabel}.
    Q_INVOKABLE QVariantMap agentZeroLevelTag(double level) const;

    // The screen heading's title size: 30 in compact layouts, else 36.
    Q_INVOKABLE double headingTitleBase(bool compact) const { return compact ? 30 : 36; }
    // The gear swatch of a helmet or outfit CosmeticDefinition: {avatarID, helmet, outfit}.
    Q_INVOKABLE QVariantMap gearSwatch(const QVariant& cosmetic) const;
    // A keypad look's {face, digit, edge} for a CosmeticDefinition with exactly three palette
    // colours; undefined otherwise (the keypad keeps its own colours).
    Q_INVOKABLE QVariant keypadColours(const QVariant& cosmetic) const;
    // A race item's badge: {symbol, symbolSize, symbolColor, fill, ring, ringWidth}.
    Q_INVOKABLE QVariantMap itemBadge(const QString& theme, const QString& itemID, double size, bool dimmed) const;
    // The symbol of a race item wherever a screen shows the item's own symbol.
    Q_INVOKABLE QString itemSymbolName(const QString& itemID) const;
    // The symbol a pictured or symbol-only avatar falls back to.
    Q_INVOKABLE QString avatarSymbol(const QString& avatarID) const;

private:
    explicit RacerKit(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace RacerUI
