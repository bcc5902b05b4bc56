#pragma once
// What an error may show of itself in a log. Error types adopt SafeLoggable to give a
// text that names the kind of failure (and at most a number such as a status code) and
// nothing of their free-text payloads; error types that carry a domain and an integer code
// (file errors, for instance) adopt BridgedError. loggableDescription (OrreryLogger.h)
// reads only these two interfaces and the type's name.

#include <cstdint>
#include <string>

namespace OrreryCore {

class SafeLoggable {
public:
    virtual std::string safeDescription() const = 0;

protected:
    ~SafeLoggable() = default;
};

class BridgedError {
public:
    virtual std::string errorDomain() const = 0;
    virtual std::int64_t errorCode() const = 0;

protected:
    ~BridgedError() = default;
};

}  // namespace OrreryCore
