/*
 * Turns the model's roll-up events and the plain roll-up functions into values QML can read, and
 * gives QML a layout and three painted decorations. The card presenter rebuilds its rows when its
 * model or race is changed or one of two model signals arrives, and announces them if the result
 * differs. The rules object keeps no state: it narrows QML's doubles to whole numbers where
 * needed, calls the function and copies the result out. The layout places nothing at the moment of
 * a change; it asks for a polish, and a later updatePolish measures, places and reports the new
 * size.
 */
#include "RacerUI/Collections/RacerRollupItems.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <QPainter>
#include <QRadialGradient>
#include <QtQml/qqml.h>

#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Collections/RollupCard.h"
#include "RacerUI/Kit/DecorationDrawing.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

namespace {

// A whole number from QML, limited to what an int64 holds (NaN as 0).
std::int64_t wholeNumber(double value) {
    // NaN has to go first: clamp would hand it on, and casting NaN to an integer is undefined. The
    // limit sits just below 2^63 (about 9.223e18), so the cast stays in range: 1e30 becomes
    // 9200000000000000000, and 2.9 is cut to 2.
    if (std::isnan(value)) return 0;
    constexpr double limit = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(value, -limit, limit));
}

}  // namespace

// MARK: - The card's rows

void RacerRollupCardPresenter::setCollections(CollectionsModel* model) {
    if (collections_ == model) return;
    // The old connections go before new ones are made, so a replaced model can no longer trigger
    // refresh. A null model is accepted and leaves the card without rows.
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    collections_ = model;
    if (model) {
        connections_ << connect(model, &CollectionsModel::rollupsChanged, this, &RacerRollupCardPresenter::refresh)
                     << connect(model, &CollectionsModel::upgradesChanged, this, &RacerRollupCardPresenter::refresh);
    }
    emit inputsChanged();
    refresh();
}

void RacerRollupCardPresenter::setRaceID(const QString& id) {
    if (raceID_ == id) return;
    raceID_ = id;
    emit inputsChanged();
    refresh();
}

void RacerRollupCardPresenter::refresh() {
    QVariantList rows;
    QString announcement;
    int named = 1;
    QString theme = QStringLiteral("street");
    // Text that does not parse gives no race and so no rows, yet the named count and the theme are
    // still read from the model.
    const auto race = RavuzUzov::Uuid::parse(raceID_.toStdString());
    if (collections_) {
        named = collections_->namedTopCupsValue();
        theme = collections_->theme() == RavuzUzov::RacerTheme::space ? QStringLiteral("space") : QStringLiteral("street");
    }
    if (collections_ && race) {
        for (const auto& event : collections_->rollupsOf(*race)) {
            QVariantMap row{{"key", qtText(event.key)},
                            {"text", qtText(event.text)},
                            {"value", double(event.value)}};
            if (const auto* course = std::get_if<RollupEvent::CourseShelf>(&event.shelf)) {
                row.insert("shelf", QStringLiteral("course"));
                row.insert("courseStyle", rawText(course->style));
            } else {
                // A shelf that is no course has to hold a cup here, as std::get throws otherwise.
                const auto& cup = std::get<RavuzUzov::CupKind>(event.shelf);
                using Case = RavuzUzov::CupKind::Case;
                row.insert("shelf", QStringLiteral("cup"));
                row.insert("cupKind", cup.kind == Case::bronze   ? QStringLiteral("bronze")
                                      : cup.kind == Case::silver ? QStringLiteral("silver")
                                                                 : QStringLiteral("top"));
                // Limited while still 64 bits wide, so the cast to int cannot overflow: a season
                // of -3 is passed on as 0, and 2000000 as 1048576.
                row.insert("cupSeason", static_cast<int>(std::clamp<std::int64_t>(cup.season, 0, 1 << 20)));
            }
            // Takes the first text that is not empty, so a leading row without text does not
            // silence the announcement.
            if (announcement.isEmpty()) announcement = qtText(event.text);
            rows.push_back(row);
        }
    }
    // The four values share one notify signal, so it is sent when at least one of them differs.
    // The comparison has to come before the moves below, which give the locals' contents away.
    if (rows == rows_ && announcement == announcement_ && named == named_ && theme == theme_) return;
    rows_ = std::move(rows);
    announcement_ = std::move(announcement);
    named_ = named;
    theme_ = std::move(theme);
    emit rowsChanged();
}

// MARK: - Numbers

QVariantMap RacerRollupRules::scene(double value, double width, double height, bool compact, bool merged,
                                    bool reducedMotion) const {
    // Places and values go back as doubles, QML's usual number type, which is exact for whole
    // numbers up to 2^53.
    const auto s = rollupScene(wholeNumber(value), width, height, compact, merged, reducedMotion);
    QVariantList offsets;
    for (const double offset : s.offsets) offsets.push_back(offset);
    return {{"smallSize", s.smallSize},       {"bigSize", s.bigSize},
            {"smallPlace", double(s.smallPlace)}, {"smallValue", double(s.smallValue)},
            {"bigPlace", double(s.bigPlace)},     {"bigValue", double(s.bigValue)},
            {"offsets", offsets},              {"smallScale", s.smallScale},
            {"smallOpacity", s.smallOpacity},  {"bigScale", s.bigScale},
            {"bigOpacity", s.bigOpacity},      {"textOpacity", s.textOpacity}};
}

double RacerRollupRules::sceneHeight(bool compact) const { return rollupSceneHeight(compact); }

double RacerRollupRules::textBase(bool compact) const { return rollupTextBase(compact); }

QVariantMap RacerRollupRules::trophy(double place, double value, double width) const {
    const auto t = rollupTrophyLook(wholeNumber(place), wholeNumber(value), width);
    QVariantList colours;
    for (const auto& c : t.badgeColours) colours.push_back(c);
    return {{"level", t.level},
            {"height", t.height},
            {"pictureHeight", t.pictureHeight},
            {"glow", t.glow},
            {"glowSide", t.glowSide},
            {"star", t.star},
            {"starSize", t.starSize},
            {"starOffset", t.starOffset},
            {"badge", t.badge},
            {"badgeHeight", t.badgeHeight},
            {"badgeRadius", t.badgeRadius},
            {"badgeFontSize", t.badgeFontSize},
            {"badgeText", t.badgeText},
            {"badgeColours", colours},
            {"badgeAcross", t.badgeAcross}};
}

QVariantList RacerRollupRules::placeValueEntries(double count) const {
    QVariantList entries;
    // The RacerUI:: prefix is needed: inside this method the bare name finds the method itself,
    // not the free function. A negative count is raised to 0, so -5 gives the entries for 0, and
    // 12.7 those for 12.
    for (const auto& e : RacerUI::placeValueEntries(RavuzUzov::TrophyRollup(std::max<std::int64_t>(wholeNumber(count), 0)))) {
        entries.push_back(QVariantMap{
            {"rowBreak", e.rowBreak}, {"place", double(e.place)}, {"value", double(e.value)}, {"locked", e.locked}});
    }
    return entries;
}

// MARK: - Nine across

void RacerNineAcrossAttached::setRowBreak(bool value) {
    if (rowBreak_ == value) return;
    rowBreak_ = value;
    emit rowBreakChanged();
}

RacerNineAcross::RacerNineAcross(QQuickItem* parent) : QQuickItem(parent) {
    // The setters just store and signal; these connections turn a new maximum or spacing into a
    // layout.
    connect(this, &RacerNineAcross::maximumChanged, this, &RacerNineAcross::relayout);
    connect(this, &RacerNineAcross::spacingChanged, this, &RacerNineAcross::relayout);
}

RacerNineAcrossAttached* RacerNineAcross::qmlAttachedProperties(QObject* object) {
    // The object becomes the parent, so the attached properties are deleted along with it.
    return new RacerNineAcrossAttached(object);
}

void RacerNineAcross::setMaximum(double value) {
    if (maximum_ == value) return;
    maximum_ = value;
    emit maximumChanged();
}

void RacerNineAcross::setSpacing(double value) {
    if (spacing_ == value) return;
    spacing_ = value;
    emit spacingChanged();
}

void RacerNineAcross::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange && data.item) {
        QQuickItem* child = data.item;
        connect(child, &QQuickItem::implicitHeightChanged, this, &RacerNineAcross::relayout);
        connect(child, &QQuickItem::visibleChanged, this, &RacerNineAcross::relayout);
        // Passing true creates the attached object even for a child that has not named rowBreak,
        // so a later change to it is heard.
        if (auto* attached = qobject_cast<RacerNineAcrossAttached*>(qmlAttachedPropertiesObject<RacerNineAcross>(child, true))) {
            connect(attached, &RacerNineAcrossAttached::rowBreakChanged, this, &RacerNineAcross::relayout);
        }
        relayout();
    } else if (change == ItemChildRemovedChange && data.item) {
        // Without this, a child moved to another parent would still ask for layouts here when its
        // height or visibility changes.
        disconnect(data.item, nullptr, this, nullptr);
        relayout();
    }
}

void RacerNineAcross::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The layout is given no height, and setImplicitSize can itself change this item's height, so
    // reacting to height would cause needless passes.
    if (newGeometry.width() != oldGeometry.width()) relayout();
}

void RacerNineAcross::updatePolish() {
    // Measuring sets the children's widths, which can run their bindings in the middle of a pass;
    // a nested call ends here instead of starting over.
    if (laying_) return;
    laying_ = true;
    std::vector<QQuickItem*> children;
    for (QQuickItem* child : childItems()) {
        // A repeater is an item of its own that lays nothing out; hidden children take no room.
        if (child->isVisible() && !child->inherits("QQuickRepeater")) children.push_back(child);
    }
    // Not a vector<bool>: the layout reads a span of bools.
    const auto flags = std::make_unique<bool[]>(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto* attached =
            qobject_cast<RacerNineAcrossAttached*>(qmlAttachedPropertiesObject<RacerNineAcross>(children[i], false));
        // A child without the attached object counts as an ordinary trophy; passing false above
        // looks it up without creating one.
        flags[i] = attached && attached->rowBreak();
    }
    // Reading width() alone would not do: with no width set it gives the implicit width, which is
    // the last layout's own result, and the item would be held to it.
    const std::optional<double> offered = widthValid() ? std::optional(width()) : std::nullopt;
    const auto layout = nineAcrossLayout(offered, maximum_, spacing_, std::span<const bool>(flags.get(), children.size()),
                                         [&](std::size_t i, double side) {
                                             // The width is set before the height is read because
                                             // a child's implicit height may follow from its
                                             // width, as with wrapped text.
                                             children[i]->setWidth(side);
                                             return children[i]->implicitHeight();
                                         });
    for (std::size_t i = 0; i < children.size(); ++i) {
        QQuickItem* child = children[i];
        // Places share their index with the children, so a row break is skipped here rather than
        // removed from the list. It is parked at the origin and keeps its size.
        if (flags[i]) {
            child->setPosition({0, 0});
            continue;
        }
        const QRectF& place = layout.places[i];
        child->setPosition(place.topLeft());
        child->setSize(place.size());
    }
    setImplicitSize(layout.width, layout.height);
    // Stored before laidOut, the notify signal of trophyWidth, so that bindings read the new
    // width.
    trophyWidth_ = layout.trophyWidth;
    laying_ = false;
    emit laidOut();
}

// MARK: - Decorations

RacerRollupGlow::RacerRollupGlow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void RacerRollupGlow::paint(QPainter* painter) {
    const double side = std::min(width(), height());
    if (!isDrawableSize(side, side)) return;
    const double radius = side / 2;
    const QPointF centre(width() / 2, height() / 2);
    // White at 0.55 within the first point, fading to clear at the rim.
    QRadialGradient glow(centre, radius);
    const QColor white = QColor::fromRgbF(1, 1, 1, 0.55f);
    glow.setColorAt(0, white);
    // One point as a share of the radius: a side of 40 has radius 20, so the stop is at 0.05. A
    // side of 1 would give 2, outside the gradient's range of 0 to 1, hence the limit.
    glow.setColorAt(std::min(1.0 / radius, 1.0), white);
    // Set last, because a stop at the same position replaces the earlier one: with a radius of 1
    // or less the white stop above also lands on 1, and the rim must still end clear.
    glow.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(glow);
    painter->drawEllipse(centre, radius, radius);
}

RacerRollupBadge::RacerRollupBadge(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
    // Writing a MEMBER property stores the value and signals but repaints nothing; without
    // update() the badge would keep the old level's look.
    connect(this, &RacerRollupBadge::levelChanged, this, [this] { update(); });
}

void RacerRollupBadge::paint(QPainter* painter) { drawRollupBadge(*painter, size(), level_); }

RacerRollupStar::RacerRollupStar(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void RacerRollupStar::paint(QPainter* painter) {
    const double side = std::min(width(), height());
    if (!isDrawableSize(side, side)) return;
    const QPointF centre(width() / 2, height() / 2);
    // The shadow is drawn first so that it lies under the star, which has the same centre and
    // side.
    drawSymbolShadow(*painter, "star.fill", centre, side, QColor::fromRgbF(0, 0, 0, 0.5f), 1);
    drawSymbol(*painter, "star.fill", centre, side, Palette::goldLight.toQColor());
}

}  // namespace RacerUI
