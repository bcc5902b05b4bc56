/*
 * Defines what makes a single receipt valid, when two race receipts count as the same one, and how
 * a receipt is written to and read from JSON. Validation moves from the fields shared by all kinds
 * to the basket and then to the rules of the kind. Decoding applies none of these rules itself; a
 * decoded receipt is judged when the ledger indexes it.
 */
#include "RavuzUzov/Economy/EconomyReceipt.h"

#include "RavuzUzov/Base/IdentifierCharacters.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/Text.h"
#include "RavuzUzov/Base/TextKeyedMap.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {

namespace {

// These texts stand for the kinds in the coded form, so they must stay as they are for saved
// receipts to be read back.
constexpr Json::EnumEntry<EconomyReceipt::Kind> kindTable[] = {
    {EconomyReceipt::Kind::reward, "reward"},
    {EconomyReceipt::Kind::vehicle, "vehicle"},
    {EconomyReceipt::Kind::upgrade, "upgrade"},
    {EconomyReceipt::Kind::race, "race"},
    {EconomyReceipt::Kind::tieRefund, "tieRefund"},
    {EconomyReceipt::Kind::item, "item"},
    {EconomyReceipt::Kind::cosmetic, "cosmetic"},
    {EconomyReceipt::Kind::shine, "shine"},
    {EconomyReceipt::Kind::itemReturn, "itemReturn"},
};

// The same two sizes as EconomyState::starterMeterUnits and fullMeterUnits; they must agree, or a
// race accepted by the operations would fail as a receipt.
bool isMeterSize(std::int64_t charge) { return charge == 1600 || charge == 6400; }

// At most `limit` user-perceived characters. Every character takes at least one byte,
// so the grapheme walk is needed only for long texts.
bool fitsCharacters(const std::string& text, std::size_t limit) {
    // With a limit of 200, a text of 150 bytes passes at once, while 300 bytes holding 150
    // two-byte letters pass only after the count.
    return text.size() <= limit || Text::characterCount(text) <= limit;
}

bool isValidItemEntry(const std::string& id, std::int64_t count) {
    // Both size limits matter: an ID of 100 bytes is within 128 bytes but must still have at most
    // 80 characters. Testing the bytes first keeps the character walk short.
    return !id.empty() && id.size() <= EconomyReceipt::maximumItemIDBytes && !containsNonIdentifierCharacter(id) &&
           fitsCharacters(id, EconomyReceipt::maximumItemIDCharacters) && count >= 1 &&
           count <= EconomyReceipt::maximumItemCount;
}

}  // namespace

std::span<const Json::EnumEntry<EconomyReceipt::Kind>> rawValues(EconomyReceipt::Kind) { return kindTable; }

// The order decides which failure is reported. The UTF-8 test also comes before the character
// count, so only well-formed text is counted.
void EconomyReceipt::validate() const {
    // A text that is not UTF-8 could not be written into the stored profile, so it counts
    // as a broken identity like an empty one.
    if (relatedID.empty() || !Text::isValidUtf8(relatedID) || !fitsCharacters(relatedID, maximumRelatedIDCharacters) ||
        points < 0 || charge < 0) {
        throw GameRuleError::invalid("Invalid economy receipt.");
    }
    if (items) {
        bool valid = !items->empty() && items->size() <= maximumItemEntries;
        // An empty or oversized basket skips the walk, and the first bad entry ends it.
        for (auto entry = items->begin(); valid && entry != items->end(); ++entry) {
            valid = isValidItemEntry(entry->first, entry->second);
        }
        if (!valid) throw GameRuleError::invalid("Invalid receipt items.");
    }
    switch (kind) {
        case Kind::reward:
            if (points < 1 || points > 1920 || charge < 1 || charge > 960 || points != 2 * charge || items) {
                throw GameRuleError::invalid("Invalid reward receipt.");
            }
            break;
        case Kind::vehicle:
        case Kind::upgrade:
        case Kind::cosmetic:
        case Kind::shine:
            if (points <= 0 || charge != 0 || items) throw GameRuleError::invalid("Invalid purchase receipt.");
            break;
        case Kind::race:
        case Kind::tieRefund:
            // Items are not tested here because both kinds may carry a basket or none; one that is
            // present has passed the checks above.
            if (points != 0 || !isMeterSize(charge)) throw GameRuleError::invalid("Invalid race receipt.");
            break;
        case Kind::item:
            if (points <= 0 || charge != 0 || !items) throw GameRuleError::invalid("Invalid item receipt.");
            break;
        case Kind::itemReturn:
            if (points != 0 || charge != 0 || !items) throw GameRuleError::invalid("Invalid item return receipt.");
            break;
    }
}

bool EconomyReceipt::isEquivalentRaceReceipt(const EconomyReceipt& other) const {
    // A payment stored with a charge of 1600 matches a repeat that asks for 6400, so a retry after
    // the meter grew is still a replay. All other fields, the items included, must be equal.
    return (kind == Kind::race || kind == Kind::tieRefund) && other.kind == kind && other.relatedID == relatedID &&
           other.points == points && other.items == items && isMeterSize(charge) && isMeterSize(other.charge);
}

// The map's order makes the text depend only on the contents, so equal baskets give equal related
// IDs however they were filled.
std::string EconomyReceipt::itemsText(const Items& basket) {
    std::string text;
    for (const auto& [id, count] : basket) {
        if (!text.empty()) text += ',';
        text += id;
        text += ':';
        text += std::to_string(count);
    }
    return text;
}

void fromJson(const Json::Reader& reader, EconomyReceipt& out) {
    out.kind = reader.get<EconomyReceipt::Kind>("kind");
    out.relatedID = reader.get<std::string>("relatedID");
    out.points = reader.get<std::int64_t>("points");
    out.charge = reader.get<std::int64_t>("charge");
    // Clears any basket left in the target, so a missing field reads as no items.
    out.items.reset();
    if (const auto items = reader.optionalField("items")) out.items = Json::decodeTextKeyedMap<std::int64_t>(*items);
}

Json::Value toJson(const EconomyReceipt& value) {
    Json::ObjectWriter writer;
    writer.put("kind", value.kind)
        .put("relatedID", value.relatedID)
        .put("points", value.points)
        .put("charge", value.charge);
    // Without a basket the field is left out altogether, which the decoder reads back as none.
    if (value.items) writer.putValue("items", Json::encodeTextKeyedMap(*value.items));
    return writer.take();
}

}  // namespace RavuzUzov
