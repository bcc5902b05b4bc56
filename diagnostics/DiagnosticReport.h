#pragma once
// The device report at the top of "report.txt": the app, its version and channel, the
// computer's model and system, the device identifier, then the caller's extra lines.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/ClientIdentity.h"
#include "OrreryCore/FileSystem.h"
#include "diagnostics/DiagnosticFile.h"

namespace OrreryDiagnostics::DiagnosticReport {

// Lines joined by line feeds, none after the last. Without an app name the bundle's
// "CFBundleDisplayName", else its "CFBundleName", else "App" names the report.
std::string make(const std::optional<std::string>& appName, const OrreryCore::ClientIdentity& identity,
                 std::string_view deviceID, std::string_view model, std::string_view osVersion,
                 const std::vector<std::string>& details,
                 const OrreryCore::ApplicationBundle& bundle = OrreryCore::ApplicationBundle::main());

// Writes the redacted text to the file; more than 52,428,800 bytes throws tooLarge.
DiagnosticFile write(std::string_view text, const std::filesystem::path& file, OrreryCore::FileSystem* files = nullptr);

}  // namespace OrreryDiagnostics::DiagnosticReport
