#pragma once
// One line the sync screens show: a symbol, a title and, for most, a sentence under it.

#include <optional>

#include <QString>
#include <QVariantMap>

namespace RacerUI {

struct RacerSyncLine {
    QString symbol;
    QString title;
    std::optional<QString> detail;  // none for a one-line status

    friend bool operator==(const RacerSyncLine&, const RacerSyncLine&) = default;
};

// The line as the QML row and note take it: {symbol, title, detail}, an empty detail for none.
inline QVariantMap syncLineMap(const RacerSyncLine& line) {
    return {{QStringLiteral("symbol"), line.symbol},
            {QStringLiteral("title"), line.title},
            {QStringLiteral("detail"), line.detail.value_or(QString())}};
}

}  // namespace RacerUI
