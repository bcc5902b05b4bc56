/*
 * Turns a refused support call into an error value that can explain itself to the user and to the
 * log. fromRefusal() takes the reason out of the answer's body and hands it to the constructor,
 * which drops it unless checkedReason() accepts it. What is left drives the rest: sentence() looks
 * the reason up in the table and falls back to the status, description() and what() pass that
 * sentence on, and ticketChanged() applies its own short list of reasons.
 */
#include "OrreryCore/SupportServiceError.h"

#include <utility>

#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {

namespace {

constexpr const char* ticketChangedSentence = "This ticket changed. Review the latest messages and try again.";
constexpr const char* fileGoneSentence = "This file is no longer available. Remove it and add it again.";

// A reason that fails is dropped whole, not trimmed, and the status then speaks alone: a 409 with
// "v2_conflict" fails on the digit and is treated like a 409 with no reason.
std::optional<std::string> checkedReason(std::optional<std::string> reason) {
    if (!reason || reason->size() > 64) return std::nullopt;
    for (const char c : *reason) {
        if (!((c >= 'a' && c <= 'z') || c == '_')) return std::nullopt;
    }
    return reason;
}

struct ReasonSentence {
    std::string_view reason;
    const char* sentence;
};

// Compared in this order; the first match decides.
constexpr ReasonSentence reasonSentences[] = {
    {"version_conflict", ticketChangedSentence},
    {"ticket_closed", ticketChangedSentence},
    {"operation_conflict", ticketChangedSentence},
    {"attachment_unavailable", fileGoneSentence},
    {"attachment_changed", fileGoneSentence},
    {"part_conflict", "A file did not upload completely. Remove it and add it again."},
    {"upload_incomplete", "A file did not upload completely. Remove it and add it again."},
    {"upload_length", "A file did not upload completely. Remove it and add it again."},
    {"file_too_large", "This file is larger than Support accepts. Remove it and try again."},
    {"reply_too_large", "These files are larger than Support accepts in one reply. Remove some files and try again."},
    {"ticket_storage_full", "This ticket has no room for more files. Remove some files, or start a new ticket."},
    {"invalid_text", "Remove control characters from the subject and message."},
    {"empty_message", "Write a message or add a file."},
    {"fresh_signin_required", "Sign in with Apple again to see your tickets."},
    {"support_unavailable", "Support is not accepting new tickets or files right now. Try again later."},
};

}  // namespace

SupportServiceError::SupportServiceError(std::int64_t status, std::optional<std::string> reason, bool guest)
    : status(status), reason(checkedReason(std::move(reason))), guest(guest) {}

SupportServiceError SupportServiceError::fromRefusal(std::int64_t status, std::string_view body, bool guest) {
    std::optional<std::string> reason;
    // Only a decoding failure is absorbed here; another exception, such as one for lack of memory,
    // reaches the caller.
    try {
        const auto root = RavuzUzov::Json::parse(body);
        if (root.is_object()) {
            const auto member = root.find("reason");
            if (member != root.end() && member->is_string()) reason = member->get<std::string>();
        }
    } catch (const RavuzUzov::Json::DecodeError&) {
        // A refusal whose body cannot be read is still a refusal, only without a reason.
    }
    return SupportServiceError(status, std::move(reason), guest);
}

// Gives back string literals, so the pointer from what() stays valid after the error is gone, and
// nothing here allocates.
const char* SupportServiceError::sentence() const noexcept {
    if (reason) {
        for (const auto& entry : reasonSentences) {
            if (*reason == entry.reason) return entry.sentence;
        }
    }
    if (status == 401) {
        return guest ? "Support no longer recognizes this installation. Sign in with Apple to see tickets moved to your account."
                     : "Your sign-in expired. Sign in with Apple again.";
    }
    if (status == 404) return "This ticket or file is no longer available.";
    // A 409 with a reason that is not in the table skips this and ends at the last sentence, since
    // the conflict need not be about the ticket.
    if (status == 409 && !reason) return ticketChangedSentence;
    if (status == 410) return fileGoneSentence;
    if (status == 413) return "These files are larger than Support accepts.";
    if (status == 429) return "Too many requests. Wait a little and try again.";
    if (status >= 500) return "Support is not available right now. Try again later.";
    return "Support could not accept this request. Try again, or update the app.";
}

std::string SupportServiceError::description() const { return sentence(); }

const char* SupportServiceError::what() const noexcept { return sentence(); }

std::string SupportServiceError::safeDescription() const {
    // The reason has passed its check, so it is a short code and never free text.
    std::string text = "SupportServiceError(" + std::to_string(status);
    if (reason) text += " " + *reason;
    if (guest) text += " guest";
    return text + ")";
}

// With a reason present the status no longer counts: a 409 with "part_conflict" gives false. The
// three codes are the table rows that carry ticketChangedSentence, so the two lists have to change
// together.
bool SupportServiceError::ticketChanged() const {
    if (!reason) return status == 409;
    return *reason == "version_conflict" || *reason == "ticket_closed" || *reason == "operation_conflict";
}

}  // namespace OrreryCore
