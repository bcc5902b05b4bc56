#pragma once
// The rival's machine as the race screens show it: its display name and the body its art
// is drawn from. The rival subsystem decides which machine an event has.

#include <string>

namespace RacerUI {

struct AgentZeroMachine {
    std::string name;
    std::string bodyID;

    friend bool operator==(const AgentZeroMachine&, const AgentZeroMachine&) = default;
};

}  // namespace RacerUI
