/*
 * Turns the bound model's facts and the open page into the text, lists and model pointers that QML
 * reads, working them out at each read instead of storing them. bind, setPage and
 * setShowsSupportScreen store their input and emit changed, which is what makes QML read again.
 * Without a model the getters here fall back to default facts, empty text or null, and deleting or
 * recovering does no more than close its question. The two questions have a signal of their own,
 * so raising one does not refresh the page list.
 */
#include "RacerUI/GrownUps/AdultSettingsPresenter.h"

#include <QJSEngine>
#include <QVariantMap>
#include <QtQml/qqmlextensionplugin.h>

#include "RavuzUzov/Base/JsonRawValues.h"

// The Our Apps and Support pages show the maker's shared screens, the Support page through the
// support hookup's host: every program that shows the game's screens gets their QML modules
// with them.
Q_IMPORT_QML_PLUGIN(SumvaleSupportPlugin)
Q_IMPORT_QML_PLUGIN(OrreryUIPlugin)

namespace RacerUI {

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

AdultSettingsPresenter::AdultSettingsPresenter(QObject* parent) : QObject(parent) {}

void AdultSettingsPresenter::bind(GrownUpsModel* model, std::optional<RacerStorage::AdultGrant> grant,
                                  std::optional<RavuzUzov::Uuid> profileID) {
    // Drop the former model's signal first: a presenter bound twice would otherwise go on relaying
    // the old model, or emit changed twice for the same one.
    if (surroundings_) disconnect(surroundings_);
    model_ = model;
    grant_ = std::move(grant);
    profileID_ = profileID;
    if (model_) surroundings_ = connect(model_, &GrownUpsModel::surroundingsChanged, this, &AdultSettingsPresenter::changed);
    // Binding leaves loaded_ and edit_ alone, so the copies are filled once per presenter, not
    // once per bind.
    emit changed();
}

// model_ is a QPointer and turns null when the model is destroyed, so a late read gets default
// facts instead of a dangling pointer.
AdultAreaFacts AdultSettingsPresenter::facts() const { return model_ ? model_->facts() : AdultAreaFacts{}; }

QString AdultSettingsPresenter::page() const { return page_ ? qt(RavuzUzov::Json::rawValue(*page_)) : QString(); }

void AdultSettingsPresenter::setPage(const QString& raw) {
    const auto page = RavuzUzov::Json::enumFromRaw<RacerAdultPage>(raw.toStdString());
    // No page means the list. Two empty optionals compare equal, so setting "" while the list
    // shows emits nothing.
    if (page == page_) return;
    page_ = page;
    emit changed();
}

void AdultSettingsPresenter::setShowsSupportScreen(bool value) {
    if (value == showsSupportScreen_) return;
    showsSupportScreen_ = value;
    emit changed();
}

QString AdultSettingsPresenter::listLine() const {
    const auto* racer = model_ ? model_->currentProfile() : nullptr;
    return QString::fromStdString(adultListLine(racer ? std::optional(racer->settings.name) : std::nullopt));
}

QVariantList AdultSettingsPresenter::pages() const {
    QVariantList list;
    // visibleAdultPages decides both which pages appear and their order. A page whose raw value is
    // "math" gets the identifier "settings.open.math".
    for (RacerAdultPage page : visibleAdultPages(facts())) {
        const QString raw = qt(RavuzUzov::Json::rawValue(page));
        list.append(QVariantMap{{"page", raw},
                                {"title", qt(RacerUI::title(page))},
                                {"subtitle", qt(RacerUI::subtitle(page))},
                                {"symbol", qt(RacerUI::symbol(page))},
                                {"identifier", QStringLiteral("settings.open.") + raw}});
    }
    return list;
}

QString AdultSettingsPresenter::pageTitle() const { return page_ ? qt(RacerUI::title(*page_)) : QString(); }

QString AdultSettingsPresenter::pageSubtitle() const { return page_ ? qt(adultFrameSubtitle(*page_)) : QString(); }

QObject* AdultSettingsPresenter::supportModel() const { return model_ ? model_->host().supportModel() : nullptr; }

QObject* AdultSettingsPresenter::diagnosticsModel() const {
    return model_ ? model_->host().diagnosticsModel() : nullptr;
}

QObject* AdultSettingsPresenter::supportRequests() const { return model_ ? model_->host().supportRequests() : nullptr; }

QString AdultSettingsPresenter::pageContent() const {
    // An empty string tells the view that no page is open.
    if (!page_) return {};
    switch (*page_) {
        case RacerAdultPage::profile:
            return QStringLiteral("profile");
        case RacerAdultPage::preferences:
            return QStringLiteral("preferences");
        case RacerAdultPage::math:
            return QStringLiteral("math");
        case RacerAdultPage::send:
            return QStringLiteral("send");
        case RacerAdultPage::progress:
            return QStringLiteral("progress");
        case RacerAdultPage::account:
            return QStringLiteral("account");
        case RacerAdultPage::saves:
            return QStringLiteral("saves");
        case RacerAdultPage::ourApps:
            // An open page can still lack its content, so this case and the next ask the facts
            // which variant to show.
            return ourAppsContent(facts()) == OurAppsContent::catalogue ? QStringLiteral("catalogue")
                                                                         : QStringLiteral("ourAppsUnavailable");
        case RacerAdultPage::support:
            // showsSupportScreen_ takes part in the choice, which is why its setter emits changed.
            // Each inner case returns, so the final return serves only values outside the
            // enumerators.
            switch (supportContent(facts(), showsSupportScreen_)) {
                case SupportContent::support: return QStringLiteral("support");
                case SupportContent::diagnostics: return QStringLiteral("diagnostics");
                case SupportContent::nothing: return QStringLiteral("nothing");
                case SupportContent::unavailable: return QStringLiteral("supportUnavailable");
            }
    }
    return {};
}

QString AdultSettingsPresenter::unavailableText() const {
    // Derived from pageContent so that the text and the chosen content cannot disagree:
    // "supportUnavailable" gives supportUnavailableText, while "nothing" gives an empty string.
    const QString content = pageContent();
    if (content == QLatin1String("ourAppsUnavailable")) return qt(ourAppsUnavailableText);
    if (content == QLatin1String("supportUnavailable")) return qt(supportUnavailableText);
    return {};
}

QObject* AdultSettingsPresenter::ourAppsModel() const {
    QObject* catalogue = model_ ? model_->host().catalogueModel() : nullptr;
    // The shell owns the model; QML must never take it over.
    if (catalogue) QJSEngine::setObjectOwnership(catalogue, QJSEngine::CppOwnership);
    return catalogue;
}

QString AdultSettingsPresenter::ourAppsBundleID() const { return qt(editionBundleID(theme())); }

QString AdultSettingsPresenter::deleteTitle() const {
    return QString::fromStdString(deleteAlertTitle(profileID_, model_ ? model_->currentProfile() : nullptr));
}

void AdultSettingsPresenter::appeared() {
    // A call before bind returns without setting loaded_, so it does not use up the single fill.
    if (loaded_ || !model_) return;
    loaded_ = true;
    // loaded_ is already set here. If loadedEditState returns nothing, edit_ keeps its present
    // values and later calls do not try again, so edits in progress are never overwritten from
    // here.
    if (auto state = loadedEditState(profileID_, model_->currentProfile())) edit_ = std::move(*state);
    emit changed();
    emit editChanged();
}

// Sets both flags in one step with at most one signal. A caller that means to change one flag
// passes the current value of the other, so closing one question leaves the other as it was.
void AdultSettingsPresenter::setConfirmations(bool deleting, bool recovering) {
    if (deleting == confirmDelete_ && recovering == confirmRecovery_) return;
    confirmDelete_ = deleting;
    confirmRecovery_ = recovering;
    emit confirmationsChanged();
}

void AdultSettingsPresenter::askDelete() { setConfirmations(true, confirmRecovery_); }

void AdultSettingsPresenter::askRecovery() { setConfirmations(confirmDelete_, true); }

void AdultSettingsPresenter::cancelDelete() { setConfirmations(false, confirmRecovery_); }

void AdultSettingsPresenter::cancelRecovery() { setConfirmations(confirmDelete_, false); }

void AdultSettingsPresenter::deleteProfile() {
    // The question is lowered first, so it closes even when a missing model or grant stops the
    // deletion.
    setConfirmations(false, confirmRecovery_);
    // The racer is the one given to bind, not whichever is current now. The grant is only checked
    // for presence here and then handed to the model.
    if (model_ && grant_) model_->deleteProfile(profileID_, *grant_);
}

void AdultSettingsPresenter::recoverLocalBackup() {
    // Same order as deleteProfile: close the question, then act only with a model and a grant.
    setConfirmations(confirmDelete_, false);
    if (model_ && grant_) model_->recoverLocalBackup(*grant_);
}

}  // namespace RacerUI
