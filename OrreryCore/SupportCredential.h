#pragma once
// Whom a support call is made for: the signed-in account, or this installation's guest
// identity. Either carries its token. Like StoredAccount the credential has no printable
// or loggable form, so no log line can carry the token.

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace OrreryCore {

class SupportCredential {
public:
    enum class Kind { account, guest };

    static SupportCredential account(std::string token) { return SupportCredential(Kind::account, std::move(token)); }
    static SupportCredential guest(std::string token) { return SupportCredential(Kind::guest, std::move(token)); }

    Kind kind() const { return kind_; }
    bool isGuest() const { return kind_ == Kind::guest; }
    const std::string& token() const { return token_; }

    // The token that follows "Bearer " in the "Authorization" field; none for a guest.
    std::optional<std::string> bearer() const {
        if (kind_ == Kind::account) return token_;
        return std::nullopt;
    }

    // The extra header fields of a request: "X-Orrery-Support-Guest" for a guest, none for
    // an account (which goes in "Authorization").
    std::map<std::string, std::string> headers() const {
        if (kind_ == Kind::guest) return {{"X-Orrery-Support-Guest", token_}};
        return {};
    }

    friend bool operator==(const SupportCredential&, const SupportCredential&) = default;

private:
    SupportCredential(Kind kind, std::string token) : kind_(kind), token_(std::move(token)) {}

    Kind kind_;
    std::string token_;
};

}  // namespace OrreryCore
