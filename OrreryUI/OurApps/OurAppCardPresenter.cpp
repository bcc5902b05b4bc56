/*
 * Runs a card's icon from address to picture: a new address goes through startLoading, which takes
 * a cached icon at once or leaves a coroutine waiting on the cache, and both ways end in take,
 * whose signal makes QML read the sources again. Each wait has its own shared flag, cleared when
 * the address changes or the card goes. Loading begins once QML has completed the component. The
 * remaining methods turn environment, name and measured widths into answers from OurAppRow.
 */
#include "OrreryUI/OurApps/OurAppCardPresenter.h"

#include <functional>
#include <optional>
#include <utility>

#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>
#include <QTextBoundaryFinder>

#include "OrreryUI/Kit/OrreryUIEnvironment.h"
#include "OrreryUI/OurApps/AppIconCache.h"
#include "OrreryUI/OurApps/AppIconImageProvider.h"
#include "OrreryUI/OurApps/OurAppRow.h"

namespace OrreryUI {

namespace {

// Waits for the cache and hands the answer on unless the card stopped wanting it meanwhile.
QCoro::Task<> awaitIcon(QUrl url, std::shared_ptr<bool> wanted, std::function<void(std::optional<AppIcon>)> answer) {
    // The parameters are taken by value because the coroutine outlives its caller: its frame must
    // hold its own address, flag and callback across the wait.
    std::optional<AppIcon> icon = co_await AppIconCache::shared().icon(std::move(url));
    if (*wanted) answer(std::move(icon));
}

}  // namespace

OurAppCardPresenter::OurAppCardPresenter(QObject* parent) : QObject(parent) {
    auto& environment = OrreryUIEnvironment::shared();
    connect(&environment, &OrreryUIEnvironment::accessibilityTextSizeChanged, this,
            &OurAppCardPresenter::environmentChanged);
    // badgeBelowTitles depends on the text size through stackedHeader but is announced by
    // headerChanged, so this change has to raise both signals.
    connect(&environment, &OrreryUIEnvironment::accessibilityTextSizeChanged, this,
            &OurAppCardPresenter::headerChanged);
    connect(&environment, &OrreryUIEnvironment::darkSchemeChanged, this, &OurAppCardPresenter::environmentChanged);
}

OurAppCardPresenter::~OurAppCardPresenter() {
    // The waiting coroutine holds its own reference to the flag, so it can still read it after the
    // card is gone.
    if (waiting_) *waiting_ = false;
}

void OurAppCardPresenter::classBegin() { AppIconImageProvider::installIn(qmlEngine(this)); }

void OurAppCardPresenter::componentComplete() {
    AppIconImageProvider::installIn(qmlEngine(this));
    // Addresses set while QML creates the card are just stored; from here on setIconURL loads by
    // itself, so creation causes one load with the final value.
    complete_ = true;
    startLoading();
}

void OurAppCardPresenter::setIconURL(const QString& value) {
    if (value == iconURL_) return;
    iconURL_ = value;
    if (complete_) startLoading();
}

void OurAppCardPresenter::startLoading() {
    // The old flag is cleared and dropped, not reused. If address A is still loading when B is
    // set, A's answer finds false and is discarded, while B waits on a fresh flag.
    if (waiting_) *waiting_ = false;
    waiting_.reset();
    iconArrived_ = false;
    const QUrl url(iconURL_, QUrl::StrictMode);
    if (iconURL_.isEmpty() || !url.isValid()) {
        take(false, false);
        return;
    }
    // An icon in memory is drawn in the first frame, and nothing is asked.
    if (const auto icon = AppIconCache::shared().cachedIcon(url)) {
        // iconArrived_ is still false here, so a cached icon appears without the fade.
        take(true, icon->glow.has_value());
        return;
    }
    // Clears the previous address's icon while the new one loads, and announces the new address,
    // since setIconURL emits nothing itself.
    take(false, false);
    waiting_ = std::make_shared<bool>(true);
    // The flag is stored before the call because the answer resets waiting_. iconArrived_ is set
    // before take, whose signal makes QML read it. A failed download gives false for both, and the
    // card stays without an icon.
    awaitIcon(url, waiting_, [card = QPointer(this)](std::optional<AppIcon> icon) {
        if (!card) return;
        card->waiting_.reset();
        card->iconArrived_ = icon.has_value();
        card->take(icon.has_value(), icon && icon->glow);
    });
}

void OurAppCardPresenter::take(bool present, bool glow) {
    hasIcon_ = present;
    // A glow is never reported without its icon.
    hasGlow_ = present && glow;
    Q_EMIT iconChanged();
}

QUrl OurAppCardPresenter::iconSource() const {
    if (!hasIcon_) return {};
    // Parsed in the same strict mode as in startLoading, so the provider looks up the address
    // under which the icon was cached.
    return AppIconImageProvider::source(AppIconImageProvider::Picture::icon, QUrl(iconURL_, QUrl::StrictMode));
}

QUrl OurAppCardPresenter::glowSource() const {
    if (!hasGlow_) return {};
    return AppIconImageProvider::source(AppIconImageProvider::Picture::glow, QUrl(iconURL_, QUrl::StrictMode));
}

bool OurAppCardPresenter::stackedHeader() const {
    // The environment knows just a yes or no, so two sizes stand in for the whole scale when the
    // row's rule is asked.
    const auto size = OrreryUIEnvironment::shared().accessibilityTextSize() ? OurAppRow::DynamicTypeSize::accessibility1
                                                                            : OurAppRow::DynamicTypeSize::large;
    return OurAppRow::headerLayout(size) == OurAppRow::HeaderLayout::stacked;
}

void OurAppCardPresenter::setNameLinesBesideBadge(int value) {
    if (value == nameLinesBesideBadge_) return;
    nameLinesBesideBadge_ = value;
    Q_EMIT headerChanged();
}

bool OurAppCardPresenter::badgeBelowTitles() const {
    const auto header = stackedHeader() ? OurAppRow::HeaderLayout::stacked : OurAppRow::HeaderLayout::inlined;
    return OurAppRow::badgePlace(header, nameLinesBesideBadge_) == OurAppRow::BadgePlace::belowTitles;
}

int OurAppCardPresenter::nameMaximumLines() { return OurAppRow::nameMaximumLines; }

QVariantMap OurAppCardPresenter::background() const {
    const auto look = OurAppRow::backgroundLook(OrreryUIEnvironment::shared().darkScheme());
    return {{QStringLiteral("glowOpacity"), look.glowOpacity},
            {QStringLiteral("tintWashOpacity"), look.tintWashOpacity},
            {QStringLiteral("borderOpacity"), look.borderOpacity},
            {QStringLiteral("shadowOpacity"), look.shadowOpacity}};
}

void OurAppCardPresenter::setName(const QString& value) {
    if (value == name_) return;
    name_ = value;
    Q_EMIT nameChanged();
}

void OurAppCardPresenter::setRedacted(bool value) {
    if (value == redacted_) return;
    redacted_ = value;
    Q_EMIT nameChanged();
}

QString OurAppCardPresenter::initial() const {
    if (redacted_ || name_.isEmpty()) return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name_);
    // A grapheme can span several UTF-16 units: for e followed by a combining accent the boundary
    // is 2, so the accent stays with its letter. Without a boundary the whole name is used.
    const qsizetype end = graphemes.toNextBoundary();
    return name_.left(end > 0 ? end : name_.size());
}

QString OurAppCardPresenter::arrangement(const QVariantList& widths, double available) const {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(widths.size()));
    // A width that is not a number counts as 0.
    for (const QVariant& width : widths) values.push_back(width.toDouble());
    switch (OurAppRow::arrangement(values, available)) {
        case OurAppRow::ActionArrangement::row: return QStringLiteral("row");
        case OurAppRow::ActionArrangement::firstAboveRow: return QStringLiteral("firstAboveRow");
        case OurAppRow::ActionArrangement::column: return QStringLiteral("column");
    }
    return QStringLiteral("column");
}

}  // namespace OrreryUI
