#pragma once
// The racer file's type of an edition, as the desktop knows file types: its identifier, its
// MIME name, the file-name suffix and the type it is a kind of. The game installs a
// shared-mime-info package for its edition's type (com.tindle.Sumvale.Kerbdash.xml); the
// desktop then opens such files with the game, whose desktop entry names the MIME type.
// Every place that needs the type of an edition (the file dialogs, the share button, the
// document) takes it from here.

#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

struct RacerFileType {
    std::string identifier;  // "com.tindle.sumvale.kerbdash.player"
    std::string mimeName;    // "application/x-kerbdash-player"
    std::string suffix;      // "kerbdash"
    std::string parent;      // "application/json"
    // The desktop's MIME database knows the type (its package is installed).
    bool knownToSystem = false;

    friend bool operator==(const RacerFileType&, const RacerFileType&) = default;
};

// The edition's racer file type; asks the desktop's MIME database whether it knows it.
RacerFileType playerFileType(RavuzUzov::RacerTheme theme);

// Plain JSON, which the document also reads.
RacerFileType jsonFileType();

// "Kerb Dash racer files (*.kerbdash)", the file dialogs' filter of the edition's type.
std::string playerFileFilter(RavuzUzov::RacerTheme theme);

}  // namespace RacerUI
