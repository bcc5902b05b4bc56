/*
 * Builds the list of racers with kept backups and steers a restore from question to outcome. The
 * host's data is read into entries_ by refresh, which runs on bind, on a locale change, on each
 * model change and after a restore; the QML maps are then made from that copy. A restore goes
 * through askRestore, which stores a pending question, and then confirmRestore or cancelRestore,
 * which clears it. Changes reach the view through the one changed signal, so each path that alters
 * state must end by emitting it.
 */
#include "RacerUI/RacerSyncViews/KeptBackupsCardPresenter.h"

#include <algorithm>

#include <QCollator>

#include "RacerStorage/Profile/StorageError.h"

#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

namespace RacerUI::RacerSyncViews {

using RacerSyncWords::computerWord;

std::vector<KeptBackupsEntry> keptBackupsEntries(const SyncViewsHost& host, const QLocale& locale) {
    std::vector<KeptBackupsEntry> entries;
    if (!host.hasSync()) return entries;
    const auto profiles = host.profiles();
    for (auto& [profileID, backups] : host.keptBackupLists()) {
        KeptBackupsEntry entry;
        entry.profileID = profileID;
        entry.backups = std::move(backups);
        entry.current = host.currentSave(profileID);
        // The name comes from the first source that has one: the live profile, then the current
        // save, then the first backup. A deleted racer may have no profile left, which is why the
        // later steps exist.
        const auto profile = std::find_if(profiles.begin(), profiles.end(),
                                          [&](const SyncViewsProfile& candidate) { return candidate.id == profileID; });
        if (profile != profiles.end()) {
            entry.name = profile->name;
        } else if (entry.current) {
            entry.name = QString::fromStdString(entry.current->name);
        } else if (!entry.backups.empty()) {
            // Reads entry.backups, because the loop's own backups was moved from above.
            entry.name = QString::fromStdString(entry.backups.front().save.name);
        } else {
            entry.name = QStringLiteral("Profile");
        }
        entry.needsChoice = host.profileStatus(profileID) == RacerStorage::RacerProfileSyncStatus::needsChoice;
        entries.push_back(std::move(entry));
    }
    QCollator collator(locale);
    // Numeric mode compares digit runs as numbers, so "Racer 2" comes before "Racer 10"; plain
    // text order would reverse them.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that compare equal, such as "max" and "Max", keep the order in which the host listed
    // them.
    std::stable_sort(entries.begin(), entries.end(), [&](const KeptBackupsEntry& a, const KeptBackupsEntry& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return entries;
}

KeptBackupsCardPresenter::KeptBackupsCardPresenter(QObject* parent) : QObject(parent) {}

void KeptBackupsCardPresenter::bind(SyncViewsModel* model, std::optional<RacerStorage::AdultGrant> grant) {
    // Drops the previous model's connection first; otherwise the old model would go on triggering
    // refreshes, and binding the same model twice would refresh twice per change.
    if (modelChanged_) disconnect(modelChanged_);
    model_ = model;
    grant_ = std::move(grant);
    if (model) modelChanged_ = connect(model, &SyncViewsModel::changed, this, &KeptBackupsCardPresenter::refresh);
    refresh();
}

void KeptBackupsCardPresenter::setLocale(QLocale locale, QTimeZone zone) {
    locale_ = std::move(locale);
    zone_ = std::move(zone);
    refresh();
}

QString KeptBackupsCardPresenter::heading() { return RacerSyncWords::keptBackupsHeading(); }
QString KeptBackupsCardPresenter::explanation() { return RacerSyncWords::keptBackupsExplanation(); }

QString KeptBackupsCardPresenter::theme() const {
    // model_ is a QPointer and turns null when the model is destroyed, so the street theme also
    // covers a model that has gone away.
    const auto raw = RavuzUzov::Json::rawValue(model_ ? model_->host().theme() : RavuzUzov::RacerTheme::street);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

bool KeptBackupsCardPresenter::restoreEnabled(const KeptBackupsEntry& entry) {
    // Restoring needs a current save, whose id confirmRestore passes on, and no open choice
    // between competing saves.
    return !entry.needsChoice && entry.current.has_value();
}

QVariantList KeptBackupsCardPresenter::sections() const {
    QVariantList sections;
    for (const auto& entry : entries_) {
        QVariantList backups;
        for (std::size_t i = 0; i < entry.backups.size(); ++i) {
            const auto& save = entry.backups[i].save;
            // The row index keeps identifiers apart within a racer: the first backup of "Racer 2"
            // gets "sync.backup.Racer 2.0", while the heading has "sync.backup.Racer 2".
            const QString position = QStringLiteral(".") + QString::number(i);
            backups.push_back(QVariantMap{
                {QStringLiteral("key"), QString::fromStdString(save.id.text())},
                {QStringLiteral("symbol"), RacerSyncWords::deviceSymbol(save, computerWord)},
                {QStringLiteral("from"), QStringLiteral("From ") + RacerSyncWords::devicePhrase(save, computerWord)},
                {QStringLiteral("saved"),
                 QStringLiteral("Saved ") + RacerSyncWords::shortDateTime(save.savedAt, locale_, zone_)},
                {QStringLiteral("totals"), RacerSyncWords::saveTotals(save, false, locale_)},
                {QStringLiteral("totalsIdentifier"), QStringLiteral("sync.backup.") + entry.name + position},
                {QStringLiteral("restoreEnabled"), restoreEnabled(entry)},
                {QStringLiteral("restoreAccessibleName"),
                 RacerSyncWords::restoreBackupTitle(save, entry.name, computerWord, locale_, zone_)},
                {QStringLiteral("restoreIdentifier"), QStringLiteral("sync.restore.") + entry.name + position},
            });
        }
        sections.push_back(QVariantMap{
            {QStringLiteral("key"), QString::fromStdString(entry.profileID.text())},
            {QStringLiteral("heading"), isDeletion(entry) ? entry.name + QStringLiteral(" · deleted") : entry.name},
            {QStringLiteral("headingIdentifier"), QStringLiteral("sync.backup.") + entry.name},
            {QStringLiteral("choiceLine"), entry.needsChoice ? RacerSyncWords::choiceFirstLine(entry.name) : QString()},
            {QStringLiteral("backups"), backups},
        });
    }
    return sections;
}

QString KeptBackupsCardPresenter::alertTitle() const {
    if (!restoring_) return {};
    return RacerSyncWords::restoreQuestion(restoring_->entry.name, isDeletion(restoring_->entry));
}

QString KeptBackupsCardPresenter::alertMessage() const {
    if (!restoring_) return {};
    return RacerSyncWords::restoreMessage(restoring_->backup.save, restoring_->entry.name, isDeletion(restoring_->entry),
                                          computerWord, locale_);
}

void KeptBackupsCardPresenter::askRestore(int section, int backup) {
    // The indices come from QML as signed ints and may be out of date. Negative values are refused
    // before the cast, which would turn -1 into a huge number.
    if (section < 0 || static_cast<std::size_t>(section) >= entries_.size()) return;
    const auto& entry = entries_[static_cast<std::size_t>(section)];
    if (backup < 0 || static_cast<std::size_t>(backup) >= entry.backups.size() || !restoreEnabled(entry)) return;
    // Copies the entry and the backup instead of keeping indices, since a refresh may replace or
    // reorder entries_ while the question is open.
    restoring_ = Pending{entry, entry.backups[static_cast<std::size_t>(backup)]};
    emit changed();
}

void KeptBackupsCardPresenter::cancelRestore() {
    if (!restoring_) return;
    restoring_.reset();
    emit changed();
}

void KeptBackupsCardPresenter::confirmRestore() {
    if (!restoring_) return;
    // The question is moved into a local and cleared before the host is called, so it is closed on
    // every path below and a change signal during the restore cannot disturb the values in use.
    const Pending pending = std::move(*restoring_);
    restoring_.reset();
    // A stale question about a racer without a current save does nothing.
    if (!pending.entry.current) {
        emit changed();
        return;
    }
    const bool bringBack = isDeletion(pending.entry);
    try {
        // A model that is gone or a missing grant takes the same way out as a failed restore: the
        // catch below writes the note.
        if (!model_ || !grant_) throw RacerStorage::StorageError::recoveryRequired();
        // Passes the id of the save that was current when the question was asked, not the one that
        // may be current by now.
        model_->host().restoreBackup(pending.entry.profileID, pending.backup.save.id, pending.entry.current->id,
                                     *grant_);
    } catch (...) {
        note_ = RacerSyncWords::nothingRestoredNote(pending.entry.name);
        refresh();
        return;
    }
    const QString message = RacerSyncWords::restoredMessage(pending.backup.save, pending.entry.name, bringBack, computerWord);
    // Asked after the restore, because that can change which backups remain. With none left,
    // shown() turns false and a note on this card would not be seen.
    if (!model_->host().allKeptBackups().empty()) {
        note_ = RacerSyncLine{QStringLiteral("checkmark.circle"), message, std::nullopt};
    } else {
        // The card is about to go: the attention card shows the sentence instead.
        model_->host().setSyncNotice(message);
    }
    refresh();
}

void KeptBackupsCardPresenter::refresh() {
    entries_ = model_ ? keptBackupsEntries(model_->host(), locale_) : std::vector<KeptBackupsEntry>{};
    emit changed();
}

}  // namespace RacerUI::RacerSyncViews
