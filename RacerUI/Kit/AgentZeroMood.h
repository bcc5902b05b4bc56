#pragma once
// Zarov Edur's three moods, the words his portrait is described by and the picture of each
// mood. The home screens and the race screens both show him, so his face lives in the kit.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include <QString>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

// Raw values "taunt", "defeated", "victory", in this order.
enum class AgentZeroMood { taunt, defeated, victory };

inline constexpr std::array<AgentZeroMood, 3> allAgentZeroMoods{AgentZeroMood::taunt, AgentZeroMood::defeated,
                                                                  AgentZeroMood::victory};

std::span<const RavuzUzov::Json::EnumEntry<AgentZeroMood>> rawValues(AgentZeroMood);

// The mood whose raw value is exactly `raw` (letter case counts), or none.
std::optional<AgentZeroMood> agentZeroMoodFromRaw(std::string_view raw);
std::string_view agentZeroMoodRaw(AgentZeroMood mood);

// "AgentZero" and the raw value with its first letter in upper case: "AgentZeroTaunt", …
QString agentZeroImageName(AgentZeroMood mood);

// "Zarov Edur, " and the mood's word: "smirking", "dizzy and defeated" or "cheering"; the
// same whether his picture or his drawing is shown.
QString agentZeroPortraitLabel(AgentZeroMood mood);

// A portrait as a screen places it: the mood and the side of its square.
struct AgentZeroPortraitLook {
    AgentZeroMood mood = AgentZeroMood::taunt;
    double size = 0;
    friend bool operator==(const AgentZeroPortraitLook&, const AgentZeroPortraitLook&) = default;
};

// The picture the portrait shows for a mood: its name when the game carries it, else none
// (and the portrait shows the drawing).
std::optional<QString> agentZeroPortraitImage(AgentZeroMood mood);

}  // namespace RacerUI
