#include "RacerUI/Kit/Announcer.h"

#include <QAccessible>
#include <QJSEngine>

#include "OrreryUI/Kit/SupportAnnouncer.h"

namespace RacerUI {

Announcer& Announcer::shared() {
    static Announcer* instance = [] {
        auto* made = new Announcer();  // lives as long as the process
        // The maker's shared screens (the Support page's) announce through their own
        // announcer; the game says what they announce.
        QObject::connect(&OrreryUI::SupportAnnouncer::shared(), &OrreryUI::SupportAnnouncer::announced, made,
                         &Announcer::announce);
        return made;
    }();
    return *instance;
}

Announcer* Announcer::create(QQmlEngine*, QJSEngine*) {
    Announcer* instance = &shared();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void Announcer::setAnchor(QQuickItem* item) {
    if (anchor_ == item) return;
    anchor_ = item;
    emit anchorChanged();
}

void Announcer::announce(const QString& text) {
    if (text.isEmpty()) return;
    recent_.append(text);
    while (recent_.size() > keptTexts) recent_.removeFirst();
    emit announced(text);  // the anchor's accessible name follows lastText
    if (anchor_ && QAccessible::isActive()) {
        QAccessibleEvent alert(anchor_.data(), QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

}  // namespace RacerUI
