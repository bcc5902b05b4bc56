#pragma once
// The system's log, where every logger entry goes first. On Linux that is syslog(3) (the
// journal keeps it); it needs nothing of the application, so it works from the first line
// of main(). The subsystem and the category travel inside the message:
// "[com.tindle.Sumvale.Kerbdash orrery.transport] text". Tests put a fake in its place.

#include <memory>
#include <string_view>

#include "OrreryCore/LogLevel.h"

namespace OrreryCore {

class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void write(LogLevel level, std::string_view subsystem, std::string_view category, std::string_view text) = 0;

    // The process-wide syslog(3) writer.
    static std::shared_ptr<SystemLog> syslog();
};

}  // namespace OrreryCore
