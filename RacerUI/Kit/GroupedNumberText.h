#pragma once
// Whole numbers as the experience texts, the sticker book and the grown-ups pages write
// them: the current locale's digits with its grouping ("1,234" in English, "1.234" in
// German), the sign kept.

#include <cstdint>
#include <string>

#include <QString>

namespace RacerUI {

// Reads the locale at every call, so a changed default locale shows at once.
QString groupedNumberText(std::int64_t value);
std::string groupedNumberString(std::int64_t value);

}  // namespace RacerUI
