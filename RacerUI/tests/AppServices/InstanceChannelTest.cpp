// The reader of what a later launch sends: whole messages in any slicing, kinds it does
// not know passed over, and every bound refusing the whole message.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RacerUI/AppServices/InstanceChannel.h"

namespace RacerUI {
namespace {

using Kind = InstanceRecord::Kind;
using State = InstanceChannel::Reader::State;

// Puts a body behind its length as four bytes, most significant first, so tests can build messages
// that encode() would not write. frame("end\n") gives 00 00 00 04 and then the four letters of the
// body.
std::string frame(const std::string& body) {
    std::string out;
    const auto size = static_cast<std::uint32_t>(body.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((size >> shift) & 0xFF));
    return out + body;
}

// The frame that completes a message. Its line feed is needed though nothing follows it: a kind
// without one is refused, as the "open" case below shows.
const std::string endFrame = frame("end\n");

TEST(InstanceChannel, AMessageIsReadWholeHoweverItsBytesArrive) {
    // The second path holds letters of more than one byte, so feeding single bytes also cuts
    // inside a character; the last record has an empty value.
    const std::vector<InstanceRecord> records{
        {Kind::open, "/home/mia/Downloads/Mia.kerbdash"}, {Kind::open, "/tmp/ä ö.kerbdash"}, {Kind::show, ""}};
    const std::string message = InstanceChannel::encode(records);

    InstanceChannel::Reader whole;
    EXPECT_EQ(whole.feed(message), State::complete);
    EXPECT_EQ(whole.records(), records);

    InstanceChannel::Reader byByte;
    // Stops one byte short of the end: until the last byte the reader must keep partial lengths
    // and bodies between calls and report reading.
    for (std::size_t i = 0; i + 1 < message.size(); ++i) ASSERT_EQ(byByte.feed(message.substr(i, 1)), State::reading) << i;
    EXPECT_EQ(byByte.feed(message.substr(message.size() - 1)), State::complete);
    EXPECT_EQ(byByte.records(), records);
}

TEST(InstanceChannel, KindsItDoesNotKnowArePassedOver) {
    InstanceChannel::Reader reader;
    EXPECT_EQ(reader.feed(frame("later\nsomething=1") + frame("open\n/a") + endFrame), State::complete);
    EXPECT_EQ(reader.records(), (std::vector<InstanceRecord>{{Kind::open, "/a"}}));
}

TEST(InstanceChannel, ASignInCallbackPastItsBoundIsPassedOver) {
    const std::string address = "com.tindle.sumvale.kerbdash.auth://callback?ticket=";
    // Fills the address to exactly maxCallbackBytes; the bound counts the address alone, not the
    // "callback\n" before it.
    const std::string longest = address + std::string(InstanceChannel::maxCallbackBytes - address.size(), 'x');
    InstanceChannel::Reader reader;
    // One "x" too many costs only that record. The message still completes, unlike one with a
    // frame past maxFrameBytes.
    EXPECT_EQ(reader.feed(frame("callback\n" + longest) + frame("callback\n" + longest + "x") + endFrame),
              State::complete);
    EXPECT_EQ(reader.records(), (std::vector<InstanceRecord>{{Kind::callback, longest}}));
}

TEST(InstanceChannel, AMessagePastABoundOrMalformedIsRefusedWhole) {
    std::string tooMany;
    // The <= makes maxRecords + 1 frames, one past the bound.
    for (std::size_t i = 0; i <= InstanceChannel::maxRecords; ++i) tooMany += frame("open\n/a");
    std::string atMost;
    // Exactly maxRecords frames of an unknown kind, so the single "open" added in its case goes
    // over only if passed-over frames count.
    for (std::size_t i = 0; i < InstanceChannel::maxRecords; ++i) atMost += frame("other\n");

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"an empty frame", frame("open\n/a") + frame("")},
        {"a frame past the length bound", frame("open\n/" + std::string(InstanceChannel::maxFrameBytes, 'a'))},
        {"a length that does not fit any frame", std::string("\xFF\xFF\xFF\xFF", 4)},
        {"no line after the kind", frame("open")},
        {"a kind that is not a word", frame("Open\n/a")},
        {"an empty kind", frame("\n/a")},
        {"more records than the bound", tooMany + endFrame},
        {"unknown kinds counted too", atMost + frame("open\n/a") + endFrame},
        {"bytes after the end", frame("open\n/a") + endFrame + "x"},
    };
    for (const auto& c : cases) {
        InstanceChannel::Reader reader;
        EXPECT_EQ(reader.feed(c.bytes), State::refused) << c.name;
        // Some cases begin with a valid "open" frame; refusal must discard that record too.
        EXPECT_TRUE(reader.records().empty()) << c.name;
        EXPECT_FALSE(reader.refusal().empty()) << c.name;
        // Refusal is final: a well-formed end frame does not revive the reader.
        EXPECT_EQ(reader.feed(endFrame), State::refused) << c.name;
    }

    InstanceChannel::Reader complete;
    ASSERT_EQ(complete.feed(endFrame), State::complete);
    // Completion is not final: a stray byte is refused even when it comes in a later feed.
    EXPECT_EQ(complete.feed("x"), State::refused);
}

TEST(InstanceChannel, TheWriterKeepsToTheBounds) {
    // Makes a body of exactly maxFrameBytes; the four length bytes are not counted.
    const std::string longest(InstanceChannel::maxFrameBytes - 5, 'a');  // "open" and the line feed
    InstanceChannel::Reader reader;
    EXPECT_EQ(reader.feed(InstanceChannel::encode(std::vector<InstanceRecord>{{Kind::open, longest}})), State::complete);

    // One byte more and the writer throws instead of cutting the path short.
    EXPECT_THROW(InstanceChannel::encode(std::vector<InstanceRecord>{{Kind::open, longest + "a"}}), std::length_error);
    const std::vector<InstanceRecord> tooMany(InstanceChannel::maxRecords + 1, InstanceRecord{Kind::show, ""});
    EXPECT_THROW(InstanceChannel::encode(tooMany), std::length_error);
}

}  // namespace
}  // namespace RacerUI
