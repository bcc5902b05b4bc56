/*
 * Builds the client's description of itself from a bundle and maps channels and platforms to their
 * JSON texts. The platform table serves both directions, from text to value and back, so a new
 * platform needs an entry there.
 */
#include "OrreryCore/ClientIdentity.h"

#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {

void fromJson(const RavuzUzov::Json::Reader& reader, DistributionChannel& out) { out.rawValue = reader.string(); }

RavuzUzov::Json::Value toJson(const DistributionChannel& channel) { return channel.rawValue; }

namespace {
constexpr RavuzUzov::Json::EnumEntry<ClientPlatform> platformNames[] = {
    {ClientPlatform::macos, "macos"},
    {ClientPlatform::ios, "ios"},
    {ClientPlatform::tvos, "tvos"},
    {ClientPlatform::visionos, "visionos"},
};
}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<ClientPlatform>> rawValues(ClientPlatform) { return platformNames; }

std::optional<ClientPlatform> clientPlatformFromRaw(std::string_view raw) {
    return RavuzUzov::Json::enumFromRaw<ClientPlatform>(raw);
}

std::string_view rawValue(ClientPlatform platform) { return RavuzUzov::Json::rawValue(platform); }

// Cannot report a missing setting: a bundle without a dictionary gives four empty texts and the
// macos platform. A caller that needs a real version or channel must check for empty text itself.
ClientIdentity ClientIdentity::ofBundle(const ApplicationBundle& bundle, std::string_view channelKey) {
    ClientIdentity identity;
    identity.bundleID = bundle.identifier().value_or("");
    identity.version = bundle.string("CFBundleShortVersionString").value_or("");
    identity.build = bundle.string("CFBundleVersion").value_or("");
    identity.channel = DistributionChannel{bundle.string(channelKey).value_or("")};
    // The back end knows no Linux value; this application reports the desktop family.
    identity.platform = ClientPlatform::macos;
    return identity;
}

}  // namespace OrreryCore
