/*
 * Builds the file type descriptions and dialog filter from the edition's theme, with the edition
 * word serving as both suffix and part of the MIME name.
 */
#include "RacerUI/Files/RacerFileType.h"

#include <QMimeDatabase>
#include <QMimeType>

namespace RacerUI {

RacerFileType playerFileType(RavuzUzov::RacerTheme theme) {
    const std::string word(RavuzUzov::editionWord(theme));
    RacerFileType type{RavuzUzov::playerFileTypeIdentifier(theme), "application/x-" + word + "-player", word,
                       "application/json", false};
    // The lookup yields an invalid type for an unregistered name, leaving the flag false.
    type.knownToSystem = QMimeDatabase().mimeTypeForName(QString::fromStdString(type.mimeName)).isValid();
    return type;
}

// Has no parent type and is taken as known without a lookup.
RacerFileType jsonFileType() { return {"public.json", "application/json", "json", "", true}; }

std::string playerFileFilter(RavuzUzov::RacerTheme theme) {
    const std::string title = theme == RavuzUzov::RacerTheme::space ? "Orbit Dash" : "Kerb Dash";
    return title + " racer files (*." + std::string(RavuzUzov::editionWord(theme)) + ")";
}

}  // namespace RacerUI
