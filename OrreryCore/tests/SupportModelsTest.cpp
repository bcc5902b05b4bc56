/*
 * Checks the support desk's wire records: tickets, messages, files, notes, pages, uploads and
 * capabilities. Builders at the top make JSON trees to damage or finished records to write out.
 * Records can be read by two routes, decodeText, which goes through a parsed tree, and
 * decodeSupportText, which reads the text directly; expectRoundTrip and expectSameAsTree hold the
 * two to the same values and refusals. Other tests fix the labels, the sort orders and the
 * transfer time limit.
 */
#include "OrreryCore/SupportModels.h"

#include <string>
#include <unordered_set>

#include "RavuzUzov/Base/Json.h"

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

using RavuzUzov::Json::DecodeError;
using RavuzUzov::Json::Reader;
using RavuzUzov::Json::Value;
using RavuzUzov::Json::decodeText;
using RavuzUzov::Json::encodeText;

// Carries the optional members too, and gives a new tree on every call, so a test can erase or
// overwrite a member without touching another test's input.
Value ticketJson() {
    return RavuzUzov::Json::parse(R"({"id":"t1","reference":"KD-0001","projectID":"p","appID":"kerbdash",
        "subject":"Coins vanished","status":"open","createdAt":"2026-03-01T08:15:30.125Z",
        "updatedAt":"2026-03-01T09:00:00Z","version":3,"lastSequence":7,"unread":true,
        "accountID":"acc-1","legacyReference":"L-9","assignee":"desk"})");
}

// Leaves out expiresAt, which is optional; name and state are parameters because they decide
// whether a file counts as ready or deleted.
Value fileJson(const char* name, const char* state) {
    Value file = RavuzUzov::Json::parse(
        R"({"id":"f1","bytes":2048,"contentType":"text/plain","createdAt":"2026-03-01T08:15:30Z"})");
    file["name"] = name;
    file["state"] = state;
    return file;
}

Value messageJson(const char* id, std::int64_t sequence, const char* author) {
    Value message = RavuzUzov::Json::parse(R"({"body":"Hello","createdAt":"2026-03-01T08:15:30Z","attachments":[]})");
    message["id"] = id;
    message["sequence"] = sequence;
    message["author"] = author;
    return message;
}

template <class T>
T decode(const Value& value) {
    return Reader(value).as<T>();
}

SupportFile sampleFile(std::optional<std::string> expiresAt) {
    return {"f1", "log.txt", 2048, "text/plain", "ready", "2026-03-01T08:15:30Z", std::move(expiresAt)};
}

SupportTicket sampleTicket(std::optional<std::string> accountID, std::optional<std::string> legacy) {
    // The two extreme integers show up any detour through floating point: INT64_MAX has no exact
    // double.
    return {"t1", "KD-1", "p", "kerbdash", "Subject", SupportStatus::waitingCustomer, "2026-03-01T08:15:30Z",
            "2026-03-01T08:15:31Z", INT64_MAX, INT64_MIN, false, std::move(accountID), std::move(legacy), "desk"};
}

SupportMessage sampleMessage(std::string id, std::int64_t sequence) {
    // The arrow in the body takes three bytes in UTF-8, and the two files differ in whether they
    // expire, so a message alone exercises multi-byte text and both forms of an optional member.
    return {std::move(id), sequence, "customer", "Body \xe2\x86\x92 text", "2026-03-01T08:15:30Z",
            {sampleFile("2026-04-01T00:00:00Z"), sampleFile(std::nullopt)}};
}

TEST(SupportStatus, AnyStringDecodesAndUnknownOnesAreWrittenBackAsUnknown) {
    const struct {
        const char* wire;
        SupportStatus status;
        const char* customer;
        const char* operatorText;
        // Says whether the word is part of the vocabulary. unknown itself is, which sets it apart
        // from pending, although both decode to the same status.
        bool known;
    } cases[] = {
        {"open", SupportStatus::open, "Waiting for Support", "Needs Reply", true},
        {"waiting_customer", SupportStatus::waitingCustomer, "Waiting for You", "Waiting for Customer", true},
        {"closed", SupportStatus::closed, "Closed", "Closed", true},
        {"unknown", SupportStatus::unknown, "Updated", "Updated", true},
        {"pending", SupportStatus::unknown, "Updated", "Updated", false},
        {"Open", SupportStatus::unknown, "Updated", "Updated", false},
        {"", SupportStatus::unknown, "Updated", "Updated", false},
    };
    for (const auto& c : cases) {
        const std::string wire = std::string("\"") + c.wire + "\"";
        const auto status = decodeText<SupportStatus>(wire);
        EXPECT_EQ(status, c.status) << c.wire;
        EXPECT_EQ(status.customerLabel(), c.customer) << c.wire;
        EXPECT_EQ(status.operatorLabel(), c.operatorText) << c.wire;
        // The original word is not kept: pending is read as unknown and written back as unknown.
        EXPECT_EQ(encodeText(status), c.known ? wire : "\"unknown\"") << c.wire;
        // fromRaw is the strict way in and gives no value where decoding falls back to unknown.
        EXPECT_EQ(SupportStatus::fromRaw(c.wire), c.known ? std::optional(c.status) : std::nullopt) << c.wire;

        // The fallback must also hold inside a ticket, or one new status word would make the whole
        // ticket unreadable.
        Value ticket = ticketJson();
        ticket["status"] = c.wire;
        EXPECT_EQ(decode<SupportTicket>(ticket).status, c.status) << c.wire;
    }
    // The fallback covers strings only; a value of another kind, null included, is refused.
    for (const char* notAString : {"1", "null", "true", "[]", "{}"}) {
        EXPECT_THROW(decodeText<SupportStatus>(notAString), DecodeError) << notAString;
        Value ticket = ticketJson();
        ticket["status"] = RavuzUzov::Json::parse(notAString);
        EXPECT_THROW(decode<SupportTicket>(ticket), DecodeError) << notAString;
    }
    const std::unordered_set<SupportStatus> set{SupportStatus::open, SupportStatus::closed, SupportStatus::open};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SupportTicket, OptionalMembersMissingOrNullAreAbsentAndNeverWritten) {
    // One pass removes the two members, the other sets them to null; both must read as absent.
    for (const bool asNull : {false, true}) {
        Value json = ticketJson();
        if (asNull) {
            json["accountID"] = nullptr;
            json["legacyReference"] = nullptr;
        } else {
            json.erase("accountID");
            json.erase("legacyReference");
        }
        // A member the record does not know is skipped on reading, so it cannot come back when the
        // ticket is written.
        json["somethingNew"] = {{"nested", 1}};
        const auto ticket = decode<SupportTicket>(json);
        EXPECT_EQ(ticket.accountID, std::nullopt);
        EXPECT_EQ(ticket.legacyReference, std::nullopt);
        const Value written = RavuzUzov::Json::encode(ticket);
        EXPECT_FALSE(written.contains("accountID"));
        EXPECT_FALSE(written.contains("legacyReference"));
        EXPECT_FALSE(written.contains("somethingNew"));
        EXPECT_EQ(decode<SupportTicket>(written), ticket);
    }
    const auto full = decode<SupportTicket>(ticketJson());
    EXPECT_EQ(full.accountID, "acc-1");
    EXPECT_EQ(full.legacyReference, "L-9");
    EXPECT_EQ(full.status, SupportStatus::open);
    EXPECT_EQ(full.version, 3);
    EXPECT_EQ(full.lastSequence, 7);
}

TEST(SupportTicket, ARequiredMemberMissingNullOrMistypedFailsTheWholeTicket) {
    // Numbers are not converted: the text 3, the fraction 3.5 and true are refused as a version.
    // 9223372036854775808 is one more than INT64_MAX and must fail rather than wrap to a negative
    // number.
    const struct {
        const char* member;
        const char* value;  // nullptr: removed
    } cases[] = {
        {"assignee", nullptr}, {"version", "null"},      {"version", "\"3\""},   {"version", "3.5"},
        {"version", "true"},   {"lastSequence", "9223372036854775808"},          {"unread", "1"},
        {"id", nullptr},       {"createdAt", "null"},    {"subject", "[]"},      {"status", nullptr},
    };
    for (const auto& c : cases) {
        Value json = ticketJson();
        if (c.value) json[c.member] = RavuzUzov::Json::parse(c.value);
        else json.erase(c.member);
        EXPECT_THROW(decode<SupportTicket>(json), DecodeError) << c.member << " " << (c.value ? c.value : "missing");
    }
    Value extremes = ticketJson();
    extremes["version"] = INT64_MIN;
    extremes["lastSequence"] = INT64_MAX;
    const auto ticket = decode<SupportTicket>(extremes);
    EXPECT_EQ(ticket.version, INT64_MIN);
    EXPECT_EQ(ticket.lastSequence, INT64_MAX);
}

TEST(SupportTicket, TextsCompareByteForByte) {
    auto composed = sampleTicket(std::nullopt, std::nullopt);
    auto decomposed = composed;
    composed.subject = "Caf\xc3\xa9";     // é as one code point
    decomposed.subject = "Cafe\xcc\x81";  // e and a combining acute accent
    // No Unicode normalisation takes place: the bytes c3 a9 and 65 cc 81 look the same on screen
    // but make two different tickets.
    EXPECT_NE(composed, decomposed);
}

TEST(SupportCapabilities, AllFiveMembersAreRequiredAndNothingFallsBackToTheDefaults) {
    const Value json = RavuzUzov::Json::parse(
        R"({"enabled":false,"maximumFileBytes":1,"maximumReplyBytes":2,"maximumFiles":3,"partSize":4})");
    EXPECT_EQ(decode<SupportCapabilities>(json), (SupportCapabilities{false, 1, 2, 3, 4}));
    for (const char* member : {"enabled", "maximumFileBytes", "maximumReplyBytes", "maximumFiles", "partSize"}) {
        Value four = json;
        four.erase(member);
        EXPECT_THROW(decode<SupportCapabilities>(four), DecodeError) << member;
    }
    // In binary units the sizes are 100 MiB for a file, 250 MiB for a reply and 8 MiB for a part.
    EXPECT_EQ(SupportCapabilities::defaults, (SupportCapabilities{true, 104'857'600, 262'144'000, 10, 8'388'608}));
}

TEST(SupportFile, ReadyDeletedAndLabel) {
    // State is compared exactly, so Ready is not ready. An empty name also counts as deleted, even
    // in the state ready, which is why the last row is ready and deleted at once and shows the
    // deleted label instead of an empty one.
    const struct {
        const char* name;
        const char* state;
        bool ready;
        bool deleted;
        const char* label;
    } cases[] = {
        {"log.txt", "ready", true, false, "log.txt"},
        {"log.txt", "Ready", false, false, "log.txt"},
        {"log.txt", "scanning", false, false, "log.txt"},
        {"log.txt", "deleted", false, true, "File deleted"},
        {"", "ready", true, true, "File deleted"},
    };
    for (const auto& c : cases) {
        const auto file = decode<SupportFile>(fileJson(c.name, c.state));
        EXPECT_EQ(file.isReady(), c.ready) << c.name << "/" << c.state;
        EXPECT_EQ(file.isDeleted(), c.deleted) << c.name << "/" << c.state;
        EXPECT_EQ(file.label(), c.label) << c.name << "/" << c.state;
    }
}

TEST(SupportMessage, AuthorLabelComparesExactly) {
    // Anything but the two exact words gets the neutral label, so a capital letter or a trailing
    // space turns support or customer into a status update.
    const struct {
        const char* author;
        const char* label;
    } cases[] = {{"support", "Tindle Support"}, {"customer", "You"}, {"system", "Status Update"},
                 {"Support", "Status Update"},  {"", "Status Update"}, {"customer ", "Status Update"}};
    for (const auto& c : cases) {
        EXPECT_EQ(decode<SupportMessage>(messageJson("m", 1, c.author)).authorLabel(), c.label) << c.author;
    }
}

TEST(SupportDetail, MessagesNewestFirstIsAStableSortThatLeavesTheDetailAlone) {
    // Sequences 3, 1 and 2 sort downwards into a, c, b, which is neither the stored order nor its
    // reverse.
    SupportDetail detail{sampleTicket(std::nullopt, std::nullopt),
                         {sampleMessage("a", 3), sampleMessage("b", 1), sampleMessage("c", 2)},
                         std::nullopt,
                         std::nullopt};
    // The list holds references to messages, not copies, so it is only usable while the messages
    // it refers to stay in place.
    const auto ids = [](const std::vector<std::reference_wrapper<const SupportMessage>>& messages) {
        std::string out;
        for (const SupportMessage& message : messages) out += message.id;
        return out;
    };
    const SupportDetail before = detail;
    EXPECT_EQ(ids(detail.messagesNewestFirst()), "acb");
    EXPECT_EQ(detail, before);

    // Three messages share sequence 5 and must stay in the order x, p, q between y at 7 and z at
    // -1.
    detail.messages = {sampleMessage("x", 5), sampleMessage("y", 7), sampleMessage("p", 5), sampleMessage("q", 5),
                       sampleMessage("z", -1)};
    EXPECT_EQ(ids(detail.messagesNewestFirst()), "yxpqz");
}

TEST(SupportDetail, AbsentAndEmptyNotesDifferButBothShowNothing) {
    Value json = RavuzUzov::Json::parse(R"({"messages":[]})");
    json["ticket"] = ticketJson();
    const auto absent = decode<SupportDetail>(json);
    // An empty list is a statement of its own: it compares unequal to a missing one and is written
    // back as an empty array.
    json["notes"] = Value::array();
    const auto empty = decode<SupportDetail>(json);
    EXPECT_EQ(absent.notes, std::nullopt);
    ASSERT_TRUE(empty.notes.has_value());
    EXPECT_NE(absent, empty);
    EXPECT_TRUE(absent.notesNewestFirst().empty());
    EXPECT_TRUE(empty.notesNewestFirst().empty());
    EXPECT_FALSE(RavuzUzov::Json::encode(absent).contains("notes"));
    EXPECT_EQ(RavuzUzov::Json::encode(empty)["notes"], Value::array());

    // The three notes carry the same createdAt, so 321 comes from reversing the stored order; a
    // stable sort by time would give 123.
    json["notes"] = RavuzUzov::Json::parse(R"([{"id":"1","body":"b","author":"a","createdAt":"c"},
        {"id":"2","body":"b","author":"a","createdAt":"c"},{"id":"3","body":"b","author":"a","createdAt":"c"}])");
    std::string order;
    for (const auto& note : decode<SupportDetail>(json).notesNewestFirst()) order += note.id;
    EXPECT_EQ(order, "321");

    // This note has no createdAt, and one unreadable note fails the detail as a whole.
    json["notes"] = RavuzUzov::Json::parse(R"([{"id":"1","body":"b","author":"a"}])");
    EXPECT_THROW(decode<SupportDetail>(json), DecodeError);
}

TEST(SupportUpload, AbsentAndEmptyReceivedDiffer) {
    Value json = RavuzUzov::Json::parse(R"({"partSize":8388608,"partCount":3})");
    json["attachment"] = fileJson("log.txt", "uploading");
    const auto absent = decode<SupportUpload>(json);
    json["received"] = Value::array();
    const auto empty = decode<SupportUpload>(json);
    json["received"] = {1, 3};
    const auto some = decode<SupportUpload>(json);
    // The key's absence must stay visible instead of turning into an empty list.
    EXPECT_EQ(absent.received, std::nullopt);
    EXPECT_EQ(empty.received, std::vector<std::int64_t>{});
    EXPECT_EQ(some.received, (std::vector<std::int64_t>{1, 3}));
    EXPECT_NE(absent, empty);
    // A single element of the wrong type refuses the upload; it is not skipped.
    json["received"] = {1, "2"};
    EXPECT_THROW(decode<SupportUpload>(json), DecodeError);
}

template <class T>
void expectRoundTrip(const T& value) {
    const std::string text = encodeText(value);
    // Absent optionals must be left out, so null may not occur anywhere in the text. This works
    // because no sample text contains that word.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    EXPECT_EQ(decodeText<T>(text), value) << text;
    EXPECT_EQ(decodeSupportText<T>(text), value) << text;
}

TEST(SupportWireModels, EveryTypeRoundTripsWithAndWithoutItsOptionalMembers) {
    // The first pass fills the optional members, the second leaves them out.
    for (const bool optionals : {true, false}) {
        const auto some = [&](const char* text) { return optionals ? std::optional<std::string>(text) : std::nullopt; };
        const SupportFile file = sampleFile(some("2026-04-01T00:00:00Z"));
        const SupportTicket ticket = sampleTicket(some("acc"), some("L-1"));
        const SupportMessage message = sampleMessage("m1", 4);
        const SupportNote note{"n1", "note body", "desk", "2026-03-01T08:15:30Z"};
        const auto notes = optionals ? std::optional(std::vector<SupportNote>{note, note}) : std::nullopt;
        const auto older = optionals ? std::optional<std::int64_t>(-3) : std::nullopt;
        const auto received = optionals ? std::optional(std::vector<std::int64_t>{1, INT64_MAX}) : std::nullopt;

        expectRoundTrip(file);
        expectRoundTrip(ticket);
        expectRoundTrip(message);
        expectRoundTrip(note);
        expectRoundTrip(SupportDetail{ticket, {message, message}, notes, older});
        expectRoundTrip(SupportPage{{ticket, ticket}, some("cursor-2")});
        expectRoundTrip(SupportMessagePage{{message}, some("17")});
        expectRoundTrip(SupportCapabilities::defaults);
        expectRoundTrip(SupportUpload{file, 8'388'608, 13, received});
        expectRoundTrip(SupportStatus::waitingCustomer);
    }
    // An empty page still writes its rows, while the missing cursor is left out.
    EXPECT_EQ(encodeText(SupportPage{{}, std::nullopt}), R"({"rows":[]})");
    EXPECT_EQ(encodeText(SupportMessagePage{{}, "12"}), R"({"next":"12","rows":[]})");
}

// What a decoder made of a text: the value, or its refusal's kind, path and text.
template <class T>
std::pair<std::optional<T>, std::string> outcome(T (*decoder)(std::string_view), std::string_view text) {
    // Turns a refusal into a comparable text, so that two decoders can be checked for refusing in
    // the same way. The kind is the number in front: 0 for a missing key, 1 for a wrong type, 2
    // for corrupted text.
    try {
        return {decoder(text), ""};
    } catch (const DecodeError& error) {
        return {std::nullopt, std::to_string(static_cast<int>(error.kind)) + " " + error.path + " | " + error.what()};
    }
}

template <class T>
std::string expectSameAsTree(std::string_view text) {
    // Both decoders get the same text, and the refusal's kind, path and message must match, not
    // just the fact of a refusal. The refusal is returned for callers that also want to compare it
    // with a fixed text.
    const auto tree = outcome<T>(&decodeText<T>, text);
    const auto direct = outcome<T>(&decodeSupportText<T>, text);
    EXPECT_EQ(direct.second, tree.second) << text;
    EXPECT_EQ(direct.first, tree.first) << text;
    return direct.second;
}

// Reading straight from the text meets members in the text's order, the tree reader in the
// record's; the two must still agree on every value and every refusal.
TEST(SupportWireModels, ReadingStraightFromTheTextAgreesWithTheTree) {
    const std::string ticket = ticketJson().dump();
    const std::string file = R"({"id":"f1","name":"a.png","bytes":5,"contentType":"image/png","state":"ready","createdAt":"c"})";
    const std::string message = R"({"id":"m1","sequence":2,"author":"support","body":"b","createdAt":"c","attachments":[)" +
                                file + "]}";
    // Where a text has several faults, the table fixes which one is reported. In the row with tru,
    // messages has the wrong type and the ticket is empty, yet the broken literal at byte 38 is
    // reported, since a tree can only be built from a whole, well-formed text. In the row that
    // breaks both ticket and messages, the ticket's missing id wins although the messages come
    // first in the text.
    const struct {
        std::string text;
        const char* detailRefusal;  // what decoding it as a SupportDetail reports ("" when it reads)
    } cases[] = {
        // Members in reverse order, escaped keys and texts, unknown members of every kind.
        {R"({"zzz":{"a":[1,{"b":null}],"c":"é"},"olderMessagesBefore":-9223372036854775808,"notes":[],)"
         R"("messages":[)" + message + "," + message + R"(],"ticket":)" + ticket + "}",
         ""},
        // The tree reader asks for the ticket before the messages, and for "id" before "version".
        {R"({"messages":[1],"ticket":{"version":"x"}})", R"(0 /ticket/id | missing key at "/ticket/id": required key is missing)"},
        {R"({"ticket":)" + ticket + R"(,"messages":[)" + message + R"(,{"id":"m2","sequence":1.5}]})",
         R"(1 /messages/1/sequence | wrong type at "/messages/1/sequence": expected an integer, found number)"},
        {R"({"ticket":)" + ticket + R"(,"messages":[{"attachments":[{"bytes":9223372036854775808}]}],"notes":null})",
         R"(0 /messages/0/id | missing key at "/messages/0/id": required key is missing)"},
        // A broken text wins over a missing member met before it.
        {R"({"messages":"x","ticket":{}, "notes":[tru]})", R"(2  | corrupted value at "": invalid literal at byte 38)"},
        {R"({"messages":[],"ticket":)" + ticket + R"(,"x":[[[[)" + std::string(130, '[') + "]}",
         R"(2  | corrupted value at "": nesting is too deep at byte 446)"},
        {R"({"messages":[],"ticket":)" + ticket + "} x", R"(2  | corrupted value at "": unexpected text after the value at byte 316)"},
        // A repeated key keeps its last value, and with it its fault or its absence.
        {R"({"ticket":1,"messages":[],"ticket":)" + ticket + R"(,"notes":[],"notes":null})", ""},
        {R"({"ticket":)" + ticket + R"(,"messages":{},"olderMessagesBefore":"x","messages":[]})",
         R"(1 /olderMessagesBefore | wrong type at "/olderMessagesBefore": expected an integer, found string)"},
        {R"({"ticket":)" + ticket + R"(,"messages":[],"ticket":null})",
         R"(1 /ticket | wrong type at "/ticket": required key holds null)"},
        {std::string("\xEF\xBB\xBF") + " \"open\"", R"(1  | wrong type at "": expected an object, found string)"},
        {"", R"(2  | corrupted value at "": the text holds no value at byte 0)"},
        {"[]", R"(1  | wrong type at "": expected an object, found array)"},
    };
    for (const auto& c : cases) {
        // Only the SupportDetail refusal is pinned to a fixed text; the lines below just compare
        // the two readers with each other.
        EXPECT_EQ(expectSameAsTree<SupportDetail>(c.text), c.detailRefusal) << c.text;
        expectSameAsTree<SupportStatus>(c.text);
        expectSameAsTree<SupportTicket>(c.text);
        expectSameAsTree<SupportFile>(c.text);
        expectSameAsTree<SupportMessage>(c.text);
        expectSameAsTree<SupportNote>(c.text);
        expectSameAsTree<SupportPage>(c.text);
        expectSameAsTree<SupportMessagePage>(c.text);
        expectSameAsTree<SupportCapabilities>(c.text);
        expectSameAsTree<SupportUpload>(c.text);
    }
    // Every member of every record, broken one at a time or left out.
    const std::string upload = R"({"attachment":)" + file + R"(,"partSize":1,"partCount":2,"received":[1,2]})";
    const std::string capabilities =
        R"({"enabled":true,"maximumFileBytes":1,"maximumReplyBytes":2,"maximumFiles":3,"partSize":4})";
    for (const std::string& text : {ticket, file, message, upload, capabilities}) {
        const Value tree = RavuzUzov::Json::parse(text);
        for (const auto& [key, member] : tree.items()) {
            // Null, a text, a fraction and an array holding null. Some of them fit the member they
            // replace, such as null for an optional one, and then the two readers must agree on
            // the value instead.
            for (const Value& broken : {Value(), Value("s"), Value(1.5), Value::array({Value()})}) {
                Value changed = tree;
                changed[key] = broken;
                // The changed text also goes to record types it was not written for, which adds
                // missing and unknown members to the fault.
                expectSameAsTree<SupportTicket>(changed.dump());
                expectSameAsTree<SupportMessage>(changed.dump());
                expectSameAsTree<SupportUpload>(changed.dump());
                expectSameAsTree<SupportCapabilities>(changed.dump());
                changed.erase(key);
                expectSameAsTree<SupportTicket>(changed.dump());
                expectSameAsTree<SupportMessage>(changed.dump());
            }
        }
    }
}

TEST(SupportTransfer, TimeoutIsOneSecondPer32KiBAndAtLeastThreeMinutes) {
    // The floor of 180 seconds covers 180 times 32,768 bytes, which is 5,898,240. From one byte
    // more the division decides, and 8,388,608 bytes give 256 seconds. Zero and negative sizes
    // fall to the floor.
    const struct {
        std::int64_t bytes;
        double seconds;
    } cases[] = {
        {0, 180.0},          {-1, 180.0},     {INT64_MIN, 180.0},    {5'898'240, 180.0},
        {5'898'241, 5'898'241.0 / 32'768.0},  {8'388'608, 256.0},    {104'857'600, 3'200.0},
    };
    // Exact comparison of doubles holds here because dividing by 32,768, a power of two, loses no
    // digits for these sizes.
    for (const auto& c : cases) EXPECT_EQ(SupportTransfer::timeout(c.bytes), c.seconds) << c.bytes;
    // The extra byte must still count, so the seconds are not rounded to a whole number.
    EXPECT_GT(SupportTransfer::timeout(5'898'241), 180.0);
}

}  // namespace
}  // namespace OrreryCore
