/*
 * Turns a racer into the bytes of a transfer file and back, and makes a file-name stem from the
 * racer's name. Writing takes two steps: makeProfileFile fills the header and works out the reader
 * version from the encoded profile, then encodeProfileFile lays the tree out as indented text and
 * checks its size. Reading keeps a fixed order of size, parse, header, versions and profile, so
 * that a file from a newer game can be told apart from a damaged one.
 */
#include "RacerStorage/Sync/RacerProfileFile.h"

#include <span>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <nlohmann/json.hpp>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {

namespace {

// Profile schemas up to this one are read here.
constexpr std::int64_t newestFileSchema = 4;

// The writer's layout: objects with their members in sorted order, two spaces a level;
// every scalar exactly as the compact writer writes it.
void appendFileJson(std::string& out, const Json::Value& value, int depth) {
    const auto indent = [&](int level) { out.append(static_cast<std::size_t>(level) * 2, ' '); };
    if (value.is_object()) {
        // Without this case an empty object would come out as two braces around a blank line;
        // arrays do the same below.
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, member] : value.items()) {  // nlohmann's object keeps keys sorted
            // The comma goes before each member but the first, so none trails after the last.
            if (!first) out += ",\n";
            first = false;
            indent(depth + 1);
            // The key goes through the compact writer too, so its quotes and escapes match those
            // of string values.
            out += Json::dump(Json::Value(key));
            out += ": ";
            appendFileJson(out, member, depth + 1);
        }
        out += "\n";
        indent(depth);
        out += "}";
    } else if (value.is_array()) {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ",\n";
            indent(depth + 1);
            appendFileJson(out, value[i], depth + 1);
        }
        out += "\n";
        indent(depth);
        out += "]";
    } else {
        out += Json::dump(value);
    }
}

struct FileHeader {
    std::string format;
    std::int64_t formatVersion = 0;
    std::optional<std::int64_t> readerVersion;
};

// Reads the header members without touching the profile, whose layout may be too new to decode. Of
// the three, readerVersion alone may be absent.
FileHeader readFileHeader(const Json::Value& root) {
    const Json::Reader reader(root);
    if (!reader.isObject()) throw RacerProfileTransferError::unreadable();
    return FileHeader{reader.get<std::string>("format"), reader.get<std::int64_t>("formatVersion"),
                  reader.getOptional<std::int64_t>("readerVersion")};
}

// Decides by Unicode category, so letters and digits of other scripts pass, while combining marks,
// punctuation and symbols are dropped. An "é" stored as one code point stays; stored as "e" and a
// combining accent it becomes "e".
bool keptInFileStem(UChar32 c) {
    if (c == '-' || c == ' ') return true;
    switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
        return true;
    default:
        return false;
    }
}

}  // namespace

const char* RacerProfileTransferError::what() const noexcept {
    switch (kind) {
    case Kind::wrongGame:
        return "RacerProfileTransferError.wrongGame";
    case Kind::unreadable:
        return "RacerProfileTransferError.unreadable";
    case Kind::needsNewerApp:
        return "RacerProfileTransferError.needsNewerApp";
    }
    return "RacerProfileTransferError";
}

std::string RacerProfileFile::fileName(std::string_view name) {
    std::string kept;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
    const auto length = static_cast<std::int32_t>(name.size());
    std::int32_t at = 0;
    while (at < length) {
        const std::int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        // U8_NEXT has already moved past the sequence and gives a negative value for malformed
        // UTF-8, so bad bytes are skipped and the loop still advances.
        if (c < 0 || !keptInFileStem(c)) continue;
        const auto letter = name.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start));
        // Whole letters only, and short of a file name's 255 bytes with the extension and the
        // suffix of a file being written.
        if (kept.size() + letter.size() > maximumFileStemBytes) break;
        kept.append(letter);
    }
    // Trimming waits until after the filter, because dropped characters can leave spaces at the
    // ends: "! Ann !" is kept as " Ann " and then becomes "Ann".
    const auto first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return "Racer";
    return kept.substr(first, kept.find_last_not_of(' ') - first + 1);
}

RacerProfileFile makeProfileFile(std::string game, const ProfileState& profile) {
    RacerProfileFile file;
    file.format = std::string(RacerProfileFile::currentFormat);
    file.formatVersion = RacerProfileFile::currentFormatVersion;
    file.game = std::move(game);
    file.profile = profile;
    std::string payload;
    try {
        payload = StorageCodec::encodeValue(profile);
    } catch (...) {
        payload.clear();
    }
    // The probe gets the profile as StorageCodec encodes it, not the indented text that goes into
    // the file.
    file.readerVersion = CloudFormat::minimumReaderVersion(
        profile.schemaVersion,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()));
    return file;
}

std::string encodeProfileFile(const RacerProfileFile& file) {
    Json::ObjectWriter writer;
    writer.put("format", file.format)
        .put("formatVersion", file.formatVersion)
        .put("game", file.game)
        .putOptional("readerVersion", file.readerVersion)
        .putValue("profile", Json::encode(file.profile));
    std::string out;
    appendFileJson(out, writer.take(), 0);
    out += "\n";
    // Measured on the finished text, since the indentation and the last line break count too. A
    // text of exactly the limit passes.
    if (out.size() > receivedFileLimit) throw StorageError::payloadLimit();
    return out;
}

RacerProfileFile decodeProfileFile(std::string_view data) {
    // Comes before the parse, so an oversized file does not cost the memory of a tree.
    if (data.size() > receivedFileLimit) throw RacerProfileTransferError::unreadable();
    // 1. The header, from a tree the parser refused to nest deeper than its limit.
    Json::Value root;
    FileHeader header;
    try {
        root = Json::parse(data);
        header = readFileHeader(root);
    } catch (...) {
        throw RacerProfileTransferError::unreadable();
    }
    // 2.–4. What the header says.
    if (header.format != RacerProfileFile::currentFormat) throw RacerProfileTransferError::unreadable();
    // Version 2 asks for a newer game. Version 0 passes this line and is refused as unreadable
    // once the whole file has been read.
    if (header.formatVersion > RacerProfileFile::currentFormatVersion) throw RacerProfileTransferError::needsNewerApp();
    if (header.readerVersion.value_or(1) > CloudFormat::supportedReaderVersion()) {
        throw RacerProfileTransferError::needsNewerApp();
    }
    // 5. The whole file.
    RacerProfileFile file;
    // Carries the schema number of a profile that failed to decode out of the catch blocks to the
    // last check.
    std::optional<std::int64_t> unreadSchema;
    try {
        const Json::Reader reader(root);
        file.format = reader.get<std::string>("format");
        file.formatVersion = reader.get<std::int64_t>("formatVersion");
        file.game = reader.get<std::string>("game");
        file.readerVersion = reader.getOptional<std::int64_t>("readerVersion");
        try {
            file.profile = reader.get<ProfileState>("profile");
        } catch (...) {
            // A profile of a newer schema may not decode here at all: it still needs a
            // newer game rather than being damaged.
            try {
                unreadSchema = reader.field("profile").get<std::int64_t>("schemaVersion");
            } catch (...) {
            }
            // With schema 5 the failure is held back and becomes needsNewerApp below. With 4 or
            // less, or no readable number, the profile's own error is thrown again and ends as
            // unreadable.
            if (!unreadSchema || *unreadSchema <= newestFileSchema) throw;
        }
    } catch (...) {
        throw RacerProfileTransferError::unreadable();
    }
    // 6.–8. The file's own rules.
    if (file.formatVersion != RacerProfileFile::currentFormatVersion) throw RacerProfileTransferError::unreadable();
    if (file.game.empty()) throw RacerProfileTransferError::unreadable();
    // Covers a newer profile that failed to decode and one that decoded although its schema is
    // above the limit. The checks before it win: a newer profile in a file with an empty game word
    // is unreadable.
    if (unreadSchema || file.profile.schemaVersion > newestFileSchema) throw RacerProfileTransferError::needsNewerApp();
    return file;
}

}  // namespace RacerStorage
