#pragma once
// A racer's stored state written straight to its JSON text. A long-played racer's state is
// mostly its receipts; building them as a JSON tree first, only to write and free it, cost
// more than the rest of a commit's encoding, so they go to text directly. The bytes are
// exactly those of `StorageCodec::encodeValue` (members sorted, the same escapes and numbers).
// The problems, dozens of small records, go the same way.

#include <string>

#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileState.h"

namespace RacerStorage {

// `StorageCodec::encodeValue(state)`, written without the receipts' tree.
std::string encodeStateText(const ProfileState& state);

// `StorageCodec::encodeValue(receipt)` appended to `out`. Kept in step with the receipt's
// `toJson`, member for member.
void appendReceiptText(std::string& out, const MutationReceipt& receipt);

}  // namespace RacerStorage
