#pragma once
// Process-wide settings an application built on the platform core may apply.

namespace OrreryCore::OrreryProcessPolicy {

// The whole process ignores SIGPIPE from now on: a write to a closed pipe or socket
// fails with EPIPE instead of ending the process.
void ignoreBrokenPipes();

}  // namespace OrreryCore::OrreryProcessPolicy
