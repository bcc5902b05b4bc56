#pragma once
// The ticket list's rows as an item model for the screen's Repeater, each row's map under the
// one role "modelData". A new list is applied as the least change from the shown one: rows
// whose ids stay in place keep their delegates (changed only where their data differs), the
// rows after them are appended or removed, and the rest after the first difference of ids is
// replaced. "Load More" thus makes only the new page's delegates, however long the list grew.

#include <QAbstractListModel>
#include <QVariantList>

namespace OrreryUI {

class SupportTicketRows : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Each row a map with at least "id".
    void apply(const QVariantList& rows);
    const QVariantList& rows() const { return rows_; }

private:
    QVariantList rows_;
};

}  // namespace OrreryUI
