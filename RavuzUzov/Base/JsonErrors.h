#pragma once
// The codec's two errors: a value that cannot be read as the record asked for, and a
// value that cannot be written.

#include <stdexcept>
#include <string>

namespace RavuzUzov::Json {

struct DecodeError : std::runtime_error {
    enum class Kind { missingKey, wrongType, corrupted };
    DecodeError(Kind kind, std::string path, const std::string& detail);
    Kind kind;
    std::string path;  // "/player/statistics/speed", "" for the root
};

struct EncodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace RavuzUzov::Json
