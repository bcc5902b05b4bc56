#pragma once
// The support view host's two tasks: while the support desk is on screen, the pending ticket
// of the support requests is opened as soon as the support model can show it. One task runs
// for each pending ticket (a newly tapped one starts it), the other for each support owner (a
// sign-in or sign-out, under which other tickets are visible, starts it), and both when the
// desk comes on screen. A new run of a task cancels its earlier run: the earlier answer no
// longer counts. Main thread only.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <array>
#include <cstdint>
#include <string>

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "SumvaleSupport/SupportRequests.h"
#endif

namespace SumvaleSupport {

class SumvaleSupportHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The support model (anything else counts as none).
    Q_PROPERTY(QObject* supportModel READ supportModelObject WRITE setSupportModelObject NOTIFY supportModelChanged)
    Q_PROPERTY(SumvaleSupport::SupportRequests* requests READ requests WRITE setRequests NOTIFY requestsChanged)
    // The desk is on screen.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    using ShowTicket = SupportRequests::ShowTicket;
    enum class Task { pendingTicket, owner };

    explicit SumvaleSupportHost(QObject* parent = nullptr);

    OrreryAccount::SupportModel* supportModel() const { return model_; }
    void setSupportModel(OrreryAccount::SupportModel* model);
    QObject* supportModelObject() const { return model_; }
    void setSupportModelObject(QObject* model) { setSupportModel(qobject_cast<OrreryAccount::SupportModel*>(model)); }
    SupportRequests* requests() const { return requests_; }
    void setRequests(SupportRequests* requests);
    bool active() const { return active_; }
    void setActive(bool active);

    // How a ticket is shown; the support model's `presentTicket` unless a test gives another.
    void setShowTicket(ShowTicket show) { show_ = std::move(show); }
    // How many runs each task has started.
    std::uint64_t runs(Task task) const { return generation_[static_cast<std::size_t>(task)]; }

signals:
    void supportModelChanged();
    void requestsChanged();
    void activeChanged();

private:
    void run(Task task);
    void runBoth();
    ShowTicket showFor(Task task, std::uint64_t generation);

    QPointer<OrreryAccount::SupportModel> model_;
    QPointer<SupportRequests> requests_;
    bool active_ = false;
    ShowTicket show_;
    std::array<std::uint64_t, 2> generation_{};
    std::string owner_;
    QMetaObject::Connection ticketChanged_;
    QMetaObject::Connection ownerChanged_;
};

}  // namespace SumvaleSupport
