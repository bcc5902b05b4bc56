#pragma once
// Reading a racer file that the desktop opened in the game.
//
// Stands in until the racer-file subsystem exists: it reads the file and hands the bytes
// to the shell model, and nothing more. Only a regular file of at most receivedFileLimit
// bytes is read: a pipe or a device named on the command line must never stall the window,
// and a huge file must not fill the memory. Anything else gives empty bytes, which the
// file's preview reports as unreadable. The file is never changed or removed: on Linux an
// opened file is the user's own, wherever it lies.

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
