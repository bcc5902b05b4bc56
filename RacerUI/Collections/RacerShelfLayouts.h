#pragma once
// The trophy room's layouts as Qt items (see ShelfLayouts.h). Qt items answer no size for a
// proposal, so a child is measured this way: offered no width, it takes its minimum width
// (`Layout.minimumWidth` when set above 0, else its implicit width); unconstrained, its
// implicit size; offered a width, its implicit height once that width is set. The width
// offered to the layout is the width set on it (none while only its implicit width stands);
// its implicit size is the size it wants.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

// What both layouts share: they lay out again when a visible child comes, goes or changes its
// implicit size, and when their own width changes.
class RacerRowsLayout : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit RacerRowsLayout(QQuickItem* parent = nullptr);
    double spacing() const { return spacing_; }
    void setSpacing(double value);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    // Lays out `children` and sets the implicit size.
    virtual void layOut(const QList<QQuickItem*>& children) = 0;
    static double minimumWidth(QQuickItem* child);
    static double heightAt(QQuickItem* child, double width);
    Q_SLOT void relayout() { polish(); }

private:
    double spacing_ = 16;
    bool laying_ = false;
};

class RacerShelfColumns : public RacerRowsLayout {
    Q_OBJECT
    QML_ELEMENT
    // The columns of the last layout (1 or 2).
    Q_PROPERTY(int columns READ columns NOTIFY laidOut)

public:
    explicit RacerShelfColumns(QQuickItem* parent = nullptr) : RacerRowsLayout(parent) {}
    int columns() const { return columns_; }

signals:
    void laidOut();

protected:
    void layOut(const QList<QQuickItem*>& children) override;

private:
    int columns_ = 1;
};

class RacerAdaptiveGrid : public RacerRowsLayout {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    Q_PROPERTY(int columns READ columns NOTIFY laidOut)

public:
    explicit RacerAdaptiveGrid(QQuickItem* parent = nullptr);
    double minimum() const { return minimum_; }
    void setMinimum(double value);
    int columns() const { return columns_; }

signals:
    void minimumChanged();
    void laidOut();

protected:
    void layOut(const QList<QQuickItem*>& children) override;

private:
    double minimum_ = 112;
    int columns_ = 1;
};

}  // namespace RacerUI
