#pragma once
// The sheets the window shows over its screens, one at a time. A sheet's identity is its
// identifier text: setting a sheet with another identifier replaces the one on screen, setting
// one with the same identifier keeps it (and its state). UUIDs appear in their upper-case text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "RacerUI/Files/RacerIncomingFile.h"
#include "RacerUI/RaceConfirmation/RaceStartReview.h"
#include "RacerUI/Shell/RacerGrownUps.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct RacerSheet {
    enum class Kind { create, identity, choice, items, raceConfirmation, receive, purchase, symbol, pitStop };

    Kind kind = Kind::purchase;
    std::optional<RacerGrownUps> grownUps;           // create, identity, choice
    std::optional<RavuzUzov::Uuid> profileID;        // choice
    std::optional<std::int64_t> slot;                // items: none for the extras
    std::optional<RaceStartReview> review;           // raceConfirmation
    std::optional<RacerIncomingFile> incoming;       // receive

    static RacerSheet create(RacerGrownUps grownUps);
    static RacerSheet identity(RacerGrownUps grownUps);
    static RacerSheet choice(RacerGrownUps grownUps, RavuzUzov::Uuid profileID);
    static RacerSheet items(std::optional<std::int64_t> slot);
    static RacerSheet raceConfirmation(RaceStartReview review);
    static RacerSheet receive(RacerIncomingFile incoming);
    static RacerSheet purchase() { return ofKind(Kind::purchase); }
    static RacerSheet symbol() { return ofKind(Kind::symbol); }
    static RacerSheet pitStop() { return ofKind(Kind::pitStop); }

    // "create", "choice-<UUID>", "items-2", "items-extras", "raceConfirmation-<UUID>", …
    std::string identifier() const;

    static RacerSheet ofKind(Kind kind) {
        RacerSheet sheet;
        sheet.kind = kind;
        return sheet;
    }

    // Sheets are the same sheet exactly when their identifiers are equal.
    friend bool operator==(const RacerSheet& a, const RacerSheet& b) { return a.identifier() == b.identifier(); }
};

// The case name of a kind ("create", "raceConfirmation", …), the name the window's QML
// chooses the sheet's view by.
std::string_view sheetKindName(RacerSheet::Kind kind);

// How large a sheet is drawn in a window of the given size: the kind's ideal size, never
// larger than the window and never smaller than the minimum.
struct SheetSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const SheetSize&, const SheetSize&) = default;
};
inline constexpr SheetSize sheetMinimumSize{520, 500};
SheetSize sheetIdealSize(RacerSheet::Kind kind);
SheetSize sheetSize(RacerSheet::Kind kind, double windowWidth, double windowHeight);

}  // namespace RacerUI
