/*
 * Turns a new list of row maps into in-place updates, one removal and one insertion, so that
 * attached views get no model reset. Rows are matched by id from the front: the first differing id
 * ends the part that is kept.
 */
#include "SupportTicketRows.h"

#include <algorithm>

namespace OrreryUI {

namespace {

QVariant rowID(const QVariant& row) { return row.toMap().value(QStringLiteral("id")); }

}  // namespace

int SupportTicketRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SupportTicketRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rows_.size() || role != Qt::UserRole) return {};
    return rows_.at(index.row());
}

QHash<int, QByteArray> SupportTicketRows::roleNames() const { return {{Qt::UserRole, QByteArrayLiteral("modelData")}}; }

void SupportTicketRows::apply(const QVariantList& rows) {
    // The rows that stay in place, by id.
    const qsizetype shared = std::min(rows_.size(), rows.size());
    // Shown ids a, b, c against new ids a, b, d, e leave kept at 2: c is removed, then d and e are
    // inserted.
    qsizetype kept = 0;
    while (kept < shared && rowID(rows_.at(kept)) == rowID(rows.at(kept))) ++kept;
    for (qsizetype row = 0; row < kept; ++row) {
        if (rows_.at(row) == rows.at(row)) continue;
        rows_[row] = rows.at(row);
        const QModelIndex changed = index(static_cast<int>(row));
        Q_EMIT dataChanged(changed, changed, {Qt::UserRole});
    }
    // Removing comes first, so the insertion below starts at the end of rows_.
    if (kept < rows_.size()) {
        beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(rows_.size() - 1));
        rows_.erase(rows_.begin() + kept, rows_.end());
        endRemoveRows();
    }
    if (kept < rows.size()) {
        beginInsertRows({}, static_cast<int>(kept), static_cast<int>(rows.size() - 1));
        rows_.append(rows.mid(kept));
        endInsertRows();
    }
}

}  // namespace OrreryUI
