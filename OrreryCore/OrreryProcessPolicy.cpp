/*
 * Replaces the SIGPIPE disposition; a handler installed earlier is dropped.
 */
#include "OrreryCore/OrreryProcessPolicy.h"

#include <csignal>

namespace OrreryCore::OrreryProcessPolicy {

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace OrreryCore::OrreryProcessPolicy
