/*
 * Passes each non-empty text on as a signal and keeps a short list of the latest ones in one
 * shared object.
 */
#include "OrreryUI/Kit/SupportAnnouncer.h"

#include <QJSEngine>

namespace OrreryUI {

SupportAnnouncer& SupportAnnouncer::shared() {
    static SupportAnnouncer* instance = new SupportAnnouncer();  // lives as long as the process
    return *instance;
}

SupportAnnouncer* SupportAnnouncer::create(QQmlEngine*, QJSEngine*) {
    SupportAnnouncer* instance = &shared();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void SupportAnnouncer::announce(const QString& text) {
    if (text.isEmpty()) return;
    // Stored before the signal, so a slot that reads recent() already finds this text at the end.
    recent_.append(text);
    while (recent_.size() > keptTexts) recent_.removeFirst();
    Q_EMIT announced(text);
}

}  // namespace OrreryUI
