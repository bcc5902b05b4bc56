// The ledger shard's byte form: golden bytes for each flag combination, the limits, the
// order of records and a table of malformed shards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

using namespace StoreTests;
using RavuzUzov::Uuid;

// The result of `parse` is used without a test, so `text` must be a well-formed UUID.
Uuid uuid(std::string_view text) { return *Uuid::parse(text); }

const Uuid kShardCommand = uuid("0A1B2C3D-0000-4000-8000-000000000001");
// `flagCases` uses this id's text in lower case as a related id, to show that such text isn't
// stored as a UUID.
const Uuid kShardProfile = uuid("0F8FAD5B-D9CB-469F-A165-70867728950E");
const Uuid kShardRevision = uuid("6F9619FF-8B86-D011-B42D-00C04FC96401");
const Uuid kShardLineage = uuid("11111111-2222-4333-8444-555555555555");
const Uuid kShardWitness = uuid("99999999-8888-4777-8666-555555555555");

// Two lower-case digits per byte, the high half first, so 0x5F gives "5f". The golden file uses
// this form, and a failed comparison prints readable text.
std::string hex(const ByteVector& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const auto b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

ProfileCommand selectVehicle(std::string id) { return ProfileCommand::SelectVehicle{std::move(id)}; }

// A plain entry: no lineage, witness, related id or items; the fingerprint is the digest
// of the command's canonical JSON.
LedgerEntry plainEntry(Uuid commandID = kShardCommand) {
    LedgerEntry entry;
    entry.profileID = kShardProfile;
    entry.receipt.commandID = commandID;
    entry.receipt.revisionID = kShardRevision;
    entry.receipt.command = selectVehicle("zip");
    // A fingerprint that equals the command's digest isn't stored: decoding computes it again from
    // the command's bytes. That is why the plain entry needs no flag.
    entry.receipt.fingerprint = MutationReceipt::fingerprintOf(entry.receipt.command);
    entry.receipt.kind = "vehicle";
    // One negative and one positive delta, so the layout test sees both forms of a signed number.
    entry.receipt.pointsDelta = -25;
    entry.receipt.chargeDelta = 7;
    entry.receipt.committedAt = Timestamp{788918583.123456789};
    return entry;
}

// The flags are the first byte of an entry's body.
std::uint8_t flagsOf(const LedgerEntry& entry) { return LedgerCodec::encodeEntry(entry)[0]; }

// Applies one change to a fresh plain entry, so a difference in flags or bytes comes from that
// change alone.
template <class F>
LedgerEntry with(F change) {
    LedgerEntry entry = plainEntry();
    change(entry);
    return entry;
}

// One case per flag: the flags byte it gives and its golden bytes.
const std::vector<std::tuple<std::string, LedgerEntry, std::uint8_t>>& flagCases() {
    // The splice test picks cases by their position, with "everything" at 10, so a new case
    // belongs at the end. A related id stored as a UUID has two flags, 0x04 and 0x08, together
    // 0x0C.
    static const std::vector<std::tuple<std::string, LedgerEntry, std::uint8_t>> cases{
        {"plain", plainEntry(), 0x00},
        {"lineage", with([](LedgerEntry& e) { e.lineage = kShardLineage; }), 0x01},
        {"witness", with([](LedgerEntry& e) { e.witness = kShardWitness; }), 0x02},
        {"related id as text", with([](LedgerEntry& e) { e.receipt.relatedID = "course-7"; }), 0x04},
        {"related id as UUID", with([](LedgerEntry& e) { e.receipt.relatedID = kShardLineage.text(); }), 0x0C},
        {"lower-case related id stays text",
         with([](LedgerEntry& e) { e.receipt.relatedID = "0f8fad5b-d9cb-469f-a165-70867728950e"; }), 0x04},
        {"other digest", with([](LedgerEntry& e) { e.receipt.fingerprint = std::string(64, 'a'); }), 0x10},
        {"upper-case digest stays text", with([](LedgerEntry& e) { e.receipt.fingerprint = std::string(64, 'A'); }), 0x20},
        {"fingerprint text", with([](LedgerEntry& e) { e.receipt.fingerprint = "legacy fingerprint ✓"; }), 0x20},
        {"items delta", with([](LedgerEntry& e) { e.receipt.itemsDelta = {{"turbo", 2}, {"boost", -1}}; }), 0x40},
        {"everything", with([](LedgerEntry& e) {
             // All flags but 0x20, which can't stand beside 0x10 because a fingerprint is stored
             // either as a digest or as text: 0x01 + 0x02 + 0x04 + 0x08 + 0x10 + 0x40 = 0x5F. The
             // items map is empty but present, and that is enough for 0x40.
             e.lineage = kShardLineage;
             e.witness = kShardWitness;
             e.receipt.relatedID = kShardWitness.text();
             e.receipt.fingerprint = std::string(64, 'f');
             e.receipt.itemsDelta = std::map<std::string, std::int64_t>{};
         }), 0x5F},
    };
    return cases;
}

const std::string kGoldenPath = std::string(RACER_TEST_SOURCE_DIR) + "/../testdata/ledger/flag-cases.txt";

// Writes the body out by hand: flags, profile, revision, date, two deltas, the kind and the
// command. A round trip alone would miss a change made to encoder and decoder alike.
TEST(LedgerCodecTest, theBodyLaysOutEveryFieldInOrder) {
    const LedgerEntry entry = plainEntry();
    // These 30 bytes of JSON stand at the end of the body behind a two-byte length, low byte
    // first. The kind has a length of one byte.
    const std::string command = R"({"selectVehicle":{"_0":"zip"}})";
    // The parts add up to 1 + 16 + 16 + 8 + 8 + 8 + 1 + 7 + 2 + 30 = 97 bytes.
    const ByteVector expected = concat({
        {0x00},
        ByteVector(kShardProfile.bytes().begin(), kShardProfile.bytes().end()),
        ByteVector(kShardRevision.bytes().begin(), kShardRevision.bytes().end()),
        {0x6F, 0xCD, 0x8F, 0x9B, 0xF8, 0x82, 0xC7, 0x41},  // 788918583.123456789, little-endian bits
        {0xE7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // -25
        {0x07, 0, 0, 0, 0, 0, 0, 0},
        {7}, bytes("vehicle"),
        {static_cast<std::uint8_t>(command.size()), 0}, bytes(command),
    });
    // Ties the eight date bytes above to the number they come from: read from last to first they
    // are this bit pattern.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(788918583.123456789), 0x41C782F89B8FCD6Full);
    EXPECT_EQ(hex(LedgerCodec::encodeEntry(entry)), hex(expected));
    // A shard is the signature followed by records of a 16-byte command id, a four-byte body
    // length and the body. Here that is 3 + 16 + 4 + 97 = 120 bytes.
    EXPECT_EQ(hex(LedgerCodec::encode(std::vector{entry})),
              hex(concat({bytes("RL1"), ByteVector(kShardCommand.bytes().begin(), kShardCommand.bytes().end()),
                          le32(static_cast<std::uint32_t>(expected.size())), expected})));
}

// Compares each flag case with bytes kept in a file, so a changed format is noticed even when
// encoder and decoder still agree with each other.
TEST(LedgerCodecTest, eachFlagCombinationHasItsGoldenBytesAndDecodesUnchanged) {
    std::map<std::string, std::string> golden;
    {
        // The file holds two lines per case, the name and the hex text. It is read in a block of
        // its own, so the stream is closed before the same path may be opened for writing.
        std::ifstream in(kGoldenPath);
        std::string name;
        std::string bytesHex;
        while (std::getline(in, name) && std::getline(in, bytesHex)) golden[name] = bytesHex;
    }
    // Setting this variable makes the test write the golden file anew. Do so only for a wanted
    // change of the format, since stored shards have the old bytes.
    const bool write = std::getenv("RACER_WRITE_LEDGER_GOLDEN") != nullptr;
    std::ofstream out;
    // Opening for output empties the file, so the old lines must have been read by now.
    if (write) out.open(kGoldenPath);
    for (const auto& [name, entry, flags] : flagCases()) {
        SCOPED_TRACE(name);
        const ByteVector shard = LedgerCodec::encode(std::vector{entry});
        EXPECT_EQ(flagsOf(entry), flags);
        if (write) out << name << "\n" << hex(shard) << "\n";
        // The comparison uses the lines read at the start, also in a run that writes new ones. A
        // case without a line in the file compares with an empty text and fails.
        EXPECT_EQ(hex(shard), golden[name]);
        const auto decoded = LedgerCodec::decode(shard);
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_EQ(decoded[0], entry);
    }
}

// A shard has no count and no end mark, so without entries the three signature bytes remain. A row
// with no bytes at all is malformed instead, as the table of malformed shards shows.
TEST(LedgerCodecTest, anEmptyShardIsTheSignatureAlone) {
    const ByteVector empty = LedgerCodec::encode(std::vector<LedgerEntry>{});
    EXPECT_EQ(empty, bytes("RL1"));
    EXPECT_TRUE(LedgerCodec::decode(empty).empty());
    EXPECT_TRUE(LedgerCodec::commandIDs(empty).empty());
}

// Encoding sorts by command id, so the same set of entries gives the same bytes however it was
// collected. Reading keeps the order it finds.
TEST(LedgerCodecTest, entriesInAnyOrderGiveTheSameBytesSortedByCommandID) {
    const Uuid a = uuid("0A1B2C3D-0000-4000-8000-000000000001");
    const Uuid b = uuid("0A1B2C3D-0000-4000-8000-00000000000F");
    const Uuid c = uuid("0A1B2C3D-0000-4000-8000-0000000000A0");
    const std::vector<LedgerEntry> forward{plainEntry(a), plainEntry(b), plainEntry(c)};
    const std::vector<LedgerEntry> backward{plainEntry(c), plainEntry(a), plainEntry(b)};
    const ByteVector shard = LedgerCodec::encode(forward);
    EXPECT_EQ(LedgerCodec::encode(backward), shard);
    EXPECT_EQ(LedgerCodec::commandIDs(shard), (std::vector<Uuid>{a, b, c}));
    EXPECT_EQ(LedgerCodec::decode(shard), forward);
    // A shard stored in another order still reads, in its stored order.
    const ByteVector one = LedgerCodec::encode(std::vector{plainEntry(c)});
    const ByteVector two = LedgerCodec::encode(std::vector{plainEntry(a)});
    // Leaves out the second shard's three signature bytes and appends its bare record, which gives
    // a readable shard in the order c, a.
    const ByteVector reversed = concat({one, ByteVector(two.begin() + 3, two.end())});
    EXPECT_EQ(LedgerCodec::commandIDs(reversed), (std::vector<Uuid>{c, a}));
    EXPECT_TRUE(LedgerCodec::inEncodedOrder(LedgerCodec::records(shard)));
    // `splice` relies on sorted records. This check is how a caller learns that a stored shard
    // can't be spliced as it is.
    EXPECT_FALSE(LedgerCodec::inEncodedOrder(LedgerCodec::records(reversed)));
}

// Records put into stored bytes give exactly the bytes of encoding every entry afresh,
// wherever they go and whatever their flags.
TEST(LedgerCodecTest, splicedRecordsAreTheBytesOfAFreshEncode) {
    // Ids whose last digit orders them, letters after digits as in their upper-case text.
    const auto id = [](char last) { return uuid(std::string("0A1B2C3D-0000-4000-8000-00000000000") + last); };
    const auto entry = [&](char last) { return plainEntry(id(last)); };
    // Takes a flag case by its position in `flagCases` and gives it the id that fixes its place in
    // the shard.
    const auto flagged = [&](char last, std::size_t flagCase) {
        LedgerEntry e = std::get<1>(flagCases()[flagCase]);
        e.receipt.commandID = id(last);
        return e;
    };
    LedgerEntry witnessed = entry('4');
    // The replacement carries a field that the stored record lacks, so the records after it have
    // to move.
    witnessed.witness = kShardWitness;
    LedgerEntry longer = entry('9');
    longer.receipt.itemsDelta = {{"turbo", 3}};
    std::vector<LedgerEntry> firstFlags;  // the first five flag cases under ids 0, 2, 4, 6 and 8
    // The even digits leave gaps, into which the "every flag" case puts records with odd ids.
    for (std::size_t i = 0; i < 5; ++i) firstFlags.push_back(flagged(static_cast<char>('0' + 2 * i), i));

    // For "several around and between", 3, 6 and 9 are stored and 1, 4, 5, C and F are put, so the
    // result must be 1, 3, 4, 5, 6, 9, C, F.
    const struct {
        const char* name;
        std::optional<std::vector<LedgerEntry>> stored;  // none: no shard yet
        std::vector<LedgerEntry> put;
    } cases[] = {
        {"no shard yet", std::nullopt, {entry('5')}},
        {"no shard yet, several", std::nullopt, {entry('1'), entry('3'), entry('B')}},
        {"an empty shard", std::vector<LedgerEntry>{}, {entry('5')}},
        {"at the front", std::vector{entry('4'), entry('6')}, {entry('2')}},
        {"in the middle", std::vector{entry('2'), entry('6')}, {entry('4')}},
        {"at the end", std::vector{entry('2'), entry('4')}, {entry('A')}},
        {"several around and between", std::vector{entry('3'), entry('6'), entry('9')},
         {entry('1'), entry('4'), entry('5'), entry('C'), entry('F')}},
        {"one replaced", std::vector{entry('2'), entry('4'), entry('6')}, {witnessed}},
        {"first and last replaced, one new", std::vector{entry('2'), entry('4'), entry('9')},
         {flagged('2', 1), entry('5'), longer}},
        {"every flag", firstFlags,
         {flagged('1', 5), flagged('3', 6), flagged('4', 10), flagged('7', 7), flagged('9', 8), flagged('B', 9)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "No shard yet" passes no bytes at all, not even a signature, so `splice` has to write
        // the signature itself. An empty shard already brings it.
        const ByteVector stored = c.stored ? LedgerCodec::encode(*c.stored) : ByteVector{};
        const auto records = c.stored ? LedgerCodec::records(stored) : std::vector<LedgerCodec::Record>{};
        ASSERT_TRUE(LedgerCodec::inEncodedOrder(records));
        // A plain model of the result: stored entries go in first, then the put ones replace those
        // with the same id. The map's order is that of the encoded shard.
        std::map<Uuid, LedgerEntry> all;
        for (const auto& e : c.stored.value_or(std::vector<LedgerEntry>{})) {
            all.insert_or_assign(e.receipt.commandID, e);
        }
        // The entries are handed to `splice` sorted by id. The pointers lead into `c.put`, which
        // outlives the call.
        std::map<Uuid, const LedgerEntry*> sorted;
        for (const auto& e : c.put) {
            all.insert_or_assign(e.receipt.commandID, e);
            sorted.emplace(e.receipt.commandID, &e);
        }
        std::vector<const LedgerEntry*> put;
        for (const auto& [commandID, e] : sorted) put.push_back(e);
        std::vector<LedgerEntry> expected;
        for (const auto& [commandID, e] : all) expected.push_back(e);

        std::vector<LedgerCodec::Record> placed;
        const ByteVector spliced = LedgerCodec::splice(stored, records, put, &placed);
        EXPECT_EQ(hex(spliced), hex(LedgerCodec::encode(expected)));
        // `placed` must describe the new bytes as a fresh scan would, so that a caller can go on
        // splicing without reading the shard again.
        EXPECT_EQ(placed, LedgerCodec::records(spliced));
        EXPECT_EQ(LedgerCodec::decode(spliced), expected);
    }
}

// Numbers are stored as their eight raw bytes, so the extremes of the integer range and dates with
// no short decimal form come back unchanged.
TEST(LedgerCodecTest, exactValuesSurvive) {
    LedgerEntry entry = plainEntry();
    entry.receipt.pointsDelta = std::numeric_limits<std::int64_t>::min();
    entry.receipt.chargeDelta = -1;
    // A fraction without an exact binary form, a negative date, the very next value after a whole
    // second, and a number close to zero.
    for (const double time : {0.1, -978307200.5, std::nextafter(788918583.0, 1e9), 1e-300}) {
        entry.receipt.committedAt = Timestamp{time};
        const auto decoded = LedgerCodec::decode(LedgerCodec::encode(std::vector{entry}));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(decoded.at(0).receipt.committedAt.secondsSinceReference),
                  std::bit_cast<std::uint64_t>(time));
        EXPECT_EQ(decoded.at(0), entry);
    }
}

// A kind or related text has one length byte and so at most 255 bytes; commands, text fingerprints
// and items have two and at most 65,535. A longer value must be refused, since its length wouldn't
// fit.
TEST(LedgerCodecTest, textsAndCommandsAtTheirLimits) {
    // Turns success and refusal into one text, so the table needs a single column for the outcome.
    // A refusal must also be of the kind `invalid`.
    const auto encodeError = [](const LedgerEntry& entry) -> std::string {
        try {
            (void)LedgerCodec::encode(std::vector{entry});
        } catch (const StorageError& error) {
            EXPECT_EQ(error.kind, StorageError::Kind::invalid);
            return error.message;
        }
        return "encoded";
    };
    // A command whose canonical JSON is exactly `size` bytes.
    const auto commandOf = [](std::size_t size) {
        // The length of the JSON around an empty id. Each filler letter adds exactly one byte, as
        // it needs no escape. `size` must not be below this length, or the unsigned subtraction
        // wraps round.
        const std::size_t fixed = StorageCodec::encodeValue(ProfileCommand(ProfileCommand::BuyCosmetic{""})).size();
        return ProfileCommand(ProfileCommand::BuyCosmetic{std::string(size - fixed, 'c')});
    };
    ASSERT_EQ(StorageCodec::encodeValue(commandOf(65535)).size(), 65535u);

    const std::string twoByteCharacters(127, 'a');  // 127 + 2 × 64 = 255 bytes
    std::string kind255 = twoByteCharacters;
    // Each "é" is one character but two bytes in UTF-8. The text has 191 characters and 255 bytes,
    // so the limit is shown to count bytes.
    for (int i = 0; i < 64; ++i) kind255 += "é";
    ASSERT_EQ(kind255.size(), 255u);

    const std::vector<std::tuple<std::string, LedgerEntry, std::string>> cases{
        {"kind of 255 bytes", with([&](LedgerEntry& e) { e.receipt.kind = kind255; }), "encoded"},
        {"kind of 256 bytes", with([&](LedgerEntry& e) { e.receipt.kind = kind255 + "x"; }), "Ledger text is too long."},
        {"related text of 256 bytes", with([](LedgerEntry& e) { e.receipt.relatedID = std::string(256, 'r'); }),
         "Ledger text is too long."},
        {"command of 65,535 bytes",
         with([&](LedgerEntry& e) {
             e.receipt.command = commandOf(65535);
             // Computed anew for the long command, so the entry stays plain and the command's
             // length is what the case tests.
             e.receipt.fingerprint = MutationReceipt::fingerprintOf(e.receipt.command);
         }),
         "encoded"},
        {"command of 65,536 bytes",
         with([&](LedgerEntry& e) {
             e.receipt.command = commandOf(65536);
             e.receipt.fingerprint = MutationReceipt::fingerprintOf(e.receipt.command);
         }),
         "Ledger command is too long."},
        {"fingerprint text of 65,536 bytes", with([](LedgerEntry& e) { e.receipt.fingerprint = std::string(65536, 'F'); }),
         "Ledger command is too long."},
        {"items delta of more than 65,535 bytes",
         with([](LedgerEntry& e) {
             e.receipt.itemsDelta = std::map<std::string, std::int64_t>{};
             for (int i = 0; i < 5000; ++i) (*e.receipt.itemsDelta)["item-" + std::to_string(i)] = i;
         }),
         "Ledger command is too long."},
    };
    for (const auto& [name, entry, outcome] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(encodeError(entry), outcome);
        // What was accepted must also decode to the same entry, so the largest lengths are read
        // back correctly too.
        if (outcome == "encoded") {
            EXPECT_EQ(LedgerCodec::decode(LedgerCodec::encode(std::vector{entry})).at(0), entry);
        }
    }
}

// Separates two kinds of damage. Faulty framing already stops `commandIDs`, while damage inside a
// body is found only when that body is checked or decoded.
TEST(LedgerCodecTest, malformedShards) {
    const ByteVector good = LedgerCodec::encode(std::vector{plainEntry()});
    const ByteVector id(kShardCommand.bytes().begin(), kShardCommand.bytes().end());
    const ByteVector body = LedgerCodec::encodeEntry(plainEntry());
    // The length is taken from the body given, so a changed body still sits in a correct frame.
    const auto record = [&](const ByteVector& b, const ByteVector& commandID) {
        return concat({commandID, le32(static_cast<std::uint32_t>(b.size())), b});
    };
    const auto withFlags = [&](std::uint8_t flags) {
        ByteVector b = body;
        b[0] = flags;
        return concat({bytes("RL1"), record(b, id)});
    };
    ByteVector longer = body;
    // The record's length counts this extra byte, so the shard can be split into records. The
    // decoder must notice that the body has a byte left over.
    longer.push_back(0);
    const ByteVector shorter(body.begin(), body.end() - 1);
    ByteVector badKind = body;
    // The kind's text starts after the flags, two ids, three eight-byte numbers and the length
    // byte: 1 + 16 + 16 + 24 + 1 = 58. The byte 0xFF doesn't occur in UTF-8.
    badKind[1 + 16 + 16 + 24 + 1] = 0xFF;  // the first byte of the kind's text
    // A record with another id, put between two equal ones to show that repeats are found even
    // when they aren't neighbours.
    const ByteVector other = LedgerCodec::encode(std::vector{plainEntry(uuid("0A1B2C3D-0000-4000-8000-000000000002"))});

    // (bytes, decode malformed, commandIDs malformed)
    const std::vector<std::tuple<std::string, ByteVector, bool>> cases{
        {"empty", {}, true},
        {"two signature bytes", bytes("RL"), true},
        {"wrong third byte", bytes("RL2"), true},
        {"record cut inside its command id", ByteVector(good.begin(), good.begin() + 10), true},
        {"record cut inside its length", ByteVector(good.begin(), good.begin() + 21), true},
        {"body length past the end", ByteVector(good.begin(), good.end() - 1), true},
        {"repeated command id", concat({good, ByteVector(good.begin() + 3, good.end())}), true},
        {"repeated id after another record", concat({good, ByteVector(other.begin() + 3, other.end()),
                                                     ByteVector(good.begin() + 3, good.end())}), true},
        {"body one byte long", concat({bytes("RL1"), record(longer, id)}), false},
        {"body one byte short", concat({bytes("RL1"), record(shorter, id)}), false},
        {"flags 0x80", withFlags(0x80), false},
        {"flags 0x30", withFlags(0x30), false},
        {"kind that is not UTF-8", concat({bytes("RL1"), record(badKind, id)}), false},
    };
    for (const auto& [name, shard, framing] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW((void)LedgerCodec::decode(shard), LedgerCodec::Failure);
        if (framing) {
            EXPECT_THROW((void)LedgerCodec::commandIDs(shard), LedgerCodec::Failure);
        } else {
            // The ids can be listed without looking into the bodies, so a damaged body doesn't
            // hide which command the shard holds.
            EXPECT_EQ(LedgerCodec::commandIDs(shard), std::vector<Uuid>{kShardCommand});
            // The body's own check finds what decoding it finds, without its JSON.
            const auto records = LedgerCodec::records(shard);
            EXPECT_THROW(LedgerCodec::checkEntry(records.at(0).body(shard)), LedgerCodec::Failure);
        }
    }
    // The unchanged body passes the same check, so the failures above come from the damage.
    EXPECT_NO_THROW(LedgerCodec::checkEntry(body));
}

// Two bodies that look wrong but must still be read: a flag without effect, and a text fingerprint
// with broken UTF-8. The kind is stricter, and there broken UTF-8 is a failure.
TEST(LedgerCodecTest, flagsThatOnlyLookUnusual) {
    // 0x08 without 0x04: no related id, and nothing is read for it.
    ByteVector body = LedgerCodec::encodeEntry(plainEntry());
    body[0] = 0x08;
    const LedgerEntry entry = LedgerCodec::decodeEntry(kShardCommand, body);
    EXPECT_FALSE(entry.receipt.relatedID.has_value());
    EXPECT_EQ(entry, plainEntry());

    // A text fingerprint with invalid UTF-8 reads with replacement characters.
    LedgerEntry text = plainEntry();
    text.receipt.fingerprint = "ab";
    ByteVector textBody = LedgerCodec::encodeEntry(text);
    ASSERT_EQ(textBody[0], 0x20);
    // Counts back from the end: the command, its two-byte length, then the two letters of the
    // fingerprint. The result is the position of the "a".
    const auto at = textBody.size() - 2 - StorageCodec::encodeValue(text.receipt.command).size() - 2;
    textBody[at] = 0xC3;  // a lead byte without its continuation
    // The "b" that follows can't continue 0xC3, so that byte alone becomes U+FFFD. The literal is
    // split because "b" is a hex digit and would otherwise be read as part of the escape before
    // it.
    EXPECT_EQ(LedgerCodec::decodeEntry(kShardCommand, textBody).receipt.fingerprint, "\xEF\xBF\xBD" "b");
}

// A body with sound framing and a broken command raises the JSON decoder's own error and not
// `LedgerCodec::Failure`, so callers that catch one type won't catch the other.
TEST(LedgerCodecTest, jsonErrorsPassThroughUnchanged) {
    LedgerEntry entry = plainEntry();
    entry.receipt.fingerprint = std::string(64, 'a');
    ByteVector body = LedgerCodec::encodeEntry(entry);
    const std::string command = StorageCodec::encodeValue(entry.receipt.command);
    // The command is the last field, so its JSON starts this many bytes before the end. One byte
    // is exchanged for another and all lengths stay right.
    body[body.size() - command.size()] = '[';  // the command's JSON no longer decodes
    EXPECT_THROW((void)LedgerCodec::decodeEntry(kShardCommand, body), Json::DecodeError);
}

// Commands of practice come back from the shard as they went in, and a body whose command
// is one in another form (or repeats a member) reads as the tree decoder reads it.
TEST(LedgerCodecTest, commandsOfPracticeInAnyFormReadAsTheTreeReadsThem) {
    const Uuid problem = uuid("28EFE333-B266-4103-8752-6757130F9F52");
    std::vector<LedgerEntry> entries;
    int next = 1;
    for (const ProfileCommand& command :
         {ProfileCommand{ProfileCommand::SubmitAnswer{problem, -17}},
          ProfileCommand{ProfileCommand::SubmitAnswer{problem, INT64_MAX}},
          ProfileCommand{ProfileCommand::NextProblem{{RavuzUzov::MathOperation::division, RavuzUzov::EffortLevel::easy}}},
          ProfileCommand{ProfileCommand::ShowAnswer{problem}}}) {
        // The counter supplies the last digit of the id, so this works for up to nine commands.
        // The ids rise with the list, which is why the decoded order can be compared directly.
        LedgerEntry entry = plainEntry(uuid("0A1B2C3D-0000-4000-8000-00000000000" + std::to_string(next++)));
        entry.receipt.command = command;
        entry.receipt.fingerprint = MutationReceipt::fingerprintOf(command);
        entries.push_back(entry);
    }
    EXPECT_EQ(LedgerCodec::decode(LedgerCodec::encode(entries)), entries);

    const ByteVector plain = LedgerCodec::encodeEntry(plainEntry());
    // The position of the command's two-byte length. All before it is kept below, and another
    // command is appended in its place.
    const std::size_t commandStart = plain.size() - StorageCodec::encodeValue(plainEntry().receipt.command).size() - 2;
    const std::string id = R"("problemID":")" + problem.text() + "\"";
    for (const std::string& text : {R"({"submitAnswer":{"answer":1,"answer":2,)" + id + "}}",
                                   R"({ "showAnswer" : {)" + id + "}}",
                                   std::string(R"({"nextProblem":{"_0":{"operation":"addition","level":"medium"}}})")}) {
        SCOPED_TRACE(text);
        ByteVector body(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(commandStart));
        // Adds the text with its length in front, so the body stays well formed although its
        // command isn't in the canonical form.
        LedgerCodec::appendBlob(bytes(text), body);
        const LedgerEntry read = LedgerCodec::decodeEntry(kShardCommand, body);
        // The expected value comes from the general decoder. With two "answer" members the test
        // therefore asks for agreement between the two readers and doesn't itself say which member
        // counts.
        EXPECT_EQ(read.receipt.command, StorageCodec::decode<ProfileCommand>(text));
        // The fingerprint is the digest of the command's bytes as stored, spaces and repeats
        // included. Encoding the command again before hashing would give another value.
        EXPECT_EQ(read.receipt.fingerprint, OrreryCore::OrreryToken::sha256Hex(text));
    }
}

// An upper-case digest has to be refused here and kept as text. Stored as bytes it would come back
// in lower case and no longer equal the fingerprint that was recorded.
TEST(LedgerCodecTest, digestBytesTakesOnlyLowerCaseHex) {
    EXPECT_TRUE(LedgerCodec::digestBytes(std::string(64, '0')).has_value());
    // The first two digits give the first byte, the high half first.
    EXPECT_EQ(LedgerCodec::digestBytes("f0" + std::string(62, '0'))->at(0), 0xF0);
    // One digit too few, one too many, upper case, and a letter beyond "f".
    for (const auto& bad : {std::string(63, 'a'), std::string(65, 'a'), std::string(64, 'A'), "g" + std::string(63, 'a')}) {
        EXPECT_FALSE(LedgerCodec::digestBytes(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace RacerStorage
