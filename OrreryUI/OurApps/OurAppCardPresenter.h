#pragma once
// One card's icon and layout questions. Given the app's icon address, the card draws an icon
// the shared cache already holds in its very first frame and starts nothing; otherwise it asks
// the cache (which joins a running download or starts one) and shows the icon when it comes,
// fading it in. A new address starts over; a card that goes stops waiting, while the download
// it started still fills the cache. It also answers how the card's buttons are arranged and
// which header and background the environment asks for.

#include <memory>

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace OrreryUI {

class OurAppCardPresenter : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The app's icon address; "" for none.
    Q_PROPERTY(QString iconURL READ iconURL WRITE setIconURL NOTIFY iconChanged)
    Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY iconChanged)
    Q_PROPERTY(bool hasGlow READ hasGlow NOTIFY iconChanged)
    Q_PROPERTY(QUrl iconSource READ iconSource NOTIFY iconChanged)
    Q_PROPERTY(QUrl glowSource READ glowSource NOTIFY iconChanged)
    // The icon arrived after the card was first drawn (so it fades in).
    Q_PROPERTY(bool iconArrived READ iconArrived NOTIFY iconChanged)
    // The environment's accessibility text size puts the icon above the title.
    Q_PROPERTY(bool stackedHeader READ stackedHeader NOTIFY environmentChanged)
    // The lines the name takes in the room the badge leaves beside it, as the card measures
    // them; past the name's lines the badge goes below the titles.
    Q_PROPERTY(int nameLinesBesideBadge READ nameLinesBesideBadge WRITE setNameLinesBesideBadge NOTIFY headerChanged)
    Q_PROPERTY(bool badgeBelowTitles READ badgeBelowTitles NOTIFY headerChanged)
    Q_PROPERTY(int nameMaximumLines READ nameMaximumLines CONSTANT)
    // Maps of glowOpacity, tintWashOpacity, borderOpacity, shadowOpacity for the scheme.
    Q_PROPERTY(QVariantMap background READ background NOTIFY environmentChanged)
    // The tile's placeholder letter: the first grapheme of the name, none when redacted.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool redacted READ redacted WRITE setRedacted NOTIFY nameChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY nameChanged)

public:
    explicit OurAppCardPresenter(QObject* parent = nullptr);
    ~OurAppCardPresenter() override;

    void classBegin() override;
    void componentComplete() override;

    QString iconURL() const { return iconURL_; }
    void setIconURL(const QString& value);
    bool hasIcon() const { return hasIcon_; }
    bool hasGlow() const { return hasGlow_; }
    QUrl iconSource() const;
    QUrl glowSource() const;
    bool iconArrived() const { return iconArrived_; }
    bool stackedHeader() const;
    int nameLinesBesideBadge() const { return nameLinesBesideBadge_; }
    void setNameLinesBesideBadge(int value);
    bool badgeBelowTitles() const;
    static int nameMaximumLines();
    QVariantMap background() const;
    QString name() const { return name_; }
    void setName(const QString& value);
    bool redacted() const { return redacted_; }
    void setRedacted(bool value);
    QString initial() const;

    // "row", "firstAboveRow" or "column" for buttons of these natural widths.
    Q_INVOKABLE QString arrangement(const QVariantList& widths, double available) const;

Q_SIGNALS:
    void iconChanged();
    void environmentChanged();
    void headerChanged();
    void nameChanged();

private:
    void startLoading();
    void take(bool present, bool glow);

    QString iconURL_;
    bool hasIcon_ = false;
    bool hasGlow_ = false;
    bool iconArrived_ = false;
    bool complete_ = false;
    // Shared with the running wait, which is told so when the card no longer wants its answer.
    std::shared_ptr<bool> waiting_;
    QString name_;
    bool redacted_ = false;
    int nameLinesBesideBadge_ = 1;
};

}  // namespace OrreryUI
