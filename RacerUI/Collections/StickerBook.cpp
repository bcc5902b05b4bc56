/*
 * Turns the catalogue's sticker definitions and a racer's earned dates into display cells, and
 * fills the placeholders in their titles and goals. A page is built by matching earned IDs to
 * rungs and passing each rung to the cell builder, which has the number written once and hands it
 * on to the template filler. The lookup by earned ID ends in that same builder, and a moment about
 * one sticker takes its title from there. The catalogue and the racer may both be null, which
 * gives empty results or plain fallback words.
 */
#include "RacerUI/Collections/StickerBook.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <utility>

#include "RavuzUzov/Base/JsonRawValues.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"

namespace RacerUI {

namespace {

void fillPlaceholder(std::string& text, std::string_view placeholder, const std::string& words) {
    // The search resumes behind the inserted words, so words that contain the placeholder cannot
    // be replaced again without end. The placeholder must not be empty, since an empty one matches
    // at any position.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + words.size())) {
        text.replace(at, placeholder.size(), words);
    }
}

bool isStreetEdition(RavuzUzov::RacerTheme theme) { return theme == RavuzUzov::RacerTheme::street; }

std::string lowerCasedWord(std::string text) {
    // tolower is undefined for a negative char, hence the cast to unsigned char first.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The edition's title for the two stickers whose catalogue name says "pilot".
const std::string& stickerBaseTitle(const RavuzUzov::StickerDefinition& sticker, RavuzUzov::RacerTheme theme) {
    static const std::string proDriver = "Pro driver";
    static const std::string legendDriver = "Legend driver";
    if (isStreetEdition(theme)) {
        if (sticker.id == "pro-pilot") return proDriver;
        if (sticker.id == "legend-pilot") return legendDriver;
    }
    return sticker.name;
}

const std::vector<RavuzUzov::StickerDefinition>& noStickerDefinitions() {
    // Lives as long as the program, so definitions() can return a reference even without a
    // catalogue.
    static const std::vector<RavuzUzov::StickerDefinition> none;
    return none;
}

}  // namespace

const std::vector<RavuzUzov::StickerDefinition>& StickerBook::definitions() const {
    if (!content_ || !content_->depth) return noStickerDefinitions();
    return content_->depth->stickers;
}

std::vector<StickerCell> StickerBook::cells(RavuzUzov::StickerPage page) const {
    std::vector<StickerCell> out;
    if (!profile_ || !content_) return out;
    const auto& earned = profile_->stickers;
    for (const auto& sticker : definitions()) {
        if (sticker.page != page) continue;
        // Every ID a sticker reads begins with the sticker's own ID, and the earned IDs are
        // kept in order, so one range of them holds all candidates.
        std::map<std::int64_t, RavuzUzov::Timestamp> rungs;
        for (auto entry = earned.lower_bound(sticker.id); entry != earned.end() && entry->first.starts_with(sticker.id);
             ++entry) {
            // The prefix alone is not proof: for a sticker "win", an ID such as "winter-5" lies in
            // the same range, so entries without a rung are passed over.
            const auto rung = sticker.rung(entry->first);
            if (!rung) continue;
            // "x-05" and "x-5" name the same rung: one cell, earned at the earlier date.
            const auto [slot, added] = rungs.emplace(*rung, entry->second);
            if (!added) slot->second = std::min(slot->second, entry->second);
        }
        for (const auto& [rung, date] : rungs) out.push_back(cell(sticker, rung, date));
        const std::int64_t progress = profile_->stickerProgress(sticker.goal, *content_);
        const std::int64_t highest = rungs.empty() ? 0 : rungs.rbegin()->first;
        // Taking the larger of the two keeps an earned rung from showing again as unearned. With
        // rungs 10, 25 and 50, 25 earned and progress at 12, the search starts from 25 and gives
        // 50.
        if (const auto next = sticker.nextRung(std::max(progress, highest))) {
            out.push_back(cell(sticker, *next, std::nullopt));
        }
    }
    return out;
}

StickerCell StickerBook::cell(const RavuzUzov::StickerDefinition& sticker, std::int64_t rung,
                              std::optional<RavuzUzov::Timestamp> earned) const {
    // The rung is written once and shared by the title, the goal and the ribbon.
    const std::string number = number_(rung);
    StickerCell out;
    out.id = sticker.rungID(rung);
    out.colour = RavuzUzov::CosmeticColour::fromHex(sticker.colour);
    out.symbol = sticker.symbol;
    // A fixed title is looked up under the plain count ("1000"), whatever the grouping.
    const std::string* fixed = nullptr;
    if (sticker.titles) {
        const auto found = sticker.titles->find(std::to_string(rung));
        if (found != sticker.titles->end()) fixed = &found->second;
    }
    // A fixed title is used as written; only the template goes through fill, with its placeholders
    // and capital.
    out.title = fixed ? *fixed : fill(stickerBaseTitle(sticker, theme_), number);
    // A name with "{n}" carries the number itself, so a ribbon would repeat it. The test reads the
    // catalogue name, not the finished title.
    if (sticker.hasRungs() && sticker.name.find("{n}") == std::string::npos) out.ribbon = number;
    out.goal = fill(sticker.words, number);
    out.earned = earned;
    return out;
}

std::string StickerBook::courseName(std::string_view styleRaw) const {
    if (content_) {
        for (const auto& presentation : content_->themes) {
            if (presentation.theme != theme_) continue;
            const auto found = presentation.courseNames.find(std::string(styleRaw));
            if (found != presentation.courseNames.end()) return found->second;
            // Only the first presentation of this edition counts; a style it does not name falls
            // through to its raw value.
            break;
        }
    }
    return std::string(styleRaw);
}

std::string StickerBook::goalText(std::string_view text, std::int64_t rung) const {
    // The number writer is called only when the text has a place for its result.
    return fill(text, text.find("{n}") == std::string_view::npos ? std::string() : number_(rung));
}

std::string StickerBook::fill(std::string_view text, const std::string& number) const {
    std::string out(text);
    if (out.find('{') != std::string::npos) fillTemplate(out, number);
    // Capitalising comes after filling because a placeholder may open the text: in the street
    // edition "{ride} ready" becomes "Car ready".
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

void StickerBook::fillTemplate(std::string& out, const std::string& number) const {
    const bool street = isStreetEdition(theme_);
    fillPlaceholder(out, "{n}", number);
    fillPlaceholder(out, "{meter}", street ? "Fuel" : "Energy");
    fillPlaceholder(out, "{rides}", street ? "cars" : "spacecraft");
    fillPlaceholder(out, "{ride}", street ? "car" : "spacecraft");
    fillPlaceholder(out, "{garage}", lowerCasedWord(street ? "Garage" : "Hangar"));
    if (out.find("{on.") == std::string::npos) return;
    for (const auto style : RavuzUzov::allCourseStyles) {
        const std::string raw(RavuzUzov::Json::rawValue(style));
        const std::string placeholder = "{on." + raw + "}";
        if (out.find(placeholder) == std::string::npos) continue;
        const std::string name = courseName(raw);
        fillPlaceholder(out, placeholder, name == "Open Space" ? "in Open Space" : "on the " + name);
    }
}

std::optional<StickerCell> StickerBook::cell(std::string_view earnedID, RavuzUzov::Timestamp now) const {
    if (!content_ || !content_->depth) return std::nullopt;
    const auto found = content_->depth->sticker(earnedID);
    if (!found) return std::nullopt;
    RavuzUzov::Timestamp date = now;
    if (profile_) {
        // An ID the racer has not stored under this exact spelling keeps `now`.
        const auto entry = profile_->stickers.find(std::string(earnedID));
        if (entry != profile_->stickers.end()) date = entry->second;
    }
    // The cell's ID is rebuilt from the rung, not copied from earnedID.
    return cell(found->sticker, found->rung, date);
}

std::string StickerBook::momentSentence(const StickerMoment& moment, RavuzUzov::Timestamp now) const {
    if (const auto* catchUp = std::get_if<StickerMoment::CatchUp>(&moment.kind)) {
        if (catchUp->count == 1) return "You've already earned a sticker!";
        return "You've already earned " + std::to_string(catchUp->count) + " stickers!";
    }
    const auto& ids = std::get<StickerMoment::Peel>(moment.kind).ids;
    if (ids.size() == 1) {
        const auto shown = cell(ids.front(), now);
        // Titles such as "First answer!" carry their own mark.
        return withClosingMark("New sticker: " + (shown ? shown->title : std::string()), '!');
    }
    return std::to_string(ids.size()) + " new stickers!";
}

std::string stickerPageTitle(RavuzUzov::StickerPage page, RavuzUzov::RacerTheme theme) {
    using RavuzUzov::StickerPage;
    switch (page) {
    case StickerPage::math: return "Math";
    case StickerPage::racing: return "Racing";
    case StickerPage::garage: return isStreetEdition(theme) ? "Garage" : "Hangar";
    case StickerPage::seasons: return "Seasons";
    case StickerPage::style: return "Style";
    case StickerPage::experience: return "Experience";
    }
    return {};
}

std::string withClosingMark(std::string text, char mark) {
    // Other endings get the mark added: "Ready?" with "!" becomes "Ready?!", and an empty text
    // becomes the mark alone.
    if (text.ends_with('!') || text.ends_with('.')) return text;
    text += mark;
    return text;
}

}  // namespace RacerUI
