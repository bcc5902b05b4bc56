/*
 * Feeds the support screen from the support model and its diagnostics, and turns the screen's
 * actions into model calls. Model signals are passed on in three groups, for general state, ticket
 * rows and the sheet, so a change in one does not rebuild the others. follow() decides when the
 * ticket list and the notification status are loaded: it remembers the key each was last loaded
 * for and runs again when that key changes or a restart is asked for. Operations run as coroutines
 * holding a shared pointer, so they outlast the screen.
 */
#include "OrreryUI/Support/SupportScreenPresenter.h"

#include <QTimeZone>
#include <QVariantMap>

#include "OrreryCore/ServiceDate.h"
#include "OrreryUI/Kit/LinkOpener.h"
#include "OrreryUI/Support/RelativeDateText.h"

namespace OrreryUI {

using OrreryAccount::DiagnosticSupportModel;
using OrreryAccount::SupportModel;
using OrreryAccount::SupportNotificationStatus;
using OrreryAccount::SupportPresentation;

namespace {

QString text(std::string_view value) {
    // A string view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// A view task: the model's operation, held to its end by the model itself.
QCoro::Task<> runTicketList(std::shared_ptr<SupportModel> model) { co_await model->refresh(); }
QCoro::Task<> runNotificationStatus(std::shared_ptr<SupportModel> model) {
    co_await model->refreshNotificationStatus();
}
QCoro::Task<> runLoadMore(std::shared_ptr<SupportModel> model) { co_await model->loadMore(); }
// The direction is fixed by the caller when the button is pressed, so a status that changes during
// the wait does not turn it around.
QCoro::Task<> runNotificationChange(std::shared_ptr<SupportModel> model, bool turnOff) {
    if (turnOff) {
        co_await model->turnOffNotifications();
    } else {
        co_await model->requestNotifications();
    }
}
QCoro::Task<> runDeleteLogs(std::shared_ptr<DiagnosticSupportModel> diagnostics) {
    co_await diagnostics->deleteSavedLogs();
}

}  // namespace

namespace SupportScreenRules {

// The order of the appends is the order of the rows. A guest with no diagnostics, error or moved
// tickets who may create tickets gets newTicket, tickets, notifications, guestNote.
QStringList rows(const SupportScreenFacts& facts) {
    QStringList shown{QStringLiteral("newTicket")};
    if (!facts.canCreateTickets) shown.append(QStringLiteral("unavailable"));
    if (facts.movedTicketCount) shown.append(QStringLiteral("moved"));
    shown.append(QStringLiteral("tickets"));
    if (facts.hasListError) shown.append(QStringLiteral("listError"));
    shown.append(QStringLiteral("notifications"));
    if (facts.hasDiagnostics) shown.append(QStringLiteral("diagnostics"));
    if (facts.isGuest) shown.append(QStringLiteral("guestNote"));
    return shown;
}

// Tickets already loaded stay visible during a reload, so "loading" needs an empty list. "empty"
// is held back after an error or an expired session, when having no tickets here does not mean the
// customer has none.
QString listState(const SupportScreenFacts& facts) {
    if (facts.isLoading && !facts.hasTickets) return QStringLiteral("loading");
    if (!facts.hasTickets && !facts.hasListError && !facts.hasExpiredSession) return QStringLiteral("empty");
    return {};
}

QString movedText(std::int64_t count) {
    return QStringLiteral("Moved %1 %2 from this installation to your account.")
        .arg(QLocale().toString(static_cast<qlonglong>(count)),
             count == 1 ? QStringLiteral("ticket") : QStringLiteral("tickets"));
}

// An unknown size counts as something to delete; only a size known to be 0 turns the button off.
bool canDeleteLogs(const std::optional<std::int64_t>& savedBytes) { return !savedBytes || *savedBytes != 0; }

}  // namespace SupportScreenRules

SupportScreenPresenter::SupportScreenPresenter(QObject* parent)
    : QObject(parent), clock_([] { return QDateTime::currentDateTime(); }) {
    // Connected in the constructor, ahead of outside listeners, so with direct connections the row
    // model is already up to date when they hear the signal.
    connect(this, &SupportScreenPresenter::ticketRowsChanged, this, [this] { ticketRowModel_.apply(ticketRows()); });
}

void SupportScreenPresenter::setModel(SupportModel* model) {
    if (model == model_) return;
    for (auto& connection : connections_) disconnect(connection);
    connections_.clear();
    model_ = model;
    // Taken anew with every model, so the diagnostics shown always belong to the model shown; null
    // when there is no model.
    diagnostics_ = model_ ? model_->diagnosticsObject() : nullptr;
    if (model_) {
        for (auto source : {&SupportModel::ticketsChanged, &SupportModel::capabilitiesChanged,
                            &SupportModel::nextCursorChanged, &SupportModel::listErrorChanged,
                            &SupportModel::isLoadingChanged, &SupportModel::movedTicketCountChanged,
                            &SupportModel::showsClosedChanged, &SupportModel::notificationStatusChanged,
                            &SupportModel::currentOwnerChanged}) {
            connections_.push_back(connect(model_, source, this, &SupportScreenPresenter::changed));
        }
        // ticketsChanged is connected twice: above to `changed` for facts such as whether the list
        // is empty, here for the rows, which the other signals need not rebuild.
        connections_.push_back(connect(model_, &SupportModel::ticketsChanged, this,
                                       &SupportScreenPresenter::ticketRowsChanged));
        connections_.push_back(
            connect(model_, &SupportModel::presentedChanged, this, &SupportScreenPresenter::sheetChanged));
        // Not a restart: the keys decide. Switching closed tickets on or off changes only the list
        // key, while a new owner changes both.
        connections_.push_back(connect(model_, &SupportModel::showsClosedChanged, this, [this] { follow(false); }));
        connections_.push_back(connect(model_, &SupportModel::currentOwnerChanged, this, [this] { follow(false); }));
        if (diagnostics_) {
            for (auto source : {&DiagnosticSupportModel::loggingEnabledChanged,
                                &DiagnosticSupportModel::savedBytesChanged,
                                &DiagnosticSupportModel::loggingStatusChanged}) {
                connections_.push_back(connect(diagnostics_, source, this, &SupportScreenPresenter::changed));
            }
        }
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
    Q_EMIT ticketRowsChanged();
    Q_EMIT sheetChanged();
    // Comes last, because the loads start at once and may emit model signals; by then listeners
    // have been told about the new model.
    follow(true);
}

void SupportScreenPresenter::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Q_EMIT activeChanged();
    // Called for leaving as well, where follow() only clears the keys.
    follow(true);
}

// Brings both loads in line with the current owner and filter. With restart they run whatever the
// keys say. Leaving the screen does not cancel a load already under way; it only makes the next
// visit load again.
void SupportScreenPresenter::follow(bool restart) {
    if (!active_ || !model_) {
        // Away from the screen the tasks' keys are forgotten, so coming back runs both again.
        listKey_.clear();
        notificationKey_.clear();
        return;
    }
    const QString owner = model_->qAccountKey();
    // The list depends on owner and filter, the notification status on the owner alone. For an
    // owner key "abc" the list key goes from "abc false" to "abc true" when closed tickets are
    // shown, and only the list is loaded again.
    const QString listKey = owner + QLatin1Char(' ') + (model_->showsClosed() ? QStringLiteral("true") : QStringLiteral("false"));
    std::shared_ptr<SupportModel> held = model_->shared_from_this();
    if (restart || listKey != listKey_) {
        // The key is stored before the load starts: a signal the load emits right away can come
        // back into follow(), which must find the key already current or it would start a second
        // load.
        listKey_ = listKey;
        ++listRuns_;
        runTicketList(held);
    }
    if (restart || owner != notificationKey_) {
        notificationKey_ = owner;
        ++notificationRuns_;
        runNotificationStatus(held);
    }
}

SupportScreenFacts SupportScreenPresenter::facts() const {
    SupportScreenFacts facts;
    // Without a model the facts keep their defaults, and the row and list rules still have
    // something to work on.
    if (!model_) return facts;
    facts.canCreateTickets = model_->canCreateTickets();
    facts.movedTicketCount = model_->movedTicketCount();
    facts.hasListError = model_->listError().has_value();
    facts.hasDiagnostics = model_->diagnostics() != nullptr;
    facts.isGuest = model_->isGuest();
    facts.isLoading = model_->isLoading();
    facts.hasTickets = !model_->tickets().empty();
    facts.hasExpiredSession = model_->hasExpiredSession();
    return facts;
}

QString SupportScreenPresenter::movedText() const {
    // Tests whether there is a count, not whether it is above zero; without one the text is empty.
    if (!model_ || !model_->movedTicketCount()) return {};
    return SupportScreenRules::movedText(*model_->movedTicketCount());
}

void SupportScreenPresenter::setShowsClosed(bool closed) {
    if (model_) model_->setShowsClosed(closed);
}

QVariantList SupportScreenPresenter::ticketRows() const {
    QVariantList rows;
    if (!model_) return rows;
    // The time zone is looked up once for the whole list (the system's is read from disk).
    const QDateTime read = clock_();
    const QTimeZone zone = read.timeZone();
    const QDateTime now = read.toTimeZone(zone);
    const QLocale locale;
    for (const OrreryCore::SupportTicket& ticket : model_->tickets()) {
        QString date;
        // A date that cannot be parsed leaves the text empty, but the ticket still gets its row.
        if (const auto when = OrreryCore::ServiceDate::parse(ticket.updatedAt)) {
            const auto milliseconds =
                std::chrono::duration_cast<std::chrono::milliseconds>(when->time_since_epoch()).count();
            // Both moments are given in the same zone, so "yesterday" follows the user's calendar
            // and not the service's.
            date = relativeDateText(QDateTime::fromMSecsSinceEpoch(milliseconds, zone), now, locale);
        }
        rows.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(ticket.id)},
                                {QStringLiteral("subject"), QString::fromStdString(ticket.subject)},
                                {QStringLiteral("reference"), QString::fromStdString(ticket.reference)},
                                {QStringLiteral("status"), text(ticket.status.customerLabel())},
                                {QStringLiteral("unread"), ticket.unread},
                                {QStringLiteral("date"), date}});
    }
    return rows;
}

QString SupportScreenPresenter::notificationLine() const {
    // Without a model the line reads as for a system that does not support notifications.
    return text(OrreryAccount::label(model_ ? model_->notificationStatus() : SupportNotificationStatus::unsupported));
}

QString SupportScreenPresenter::notificationButton() const {
    return model_ && model_->notificationStatus() == SupportNotificationStatus::allowed
               ? QStringLiteral("Turn Off Reply Notifications")
               : QStringLiteral("Notify Me About Replies");
}

bool SupportScreenPresenter::notificationButtonEnabled() const {
    if (!model_) return false;
    const SupportNotificationStatus status = model_->notificationStatus();
    // "allowed" is accepted by itself because the button then turns notifications off, which needs
    // no request; in other states it is enabled only if a request can be made.
    return status == SupportNotificationStatus::allowed || OrreryAccount::canRequest(status);
}

bool SupportScreenPresenter::loggingOn() const { return diagnostics_ && diagnostics_->loggingEnabled(); }

QString SupportScreenPresenter::loggingStatus() const { return diagnostics_ ? diagnostics_->qLoggingStatus() : QString(); }

bool SupportScreenPresenter::canDeleteLogs() const {
    // Two conditions: there must be diagnostics at all, and the saved size must not be a known 0.
    return diagnostics_ && SupportScreenRules::canDeleteLogs(diagnostics_->savedBytes());
}

// Which kind of sheet to show, read from what the model presents; an empty string means no sheet.
// The identity and ticket ID below come from the same presentation and are empty along with it.
QString SupportScreenPresenter::sheet() const {
    if (!model_ || !model_->presented()) return {};
    return model_->presented()->isNewTicket() ? QStringLiteral("newTicket") : QStringLiteral("ticket");
}

QString SupportScreenPresenter::sheetIdentity() const {
    return model_ && model_->presented() ? QString::fromStdString(model_->presented()->id()) : QString();
}

QString SupportScreenPresenter::sheetTicketID() const {
    return model_ && model_->presented() ? QString::fromStdString(model_->presented()->ticketID()) : QString();
}

void SupportScreenPresenter::newTicket() {
    // Checked here as well as in the rows, so a call that arrives after the capability was
    // withdrawn does nothing.
    if (!model_ || !model_->canCreateTickets()) return;
    model_->beginDraft(std::nullopt);  // reads the stored draft after the owner key; runs to its end
    // Presented after beginDraft, so the composer that opens meets a draft already begun.
    model_->setPresented(SupportPresentation::newTicket());
}

void SupportScreenPresenter::openTicket(const QString& ticketID) {
    if (model_ && !ticketID.isEmpty()) model_->setPresented(SupportPresentation::ticket(ticketID.toStdString()));
}

void SupportScreenPresenter::closeSheet() {
    if (model_) model_->setPresented(std::nullopt);
}

void SupportScreenPresenter::dismissMoved() {
    if (model_) model_->dismissMovedTickets();
}

void SupportScreenPresenter::loadMore() {
    if (model_) runLoadMore(model_->shared_from_this());
}

void SupportScreenPresenter::tryAgain() {
    // Loads the list directly without touching follow()'s key, so the retry runs for the same
    // owner and filter.
    if (model_) runTicketList(model_->shared_from_this());
}

void SupportScreenPresenter::notificationAction() {
    // This is false without a model, so model_ can be used below.
    if (!notificationButtonEnabled()) return;
    runNotificationChange(model_->shared_from_this(),
                          model_->notificationStatus() == SupportNotificationStatus::allowed);
}

void SupportScreenPresenter::setLogging(bool on) {
    if (diagnostics_) diagnostics_->setLogging(on);
}

void SupportScreenPresenter::deleteSavedLogs() {
    // Passes the model's shared pointer, which keeps the diagnostics alive until the deletion
    // ends.
    if (diagnostics_) runDeleteLogs(model_->diagnostics());
}

QString SupportScreenPresenter::openWebsite() {
    // Without a model there is no address to open, so the caller gets "refused"; otherwise the
    // result is whatever LinkOpener answers.
    if (!model_) return QStringLiteral("refused");
    return LinkOpener::shared().open(QString::fromStdString(model_->supportWebsiteURL().text()));
}

}  // namespace OrreryUI
