/*
 * Turns a span of stored log lines, a report and extra texts into one redacted ZIP file. Logs are
 * first copied by the store into a throwaway folder, selected there and read back, and that folder
 * is gone before the archive is built. The builders then join the selection to the report, check
 * sizes, redact and write. Nothing is kept between calls: the store, the file system and the
 * temporary root come in as arguments, and a random folder name keeps calls apart.
 */
#include "diagnostics/DiagnosticArchive.h"

#include <future>
#include <set>
#include <system_error>
#include <utility>
#include <variant>

#include <unicode/unistr.h>

#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/PosixFiles.h"
#include "OrreryCore/TemporaryFiles.h"
#include "RavuzUzov/Base/Utf8.h"
#include "RavuzUzov/Base/Uuid.h"
#include "diagnostics/DiagnosticRedaction.h"

namespace OrreryDiagnostics {

namespace fs = std::filesystem;
using OrreryCore::DiagnosticLogStore;
using OrreryCore::LogTimeFormat;

// Names only the type and the case. Both this and the message below treat every kind but tooLarge
// as noLogEntries, so a new kind needs its own branch in each.
std::string DiagnosticArchiveError::safeDescription() const {
    return kind == Kind::tooLarge ? "DiagnosticArchiveError.tooLarge" : "DiagnosticArchiveError.noLogEntries";
}

// Returns string literals, so the pointer stays valid after the exception is gone and nothing here
// can throw.
const char* DiagnosticArchiveError::what() const noexcept {
    return kind == Kind::tooLarge ? "The diagnostic archive exceeds the size limit."
                                  : "There are no log entries in that span.";
}

namespace DiagnosticArchive {

namespace {

// Only composes a path; nothing is created on disk here. The prefix matters beyond looks, since
// removal of a built archive checks for it.
fs::path newFolder(const Environment& environment) {
    const auto random = OrreryCore::OrreryToken::randomBytes(16);
    RavuzUzov::Uuid::Bytes bytes{};
    std::copy(random.begin(), random.end(), bytes.begin());
    const fs::path root = environment.temporaryRoot ? *environment.temporaryRoot : OrreryCore::TemporaryFiles::root();
    return root / (std::string(folderPrefix) + RavuzUzov::Uuid::v4FromBytes(bytes).text());
}

// The error code overload keeps a failed deletion from throwing, so cleanup inside a catch block
// can't replace the error being reported.
void removeFolder(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string timestampText(OrreryCore::LogTime time) {
    return DiagnosticLogStore::timestampText(LogTimeFormat::toTimestamp(time));
}

// The text a byte sequence decodes to, ill-formed sequences replaced by U+FFFD.
std::string decodedText(std::string_view bytes) {
    // Well-formed text takes this path and skips the round trip through UTF-16.
    if (RavuzUzov::Utf8::isValid(bytes)) return std::string(bytes);
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(bytes.data(), static_cast<int32_t>(bytes.size()))).toUTF8String(out);
    return out;
}

// The built-in redaction comes last and always runs, so it also covers whatever the caller's
// redactor puts in. An empty std::function would throw when called, hence the test.
std::string entryData(const std::string& text, const Redactor& redactor) {
    return DiagnosticRedaction::redact(redactor ? redactor(text) : text);
}

// Trailing slashes go first, so "a/b.txt/" gives "b.txt"; a name made only of slashes gives an
// empty string.
std::string lastPathComponent(std::string_view name) {
    while (!name.empty() && name.back() == '/') name.remove_suffix(1);
    const auto slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// Shared end of both builders: they leave logs, summary and title blank in their input, and this
// fills them from the selection.
DiagnosticFile writeTo(const ArchiveInput& input, std::string title, std::optional<fs::path> destination,
                       const DiagnosticLogStore& store, const Redactor& redactor, const Environment& environment,
                       LogSelection::Result result) {
    ArchiveInput full = input;
    full.logs = std::move(result.logs);
    full.summary = result.summary;
    full.title = std::move(title);
    return writeArchive(full, store, redactor, destination, environment);
}

}  // namespace

LogSelection::Result collect(const LogTimeRange& range, DiagnosticLogStore& store, const Environment& environment) {
    const fs::path folder = newFolder(environment);
    std::promise<DiagnosticLogStore::CopyResult> copied;
    auto copies = copied.get_future();
    store.copyLogs(folder, range.start ? std::optional(LogTimeFormat::toTimestamp(*range.start)) : std::nullopt,
                   LogTimeFormat::toTimestamp(range.end),
                   [&copied](DiagnosticLogStore::CopyResult result) { copied.set_value(std::move(result)); });
    // Turns the callback into a blocking call. The callback holds a reference to the promise on
    // this stack frame, so the wait must not be given a timeout or skipped.
    auto outcome = copies.get();
    if (auto* failure = std::get_if<OrreryCore::FileError>(&outcome)) {
        // A failed copy may have left some files behind, so the folder goes before the error does.
        removeFolder(folder);
        throw *failure;
    }
    try {
        auto result = LogSelection::select(std::get<std::vector<fs::path>>(outcome), range,
                                           {maximumLogBytes, environment.chunkSize, environment.files.get()});
        removeFolder(folder);
        return result;
    } catch (...) {
        removeFolder(folder);
        throw;
    }
}

SupportLogSummary summary(LogTimeframe timeframe, DiagnosticLogStore& store, RavuzUzov::Timestamp now,
                          const Environment& environment) {
    return collect(range(timeframe, now), store, environment).summary;
}

fs::path create(const std::string& report, LogTimeframe timeframe, const std::vector<SupportAttachment>& attachments,
                DiagnosticLogStore& store, RavuzUzov::Timestamp now, const Redactor& redactor,
                const Environment& environment) {
    const LogTimeRange span = range(timeframe, now);
    auto result = collect(span, store, environment);
    std::string lowered(title(timeframe));
    // Lowers ASCII letters only, independent of locale: 'L' (76) becomes 'l' (108).
    for (auto& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    const ArchiveInput input{report, {}, {}, {}, span, attachments};
    return writeTo(input, std::move(lowered), std::nullopt, store, redactor, environment, std::move(result)).url;
}

DiagnosticFile writeLogs(const std::string& report, const LogTimeRange& range, const fs::path& destination,
                         const std::vector<SupportAttachment>& attachments, DiagnosticLogStore& store,
                         const Redactor& redactor, const Environment& environment) {
    // The selection is checked before the destination is touched, so a span without entries leaves
    // an existing file there as it was.
    auto result = collect(range, store, environment);
    // Lines without a time of their own do not count as entries.
    if (result.summary.entryCount < 1) throw DiagnosticArchiveError(DiagnosticArchiveError::Kind::noLogEntries);
    const ArchiveInput input{report, {}, {}, {}, range, attachments};
    return writeTo(input, "selected interval", destination, store, redactor, environment, std::move(result));
}

void remove(const fs::path& archive) {
    // Both names must match because the deletion is recursive. An archive saved as
    // "Documents/Orrery-Support.zip" is left alone, since its parent lacks the prefix.
    if (archive.filename() != archiveName) return;
    const fs::path folder = archive.parent_path();
    if (!folder.filename().string().starts_with(folderPrefix)) return;
    removeFolder(folder);
}

std::string summaryText(std::string_view title, const LogTimeRange& range, const SupportLogSummary& summary,
                        const DiagnosticLogStore& store) {
    std::string text = "Logs: " + std::string(title) + ", ";
    if (range.start) text += "from " + timestampText(*range.start) + " ";
    text += "through " + timestampText(range.end);
    text += "\nLog entries: " + std::to_string(summary.entryCount) + ", " + std::to_string(summary.byteCount) + " bytes";
    if (summary.leftOutOlder) text += ", older entries left out to stay within " + std::to_string(maximumLogBytes) + " bytes";
    text += "\nDiagnostic logging: ";
    // The start time is asked for first; logging that is on without a known start reads just "on".
    if (const auto enabledAt = store.enabledAt()) {
        text += "on since " + DiagnosticLogStore::timestampText(*enabledAt);
    } else {
        text += store.isEnabled() ? "on" : "off";
    }
    text += "\nSaved log retention: " + std::to_string(retentionDays) + " days";
    return text;
}

std::vector<ZipArchive::Entry> makeEntries(const std::string& text, const std::vector<SupportAttachment>& attachments,
                                           const std::vector<LogSelection::Log>& logs, const Redactor& redactor) {
    std::vector<ZipArchive::Entry> entries;
    entries.reserve(1 + attachments.size() + logs.size());
    entries.push_back({"report.txt", entryData(text, redactor)});
    std::set<std::string> accepted;
    for (const auto& attachment : attachments) {
        std::string name = lastPathComponent(attachment.name);
        // "report.txt" is reserved for the report. Rejected attachments are dropped silently,
        // without failing the archive.
        if (name.empty() || name.size() > 255 || name == "report.txt" || name == "." || name == "..") continue;
        if (!accepted.insert(name).second) continue;  // the first of two with one name is kept
        entries.push_back({std::move(name), entryData(attachment.text, redactor)});
    }
    for (const auto& log : logs) {
        // Attachment names hold no slash by now, so the "logs/" prefix rules out a clash with
        // them.
        entries.push_back({"logs/" + lastPathComponent(log.name), entryData(decodedText(log.bytes), redactor)});
    }
    return entries;
}

DiagnosticFile writeArchive(const ArchiveInput& input, const DiagnosticLogStore& store, const Redactor& redactor,
                            const std::optional<fs::path>& destination, const Environment& environment) {
    const std::string text = input.report + "\n" + summaryText(input.title, input.range, input.summary, store);
    const auto tooLarge = [] { return DiagnosticArchiveError(DiagnosticArchiveError::Kind::tooLarge); };
    // A cheap early refusal on the raw texts, before any redaction work. Logs are not counted
    // until the estimate below.
    std::uint64_t textTotal = text.size();
    for (const auto& attachment : input.attachments) textTotal += attachment.text.size();
    if (textTotal > static_cast<std::uint64_t>(maximumArchiveBytes)) throw tooLarge();

    const auto entries = makeEntries(text, input.attachments, input.logs, redactor);
    // A plain ZIP end record counts entries in 16 bits, so 65,535 is the most it can state.
    if (entries.size() > maximumEntries) throw tooLarge();
    // Never below the true size, 22 + Σ(bytes + 2 × name + 76).
    std::uint64_t estimate = 22;
    // Sizes are taken after redaction, which can lengthen a text. One entry "report.txt" of 1,000
    // bytes gives 22 + 1,000 + 20 + 100 = 1,142, against a true 1,118.
    for (const auto& entry : entries) estimate += entry.bytes.size() + 2 * entry.name.size() + 100;
    if (estimate > static_cast<std::uint64_t>(maximumArchiveBytes)) throw tooLarge();

    OrreryCore::FileSystem& files = environment.files ? *environment.files : OrreryCore::PosixFiles::realFiles();
    fs::path file;
    if (destination) {
        file = *destination;
    } else {
        const fs::path folder = newFolder(environment);
        OrreryCore::PosixFiles::createPrivateFolders(files, folder);
        file = folder / archiveName;
    }
    const std::string bytes = ZipArchive::write(entries);
    try {
        return DiagnosticFile::write(bytes, file, &files);
    } catch (...) {
        // Only a folder made above is removed; a caller's destination is not cleaned up here.
        if (!destination) DiagnosticArchive::remove(file);
        throw;
    }
}

}  // namespace DiagnosticArchive

}  // namespace OrreryDiagnostics
