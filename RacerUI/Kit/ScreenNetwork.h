#pragma once
// The screens fetch nothing from the network. Every text they show is set as plain text, and
// this is the second line behind it: a racer's name from a file, or a server's words, that
// the engine still read as markup could otherwise make it load a picture from any address.
// Everything the screens draw is local (resources, files, the game's own image providers);
// the game's own requests go through its clients, which keep their own rules.

class QQmlEngine;

namespace RacerUI {

// Gives the engine a network that refuses every request (once per engine; the factory lives
// for the process).
void refuseScreenNetwork(QQmlEngine& engine);

}  // namespace RacerUI
