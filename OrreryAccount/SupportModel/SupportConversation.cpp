// The open conversation: loading a ticket with its messages, presenting it, telling the
// service how far the grown-up has read, paging back through older messages, closing and
// reopening the ticket, downloading its attachments, and the sentence of a failed action.
#include <algorithm>
#include <charconv>
#include <unordered_set>
#include <utility>

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryAccount/WorkerTask.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/PosixFiles.h"
#include "OrreryCore/SupportServiceError.h"
#include "OrreryCore/TemporaryFiles.h"
#include "RavuzUzov/Base/Uuid.h"

namespace OrreryAccount {

using OrreryCore::SupportDetail;
using OrreryCore::SupportMessage;
using OrreryCore::SupportMessagePage;
using OrreryCore::SupportTicket;
namespace PosixFiles = OrreryCore::PosixFiles;

namespace {

// Makes the name a retry can repeat: a random version 4 UUID with A to Z turned to lower case, so
// "3F-A" becomes "3f-a". Digits and hyphens pass unchanged.
std::string newOperationID() {
    std::string text = RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()).text();
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The bytes as one new owner-only file in a new folder of its own: written under a
// temporary name beside it and renamed into place, so the name never shows part of a file.
std::filesystem::path writeDownload(OrreryCore::FileSystem& files, const std::string& bytes, const std::string& name) {
    const std::filesystem::path folder =
        OrreryCore::TemporaryFiles::makeFolder("Support-download", std::nullopt, nullptr, &files);
    // The temporary name sits in the destination's own folder, so the rename below never crosses a
    // file system. `partial` must hold the created file's real name after the next call, because
    // both the rename and the clean-up use it.
    std::string partial = (folder / ".download-XXXXXX").string();
    int fd = files.createTemporary(partial);
    if (fd < 0) PosixFiles::throwErrno();
    try {
        if (files.setMode(fd, 0600) != 0) PosixFiles::throwErrno();
        PosixFiles::writeAll(files, fd, bytes.data(), bytes.size());
        const int closing = fd;
        // Given up before the close is checked. A close that fails still ends the use of the
        // descriptor, so the handler must not close the same number again, which another thread
        // may have been given by then.
        fd = -1;
        // A write error may only surface here, so the file gets its final name only after a close
        // that succeeded.
        if (files.close(closing) != 0) PosixFiles::throwErrno();
        const std::filesystem::path destination = folder / name;
        if (files.rename(partial, destination) != 0) PosixFiles::throwErrno();
        return destination;
    } catch (...) {
        if (fd >= 0) files.close(fd);
        files.unlink(partial);
        throw;
    }
}

}  // namespace

void SupportModel::setTicketError(std::optional<std::string> error) {
    if (error == ticketError_) return;
    ticketError_ = std::move(error);
    Q_EMIT ticketErrorChanged();
}

void SupportModel::setIsSending(bool sending) {
    if (sending == isSending_) return;
    isSending_ = sending;
    Q_EMIT isSendingChanged();
}

// Takes the answer unless another existing ticket is presented, and tells the caller which it was.
// With nothing presented, a new-ticket composer or the same ticket, the answer becomes the detail.
// False means the detail is untouched, so the caller must leave the message line alone too.
bool SupportModel::showAnswer(SupportDetail answer) {
    if (presented_ && !presented_->isNewTicket() && presented_->ticketID() != answer.ticket.id) return false;
    setDetail(std::move(answer));
    return true;
}

void SupportModel::showTicketFailure(const std::exception_ptr& error) {
    // A failure without a sentence leaves the present message as it is; it does not clear it.
    if (auto text = sentence(error)) setTicketError(std::move(text));
}

// The owner must match both the key read now and the one this model last adopted, so an account
// change that only one of them shows already counts as a change.
bool SupportModel::isCurrentOwner(const std::string& owner) const {
    return owner == accountKey() && owner == currentOwner_;
}

// MARK: - Loading

bool SupportModel::isNewer(const SupportDetail& shown, const SupportDetail& fetched) {
    // True when the shown detail is the newer one. The version decides first and the last sequence
    // only breaks a tie: shown version 5 against fetched version 4 is newer, and at equal versions
    // a shown last sequence of 12 beats a fetched 10. Full equality gives false, so the fetched
    // copy is taken.
    if (fetched.ticket.version != shown.ticket.version) return fetched.ticket.version < shown.ticket.version;
    return fetched.ticket.lastSequence < shown.ticket.lastSequence;
}

// Keeps the older messages already paged in when a reload brings only the recent ones. With 1 to
// 60 shown and 31 to 80 fetched, the bound is 31, so 1 to 30 are kept in front and the result runs
// from 1 to 80. The ticket itself is the fetched one.
SupportDetail SupportModel::merged(const SupportDetail& shown, SupportDetail fetched) {
    std::int64_t bound = 0;
    if (!fetched.messages.empty()) {
        bound = std::min_element(fetched.messages.begin(), fetched.messages.end(),
                                 [](const SupportMessage& a, const SupportMessage& b) { return a.sequence < b.sequence; })
                    ->sequence;
    }
    std::unordered_set<std::string_view> fetchedIDs;
    for (const SupportMessage& message : fetched.messages) fetchedIDs.insert(message.id);
    std::vector<SupportMessage> messages;
    for (const SupportMessage& message : shown.messages) {
        // Both tests are needed: the bound drops shown messages the fetched range replaces, and
        // the id test stops a message whose sequence differs between the two copies from appearing
        // twice.
        if (message.sequence < bound && !fetchedIDs.contains(message.id)) messages.push_back(message);
    }
    if (messages.empty()) return fetched;
    messages.reserve(messages.size() + fetched.messages.size());
    std::move(fetched.messages.begin(), fetched.messages.end(), std::back_inserter(messages));
    fetched.messages = std::move(messages);
    // The list now starts where the shown one did, so paging must go on from the shown cursor. The
    // fetched cursor would ask again for messages already listed.
    fetched.olderMessagesBefore = shown.olderMessagesBefore;
    return fetched;
}

// Reads the service's cursor as a whole signed number: "42" and "+42" give 42, "-5" gives -5. An
// empty text, a lone sign, "12a" or a number beyond 64 bits gives none, which loadOlderMessages
// treats as the end of paging.
std::optional<std::int64_t> SupportModel::messageCursor(const std::optional<std::string>& next) {
    if (!next) return std::nullopt;
    const std::string_view text = *next;
    // from_chars reads a minus sign but not a plus sign, so the sign is checked here and the
    // digits after it must be all there is.
    std::size_t digits = 0;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) digits = 1;
    if (digits == text.size()) return std::nullopt;
    if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Puts a page's unseen messages before the shown ones, in the page's order, and returns whether
// anything changed. A page with no new rows but another cursor still counts as a change, because
// the next request must start from there.
bool SupportModel::prependOlder(SupportDetail& shown, SupportMessagePage page) {
    std::unordered_set<std::string_view> shownIDs;
    shownIDs.reserve(shown.messages.size());
    for (const SupportMessage& message : shown.messages) shownIDs.insert(message.id);
    // Holds copies of the ids, not views: each accepted row is moved away in the loop, and a view
    // into it could dangle while later rows are compared.
    std::unordered_set<std::string> added;
    std::vector<SupportMessage> rows;
    for (SupportMessage& row : page.rows) {
        if (shownIDs.contains(row.id) || !added.insert(row.id).second) continue;
        rows.push_back(std::move(row));
    }
    const std::optional<std::int64_t> cursor = messageCursor(page.next);
    if (rows.empty() && cursor == shown.olderMessagesBefore) return false;
    shown.olderMessagesBefore = cursor;
    if (rows.empty()) return true;
    // The ids looked up above point into the shown messages, which move now.
    shownIDs.clear();
    rows.reserve(rows.size() + shown.messages.size());
    std::move(shown.messages.begin(), shown.messages.end(), std::back_inserter(rows));
    shown.messages = std::move(rows);
    return true;
}

// Loads one ticket and shows it, unless the account changed or a later load began while it waited.
// It returns none after an account change, and throws on failure even when a later load keeps the
// message from being shown.
QCoro::Task<std::optional<SupportTicket>> SupportModel::fetchTicket(std::string ticketID) {
    auto self = shared_from_this();
    syncOwner();
    // Each load takes the next number. If load 4 answers after load 5 has started, 4 no longer
    // equals the counter, so it may neither show its detail nor write a message.
    const std::int64_t generation = ++ticketGeneration_;
    const std::string owner = currentOwner_;

    std::optional<SupportDetail> fetched;
    std::exception_ptr failure;
    try {
        SupportCredential made = co_await credential();
        const OrreryTransport::OrreryClient client = context_->supportClient();
        std::string id = ticketID;
        std::stop_token stop;
        fetched = co_await client.supportTicket(std::move(id), std::move(made), std::move(stop));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (ticketGeneration_ == generation) showTicketFailure(failure);
        std::rethrow_exception(failure);
    }

    if (accountKey() != owner) {
        syncOwner();
        co_return std::nullopt;
    }
    // A later load has started: it alone changes what is shown.
    if (ticketGeneration_ != generation) co_return std::move(fetched->ticket);

    const bool sameTicket = detail_ && detail_->ticket.id == ticketID;
    // An answer older than what is shown, such as one overtaken by a close, is dropped and the
    // shown ticket is returned.
    if (sameTicket && isNewer(*detail_, *fetched)) co_return detail_->ticket;
    SupportDetail shown = sameTicket ? merged(*detail_, std::move(*fetched)) : std::move(*fetched);
    SupportTicket ticket = shown.ticket;
    setDetail(std::move(shown));
    setTicketError(std::nullopt);
    co_return ticket;
}

QCoro::Task<> SupportModel::openTicket(std::string ticketID) {
    auto self = shared_from_this();
    try {
        co_await fetchTicket(std::move(ticketID));
    } catch (...) {
        // Already in the conversation's message line.
    }
}

// Loads the ticket first and presents it only if that worked. True means the request is settled,
// which includes a ticket that is gone; false means it could not be shown.
QCoro::Task<bool> SupportModel::presentTicket(std::string ticketID) {
    auto self = shared_from_this();
    std::optional<SupportTicket> ticket;
    try {
        std::string id = ticketID;
        ticket = co_await fetchTicket(std::move(id));
    } catch (const OrreryCore::SupportServiceError& refusal) {
        // The ticket no longer exists: there is nothing left to show.
        co_return refusal.status == 404;
    } catch (...) {
        co_return false;
    }
    // No ticket comes back after an account change. The detail held now may stand in, but only if
    // its id is the one asked for.
    if (!ticket && detail_) ticket = detail_->ticket;
    if (!ticket || ticket->id != ticketID) co_return false;
    setPresented(SupportPresentation::ticket(std::move(ticketID)));
    co_return true;
}

QCoro::Task<> SupportModel::markDisplayedRead(std::string ticketID) {
    auto self = shared_from_this();
    if (!detail_ || detail_->ticket.id != ticketID) co_return;
    const std::string owner = currentOwner_;
    // Taken before any wait, so a message that arrives during the call is not reported as read.
    // Sequences 4, 7 and 6 give 7; no messages give 0.
    std::int64_t sequence = 0;
    if (!detail_->messages.empty()) {
        sequence = std::max_element(detail_->messages.begin(), detail_->messages.end(),
                                    [](const SupportMessage& a, const SupportMessage& b) { return a.sequence < b.sequence; })
                       ->sequence;
    }

    std::exception_ptr failure;
    try {
        SupportCredential made = co_await credential();
        const OrreryTransport::OrreryClient client = context_->supportClient();
        std::string id = ticketID;
        std::stop_token stop;
        co_await client.markSupportTicketRead(std::move(id), sequence, std::move(made), std::move(stop));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        showTicketFailure(failure);
        co_return;
    }
    // A list page the service made before this mark may still be on its way.
    if (isCurrentOwner(owner)) {
        std::int64_t& through = readThrough_[ticketID];
        // Never moves backwards: if a mark up to 9 is recorded and a slower one for 7 finishes
        // later, 9 stays.
        through = std::max(through, sequence);
    }
    const auto row = std::find_if(tickets_.begin(), tickets_.end(),
                                  [&](const SupportTicket& ticket) { return ticket.id == ticketID; });
    if (row == tickets_.end() || !row->unread) co_return;
    row->unread = false;
    Q_EMIT ticketsChanged();
}

QCoro::Task<> SupportModel::loadOlderMessages() {
    auto self = shared_from_this();
    if (!detail_ || !detail_->olderMessagesBefore) co_return;
    const std::string ticketID = detail_->ticket.id;
    const std::int64_t before = *detail_->olderMessagesBefore;

    std::optional<SupportMessagePage> page;
    std::string owner;
    std::exception_ptr failure;
    try {
        SupportCredential made = co_await credential();
        // Read once the credential is there and compared again after the page arrives, so one
        // account's messages are never added to another's conversation.
        owner = accountKey();
        const OrreryTransport::OrreryClient client = context_->supportClient();
        std::string id = ticketID;
        std::stop_token stop;
        page = co_await client.supportEvents(std::move(id), before, std::move(made), std::move(stop));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        showTicketFailure(failure);
        co_return;
    }
    if (accountKey() != owner) co_return;
    if (!detail_ || detail_->ticket.id != ticketID) co_return;
    // The detail may have been reloaded during the wait, so the page is merged into what is shown
    // now. Two overlapping calls that bring the same page change it once: the second finds every
    // id present and the cursor equal.
    if (prependOlder(*detail_, std::move(*page))) Q_EMIT detailChanged();
}

// MARK: - Closing, reopening and downloads

QCoro::Task<> SupportModel::setClosed(bool closed) {
    auto self = shared_from_this();
    if (!detail_ || isSending_) co_return;
    // A copy, because the detail may be replaced during the waits while the request must keep the
    // id and version the change was made on.
    const SupportTicket open = detail_->ticket;
    setIsSending(true);

    std::optional<SupportDetail> answer;
    std::string owner;
    std::exception_ptr failure;
    try {
        SupportCredential made = co_await credential();
        owner = accountKey();
        // Every retry of one change on one version names the same operation, so a close
        // whose answer was lost is not made twice.
        const bool sameChange = stateOperation_ && stateOperation_->ticketID == open.id &&
                                stateOperation_->version == open.version && stateOperation_->closed == closed;
        if (!sameChange) setStateOperation(StateOperation{open.id, open.version, closed, newOperationID()});
        const OrreryTransport::OrreryClient client = context_->supportClient();
        std::string id = open.id;
        std::string operationID = stateOperation_->id;
        std::stop_token stop;
        answer = co_await client.setSupportTicketClosed(std::move(id), closed, open.version, std::move(operationID),
                                                        std::move(made), std::move(stop));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        std::optional<std::string> failedTicket = open.id;
        // Awaited here and not in the handler above, since C++ allows no co_await inside a catch
        // block. If the ticket had changed, this reloads it, and the next attempt on the new
        // version gets a new operation identifier.
        co_await showFailure(failure, std::move(failedTicket), MessageField::ticketError);
        setIsSending(false);
        co_return;
    }
    if (accountKey() != owner) {
        syncOwner();
        setIsSending(false);
        co_return;
    }
    const bool shown = showAnswer(std::move(*answer));
    // The change is done even if its answer was not shown, so a later close or reopen must start
    // an operation of its own.
    setStateOperation(std::nullopt);
    // Another conversation's message line is its own.
    if (shown) setTicketError(std::nullopt);
    co_await refresh();
    setIsSending(false);
}

// Reduces an attachment's name to its last path part: "a/b/report.pdf//" gives "report.pdf". What
// leaves no usable file name, such as "/", ".." or more than 255 bytes, becomes "attachment".
std::string SupportModel::downloadName(std::string_view attachmentName) {
    std::string_view name = attachmentName;
    while (!name.empty() && name.back() == '/') name.remove_suffix(1);
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // A name the service chose must never reach outside the download's own folder.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos || name.size() > 255) {
        return "attachment";
    }
    return std::string(name);
}

QCoro::Task<std::filesystem::path> SupportModel::download(OrreryCore::SupportFile file) {
    auto self = shared_from_this();
    SupportCredential made = co_await credential();
    const std::string owner = accountKey();
    const OrreryTransport::OrreryClient client = context_->supportClient();
    // Taken before `file` is moved into the request below.
    std::string name = downloadName(file.name);
    std::stop_token stop;
    std::string bytes = co_await client.downloadSupportAttachment(std::move(file), std::move(made), std::move(stop));
    // Checked before anything is written, so bytes fetched for one account leave no file once
    // another is current.
    if (!isCurrentOwner(owner)) throw SupportFailure(SupportFailure::Case::accountChanged);
    // Off the window's thread: an attachment may be a hundred megabytes.
    std::function<std::filesystem::path()> write = [bytes = std::move(bytes), name = std::move(name), files = files_] {
        return writeDownload(*files, bytes, name);
    };
    co_return co_await onWorker<std::filesystem::path>(std::move(write));
}

QCoro::Task<> SupportModel::showFailure(std::exception_ptr failure, std::optional<std::string> ticketID,
                                        MessageField field) {
    auto self = shared_from_this();
    std::optional<std::string> text = sentence(failure);
    // A failure without a sentence ends here, without a reload.
    if (!text) co_return;
    bool changed = false;
    try {
        std::rethrow_exception(failure);
    } catch (const OrreryCore::SupportServiceError& refusal) {
        changed = refusal.ticketChanged();
    } catch (...) {
    }
    // The newer ticket is on screen before the sentence asks to review it.
    if (changed && ticketID && detail_ && detail_->ticket.id == *ticketID) {
        try {
            std::string reloading = *ticketID;
            co_await fetchTicket(std::move(reloading));
        } catch (...) {
        }
    }
    if (field == MessageField::ticketError) {
        // Set after the reload on purpose: a successful fetchTicket clears this line and a failed
        // one writes its own sentence, and either would replace the one that explains the failed
        // action.
        setTicketError(std::move(text));
    } else {
        setDraftError(std::move(text));
    }
}

}  // namespace OrreryAccount
