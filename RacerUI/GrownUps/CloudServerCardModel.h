#pragma once
// The "Sync server" card as its view sees it: the three fields as typed, the running check,
// the last refusal and the open forget question, with every text and state decided in
// CloudServerCard.h afresh at every read. The settings come from the area's host; each press
// checks the visit's grant again, so a press that arrives after the visit ended starts
// nothing. The password is held only until the check ends and is never shown or logged.

#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/GrownUps/AdultSettingsPresenter.h"
#include "RacerUI/GrownUps/CloudServerCard.h"

namespace RacerUI {

class CloudServerCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::AdultSettingsPresenter* area READ area WRITE setArea NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString intro READ intro CONSTANT)
    Q_PROPERTY(QString addressLabel READ addressLabel CONSTANT)
    Q_PROPERTY(QString addressHint READ addressHint CONSTANT)
    Q_PROPERTY(QString userLabel READ userLabel CONSTANT)
    Q_PROPERTY(QString passwordLabel READ passwordLabel CONSTANT)
    Q_PROPERTY(QString connectText READ connectText CONSTANT)
    Q_PROPERTY(QString forgetText READ forgetText CONSTANT)
    Q_PROPERTY(QString forgetTitle READ forgetTitle CONSTANT)
    Q_PROPERTY(QString forgetMessage READ forgetMessage CONSTANT)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY fieldsChanged)
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString refusalText READ refusalText NOTIFY changed)
    Q_PROPERTY(bool showsFields READ showsFields NOTIFY changed)
    Q_PROPERTY(bool connectEnabled READ connectEnabled NOTIFY changed)
    Q_PROPERTY(bool showsForget READ showsForget NOTIFY changed)
    Q_PROPERTY(bool forgetEnabled READ forgetEnabled NOTIFY changed)
    Q_PROPERTY(bool confirmForget READ confirmForget NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    explicit CloudServerCardModel(QObject* parent = nullptr);
    ~CloudServerCardModel() override;

    AdultSettingsPresenter* area() const { return area_; }
    void setArea(AdultSettingsPresenter* area);

    static QString heading() { return QString::fromUtf8(CloudServerCardText::heading); }
    static QString intro() { return QString::fromUtf8(CloudServerCardText::intro); }
    static QString addressLabel() { return QString::fromUtf8(CloudServerCardText::addressLabel); }
    static QString addressHint() { return QString::fromUtf8(CloudServerCardText::addressHint); }
    static QString userLabel() { return QString::fromUtf8(CloudServerCardText::userLabel); }
    static QString passwordLabel() { return QString::fromUtf8(CloudServerCardText::passwordLabel); }
    static QString connectText() { return QString::fromUtf8(CloudServerCardText::connect); }
    static QString forgetText() { return QString::fromUtf8(CloudServerCardText::forget); }
    static QString forgetTitle() { return QString::fromUtf8(CloudServerCardText::forgetTitle); }
    static QString forgetMessage() { return QString::fromUtf8(CloudServerCardText::forgetMessage); }

    const QString& address() const { return address_; }
    void setAddress(const QString& value);
    const QString& user() const { return user_; }
    void setUser(const QString& value);
    // Never read back by the view; the field keeps its own text.
    const QString& password() const { return password_; }
    void setPassword(const QString& value);

    CloudServerCardFacts facts() const;
    CloudServerCardView view() const { return cloudServerCardView(facts()); }
    QString statusText() const { return view().statusText; }
    QString refusalText() const { return view().refusalText; }
    bool showsFields() const { return view().showsFields; }
    bool connectEnabled() const { return view().connectEnabled; }
    bool showsForget() const { return view().showsForget; }
    bool forgetEnabled() const { return view().forgetEnabled; }
    bool confirmForget() const { return confirmForget_; }
    bool busy() const { return busy_; }

    // "Connect": with the grant, checks the fields and saves them; returns at once.
    Q_INVOKABLE void connectServer();
    // "Forget this server" only raises the question; its "Forget this server" forgets.
    Q_INVOKABLE void askForget();
    Q_INVOKABLE void forget();
    Q_INVOKABLE void cancelForget();

signals:
    void changed();
    void fieldsChanged();

private:
    std::shared_ptr<RacerStorage::CloudServerSettings> settings() const;
    bool grantAuthorizes() const;
    void setBusy(bool value);

    QPointer<AdultSettingsPresenter> area_;
    QMetaObject::Connection areaChanged_;
    QString address_;
    QString user_;
    QString password_;
    std::optional<RacerStorage::CloudServerRefusal> refusal_;
    bool busy_ = false;
    bool confirmForget_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace RacerUI
