#pragma once
// The one error the profile session lets out. Below the session the store, the rules, the
// decoders, the file system and the grown-up checks each throw their own typed error; the
// interface should not have to know them all, so the session sorts each into a kind here,
// once, and the interface decides on the kind alone: which sentence a child sees and
// whether a command is kept to be sent again. The cause itself stays reachable for the
// rare caller (and test) that needs its exact case.
//
// Kinds are added when a new source of failure needs its own handling above the session
// (the sync transport and the account, next); every cause not sorted otherwise is `failed`.

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "OrreryCore/SafeLoggable.h"

namespace RacerStorage {

struct SessionError : std::exception, OrreryCore::SafeLoggable {
    enum class Kind {
        refused,                // the rules or the store refused the request as it was sent
        conflictRequiresAdult,  // the racer's saves diverged: a grown-up chooses one first
        staleRevision,          // the racer changed, or is not the one the request was made for
        restrictedChoice,       // a grown-up no longer allows the practice selection asked for
        notAuthorized,          // the grown-up grant does not cover the operation
        storeInUse,             // another writer holds the save open
        failed,                 // the store could not finish; the request itself is not at fault
    };

    // Sorts `cause`; a cause that is a SessionError already comes back as it is.
    static SessionError from(std::exception_ptr cause);
    template <class Cause>
    static SessionError from(Cause cause) {
        return from(std::make_exception_ptr(std::move(cause)));
    }
    // Sorts the exception being handled; only inside a catch block.
    static SessionError fromCurrentException() { return from(std::current_exception()); }

    // Whether a request may be sent again as it is: false for every refusal of the request
    // itself (sending it again would be refused again), true when its outcome is unknown
    // or the cause may pass (a store in use, closed, damaged or failing to write).
    static bool isRetryable(Kind kind);
    // The kind's name, e.g. "storeInUse".
    static std::string_view caseName(Kind kind);

    // The cause as its own type, when it is one.
    template <class Cause>
    std::optional<Cause> causeAs() const {
        if (!cause) return std::nullopt;
        try {
            std::rethrow_exception(cause);
        } catch (const Cause& typed) {
            return typed;
        } catch (...) {
        }
        return std::nullopt;
    }

    // The cause's own log-safe text, so a log line reads as it would for the cause itself.
    std::string safeDescription() const override { return safeText_; }
    // The cause's text (`causeText`).
    const char* what() const noexcept override { return causeText.c_str(); }

    // Same kind and the same text of the cause.
    friend bool operator==(const SessionError& a, const SessionError& b) {
        return a.kind == b.kind && a.retryable == b.retryable && a.causeText == b.causeText;
    }

    Kind kind = Kind::failed;
    bool retryable = true;
    std::string causeText;  // the cause's what(); a fixed text for a cause that is no std::exception
    std::exception_ptr cause;

private:
    SessionError(Kind kind, std::string causeText, std::string safeText, std::exception_ptr cause);
    std::string safeText_;
};

}  // namespace RacerStorage
