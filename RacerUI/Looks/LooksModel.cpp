// The catalogue and profile headers come before any Qt header (Qt's keyword macro `slots`).
#include "RacerUI/Looks/LooksHost.h"
#include "RacerUI/Looks/LooksModel.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Looks/CustomizeTab.h"
#include "RacerUI/Looks/GarageTabs.h"
#include "RavuzUzov/Base/Checked.h"

namespace RacerUI {

namespace {

using RavuzUzov::CosmeticSlot;
using RavuzUzov::Uuid;
namespace Slots = RavuzUzov::CosmeticSlots;

// Prices in the catalogue are in points while balances and offers are in units, so each price is
// multiplied by this once before it is compared. A price of 25 points is 400 units.
constexpr std::int64_t unitsPerPoint = 16;
// 2^59 × 16 is 2^63, one more than a signed 64-bit number can hold, so 2^59 − 1 is the largest
// number of points that may still be multiplied.
constexpr std::int64_t unitsLimit = std::int64_t{1} << 59;  // points from here on pass 64 bits in units

// One row of wording per slot: the title in each edition and one symbol name that both editions
// share. The text pointers refer to string literals, so they stay valid for the whole run.
struct CategoryWords {
    CosmeticSlot slot;
    const char* street;
    const char* space;
    const char* symbol;
};

// The size has to match the number of rows: with fewer rows the remaining entries would hold null
// text pointers. The first row also serves as the fallback of wordsOf, so the order is not
// entirely free.
constexpr std::array<CategoryWords, 23> categoryWords{{
    {CosmeticSlot::paint, "Paint", "Paint", "paintbrush.fill"},
    {CosmeticSlot::stripe, "Stripes", "Stripes", "line.3.horizontal"},
    {CosmeticSlot::finish, "Finish", "Finish", "sparkles.rectangle.stack.fill"},
    {CosmeticSlot::decal, "Decals", "Decals", "star.square.fill"},
    {CosmeticSlot::number, "Number", "Number", "number"},
    {CosmeticSlot::plate, "Name plate", "Lettering", "character.textbox"},
    {CosmeticSlot::trail, "Trail colour", "Trail colour", "wind"},
    {CosmeticSlot::trailStyle, "Trail style", "Trail style", "sparkles"},
    {CosmeticSlot::glow, "Glow", "Glow", "light.max"},
    {CosmeticSlot::horn, "Horn", "Beeper", "speaker.wave.2.fill"},
    {CosmeticSlot::engine, "Engine sound", "Engine sound", "speaker.wave.3.fill"},
    {CosmeticSlot::bodyKit, "Body kit", "Body kit", "wrench.and.screwdriver.fill"},
    {CosmeticSlot::rims, "Rims", "Rims", "circle.circle"},
    {CosmeticSlot::frame, "Frame", "Frame", "paintpalette.fill"},
    {CosmeticSlot::badge, "Badge", "Badge", "paintpalette.fill"},
    {CosmeticSlot::launchBackdrop, "Launch pad", "Launch pad", "paintpalette.fill"},
    {CosmeticSlot::garageBackdrop, "Garage", "Hangar", "paintpalette.fill"},
    {CosmeticSlot::cabinet, "Trophies", "Trophies", "paintpalette.fill"},
    {CosmeticSlot::meter, "Meter", "Meter", "paintpalette.fill"},
    {CosmeticSlot::keypad, "Keypad", "Keypad", "paintpalette.fill"},
    {CosmeticSlot::celebration, "Celebration", "Celebration", "paintpalette.fill"},
    {CosmeticSlot::helmet, "Helmet", "Helmet", "paintpalette.fill"},
    {CosmeticSlot::outfit, "Outfit", "Outfit", "paintpalette.fill"},
}};

// A linear search over the table. The returned reference points into a constant array, so callers
// may keep it.
const CategoryWords& wordsOf(CosmeticSlot slot) {
    for (const auto& words : categoryWords) {
        if (words.slot == slot) return words;
    }
    // A slot without a row gets the wording of the first row, so a caller always has non-null text
    // to show.
    return categoryWords.front();
}

// Works byte by byte, with no knowledge of multi-byte characters.
std::string lowered(std::string text) {
    // The cast to unsigned char comes first because std::tolower is undefined for negative values
    // other than EOF, and a plain char may be negative.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Joins two absences in one result: no depth content at all, or none for this edition. Callers
// hold the returned optional in a local variable and look names up in it, which is why they hand
// those names out as copies.
std::optional<RavuzUzov::DepthThemePresentation> presentationOf(const RavuzUzov::DepthContent* depth,
                                                                 RavuzUzov::RacerTheme theme) {
    return depth ? depth->themePresentation(theme) : std::nullopt;
}

}  // namespace

// Turns the stored look, keyed by text, into the renderer's look, keyed by slot. It reads nothing
// from the model, so the result depends on the arguments alone; a plateName of none means that no
// name is passed on for the plate.
RacerRendering::RaceVehicleLook makeRaceVehicleLook(const std::map<std::string, std::string>& equipped,
                                                    std::optional<std::int64_t> number, std::int64_t shine,
                                                    const RavuzUzov::DepthContent* depth,
                                                    std::optional<std::string> plateName) {
    std::map<CosmeticSlot, std::string> choices;
    for (const auto& [key, cosmeticID] : equipped) {
        // A key that names no known slot is dropped, so one unknown entry in a stored look does
        // not stop the others from being shown.
        if (const auto slot = Slots::fromRawValue(key)) choices[*slot] = cosmeticID;
    }
    return RacerRendering::RaceVehicleLook::fromChoices(choices, number, shine, depth, std::move(plateName));
}

// Shine is tested first because it is a category without a slot row in the table. For slots, any
// edition other than space takes the street wording, so the horn slot reads "Beeper" in space and
// "Horn" elsewhere.
std::string categoryTitle(const CustomizeCategory& category, RavuzUzov::RacerTheme theme) {
    if (category.isShine()) return "Shine";
    const auto& words = wordsOf(category.slot);
    return theme == RavuzUzov::RacerTheme::space ? words.space : words.street;
}

std::string categorySymbolName(const CustomizeCategory& category) {
    return category.isShine() ? "star.circle.fill" : wordsOf(category.slot).symbol;
}

// The host is kept as a reference and asked anew in nearly every method, so it must outlive the
// model. The model itself holds just the customizing state: try-ons, chosen categories and scope,
// note, purchase event, pending purchase, busy flag and the plate record.
LooksModel::LooksModel(LooksHost& host, QObject* parent) : QObject(parent), host_(host) {}

// The pointer belongs to the host and may be null. It is fetched again by each method instead of
// being stored, so that a method called after a command works with the racer the host has at that
// moment.
const RacerStorage::ProfileState* LooksModel::racer() const { return host_.currentProfile(); }

// Null both while no catalogue is loaded and when the catalogue has no depth part; callers treat
// the two alike. The pointer leads into the host's content and is meant for use within the current
// call.
const RavuzUzov::DepthContent* LooksModel::depth() const {
    const auto* content = host_.content();
    return content && content->depth ? &*content->depth : nullptr;
}

std::optional<std::string> LooksModel::avatar() const {
    const auto* current = racer();
    return current ? std::optional(current->settings.avatar) : std::nullopt;
}

// The one availability test for lists and try-ons: vehicle, the current racer's avatar and the
// edition together. Listing and trying on share it, so what is listed can also be tried. Code that
// asks about another racer must not use it, since it takes the current avatar; resolve is there
// for that.
bool LooksModel::fits(const RavuzUzov::CosmeticDefinition& cosmetic, const std::optional<std::string>& vehicleID) const {
    return cosmetic.isAvailable(vehicleID, avatar(), host_.theme());
}

// --- The vehicle side -----------------------------------------------------------------------

bool LooksModel::isCustomizeOpen() const {
    const auto* d = depth();
    const auto* current = racer();
    // The threshold is inclusive: if it is 3, a racer with 3 completed wins gets in and one with 2
    // does not. Without depth content or a racer the tab stays closed.
    return d && current && current->completedWins >= d->itemRules.opensAtCompletedWins;
}

std::vector<std::string> LooksModel::customizeVehicleIDs() const { return host_.ownedVehicleIDs(); }

// Picks the vehicle that all try-ons and vehicle lists refer to, in a fixed order: the garage's
// focus, then the racer's selected vehicle, then the first owned one. A racer without vehicles
// gets none, and callers then refuse to try anything on.
std::optional<std::string> LooksModel::customizeVehicleID() const {
    const auto* current = racer();
    if (!current || current->economy.vehicles.empty()) return std::nullopt;
    // The focus counts only if the racer has that vehicle in their economy; otherwise a look could
    // be bought for a vehicle the racer does not own.
    if (const auto focused = host_.focusedVehicleID(); focused && current->economy.vehicles.contains(*focused)) {
        return focused;
    }
    if (current->selectedVehicleID) return current->selectedVehicleID;
    const auto owned = host_.ownedVehicleIDs();
    if (owned.empty()) return std::nullopt;
    return owned.front();
}

std::vector<CustomizeCategory> LooksModel::customizeCategories() const {
    std::vector<CustomizeCategory> out;
    const auto* d = depth();
    if (!d) return out;
    const auto vehicle = customizeVehicleID();
    for (const auto slot : Slots::vehicleSlots) {
        const auto priced = d->cosmeticsIn(slot);
        // A slot is listed as soon as one of its cosmetics fits, so no category opens onto a list
        // with nothing but the empty choice. The unpriced cosmetics that customizeChoices adds for
        // their owner are not looked for separately here.
        if (std::any_of(priced.begin(), priced.end(), [&](const auto& c) { return fits(c, vehicle); })) {
            out.push_back(CustomizeCategory::ofSlot(slot));
        }
    }
    // Shine comes last, after the slots in their fixed order, and only if the catalogue defines
    // it.
    if (d->shine) out.push_back(CustomizeCategory::shine());
    return out;
}

std::vector<std::optional<RavuzUzov::CosmeticDefinition>> LooksModel::customizeChoices(CosmeticSlot slot) const {
    // The list starts with an empty entry, which stands for the slot left empty. It is there even
    // without a catalogue, so the result is never an empty vector.
    std::vector<std::optional<RavuzUzov::CosmeticDefinition>> out{std::nullopt};
    const auto* d = depth();
    if (!d) return out;
    // The profile side asks with the vehicle being customized too.
    const auto vehicle = customizeVehicleID();
    for (auto& cosmetic : d->cosmeticsIn(slot)) {
        if (fits(cosmetic, vehicle)) out.emplace_back(std::move(cosmetic));
    }
    if (const auto* current = racer()) {
        // Cosmetics without a price cannot be bought, so they appear only for a racer who already
        // owns them, and after the others. They must pass the same fit test.
        for (const auto& cosmetic : d->cosmetics) {
            if (cosmetic.slot == slot && !cosmetic.pricePoints && current->ownedCosmetics.contains(cosmetic.id) &&
                fits(cosmetic, vehicle)) {
                out.emplace_back(cosmetic);
            }
        }
    }
    return out;
}

// A vehicle that was never dressed has no entry, and gives the same empty look as having no racer.
// The result is a copy, so it stays usable after a command has changed the profile.
RacerStorage::CosmeticLook LooksModel::equippedLook(const std::string& vehicleID) const {
    const auto* current = racer();
    if (!current) return {};
    const auto found = current->vehicleLooks.find(vehicleID);
    return found == current->vehicleLooks.end() ? RacerStorage::CosmeticLook{} : found->second;
}

// Level 0 means no Shine: no racer, or no entry for the vehicle. Real levels start at 1.
std::int64_t LooksModel::shineLevel(const std::string& vehicleID) const {
    const auto* current = racer();
    if (!current) return 0;
    const auto found = current->shine.find(vehicleID);
    return found == current->shine.end() ? 0 : found->second;
}

// Decides whether the stored try-on counts right now. Readers go through here and not to
// lookPreview_, because the field is not cleared when the tab, racer or vehicle changes. A try-on
// that stopped counting therefore counts again once its conditions return, unless it was cleared
// in between.
std::optional<LookPreview> LooksModel::activeLookPreview() const {
    const auto* current = racer();
    if (!host_.isCustomizeTabShown() || !lookPreview_ || !current || lookPreview_->profileID != current->id) {
        return std::nullopt;
    }
    // Compares a string with an optional, so having no vehicle to customize also counts as a
    // mismatch.
    if (lookPreview_->vehicleID != customizeVehicleID()) return std::nullopt;
    if (lookPreview_->cosmeticID) {
        const auto* d = depth();
        const auto cosmetic = d ? d->cosmetic(*lookPreview_->cosmeticID) : std::nullopt;
        // The cosmetic is checked again although tryOnCosmetic checked it, since the edition,
        // avatar or catalogue may have changed since then.
        if (!cosmetic || !fits(*cosmetic, lookPreview_->vehicleID)) return std::nullopt;
    }
    return lookPreview_;
}

// Lays the active try-on over the stored look and level without changing either. With stored Shine
// 2 and level 3 being tried, this vehicle shows 3 while others keep their own. A Shine try-on
// leaves the cosmetics alone, and a cosmetic try-on leaves the level alone.
std::pair<RacerStorage::CosmeticLook, std::int64_t> LooksModel::previewedLook(const std::string& vehicleID) const {
    auto look = equippedLook(vehicleID);
    auto level = shineLevel(vehicleID);
    const auto tryOn = activeLookPreview();
    if (tryOn && tryOn->vehicleID == vehicleID) {
        if (tryOn->category.isShine()) {
            if (tryOn->shineLevel) level = *tryOn->shineLevel;
        } else {
            // equip gives back a changed look and does not alter the one it is called on, so the
            // result has to be assigned. A cosmeticID of none empties the slot.
            look = look.equip(tryOn->cosmeticID, tryOn->category.slot, tryOn->number);
        }
    }
    return {std::move(look), level};
}

std::int64_t LooksModel::shownRacingNumber() const {
    const auto vehicle = customizeVehicleID();
    if (!vehicle) return 0;
    const auto tryOn = activeLookPreview();
    if (tryOn && !tryOn->category.isShine() && tryOn->category.slot == CosmeticSlot::number && tryOn->number) {
        return *tryOn->number;
    }
    // A vehicle without a number shows 7. tryOnCosmetic falls back to the same 7; if the two
    // differed, the stepper would show one number and the try-on would store another.
    return equippedLook(*vehicle).number.value_or(7);
}

// A cosmeticID of none asks whether the empty slot is being tried, which is different from no
// try-on at all: in the latter case the answer is false for any argument.
bool LooksModel::isTryingOn(const std::optional<std::string>& cosmeticID, CosmeticSlot slot) const {
    const auto tryOn = activeLookPreview();
    return tryOn && tryOn->category == CustomizeCategory::ofSlot(slot) && tryOn->cosmeticID == cosmeticID;
}

// An empty slot equals a cosmeticID of none, so the empty choice is marked as equipped when
// nothing is worn there. Without a vehicle nothing counts as equipped, not even the empty choice.
bool LooksModel::isEquipped(const std::optional<std::string>& cosmeticID, CosmeticSlot slot) const {
    const auto vehicle = customizeVehicleID();
    return vehicle && equippedLook(*vehicle).equippedIn(slot) == cosmeticID;
}

// 0 stands for an unknown cosmetic as well as for one without a price, so the result alone does
// not tell that something is for sale. A product too large for 64 bits is capped instead of
// wrapping round.
std::int64_t LooksModel::cosmeticPriceUnits(const std::string& cosmeticID) const {
    const auto* d = depth();
    const auto cosmetic = d ? d->cosmetic(cosmeticID) : std::nullopt;
    if (!cosmetic || !cosmetic->pricePoints) return 0;
    return RavuzUzov::saturatingMul(*cosmetic->pricePoints, unitsPerPoint);
}

// The price of one step up, not of all the steps so far, and it grows with the level: at 50 points
// per level, level 3 costs 150 points, which is 2400 units. Levels below 1 or above the maximum
// give 0.
std::int64_t LooksModel::shinePriceUnits(std::int64_t level) const {
    const auto* d = depth();
    if (!d || !d->shine || level < 1 || level > d->shine->maximumLevel) return 0;
    const auto points = RavuzUzov::checkedMul(level, d->shine->pricePerLevel);
    // Tested in points, before the multiplication by 16 on the next line, which is unchecked and
    // relies on this bound.
    if (!points || *points >= unitsLimit) return 0;
    return *points * unitsPerPoint;
}

// Works out what the keep button can do, from the racer's current balance and possessions. Nothing
// is stored, so keepTryOn asks again when pressed and acts on fresh figures. All amounts are in
// units.
std::optional<CustomizeOffer> LooksModel::tryOnOffer() const {
    if (customizeScope_ == CustomizeScope::profile) return profileTryOnOffer();
    const auto tryOn = activeLookPreview();
    const auto* current = racer();
    if (!tryOn || !current) return std::nullopt;
    const std::int64_t balance = current->economy.availablePointsUnits;
    if (tryOn->category.isShine()) {
        const std::int64_t level = tryOn->shineLevel.value_or(1);
        const std::int64_t price = shinePriceUnits(level);
        // A balance equal to the price is enough. Otherwise the offer carries the shortfall: with
        // a balance of 400 and a price of 640, 240 are missing.
        if (balance < price) return CustomizeOffer::needsMoreForShine(level, price - balance);
        return CustomizeOffer::canBuyShine(level, price);
    }
    // Emptying a slot or wearing something already owned costs nothing, so this must come before
    // the price is compared; otherwise a racer short of coins could not put on their own things.
    if (!tryOn->cosmeticID || current->ownedCosmetics.contains(*tryOn->cosmeticID)) return CustomizeOffer::useIt();
    const std::int64_t price = cosmeticPriceUnits(*tryOn->cosmeticID);
    if (balance < price) return CustomizeOffer::needsMore(price - balance);
    return CustomizeOffer::canBuy(price);
}

void LooksModel::clearTryOns() {
    setLookPreview(std::nullopt);
    setProfilePreview(std::nullopt);
    setCustomizeNote(std::nullopt);
}

// Choosing the category already open does nothing, so a running try-on survives a second tap. A
// real change drops the vehicle try-on and the note, which belonged to the category being left;
// the profile try-on is untouched.
void LooksModel::selectCustomizeCategory(const CustomizeCategory& category) {
    if (category == customizeCategory_) return;
    setCustomizeCategory(category);
    setLookPreview(std::nullopt);
    setCustomizeNote(std::nullopt);
    host_.playCue(RacerRendering::RacerCue::select);
}

// Starts a try-on for the vehicle being customized. A request that does not hold (no racer or
// vehicle, a slot that is not a vehicle's, an unknown or unfitting cosmetic, or one of another
// slot) returns before anything changes, so an earlier try-on and its note remain.
void LooksModel::tryOnCosmetic(const std::optional<std::string>& cosmeticID, CosmeticSlot slot,
                               std::optional<std::int64_t> number) {
    const auto* current = racer();
    const auto vehicle = customizeVehicleID();
    if (!current || !vehicle || !Slots::isVehicleSlot(slot)) return;
    if (cosmeticID) {
        const auto* d = depth();
        const auto cosmetic = d ? d->cosmetic(*cosmeticID) : std::nullopt;
        if (!cosmetic || cosmetic->slot != slot || !fits(*cosmetic, vehicle)) return;
    }
    const auto equipped = equippedLook(*vehicle);
    LookPreview tryOn{current->id, *vehicle, CustomizeCategory::ofSlot(slot), cosmeticID, std::nullopt, std::nullopt};
    // Only the number slot carries a number, and only when it is being filled. Without an explicit
    // number the one already worn is kept, so trying another number style does not change the
    // digits.
    if (slot == CosmeticSlot::number && cosmeticID) tryOn.number = number ? *number : equipped.number.value_or(7);
    setCustomizeNote(std::nullopt);
    // Trying on exactly what is worn counts as no try-on and clears the current one. With number 7
    // worn, choosing the same style with 7 ends the try-on, while 8 starts one, because the number
    // is part of the comparison.
    const bool nothingToTry = equipped.equip(cosmeticID, slot, tryOn.number) == equipped;
    setLookPreview(nothingToTry ? std::nullopt : std::optional(std::move(tryOn)));
    // For a horn or engine, previewSound plays the sample and its result of true keeps the select
    // cue from sounding over it. Emptying a sound slot has no sample, so the cue is played after
    // all.
    if (!(Slots::isSound(slot) && previewSound(cosmeticID, slot))) host_.playCue(RacerRendering::RacerCue::select);
}

void LooksModel::stepRacingNumber(std::int64_t step) {
    const auto* d = depth();
    if (!d) return;
    const auto numbers = d->cosmeticsIn(CosmeticSlot::number);
    if (numbers.empty()) return;
    // The second modulo is needed because % keeps the sign in C++: from 0 with a step of -1, -1 %
    // 100 is -1, plus 100 gives 99. Upwards, 99 + 1 wraps to 0. The result is always from 0 to 99.
    const std::int64_t next = ((shownRacingNumber() + step) % 100 + 100) % 100;
    // Steps from the number shown, so repeated taps add up during a try-on. The first cosmetic of
    // the number slot is the one tried, and tryOnCosmetic still refuses it if it does not fit.
    tryOnCosmetic(numbers.front().id, CosmeticSlot::number, next);
}

void LooksModel::tryNextShine() {
    const auto* current = racer();
    const auto vehicle = customizeVehicleID();
    const auto* d = depth();
    // Past the highest level there is nothing left to offer: no try-on the store would refuse.
    if (!current || !vehicle || !d || !d->shine) return;
    // Counts from the stored level and not from the one being tried, so pressing again offers the
    // same next level instead of climbing further. Levels are bought one at a time.
    const std::int64_t level = shineLevel(*vehicle);
    if (level >= d->shine->maximumLevel) return;
    setLookPreview(LookPreview{current->id, *vehicle, CustomizeCategory::shine(), std::nullopt, std::nullopt, level + 1});
    setCustomizeNote(std::nullopt);
    host_.playCue(RacerRendering::RacerCue::select);
}

// Buys the try-on if needed and then puts it on. The caller passes the racer it believes is
// current, and a mismatch ends the call, so one racer's tap cannot spend another's coins. True
// means the try-on is now really in place; on false it is left in the field.
bool LooksModel::keepTryOn(const std::optional<Uuid>& profileID) {
    if (customizeScope_ == CustomizeScope::profile) return keepProfileTryOn(profileID);
    const auto* current = racer();
    const auto tryOn = activeLookPreview();
    if (!current || !profileID || current->id != *profileID || !tryOn) return false;
    const auto offer = tryOnOffer();
    if (!offer) return false;
    // The ID is copied out because running a command may make the host replace its profiles;
    // nothing below reads the current pointer after that.
    const Uuid racerID = current->id;
    switch (offer->kind) {
    case CustomizeOffer::Kind::canBuy: {
        // Reading cosmeticID directly is allowed here, since tryOnOffer gives useIt and never
        // canBuy when it is none.
        const auto receipt = runCustomizeCommand(RacerStorage::ProfileCommand::BuyCosmetic{*tryOn->cosmeticID}, racerID);
        if (!receipt) return false;
        noteCustomizePurchase(*receipt, cosmeticName(*tryOn->cosmeticID) + " is yours!");
        // Putting it on is a second command. If that one fails the result is false although the
        // purchase has been made and noted; the try-on stays.
        return equipTryOn(*tryOn, racerID);
    }
    case CustomizeOffer::Kind::canBuyShine: {
        const auto receipt =
            runCustomizeCommand(RacerStorage::ProfileCommand::BuyShine{tryOn->vehicleID, offer->level}, racerID);
        if (!receipt) return false;
        noteCustomizePurchase(*receipt, "Shine " + std::to_string(offer->level) + "!");
        // Shine needs no second command: the level belongs to the vehicle and not to its look, so
        // buying it is all there is to do.
        setLookPreview(std::nullopt);
        return true;
    }
    case CustomizeOffer::Kind::useIt: return equipTryOn(*tryOn, racerID);
    // Too few coins: nothing is run and the try-on stays, so the racer can go on looking at it.
    case CustomizeOffer::Kind::needsMore:
    case CustomizeOffer::Kind::needsMoreForShine: return false;
    }
    return false;
}

// Reads the stored look at this moment and changes just the tried slot, so the vehicle's other
// slots go into the command as they are. The try-on is cleared only after success, which keeps it
// on screen when the command fails.
bool LooksModel::equipTryOn(const LookPreview& tryOn, const Uuid& profileID) {
    if (tryOn.category.isShine()) return false;
    const auto stored = equippedLook(tryOn.vehicleID);
    const auto look = stored.equip(tryOn.cosmeticID, tryOn.category.slot, tryOn.number);
    // Nothing would change, so no command is sent; the try-on ends and the call counts as a
    // success, without an announcement.
    if (look == stored) {
        setLookPreview(std::nullopt);
        return true;
    }
    if (!runCustomizeCommand(RacerStorage::ProfileCommand::SetLook{tryOn.vehicleID, look}, profileID)) return false;
    setLookPreview(std::nullopt);
    host_.announce(host_.vehicleName(tryOn.vehicleID) + " looks great!");
    return true;
}

// The single way by which purchases and look changes, for vehicles and profile alike, reach the
// profile. Callers take a result of none as not done and stop there.
std::optional<RacerStorage::MutationReceipt> LooksModel::runCustomizeCommand(const RacerStorage::ProfileCommand& command,
                                                                             const Uuid& profileID) {
    // The runner works on the model's state through these callbacks. They use the setters and not
    // the fields, so that each change of busy flag, note or pending purchase emits its signal.
    const PendingCommandFields fields{
        [this] { return isCustomizeBusy_; },
        [this](bool busy) { setIsCustomizeBusy(busy); },
        [this](std::optional<ItemNote> note) { setCustomizeNote(note); },
        [this] { setPendingCosmetic(std::nullopt); },
        "racer.looks",
        customizeCommands,
    };
    return runPendingCommand<PendingCosmeticPurchase>(
        host_, fields, pendingCosmetic_,
        [this](std::optional<PendingCosmeticPurchase> pending) { setPendingCosmetic(std::move(pending)); },
        PendingCosmeticPurchase{profileID, Uuid(), command}, command);
}

// Asks for the racer again, as the command has run in the meantime. Without a racer nothing is
// noted.
void LooksModel::noteCustomizePurchase(const RacerStorage::MutationReceipt& receipt, const std::string& title) {
    const auto* current = racer();
    if (!current) return;
    // The event takes the receipt's command ID as its identity, by which a repeated receipt is
    // recognised below. This comparison has to come before the setter, which overwrites the event
    // it is compared with.
    CustomizeEvent event{receipt.commandID, current->id, title, receipt.pointsDelta};
    // A replay of the same receipt celebrates once.
    if (!customizeEvent_ || customizeEvent_->id != event.id) host_.playCue(RacerRendering::RacerCue::purchase);
    setCustomizeEvent(std::move(event));
    // pointsDelta is negative for a purchase, so it is multiplied by -1 to be read as an amount:
    // -400 is announced as 400 units' worth of coins. The saturating product matters for the
    // lowest 64-bit value, whose negation does not fit.
    host_.announce(title + " " + coinAmountText(RavuzUzov::saturatingMul(receipt.pointsDelta, -1)).toStdString() + " coins spent");
}

// --- Looks, descriptions and names ------------------------------------------------------------

RacerRendering::RaceVehicleLook LooksModel::vehicleLook(const std::string& vehicleID) const {
    // Uses the look with the active try-on laid over it, so pictures drawn from here follow the
    // try-on at once.
    const auto [look, level] = previewedLook(vehicleID);
    const auto* current = racer();
    std::optional<std::string> plate;
    // The plate gets the racer's name only while it is not hidden on this device. The equipped
    // plate itself stays in the look.
    if (current && !isNamePlateHidden()) plate = current->settings.name;
    return makeRaceVehicleLook(look.equipped, look.number, level, depth(), std::move(plate));
}

// Dresses any given look and level without regard to a try-on, for example to show a choice beside
// the current look. The plate name and its hiding still come from the current racer.
RacerRendering::RaceVehicleLook LooksModel::vehicleLook(const RacerStorage::CosmeticLook& look, std::int64_t shine) const {
    const auto* current = racer();
    std::optional<std::string> plate;
    if (current && !isNamePlateHidden()) plate = current->settings.name;
    return makeRaceVehicleLook(look.equipped, look.number, shine, depth(), std::move(plate));
}

// Describes in words what the picture shows, try-on included. The phrases follow the fixed order
// of the vehicle slots and not the order of equipping, so equal looks read the same, for example
// "number 7, Shine 2".
std::string LooksModel::lookDescription(const std::string& vehicleID) const {
    const auto [look, level] = previewedLook(vehicleID);
    const auto* current = racer();
    std::vector<std::string> phrases;
    for (const auto slot : Slots::vehicleSlots) {
        const auto id = look.equippedIn(slot);
        if (!id) continue;
        if (slot == CosmeticSlot::plate) {
            const bool hidden = !current || customizeMetadata_.hiddenNamePlates.contains(current->id);
            phrases.push_back(hidden ? "name plate hidden" : "name plate " + current->settings.name);
        } else if (slot == CosmeticSlot::number) {
            phrases.push_back("number " + std::to_string(look.number.value_or(0)));
        } else {
            // The cosmetic's name comes first and the slot's title after it in lower case, since
            // it stands in the middle of a phrase.
            phrases.push_back(cosmeticName(*id) + " " + lowered(categoryTitle(CustomizeCategory::ofSlot(slot))));
        }
    }
    if (level >= 1) phrases.push_back("Shine " + std::to_string(level));
    if (phrases.empty()) return "as it came";
    std::string text;
    // The separator goes before each phrase except the first, which is recognised by the text
    // still being empty.
    for (const auto& phrase : phrases) text += (text.empty() ? "" : ", ") + phrase;
    return text;
}

// The edition's own name if it has one, otherwise the bare ID, so the result is text even without
// a catalogue.
std::string LooksModel::cosmeticName(const std::string& cosmeticID) const {
    const auto presentation = presentationOf(depth(), host_.theme());
    if (presentation && presentation->cosmeticNames) {
        const auto found = presentation->cosmeticNames->find(cosmeticID);
        if (found != presentation->cosmeticNames->end()) return found->second;
    }
    return cosmeticID;
}

std::string LooksModel::slotTitle(CosmeticSlot slot) const {
    const std::string raw(Slots::rawValue(slot));
    const auto presentation = presentationOf(depth(), host_.theme());
    if (presentation && presentation->slotNames) {
        const auto found = presentation->slotNames->find(raw);
        if (found != presentation->slotNames->end()) return found->second;
    }
    // Without a name from the edition the slot's raw value is made presentable: all lower case,
    // then a capital first letter. The emptiness test guards the access to the first character.
    auto title = lowered(raw);
    if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

std::string LooksModel::styleSampleLabel(CosmeticSlot slot) const {
    const auto shown = profileCosmetic(slot);
    return slotTitle(slot) + ": " + (shown ? cosmeticName(shown->id) : std::string("the usual one"));
}

std::string LooksModel::styleSlotTitle(CosmeticSlot slot) const {
    // The qualifier is required: inside the class the plain name finds this one-argument method,
    // which hides the free function of the same name. The same holds for the symbol and category
    // title below.
    return RacerUI::styleSlotTitle(slot, host_.theme(), slotTitle(slot));
}

std::string LooksModel::styleSlotSymbol(CosmeticSlot slot) const { return RacerUI::styleSlotSymbol(slot, host_.theme()); }

std::string LooksModel::categoryTitle(const CustomizeCategory& category) const {
    return RacerUI::categoryTitle(category, host_.theme());
}

// --- The racer's own style ------------------------------------------------------------------------

std::optional<RavuzUzov::CosmeticDefinition> LooksModel::resolve(CosmeticSlot slot, const RacerStorage::CosmeticLook& look,
                                                                 const std::optional<std::string>& racerAvatar) const {
    // The common end of the three profile lookups: the look's ID in that slot, turned into a
    // cosmetic. It yields none if the ID is unknown, belongs to another slot or is not available
    // in this edition, so a stored ID is never shown unchecked. The avatar is a parameter so that
    // other racers can be looked up, and no vehicle is given.
    const auto id = look.equippedIn(slot);
    const auto* d = depth();
    if (!id || !d) return std::nullopt;
    auto cosmetic = d->cosmetic(*id);
    if (!cosmetic || cosmetic->slot != slot || !cosmetic->isAvailable(std::nullopt, racerAvatar, host_.theme())) {
        return std::nullopt;
    }
    return cosmetic;
}

// What the current racer shows in this slot, an active profile try-on included. Without a racer
// the lookup runs on an empty look and gives none.
std::optional<RavuzUzov::CosmeticDefinition> LooksModel::profileCosmetic(CosmeticSlot slot) const {
    const auto* current = racer();
    auto look = current ? current->profileLook : RacerStorage::CosmeticLook{};
    if (const auto tryOn = activeProfilePreview()) look = look.equip(tryOn->cosmeticID, tryOn->slot, std::nullopt);
    return resolve(slot, look, avatar());
}

std::optional<RavuzUzov::CosmeticDefinition> LooksModel::equippedProfileCosmetic(
    CosmeticSlot slot, const RacerStorage::CosmeticLook& look) const {
    // Takes the given look as it is, without the try-on, but still judges it by the current
    // racer's avatar.
    return resolve(slot, look, avatar());
}

std::optional<RavuzUzov::CosmeticDefinition> LooksModel::cosmetic(CosmeticSlot slot,
                                                                  const RacerStorage::ProfileState& other) const {
    // Uses the other racer's look and avatar. With the current racer's avatar, a cosmetic bound to
    // an avatar would wrongly appear or vanish in lists of several racers.
    return resolve(slot, other.profileLook, other.settings.avatar);
}

bool LooksModel::isNamePlateHidden() const {
    const auto* current = racer();
    return current && customizeMetadata_.hiddenNamePlates.contains(current->id);
}

// Writes first and changes the model afterwards, so that what is shown matches what is stored.
// Hiding a hidden plate or showing a shown one leaves the set as it was.
void LooksModel::setNamePlateHidden(bool hidden, const std::optional<Uuid>& profileID) {
    if (!profileID || !host_.hasSession()) return;
    // The change is made on a copy; if storing throws, customizeMetadata_ still holds the old
    // state and the host shows the error.
    auto record = customizeMetadata_;
    if (hidden) {
        record.hiddenNamePlates.insert(*profileID);
    } else {
        record.hiddenNamePlates.erase(*profileID);
    }
    try {
        host_.storeCustomizeMetadata(record);
    } catch (const std::exception& error) {
        host_.setError(host_.errorMessage(error));
        return;
    }
    setCustomizeMetadata(std::move(record));
}

// Loads this device's record and, if the caller passes a set of hidden plates, adds those to it.
// Merging only ever adds: with A stored, B and C passed in and only A and B listed, the result is
// A and B.
void LooksModel::reloadCustomizeMetadata(const std::optional<std::set<Uuid>>& previous) {
    if (!host_.hasSession()) return;
    RacerStorage::LocalCustomizeMetadata loaded;
    try {
        loaded = host_.storedCustomizeMetadata();
    } catch (const std::exception&) {
        // A failed read leaves the record in memory as it is, so plates hidden so far do not
        // suddenly appear.
        return;
    }
    if (previous) {
        auto merged = loaded;
        for (const auto& racer : host_.listedProfiles()) {
            // Only racers the host lists are taken over, so IDs without a racer do not enter the
            // record this way.
            if (previous->contains(racer.id)) merged.hiddenNamePlates.insert(racer.id);
        }
        // Written only if the merge added something; otherwise each reload would cost a needless
        // write.
        if (merged != loaded) {
            try {
                host_.storeCustomizeMetadata(merged);
            } catch (const std::exception&) {
                // Only this device's plates are at stake; the merge stays in memory.
            }
        }
        loaded = std::move(merged);
    }
    setCustomizeMetadata(std::move(loaded));
}

// Switching between vehicle and profile drops both try-ons, because each scope has its own offer
// and keepTryOn acts on the scope alone. The chosen categories stay, so coming back opens the same
// one.
void LooksModel::selectCustomizeScope(CustomizeScope scope) {
    if (scope == customizeScope_) return;
    setCustomizeScope(scope);
    setLookPreview(std::nullopt);
    setProfilePreview(std::nullopt);
    setCustomizeNote(std::nullopt);
    host_.playCue(RacerRendering::RacerCue::select);
}

// The profile side's counterpart to customizeCategories, over the driver and room slots and
// without Shine. The vehicle matters here too, since it is part of the fit test.
std::vector<CosmeticSlot> LooksModel::styleCategories() const {
    std::vector<CosmeticSlot> out;
    const auto* d = depth();
    if (!d) return out;
    const auto vehicle = customizeVehicleID();
    for (const auto slot : Slots::driverAndRoomSlots) {
        const auto priced = d->cosmeticsIn(slot);
        if (std::any_of(priced.begin(), priced.end(), [&](const auto& c) { return fits(c, vehicle); })) {
            out.push_back(slot);
        }
    }
    return out;
}

void LooksModel::selectProfileCategory(CosmeticSlot slot) {
    if (slot == profileCategory_) return;
    setProfileCategory(slot);
    setProfilePreview(std::nullopt);
    setCustomizeNote(std::nullopt);
    host_.playCue(RacerRendering::RacerCue::select);
}

// Moves the choice to the first category if the present one is no longer offered, for instance
// after a change of edition. With nothing on offer the choice is left alone. No cue is played, as
// the racer did not tap anything.
void LooksModel::ensureProfileCategory() {
    const auto categories = styleCategories();
    if (categories.empty() || std::find(categories.begin(), categories.end(), profileCategory_) != categories.end()) return;
    setProfileCategory(categories.front());
    setProfilePreview(std::nullopt);
}

// Like activeLookPreview, but it also requires the profile scope. The try-on names no vehicle, so
// its fit is judged by the vehicle being customized now and may change with it.
std::optional<ProfilePreview> LooksModel::activeProfilePreview() const {
    const auto* current = racer();
    if (!host_.isCustomizeTabShown() || customizeScope_ != CustomizeScope::profile || !profilePreview_ || !current ||
        profilePreview_->profileID != current->id) {
        return std::nullopt;
    }
    if (profilePreview_->cosmeticID) {
        const auto* d = depth();
        const auto cosmetic = d ? d->cosmetic(*profilePreview_->cosmeticID) : std::nullopt;
        if (!cosmetic || !fits(*cosmetic, customizeVehicleID())) return std::nullopt;
    }
    return profilePreview_;
}

// Takes only slots that are not a vehicle's, the exact opposite of tryOnCosmetic, so each slot can
// be tried on one side only. Invalid requests leave the present try-on in place.
void LooksModel::tryOnProfileCosmetic(const std::optional<std::string>& cosmeticID, CosmeticSlot slot) {
    const auto* current = racer();
    if (!current || Slots::isVehicleSlot(slot)) return;
    if (cosmeticID) {
        const auto* d = depth();
        const auto cosmetic = d ? d->cosmetic(*cosmeticID) : std::nullopt;
        if (!cosmetic || cosmetic->slot != slot || !fits(*cosmetic, customizeVehicleID())) return;
    }
    setCustomizeNote(std::nullopt);
    const auto worn = current->profileLook;
    // Choosing what is already worn ends the try-on instead of storing one that would change
    // nothing.
    const bool wearing = worn.equip(cosmeticID, slot, std::nullopt) == worn;
    setProfilePreview(wearing ? std::nullopt : std::optional(ProfilePreview{current->id, slot, cosmeticID}));
    // Tapping the celebration plays it again, the one worn included.
    if (slot == CosmeticSlot::celebration && cosmeticID) setCelebrationRun(celebrationRun_ + 1);
    host_.playCue(RacerRendering::RacerCue::select);
}

bool LooksModel::isTryingOnProfile(const std::optional<std::string>& cosmeticID, CosmeticSlot slot) const {
    const auto tryOn = activeProfilePreview();
    return tryOn && tryOn->slot == slot && tryOn->cosmeticID == cosmeticID;
}

std::optional<CustomizeOffer> LooksModel::profileTryOnOffer() const {
    const auto tryOn = activeProfilePreview();
    const auto* current = racer();
    if (!tryOn || !current) return std::nullopt;
    // The same order as on the vehicle side: empty or owned first, price only after that.
    if (!tryOn->cosmeticID || current->ownedCosmetics.contains(*tryOn->cosmeticID)) return CustomizeOffer::useIt();
    const std::int64_t price = cosmeticPriceUnits(*tryOn->cosmeticID);
    const std::int64_t balance = current->economy.availablePointsUnits;
    if (balance < price) return CustomizeOffer::needsMore(price - balance);
    return CustomizeOffer::canBuy(price);
}

// The profile side of keepTryOn, with the same check of the racer's ID and the same two steps of
// buying and putting on. A false result after a purchase means the item is owned but not yet worn.
bool LooksModel::keepProfileTryOn(const std::optional<Uuid>& profileID) {
    const auto* current = racer();
    if (!current || !profileID || current->id != *profileID) return false;
    const auto tryOn = activeProfilePreview();
    const auto offer = profileTryOnOffer();
    if (!tryOn || !offer) return false;
    const Uuid racerID = current->id;
    if (offer->kind == CustomizeOffer::Kind::useIt) return equipProfileTryOn(*tryOn, racerID);
    if (offer->kind != CustomizeOffer::Kind::canBuy) return false;
    const auto receipt = runCustomizeCommand(RacerStorage::ProfileCommand::BuyCosmetic{*tryOn->cosmeticID}, racerID);
    if (!receipt) return false;
    noteCustomizePurchase(*receipt, cosmeticName(*tryOn->cosmeticID) + " is yours!");
    return equipProfileTryOn(*tryOn, racerID);
}

// Changes one slot of the look the racer wears at this moment and stores the whole look, so the
// other slots are kept. The try-on ends on success or when nothing would change, and remains if
// the command fails.
bool LooksModel::equipProfileTryOn(const ProfilePreview& tryOn, const Uuid& profileID) {
    const auto* current = racer();
    const auto worn = current ? current->profileLook : RacerStorage::CosmeticLook{};
    const auto look = worn.equip(tryOn.cosmeticID, tryOn.slot, std::nullopt);
    if (look == worn) {
        setProfilePreview(std::nullopt);
        return true;
    }
    if (!runCustomizeCommand(RacerStorage::ProfileCommand::SetProfileLook{look}, profileID)) return false;
    setProfilePreview(std::nullopt);
    host_.announce("Looking great!");
    return true;
}

// The result tells tryOnCosmetic whether to leave out its select cue. An empty choice, a slot
// without sound or an unknown cosmetic gives false, and nothing is played.
bool LooksModel::previewSound(const std::optional<std::string>& cosmeticID, CosmeticSlot slot) {
    if (!cosmeticID || !Slots::isSound(slot)) return false;
    const auto* d = depth();
    const auto cosmetic = d ? d->cosmetic(*cosmeticID) : std::nullopt;
    if (!cosmetic) return false;
    if (const auto horn = cosmetic->hornSound()) {
        host_.playHorn(*horn);
    } else if (const auto engine = cosmetic->engineSound()) {
        host_.playEngineSample(*engine);
    }
    return true;
}

std::optional<RavuzUzov::CosmeticDefinition> LooksModel::soundCosmetic(CosmeticSlot slot) const {
    const auto vehicle = customizeVehicleID();
    const auto* d = depth();
    if (!vehicle) return std::nullopt;
    std::optional<std::string> id;
    // A try-on in this slot decides even when its ID is none: trying the slot empty must give no
    // sound cosmetic and not fall back to the equipped one.
    if (const auto tryOn = activeLookPreview(); tryOn && tryOn->category == CustomizeCategory::ofSlot(slot)) {
        id = tryOn->cosmeticID;
    } else {
        id = equippedLook(*vehicle).equippedIn(slot);
    }
    if (!id || !d) return std::nullopt;
    return d->cosmetic(*id);
}

QString LooksModel::themeName() const {
    return host_.theme() == RavuzUzov::RacerTheme::space ? QStringLiteral("space") : QStringLiteral("street");
}

QVariantList LooksModel::garageTabs() const {
    QVariantList out;
    // The length is passed along because a string_view need not end in a null character.
    const auto text = [](std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); };
    for (const auto& tab : garageTabWords(host_.theme())) {
        out.push_back(QVariantMap{{"id", text(tab.id)}, {"title", text(tab.title)}, {"symbol", text(tab.symbol)}});
    }
    return out;
}

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void LooksModel::setCustomizeCategory(CustomizeCategory value) { assign(customizeCategory_, std::move(value), &LooksModel::customizeCategoryChanged); }
// Passing none ends the try-on. As an unchanged value emits no signal, callers may clear without
// first asking whether there is anything to clear.
void LooksModel::setLookPreview(std::optional<LookPreview> value) { assign(lookPreview_, std::move(value), &LooksModel::lookPreviewChanged); }
void LooksModel::setPendingCosmetic(std::optional<PendingCosmeticPurchase> value) { assign(pendingCosmetic_, std::move(value), &LooksModel::pendingCosmeticChanged); }
void LooksModel::setCustomizeNote(std::optional<ItemNote> value) { assign(customizeNote_, std::move(value), &LooksModel::customizeNoteChanged); }
void LooksModel::setCustomizeEvent(std::optional<CustomizeEvent> value) { assign(customizeEvent_, std::move(value), &LooksModel::customizeEventChanged); }
void LooksModel::setIsCustomizeBusy(bool value) { assign(isCustomizeBusy_, std::move(value), &LooksModel::isCustomizeBusyChanged); }
void LooksModel::setCustomizeScope(CustomizeScope value) { assign(customizeScope_, std::move(value), &LooksModel::customizeScopeChanged); }
void LooksModel::setProfileCategory(RavuzUzov::CosmeticSlot value) { assign(profileCategory_, std::move(value), &LooksModel::profileCategoryChanged); }
void LooksModel::setProfilePreview(std::optional<ProfilePreview> value) { assign(profilePreview_, std::move(value), &LooksModel::profilePreviewChanged); }
// A counter and not a flag: each tap raises it, so the value differs every time and the signal is
// emitted even when the same celebration is tapped twice.
void LooksModel::setCelebrationRun(std::int64_t value) { assign(celebrationRun_, std::move(value), &LooksModel::celebrationRunChanged); }
// Changes the record in memory only; storing it is up to setNamePlateHidden and
// reloadCustomizeMetadata, which call this afterwards.
void LooksModel::setCustomizeMetadata(RacerStorage::LocalCustomizeMetadata value) { assign(customizeMetadata_, std::move(value), &LooksModel::customizeMetadataChanged); }

}  // namespace RacerUI
