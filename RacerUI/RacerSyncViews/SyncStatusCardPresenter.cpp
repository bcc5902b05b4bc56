/*
 * Builds the whole card as one value from the host's current answers and keeps the latest copy for
 * QML. Binding a model, a change signal from that model and a new time all end in refresh, which
 * replaces the stored view and then emits changed. The rows, status and flags that QML reads come
 * from that stored view, while shown asks the host directly. The host's reads are used only after
 * hasSync has answered yes.
 */
#include "RacerUI/RacerSyncViews/SyncStatusCardPresenter.h"

#include "RacerUI/Kit/SyncFeatureName.h"
#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

namespace RacerUI::RacerSyncViews {

using RacerStorage::RacerProfileSyncStatus;
using RacerStorage::RacerSyncWaitReason;
namespace StatusCase = RacerStorage::RacerSyncStatusCase;

namespace {

// Racers only on this computer get a row only when the status line does not already say that
// progress stays here: up to date, or waiting for the network, for space or for a busy server.
bool localOnlyWorthARow(const RacerStorage::RacerSyncStatus& status) {
    if (std::holds_alternative<StatusCase::UpToDate>(status)) return true;
    // Checking, Syncing and Off match neither test and fall through to false, so local-only racers
    // get no row then.
    if (const auto* waiting = std::get_if<StatusCase::Waiting>(&status))
        return waiting->reason != RacerSyncWaitReason::iCloudUnavailable;
    return false;
}

}  // namespace

StatusCardView statusCardView(const SyncViewsHost& host, RavuzUzov::Timestamp now, const QLocale& locale) {
    using RacerSyncWords::computerWord;
    const auto status = host.status();
    const auto theme = host.theme();
    StatusCardView view;
    view.status = RacerSyncWords::statusLine(status, theme, computerWord, now, locale);
    view.syncNowEnabled =
        !std::holds_alternative<StatusCase::Checking>(status) && !std::holds_alternative<StatusCase::Syncing>(status);
    // Depends on the overall status alone, so one answer serves every racer in the loop.
    const bool localRows = localOnlyWorthARow(status);
    for (const auto& profile : host.profiles()) {
        const auto profileStatus = host.profileStatus(profile.id);
        if (profileStatus == RacerProfileSyncStatus::localOnly && !localRows) continue;
        auto line = RacerSyncWords::profileStatusLine(profileStatus, profile.name, theme, computerWord);
        // Racers that are up to date or need a choice have no line here, and so no row.
        if (!line) continue;
        view.rows.push_back({profile.id, profile.name, std::move(*line), QStringLiteral("sync.profile.") + profile.name});
    }
    view.updateLine = RacerSyncWords::updateNeededLine(host.profilesWaitingForUpdate(), theme, computerWord);
    return view;
}

// Starting from the system clock lets a card that is bound before its first tick already show a
// sensible relative time.
SyncStatusCardPresenter::SyncStatusCardPresenter(QObject* parent)
    : QObject(parent), now_(RavuzUzov::SystemClock::shared().now()) {}

void SyncStatusCardPresenter::bind(SyncViewsModel* model) {
    // Without this, an earlier model would go on refreshing the card, and binding the same model
    // twice would refresh it twice for each change.
    if (modelChanged_) disconnect(modelChanged_);
    model_ = model;
    if (model) modelChanged_ = connect(model, &SyncViewsModel::changed, this, &SyncStatusCardPresenter::refresh);
    refresh();
}

void SyncStatusCardPresenter::tick(double unixMilliseconds) {
    // The division is in floating point, so parts of a second survive: 1500 gives 1.5.
    setNow(RavuzUzov::Timestamp::fromUnixSeconds(unixMilliseconds / 1000));
}

void SyncStatusCardPresenter::setNow(RavuzUzov::Timestamp now) {
    now_ = now;
    refresh();
}

void SyncStatusCardPresenter::syncNow() {
    // The hasSync test is needed beside the flag: a cleared view has syncNowEnabled at its default
    // of true, and the host's actions throw without a controller.
    if (!model_ || !model_->host().hasSync() || !view_.syncNowEnabled) return;
    model_->host().syncAllNow();
}

// The QPointer turns null when the model is destroyed, so the card then answers false instead of
// reaching a dead object.
bool SyncStatusCardPresenter::shown() const { return model_ && model_->host().hasSync(); }

QString SyncStatusCardPresenter::heading() { return QString::fromUtf8(syncFeatureName.data(), syncFeatureName.size()); }

QString SyncStatusCardPresenter::explanation() {
    return QStringLiteral("Sends every save on this computer to your sync server again.");
}

QVariantList SyncStatusCardPresenter::rows() const {
    QVariantList rows;
    for (const auto& row : view_.rows) {
        rows.push_back(QVariantMap{{QStringLiteral("key"), QString::fromStdString(row.id.text())},
                                   {QStringLiteral("identifier"), row.identifier},
                                   {QStringLiteral("line"), syncLineMap(row.line)}});
    }
    return rows;
}

QVariantMap SyncStatusCardPresenter::updateLine() const {
    return view_.updateLine ? syncLineMap(*view_.updateLine) : QVariantMap{};
}

void SyncStatusCardPresenter::refresh() {
    if (model_ && model_->host().hasSync()) {
        view_ = statusCardView(model_->host(), now_);
    } else {
        view_ = {};
    }
    // Emitted even when the new view equals the old one, so a listener must not call back into
    // setNow or bind from it.
    emit changed();
}

}  // namespace RacerUI::RacerSyncViews
