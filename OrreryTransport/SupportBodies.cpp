/*
 * Translates the support endpoints' request structs into JSON objects, and reads two small answers
 * back from JSON. The conversions are overloads chosen by the struct's type, so generic code can
 * convert a body without naming its kind. The keys spelled here are the wire format and have to
 * match what the server expects, whatever the C++ fields are called.
 */
#include "OrreryTransport/SupportBodies.h"

#include "RavuzUzov/Base/Json.h"

namespace OrreryTransport::SupportWire {

namespace Json = RavuzUzov::Json;

Json::Value toJson(const GuestBody& value) { return Json::ObjectWriter().put("token", value.token).take(); }

Json::Value toJson(const ClaimBody& value) {
    return Json::ObjectWriter().put("operationID", value.operationID).take();
}

Json::Value toJson(const SubscriptionBody& value) {
    return Json::ObjectWriter()
        .put("id", value.id)
        .put("token", value.token)
        .put("environment", value.environment)
        .take();
}

Json::Value toJson(const TicketBody& value) {
    return Json::ObjectWriter()
        .put("subject", value.subject)
        .put("body", value.body)
        .put("operationID", value.operationID)
        .put("deviceID", value.deviceID)
        .take();
}

Json::Value toJson(const ReplyBody& value) {
    return Json::ObjectWriter()
        .put("body", value.body)
        .put("attachmentIDs", value.attachmentIDs)
        .put("operationID", value.operationID)
        .put("reopen", value.reopen)
        .take();
}

// One shape serves both closing and reopening; the endpoint's path tells them apart.
Json::Value toJson(const CloseBody& value) {
    return Json::ObjectWriter().put("version", value.version).put("operationID", value.operationID).take();
}

Json::Value toJson(const ReadBody& value) { return Json::ObjectWriter().put("sequence", value.sequence).take(); }

// Describes a file only: "bytes" is its size as a number, and the contents travel separately as
// raw parts.
Json::Value toJson(const AttachmentBody& value) {
    return Json::ObjectWriter()
        .put("name", value.name)
        .put("bytes", value.bytes)
        .put("contentType", value.contentType)
        .put("operationID", value.operationID)
        .take();
}

// An explicit empty object, so that the body is {} rather than a null value.
Json::Value toJson(const NoFields&) { return Json::Value::object(); }

void fromJson(const Json::Reader& reader, IDReceipt& out) { out.id = reader.get<std::string>("id"); }

void fromJson(const Json::Reader& reader, ClaimReceipt& out) { out.claimed = reader.get<std::int64_t>("claimed"); }

}  // namespace OrreryTransport::SupportWire
