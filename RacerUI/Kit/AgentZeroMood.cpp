/*
 * Maps moods to the strings a portrait needs. One table pairs each mood with its raw string;
 * parsing and printing go through the JSON enum helpers, the image name is built from the raw
 * string, and the picture lookup tests that name against the bundled images.
 */
#include "RacerUI/Kit/AgentZeroMood.h"

#include "RacerRendering/SharedArt/BundleImages.h"

namespace RacerUI {

namespace {
constexpr RavuzUzov::Json::EnumEntry<AgentZeroMood> kMoodNames[] = {
    {AgentZeroMood::taunt, "taunt"},
    {AgentZeroMood::defeated, "defeated"},
    {AgentZeroMood::victory, "victory"},
};
}  // namespace

// The unnamed argument is never read: its type alone picks this overload.
std::span<const RavuzUzov::Json::EnumEntry<AgentZeroMood>> rawValues(AgentZeroMood) { return kMoodNames; }

std::optional<AgentZeroMood> agentZeroMoodFromRaw(std::string_view raw) {
    return RavuzUzov::Json::enumFromRaw<AgentZeroMood>(raw);
}

std::string_view agentZeroMoodRaw(AgentZeroMood mood) { return RavuzUzov::Json::rawValue(mood); }

QString agentZeroImageName(AgentZeroMood mood) {
    QString raw = QString::fromUtf8(agentZeroMoodRaw(mood).data(), static_cast<qsizetype>(agentZeroMoodRaw(mood).size()));
    // Indexing needs a non-empty string, which each entry of kMoodNames gives.
    raw[0] = raw[0].toUpper();
    return QStringLiteral("AgentZero") + raw;
}

QString agentZeroPortraitLabel(AgentZeroMood mood) {
    switch (mood) {
    case AgentZeroMood::taunt: return QStringLiteral("Zarov Edur, smirking");
    case AgentZeroMood::defeated: return QStringLiteral("Zarov Edur, dizzy and defeated");
    case AgentZeroMood::victory: return QStringLiteral("Zarov Edur, cheering");
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return QStringLiteral("Zarov Edur, smirking");
}

std::optional<QString> agentZeroPortraitImage(AgentZeroMood mood) {
    const QString name = agentZeroImageName(mood);
    if (!RacerRendering::bundleImageExists(name)) return std::nullopt;
    return name;
}

}  // namespace RacerUI
