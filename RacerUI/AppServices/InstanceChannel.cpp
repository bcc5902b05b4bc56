/*
 * Turns a list of instance records into one byte message and reads such a message back in pieces
 * of any size. Each frame is a four-byte length, highest byte first, then a lowercase kind, a
 * newline and the payload; a frame of kind "end" closes the message. The reader appends the bytes
 * it is fed, takes out every whole frame and keeps the rest for the next feed. A complete message
 * still turns refused if more bytes follow.
 */
#include "RacerUI/AppServices/InstanceChannel.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace RacerUI {

namespace {

struct KindName {
    InstanceRecord::Kind kind;
    std::string_view raw;
};

constexpr std::array<KindName, 3> kindNames{{
    {InstanceRecord::Kind::open, "open"},
    {InstanceRecord::Kind::show, "show"},
    {InstanceRecord::Kind::callback, "callback"},
}};

constexpr std::string_view endKind = "end";
constexpr std::size_t maxKindBytes = 16;
constexpr std::size_t lengthBytes = 4;

void appendFrame(std::string& out, std::string_view kind, std::string_view payload) {
    // The length counts the kind, the newline and the payload but not its own four bytes: "open"
    // with a 3-byte payload gives 4 + 1 + 3 = 8.
    const std::size_t size = kind.size() + 1 + payload.size();
    if (size > InstanceChannel::maxFrameBytes) throw std::length_error("An instance record is too long.");
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((size >> shift) & 0xFF));
    out.append(kind);
    out.push_back('\n');
    out.append(payload);
}

// Checks the form only, not the table, so readFrames can skip a well-formed kind it does not know
// instead of refusing the message.
bool isKindName(std::string_view kind) {
    if (kind.empty() || kind.size() > maxKindBytes) return false;
    for (char c : kind) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

}  // namespace

std::string_view instanceRecordKindRaw(InstanceRecord::Kind kind) {
    for (const auto& entry : kindNames) {
        if (entry.kind == kind) return entry.raw;
    }
    return {};
}

std::optional<InstanceRecord::Kind> instanceRecordKindFromRaw(std::string_view raw) {
    for (const auto& entry : kindNames) {
        if (entry.raw == raw) return entry.kind;
    }
    return std::nullopt;
}

namespace InstanceChannel {

std::string encode(std::span<const InstanceRecord> records) {
    if (records.size() > maxRecords) throw std::length_error("An instance message has too many records.");
    std::string out;
    for (const auto& record : records) appendFrame(out, instanceRecordKindRaw(record.kind), record.payload);
    appendFrame(out, endKind, {});
    return out;
}

// Records already read are dropped too, so a refused message leaves no partial list behind.
Reader::State Reader::refuse(std::string why) {
    state_ = State::refused;
    refusal_ = std::move(why);
    records_.clear();
    buffer_.clear();
    consumed_ = 0;
    return state_;
}

Reader::State Reader::feed(std::string_view bytes) {
    if (state_ == State::refused) return state_;
    if (state_ == State::complete) {
        if (!bytes.empty()) return refuse("Bytes followed the end of the message.");
        return state_;
    }
    buffer_.append(bytes);
    readFrames();
    // The end frame may share a chunk with further bytes; readFrames stops at it, and consumed_
    // then falls short of the buffer size.
    if (state_ == State::complete && consumed_ != buffer_.size()) return refuse("Bytes followed the end of the message.");
    if (state_ == State::reading) {
        // Keep only the unread tail: a long message does not grow the buffer.
        buffer_.erase(0, consumed_);
        consumed_ = 0;
    }
    return state_;
}

void Reader::readFrames() {
    while (state_ == State::reading) {
        const std::size_t available = buffer_.size() - consumed_;
        if (available < lengthBytes) return;
        std::size_t size = 0;
        for (std::size_t i = 0; i < lengthBytes; ++i) {
            // The cast keeps bytes of 0x80 and above from being sign-extended; the bytes 00 00 01
            // 02 give 258.
            size = (size << 8) | static_cast<unsigned char>(buffer_[consumed_ + i]);
        }
        // Tested before the body is awaited, so an oversized length is refused from its four bytes
        // alone and nothing is buffered for it.
        if (size == 0 || size > maxFrameBytes) {
            refuse("An instance record has a length out of bounds.");
            return;
        }
        // consumed_ has not moved yet, so the next feed reads this length again with more bytes
        // behind it.
        if (available - lengthBytes < size) return;
        const std::string_view frame(buffer_.data() + consumed_ + lengthBytes, size);
        consumed_ += lengthBytes + size;

        const std::size_t lineEnd = frame.find('\n');
        if (lineEnd == std::string_view::npos || !isKindName(frame.substr(0, lineEnd))) {
            // refuse empties the buffer that frame points into, so the view must not be used
            // afterwards.
            refuse("An instance record has no kind.");
            return;
        }
        const std::string_view kind = frame.substr(0, lineEnd);
        if (kind == endKind) {
            state_ = State::complete;
            return;
        }
        // Unknown kinds and overlong callbacks count towards the limit as well; the end frame does
        // not, so exactly maxRecords records still pass.
        if (++seen_ > maxRecords) {
            refuse("An instance message has too many records.");
            return;
        }
        if (const auto known = instanceRecordKindFromRaw(kind)) {
            const std::string_view payload = frame.substr(lineEnd + 1);
            if (*known == InstanceRecord::Kind::callback && payload.size() > maxCallbackBytes) continue;
            records_.push_back({*known, std::string(payload)});
        }
    }
}

}  // namespace InstanceChannel
}  // namespace RacerUI
