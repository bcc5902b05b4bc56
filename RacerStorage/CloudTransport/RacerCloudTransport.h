#pragma once
// What the sync controller sees of a cloud transport, and what a transport reports back to
// it. Everything runs on the main thread; the asynchronous operations are coroutines.

#include <memory>

#include <qcoro/qcorotask.h>

#include "RacerStorage/Cloud/CloudSyncFailure.h"
#include "RacerStorage/CloudSync/CloudSyncCore.h"

namespace RacerStorage {

// The transport's receiver (the sync controller). None of the four fails.
class RacerCloudTransportEvents {
public:
    virtual ~RacerCloudTransportEvents() = default;
    // The engine began to fetch or to send.
    virtual void transportDidBegin() = 0;
    // Fetched or acknowledged changes were taken in.
    virtual void transportDidFetch(const CloudFetchOutcome& outcome) = 0;
    virtual void transportDidFail(const CloudSyncFailure& failure) = 0;
    // The signed-in account is no longer the store's; told at most once per transport.
    virtual void transportAccountDidChange() = 0;
};

class RacerCloudTransport {
public:
    virtual ~RacerCloudTransport() = default;

    virtual CloudSyncCore& core() = 0;
    // The receiver is held weakly: a transport never keeps its owner alive.
    virtual std::shared_ptr<RacerCloudTransportEvents> events() const = 0;
    virtual void setEvents(std::weak_ptr<RacerCloudTransportEvents> events) = 0;

    virtual QCoro::Task<> start() = 0;
    virtual QCoro::Task<> fetchChanges() = 0;
    virtual QCoro::Task<> sendChanges() = 0;
    // Makes everything the store owes the server pending in the engine; never fails and
    // does nothing on a transport that is not running.
    virtual void enqueue() = 0;
    // Ends the transport for good; never fails.
    virtual QCoro::Task<> stop() = 0;
    // At quit, when no stop will finish: removes the files the transport keeps for its sends
    // and downloads, so none stays behind. The transport is not used again.
    virtual void discardFiles() noexcept {}
};

}  // namespace RacerStorage
