/*
 * Builds the window's sheets and derives their identity text and drawn size. The factories start
 * from a bare sheet of the kind and fill in the values that kind needs. The identifier joins the
 * kind's name with the id or slot held there, and equality compares that text, so the carried
 * values count only as far as they appear in it.
 */
#include "RacerUI/AppView/RacerSheet.h"

#include <algorithm>

namespace RacerUI {

RacerSheet RacerSheet::create(RacerGrownUps grownUps) {
    RacerSheet sheet = ofKind(Kind::create);
    sheet.grownUps = grownUps;
    return sheet;
}

RacerSheet RacerSheet::identity(RacerGrownUps grownUps) {
    RacerSheet sheet = ofKind(Kind::identity);
    sheet.grownUps = grownUps;
    return sheet;
}

RacerSheet RacerSheet::choice(RacerGrownUps grownUps, RavuzUzov::Uuid profileID) {
    RacerSheet sheet = ofKind(Kind::choice);
    sheet.grownUps = grownUps;
    sheet.profileID = profileID;
    return sheet;
}

RacerSheet RacerSheet::items(std::optional<std::int64_t> slot) {
    RacerSheet sheet = ofKind(Kind::items);
    sheet.slot = slot;
    return sheet;
}

RacerSheet RacerSheet::raceConfirmation(RaceStartReview review) {
    RacerSheet sheet = ofKind(Kind::raceConfirmation);
    sheet.review = std::move(review);
    return sheet;
}

RacerSheet RacerSheet::receive(RacerIncomingFile incoming) {
    RacerSheet sheet = ofKind(Kind::receive);
    sheet.incoming = std::move(incoming);
    return sheet;
}

std::string RacerSheet::identifier() const {
    const std::string name(sheetKindName(kind));
    // ofKind can make a sheet without its values, so an unset id gives an empty ending, as in
    // "choice-", instead of a failed read.
    switch (kind) {
        case Kind::choice:
            return name + "-" + (profileID ? profileID->text() : std::string());
        case Kind::items:
            return name + "-" + (slot ? std::to_string(*slot) : std::string("extras"));
        case Kind::raceConfirmation:
            return name + "-" + (review ? review->id.text() : std::string());
        case Kind::receive:
            return name + "-" + (incoming ? incoming->id.text() : std::string());
        case Kind::create:
        case Kind::identity:
        case Kind::purchase:
        case Kind::symbol:
        case Kind::pitStop:
            // The name stands alone here: two create sheets with different grants are equal.
            return name;
    }
    return name;
}

std::string_view sheetKindName(RacerSheet::Kind kind) {
    switch (kind) {
        case RacerSheet::Kind::create: return "create";
        case RacerSheet::Kind::identity: return "identity";
        case RacerSheet::Kind::choice: return "choice";
        case RacerSheet::Kind::items: return "items";
        case RacerSheet::Kind::raceConfirmation: return "raceConfirmation";
        case RacerSheet::Kind::receive: return "receive";
        case RacerSheet::Kind::purchase: return "purchase";
        case RacerSheet::Kind::symbol: return "symbol";
        case RacerSheet::Kind::pitStop: return "pitStop";
    }
    return "";
}

SheetSize sheetIdealSize(RacerSheet::Kind kind) {
    switch (kind) {
        case RacerSheet::Kind::choice: return {780, 600};
        case RacerSheet::Kind::raceConfirmation: return {620, 760};
        default: return {620, 650};
    }
}

SheetSize sheetSize(RacerSheet::Kind kind, double windowWidth, double windowHeight) {
    const SheetSize ideal = sheetIdealSize(kind);
    // The minimum is applied last, so it wins over the window. A choice sheet in a space of 700 by
    // 450 gets min(780, 700) = 700 across, and min(600, 450) = 450 raised to 500 down, taller than
    // the space.
    return {std::max(sheetMinimumSize.width, std::min(ideal.width, windowWidth)),
            std::max(sheetMinimumSize.height, std::min(ideal.height, windowHeight))};
}

}  // namespace RacerUI
