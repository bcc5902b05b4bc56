#pragma once
// What the showdown preview's item section and the item picker show, worked out from the
// items model: every text, accessibility label, state, opacity and identifier. The views
// only lay these out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>

namespace RacerUI {

class ItemsModel;

// One numbered slot of the preview.
struct PreviewSlotRow {
    std::int64_t index = 0;
    QString identifier;  // "preview.slot." + index
    QString state;       // "locked", "filled" or "empty"
    QString itemID;      // filled only
    QString name;        // filled: the item's name; empty: "Choose an item"; locked: the opening sentence
    QString line;        // filled: the item's words or "Not much help here"
    bool dimmed = false;
    double opacity = 1.0;
    QString accessibilityLabel;
    QString hint;        // filled: "Choose another item"
    friend bool operator==(const PreviewSlotRow&, const PreviewSlotRow&) = default;
};

// One extra item of the preview: taken along, left behind, or not available.
struct PreviewExtraChip {
    QString itemID;
    QString identifier;  // "preview.extra." + ID
    QString name;
    QString symbol;  // the check while taken, else the item's own symbol
    bool taking = false;
    bool available = true;
    bool owned = false;  // a tap toggles it; otherwise a tap opens the picker for extras
    double opacity = 1.0;
    QString accessibilityLabel;
    QString accessibilityValue;  // "Taking it" or "Not taking it"
    friend bool operator==(const PreviewExtraChip&, const PreviewExtraChip&) = default;
};

struct PreviewItemsValues {
    QString heading;       // "Items for this race"
    double headingSize = 22;  // 20 when compact
    std::vector<PreviewSlotRow> slotRows;
    std::vector<PreviewExtraChip> extras;
    QString albumFull;     // the warning, "" without one
};

PreviewItemsValues previewItemsValues(const ItemsModel& model, bool compact);

// One row of the item picker.
struct ItemPickerRow {
    QString itemID;
    QString identifier;  // "items.row." + ID
    QString name;
    QString line;    // the item's words, or "Not much help here"
    QString status;  // album full, "In another slot", the price or "In the pit: N"
    bool available = true;
    bool selected = false;
    bool dimmed = false;
    double opacity = 1.0;
    QString accessibilityLabel;
    friend bool operator==(const ItemPickerRow&, const ItemPickerRow&) = default;
};

struct ItemPickerValues {
    QString title;  // "Choose an item" or "Extras"
    QString done;   // "Done"
    QString rule;
    std::vector<ItemPickerRow> rows;
    QString clear;  // "Empty this slot" for a filled slot, else ""
    QString note;   // the note above the button, "" without one
    QString noteID;  // "items.retryNote" or "items.changedNote"
    QString need;   // "Need 8 more coins", "" without a shortfall
    QString confirmKind;  // "pick", "use" or "buy"
    QString confirm;
    QString confirmSymbol;
    bool confirmEnabled = false;
    std::optional<std::string> target;
};

// `selection` is the row the child tapped in this sheet; the slot's item counts until then.
ItemPickerValues itemPickerValues(const ItemsModel& model, std::optional<std::int64_t> slot,
                                  const std::optional<std::string>& selection);

}  // namespace RacerUI
