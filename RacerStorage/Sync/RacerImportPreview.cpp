/*
 * Makes a text identity from a racer's id and its last change.
 */
#include "RacerStorage/Sync/RacerImportPreview.h"

#include <charconv>

namespace RacerStorage {

std::string RacerImportPreview::id() const {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, file.profile.updatedAt.secondsSinceReference);
    std::string seconds(buffer, written.ptr);
    // to_chars writes a whole 5 as "5", so ".0" is added; fractions, exponents, inf and nan stay
    // as written.
    if (seconds.find_first_of(".eEinfa") == std::string::npos) seconds += ".0";
    return file.profile.id.text() + "-" + seconds;
}

}  // namespace RacerStorage
