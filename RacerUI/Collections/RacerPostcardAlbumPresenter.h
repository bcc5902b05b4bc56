#pragma once
// The postcard album as QML reads it, over the collections model: the count line, the empty
// state and its hint, the full notice, the pager, the columns and the rows of the page's
// cards with their fillers, each card with its words, picture inputs and spoken caption; and
// the album's actions: the pager's buttons, playing a postcard and taking one out. The view
// passes in the compact flag and whether the text size is an accessibility size.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class CollectionsModel;

class RacerPostcardAlbumPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("RacerUI/Collections/CollectionsModel.h")
    Q_PROPERTY(RacerUI::CollectionsModel* collections READ collections WRITE setCollections NOTIFY inputChanged)
    Q_PROPERTY(bool compact MEMBER compact_ NOTIFY inputChanged)
    Q_PROPERTY(bool accessibilityTextSize MEMBER accessibilityTextSize_ NOTIFY inputChanged)
    // The edition ("street", "space") the chips and inks are drawn in.
    Q_PROPERTY(QString theme READ theme NOTIFY changed)

    Q_PROPERTY(QString countLine READ countLine NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY changed)
    Q_PROPERTY(bool isFull READ isFull NOTIFY changed)
    Q_PROPERTY(bool showsPager READ showsPager NOTIFY changed)
    Q_PROPERTY(QString pageLine READ pageLine NOTIFY changed)
    Q_PROPERTY(bool previousEnabled READ previousEnabled NOTIFY changed)
    Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY changed)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    // Each row: {cards: [card], fillers}; a card: {id, courseName, resultText, won, dateText,
    // caption, vehicleID, picture ("CourseFar-" and the course style word, "" without one),
    // look, removalMessage}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit RacerPostcardAlbumPresenter(QObject* parent = nullptr);

    CollectionsModel* collections() const { return collections_; }
    void setCollections(CollectionsModel* model);
    QString theme() const { return theme_; }

    QString countLine() const { return countLine_; }
    bool isEmpty() const { return isEmpty_; }
    QString emptyHint() const { return emptyHint_; }
    bool isFull() const { return isFull_; }
    bool showsPager() const { return showsPager_; }
    QString pageLine() const { return pageLine_; }
    bool previousEnabled() const { return previousEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }
    int columns() const { return columns_; }
    QVariantList rows() const { return rows_; }

    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();
    // Plays the postcard with that ID text again; takes it out of the album.
    Q_INVOKABLE void play(const QString& id);
    Q_INVOKABLE void remove(const QString& id);

signals:
    void inputChanged();
    void changed();

private:
    void recompute();

    QPointer<CollectionsModel> collections_;
    QMetaObject::Connection pageConnection_, bookConnection_;
    bool compact_ = false;
    bool accessibilityTextSize_ = false;
    QString theme_ = QStringLiteral("street");

    QString countLine_;
    bool isEmpty_ = true;
    QString emptyHint_;
    bool isFull_ = false;
    bool showsPager_ = false;
    QString pageLine_;
    bool previousEnabled_ = false;
    bool nextEnabled_ = false;
    int columns_ = 4;
    QVariantList rows_;
};

}  // namespace RacerUI
