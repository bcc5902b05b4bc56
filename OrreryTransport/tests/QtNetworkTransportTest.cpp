#include <gtest/gtest.h>

#include <fstream>

#include <QDir>
#include <QTemporaryDir>

#include "ClientTestSupport.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"

namespace {

using namespace OrreryTransport;
using namespace OrreryTransportTests;
using OrreryStandIn::CannedAnswer;
using OrreryStandIn::Fault;

class QtNetworkTransportTest : public ::testing::Test {
protected:
    // The default of 5 seconds suits exchanges that should succeed; tests of stalls pass a shorter
    // limit and tests with large bodies a longer one.
    OrreryRequest request(std::string path, double timeout = 5.0) {
        OrreryRequest r;
        r.url = standIn.baseAddress() + path;
        r.method = "GET";
        r.timeoutSeconds = timeout;
        return r;
    }
    // Blocks until the exchange is over. A TransportFailure passes through to the caller, which is
    // why failing cases go through failureOf.
    TransportResponse send(OrreryRequest r, std::optional<std::filesystem::path> upload = std::nullopt,
                           std::stop_token stop = {}) {
        return await(transport.send(std::move(r), std::move(upload), stop));
    }
    // Returns the kind of the failure and leaves its detail text in lastDetail. If an answer
    // arrives after all, the test is marked as failed and a placeholder kind is returned.
    TransportFailure::Kind failureOf(OrreryRequest r, std::optional<std::filesystem::path> upload = std::nullopt) {
        try {
            const auto answer = send(std::move(r), std::move(upload));
            ADD_FAILURE() << "answered " << answer.status << " with " << answer.body.size() << " bytes after "
                          << standIn.requests().size() << " requests";
            return TransportFailure::Kind::other;
        } catch (const TransportFailure& failure) {
            lastDetail = failure.detail;
            return failure.kind;
        }
    }
    // Writes a file of exactly the given size in blocks of 64 KiB, shortening the last one: 1,024
    // bytes take a single short write, 10,485,760 bytes take 160 full blocks. The name contains
    // the size, so asking for the same size again overwrites the file.
    std::filesystem::path fileOf(std::size_t size) {
        const auto path = std::filesystem::path(folder.path().toStdString()) / ("upload-" + std::to_string(size));
        std::ofstream out(path, std::ios::binary);
        const std::string block(64 * 1024, 'z');
        for (std::size_t written = 0; written < size; written += block.size()) {
            out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - written)));
        }
        return path;
    }

    // Belongs to the latest failure seen by failureOf, so it has to be read before the next call.
    std::string lastDetail;
    QTemporaryDir folder;
    OrreryStandIn::OrreryStandIn standIn;
    QtNetworkTransport transport;
};

TEST_F(QtNetworkTransportTest, ARedirectIsTheAnswerAndIsNeverFollowed) {
    standIn.scriptAnswer(CannedAnswer{302, {{"Location", standIn.baseAddress() + "/elsewhere"}}, "moved"});
    const auto response = send(request("/sumvale/v1/apps"));
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.header("location"), standIn.baseAddress() + "/elsewhere");
    EXPECT_EQ(response.body, "moved");
    // One recorded request proves that the target was not fetched; the status alone would not show
    // it.
    EXPECT_EQ(standIn.requests().size(), 1u);
}

TEST_F(QtNetworkTransportTest, HeaderNamesAreLowerCaseWhateverTheServerWrote) {
    // The tag's name is in mixed case and the other field comes twice in two spellings, so
    // lower-casing and merging are both put to the test.
    standIn.scriptAnswer(CannedAnswer{200, {{"eTaG", "\"v1\""}, {"X-Twice", "a"}, {"x-twice", "b"}}, "{}"});
    const auto response = send(request("/sumvale/v1/apps"));
    EXPECT_EQ(response.header("ETag"), "\"v1\"");
    EXPECT_EQ(response.headers.count("etag"), 1u);
    // Qt joins repeated fields into one; either way one entry under the lower-case name.
    EXPECT_EQ(response.headers.count("x-twice"), 1u);
    // The map itself is searched with the exact spelling. Ignoring case is the work of header(),
    // as the ETag lookup above shows.
    EXPECT_EQ(response.headers.count("X-Twice"), 0u);
}

TEST_F(QtNetworkTransportTest, StatusesOfEveryKindAreAnswers) {
    for (const int status : {204, 404, 500, 503}) {
        // A 204 answer has no body by definition, so it is scripted with an empty one.
        standIn.scriptAnswer(CannedAnswer{status, {}, status == 204 ? "" : "x"});
        EXPECT_EQ(send(request("/sumvale/v1/health")).status, status);
    }
}

TEST_F(QtNetworkTransportTest, NoHTTPAnswerIsAFailureOfItsKind) {
    // Qt Network 6.4 sends a request again, up to twice, when the connection closes before
    // any byte of an answer arrived; every attempt here meets the same fault.
    const auto failsAfterAttempts = [&](Fault fault, const char* method) {
        // Starts the count again, so that the limit below concerns this call and not the previous
        // ones.
        standIn.clearRequests();
        // Six faults are more than the three attempts one send can make, the first and two
        // repeats, so no attempt falls through to a normal answer.
        for (int i = 0; i < 6; ++i) standIn.scriptFault(fault);
        auto r = request("/sumvale/v1/devices/check-in");
        r.method = method;
        const auto kind = failureOf(r);
        EXPECT_LE(standIn.requests().size(), 6u) << standIn.requests().size();
        return kind;
    };
    // Qt Network reads bytes that are not HTTP as a connection closed without an answer:
    // the client makes "unavailable" of either.
    EXPECT_EQ(failsAfterAttempts(Fault::garbage, "POST"), TransportFailure::Kind::other);
    EXPECT_EQ(lastDetail, "RemoteHostClosedError");
    EXPECT_EQ(failsAfterAttempts(Fault::drop, "POST"), TransportFailure::Kind::other);
    EXPECT_EQ(failsAfterAttempts(Fault::drop, "GET"), TransportFailure::Kind::other);

    // Nothing is expected to listen on port 1 of the local machine, so this connection fails
    // before any HTTP is exchanged.
    auto closed = request("/closed");
    closed.url = "http://127.0.0.1:1/closed";
    EXPECT_EQ(failureOf(closed), TransportFailure::Kind::other);
}

TEST_F(QtNetworkTransportTest, AnIdleStallFailsWhileASlowButMovingBodySucceeds) {
    // Passing a file turns the exchange into an upload, so the idle limit is tested on that path
    // as well as on a plain request further down.
    const auto small = fileOf(1024);
    // Eight pieces 40 ms apart: longer in all than the 0.2 s time-out, never idle that long.
    standIn.scriptFault(Fault::trickle);
    const auto slow = send(request("/sumvale/v1/health", 0.2), small);
    EXPECT_EQ(slow.status, 200);
    EXPECT_NE(slow.body.find("accountConfigured"), std::string::npos);

    // Now the server goes quiet for good, and the same limit of 0.2 s ends the exchange, first
    // with a file and then without.
    standIn.scriptFault(Fault::stall);
    EXPECT_EQ(failureOf(request("/sumvale/v1/health", 0.2), small), TransportFailure::Kind::timedOut);
    standIn.scriptFault(Fault::stall);
    EXPECT_EQ(failureOf(request("/sumvale/v1/health", 0.2)), TransportFailure::Kind::timedOut);
}

TEST_F(QtNetworkTransportTest, AnAnswerBodyPastTheCapEndsTheExchange) {
    // One byte over the cap is the smallest body that has to be refused.
    const std::string body(QtNetworkTransport::maximumBodyBytes + 1, 'x');
    // The request's own limit only ever raises the cap.
    for (const std::int64_t limit : {std::int64_t{0}, std::int64_t{10}}) {
        standIn.scriptAnswer(CannedAnswer{200, {}, body});
        OrreryRequest asked = request("/sumvale/v1/apps", 30.0);
        // With 0 the field keeps its default. A limit of 10 lies far below the cap; that case
        // gives the same failure.
        if (limit > 0) asked.answerBytesLimit = limit;
        try {
            send(asked);
            ADD_FAILURE() << "an oversized body was accepted under the limit " << limit;
        } catch (const TransportFailure& failure) {
            EXPECT_EQ(failure.kind, TransportFailure::Kind::other);
            EXPECT_EQ(failure.detail, "ResponseBodyTooLarge");
        }
    }

    // A download of a file known to be that large.
    standIn.scriptAnswer(CannedAnswer{200, {}, body});
    OrreryRequest download = request("/sumvale/v1/apps", 30.0);
    // The limit equals the size of the body, so this shows two things: the cap can be raised, and
    // a body exactly as long as the limit is accepted.
    download.answerBytesLimit = static_cast<std::int64_t>(body.size());
    EXPECT_EQ(send(download).body.size(), body.size());
}

TEST_F(QtNetworkTransportTest, UploadsStreamTheFileAndGetTimeByItsSize) {
    // The larger values fit 32,768 bytes per second: 10,485,760 bytes give 320 s and 52,428,800
    // give 1,600 s. One MiB would come to 32 s but gets 60, which is also the answer for an
    // unknown size.
    EXPECT_EQ(QtNetworkTransport::uploadTimeoutSeconds(1'048'576), 60.0);
    EXPECT_EQ(QtNetworkTransport::uploadTimeoutSeconds(10'485'760), 320.0);
    EXPECT_EQ(QtNetworkTransport::uploadTimeoutSeconds(52'428'800), 1600.0);
    EXPECT_EQ(QtNetworkTransport::uploadTimeoutSeconds(std::nullopt), 60.0);

    const auto big = fileOf(10'485'760);
    auto r = request("/sumvale/v1/diagnostics/r1/archive", 30.0);
    r.method = "PUT";
    // Set on purpose beside the file: the length and size checked below must be those of the file,
    // not of this text.
    r.body = "ignored: the file is the body";
    standIn.scriptAnswer(CannedAnswer{200, {}, "{}"});
    EXPECT_EQ(send(r, big).status, 200);
    const auto seen = standIn.requests().back();
    EXPECT_EQ(seen.method, "PUT");
    EXPECT_EQ(seen.body.size(), 10'485'760u);
    EXPECT_EQ(seen.header("Content-Length"), "10485760");

    // A file that cannot be opened is reported as a TransportFailure, like a network fault, so
    // callers have one type to catch.
    EXPECT_EQ(failureOf(r, std::filesystem::path(folder.path().toStdString()) / "missing.zip"),
              TransportFailure::Kind::other);
}

TEST_F(QtNetworkTransportTest, ARequestBodyArrivesByteForByte) {
    // Megabytes of every byte value, NUL included, as a part upload sends them.
    std::string bytes(3 * 1024 * 1024 + 7, '\0');
    // Since 131 is odd, 256 neighbouring bytes run through all values. The second term shifts the
    // pattern by one every 4,096 bytes, so byte 0 is 0 and byte 4,096 is 1, and a block out of
    // place is noticed.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + i / 4096) % 256);
    auto r = request("/sumvale/v1/support/attachments/a1/parts/1", 30.0);
    r.method = "PUT";
    r.body = bytes;
    standIn.scriptAnswer(CannedAnswer{200, {}, "{}"});
    EXPECT_EQ(send(r).status, 200);
    const auto seen = standIn.requests().back();
    EXPECT_EQ(seen.header("Content-Length"), std::to_string(bytes.size()));
    // EXPECT_TRUE keeps a failure short; EXPECT_EQ would print megabytes of binary data.
    EXPECT_TRUE(seen.body == bytes);
}

TEST_F(QtNetworkTransportTest, TwoConcurrentRequestsEachGetTheirOwnAnswer) {
    standIn.scriptAnswer(CannedAnswer{200, {}, "first"});
    standIn.scriptAnswer(CannedAnswer{200, {}, "second"});
    // QCoro tasks start when they are called, not when they are awaited, so both requests are
    // under way before the first result is collected.
    auto one = transport.send(request("/one"), std::nullopt, {});
    auto two = transport.send(request("/two"), std::nullopt, {});
    // A set is used because either request may reach the server first. If both got the same
    // answer, it would shrink to one entry and fail the comparison.
    std::set<std::string> bodies{await(std::move(one)).body, await(std::move(two)).body};
    EXPECT_EQ(bodies, (std::set<std::string>{"first", "second"}));
    EXPECT_EQ(standIn.requests().size(), 2u);
}

TEST_F(QtNetworkTransportTest, AStopAbortsTheExchange) {
    standIn.scriptFault(Fault::stall);
    std::stop_source stop;
    auto task = transport.send(request("/sumvale/v1/health", 10.0), std::nullopt, stop.get_token());
    // The timer fires from the event loop that runs during the await, 50 ms in. That is long
    // before the limit of 10 s, so the failure must come from the stop and be of kind cancelled,
    // not timedOut.
    QTimer::singleShot(50, [&] { stop.request_stop(); });
    try {
        await(std::move(task));
        ADD_FAILURE() << "a stopped exchange answered";
    } catch (const TransportFailure& failure) {
        EXPECT_EQ(failure.kind, TransportFailure::Kind::cancelled);
    }
}

}  // namespace

namespace {

TEST(StandInFaults, RandomFaultsRepeatWithTheirSeed) {
    // One unknown name makes the whole list invalid; the known "drop" beside it is not kept.
    EXPECT_EQ(OrreryStandIn::faultGroups("drop,bogus"), std::nullopt);
    const auto kinds = OrreryStandIn::faultGroups("5xx");
    ASSERT_TRUE(kinds);
    const auto statuses = [&] {
        OrreryStandIn::Options options;
        options.randomFaults = OrreryStandIn::RandomFaults{*kinds, 0.5, 7};
        OrreryStandIn::OrreryStandIn standIn(options);
        QtNetworkTransport transport;
        std::vector<std::int64_t> seen;
        for (int i = 0; i < 16; ++i) {
            OrreryRequest request;
            request.url = standIn.baseAddress() + "/sumvale/v1/health";
            request.method = "GET";
            seen.push_back(await(transport.send(request, std::nullopt, {})).status);
        }
        return seen;
    };
    const auto first = statuses();
    EXPECT_EQ(first, statuses());
    // Equal runs alone would also result from no faults at all or from nothing but faults, so both
    // a 200 and a 5xx must occur among the 16 answers.
    EXPECT_NE(std::count(first.begin(), first.end(), 200), 0);
    EXPECT_NE(std::count_if(first.begin(), first.end(), [](std::int64_t s) { return s >= 500; }), 0);
}

}  // namespace
