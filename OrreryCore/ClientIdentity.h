#pragma once
// How the running application describes itself to the back end: bundle identifier,
// version, build, distribution channel and platform, sent with every request.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "OrreryCore/ApplicationBundle.h"
#include "RavuzUzov/Base/JsonFwd.h"

namespace OrreryCore {

// The channel a build was distributed through. Any text is a channel, the empty text
// included; coded as a plain string.
struct DistributionChannel {
    std::string rawValue;

    static DistributionChannel appStore() { return {"app-store"}; }
    static DistributionChannel direct() { return {"direct"}; }
    static DistributionChannel ios() { return {"ios"}; }
    static DistributionChannel tvos() { return {"tvos"}; }
    static DistributionChannel visionos() { return {"visionos"}; }
    static DistributionChannel unspecified() { return {""}; }

    // Distributed outside the store: "direct" or "mac-direct", exactly.
    bool isDirect() const { return rawValue == "direct" || rawValue == "mac-direct"; }

    friend bool operator==(const DistributionChannel&, const DistributionChannel&) = default;
};

void fromJson(const RavuzUzov::Json::Reader& reader, DistributionChannel& out);
RavuzUzov::Json::Value toJson(const DistributionChannel& channel);

// The operating-system family. The back end knows these four values only.
enum class ClientPlatform { macos, ios, tvos, visionos };

std::span<const RavuzUzov::Json::EnumEntry<ClientPlatform>> rawValues(ClientPlatform);
// Exact, case-sensitive; any other text gives no platform.
std::optional<ClientPlatform> clientPlatformFromRaw(std::string_view raw);
std::string_view rawValue(ClientPlatform platform);

struct ClientIdentity {
    static constexpr std::string_view channelInfoKey = "OrreryDistributionChannel";

    std::string bundleID;
    std::string version;
    std::string build;
    DistributionChannel channel;
    ClientPlatform platform = ClientPlatform::macos;

    // The identity of a bundle: absent or non-text values become empty texts, the
    // channel is read from `channelKey`; nothing is trimmed or validated.
    static ClientIdentity ofBundle(const ApplicationBundle& bundle, std::string_view channelKey = channelInfoKey);

    friend bool operator==(const ClientIdentity&, const ClientIdentity&) = default;
};

}  // namespace OrreryCore

template <>
struct std::hash<OrreryCore::DistributionChannel> {
    std::size_t operator()(const OrreryCore::DistributionChannel& channel) const noexcept {
        return std::hash<std::string>{}(channel.rawValue);
    }
};
