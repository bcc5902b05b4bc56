#pragma once
// Our own codec for the LZFSE stream format, which revision entries and recovery archives
// are stored in.
//
// A stream is a run of blocks, each opening with a four-byte magic, and ends with the
// end-of-stream block "bvx$". The decoder reads every block kind of the format:
// uncompressed ("bvx-"), LZVN ("bvxn"), and FSE with unpacked ("bvx1") or packed ("bvx2")
// frequency tables. The encoder writes LZVN blocks, or an uncompressed block where that is
// smaller, and gives the same bytes for the same input.
//
// The decoder writes into a buffer bounded by a limit the caller passes: a block whose
// declared size, or whose output so far, would pass the limit stops the decode at once with
// `outputLimit`, and nothing is allocated from a declared size before it is checked.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

namespace RacerStorage {

struct LzfseError : std::exception {
    enum class Kind {
        corrupt,      // the bytes are not a valid stream (damaged, cut short, or trailing bytes)
        outputLimit,  // the decoded bytes would pass the caller's limit
    };

    LzfseError(Kind kind, std::string detail);

    static LzfseError corrupt(std::string detail) { return {Kind::corrupt, std::move(detail)}; }
    static LzfseError outputLimit() { return {Kind::outputLimit, "the decoded data passes the size limit"}; }

    const char* what() const noexcept override { return description_.c_str(); }

    // Errors compare by their case; the detail only helps someone reading a log.
    friend bool operator==(const LzfseError& a, const LzfseError& b) { return a.kind == b.kind; }

    Kind kind;
    std::string detail;

private:
    std::string description_;
};

namespace Lzfse {

// Decodes a whole stream: every block up to "bvx$", and nothing after it. Throws
// `LzfseError`: `outputLimit` as soon as the output would exceed `limit` bytes, `corrupt`
// for every other fault.
std::vector<std::uint8_t> decode(std::span<const std::uint8_t> stream, std::size_t limit);

// Encodes the bytes as a stream that `decode` reads back; the empty input is "bvx$" alone.
std::vector<std::uint8_t> encode(std::span<const std::uint8_t> data);

}  // namespace Lzfse
}  // namespace RacerStorage
