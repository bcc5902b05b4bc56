#pragma once
// Whole numbers as the experience texts, the sticker book and the grown-ups pages write
// them: the current locale's digits with its grouping ("1,234" in English, "1.234" in
// German), the sign kept.

#include <cstdint>
#include <string>

#include <QLocale>
#include <QString>

namespace RacerUI {

// Reads the locale at every call, so a changed default locale shows at once.
QString groupedNumberText(std::int64_t value);
std::string groupedNumberString(std::int64_t value);

// The same for many numbers in a row (a page of stickers): the locale is read once, when the
// writer is made.
class GroupedNumberWriter {
public:
    GroupedNumberWriter();
    std::string operator()(std::int64_t value) const;

private:
    QLocale locale_;
};

}  // namespace RacerUI
