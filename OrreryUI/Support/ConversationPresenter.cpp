/*
 * Joins the support model to a ticket's conversation sheet. A change of model, ticket, window,
 * application state or shown state ends in `follow`, which hands the current state to the
 * ConversationRefresh; a change of the model's detail rebuilds the message rows first. The refresh
 * reaches back through ModelDesk, which holds the model weakly, and through `timerWait`, whose
 * state is shared with the timer's handler, so its coroutines may outlive the presenter. The
 * actions start coroutines that own the model until they end. What is shown of the ticket passes
 * through `heldDetail`, which hides another ticket's detail.
 */
#include "OrreryUI/Support/ConversationPresenter.h"

#include <chrono>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QVariantMap>

#include "OrreryAccount/DiagnosticSupportModel/FileSizeText.h"
#include "OrreryCore/ServiceDate.h"
#include "OrreryCore/SharedCompletion.h"
#include "OrreryUI/Kit/LinkOpener.h"
#include "OrreryUI/Support/SupportDownloads.h"

namespace OrreryUI {

using OrreryAccount::SupportModel;
using OrreryCore::SupportStatus;

namespace {

QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// The model's side of the refresh and read tasks. Holds the model weakly: a task that
// outlives the sheet asks nothing of a model that has gone.
class ModelDesk final : public ConversationRefresh::Desk {
public:
    explicit ModelDesk(std::weak_ptr<SupportModel> model) : model_(std::move(model)) {}
    std::optional<ConversationRefresh::Held> held() const override {
        const auto model = model_.lock();
        if (!model || !model->detail()) return std::nullopt;
        // This is whichever ticket the model holds, not necessarily the sheet's; the refresh
        // compares the ID itself.
        return ConversationRefresh::Held{model->detail()->ticket.id, model->detail()->ticket.lastSequence};
    }
    QCoro::Task<> load(std::string ticketID) override {
        // The locked pointer lives in the coroutine across the co_await, so the model stays alive
        // until the load ends, even when its other owners let go.
        if (auto model = model_.lock()) co_await model->openTicket(std::move(ticketID));
    }
    QCoro::Task<> markRead(std::string ticketID) override {
        if (auto model = model_.lock()) co_await model->markDisplayedRead(std::move(ticketID));
    }

private:
    std::weak_ptr<SupportModel> model_;
};

// The sheet's one refresh timer: each wait starts it anew, and its timeout ends the newest
// wait. A stopped wait ends on the next turn of the event loop, never inside the stop.
struct TimerWaits {
    // Becomes null when the presenter deletes its timer, while a waiting coroutine may still hold
    // this struct.
    QPointer<QTimer> timer;
    std::shared_ptr<OrreryCore::SharedCompletion> pending;
};

// Starts the shared timer and suspends until its timeout, a stop or a newer wait finishes the
// completion. The result of the co_await is dropped, so these endings look alike to the caller,
// which has to check its own stop token.
QCoro::Task<> timerWait(std::shared_ptr<TimerWaits> waits, std::chrono::milliseconds interval, std::stop_token stop) {
    if (stop.stop_requested() || !waits->timer) co_return;
    auto completion = std::make_shared<OrreryCore::SharedCompletion>();
    // Only one wait can own the timer. The earlier one is taken out of `pending` and finished from
    // the event loop, so its coroutine does not resume in the middle of this one.
    if (auto earlier = std::exchange(waits->pending, completion)) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [earlier] { earlier->finish(false); }, Qt::QueuedConnection);
    }
    waits->timer->start(interval);
    // Lives in the coroutine frame until the wait ends, then unregisters itself, so a later stop
    // of the same token does nothing here.
    std::stop_callback onStop(stop, [waits, completion] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [waits, completion] {
                // By the time this runs, a newer wait may have taken the timer. Without the
                // comparison, the late stop of an old run would halt the new run's timer and leave
                // that run waiting.
                if (waits->pending == completion) {
                    waits->pending.reset();
                    if (waits->timer) waits->timer->stop();
                }
                completion->finish(false);
            },
            Qt::QueuedConnection);
    });
    co_await *completion;
}

}  // namespace

namespace ConversationRules {

// A failed first load gives just "error", since the error rules out "loading". A failed reload of
// a held ticket gives "thread", "error".
QStringList content(bool holdsTicket, bool hasTicketError, bool hasDownloadError) {
    QStringList groups;
    if (holdsTicket) {
        groups.append(QStringLiteral("thread"));
    } else if (!hasTicketError) {
        groups.append(QStringLiteral("loading"));
    }
    if (hasTicketError) groups.append(QStringLiteral("error"));
    if (hasDownloadError) groups.append(QStringLiteral("downloadError"));
    return groups;
}

QString closeTitle(SupportStatus status) {
    return status == SupportStatus::closed ? QStringLiteral("Reopen Ticket") : QStringLiteral("Close Ticket");
}

QString closeAction(SupportStatus status, bool isSending) {
    // Tested before the status, so a closed ticket gives "" rather than "reopen" while a send
    // runs.
    if (isSending) return {};
    return status == SupportStatus::closed ? QStringLiteral("reopen") : QStringLiteral("confirm");
}

QString messageDate(const std::string& createdAt, const QLocale& locale, const QTimeZone& zone) {
    const auto when = OrreryCore::ServiceDate::parse(createdAt);
    if (!when) return {};
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(when->time_since_epoch()).count();
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(milliseconds, zone);
    // The locale's short date and time, the time's own spaces no-break ones so "3:04 PM" stays whole.
    QString time = locale.toString(moment.time(), QLocale::ShortFormat);
    time.replace(u' ', QChar::Nbsp);
    // The space between date and time is an ordinary one, so a narrow line may break there but not
    // inside the time.
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' ' + time;
}

FileRow fileRow(const OrreryCore::SupportFile& file, const QLocale& locale) {
    FileRow row;
    row.id = QString::fromStdString(file.id);
    row.title = QString::fromStdString(file.label());
    row.size = OrreryAccount::FileSizeText::format(file.bytes, locale);
    // A deleted file keeps its title and size, while the button and accessible name stay empty and
    // `enabled` stays false.
    if (file.isDeleted()) return row;
    const QString name = QString::fromStdString(file.name);
    row.enabled = file.isReady();
    row.button = row.enabled ? QStringLiteral("Download") : QStringLiteral("Unavailable");
    row.accessibleName = row.enabled ? QStringLiteral("Download ") + name : name + QStringLiteral(" unavailable");
    return row;
}

}  // namespace ConversationRules

// MARK: - Messages

int ConversationMessages::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ConversationMessages::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= rows_.size()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case messageID: return row.id;
        case author: return row.author;
        case date: return row.date;
        case body: return row.body;
        case files: {
            // The files become plain maps because FileRow has no meta-object through which QML
            // could read its fields.
            QVariantList list;
            for (const ConversationRules::FileRow& file : row.files) {
                list.append(QVariantMap{{QStringLiteral("id"), file.id},
                                        {QStringLiteral("title"), file.title},
                                        {QStringLiteral("size"), file.size},
                                        {QStringLiteral("button"), file.button},
                                        {QStringLiteral("enabled"), file.enabled},
                                        {QStringLiteral("accessibleName"), file.accessibleName}});
            }
            return list;
        }
        default: return {};
    }
}

QHash<int, QByteArray> ConversationMessages::roleNames() const {
    return {{messageID, "messageID"}, {author, "author"}, {date, "date"}, {body, "body"}, {files, "files"}};
}

void ConversationMessages::update(std::vector<Row> rows) {
    // The shown rows that stay must keep their order; otherwise the list is set anew.
    std::unordered_map<QString, std::size_t> wanted;
    wanted.reserve(rows.size());
    // `emplace` ignores an ID already present, so a duplicate leaves the map smaller than `rows`.
    // The size test below then sends such a list to the reset, as matching by ID needs unique IDs.
    for (std::size_t index = 0; index < rows.size(); ++index) wanted.emplace(rows[index].id, index);
    std::size_t last = 0;
    bool ordered = wanted.size() == rows.size();
    for (std::size_t index = 0; ordered && index < rows_.size(); ++index) {
        // Looks at the new positions of the rows that stay, which must not fall. With A, B, C
        // shown and C, A wanted, A is at 1, B is skipped and C is at 0, so the list is reset.
        const auto found = wanted.find(rows_[index].id);
        if (found == wanted.end()) continue;
        if (found->second < last) ordered = false;
        last = found->second;
    }
    if (!ordered) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    // Leave out the rows that go, then walk both lists, inserting the new and changing the rest.
    for (std::size_t index = rows_.size(); index-- > 0;) {
        // Goes from the back, so a removal does not shift the rows still to be looked at.
        // Neighbouring rows that go are gathered into one removal.
        if (wanted.contains(rows_[index].id)) continue;
        std::size_t first = index;
        while (first > 0 && !wanted.contains(rows_[first - 1].id)) --first;
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(index));
        // The model's signal takes the last row inclusively, `erase` takes an exclusive end; hence
        // the 1 added here only.
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first), rows_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
        endRemoveRows();
        // The loop's own decrement goes on with the row before the removed run.
        index = first;
    }
    // Rows before `at` already match the new rows before `index`. What is left in `rows_` is a
    // subsequence of the new list, so inserting is enough to bring the two together.
    std::size_t at = 0;
    for (std::size_t index = 0; index < rows.size();) {
        if (at < rows_.size() && rows_[at].id == rows[index].id) {
            // Equal rows send no signal, so a reload without news leaves the views untouched.
            if (!(rows_[at] == rows[index])) {
                rows_[at] = std::move(rows[index]);
                const QModelIndex changed = this->index(static_cast<int>(at));
                Q_EMIT dataChanged(changed, changed);
            }
            ++at;
            ++index;
            continue;
        }
        // A run of new rows before the next shown one.
        std::size_t end = index;
        while (end < rows.size() && (at >= rows_.size() || rows_[at].id != rows[end].id)) ++end;
        // The run holds at least one row, because the branch above did not match. With B, A shown
        // and D, C, B, A wanted, `end` is 2, rows 0 to 1 are announced, and both positions go on
        // at 2.
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(at + (end - index) - 1));
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(index)),
                     std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(end)));
        endInsertRows();
        at += end - index;
        index = end;
    }
}

// MARK: - Presenter

ConversationPresenter::ConversationPresenter(QObject* parent)
    : QObject(parent), messages_(new ConversationMessages(this)), timer_(new QTimer(this)) {
    timer_->setObjectName(QStringLiteral("support.refreshTimer"));
    timer_->setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, which is up to 750 ms on a wait of 15
    // seconds.
    timer_->setTimerType(Qt::PreciseTimer);
    auto waits = std::make_shared<TimerWaits>();
    waits->timer = timer_;
    connect(timer_, &QTimer::timeout, this, [waits] {
        // `pending` is emptied before the finish, so a wait that begins while `finish` runs keeps
        // its own entry.
        if (auto pending = std::exchange(waits->pending, nullptr)) pending->finish(true);
    });
    wait_ = [waits](std::chrono::milliseconds interval, std::stop_token stop) {
        return timerWait(waits, interval, std::move(stop));
    };
    // Needs `wait_` set, as the new refresh copies it. From here on `refresh_` is not null.
    remakeRefresh();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] {
        Q_EMIT activeChanged();
        follow();
    });
}

ConversationPresenter::~ConversationPresenter() {
    if (refresh_) refresh_->stop();
}

void ConversationPresenter::setWait(ConversationRefresh::Wait wait) {
    wait_ = std::move(wait);
    remakeRefresh();
    follow();
}

// Replaces the refresh with one that has no keys yet, so the `follow` the caller makes afterwards
// starts the tasks anew even for the same ticket. Without a model, the desk holds nothing and its
// loads do nothing.
void ConversationPresenter::remakeRefresh() {
    std::weak_ptr<SupportModel> held;
    if (model_) held = model_->weak_from_this();
    if (refresh_) refresh_->stop();
    refresh_ = std::make_unique<ConversationRefresh>(std::make_shared<ModelDesk>(held), wait_);
}

void ConversationPresenter::setModel(SupportModel* model) {
    if (model == model_) return;
    // The former model may live on elsewhere; its signals must no longer reach this sheet.
    for (auto& connection : connections_) disconnect(connection);
    connections_.clear();
    model_ = model;
    if (model_) {
        // The rows are brought up to date before `changed` is sent, so a handler finds both in
        // step. `follow` is needed because a new last sequence calls for a new read mark.
        connections_.push_back(connect(model_, &SupportModel::detailChanged, this, [this] {
            updateMessages();
            Q_EMIT changed();
            follow();
        }));
        // Neither signal touches the messages or the task keys, so passing on `changed` is enough.
        for (auto source : {&SupportModel::ticketErrorChanged, &SupportModel::isSendingChanged}) {
            connections_.push_back(connect(model_, source, this, &ConversationPresenter::changed));
        }
    }
    // Comes before `follow`, which would otherwise ask the desk of the former model.
    remakeRefresh();
    updateMessages();
    Q_EMIT modelChanged();
    Q_EMIT changed();
    follow();
}

void ConversationPresenter::setTicketID(const QString& ticketID) {
    if (ticketID == ticketID_) return;
    ticketID_ = ticketID;
    // The model may still hold the previous ticket; the list is then emptied until the new one
    // loads.
    updateMessages();
    Q_EMIT modelChanged();
    Q_EMIT changed();
    follow();
}

void ConversationPresenter::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    // `shown` shares this notify signal with `active` and `window`.
    Q_EMIT activeChanged();
    follow();
}

void ConversationPresenter::setWindow(QQuickWindow* window) {
    if (window == window_) return;
    disconnect(windowConnection_);
    window_ = window;
    if (window_) {
        windowConnection_ = connect(window_, &QWindow::activeChanged, this, [this] {
            Q_EMIT activeChanged();
            follow();
        });
    }
    Q_EMIT activeChanged();
    follow();
}

bool ConversationPresenter::active() const {
    // When the window is destroyed its pointer becomes null, and the sheet counts as inactive.
    return window_ && window_->isActive() && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void ConversationPresenter::follow() {
    if (!refresh_) return;
    // Without a model the sheet counts as not shown, which stops both tasks.
    refresh_->follow(ticketID_.toStdString(), active(), shown_ && model_);
}

// Points into the model's own detail, so use it at once and do not keep it across anything that
// may replace that detail. Null without a model, a detail or a ticket ID, or when the IDs differ.
const OrreryCore::SupportDetail* ConversationPresenter::heldDetail() const {
    if (!model_ || !model_->detail() || ticketID_.isEmpty()) return nullptr;
    const OrreryCore::SupportDetail& detail = *model_->detail();
    return detail.ticket.id == ticketID_.toStdString() ? &detail : nullptr;
}

QStringList ConversationPresenter::content() const {
    return ConversationRules::content(heldDetail() != nullptr, model_ && model_->ticketError().has_value(),
                                      !downloadError_.isEmpty());
}

QString ConversationPresenter::subject() const {
    const auto* detail = heldDetail();
    return detail ? QString::fromStdString(detail->ticket.subject) : QString();
}

QString ConversationPresenter::reference() const {
    const auto* detail = heldDetail();
    return detail ? QString::fromStdString(detail->ticket.reference) : QString();
}

QString ConversationPresenter::statusText() const {
    const auto* detail = heldDetail();
    return detail ? text(detail->ticket.status.customerLabel()) : QString();
}

QString ConversationPresenter::closeTitle() const {
    const auto* detail = heldDetail();
    // With no ticket held the title is that of an open one, "Close Ticket".
    return ConversationRules::closeTitle(detail ? detail->ticket.status : SupportStatus::open);
}

// Does not ask whether the ticket is held; `closeAction` does, and returns "" without it.
bool ConversationPresenter::closeEnabled() const { return model_ && !model_->isSending(); }

bool ConversationPresenter::showsLoadOlder() const {
    const auto* detail = heldDetail();
    return detail && detail->olderMessagesBefore.has_value();
}

// Builds the full list of rows each time and leaves it to `ConversationMessages::update` to find
// the differences. With no held ticket the list is empty, which removes the rows shown.
void ConversationPresenter::updateMessages() {
    std::vector<ConversationMessages::Row> rows;
    if (const auto* detail = heldDetail()) {
        const QLocale locale;
        const QTimeZone zone = QTimeZone::systemTimeZone();
        const auto newestFirst = detail->messagesNewestFirst();
        rows.reserve(newestFirst.size());
        for (const OrreryCore::SupportMessage& message : newestFirst) {
            // Keyed by the service's own text, so messages with the same `createdAt` share an
            // entry. A date that cannot be read is kept too, as "".
            auto date = dates_.find(message.createdAt);
            if (date == dates_.end()) {
                date = dates_.emplace(message.createdAt, ConversationRules::messageDate(message.createdAt, locale, zone))
                           .first;
            }
            ConversationMessages::Row row{QString::fromStdString(message.id), text(message.authorLabel()), date->second,
                                          QString::fromStdString(message.body),
                                          {}};
            row.files.reserve(message.attachments.size());
            for (const OrreryCore::SupportFile& file : message.attachments) {
                row.files.push_back(ConversationRules::fileRow(file, locale));
            }
            rows.push_back(std::move(row));
        }
    }
    messages_->update(std::move(rows));
}

void ConversationPresenter::setDownloadError(const QString& text) {
    if (text == downloadError_) return;
    downloadError_ = text;
    Q_EMIT changed();
}

// MARK: - Actions

namespace {

// These coroutines take the model by value, so their frames keep it alive until the call ends.
// QCoro tasks start at once and run on after the returned task is dropped, which is why the
// callers need not keep it.
QCoro::Task<> runOpen(std::shared_ptr<SupportModel> model, std::string ticketID) {
    co_await model->openTicket(std::move(ticketID));
}
QCoro::Task<> runSetClosed(std::shared_ptr<SupportModel> model, bool closed) { co_await model->setClosed(closed); }
QCoro::Task<> runLoadOlder(std::shared_ptr<SupportModel> model) { co_await model->loadOlderMessages(); }

// Runs to its end when the sheet has gone: the file still opens, only the error has no line.
QCoro::Task<> runDownload(QPointer<ConversationPresenter> presenter, std::shared_ptr<SupportModel> model,
                          OrreryCore::SupportFile file, std::function<void(const QString&)> failed) {
    std::filesystem::path path;
    std::exception_ptr failure;
    try {
        path = co_await model->download(std::move(file));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // May give no sentence. The error line then stays as it is, but the outcome "error" is
        // still sent.
        const std::optional<std::string> sentence = SupportModel::sentence(failure);
        if (presenter && sentence) failed(QString::fromStdString(*sentence));
        // Checked again because `failed` sends `changed`, and a handler of that may delete the
        // presenter.
        if (presenter) Q_EMIT presenter->downloadFinished(QStringLiteral("error"));
        co_return;
    }
    SupportDownloads::keep(path);
    const QString outcome = LinkOpener::shared().openDownload(QString::fromStdString(path.string()));
    if (presenter) Q_EMIT presenter->downloadFinished(outcome);
}

}  // namespace

void ConversationPresenter::reply() {
    if (model_) model_->beginDraft(ticketID_.toStdString());  // reads the stored draft; runs to its end
}

QString ConversationPresenter::closeAction() {
    const auto* detail = heldDetail();
    if (!detail || !model_) return {};
    const QString action = ConversationRules::closeAction(detail->ticket.status, model_->isSending());
    // Only a reopen starts here. For "confirm" nothing runs until the sheet calls `confirmClose`.
    if (action == QLatin1String("reopen")) runSetClosed(model_->shared_from_this(), false);
    return action;
}

void ConversationPresenter::confirmClose() {
    // `setClosed` is given no ticket ID, so the held check is what ties the close to this ticket.
    // It is made again here because the detail may have changed while the question was open.
    if (heldDetail() && model_) runSetClosed(model_->shared_from_this(), true);
}

void ConversationPresenter::loadOlder() {
    if (heldDetail() && model_) runLoadOlder(model_->shared_from_this());
}

void ConversationPresenter::tryAgain() {
    // Needs no held ticket, as the first load may be what failed. The ID is passed along instead.
    if (model_ && !ticketID_.isEmpty()) runOpen(model_->shared_from_this(), ticketID_.toStdString());
}

void ConversationPresenter::download(const QString& fileID) {
    const auto* detail = heldDetail();
    if (!detail) return;
    const std::string id = fileID.toStdString();
    for (const OrreryCore::SupportMessage& message : detail->messages) {
        for (const OrreryCore::SupportFile& file : message.attachments) {
            // The first attachment with this ID is taken; an unknown ID does nothing.
            if (file.id != id) continue;
            QPointer<ConversationPresenter> self(this);
            // The file is copied into the coroutine, since a reload may replace the detail during
            // the download. The error goes through this lambda because `setDownloadError` is
            // private and `runDownload` is a free function.
            runDownload(self, model_->shared_from_this(), file, [self](const QString& sentence) {
                if (self) self->setDownloadError(sentence);
            });
            return;
        }
    }
}

}  // namespace OrreryUI
