#pragma once
// What the send sheet shows and allows: the description with its counter from 3,201 UTF-16
// units, the time frame, the reply address with its hint while it is not a complete
// address, the failure, and Cancel and Send by the submission: while a send runs the inputs
// and Cancel are disabled and the sheet cannot be closed. Send awaits the model's send and
// then tells the sheet whether the report went out, so it closes only then.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "OrreryAccount/DiagnosticSupportModel/DiagnosticSupportModel.h"

namespace OrreryUI {

class DiagnosticSendSheetPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString descriptionTitle READ descriptionTitle CONSTANT)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(bool showsCounter READ showsCounter NOTIFY changed)
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    Q_PROPERTY(QString timeframeTitle READ timeframeTitle CONSTANT)
    Q_PROPERTY(QStringList timeframes READ timeframes CONSTANT)
    Q_PROPERTY(int timeframeIndex READ timeframeIndex WRITE setTimeframeIndex NOTIFY changed)
    Q_PROPERTY(QString emailTitle READ emailTitle CONSTANT)
    Q_PROPERTY(QString emailPrompt READ emailPrompt CONSTANT)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(bool showsHint READ showsHint NOTIFY changed)
    Q_PROPERTY(QString hintText READ hintText CONSTANT)
    Q_PROPERTY(bool showsError READ showsError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString cancelTitle READ cancelTitle CONSTANT)
    Q_PROPERTY(QString sendTitle READ sendTitle CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool inputsEnabled READ inputsEnabled NOTIFY changed)
    Q_PROPERTY(bool cancelEnabled READ cancelEnabled NOTIFY changed)
    Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY changed)
    Q_PROPERTY(bool closable READ closable NOTIFY changed)

public:
    static constexpr qint64 counterFrom = 3'201;

    using QObject::QObject;

    QObject* model() const { return model_; }
    void setModel(QObject* model);

    QString title() const { return QStringLiteral("Send Logs to Support"); }
    QString descriptionTitle() const { return QStringLiteral("What happened?"); }
    QString description() const;
    void setDescription(const QString& text);
    bool showsCounter() const;
    QString counterText() const;
    QString timeframeTitle() const { return QStringLiteral("Timeframe"); }
    QStringList timeframes() const;
    int timeframeIndex() const;
    void setTimeframeIndex(int index);
    QString emailTitle() const { return QStringLiteral("Reply email"); }
    QString emailPrompt() const { return QStringLiteral("Optional"); }
    QString email() const;
    void setEmail(const QString& text);
    bool showsHint() const;
    QString hintText() const { return QStringLiteral("Enter a complete email address, or leave it empty."); }
    bool showsError() const;
    QString errorText() const;
    QString cancelTitle() const { return QStringLiteral("Cancel"); }
    QString sendTitle() const { return QStringLiteral("Send"); }
    bool busy() const;
    bool inputsEnabled() const { return !busy(); }
    bool cancelEnabled() const { return !busy(); }
    bool sendEnabled() const;
    bool closable() const { return !busy(); }

    // Starts the send; `sendFinished` follows with whether the model then holds a reference.
    Q_INVOKABLE void send();

Q_SIGNALS:
    void modelChanged();
    void changed();
    void sendFinished(bool sent);

private:
    QPointer<OrreryAccount::DiagnosticSupportModel> model_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace OrreryUI
