#pragma once
// The folders a ticket's downloads are written in ("Support-download-<UUID>" under the
// temporary root, one per download, made owner-only by the support model) belong to the
// support screen from the moment a download returns. The screen removes the folders it used
// when the application quits (a viewer that has a file open keeps reading it), and at
// start-up those an earlier run left behind.

#include <chrono>
#include <cstddef>
#include <filesystem>

namespace OrreryUI::SupportDownloads {

// The name every download folder starts with.
inline constexpr const char* folderPrefix = "Support-download-";

// Remembers the folder of a downloaded file; the first call arranges the removal at quit
// (with a Qt application object).
void keep(const std::filesystem::path& file);
// Removes the remembered folders; returns how many were removed.
std::size_t removeKept();
// Removes the download folders directly in `root` last changed before `before` (folders
// only: a link or a file of that name stays); returns how many were removed.
std::size_t removeLeftBehind(const std::filesystem::path& root, std::filesystem::file_time_type before);
// At start-up: those in the temporary root untouched for ten minutes. A younger one may be
// another edition's, running beside this one, or a test's.
std::size_t removeLeftBehind();

}  // namespace OrreryUI::SupportDownloads
