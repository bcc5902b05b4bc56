// The shell model's small derived reads that many screens share: the meter, the next event
// and vehicle names. None changes state.
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/RaceModel/TrophyShelves.h"

#include "RacerUI/Looks/LooksModel.h"

#include <QString>

#include "RacerUI/Kit/RacerMeterLook.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"

namespace RacerUI {

namespace {

// Returns a pointer into content.themes, valid only while that content lives and the list is
// unchanged. If a theme is listed twice the first entry wins; null means the theme has no entry.
const RavuzUzov::ThemePresentation* firstPresentation(const RavuzUzov::GameContent& content, RavuzUzov::RacerTheme theme) {
    for (const auto& presentation : content.themes) {
        if (presentation.theme == theme) return &presentation;
    }
    return nullptr;
}

// The first letter of every word in upper case, the other letters in lower case; a word
// starts after any character that is not a letter or digit ("pro-speed" → "Pro-Speed").
std::string capitalised(const std::string& text) {
    const QString source = QString::fromStdString(text);
    QString result;
    result.reserve(source.size());
    bool wordStart = true;
    for (qsizetype i = 0; i < source.size();) {
        // Characters outside the basic plane take two UTF-16 units, so the pair is joined before
        // it is classified. The bounds test keeps at(i + 1) inside the string when a high
        // surrogate comes last.
        const char32_t scalar = source.at(i).isHighSurrogate() && i + 1 < source.size()
                                    ? QChar::surrogateToUcs4(source.at(i), source.at(i + 1))
                                    : source.at(i).unicode();
        const qsizetype width = QChar::requiresSurrogates(scalar) ? 2 : 1;
        const QString piece = source.mid(i, width);
        const bool letterOrDigit = QChar::isLetterOrNumber(scalar);
        // A digit also uses up the start of a word: "4WD" becomes "4wd", because the 4 clears
        // wordStart before the W is reached.
        result += letterOrDigit ? (wordStart ? piece.toUpper() : piece.toLower()) : piece;
        wordStart = !letterOrDigit;
        // Steps over both units of a pair, so the second half is never treated as a character of
        // its own.
        i += width;
    }
    return result.toStdString();
}

}  // namespace

// Without a profile the meter counts as not full.
bool RacerShellModel::isMeterFull() const { return profile_ && profile_->isMeterFull(); }

// Works out, for each effort level, how many first-try answers fill the meter, and puts the three
// counts into one sentence. A multiplier outside 2 to 12 gives an empty string, so callers must be
// ready to show nothing.
std::string RacerShellModel::meterExplanation(std::int64_t multiplier) const {
    if (multiplier < 2 || multiplier > 12) return {};
    constexpr std::int64_t fullMeter = 6400;
    constexpr std::int64_t firstAttemptFactor = 4;
    constexpr std::int64_t chargePerUnit = 5;
    std::string counts[3];
    for (RavuzUzov::EffortLevel level : RavuzUzov::allEffortLevels) {
        const std::int64_t charge = multiplier * RavuzUzov::rewardFactor(level) * firstAttemptFactor * chargePerUnit;
        // Division rounded up, since a partly needed answer is still an answer. With multiplier 7
        // and a reward factor of 3 the charge is 7 * 3 * 4 * 5 = 420, and (420 + 6399) / 420 gives
        // 16, where plain division would give 15. The lower bound of 1 prevents a division by
        // zero.
        const std::int64_t answers = (charge + fullMeter - 1) / std::max<std::int64_t>(charge, 1);
        // The level's numeric value is the index, so the levels must be numbered 0 to 2 in the
        // order easy, medium, difficult that the sentence below reads them in.
        counts[static_cast<std::size_t>(level)] = std::to_string(answers);
    }
    return "A full " + meterWord(theme_).toStdString() + " meter takes about " + counts[0] + " easy, " + counts[1] +
           " medium, or " + counts[2] + " difficult first-try answers. Before the first win, a quarter of that.";
}

// The number of completed wins selects the event. A lookup that throws a standard exception is
// reported as no event, so screens have one case to handle for missing content, a missing profile
// and a failed lookup.
std::optional<RavuzUzov::AssignedEvent> RacerShellModel::nextEvent() const {
    if (!content_ || !profile_) return std::nullopt;
    try {
        return RavuzUzov::event(*content_, profile_->completedWins);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Dereferencing content_ in the loop relies on nextEvent having returned a value, which it does
// only when content_ is set. An event whose course id is not in the content gives no course.
std::optional<RavuzUzov::CourseDefinition> RacerShellModel::nextEventCourse() const {
    const auto event = nextEvent();
    if (!event) return std::nullopt;
    for (const auto& course : content_->courses) {
        if (course.course.id == event->courseID) return course;
    }
    return std::nullopt;
}

std::string RacerShellModel::nextEventName() const {
    static const std::string fallback = "Your first event";
    if (!content_) return fallback;
    const auto* presentation = firstPresentation(*content_, theme_);
    if (!presentation) return fallback;
    const auto course = nextEventCourse();
    // Names are looked up by the raw JSON word of the course's style and not by the course id, so
    // courses that share a style share a name within a theme.
    const std::string word = course ? std::string(RavuzUzov::Json::rawValue(course->style)) : std::string();
    const auto name = presentation->courseNames.find(word);
    return name != presentation->courseNames.end() ? name->second : fallback;
}

std::vector<TrophyShelf> RacerShellModel::trophyShelves() const {
    // The RacerUI:: qualifier is needed: inside the class the plain name would find this member
    // function and not the free one. A missing profile or content is handed over as a null
    // pointer.
    return RacerUI::trophyShelves(profile_ ? &*profile_ : nullptr, content_ ? &*content_ : nullptr, theme_);
}

std::vector<RecentRaceRow> RacerShellModel::recentRaces(std::int64_t limit) const {
    return recentRaceRows(profile_ ? &*profile_ : nullptr, limit, content_ ? &*content_ : nullptr, theme_);
}

// Tries the sources in a fixed order: the depth content's names for the theme, then the theme's
// own presentation, then the id itself with capitals. A name missing from the first source still
// falls through to the second, and an unknown "street-racer" is shown as "Street-Racer".
std::string RacerShellModel::vehicleName(const std::string& vehicleID) const {
    if (content_) {
        if (content_->depth) {
            if (const auto depth = content_->depth->themePresentation(theme_)) {
                const auto name = depth->vehicleNames.find(vehicleID);
                if (name != depth->vehicleNames.end()) return name->second;
            }
        }
        if (const auto* presentation = firstPresentation(*content_, theme_)) {
            const auto name = presentation->vehicleNames.find(vehicleID);
            if (name != presentation->vehicleNames.end()) return name->second;
        }
    }
    return capitalised(vehicleID);
}

// This and the two reads below pass straight through looks_ with no test or fallback, so the looks
// model has to be in place before any of them is called.
std::optional<RavuzUzov::CosmeticDefinition> RacerShellModel::profileCosmetic(RavuzUzov::CosmeticSlot slot) const {
    return looks_->profileCosmetic(slot);
}

std::optional<RavuzUzov::CosmeticDefinition> RacerShellModel::cosmetic(RavuzUzov::CosmeticSlot slot,
                                                                      const RacerStorage::ProfileState& racer) const {
    return looks_->cosmetic(slot, racer);
}

std::string RacerShellModel::cosmeticName(const std::string& id) const { return looks_->cosmeticName(id); }

}  // namespace RacerUI
