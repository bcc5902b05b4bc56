#pragma once
// The short SQLite upkeep a store's opening runs on "Racer.sqlite" when no migration is
// pending: free pages are given back and the write-ahead log truncated once more than
// 2 MiB and more than a quarter of the file are free pages.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "OrreryCore/OrreryLogger.h"

namespace RacerStorage::StoreUpkeep {

// The rule, on the values SQLite reports (−1 for one it could not read): pages and free
// pages above 0, incremental auto-vacuum (2), free bytes above 2,097,152 and fewer than
// four times as many pages as free ones.
bool shouldVacuum(std::int64_t freePages, std::int64_t pages, std::int64_t pageSize, std::int64_t autoVacuum);

// Opens the existing file (never creates it), reads the four values and vacuums when the
// rule holds. Never throws and reports nothing to its caller: a file that cannot be opened
// or queried is left as it is, and the first failure's cause is logged once at warning
// level to `logger`, when one is given.
void sqliteUpkeep(const std::filesystem::path& database, const std::optional<std::string>& vfs = std::nullopt,
                  const OrreryCore::OrreryLogger* logger = nullptr);

}  // namespace RacerStorage::StoreUpkeep
