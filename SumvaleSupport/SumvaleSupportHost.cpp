/*
 * Starts runs that ask the support requests to show their pending ticket, and discards answers of
 * runs that have been overtaken. Changes of model, requests or activity start both tasks; a signal
 * from the model or the requests starts one. Each run takes a number from its task's counter, and
 * its answer is compared with that counter when it arrives.
 */
#include "SumvaleSupport/SumvaleSupportHost.h"

namespace SumvaleSupport {

namespace {

// The support model's own way: it loads the ticket and presents its conversation.
QCoro::Task<bool> present(std::shared_ptr<OrreryAccount::SupportModel> model, std::string ticketID) {
    // Model and ID are parameters by value, so the coroutine holds them itself while it waits.
    co_return co_await model->presentTicket(std::move(ticketID));
}

// One run's show: the given one, whose answer counts only while the run is still its task's
// latest. A coroutine of its own, so nothing it needs lives in a closure.
QCoro::Task<bool> showInRun(SumvaleSupportHost::ShowTicket show, QPointer<SumvaleSupportHost> host,
                            SumvaleSupportHost::Task task, std::uint64_t generation, std::string ticketID) {
    const bool shown = co_await show(std::move(ticketID));
    // The host may be destroyed during the wait, so its pointer is tested before use. If run 1 is
    // still waiting when run 2 starts, the counter is 2 and run 1 answers false even if the ticket
    // was shown.
    co_return shown && host && host->runs(task) == generation;
}

}  // namespace

SumvaleSupportHost::SumvaleSupportHost(QObject* parent) : QObject(parent) {}

void SumvaleSupportHost::setSupportModel(OrreryAccount::SupportModel* model) {
    if (model == model_) return;
    disconnect(ownerChanged_);
    model_ = model;
    owner_ = model_ ? model_->accountKey() : std::string();
    if (model_) {
        ownerChanged_ = connect(model_, &OrreryAccount::SupportModel::currentOwnerChanged, this, [this] {
            const std::string owner = model_->accountKey();
            // The signal may come without a new account key; that starts no run.
            if (owner == owner_) return;
            owner_ = owner;
            run(Task::owner);
        });
    }
    emit supportModelChanged();
    runBoth();
}

void SumvaleSupportHost::setRequests(SupportRequests* requests) {
    if (requests == requests_) return;
    disconnect(ticketChanged_);
    requests_ = requests;
    if (requests_) {
        ticketChanged_ = connect(requests_, &SupportRequests::pendingTicketChanged, this, [this] {
            if (requests_->pendingTicket()) run(Task::pendingTicket);
        });
    }
    emit requestsChanged();
    runBoth();
}

void SumvaleSupportHost::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    emit activeChanged();
    runBoth();
}

void SumvaleSupportHost::runBoth() {
    run(Task::pendingTicket);
    run(Task::owner);
}

void SumvaleSupportHost::run(Task task) {
    // A run that can't start isn't counted, so it doesn't cancel an earlier one.
    if (!active_ || !model_ || !requests_) return;
    const std::uint64_t generation = ++generation_[static_cast<std::size_t>(task)];
    requests_->showPendingTicket(showFor(task, generation));
}

SumvaleSupportHost::ShowTicket SumvaleSupportHost::showFor(Task task, std::uint64_t generation) {
    ShowTicket show = show_;
    if (!show) {
        // The shared pointer keeps the model alive until the showing ends.
        show = [model = model_->shared_from_this()](std::string ticketID) { return present(model, std::move(ticketID)); };
    }
    return [show = std::move(show), host = QPointer<SumvaleSupportHost>(this), task, generation](std::string ticketID) {
        return showInRun(show, host, task, generation, std::move(ticketID));
    };
}

}  // namespace SumvaleSupport
