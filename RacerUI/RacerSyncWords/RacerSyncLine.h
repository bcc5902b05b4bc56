#pragma once
// One line the sync screens show: a symbol, a title and, for most, a sentence under it.

#include <optional>

#include <QString>

namespace RacerUI {

struct RacerSyncLine {
    QString symbol;
    QString title;
    std::optional<QString> detail;  // none for a one-line status

    friend bool operator==(const RacerSyncLine&, const RacerSyncLine&) = default;
};

}  // namespace RacerUI
