#include "RacerStorage/Profile/EconomyText.h"

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/JsonText.h"

namespace RacerStorage {

void appendUpgradeLevelsText(std::string& out, const RavuzUzov::UpgradeLevels& value) {
    // The members of `toJson(UpgradeLevels)`, in the sorted order the tree writes them.
    out += "{\"acceleration\":";
    Json::appendInteger(out, value.acceleration);
    out += ",\"handling\":";
    Json::appendInteger(out, value.handling);
    out += ",\"ruggedness\":";
    Json::appendInteger(out, value.ruggedness);
    out += ",\"speed\":";
    Json::appendInteger(out, value.speed);
    out += '}';
}

void appendEconomyReceiptText(std::string& out, const RavuzUzov::EconomyReceipt& value) {
    // The members of `toJson(EconomyReceipt)`, in the sorted order the tree writes them.
    out += "{\"charge\":";
    Json::appendInteger(out, value.charge);
    if (value.items) {
        out += ",\"items\":";
        Json::appendTextKeyedMap(out, *value.items, Json::appendInteger);
    }
    out += ",\"kind\":";
    Json::appendQuoted(out, Json::rawValue(value.kind));
    out += ",\"points\":";
    Json::appendInteger(out, value.points);
    out += ",\"relatedID\":";
    Json::appendQuoted(out, value.relatedID);
    out += '}';
}

void appendEconomyText(std::string& out, const RavuzUzov::EconomyState& value) {
    // The members of `toJson(EconomyState)`, in the sorted order the tree writes them.
    out += "{\"availablePointsUnits\":";
    Json::appendInteger(out, value.availablePointsUnits);
    out += ",\"chargeUnits\":";
    Json::appendInteger(out, value.chargeUnits);
    out += ",\"lifetimePointsUnits\":";
    Json::appendInteger(out, value.lifetimePointsUnits);
    out += ",\"receipts\":";
    Json::appendAlternating(
        out, value.receipts, [](std::string& text, const RavuzUzov::Uuid& id) { Json::appendQuoted(text, id); },
        appendEconomyReceiptText);
    out += ",\"vehicles\":";
    Json::appendTextKeyedMap(out, value.vehicles, appendUpgradeLevelsText);
    out += '}';
}

}  // namespace RacerStorage
