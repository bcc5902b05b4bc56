#include "RacerUI/Kit/ScreenNetwork.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>

namespace RacerUI {

namespace {

class RefusingNetwork final : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* body) override {
        // A request without an address fails at once, as an unknown protocol.
        QNetworkRequest refused(request);
        refused.setUrl(QUrl());
        return QNetworkAccessManager::createRequest(operation, refused, body);
    }
};

// Called by the engine from its loader threads too: it keeps nothing of its own.
class RefusingNetworkFactory final : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override { return new RefusingNetwork(parent); }
};

}  // namespace

void refuseScreenNetwork(QQmlEngine& engine) {
    static RefusingNetworkFactory factory;
    if (!engine.networkAccessManagerFactory()) engine.setNetworkAccessManagerFactory(&factory);
}

}  // namespace RacerUI
