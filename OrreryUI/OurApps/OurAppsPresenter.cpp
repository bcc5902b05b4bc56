/*
 * Feeds the Our Apps view: it flattens the model's visible apps into maps of ready-made texts and
 * carries a pressed button back to the action behind it. The cards are a cache, rebuilt when the
 * model, its apps, the bundle identifier or the platform changes, and the kind of content is
 * derived from that cache and the model's phase. Presses come back as plain strings and are looked
 * up again in the model. The shown code is the one other piece of screen state, and its texts and
 * image source are derived from it.
 */
#include "OrreryUI/OurApps/OurAppsPresenter.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QQmlEngine>

#include "OrreryCore/ApplicationBundle.h"
#include "OrreryPromo/PromoModel.h"
#include "OrreryUI/Kit/LinkOpener.h"
#include "OrreryUI/OurApps/AppIconImageProvider.h"
#include "OrreryUI/OurApps/OurAppRow.h"
#include "OrreryUI/OurApps/QRCode.h"
#include "RavuzUzov/Base/JsonRawValues.h"

namespace OrreryUI {

using OrreryCore::OurAppAction;
using OrreryCore::PromotedApp;
using OurAppsScreen::Content;

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Builds the map the view reads by key, so a renamed key must be renamed in the view too. Whether
// the card is the running app's own is decided by the caller, which lets the placeholders share
// this function.
QVariantMap cardOf(const PromotedApp& app, bool isThisApp, const std::vector<OurAppAction>& actions) {
    QVariantList buttons;
    for (const OurAppAction& action : actions) {
        buttons.append(QVariantMap{
            {QStringLiteral("destination"), qt(std::string(RavuzUzov::Json::rawValue(action.destination)))},
            {QStringLiteral("title"), qt(std::string(action.title()))},
            {QStringLiteral("hint"), qt(OurAppRow::hint(action))},
            {QStringLiteral("prominent"), OurAppRow::isProminent(action, actions)},
            {QStringLiteral("identifier"), qt(OurAppsScreen::actionIdentifier(app.id, action.destination))}});
    }
    return QVariantMap{{QStringLiteral("id"), qt(app.id)},
                       {QStringLiteral("identifier"), qt(OurAppsScreen::cardIdentifier(app.id))},
                       {QStringLiteral("name"), qt(app.name)},
                       {QStringLiteral("description"), qt(app.shortDescription)},
                       {QStringLiteral("platformLine"), qt(OurAppRow::platformLine(app.platforms))},
                       {QStringLiteral("platformLabel"), qt(OurAppRow::platformAccessibilityLabel(app.platforms))},
                       {QStringLiteral("iconURL"), app.iconURL ? qt(app.iconURL->text()) : QString()},
                       {QStringLiteral("isThisApp"), isThisApp},
                       {QStringLiteral("actions"), buttons}};
}

// Hands the link to the desktop now; the answer reaches the caller on a later turn of the
// main loop, as an answer from the system would.
void openLink(const OrreryCore::Url& url, std::function<void(bool)> answer) {
    const bool opened = LinkOpener::shared().open(qt(url.text())) == QLatin1String("opened");
    // Queued rather than called directly, so the answer never runs inside the call that asked for
    // it. The application object is the context, so the answer runs on its thread and does not
    // depend on the presenter still existing.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [answer = std::move(answer), opened] { answer(opened); }, Qt::QueuedConnection);
}

}  // namespace

OurAppsPresenter::OurAppsPresenter(QObject* parent) : QObject(parent) {}

OurAppsPresenter::~OurAppsPresenter() = default;

// QML calls this before it assigns the element's properties, so the engine gets the image provider
// ahead of the bindings.
void OurAppsPresenter::classBegin() { AppIconImageProvider::installIn(qmlEngine(this)); }

void OurAppsPresenter::componentComplete() { AppIconImageProvider::installIn(qmlEngine(this)); }

QObject* OurAppsPresenter::model() const { return model_.get(); }

void OurAppsPresenter::setModel(QObject* model) {
    // The cast gives null for an object of another type, which therefore clears the model just as
    // null does.
    auto* promo = qobject_cast<OrreryPromo::PromoModel*>(model);
    if (promo == model_.get()) return;
    // Without this, the previous model would go on triggering rebuilds here. Disconnecting an
    // empty or already ended connection does nothing.
    for (auto& connection : connections_) disconnect(connection);
    // The application's model is owned by a shared pointer; the screen keeps it while it shows.
    model_ = promo != nullptr ? promo->shared_from_this() : nullptr;
    if (model_) {
        // The cards are rebuilt first because the content kind depends on whether there are any.
        // The content signal follows even if the cards stayed equal, as the phase may still lead
        // to another kind.
        connections_[0] = connect(model_.get(), &OrreryPromo::PromoModel::appsChanged, this, [this] {
            rebuildCards();
            Q_EMIT contentChanged();
        });
        connections_[1] =
            connect(model_.get(), &OrreryPromo::PromoModel::phaseChanged, this, &OurAppsPresenter::contentChanged);
    }
    rebuildCards();
    Q_EMIT modelChanged();
    Q_EMIT contentChanged();
    // Covers a view that appeared before it was given its model: the load that appeared() could
    // not start then starts here.
    if (shown_) load();
}

void OurAppsPresenter::appeared() {
    shown_ = true;
    load();
}

void OurAppsPresenter::setThisBundleID(const QString& value) {
    if (value == thisBundleID_) return;
    thisBundleID_ = value;
    // The identifier affects both the "This app" mark and the actions offered. The number of cards
    // comes from the model alone, so no content signal is needed here.
    rebuildCards();
    Q_EMIT inputsChanged();
}

QString OurAppsPresenter::platform() const { return qt(std::string(RavuzUzov::Json::rawValue(platform_))); }

void OurAppsPresenter::setPlatform(const QString& raw) {
    // An unknown name falls back to the Mac, so platform() can return something other than what
    // was set.
    const auto platform = OrreryCore::appPlatformFromRaw(raw.toStdString()).value_or(OrreryCore::AppPlatform::mac);
    if (platform == platform_) return;
    platform_ = platform;
    rebuildCards();
    Q_EMIT inputsChanged();
}

// Turns the empty string, which stands for "none" in QML, into an absent value for the catalogue
// functions.
std::optional<std::string> OurAppsPresenter::bundleID() const {
    if (thisBundleID_.isEmpty()) return std::nullopt;
    return thisBundleID_.toStdString();
}

Content OurAppsPresenter::contentKind() const {
    if (!model_) return Content::empty;
    // Asks about the cached cards, not the model's list, so the cache must be up to date before
    // contentChanged is emitted.
    return OurAppsScreen::content(!cards_.isEmpty(), model_->isPending(), model_->hasFailed());
}

QString OurAppsPresenter::content() const {
    switch (contentKind()) {
        case Content::grid: return QStringLiteral("grid");
        case Content::placeholder: return QStringLiteral("placeholder");
        case Content::empty: return QStringLiteral("empty");
        case Content::unavailable: return QStringLiteral("unavailable");
    }
    return QStringLiteral("empty");
}

// This and the next two texts serve both states without cards. They switch together on
// showsTryAgain(), so title, symbol and description always belong to the same state.
QString OurAppsPresenter::unavailableTitle() const {
    return showsTryAgain() ? QStringLiteral("Our Apps Unavailable") : QStringLiteral("No Apps to Show");
}

QString OurAppsPresenter::unavailableSymbol() const {
    return showsTryAgain() ? QStringLiteral("wifi.exclamationmark") : QStringLiteral("square.grid.2x2");
}

QString OurAppsPresenter::unavailableDescription() const {
    return showsTryAgain() ? QStringLiteral("The list could not be loaded. Check your connection and try again.")
                           : QStringLiteral("Check back soon.");
}

QString OurAppsPresenter::mainBundleID() const {
    return qt(OrreryCore::ApplicationBundle::main().identifier().value_or(std::string()));
}

QVariantList OurAppsPresenter::placeholders() const {
    QVariantList cards;
    const auto actions = OurAppsScreen::placeholderActions();
    for (const PromotedApp& app : OurAppsScreen::placeholderApps()) cards.append(cardOf(app, false, actions));
    return cards;
}

void OurAppsPresenter::rebuildCards() {
    QVariantList cards;
    if (model_) {
        for (const PromotedApp& app : model_->visibleApps()) {
            cards.append(cardOf(app, OurAppsScreen::isThisApp(app, bundleID()),
                                OrreryCore::OurApps::actions(app, platform_, bundleID())));
        }
    }
    // Compares the lists by content. A refresh that brings the same apps emits nothing, so the
    // view has no reason to build its cards again.
    if (cards == cards_) return;
    cards_ = std::move(cards);
    Q_EMIT cardsChanged();
}

void OurAppsPresenter::load() {
    // The screen's wait ends with it; the refresh itself always runs to its end.
    if (model_) model_->load();
}

void OurAppsPresenter::perform(const QString& appID, const QString& destination) {
    if (!model_) return;
    const auto wanted = OrreryCore::ourAppDestinationFromRaw(destination.toStdString());
    if (!wanted) return;
    // The list may have changed since the card was drawn, so the app and its actions are worked
    // out again, with the same inputs as in rebuildCards(). A button that is no longer offered
    // does nothing.
    const auto apps = model_->visibleApps();
    const auto app = std::find_if(apps.begin(), apps.end(), [&](const PromotedApp& each) { return qt(each.id) == appID; });
    if (app == apps.end()) return;  // the placeholder cards, or a card the list no longer holds
    const auto actions = OrreryCore::OurApps::actions(*app, platform_, bundleID());
    const auto action = std::find_if(actions.begin(), actions.end(),
                                     [&](const OurAppAction& each) { return each.destination == *wanted; });
    if (action == actions.end()) return;
    OurAppsScreen::ActionHandlers handlers;
    handlers.open = openLink;
    // A report runs on the model's own copies; it needs neither this screen nor its card.
    handlers.reportTap = [model = model_, tapped = *app, where = action->destination] { model->reportTap(tapped, where); };
    // The code may be asked for on a later turn, after the link was refused. By then the presenter
    // may be gone; the guarded pointer is null in that case and the code is dropped.
    handlers.showCode = [self = QPointer(this)](OurAppsScreen::ShownCode code) {
        if (self) self->setShownCode(std::move(code));
    };
    OurAppsScreen::perform(*action, *app, handlers);
}

void OurAppsPresenter::dismissCode() { setShownCode(std::nullopt); }

void OurAppsPresenter::setShownCode(std::optional<OurAppsScreen::ShownCode> code) {
    // Showing the same code again, or dismissing when none is shown, emits nothing.
    if (code == shownCode_) return;
    shownCode_ = std::move(code);
    // Settled before the signal, because the view reads the image flag and the source in response
    // to it. A link that cannot be encoded leaves the flag false, while the sheet still has its
    // title and printed link.
    hasCodeImage_ = shownCode_ && QRCode::image(qt(shownCode_->code.text()), OurAppsScreen::codeScale).has_value();
    Q_EMIT codeChanged();
}

QString OurAppsPresenter::codeTitle() const { return shownCode_ ? qt(OurAppsScreen::title(*shownCode_)) : QString(); }

QUrl OurAppsPresenter::codeSource() const {
    // The empty URL keeps the view from requesting an image that could not be made.
    if (!shownCode_ || !hasCodeImage_) return {};
    return AppIconImageProvider::codeSource(qt(shownCode_->code.text()));
}

QString OurAppsPresenter::codeLabel() const {
    return shownCode_ ? qt(OurAppsScreen::codeAccessibilityLabel(*shownCode_)) : QString();
}

QString OurAppsPresenter::codeURL() const { return shownCode_ ? qt(shownCode_->url.text()) : QString(); }

}  // namespace OrreryUI
