#pragma once
// Reading a racer file that the desktop opened in the game, or that a grown-up chose with
// "Open a file…".
//
// Only a regular file of at most receivedFileLimit bytes is read, without blocking: a pipe or
// a device named on the command line must never stall the window, and a huge file must not
// fill the memory. Anything else gives empty bytes, which the file's preview reports as
// unreadable. The file is never changed or removed: Linux has no application inbox, and a
// folder of that name holds the user's own files, so an opened file stays wherever it lies.
// No access grant is needed to read it: the desktop hands over a path the user can read.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "RacerStorage/Sync/RacerProfileFile.h"

namespace RacerUI {

// Twice the largest revision payload a racer file carries; the racer file's own limit.
using RacerStorage::receivedFileLimit;

// The whole file; empty when it is not a regular file, is larger than the limit or cannot
// be read.
std::vector<std::uint8_t> readReceivedFile(const std::filesystem::path& file);

}  // namespace RacerUI
