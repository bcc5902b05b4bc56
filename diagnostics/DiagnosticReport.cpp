/*
 * Assembles the report text and stores it. The text from make is not yet redacted; write does that
 * just before the size check and the handover to DiagnosticFile::write, so callers can pass in
 * plain text.
 */
#include "diagnostics/DiagnosticReport.h"

#include "diagnostics/DiagnosticArchive.h"
#include "diagnostics/DiagnosticRedaction.h"

namespace OrreryDiagnostics::DiagnosticReport {

std::string make(const std::optional<std::string>& appName, const OrreryCore::ClientIdentity& identity,
                 std::string_view deviceID, std::string_view model, std::string_view osVersion,
                 const std::vector<std::string>& details, const OrreryCore::ApplicationBundle& bundle) {
    std::string name;
    // A given name wins even when it is empty; the bundle is asked only when there is none.
    if (appName) {
        name = *appName;
    } else if (auto display = bundle.string("CFBundleDisplayName")) {
        name = std::move(*display);
    } else if (auto bundleName = bundle.string("CFBundleName")) {
        name = std::move(*bundleName);
    } else {
        name = "App";
    }
    std::string text = name + " support report";
    text += "\nVersion: " + identity.version + " (" + identity.build + ")";
    text += "\nChannel: " + identity.channel.rawValue;
    text += "\nModel: " + std::string(model);
    text += "\nOS: " + std::string(osVersion);
    text += "\nDevice ID: " + std::string(deviceID);
    for (const auto& line : details) text += "\n" + line;
    return text;
}

DiagnosticFile write(std::string_view text, const std::filesystem::path& file, OrreryCore::FileSystem* files) {
    // The limit applies to the redacted bytes, since a marker can be longer than the value it
    // replaces and the text may grow.
    const std::string bytes = DiagnosticRedaction::redact(text);
    if (bytes.size() > static_cast<std::size_t>(DiagnosticArchive::maximumArchiveBytes)) {
        // Thrown before the destination is touched, so a report already there stays. A size
        // exactly at the maximum is still written.
        throw DiagnosticArchiveError(DiagnosticArchiveError::Kind::tooLarge);
    }
    return DiagnosticFile::write(bytes, file, files);
}

}  // namespace OrreryDiagnostics::DiagnosticReport
