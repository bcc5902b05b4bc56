// The ticket list: the first page for the filter, further pages, and the service's limits.
#include <set>
#include <utility>

#include "OrreryAccount/SupportModel/SupportModel.h"

namespace OrreryAccount {

using OrreryCore::SupportCapabilities;
using OrreryCore::SupportPage;

void SupportModel::setIsLoading(bool loading) {
    // An unchanged flag sends no signal, so a load that starts while another runs does not
    // announce loading twice.
    if (loading == isLoading_) return;
    isLoading_ = loading;
    Q_EMIT isLoadingChanged();
}

SupportModel::ListRequest SupportModel::beginListLoad() {
    // Raising the counter supersedes a load that is still waiting. If it goes from 4 to 5, the
    // load that noted 4 fails isCurrentList, shows no error and leaves the loading flag to load 5.
    ++listGeneration_;
    setIsLoading(true);
    return ListRequest{listGeneration_, showsClosed_, currentOwner_};
}

void SupportModel::keepReadMarks(std::vector<OrreryCore::SupportTicket>& rows) const {
    for (OrreryCore::SupportTicket& row : rows) {
        const auto marked = readThrough_.find(row.id);
        // With a mark of 9, a row whose last sequence is 9 turns read, while one at 10 holds a
        // newer message and stays unread.
        if (row.unread && marked != readThrough_.end() && row.lastSequence <= marked->second) row.unread = false;
    }
}

bool SupportModel::isCurrentList(const ListRequest& request) const {
    // The filter is compared on its own because setShowsClosed does not raise the counter. The
    // owner is read live through accountKey, since currentOwner_ changes only when syncOwner runs.
    return listGeneration_ == request.generation && showsClosed_ == request.closed && accountKey() == request.owner;
}

bool SupportModel::notificationBindingFits() const {
    if (!notificationBinding_ || notificationBinding_->owner != accountKey()) return false;
    const SupportCredential& made = notificationBinding_->credential;
    // A guest's binding fits while nobody is signed in. An account's must carry the token in use
    // now, so a new session for the same account needs a new registration.
    if (made.isGuest()) return !sessionToken().has_value();
    return context_->supportSessionToken() == made.token();
}

QCoro::Task<> SupportModel::refresh() {
    auto self = shared_from_this();
    // Has to run before beginListLoad, which copies currentOwner_ into the request. With an
    // outdated owner there, isCurrentList would refuse the page.
    syncOwner();
    const ListRequest request = beginListLoad();

    std::optional<SupportPage> page;
    std::exception_ptr failure;
    try {
        SupportCredential made = co_await credential();
        const OrreryTransport::OrreryClient client = context_->supportClient();
        try {
            std::stop_token stop;
            const SupportCapabilities limits = co_await client.supportCapabilities(std::move(stop));
            // Kept even when this load is superseded: the limits are the service's, not the owner's.
            setCapabilities(limits);
        } catch (...) {
            // The old limits, or the built-in ones, stay in force.
        }
        std::optional<std::string> status = request.closed ? "closed" : "active";
        std::optional<std::string> cursor;
        std::stop_token stop;
        page = co_await client.supportTickets(std::move(status), std::move(cursor), std::move(made), std::move(stop));
    } catch (...) {
        // A catch block cannot contain co_await, so the failure is kept and dealt with after the
        // block.
        failure = std::current_exception();
    }

    if (failure) {
        if (listGeneration_ == request.generation) showListFailure(failure);
    } else if (!isCurrentList(request)) {
        // The page is dropped. If the account changed during the wait, this clears the former
        // owner's state; after a mere filter change it does nothing.
        syncOwner();
    } else {
        keepReadMarks(page->rows);
        setTickets(std::move(page->rows));
        setNextCursor(std::move(page->next));
        setListError(std::nullopt);
        if (diagnostics_) {
            std::shared_ptr<DiagnosticSupportModel> diagnostics = diagnostics_;
            co_await diagnostics->refresh();
        }
        co_await retireForeignSubscription();
        if (notificationToken_ && defaults_->boolValue(notificationsEnabledKey()) == true &&
            !notificationBindingFits()) {
            std::exception_ptr renewal;
            try {
                // Copied before the wait, because a new device token may replace
                // notificationToken_ while the registration runs.
                std::string data = notificationToken_->data;
                std::string environment = notificationToken_->environment;
                co_await registerNotificationToken(std::move(data), std::move(environment));
            } catch (...) {
                renewal = std::current_exception();
            }
            if (renewal) showListFailure(renewal);
        }
    }
    if (listGeneration_ == request.generation) setIsLoading(false);
}

QCoro::Task<> SupportModel::loadMore() {
    auto self = shared_from_this();
    syncOwner();
    // Tested before beginListLoad, which sets the loading flag itself. No cursor means that there
    // is no further page to ask for.
    if (isLoading_ || !nextCursor_) co_return;
    std::optional<std::string> cursor = nextCursor_;
    const ListRequest request = beginListLoad();

    std::optional<SupportPage> page;
    std::exception_ptr failure;
    try {
        SupportCredential made = co_await credential();
        const OrreryTransport::OrreryClient client = context_->supportClient();
        std::optional<std::string> status = request.closed ? "closed" : "active";
        std::stop_token stop;
        page = co_await client.supportTickets(std::move(status), std::move(cursor), std::move(made), std::move(stop));
    } catch (...) {
        failure = std::current_exception();
    }

    if (failure) {
        if (listGeneration_ == request.generation) showListFailure(failure);
    } else if (isCurrentList(request)) {
        keepReadMarks(page->rows);
        std::set<std::string> listed;
        for (const OrreryCore::SupportTicket& ticket : tickets_) listed.insert(ticket.id);
        // The longer list is built in a copy: setTickets compares it with tickets_, and rows
        // appended in place would look unchanged and send no signal.
        std::vector<OrreryCore::SupportTicket> longer = tickets_;
        for (OrreryCore::SupportTicket& row : page->rows) {
            // insert reports whether the identifier was new. With a and b listed, a page of b and
            // c adds only c, and a ticket repeated within the page is added once.
            if (listed.insert(row.id).second) longer.push_back(std::move(row));
        }
        setTickets(std::move(longer));
        setNextCursor(std::move(page->next));
    } else {
        syncOwner();
    }
    if (listGeneration_ == request.generation) setIsLoading(false);
}

}  // namespace OrreryAccount
