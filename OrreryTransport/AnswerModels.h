#pragma once
// The request bodies the client sends and the answer records of its own, with the one
// rule every answer body is read by: strict JSON through the shared codec, unknown keys
// ignored, anything else unreadable.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrreryCore/AccountModels.h"
#include "OrreryCore/PromotedApp.h"
#include "OrreryCore/Url.h"
#include "RavuzUzov/Base/JsonFwd.h"

namespace OrreryTransport {

// An answer whose content does not matter: any JSON value reads as it.
struct Empty {
    friend bool operator==(const Empty&, const Empty&) = default;
};

// The app catalogue: `apps`, required.
struct AppsBody {
    std::vector<OrreryCore::PromotedApp> apps;
    friend bool operator==(const AppsBody&, const AppsBody&) = default;
};

// The answer of the browser sign-in's start: the text of an absolute address (reading
// refuses any other), checked afterwards.
struct AppleStartResponse {
    std::string authorizationURL;
    friend bool operator==(const AppleStartResponse&, const AppleStartResponse&) = default;
};

struct CheckInBody {
    std::string deviceID;
    std::string model;
    std::string osVersion;
    std::string locale;
};

struct SignInBody {
    std::string identityToken;
    std::string nonce;
    std::string sessionToken;
    std::string deviceID;
    std::string name;  // always sent, empty when there is none
    std::optional<std::string> authorizationCode;
};

struct AppleStartBody {
    std::string state;
    std::string nonceHash;
    std::string verifierHash;
    std::string deviceID;
};

struct AppleCompleteBody {
    std::string state;
    std::string ticket;
    std::string verifier;
    std::string sessionToken;
};

struct TapBody {
    OrreryCore::OurAppDestination destination;
};

// The announcement of a diagnostics report; `category` is left out when there is none.
struct DiagnosticBody {
    std::string deviceID;
    std::string model;
    std::string osVersion;
    std::string description;
    std::string email;
    std::uint64_t bytes = 0;
    std::optional<std::string> category;
};

// The answer to the announcement: the report's name, its reference and the token of the
// archive's upload. All three are required.
struct DiagnosticTicket {
    std::string id;
    std::string reference;
    std::string uploadToken;
    friend bool operator==(const DiagnosticTicket&, const DiagnosticTicket&) = default;
};

void fromJson(const RavuzUzov::Json::Reader& reader, Empty& out);
void fromJson(const RavuzUzov::Json::Reader& reader, AppsBody& out);
RavuzUzov::Json::Value toJson(const AppsBody& value);
void fromJson(const RavuzUzov::Json::Reader& reader, AppleStartResponse& out);
RavuzUzov::Json::Value toJson(const CheckInBody& value);
RavuzUzov::Json::Value toJson(const SignInBody& value);
RavuzUzov::Json::Value toJson(const AppleStartBody& value);
RavuzUzov::Json::Value toJson(const AppleCompleteBody& value);
RavuzUzov::Json::Value toJson(const TapBody& value);
RavuzUzov::Json::Value toJson(const DiagnosticBody& value);
void fromJson(const RavuzUzov::Json::Reader& reader, DiagnosticTicket& out);

// The answer body read as T; none when it is not JSON or not a T. For `Empty` alone an
// empty body is an answer too: a service that confirms with "204 No Content" has
// confirmed, and reading that as a failure would keep an account its owner deleted.
template <class T>
std::optional<T> decodeAnswerBody(std::string_view body);

extern template std::optional<Empty> decodeAnswerBody<Empty>(std::string_view);
extern template std::optional<AppsBody> decodeAnswerBody<AppsBody>(std::string_view);
extern template std::optional<AppleStartResponse> decodeAnswerBody<AppleStartResponse>(std::string_view);
extern template std::optional<OrreryCore::ServiceStatus> decodeAnswerBody<OrreryCore::ServiceStatus>(std::string_view);
extern template std::optional<OrreryCore::CheckInResponse> decodeAnswerBody<OrreryCore::CheckInResponse>(std::string_view);
extern template std::optional<OrreryCore::AccountSummary> decodeAnswerBody<OrreryCore::AccountSummary>(std::string_view);
extern template std::optional<OrreryCore::AppleWebSignInResult>
    decodeAnswerBody<OrreryCore::AppleWebSignInResult>(std::string_view);
extern template std::optional<DiagnosticTicket> decodeAnswerBody<DiagnosticTicket>(std::string_view);
extern template std::optional<OrreryCore::DiagnosticReceipt>
    decodeAnswerBody<OrreryCore::DiagnosticReceipt>(std::string_view);

}  // namespace OrreryTransport
