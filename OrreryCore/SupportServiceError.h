#pragma once
// A support call the service refused: its HTTP status, the service's reason code when it
// sent a well-formed one, and whether the call was made as a guest. It picks the one
// sentence the support screens show and a log text that holds no token and no free text.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "OrreryCore/SafeLoggable.h"

namespace OrreryCore {

struct SupportServiceError : std::exception, SafeLoggable {
    // A reason survives only with 0 to 64 characters, each "a"–"z" or "_"; any other is
    // dropped. The empty reason passes, and differs from no reason.
    SupportServiceError(std::int64_t status, std::optional<std::string> reason, bool guest);

    // The error of a refused answer: `body` is read leniently as {"reason": text}. An empty
    // body, one that is not a JSON object, or a reason that is not a text gives no reason.
    static SupportServiceError fromRefusal(std::int64_t status, std::string_view body, bool guest);

    std::int64_t status;
    std::optional<std::string> reason;
    bool guest;

    // The sentence for the user, chosen by the reason first and then the status; never empty.
    std::string description() const;
    // "SupportServiceError(409 version_conflict)", "SupportServiceError(401 guest)".
    std::string safeDescription() const override;
    const char* what() const noexcept override;

    // The refusal says the ticket changed under the caller (closing and reopening).
    bool ticketChanged() const;

    friend bool operator==(const SupportServiceError& a, const SupportServiceError& b) {
        return a.status == b.status && a.reason == b.reason && a.guest == b.guest;
    }

private:
    const char* sentence() const noexcept;
};

}  // namespace OrreryCore
