/*
 * Turns the client's request records into JSON objects and reads answer bodies back into typed
 * records. The toJson functions fix the key names sent to the service, and the fromJson functions
 * fix the keys expected back. All reading goes through decodeAnswerBody, which parses the text,
 * converts it to the asked type and turns the codec's exceptions into an empty optional, so a
 * caller gets a whole record or none.
 */
#include "OrreryTransport/AnswerModels.h"

#include "OrreryTransport/SupportBodies.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryTransport {

namespace Json = RavuzUzov::Json;

// Looks at nothing, so a number, a list or an object all read as Empty. Text that is not JSON
// still fails earlier, in the parse.
void fromJson(const Json::Reader&, Empty&) {}

void fromJson(const Json::Reader& reader, AppsBody& out) {
    out.apps = reader.get<std::vector<OrreryCore::PromotedApp>>("apps");
}

Json::Value toJson(const AppsBody& value) { return Json::ObjectWriter().put("apps", value.apps).take(); }

void fromJson(const Json::Reader& reader, AppleStartResponse& out) {
    // The field is decoded as a URL and stored as that URL's text, so a string that does not
    // decode fails the whole answer.
    out.authorizationURL = OrreryCore::decodeUrl(reader.field("authorizationURL")).text();
}

Json::Value toJson(const CheckInBody& value) {
    return Json::ObjectWriter()
        .put("deviceID", value.deviceID)
        .put("model", value.model)
        .put("osVersion", value.osVersion)
        .put("locale", value.locale)
        .take();
}

// The size in bytes is the same number the later upload sends as its Content-Length. Email and
// description are written with put, so their keys are there even when the strings are empty.
Json::Value toJson(const DiagnosticBody& value) {
    return Json::ObjectWriter()
        .put("deviceID", value.deviceID)
        .put("model", value.model)
        .put("osVersion", value.osVersion)
        .put("description", value.description)
        .put("email", value.email)
        .put("bytes", value.bytes)
        .putOptional("category", value.category)
        .take();
}

void fromJson(const Json::Reader& reader, DiagnosticTicket& out) {
    out.id = reader.get<std::string>("id");
    out.reference = reader.get<std::string>("reference");
    out.uploadToken = reader.get<std::string>("uploadToken");
}

// Without an authorizationCode its key is left out, while the other five keys are written in every
// sign-in.
Json::Value toJson(const SignInBody& value) {
    return Json::ObjectWriter()
        .put("identityToken", value.identityToken)
        .put("nonce", value.nonce)
        .put("sessionToken", value.sessionToken)
        .put("deviceID", value.deviceID)
        .put("name", value.name)
        .putOptional("authorizationCode", value.authorizationCode)
        .take();
}

// Only the hash of the verifier goes out here; the verifier itself belongs to AppleCompleteBody.
Json::Value toJson(const AppleStartBody& value) {
    return Json::ObjectWriter()
        .put("state", value.state)
        .put("nonceHash", value.nonceHash)
        .put("verifierHash", value.verifierHash)
        .put("deviceID", value.deviceID)
        .take();
}

Json::Value toJson(const AppleCompleteBody& value) {
    return Json::ObjectWriter()
        .put("state", value.state)
        .put("ticket", value.ticket)
        .put("verifier", value.verifier)
        .put("sessionToken", value.sessionToken)
        .take();
}

Json::Value toJson(const TapBody& value) { return Json::ObjectWriter().put("destination", value.destination).take(); }

template <class T>
std::optional<T> decodeAnswerBody(std::string_view body) {
    if constexpr (std::is_same_v<T, Empty>) {
        // Must come before the parse, because empty text is not valid JSON and would be refused. A
        // body of one space is not empty and does go to the parser.
        if (body.empty()) return Empty{};
    }
    try {
        // The support desk's answers hold whole conversations: they are read straight from
        // the text, with the same values and refusals as through the tree.
        if constexpr (OrreryCore::isSupportWireRecord<T>) return OrreryCore::decodeSupportText<T>(body);
        // The tree is a named local so that it outlives the Reader working over it.
        const Json::Value root = Json::parse(body);
        return Json::Reader(root).as<T>();
    } catch (const Json::DecodeError&) {
        // The handlers cover the ways a body can be unreadable. Other exceptions, such as
        // std::bad_alloc, pass on to the caller.
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    } catch (const std::out_of_range&) {
        // Not the same type as nlohmann's own out_of_range, which the json::exception handler
        // takes, so both handlers are needed.
        return std::nullopt;
    }
}

// The template's body is visible only in this source file, so an answer type without a line here
// compiles elsewhere but fails to link.
template std::optional<Empty> decodeAnswerBody<Empty>(std::string_view);
template std::optional<AppsBody> decodeAnswerBody<AppsBody>(std::string_view);
template std::optional<AppleStartResponse> decodeAnswerBody<AppleStartResponse>(std::string_view);
template std::optional<OrreryCore::ServiceStatus> decodeAnswerBody<OrreryCore::ServiceStatus>(std::string_view);
template std::optional<OrreryCore::CheckInResponse> decodeAnswerBody<OrreryCore::CheckInResponse>(std::string_view);
template std::optional<OrreryCore::AccountSummary> decodeAnswerBody<OrreryCore::AccountSummary>(std::string_view);
template std::optional<OrreryCore::AppleWebSignInResult>
    decodeAnswerBody<OrreryCore::AppleWebSignInResult>(std::string_view);
template std::optional<DiagnosticTicket> decodeAnswerBody<DiagnosticTicket>(std::string_view);
template std::optional<OrreryCore::DiagnosticReceipt> decodeAnswerBody<OrreryCore::DiagnosticReceipt>(std::string_view);
template std::optional<SupportWire::IDReceipt> decodeAnswerBody<SupportWire::IDReceipt>(std::string_view);
template std::optional<SupportWire::ClaimReceipt> decodeAnswerBody<SupportWire::ClaimReceipt>(std::string_view);
template std::optional<OrreryCore::SupportCapabilities>
    decodeAnswerBody<OrreryCore::SupportCapabilities>(std::string_view);
template std::optional<OrreryCore::SupportPage> decodeAnswerBody<OrreryCore::SupportPage>(std::string_view);
template std::optional<OrreryCore::SupportDetail> decodeAnswerBody<OrreryCore::SupportDetail>(std::string_view);
template std::optional<OrreryCore::SupportMessagePage>
    decodeAnswerBody<OrreryCore::SupportMessagePage>(std::string_view);
template std::optional<OrreryCore::SupportUpload> decodeAnswerBody<OrreryCore::SupportUpload>(std::string_view);
template std::optional<OrreryCore::SupportFile> decodeAnswerBody<OrreryCore::SupportFile>(std::string_view);

}  // namespace OrreryTransport
