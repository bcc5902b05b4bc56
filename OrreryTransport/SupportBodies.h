#pragma once
// The request bodies and small answers of the support endpoints, known only to the client.
// Every key of a body is always written (an empty list as []); every key of a receipt is
// required, so an answer missing one or carrying it as another kind is unreadable.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrreryCore/SupportModels.h"
#include "RavuzUzov/Base/JsonFwd.h"

namespace OrreryTransport::SupportWire {

struct GuestBody {
    std::string token;
};

struct ClaimBody {
    std::string operationID;
};

struct SubscriptionBody {
    std::string id;
    std::string token;
    std::string environment;
};

struct TicketBody {
    std::string subject;
    std::string body;
    std::string operationID;
    std::string deviceID;
};

struct ReplyBody {
    std::string body;
    std::vector<std::string> attachmentIDs;
    std::string operationID;
    bool reopen = false;
};

struct CloseBody {
    std::int64_t version = 0;
    std::string operationID;
};

struct ReadBody {
    std::int64_t sequence = 0;
};

struct AttachmentBody {
    std::string name;
    std::int64_t bytes = 0;
    std::string contentType;
    std::string operationID;
};

// The object with no keys, {}.
struct NoFields {};

// {"id": text}: a registered guest or subscription; read, then dropped.
struct IDReceipt {
    std::string id;
};

// {"claimed": integer}: how many tickets moved to the account.
struct ClaimReceipt {
    std::int64_t claimed = 0;
};

RavuzUzov::Json::Value toJson(const GuestBody& value);
RavuzUzov::Json::Value toJson(const ClaimBody& value);
RavuzUzov::Json::Value toJson(const SubscriptionBody& value);
RavuzUzov::Json::Value toJson(const TicketBody& value);
RavuzUzov::Json::Value toJson(const ReplyBody& value);
RavuzUzov::Json::Value toJson(const CloseBody& value);
RavuzUzov::Json::Value toJson(const ReadBody& value);
RavuzUzov::Json::Value toJson(const AttachmentBody& value);
RavuzUzov::Json::Value toJson(const NoFields& value);
void fromJson(const RavuzUzov::Json::Reader& reader, IDReceipt& out);
void fromJson(const RavuzUzov::Json::Reader& reader, ClaimReceipt& out);

}  // namespace OrreryTransport::SupportWire

namespace OrreryTransport {

template <class T>
std::optional<T> decodeAnswerBody(std::string_view body);

extern template std::optional<SupportWire::IDReceipt> decodeAnswerBody<SupportWire::IDReceipt>(std::string_view);
extern template std::optional<SupportWire::ClaimReceipt> decodeAnswerBody<SupportWire::ClaimReceipt>(std::string_view);
extern template std::optional<OrreryCore::SupportCapabilities>
    decodeAnswerBody<OrreryCore::SupportCapabilities>(std::string_view);
extern template std::optional<OrreryCore::SupportPage> decodeAnswerBody<OrreryCore::SupportPage>(std::string_view);
extern template std::optional<OrreryCore::SupportDetail> decodeAnswerBody<OrreryCore::SupportDetail>(std::string_view);
extern template std::optional<OrreryCore::SupportMessagePage>
    decodeAnswerBody<OrreryCore::SupportMessagePage>(std::string_view);
extern template std::optional<OrreryCore::SupportUpload> decodeAnswerBody<OrreryCore::SupportUpload>(std::string_view);
extern template std::optional<OrreryCore::SupportFile> decodeAnswerBody<OrreryCore::SupportFile>(std::string_view);

}  // namespace OrreryTransport
