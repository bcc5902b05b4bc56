#pragma once
// What every presenter of the account pane shares: the account model it reads, given from
// QML as an object, and one `changed` signal for every change of the model it may show.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "OrreryAccount/AccountModel.h"

namespace OrreryUI {

class AccountPresenterBase : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)

public:
    using QObject::QObject;

    QObject* model() const { return model_; }
    // Anything but an account model counts as none.
    void setModel(QObject* model);
    OrreryAccount::AccountModel* account() const { return model_; }

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    QPointer<OrreryAccount::AccountModel> model_;
    QMetaObject::Connection connections_[6];
};

}  // namespace OrreryUI
