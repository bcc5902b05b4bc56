#pragma once
// The support archive: "report.txt" (the device report and four summary lines), extra
// text files, and the selected lines of each day file under "logs/", every text redacted,
// packed as a ZIP file "Orrery-Support.zip" in its own "Orrery-Support-<UUID>" folder
// under the temporary root.
//
// Every function here is blocking and reads or writes files: the models run them on a
// worker thread and await them, never on the main thread.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/FileSystem.h"
#include "OrreryCore/SafeLoggable.h"
#include "diagnostics/DiagnosticFile.h"
#include "diagnostics/LogSelection.h"
#include "diagnostics/LogTimeframe.h"
#include "diagnostics/ZipArchive.h"

namespace OrreryDiagnostics {

struct DiagnosticArchiveError : std::exception, OrreryCore::SafeLoggable {
    enum class Kind { tooLarge, noLogEntries };

    explicit DiagnosticArchiveError(Kind kind) : kind(kind) {}
    Kind kind;

    // "The diagnostic archive exceeds the size limit." / "There are no log entries in that span."
    std::string description() const { return what(); }
    std::string safeDescription() const override;
    const char* what() const noexcept override;

    friend bool operator==(const DiagnosticArchiveError& a, const DiagnosticArchiveError& b) { return a.kind == b.kind; }
};

// One extra text file of the archive.
struct SupportAttachment {
    std::string name;  // only its last path component is used
    std::string text;

    friend bool operator==(const SupportAttachment&, const SupportAttachment&) = default;
};

namespace DiagnosticArchive {

inline constexpr std::int64_t maximumLogBytes = LogSelection::defaultBudget;
inline constexpr std::int64_t maximumArchiveBytes = 52'428'800;
inline constexpr std::size_t maximumEntries = 65'535;
inline constexpr std::string_view folderPrefix = "Orrery-Support-";
inline constexpr std::string_view archiveName = "Orrery-Support.zip";
inline constexpr int retentionDays = OrreryCore::DiagnosticLogStore::retentionDays;

// The caller's own redaction, run on every text before the built-in one; none leaves
// the texts as they are.
using Redactor = std::function<std::string(const std::string&)>;

// Where the builder works; the defaults are the real ones.
struct Environment {
    std::optional<std::filesystem::path> temporaryRoot;  // TemporaryFiles::root() when none
    std::shared_ptr<OrreryCore::FileSystem> files;       // reads the copies, writes the archive
    std::size_t chunkSize = LogSelection::defaultChunkSize;
};

// Copies the day files that can hold lines of the span into a fresh "Orrery-Support-"
// folder, selects within maximumLogBytes, and removes the folder whether or not that
// worked. Copy and read failures throw their FileError; nothing partial is returned.
LogSelection::Result collect(const LogTimeRange& range, OrreryCore::DiagnosticLogStore& store,
                             const Environment& environment = {});

// The send-logs preview: the summary of the time frame's selection ending at `now`.
SupportLogSummary summary(LogTimeframe timeframe, OrreryCore::DiagnosticLogStore& store, RavuzUzov::Timestamp now,
                          const Environment& environment = {});

// Builds the archive of the time frame ending at `now` in its own folder and returns the
// archive file. An empty selection is not refused: the archive then has no "logs/" entry.
std::filesystem::path create(const std::string& report, LogTimeframe timeframe,
                             const std::vector<SupportAttachment>& attachments, OrreryCore::DiagnosticLogStore& store,
                             RavuzUzov::Timestamp now, const Redactor& redactor = {},
                             const Environment& environment = {});

// Builds the archive of a span into a file of the caller's choosing; a selection without
// a dated entry throws noLogEntries.
DiagnosticFile writeLogs(const std::string& report, const LogTimeRange& range, const std::filesystem::path& destination,
                         const std::vector<SupportAttachment>& attachments, OrreryCore::DiagnosticLogStore& store,
                         const Redactor& redactor = {}, const Environment& environment = {});

// Removes a built archive's own folder: only ".../Orrery-Support-*/Orrery-Support.zip".
// Anything else is left alone. Never fails.
void remove(const std::filesystem::path& archive);

// The steps, for the builders above and their tests.
struct ArchiveInput {
    std::string report;
    std::vector<LogSelection::Log> logs;
    SupportLogSummary summary;
    std::string title;  // "last hour", "selected interval"
    LogTimeRange range;
    std::vector<SupportAttachment> attachments;
};
// The limits are checked before the folder is made; without a destination the archive
// goes into a new folder, which is removed again when writing fails.
DiagnosticFile writeArchive(const ArchiveInput& input, const OrreryCore::DiagnosticLogStore& store,
                            const Redactor& redactor, const std::optional<std::filesystem::path>& destination,
                            const Environment& environment = {});
std::string summaryText(std::string_view title, const LogTimeRange& range, const SupportLogSummary& summary,
                        const OrreryCore::DiagnosticLogStore& store);
std::vector<ZipArchive::Entry> makeEntries(const std::string& text, const std::vector<SupportAttachment>& attachments,
                                           const std::vector<LogSelection::Log>& logs, const Redactor& redactor);

}  // namespace DiagnosticArchive

}  // namespace OrreryDiagnostics
