#pragma once
// The racer transfer file: one racer's whole state as one JSON document, with a header
// that lets the receiving game decide, before it trusts the racer, whether the file is a
// racer file, whether this build can read it and which edition wrote it. The writer puts
// keys in sorted order at every level, indented by two spaces, dates as seconds since
// 2001 and bytes as Base64. The reader lets nothing but its three refusals escape.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "RacerStorage/Profile/ProfileState.h"

namespace RacerStorage {

// The largest file the game opens or writes: a received file above it is refused before
// it is read.
inline constexpr std::uint64_t receivedFileLimit = 16 * 1024 * 1024;

struct RacerProfileFile {
    static constexpr std::string_view currentFormat = "racer-profile";
    static constexpr std::int64_t currentFormatVersion = 1;

    std::string format;
    std::int64_t formatVersion = 0;
    // The edition word of the game that wrote it ("street", "space").
    std::string game;
    // The lowest reader version that reads the racer; absent reads as 1.
    std::optional<std::int64_t> readerVersion;
    ProfileState profile;

    // The file-name stem for a racer's name: letters, numbers, "-" and plain spaces kept, at
    // most maximumFileStemBytes of them, trimmed; "Racer" when nothing is left.
    static std::string fileName(std::string_view name);
    static constexpr std::size_t maximumFileStemBytes = 200;

    friend bool operator==(const RacerProfileFile&, const RacerProfileFile&) = default;
};

// The refusals of a received file.
struct RacerProfileTransferError : std::exception {
    enum class Kind { wrongGame, unreadable, needsNewerApp };

    static RacerProfileTransferError wrongGame(std::string game) { return {Kind::wrongGame, std::move(game)}; }
    static RacerProfileTransferError unreadable() { return {Kind::unreadable, {}}; }
    static RacerProfileTransferError needsNewerApp() { return {Kind::needsNewerApp, {}}; }

    RacerProfileTransferError(Kind kind, std::string game) : kind(kind), game(std::move(game)) {}

    // "RacerProfileTransferError." and the case; never the file's content.
    const char* what() const noexcept override;

    friend bool operator==(const RacerProfileTransferError& a, const RacerProfileTransferError& b) {
        return a.kind == b.kind && a.game == b.game;
    }

    Kind kind;
    std::string game;  // `wrongGame` only
};

// A file of the racer as this build writes it, for the edition word given. Never fails:
// a racer that cannot be encoded for the reader-version probe gets the probe's answer for
// empty data.
RacerProfileFile makeProfileFile(std::string game, const ProfileState& profile);
// The file's bytes. Throws the encoder's errors, and StorageError::payloadLimit when the
// bytes would pass `receivedFileLimit`, since no game could open such a file.
std::string encodeProfileFile(const RacerProfileFile& file);
// Reads a received file; throws only RacerProfileTransferError. Data above
// `receivedFileLimit` or nested deeper than the JSON parser's limit is unreadable.
RacerProfileFile decodeProfileFile(std::string_view data);

}  // namespace RacerStorage
