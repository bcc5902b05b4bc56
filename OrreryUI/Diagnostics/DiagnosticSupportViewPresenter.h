#pragma once
// What the diagnostics block shows of its model: the logging switch, "Send Logs…" while the
// service takes reports (disabled while a send runs), the reference of the report sent last,
// and the storage problem of the saved logs.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "OrreryAccount/DiagnosticSupportModel/DiagnosticSupportModel.h"

namespace OrreryUI {

class DiagnosticSupportViewPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString loggingTitle READ loggingTitle CONSTANT)
    Q_PROPERTY(bool loggingOn READ loggingOn NOTIFY changed)
    Q_PROPERTY(bool showsCompose READ showsCompose NOTIFY changed)
    Q_PROPERTY(QString composeTitle READ composeTitle CONSTANT)
    Q_PROPERTY(bool composeEnabled READ composeEnabled NOTIFY changed)
    Q_PROPERTY(bool showsSent READ showsSent NOTIFY changed)
    Q_PROPERTY(QString sentTitle READ sentTitle CONSTANT)
    Q_PROPERTY(QString sentReference READ sentReference NOTIFY changed)
    Q_PROPERTY(bool showsStorageIssue READ showsStorageIssue NOTIFY changed)
    Q_PROPERTY(QString storageIssue READ storageIssue NOTIFY changed)

public:
    using QObject::QObject;

    QObject* model() const { return model_; }
    void setModel(QObject* model);
    OrreryAccount::DiagnosticSupportModel* diagnostics() const { return model_; }

    QString loggingTitle() const { return QStringLiteral("Save Diagnostic Logs"); }
    bool loggingOn() const;
    bool showsCompose() const;
    QString composeTitle() const { return QStringLiteral("Send Logs\u2026"); }
    bool composeEnabled() const;
    bool showsSent() const;
    QString sentTitle() const { return QStringLiteral("Sent to Support"); }
    QString sentReference() const;
    bool showsStorageIssue() const;
    QString storageIssue() const;

    // The switch; the model does nothing for the value the store already holds.
    Q_INVOKABLE void setLogging(bool on);
    // Starts a new report; the view then opens the sheet.
    Q_INVOKABLE void compose();
    // Reloads the logging status; the view calls it each time it appears.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    QPointer<OrreryAccount::DiagnosticSupportModel> model_;
    QMetaObject::Connection connections_[5];
};

}  // namespace OrreryUI
