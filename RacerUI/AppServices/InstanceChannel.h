#pragma once
// What a later launch of the game tells the running one over the local socket, in plain
// C++ so the reader can be fuzzed without Qt.
//
// A message is a run of records, each a frame: a 4-byte big-endian length, then that many
// bytes holding the record's kind (lower-case letters), a line feed and its payload. A
// record of kind "end" closes the message. Kinds this build does not know are read and
// passed over, so a newer launch can add kinds (the sign-in callback) without breaking an
// older running game. Frames and the number of records are bounded: a message past a bound
// is refused whole, before anything of it is acted on.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace RacerUI {

struct InstanceRecord {
    enum class Kind {
        open,  // payload: the absolute path of a file to receive
        show,  // bring the window forward; no payload
        callback,  // payload: the address by which the browser returns from a sign-in
    };

    Kind kind = Kind::show;
    std::string payload;

    friend bool operator==(const InstanceRecord&, const InstanceRecord&) = default;
};

std::string_view instanceRecordKindRaw(InstanceRecord::Kind kind);
std::optional<InstanceRecord::Kind> instanceRecordKindFromRaw(std::string_view raw);

namespace InstanceChannel {

// The largest frame (kind, line feed and payload): well above the longest path Linux takes.
inline constexpr std::size_t maxFrameBytes = 16 * 1024;
// The most records in one message, unknown ones included, "end" not counted.
inline constexpr std::size_t maxRecords = 64;
// The longest sign-in callback address handed over; a longer one is left out by the
// sender and passed over by the reader.
inline constexpr std::size_t maxCallbackBytes = 4 * 1024;
// The running game's answer once it has taken a whole message.
inline constexpr std::string_view acknowledgement = "ok";

// The frames of `records` followed by "end". Throws std::length_error when a record or
// their number is past a bound.
std::string encode(std::span<const InstanceRecord> records);

// Reads one message from bytes as they arrive.
class Reader {
public:
    enum class State { reading, complete, refused };

    // Takes the next bytes. Once complete or refused, further bytes refuse the message
    // (nothing may follow "end").
    State feed(std::string_view bytes);
    State state() const { return state_; }
    // The known records in order; complete only.
    const std::vector<InstanceRecord>& records() const { return records_; }
    // Why the message was refused; refused only.
    const std::string& refusal() const { return refusal_; }

private:
    State refuse(std::string why);
    // Reads the whole frames in `buffer_`; stops at "end" or a fault.
    void readFrames();

    State state_ = State::reading;
    std::string buffer_;
    std::size_t consumed_ = 0;
    std::size_t seen_ = 0;
    std::vector<InstanceRecord> records_;
    std::string refusal_;
};

}  // namespace InstanceChannel
}  // namespace RacerUI
