#pragma once
// The request frame every support call shares (the member templates of OrreryClient that
// the support endpoints and their tests instantiate). The endpoints are in SupportClient.cpp.

#include <utility>

#include "OrreryTransport/OrreryClient.h"
#include "OrreryTransport/SupportBodies.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryTransport {

template <class T>
QCoro::Task<T> OrreryClient::performSupportRequest(std::string path, std::vector<QueryItem> query,
                                                   std::string method, std::optional<SupportCredential> credential,
                                                   std::stop_token stop) const {
    OrreryRequest request = makeSupportRequest(std::move(path), std::move(query), std::move(method), credential, {});
    return supportDecodedWith<T>(*this, std::move(request), std::move(credential), std::move(stop));
}

template <class T, class Body>
QCoro::Task<T> OrreryClient::performSupportRequest(std::string path, std::string method,
                                                   std::optional<SupportCredential> credential,
                                                   SupportHeaders extraHeaders, const Body& body,
                                                   std::stop_token stop) const {
    OrreryRequest request = makeSupportRequest(std::move(path), {}, std::move(method), credential, extraHeaders);
    // Encoded before anything is sent: a body that cannot be encoded throws here.
    setJSONBody(request, RavuzUzov::Json::dump(RavuzUzov::Json::encode(body)));
    return supportDecodedWith<T>(*this, std::move(request), std::move(credential), std::move(stop));
}

template <class T>
QCoro::Task<T> OrreryClient::supportDecodedWith(OrreryClient client, OrreryRequest request,
                                                std::optional<SupportCredential> credential, std::stop_token stop) {
    const TransportResponse response = co_await client.answer(request, std::nullopt, stop);
    requireSupportSuccess(response, request, credential);
    co_return decode<T>(response, request);
}

}  // namespace OrreryTransport
