/*
 * Turns a revision into the bytes of its stored entry and back. Encoding goes from a dictionary to
 * a binary property list to a compressed stream, and puts the prefix in front. Decoding tests the
 * prefix first, which decides between the JSON reader and the same steps in reverse, and then
 * fetches each field through helpers that throw when it is missing or has the wrong type. Both
 * directions must agree on field names and value types.
 */
#include "RacerStorage/Store/RevisionEntry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/BinaryPropertyList.h"
#include "RacerStorage/Store/Lzfse.h"

namespace RacerStorage {
namespace {

using RavuzUzov::Uuid;

// No JSON text can begin with the first of these bytes, so the two kinds of entry can't be
// confused.
constexpr std::array<std::uint8_t, 3> prefix{0x52, 0x52, 0x31};

// The result refers into `list` and is valid only as long as that list lives.
const PropertyList& member(const PropertyList& list, std::string_view key) {
    const PropertyList* value = list.find(key);
    if (value == nullptr) throw PropertyListError("the revision has no \"" + std::string(key) + "\"");
    return *value;
}

// Nothing is converted: a number stored where text is expected is an error.
template <class T>
const T& memberOf(const PropertyList& list, std::string_view key) {
    const T* value = member(list, key).get<T>();
    if (value == nullptr) throw PropertyListError("the revision's \"" + std::string(key) + "\" has the wrong type");
    return *value;
}

// The key only serves the error message, so every element of "parentIDs" is reported under that
// name.
Uuid uuidOf(const PropertyList& value, std::string_view key) {
    const auto* text = value.get<std::string>();
    const auto id = text ? Uuid::parse(*text) : std::nullopt;
    if (!id) throw PropertyListError("the revision's \"" + std::string(key) + "\" is not a UUID");
    return *id;
}

}  // namespace

std::vector<std::uint8_t> encodeRevisionEntry(const ProfileRevision& revision) {
    PropertyList::Array parents;
    for (const auto& parent : revision.parentIDs) parents.emplace_back(parent.text());
    // Built in place, not from a list of pairs, which would copy the payload twice more.
    PropertyList::Dictionary entries;
    // Room for all eight fields, so adding them never moves the ones already there.
    entries.reserve(8);
    entries.emplace_back("id", revision.id.text());
    entries.emplace_back("parentIDs", std::move(parents));
    entries.emplace_back("profileID", revision.profileID.text());
    entries.emplace_back("deviceID", revision.deviceID);
    entries.emplace_back("createdAt", revision.createdAt);
    entries.emplace_back("schemaVersion", revision.schemaVersion);
    entries.emplace_back("payload", revision.payload);
    entries.emplace_back("checksum", revision.checksum);
    const auto list = PropertyList::dictionary(std::move(entries));
    const auto compressed = Lzfse::encode(BinaryPropertyList::encode(*list));
    // The stream is never empty: it ends with its end-of-stream block.
    std::vector<std::uint8_t> entry(prefix.size() + compressed.size());
    std::memcpy(entry.data(), prefix.data(), prefix.size());
    std::memcpy(entry.data() + prefix.size(), compressed.data(), compressed.size());
    return entry;
}

ProfileRevision decodeRevisionEntry(std::span<const std::uint8_t> entry) {
    // The size is tested first because the comparison reads three bytes. An empty or two-byte
    // entry goes to the JSON decoder.
    if (entry.size() < prefix.size() || !std::equal(prefix.begin(), prefix.end(), entry.begin())) {
        return Json::decodeText<ProfileRevision>(
            std::string_view(reinterpret_cast<const char*>(entry.data()), entry.size()));
    }
    std::vector<std::uint8_t> list;
    try {
        // The limit bounds the decoder itself, so a damaged or hostile entry never makes
        // more than the limit's worth of bytes.
        list = Lzfse::decode(entry.subspan(prefix.size()), revisionEntryListLimit);
    } catch (const LzfseError& error) {
        // Only the exceeded limit becomes a storage error; other stream errors pass through
        // unchanged.
        if (error.kind == LzfseError::Kind::outputLimit) throw StorageError::payloadLimit();
        throw;
    }
    const PropertyList root = BinaryPropertyList::decode(list);
    if (!root.is<PropertyList::Dictionary>()) throw PropertyListError("the revision is not a dictionary");

    ProfileRevision revision;
    revision.id = uuidOf(member(root, "id"), "id");
    // Parents keep their stored order, and an empty array gives a revision without parents.
    for (const auto& parent : memberOf<PropertyList::Array>(root, "parentIDs")) {
        revision.parentIDs.push_back(uuidOf(parent, "parentIDs"));
    }
    revision.profileID = uuidOf(member(root, "profileID"), "profileID");
    revision.deviceID = memberOf<std::string>(root, "deviceID");
    revision.createdAt = memberOf<PropertyList::Date>(root, "createdAt");
    revision.schemaVersion = memberOf<std::int64_t>(root, "schemaVersion");
    revision.payload = memberOf<PropertyList::Data>(root, "payload");
    revision.checksum = memberOf<std::string>(root, "checksum");
    return revision;
}

}  // namespace RacerStorage
