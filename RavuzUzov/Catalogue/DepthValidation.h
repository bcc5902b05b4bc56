#pragma once
// The depth half of the catalogue check. The game content check calls it as its last
// step whenever the content carries depth tables and appends what it returns.

#include <vector>

#include "RavuzUzov/Catalogue/ContentIssue.h"

namespace RavuzUzov {

struct DepthContent;
struct GameContent;

// Every rule that fails adds one error issue, in a fixed order; never throws and never
// stops at the first finding. Reads the game content's vehicles, the number of its
// events and its theme presentations.
std::vector<ContentIssue> validateDepthContent(const DepthContent& depth, const GameContent& game);

}  // namespace RavuzUzov
