#pragma once
// A racer's stored state read back from its JSON text. A long-played racer's state is
// mostly its receipts ("transactions") and problems, and building them as a JSON tree,
// reading the tree and freeing it was about half of every read. So a quick reader takes
// those two lists straight from the text when they are in the form our writer gives them:
// compact text, each record's known members in any order, each once, none null, strings of
// printable ASCII without escapes, integers within 64 bits. The other members go through
// the tree as before; records are built by the same checks (`ProblemAttempt::fromCodedForm`,
// `MathFact::create`, ...) as their tree decoders use.
//
// The tree decoder stays the one that decides: the moment the quick reader meets anything
// else (an unknown or repeated member, a missing one, null, whitespace, an escape, a number
// it does not take, a record its checks refuse, malformed text) it gives up and the tree
// decoder reads the whole text, so every error and every leniency is the tree decoder's
// own. What the quick reader takes decodes to exactly the value the tree decoder gives.

#include <optional>
#include <string_view>

#include "RacerStorage/Profile/ProfileState.h"

namespace RacerStorage {

// `StorageCodec::decode<ProfileState>(json)`, with the two lists read without the tree when
// the quick reader takes them. Throws the tree decoder's errors.
ProfileState decodeStateText(std::string_view json);

// The quick reading alone: the decoded state, or none when the quick reader gave up (the
// text may still be one the tree decoder takes, or refuses). Never throws for bad text.
std::optional<ProfileState> quickDecodeStateText(std::string_view json);

// One command alone, as the ledger stores it: `StorageCodec::decode<ProfileCommand>(json)`
// for a command of practice in our writer's form, as the quick reader takes it inside a
// state; none for any other text (another command, another form, bad text), which the tree
// decoder then reads. Never throws for bad text.
std::optional<ProfileCommand> quickDecodeCommandText(std::string_view json);

}  // namespace RacerStorage
