#pragma once
// The sticker book screen as QML reads it, over the collections model: the title, the tab and
// page chips, the count line, the grid's columns and rows of cells with their fillers, and
// whether the tab chips stack. The screen passes in the compact flag, whether the text size is
// an accessibility size, the width it offers the tab chips and the width of their row. A chip
// for the tab or page already shown changes nothing.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class CollectionsModel;

class RacerStickerBookPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("RacerUI/Collections/CollectionsModel.h")
    Q_PROPERTY(RacerUI::CollectionsModel* collections READ collections WRITE setCollections NOTIFY inputChanged)
    Q_PROPERTY(bool compact MEMBER compact_ NOTIFY inputChanged)
    Q_PROPERTY(bool accessibilityTextSize MEMBER accessibilityTextSize_ NOTIFY inputChanged)
    // The edition ("street", "space") the chips and inks are drawn in.
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(double offeredWidth MEMBER offeredWidth_ NOTIFY inputChanged)
    Q_PROPERTY(double tabRowWidth MEMBER tabRowWidth_ NOTIFY inputChanged)

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool showsPostcards READ showsPostcards NOTIFY changed)
    // Each chip: {id, title, symbol, selected}.
    Q_PROPERTY(QVariantList tabChips READ tabChips NOTIFY changed)
    Q_PROPERTY(QVariantList pageChips READ pageChips NOTIFY changed)
    Q_PROPERTY(bool tabsStacked READ tabsStacked NOTIFY changed)
    Q_PROPERTY(QString countLine READ countLine NOTIFY changed)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    // Each row: {cells: [{id, symbol, tint, ribbon, earned, title, goal, label}], fillers}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit RacerStickerBookPresenter(QObject* parent = nullptr);

    CollectionsModel* collections() const { return collections_; }
    void setCollections(CollectionsModel* model);
    QString theme() const { return theme_; }

    QString title() const { return title_; }
    bool showsPostcards() const { return showsPostcards_; }
    QVariantList tabChips() const { return tabChips_; }
    QVariantList pageChips() const { return pageChips_; }
    bool tabsStacked() const { return tabsStacked_; }
    QString countLine() const { return countLine_; }
    int columns() const { return columns_; }
    QVariantList rows() const { return rows_; }

    // The tab or page of that raw value, unless it shows already.
    Q_INVOKABLE void selectTab(const QString& id);
    Q_INVOKABLE void selectPage(const QString& id);

signals:
    void inputChanged();
    void changed();

private:
    void recompute();

    QPointer<CollectionsModel> collections_;
    QMetaObject::Connection tabConnection_, pageConnection_, bookConnection_;
    bool compact_ = false;
    bool accessibilityTextSize_ = false;
    QString theme_ = QStringLiteral("street");
    double offeredWidth_ = 0;
    double tabRowWidth_ = 0;

    QString title_;
    bool showsPostcards_ = false;
    QVariantList tabChips_;
    QVariantList pageChips_;
    bool tabsStacked_ = false;
    QString countLine_;
    int columns_ = 5;
    QVariantList rows_;
};

}  // namespace RacerUI
