#pragma once
// A racer's stored state written straight to its JSON text. A long-played racer's state is
// mostly its receipts, problems, ledger and observations; building them as a JSON tree
// first, only to write and free it, cost more than the rest of a commit's encoding, so the
// state goes to text directly. The bytes are exactly those of `StorageCodec::encodeValue`
// (members sorted, the same escapes and numbers).
//
// Each member's writer below sits beside its type's `toJson` and is kept in step with it,
// member for member. The writers of the rule core's values are storage's too and live here
// (PracticeText.h, EconomyText.h, RaceText.h, ContentText.h), away from their `toJson`: the
// test DirectTextIsTheTreesBytes compares the two on a state that sets every member, and the
// profile_state fuzz target on every state it decodes.

#include <string>

#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileState.h"

namespace RacerStorage {

// `StorageCodec::encodeValue(state)`, written without the state's tree.
std::string encodeStateText(const ProfileState& state);

// `StorageCodec::encodeValue(value)` appended to `out`.
void appendReceiptText(std::string& out, const MutationReceipt& receipt);
void appendCommandText(std::string& out, const ProfileCommand& command);
void appendSettingsText(std::string& out, const ProfileSettings& settings);
void appendHistoryText(std::string& out, const ProfileHistory& history);
void appendRaceTallyText(std::string& out, const RaceTally& tally);
void appendItemTallyText(std::string& out, const ItemTally& tally);
void appendTrophyText(std::string& out, const SavedTrophy& trophy);
void appendLookText(std::string& out, const CosmeticLook& look);
void appendPostcardText(std::string& out, const Postcard& postcard);
// `withResult` false leaves out the race's result, as the state does for one the
// simulation gives again.
void appendSavedRaceText(std::string& out, const SavedRace& race, bool withResult);

}  // namespace RacerStorage
