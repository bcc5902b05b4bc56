#pragma once
// Our own reader and writer of binary property lists ("bplist00"), for what the store's
// formats hold: dictionaries, arrays, ASCII and UTF-16 strings, data, integers, reals,
// booleans and dates.
//
// Layout: the 8-byte header, the objects, a table of object offsets and a 32-byte trailer
// (offset width, reference width, object count, top object, table offset; big-endian).
// The writer gives offsets and references the smallest of 1, 2, 4 or 8 bytes that holds
// them, and dates as the 8-byte real they are, so a date round-trips bit for bit.
//
// The reader is strict: the trailer's widths, the offsets, the references and every count
// are checked against the file before they are used; an object reached a second time on
// one path (a cycle), nesting deeper than `maxDepth`, or more objects or bytes than a file
// of its size can honestly hold are decode errors. It never crashes or hangs on any input.

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "RacerStorage/Store/PropertyList.h"

namespace RacerStorage {

struct PropertyListError : std::exception {
    explicit PropertyListError(std::string detail);
    const char* what() const noexcept override { return description_.c_str(); }
    friend bool operator==(const PropertyListError&, const PropertyListError&) { return true; }

    std::string detail;

private:
    std::string description_;
};

namespace BinaryPropertyList {

inline constexpr int maxDepth = 64;

// Throws `PropertyListError` for a string that is not valid UTF-8 or nesting deeper than
// `maxDepth`.
std::vector<std::uint8_t> encode(const PropertyList& value);

// Throws `PropertyListError` for anything but a well-formed list of the kinds above.
PropertyList decode(std::span<const std::uint8_t> bytes);

}  // namespace BinaryPropertyList
}  // namespace RacerStorage
