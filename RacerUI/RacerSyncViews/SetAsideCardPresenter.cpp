/*
 * Lists the set-aside racers of the bound model's host and copies one of them after a
 * confirmation. Binding, a locale change, the model's changed signal and a finished copy all end
 * in refresh, which fetches the accounts again and emits the single changed signal that the
 * varying properties share. A copy takes two steps: askCopy stores the racer, then confirmCopy
 * runs the copy and leaves a note, or cancelCopy drops it.
 */
#include "RacerUI/RacerSyncViews/SetAsideCardPresenter.h"

#include "RacerStorage/Profile/StorageError.h"
#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

namespace RacerUI::RacerSyncViews {

using RacerSyncWords::computerWord;

SetAsideCardPresenter::SetAsideCardPresenter(QObject* parent) : QObject(parent) {}

void SetAsideCardPresenter::bind(SyncViewsModel* model, std::optional<RacerStorage::AdultGrant> grant) {
    // Cuts the link to the earlier model; otherwise its changes would go on refreshing this card,
    // and binding the same model twice would refresh it twice per change.
    if (modelChanged_) disconnect(modelChanged_);
    model_ = model;
    grant_ = std::move(grant);
    if (model) modelChanged_ = connect(model, &SyncViewsModel::changed, this, &SetAsideCardPresenter::refresh);
    refresh();
}

void SetAsideCardPresenter::setLocale(QLocale locale, QTimeZone zone) {
    locale_ = std::move(locale);
    zone_ = std::move(zone);
    // The details and account titles are formatted with the locale and zone at each read, so the
    // signal from refresh is what makes the view fetch them again.
    refresh();
}

QString SetAsideCardPresenter::heading() { return RacerSyncWords::setAsideHeading(); }
QString SetAsideCardPresenter::explanation() { return RacerSyncWords::setAsideExplanation(computerWord); }

QString SetAsideCardPresenter::theme() const {
    const auto raw = RavuzUzov::Json::rawValue(model_ ? model_->host().theme() : RavuzUzov::RacerTheme::street);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// The maps keep the order of accounts_ and its profiles, because askCopy takes positions in these
// same lists. Keys come from ids, while the identifiers are built from the racer's name.
QVariantList SetAsideCardPresenter::accounts() const {
    QVariantList accounts;
    for (const auto& account : accounts_) {
        QVariantList profiles;
        for (const auto& profile : account.profiles) {
            const QString name = QString::fromStdString(profile.name);
            profiles.push_back(QVariantMap{
                {QStringLiteral("key"), QString::fromStdString(profile.id.text())},
                {QStringLiteral("name"), name},
                {QStringLiteral("nameIdentifier"), QStringLiteral("sync.setAside.") + name},
                {QStringLiteral("detail"), RacerSyncWords::setAsideProfileDetail(profile, locale_, zone_)},
                {QStringLiteral("avatar"), QString::fromStdString(profile.avatar)},
                {QStringLiteral("copyText"), RacerSyncWords::copyButtonTitle()},
                {QStringLiteral("copyAccessibleName"), RacerSyncWords::copyAccessibleName(name)},
                {QStringLiteral("copyIdentifier"), QStringLiteral("sync.copy.") + name},
            });
        }
        accounts.push_back(QVariantMap{
            {QStringLiteral("key"), QString::fromStdString(account.id)},
            {QStringLiteral("title"), RacerSyncWords::setAsideAccountTitle(account, computerWord, locale_, zone_)},
            {QStringLiteral("profiles"), profiles},
        });
    }
    return accounts;
}

QString SetAsideCardPresenter::alertTitle() const {
    return copying_ ? RacerSyncWords::copyQuestion(QString::fromStdString(copying_->profile.name)) : QString();
}

QString SetAsideCardPresenter::alertMessage() const {
    return copying_ ? RacerSyncWords::copyConfirmation(QString::fromStdString(copying_->profile.name), computerWord)
                    : QString();
}

// Positions outside the lists are ignored and leave a question already open as it was. In an
// account with two profiles, 0 and 1 are accepted and 2 is refused.
void SetAsideCardPresenter::askCopy(int account, int profile) {
    if (account < 0 || static_cast<std::size_t>(account) >= accounts_.size()) return;
    const auto& chosen = accounts_[static_cast<std::size_t>(account)];
    if (profile < 0 || static_cast<std::size_t>(profile) >= chosen.profiles.size()) return;
    // Holds copies of the account id and the profile, not positions or references, because refresh
    // replaces accounts_ while the question may still be open.
    copying_ = Pending{chosen.id, chosen.profiles[static_cast<std::size_t>(profile)]};
    emit changed();
}

void SetAsideCardPresenter::cancelCopy() {
    if (!copying_) return;
    copying_.reset();
    emit changed();
}

void SetAsideCardPresenter::confirmCopy() {
    if (!copying_) return;
    const Pending pending = std::move(*copying_);
    // Moving the value out leaves the optional engaged, so without the reset confirming() would
    // stay true and the alert would remain open.
    copying_.reset();
    const QString name = QString::fromStdString(pending.profile.name);
    try {
        // A missing model or grant takes the same path as a failed copy and ends in the "nothing
        // copied" note.
        if (!model_ || !grant_) throw RacerStorage::StorageError::recoveryRequired();
        model_->host().copySetAsideProfile(pending.account, pending.profile.id, *grant_);
        note_ = RacerSyncWords::copiedNote(name);
    } catch (const RacerStorage::StorageError& error) {
        // A duplicate id gets its own note, since that racer has been copied before; every other
        // storage error reads as nothing copied.
        note_ = error.kind == RacerStorage::StorageError::Kind::duplicateID ? RacerSyncWords::alreadyCopiedNote(name)
                                                                              : RacerSyncWords::nothingCopiedNote(name);
    } catch (...) {
        note_ = RacerSyncWords::nothingCopiedNote(name);
    }
    // Runs after success and failure alike: its one signal closes the alert, shows the note and
    // updates the list together.
    refresh();
}

void SetAsideCardPresenter::refresh() {
    // With no model or no sync the list becomes empty, which also makes shown() false.
    accounts_ = model_ && model_->host().hasSync() ? model_->host().setAsideAccounts()
                                                   : std::vector<RacerStorage::RacerSetAsideAccount>{};
    emit changed();
}

}  // namespace RacerUI::RacerSyncViews
