#pragma once
// The Our Apps screen over the catalogue model: which content shows (the cards, the pulsing
// placeholder grid, "No Apps to Show" or "Our Apps Unavailable"), each card's texts and
// buttons, the grid's columns, the QR code sheet while one is shown, and what a pressed
// button does. The view calls `appeared()` each time it comes on screen, which starts a
// refresh (or joins the running one); the refresh runs to its end even when the view goes.
//
// Buttons open links through the link opener, which lets only https leave the game: on this
// desktop a Mac App Store link is refused and its https fallback opens instead.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include "OrreryCore/OurApps.h"
#include "OrreryUI/OurApps/OurAppsScreen.h"
#endif

namespace OrreryPromo {
class PromoModel;
}

namespace OrreryUI {

class OurAppsPresenter : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Inputs: the catalogue model, the running app's bundle identifier ("" for none) and the
    // raw value of the platform the buttons are chosen for ("macos" unless set).
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString thisBundleID READ thisBundleID WRITE setThisBundleID NOTIFY inputsChanged)
    Q_PROPERTY(QString platform READ platform WRITE setPlatform NOTIFY inputsChanged)

    // "grid", "placeholder", "empty" or "unavailable".
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString unavailableTitle READ unavailableTitle NOTIFY contentChanged)
    Q_PROPERTY(QString unavailableSymbol READ unavailableSymbol NOTIFY contentChanged)
    Q_PROPERTY(QString unavailableDescription READ unavailableDescription NOTIFY contentChanged)
    Q_PROPERTY(bool showsTryAgain READ showsTryAgain NOTIFY contentChanged)
    Q_PROPERTY(QString tryAgainTitle READ tryAgainTitle CONSTANT)
    Q_PROPERTY(QString placeholderLabel READ placeholderLabel CONSTANT)
    Q_PROPERTY(QString thisAppBadge READ thisAppBadge CONSTANT)
    // The running application's bundle identifier ("" without one).
    Q_PROPERTY(QString mainBundleID READ mainBundleID CONSTANT)
    // One map per card: id, identifier, name, description, platformLine, platformLabel,
    // iconURL ("" for none), isThisApp, and actions (maps of destination, title, hint,
    // prominent and identifier).
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(QVariantList placeholders READ placeholders CONSTANT)

    // The QR code sheet.
    Q_PROPERTY(bool showsCode READ showsCode NOTIFY codeChanged)
    Q_PROPERTY(QString codeTitle READ codeTitle NOTIFY codeChanged)
    Q_PROPERTY(bool hasCodeImage READ hasCodeImage NOTIFY codeChanged)
    Q_PROPERTY(QUrl codeSource READ codeSource NOTIFY codeChanged)
    Q_PROPERTY(QString codeLabel READ codeLabel NOTIFY codeChanged)
    Q_PROPERTY(QString codeURL READ codeURL NOTIFY codeChanged)
    Q_PROPERTY(QString codeInstruction READ codeInstruction CONSTANT)
    Q_PROPERTY(QString doneTitle READ doneTitle CONSTANT)

public:
    explicit OurAppsPresenter(QObject* parent = nullptr);
    ~OurAppsPresenter() override;

    void classBegin() override;
    void componentComplete() override;

    QObject* model() const;
    void setModel(QObject* model);
    QString thisBundleID() const { return thisBundleID_; }
    void setThisBundleID(const QString& value);
    QString platform() const;
    void setPlatform(const QString& raw);

    OurAppsScreen::Content contentKind() const;
    QString content() const;
    QString unavailableTitle() const;
    QString unavailableSymbol() const;
    QString unavailableDescription() const;
    bool showsTryAgain() const { return contentKind() == OurAppsScreen::Content::unavailable; }
    QString tryAgainTitle() const { return QStringLiteral("Try Again"); }
    QString placeholderLabel() const { return QStringLiteral("Loading Our Apps"); }
    QString thisAppBadge() const { return QStringLiteral("This app"); }
    QString mainBundleID() const;
    QVariantList cards() const { return cards_; }
    QVariantList placeholders() const;

    bool showsCode() const { return shownCode_.has_value(); }
    const std::optional<OurAppsScreen::ShownCode>& shownCode() const { return shownCode_; }
    QString codeTitle() const;
    bool hasCodeImage() const { return hasCodeImage_; }
    QUrl codeSource() const;
    QString codeLabel() const;
    QString codeURL() const;
    QString codeInstruction() const { return QStringLiteral("Scan with the camera on your iPhone or iPad, or go to:"); }
    QString doneTitle() const { return QStringLiteral("Done"); }

    // The number of grid columns at a width.
    Q_INVOKABLE int columns(double width) const { return OurAppsScreen::gridColumns(width); }
    // The view came on screen (a model given while it shows counts as its appearance) or went;
    // the platform's refresh command; "Try Again". Each but the going starts a refresh or joins
    // the running one.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared() { shown_ = false; }
    Q_INVOKABLE void refresh() { load(); }
    Q_INVOKABLE void tryAgain() { load(); }
    // The button of `destination` (a raw value) on the card of `appID` was pressed.
    Q_INVOKABLE void perform(const QString& appID, const QString& destination);
    // The sheet was closed.
    Q_INVOKABLE void dismissCode();

Q_SIGNALS:
    void modelChanged();
    void inputsChanged();
    void contentChanged();
    void cardsChanged();
    void codeChanged();

private:
    void load();
    void rebuildCards();
    void setShownCode(std::optional<OurAppsScreen::ShownCode> code);
    std::optional<std::string> bundleID() const;

    std::shared_ptr<OrreryPromo::PromoModel> model_;
    QString thisBundleID_;
    OrreryCore::AppPlatform platform_ = OrreryCore::AppPlatform::mac;
    QVariantList cards_;
    std::optional<OurAppsScreen::ShownCode> shownCode_;
    bool hasCodeImage_ = false;
    bool shown_ = false;
    QMetaObject::Connection connections_[2];
};

}  // namespace OrreryUI
