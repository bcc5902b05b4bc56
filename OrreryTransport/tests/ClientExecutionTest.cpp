/*
 * Runs the client against a scripted transport and checks three things together: how the call
 * ends, which log lines it writes and what reached the transport. Most of it is one table of
 * scenarios, each run with its own client, clock, stop source and log capture. The remaining tests
 * cover a stop that arrives during the exchange and a body that fails to encode.
 */
#include <gtest/gtest.h>

#include <stop_token>

#include "ClientTestSupport.h"

namespace {

using namespace OrreryTransport;
using namespace OrreryTransportTests;
using OrreryCore::OrreryError;
using namespace std::chrono_literals;

// Registered during static initialisation, so the application object is set up before the first
// test runs. GoogleTest takes ownership of the environment; the variable exists only to make the
// call happen at namespace scope.
const auto* const coreApplication = ::testing::AddGlobalTestEnvironment(new CoreApplication);

// How a call ended, in a form that compares with ==. `error` is filled only for Kind::error; a
// cancellation is kept apart because it is not an OrreryError.
struct Outcome {
    enum class Kind { value, cancelled, error } kind = Kind::value;
    std::optional<OrreryError> error;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};
Outcome succeeded() { return {}; }
Outcome cancelled() { return {Outcome::Kind::cancelled, std::nullopt}; }
Outcome failed(OrreryError error) { return {Outcome::Kind::error, error}; }

// One row of the table. The rows use designated initialisers, which must follow the order of these
// fields, so a new field belongs where the rows can still name it in sequence.
struct Scenario {
    std::string name;
    std::function<void(ScriptedTransport&)> script;
    bool emptyAnswer = false;  // read the answer as Empty rather than a ServiceStatus
    bool online = true;
    bool stopBefore = false;
    bool upload = false;
    // Time between the client's first clock reading and the later ones. The default of a quarter
    // second is logged as "0s", since whole seconds are cut and not rounded.
    std::chrono::duration<double> took = 0.25s;
    Outcome outcome;
    std::vector<std::string> lines;
};

TransportResponse response(std::int64_t status, std::string body) { return TransportResponse::make(status, {}, std::move(body)); }

TEST(ClientExecution, EachScenarioEndsInItsErrorAndLogLines) {
    const std::string label = "GET /sumvale/v1/health";
    const std::string started = "debug " + label + " started";
    const std::string status = R"({"accountConfigured":true,"diagnosticsEnabled":false})";
    // `bytes` is the size of the body alone. The 0s default matches the default `took` of a
    // scenario.
    const auto answered = [&](int code, std::size_t bytes, const char* took = "0s") {
        return "info " + label + " answered: HTTP " + std::to_string(code) + ", " + std::to_string(bytes) + " bytes, " + took;
    };
    // `why` is the safeDescription of the failure, so the kind and the network layer's error name
    // both appear in the line.
    const auto noAnswer = [&](const std::string& why, const char* took = "0s") {
        return "warning " + label + " got no answer after " + took + "; " + why;
    };
    const auto refused = [&](int code) { return "warning " + label + " refused: HTTP " + std::to_string(code); };
    const auto unreadable = [&](int code, std::size_t bytes) {
        return "error " + label + " answered HTTP " + std::to_string(code) + " with " + std::to_string(bytes) +
               " bytes this version cannot read";
    };
    // The inner lambda holds its own copy of the response, because it runs in the loop below, long
    // after the parameter `r` is gone. The same goes for `failing`.
    const auto answering = [](TransportResponse r) { return [r](ScriptedTransport& t) { t.answer(r); }; };
    const auto failing = [](TransportFailure f) { return [f](ScriptedTransport& t) { t.fail(f); }; };
    const TransportFailure timedOut(TransportFailure::Kind::timedOut, "IdleTimeout");
    const TransportFailure dropped(TransportFailure::Kind::other, "RemoteHostClosedError");
    const TransportFailure abort(TransportFailure::Kind::cancelled, "OperationCanceledError");

    // The first row is both stopped and offline and expects cancellation with no line, which fixes
    // the order: the stop is tested before the connection. 199, 200, 299 and 300 mark both edges
    // of the accepted range. A time-out reads "upload timed out" only when a file was being
    // uploaded; another failure of an upload stays "unavailable". A refused status is logged as
    // answered first and then as refused. The garbage body counts 9 bytes: two control bytes and
    // seven letters.
    const std::vector<Scenario> scenarios{
        {.name = "cancelled while offline: cancellation, nothing logged",
         .script = answering(response(200, status)), .online = false, .stopBefore = true, .outcome = cancelled(), .lines = {}},
        {.name = "offline: one notice", .script = answering(response(200, status)), .online = false,
         .outcome = failed(OrreryError::transport("offline")), .lines = {"notice " + label + " not sent: offline"}},
        {.name = "time-out without an upload is unavailable", .script = failing(timedOut),
         .outcome = failed(OrreryError::transport("unavailable")),
         .lines = {started, noAnswer("TransportFailure.timedOut (IdleTimeout)")}},
        {.name = "time-out of an upload", .script = failing(timedOut), .upload = true,
         .outcome = failed(OrreryError::transport("upload timed out")),
         .lines = {started, noAnswer("TransportFailure.timedOut (IdleTimeout)")}},
        {.name = "another failure of an upload", .script = failing(dropped), .upload = true,
         .outcome = failed(OrreryError::transport("unavailable")),
         .lines = {started, noAnswer("TransportFailure.other (RemoteHostClosedError)")}},
        {.name = "a cancel reported by the transport", .script = failing(abort), .outcome = cancelled(),
         .lines = {started, noAnswer("TransportFailure.cancelled (OperationCanceledError)")}},
        {.name = "the cancellation error from the transport", .script = [](ScriptedTransport& t) { t.fail(CancellationError()); },
         .outcome = cancelled(), .lines = {started, noAnswer("CancellationError")}},
        {.name = "199 refused", .script = answering(response(199, status)), .outcome = failed(OrreryError::status(199)),
         .lines = {started, answered(199, status.size()), refused(199)}},
        {.name = "200 accepted", .script = answering(response(200, status)), .outcome = succeeded(),
         .lines = {started, answered(200, status.size())}},
        {.name = "299 accepted", .script = answering(response(299, status)), .outcome = succeeded(),
         .lines = {started, answered(299, status.size())}},
        {.name = "300 refused", .script = answering(response(300, status)), .outcome = failed(OrreryError::status(300)),
         .lines = {started, answered(300, status.size()), refused(300)}},
        {.name = "304 refused", .script = answering(response(304, "")), .outcome = failed(OrreryError::status(304)),
         .lines = {started, answered(304, 0), refused(304)}},
        {.name = "empty body is unreadable", .script = answering(response(200, "")), .outcome = failed(OrreryError::invalidResponse()),
         .lines = {started, answered(200, 0), unreadable(200, 0)}},
        {.name = "empty body is enough for Empty", .script = answering(response(204, "")), .emptyAnswer = true,
         .outcome = succeeded(), .lines = {started, answered(204, 0)}},
        {.name = "a body that is not JSON fails Empty too", .script = answering(response(200, "<html>")), .emptyAnswer = true,
         .outcome = failed(OrreryError::invalidResponse()), .lines = {started, answered(200, 6), unreadable(200, 6)}},
        {.name = "garbage", .script = answering(response(200, "\x01\x02garbage")), .outcome = failed(OrreryError::invalidResponse()),
         .lines = {started, answered(200, 9), unreadable(200, 9)}},
        {.name = "59.9 s shows 59s", .script = answering(response(200, status)), .took = 59.9s, .outcome = succeeded(),
         .lines = {started, answered(200, status.size(), "59s")}},
    };

    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        auto transport = std::make_shared<ScriptedTransport>();
        scenario.script(*transport);
        // The first reading returns `origin` and every later one `origin + took`, so the measured
        // time is `took` however often the client reads the clock afterwards.
        int clockReads = 0;
        const auto origin = std::chrono::steady_clock::time_point{} + 1000s;
        const auto took = std::chrono::duration_cast<std::chrono::steady_clock::duration>(scenario.took);
        OrreryClient client(configurationFor("https://api.example.test"), testIdentity(), transport,
                            [&] { return scenario.online; }, [&] { return clockReads++ == 0 ? origin : origin + took; });
        std::stop_source stop;
        // Requested before the call starts, so the client sees a token that is already triggered.
        if (scenario.stopBefore) stop.request_stop();
        const OrreryRequest request = client.makeRequest({.path = "health"});
        // The path need not exist: the scripted transport records it and never opens the file.
        const std::optional<std::filesystem::path> upload =
            scenario.upload ? std::optional<std::filesystem::path>("/tmp/archive.zip") : std::nullopt;

        // Captures from here to the end of this iteration; the destructor then removes the sink,
        // so no scenario sees the lines of another.
        TransportLog log;
        Outcome outcome;
        // `outcome` starts as a success and only a handler changes it. An exception of another
        // type leaves the loop and fails the whole test, so the scenarios after it do not run.
        try {
            if (scenario.emptyAnswer) {
                await(client.perform<Empty>(request, upload, stop.get_token()));
            } else {
                EXPECT_EQ(await(client.perform<OrreryCore::ServiceStatus>(request, upload, stop.get_token())).accountConfigured, true);
            }
        } catch (const CancellationError&) {
            outcome = cancelled();
        } catch (const OrreryError& error) {
            outcome = failed(error);
        }
        EXPECT_EQ(outcome, scenario.outcome);
        // The whole list is compared, so an extra line or a changed order fails as well as a
        // missing one.
        EXPECT_EQ(log.lines(), scenario.lines);
        // A refused or unreadable answer still counts as exactly one request: perform itself does
        // not repeat a call.
        const bool sent = scenario.online && !scenario.stopBefore;
        EXPECT_EQ(transport->requests.size(), sent ? 1u : 0u);
        if (sent) {
            EXPECT_EQ(transport->uploads.front(), upload);
        }
    }
}

// The scripted transport calls onSend before it plays its step, so the token is already triggered
// when the failure is thrown. The failure is of kind `other`, so the cancellation can come only
// from the client looking at the token.
TEST(ClientExecution, AStopDuringTheExchangeEndsInCancellationWhateverTheTransportSays) {
    auto transport = std::make_shared<ScriptedTransport>();
    std::stop_source stop;
    transport->onSend = [&] { stop.request_stop(); };
    transport->fail(TransportFailure(TransportFailure::Kind::other, "RemoteHostClosedError"));
    OrreryClient client(configurationFor("https://api.example.test"), testIdentity(), transport, [] { return true; });
    EXPECT_THROW(await(client.health(stop.get_token())), CancellationError);

    // An answer that arrives after the stop is still the answer.
    transport->answer(response(200, "{}"));
    // A stop source cannot be reset once triggered, so the second half needs a new one. The same
    // client and transport serve both halves.
    std::stop_source late;
    transport->onSend = [&] { late.request_stop(); };
    EXPECT_NO_THROW(await(client.health(late.get_token())));
}

TEST(ClientExecution, ABodyThatCannotBeEncodedIsThrownBeforeAnythingIsSent) {
    auto transport = std::make_shared<ScriptedTransport>();
    OrreryClient client(configurationFor("https://api.example.test"), testIdentity(), transport, [] { return true; });
    // JSON has no number for infinity, which makes a bare double the shortest body that cannot be
    // encoded.
    const auto nonFinite = std::numeric_limits<double>::infinity();
    EXPECT_THROW(await(client.send<Empty>({.path = "x", .method = "POST"}, nonFinite, {})), RavuzUzov::Json::EncodeError);
    // The transport has no scripted step either, but the empty list is the proof: send records a
    // request before it does anything else.
    EXPECT_TRUE(transport->requests.empty());
}

}  // namespace
