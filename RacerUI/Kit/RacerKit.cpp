/*
 * Gives QML access to the kit's C++ functions by translating in both directions. Text becomes
 * enums or optional identifiers, QML numbers become 64-bit integers where whole amounts are meant,
 * and structures come back as maps and lists whose keys the QML code reads by name. The decisions
 * themselves stay in the called functions; what is decided here is mainly what unknown, empty or
 * wrongly typed input turns into. No state is kept between calls apart from constant name tables.
 */
#include "RacerUI/Kit/RacerKit.h"

#include <vector>

#include <QQmlEngine>

#include "RacerUI/Kit/AgentZeroMood.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/ExperienceTexts.h"
#include "RacerUI/Kit/FirstThatFits.h"
#include "RacerUI/Kit/ItemBadge.h"
#include "RacerUI/Kit/ItemSymbols.h"
#include "RacerUI/Kit/MeterColours.h"
#include "RacerUI/Kit/QmlNumbers.h"
#include "RacerUI/Kit/QtFileDialogLook.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerAvatar.h"
#include "RacerUI/Kit/RacerAvatarGlyph.h"
#include "RacerUI/Kit/RacerButtonStyles.h"
#include "RacerUI/Kit/RacerMeterLook.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerPipRow.h"
#include "RacerUI/Kit/RacerResourceStrip.h"
#include "RacerUI/Kit/RacerScaledFont.h"
#include "RacerUI/Kit/RowShares.h"
#include "RacerUI/Kit/StatBar.h"
#include "RacerUI/Kit/RacerVehicleArt.h"
#include "RacerUI/Kit/UpgradePips.h"

namespace RacerUI {

// Each call makes a new object that the engine owns, unlike RacerEnvironment::create, which hands
// out one shared instance. The kit is installed on the engine before the object is returned, and a
// null engine skips that step.
RacerKit* RacerKit::create(QQmlEngine* engine, QJSEngine*) {
    if (engine) installRacerKit(*engine);
    return new RacerKit();
}

// The RacerUI:: prefix is needed here and in the other methods named like the function they call:
// without it the name would find the method itself.
QString RacerKit::coinAmountText(double units) const { return RacerUI::coinAmountText(int64FromQmlNumber(units)); }

// Does the same calculation as RacerEnvironment::fontSize, but with the scale and the flag as
// arguments. A QML binding that passes those properties in is thus evaluated again when they
// change.
double RacerKit::fontSize(double base, double maxScale, double textScale, bool largerText) const {
    return racerFontSizeForTextScale(base, textScale, largerText, maxScale);
}

double RacerKit::textStyleSize(const QString& style, double textScale) const {
    static const std::pair<const char*, RacerTextStyle> names[] = {
        {"largeTitle", RacerTextStyle::largeTitle}, {"title", RacerTextStyle::title},
        {"title2", RacerTextStyle::title2},         {"title3", RacerTextStyle::title3},
        {"headline", RacerTextStyle::headline},     {"body", RacerTextStyle::body},
        {"callout", RacerTextStyle::callout},       {"subheadline", RacerTextStyle::subheadline},
        {"footnote", RacerTextStyle::footnote},     {"caption", RacerTextStyle::caption},
        {"caption2", RacerTextStyle::caption2},
    };
    // The comparison is exact and case-sensitive, so "Title" does not match "title" and ends up
    // with the body size below.
    for (const auto& [name, value] : names) {
        if (style == QLatin1String(name)) return racerTextStyleSize(value, textScale);
    }
    return racerTextStyleSize(RacerTextStyle::body, textScale);
}

namespace {
// A new button kind needs an entry in this table as well as a case in racerButtonLook. Without the
// entry its name would silently produce the plain action look.
RacerButtonKind buttonKind(const QString& kind) {
    static const std::pair<const char*, RacerButtonKind> names[] = {
        {"action", RacerButtonKind::action},       {"actionPrimary", RacerButtonKind::actionPrimary},
        {"actionOnCard", RacerButtonKind::actionOnCard},
        {"hero", RacerButtonKind::hero},           {"secondary", RacerButtonKind::secondary},
        {"secondaryFill", RacerButtonKind::secondaryFill}, {"quiet", RacerButtonKind::quiet},
        {"circle", RacerButtonKind::circle},       {"choiceChip", RacerButtonKind::choiceChip},
        {"upgrade", RacerButtonKind::upgrade},     {"grownUp", RacerButtonKind::grownUp},
    };
    for (const auto& [name, value] : names) {
        if (kind == QLatin1String(name)) return value;
    }
    return RacerButtonKind::action;
}

// These words are compared by name in QML, so renaming one here must be matched there. The final
// return covers a value outside the enum.
QString shapeName(RacerButtonShape shape) {
    switch (shape) {
    case RacerButtonShape::roundedRectangle: return QStringLiteral("roundedRectangle");
    case RacerButtonShape::capsule: return QStringLiteral("capsule");
    case RacerButtonShape::circle: return QStringLiteral("circle");
    case RacerButtonShape::none: return QStringLiteral("none");
    }
    return QStringLiteral("none");
}
}  // namespace

// QML has no optional values, so each one is flattened. A fixedSide of 0 means no fixed side, and
// a missing fill or stroke becomes a transparent colour with its has-flag false. For a hero button
// hasFill is false while fillIsGoldGradient is true, so the two have to be read together.
QVariantMap RacerKit::buttonLook(const QString& kind, bool compact, bool enabled, bool pressed, bool selected,
                                 const QString& theme, bool destructive) const {
    // The state is filled by position. Most of its fields are bools, so a changed order in
    // RacerButtonState would still compile and mix them up.
    const RacerButtonLook look = racerButtonLook(
        buttonKind(kind), RacerButtonState{compact, enabled, pressed, selected, themeFromText(theme), destructive});
    return {
        {"fontBase", look.fontBase},
        {"fontMaxScale", look.fontMaxScale},
        {"minimumWidth", look.minimumWidth},
        {"usesHeadlineStyle", look.usesHeadlineStyle},
        {"minimumHeight", look.minimumHeight},
        {"fixedSide", look.fixedSide.value_or(0)},
        {"horizontalPadding", look.horizontalPadding},
        {"verticalPadding", look.verticalPadding},
        {"fillsWidth", look.fillsWidth},
        {"lineLimit", look.lineLimit},
        {"minimumScaleFactor", look.minimumScaleFactor},
        {"foreground", look.foreground.toQColor()},
        {"shape", shapeName(look.shape)},
        {"hasFill", look.fill.has_value()},
        {"fill", look.fill ? look.fill->toQColor() : QColor(Qt::transparent)},
        {"fillIsGoldGradient", look.fillIsGoldGradient},
        {"fillOpacity", look.fillOpacity},
        {"hasStroke", look.stroke.has_value()},
        {"stroke", look.stroke ? look.stroke->toQColor() : QColor(Qt::transparent)},
        {"strokeOpacity", look.strokeOpacity},
        {"cornerRadius", look.cornerRadius},
        {"shadowOpacity", look.shadowOpacity},
        {"opacity", look.opacity},
        {"scale", look.scale},
        {"springs", look.springs},
        {"showsCheckmark", look.showsCheckmark},
    };
}

double RacerKit::statBarFill(double value, double width, double height) const {
    return statBarFillWidth(value, width, height);
}

// The widths keep their order, so the result can be used with the list that was passed in. An
// entry that cannot be converted to a number counts as 0.
int RacerKit::firstThatFits(double offeredWidth, const QVariantList& idealWidths) const {
    std::vector<double> widths;
    widths.reserve(static_cast<std::size_t>(idealWidths.size()));
    for (const QVariant& width : idealWidths) widths.push_back(width.toDouble());
    return static_cast<int>(RacerUI::firstThatFits(offeredWidth, widths));
}

// Needs and floors are converted by the same helper, which keeps their order, so entries at the
// same position still belong together when the shares are worked out.
QVariantList RacerKit::rowShares(double offeredWidth, const QVariantList& needs, const QVariantList& floors) const {
    const auto numbers = [](const QVariantList& list) {
        std::vector<double> values;
        values.reserve(static_cast<std::size_t>(list.size()));
        for (const QVariant& value : list) values.push_back(value.toDouble());
        return values;
    };
    QVariantList shares;
    for (const double width : RacerUI::rowShares(offeredWidth, numbers(needs), numbers(floors))) shares.push_back(width);
    return shares;
}

// The two keys bear the names of SpringAnimation's own properties, and the values are already in
// its per-step units.
QVariantMap RacerKit::spring(double response, double dampingFraction) const {
    const RacerSpring s = racerSpring(response, dampingFraction);
    return {{"spring", s.spring}, {"damping", s.damping}};
}

QVariantMap RacerKit::upgradePips(double level, double count, const QVariant& turboFrom, bool turboLocked,
                                  bool labelled, bool reducedMotion, double size, const QColor& tint) const {
    std::optional<std::int64_t> first;
    // An undefined argument from QML arrives as an invalid variant and null as a null one; both
    // mean that no turbo level is given. Without this test they would be converted to 0 and passed
    // on as a real level.
    if (turboFrom.isValid() && !turboFrom.isNull()) first = int64FromQmlNumber(turboFrom.toDouble());
    const UpgradePipRow row = upgradePipRow(int64FromQmlNumber(level), int64FromQmlNumber(count), first, turboLocked,
                                            labelled, reducedMotion, size);
    QVariantList pips;
    for (const auto& pip : row.pips) {
        // The tint takes no part in laying out the row. It is applied here, pip by pip, so a
        // change of colour leaves the sizes and the tag position as they were.
        const UpgradePipColours colours = upgradePipColours(pip, tint);
        pips.append(QVariantMap{{"fill", upgradePipFillName(pip.fill)},
                                {"turbo", pip.turbo},
                                {"tagBefore", pip.tagBefore},
                                {"scale", pip.scale},
                                {"fillColor", colours.fill},
                                {"strokeColor", colours.stroke},
                                {"dashed", colours.dashed}});
    }
    return {{"pips", pips},
            {"spacing", row.spacing},
            {"tagLocked", row.tagLocked},
            {"tagSymbolSize", row.tagSymbolSize},
            {"tagTextSize", row.tagTextSize},
            {"springs", row.springs}};
}

QString RacerKit::vehicleFallbackSymbol(const QString& theme, const QString& vehicleID) const {
    std::optional<std::string> id;
    // An empty text stands for no vehicle and is passed on as a missing identifier, not as an
    // identifier of length zero. vehicleArtSource does the same.
    if (!vehicleID.isEmpty()) id = vehicleID.toStdString();
    const auto symbol = RacerUI::vehicleFallbackSymbol(themeFromText(theme), id);
    return QString::fromUtf8(symbol.data(), qsizetype(symbol.size()));
}

QString RacerKit::vehicleArtSource(const QString& vehicleID, bool thumbnail) const {
    std::optional<std::string> id;
    if (!vehicleID.isEmpty()) id = vehicleID.toStdString();
    const auto name = vehicleArtImageName(id, thumbnail);
    // The prefix addresses an image provider that must be registered with the engine as
    // "racerart". When there is no art the result is an empty text, which leaves the Image without
    // a source, and the caller can then show the fallback symbol.
    return name ? QStringLiteral("image://racerart/") + *name : QString();
}

QVariantMap RacerKit::agentZeroPortrait(const QString& mood) const {
    // An unknown mood is shown as taunt. The returned mood is the one settled on here, so it can
    // differ from the text passed in, and it matches the label and the picture.
    const AgentZeroMood shown = agentZeroMoodFromRaw(mood.toStdString()).value_or(AgentZeroMood::taunt);
    const auto image = agentZeroPortraitImage(shown);
    return {{"mood", QString::fromUtf8(agentZeroMoodRaw(shown).data(), static_cast<qsizetype>(agentZeroMoodRaw(shown).size()))},
            {"label", agentZeroPortraitLabel(shown)},
            {"imageSource", image ? QStringLiteral("image://racerart/") + *image : QString()}};
}

QString RacerKit::meterWord(const QString& theme) const { return RacerUI::meterWord(themeFromText(theme)); }

bool RacerKit::resourceStripFitsWide(double offeredWidth, double coinLabelWidth, double meterIdealWidth) const {
    return RacerUI::resourceStripFitsWide(offeredWidth, coinLabelWidth, meterIdealWidth);
}

QVariantMap RacerKit::itemBadge(const QString& theme, const QString& itemID, double size, bool dimmed) const {
    const auto look = itemBadgeLook(themeFromText(theme), itemID.toStdString(), size, dimmed);
    return {{"symbol", look.symbol},           {"symbolSize", look.symbolSize}, {"symbolColor", look.symbolColour},
            {"fill", look.fill},               {"ring", look.ring},             {"ringWidth", look.ringWidth}};
}

QString RacerKit::itemSymbolName(const QString& itemID) const {
    const auto symbol = RacerUI::itemSymbolName(itemID.toStdString());
    return QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size()));
}

QVariant RacerKit::keypadColours(const QVariant& cosmetic) const {
    // The type is checked first because value() on a variant of another type would give a
    // default-made definition, and colours would be looked up for an item that does not exist. QML
    // sees the empty result as undefined, the same answer as for an item without keypad colours.
    if (cosmetic.metaType() != QMetaType::fromType<RavuzUzov::CosmeticDefinition>()) return {};
    const auto colours = RacerUI::keypadColours(cosmetic.value<RavuzUzov::CosmeticDefinition>());
    if (!colours) return {};
    return QVariantMap{{QStringLiteral("face"), colours->face.toQColor()},
                       {QStringLiteral("digit"), colours->digit.toQColor()},
                       {QStringLiteral("edge"), colours->edge.toQColor()}};
}

QVariantMap RacerKit::gearSwatch(const QVariant& cosmetic) const {
    if (cosmetic.metaType() != QMetaType::fromType<RavuzUzov::CosmeticDefinition>()) {
        // Anything that is not a cosmetic still gives a map with the same three keys, here a bare
        // avatar with no gear, so QML can read them without testing first.
        return {{"avatarID", QStringLiteral("avatar-1")}, {"helmet", QVariant()}, {"outfit", QVariant()}};
    }
    const auto swatch = avatarGearSwatch(cosmetic.value<RavuzUzov::CosmeticDefinition>());
    // Wrapping keeps the C++ type inside the variant, so the item can be handed back to methods
    // that check for it. A missing item becomes an empty variant.
    const auto wrap = [](const std::optional<RavuzUzov::CosmeticDefinition>& item) {
        return item ? QVariant::fromValue(*item) : QVariant();
    };
    return {{"avatarID", QString::fromStdString(swatch.avatarID)},
            {"helmet", wrap(swatch.helmet)},
            {"outfit", wrap(swatch.outfit)}};
}

QString RacerKit::avatarSymbol(const QString& avatarID) const {
    return QString::fromStdString(RacerAvatar::forID(avatarID.toStdString()).symbol);
}

QString RacerKit::toNextLevelText(double experience, double level, double nextLevelAt) const {
    return RacerUI::toNextLevelText(int64FromQmlNumber(experience), int64FromQmlNumber(level),
                                    int64FromQmlNumber(nextLevelAt));
}

QVariantMap RacerKit::ringCounter(double baseLevel, double progress) const {
    const auto split = ringCounterSplit(int64FromQmlNumber(baseLevel), progress);
    // The level returns as a double, the number type of QML, and is exact up to 2 to the power of
    // 53. The fraction goes through the same function as ringFill, so a counting ring and a still
    // one fill alike.
    return {{"level", static_cast<double>(split.level)}, {"fill", ringFillFraction(split.fraction)}};
}

double RacerKit::ringFill(double fraction) const { return ringFillFraction(fraction); }

QString RacerKit::countUpText(double value, const QString& suffix) const { return RacerUI::countUpText(value, suffix); }

QVariantMap RacerKit::levelBadge(double level, const QString& label, double experience, double nextLevelAt) const {
    // Converted once, so the visible text, the spoken label and the spoken value all speak of the
    // same level.
    const auto l = int64FromQmlNumber(level);
    return {{"text", levelBadgeText(l, label)},
            {"accessibleLabel", levelBadgeAccessibleLabel(l, label)},
            {"accessibleValue", RacerUI::toNextLevelText(int64FromQmlNumber(experience), l,
                                                         int64FromQmlNumber(nextLevelAt))}};
}

QVariantMap RacerKit::agentZeroLevelTag(double level) const {
    // The label comes from a function of its own and not from the visible text, so a change to the
    // wording of one has to be checked against the other.
    const auto l = int64FromQmlNumber(level);
    return {{"text", agentZeroLevelText(l)}, {"accessibleLabel", agentZeroLevelAccessibleLabel(l)}};
}

bool RacerKit::dressFileDialogs(QQuickWindow* window, const QColor& darkColour) const {
    return dressQtFileDialogs(window, darkColour);
}

}  // namespace RacerUI
