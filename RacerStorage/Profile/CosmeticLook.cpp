/*
 * Looks up and changes which cosmetic sits in which slot, and turns a look into JSON, either as a
 * tree or straight to text. Slots are map keys by raw name, so lookup, equipping and both writers
 * depend on the same spelling. The text writer has to match the dumped tree, so a member added to
 * `toJson` must also go into `appendLookText`, at its sorted place.
 */
#include "RacerStorage/Profile/CosmeticLook.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RavuzUzov/Base/JsonText.h"

namespace RacerStorage {

using RavuzUzov::CosmeticSlot;

std::optional<std::string> CosmeticLook::equippedIn(CosmeticSlot slot) const {
    const auto found = equipped.find(std::string(RavuzUzov::CosmeticSlots::rawValue(slot)));
    if (found == equipped.end()) return std::nullopt;
    return found->second;
}

CosmeticLook CosmeticLook::equip(const std::optional<std::string>& id, CosmeticSlot slot,
                                 std::optional<std::int64_t> newNumber) const {
    CosmeticLook look = *this;
    const std::string key(RavuzUzov::CosmeticSlots::rawValue(slot));
    if (id) {
        look.equipped[key] = *id;
    } else {
        look.equipped.erase(key);
    }
    if (slot == CosmeticSlot::number) {
        if (id) {
            // `number` is this look's own value, `look.number` the copy's. With 7 current, a given
            // 12 yields 12 and none given keeps 7; without a current one the result is 0.
            look.number = newNumber ? newNumber : (number ? number : std::optional<std::int64_t>(0));
        } else {
            look.number.reset();
        }
    }
    return look;
}

void fromJson(const Json::Reader& reader, CosmeticLook& out) {
    out.equipped = StorageCodec::decodeTextKeyedMap<std::string>(reader.field("equipped"));
    out.number = reader.getOptional<std::int64_t>("number");
}

Json::Value toJson(const CosmeticLook& value) {
    return Json::ObjectWriter()
        .putValue("equipped", StorageCodec::encodeTextKeyedMap(value.equipped))
        .putOptional("number", value.number)
        .take();
}

void appendLookText(std::string& out, const CosmeticLook& value) {
    // The members of `toJson` above, in the sorted order the tree writes them.
    out += "{\"equipped\":";
    Json::appendTextKeyedMap(out, value.equipped,
                             [](std::string& text, const std::string& id) { Json::appendQuoted(text, id); });
    if (value.number) {
        out += ",\"number\":";
        Json::appendInteger(out, *value.number);
    }
    out += '}';
}

}  // namespace RacerStorage
