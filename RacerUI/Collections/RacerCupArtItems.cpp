/*
 * Chooses the cup to draw from what QML describes, and paints the two pictures that need code, the
 * recoloured cup and the gem. The presenter's setters pass through refresh, which announces the
 * input first and the choice only if it came out different. The painted items hold inputs of their
 * own and resolve them at paint time, so a property change merely schedules a repaint.
 */
#include "RacerUI/Collections/RacerCupArtItems.h"

#include <QPainter>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

namespace {

// Any kind other than bronze and silver counts as a top cup, and only there does the season
// matter.
RavuzUzov::CupKind cupKind(const QString& kind, int season) {
    if (kind == QLatin1String("bronze")) return RavuzUzov::CupKind::bronze();
    if (kind == QLatin1String("silver")) return RavuzUzov::CupKind::silver();
    return RavuzUzov::CupKind::top(season);
}

void makeDecorative(QQuickPaintedItem& item) {
    item.setAcceptedMouseButtons(Qt::NoButton);
    item.setAcceptHoverEvents(false);
    item.setAntialiasing(true);
}

}  // namespace

RacerCupArtPresenter::RacerCupArtPresenter(QObject* parent) : QObject(parent) { refresh(); }

void RacerCupArtPresenter::setKind(const QString& value) {
    // Writing the same value again sends no signal and makes no new choice; the other setters do
    // the same.
    if (kind_ == value) return;
    kind_ = value;
    refresh();
}

void RacerCupArtPresenter::setSeason(int value) {
    if (season_ == value) return;
    season_ = value;
    refresh();
}

void RacerCupArtPresenter::setTheme(const QString& value) {
    if (theme_ == value) return;
    theme_ = value;
    refresh();
}

void RacerCupArtPresenter::setNamed(int value) {
    if (named_ == value) return;
    named_ = value;
    refresh();
}

void RacerCupArtPresenter::setWon(bool value) {
    if (won_ == value) return;
    won_ = value;
    refresh();
}

QString RacerCupArtPresenter::gem() const {
    return choice_.showsGem ? QString::fromUtf8(rawValue(choice_.gem).data(), qsizetype(rawValue(choice_.gem).size()))
                            : QString();
}

void RacerCupArtPresenter::refresh() {
    // Sent before the choice is renewed: a handler that reads the tier or gem here still gets the
    // former one and has to wait for choiceChanged.
    emit inputsChanged();
    auto choice = cupArtChoice(cupKind(kind_, season_), named_, themeFromText(theme_), won_,
                               RacerRendering::bundleImageExists(QStringLiteral("ZeroCup-3")));
    if (choice == choice_) return;
    choice_ = std::move(choice);
    emit choiceChanged();
}

RacerRecolouredCup::RacerRecolouredCup(QQuickItem* parent) : QQuickPaintedItem(parent) {
    makeDecorative(*this);
    // The properties have no setter of their own, so this signal is what brings a repaint after a
    // change.
    connect(this, &RacerRecolouredCup::lookChanged, this, [this] { update(); });
}

void RacerRecolouredCup::paint(QPainter* painter) {
    const auto look = RacerCupLook::forSeason(season_, named_, themeFromText(theme_));
    // A look without a hue has no recoloured picture, so the item stays empty.
    if (!look.hue) return;
    const auto picture = recolouredCupImage(look);
    if (!picture || picture->isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture keeps its proportions and is centred: one of 200 by 100 in an item of 100 by 100
    // is drawn 100 by 50, with 25 free above and below.
    const QSizeF fitted = QSizeF(picture->size()).scaled(size(), Qt::KeepAspectRatio);
    painter->drawImage(QRectF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                              fitted.height()),
                       *picture);
}

RacerCupGem::RacerCupGem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    makeDecorative(*this);
    connect(this, &RacerCupGem::gemChanged, this, [this] { update(); });
}

void RacerCupGem::paint(QPainter* painter) {
    const auto gem = cupGem(gem_.toStdString());
    if (!gem) return;
    drawCupGem(*painter, size(), *gem, hue_);
}

}  // namespace RacerUI
