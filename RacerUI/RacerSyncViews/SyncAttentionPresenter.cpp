/*
 * Gathers the notices and pending save choices of a host into one AttentionView and serves it to
 * QML as maps. The presenter rebuilds that view whole on bind and on each change of the model, and
 * its getters read the stored result without asking the host again. The dismiss methods write only
 * to the host, so a dismissed line disappears once the model reports the change and refresh runs.
 */
#include "RacerUI/RacerSyncViews/SyncAttentionPresenter.h"

#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

namespace RacerUI::RacerSyncViews {

AttentionView attentionView(const SyncViewsHost& host) {
    using RacerSyncWords::computerWord;
    AttentionView view;
    if (auto notice = host.syncNotice()) view.syncNotice = RacerSyncLine{QStringLiteral("checkmark.circle"), *notice, {}};
    // The sync notice is taken before this check and so stays in the view without a controller;
    // the account notice and the choices need one.
    if (!host.hasSync()) return view;
    if (const auto notice = host.accountNotice())
        view.accountNotice = RacerSyncWords::accountNoticeLine(*notice, computerWord);
    for (const auto& profile : host.profiles()) {
        // Racers in any other state are skipped before their competing saves are asked for, and
        // the rest keep the order of the profiles.
        if (host.profileStatus(profile.id) != RacerStorage::RacerProfileSyncStatus::needsChoice) continue;
        const auto saves = host.competingSaves(profile.id);
        // The values follow the field order of AttentionChoice. The last three are all strings, so
        // a swap would still compile. A racer named Mia gets "sync.choice.Mia" for the row and
        // "sync.choose.Mia" for the button.
        view.choices.push_back({profile.id, profile.name, RacerSyncWords::choiceLine(profile.name, saves, computerWord),
                                QStringLiteral("sync.choice.") + profile.name,
                                QStringLiteral("sync.choose.") + profile.name,
                                QStringLiteral("Compare ") + profile.name +
                                    QString::fromUtf8("\u2019s saves and choose one")});
    }
    return view;
}

SyncAttentionPresenter::SyncAttentionPresenter(QObject* parent) : QObject(parent) {}

void SyncAttentionPresenter::bind(SyncViewsModel* model) {
    // Leaves one live connection at most, so an earlier model can no longer trigger a refresh.
    if (modelChanged_) disconnect(modelChanged_);
    model_ = model;
    if (model) modelChanged_ = connect(model, &SyncViewsModel::changed, this, &SyncAttentionPresenter::refresh);
    refresh();
}

void SyncAttentionPresenter::dismissSyncNotice() {
    if (model_) model_->host().setSyncNotice(std::nullopt);
}

void SyncAttentionPresenter::dismissAccountNotice() {
    if (model_ && model_->host().hasSync()) model_->host().dismissAccountNotice();
}

QVariantMap SyncAttentionPresenter::syncNoticeLine() const {
    return view_.syncNotice ? syncLineMap(*view_.syncNotice) : QVariantMap{};
}

QVariantMap SyncAttentionPresenter::accountNoticeLine() const {
    return view_.accountNotice ? syncLineMap(*view_.accountNotice) : QVariantMap{};
}

QVariantList SyncAttentionPresenter::choices() const {
    QVariantList choices;
    for (const auto& choice : view_.choices) {
        // The id serves as key, so two racers with the same name still have distinct entries.
        const QString id = QString::fromStdString(choice.id.text());
        choices.push_back(QVariantMap{{QStringLiteral("key"), id},
                                      {QStringLiteral("profileID"), id},
                                      {QStringLiteral("line"), syncLineMap(choice.line)},
                                      {QStringLiteral("rowIdentifier"), choice.rowIdentifier},
                                      {QStringLiteral("buttonIdentifier"), choice.buttonIdentifier},
                                      {QStringLiteral("buttonAccessibleName"), choice.buttonAccessibleName}});
    }
    return choices;
}

void SyncAttentionPresenter::refresh() {
    // Without a model the view is emptied, which clears both notices and the choices.
    view_ = model_ ? attentionView(model_->host()) : AttentionView{};
    emit changed();
}

}  // namespace RacerUI::RacerSyncViews
