#pragma once
// The "Sync server" card of the saved-data page: the family's own sync server, connected here
// with its address, a user name and a password, or forgotten again. What the card shows is
// decided here from plain facts: the status line, the refusal of the last "Connect" or forget,
// whether the fields and "Connect" show and may be pressed, and whether "Forget this server"
// shows.

#include <optional>

#include <QString>

#include "RacerStorage/CloudTransport/CloudServerSettings.h"

namespace RacerUI {

struct CloudServerCardFacts {
    // Whether this game has sync server settings at all (a sync controller with its provider).
    bool available = false;
    std::optional<RacerStorage::CloudServerEntry> saved;
    // A "Connect" or a forget is running.
    bool busy = false;
    // Why the last "Connect" or forget changed nothing.
    std::optional<RacerStorage::CloudServerRefusal> refusal;
    // The three fields all hold text.
    bool fieldsFilled = false;
    // The visit's grant authorises the whole app right now.
    bool grantAuthorizes = false;

    friend bool operator==(const CloudServerCardFacts&, const CloudServerCardFacts&) = default;
};

struct CloudServerCardView {
    QString statusText;
    QString refusalText;  // empty for none
    bool showsFields = false;
    bool connectEnabled = false;
    bool showsForget = false;
    bool forgetEnabled = false;

    friend bool operator==(const CloudServerCardView&, const CloudServerCardView&) = default;
};

namespace CloudServerCardText {
inline constexpr const char* heading = "Sync server";
inline constexpr const char* intro =
    "Racers stay on this computer until you connect your own sync server. Connect the same server and account on "
    "each family computer to share racers.";
inline constexpr const char* addressLabel = "Server address";
inline constexpr const char* addressHint = "https://…";
inline constexpr const char* userLabel = "User name";
inline constexpr const char* passwordLabel = "Password";
inline constexpr const char* connect = "Connect";
inline constexpr const char* forget = "Forget this server";
inline constexpr const char* notConnected = "Not connected: racers are saved on this computer only.";
inline constexpr const char* checking = "Checking…";
// The forget question: "Forget this server? Racers stay on this computer."
inline constexpr const char* forgetTitle = "Forget this server?";
inline constexpr const char* forgetMessage = "Racers stay on this computer.";
}  // namespace CloudServerCardText

// "Connected to " + address + " as " + user + "."
QString connectedText(const RacerStorage::CloudServerEntry& entry);
// The one sentence of a refusal.
QString refusalText(RacerStorage::CloudServerRefusal refusal);
CloudServerCardView cloudServerCardView(const CloudServerCardFacts& facts);

}  // namespace RacerUI
