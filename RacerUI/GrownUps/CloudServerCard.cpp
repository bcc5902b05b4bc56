/*
 * Decides from plain facts what the sync server card shows, with no state of its own, so equal
 * facts give equal views. cloudServerCardView picks the status line, adds the refusal sentence if
 * there is one, and sets which controls show and which can be pressed.
 */
#include "RacerUI/GrownUps/CloudServerCard.h"

namespace RacerUI {

using RacerStorage::CloudServerRefusal;

QString connectedText(const RacerStorage::CloudServerEntry& entry) {
    return QStringLiteral("Connected to ") + QString::fromStdString(entry.address) + QStringLiteral(" as ") +
           QString::fromStdString(entry.user) + QLatin1Char('.');
}

// The switch has a sentence for each refusal it lists; any other value falls through to an empty
// string, which the card takes as no refusal.
QString refusalText(CloudServerRefusal refusal) {
    switch (refusal) {
        case CloudServerRefusal::address: return QStringLiteral("Enter the full address, starting with https://.");
        case CloudServerRefusal::unreachable:
            return QStringLiteral("The server could not be reached. Check the address and the network.");
        case CloudServerRefusal::untrustedCertificate: return QStringLiteral("The server’s certificate is not trusted.");
        case CloudServerRefusal::wrongCredentials: return QStringLiteral("The user name or password is not right.");
        case CloudServerRefusal::noDatabase:
            return QStringLiteral(
                "This account has no save database on the server. Turn on per-user databases there, or ask its admin.");
        case CloudServerRefusal::noKeyring:
            return QStringLiteral("This computer has no keyring to keep the password safe, so sync can’t be turned on.");
        case CloudServerRefusal::keyringLocked: return QStringLiteral("The keyring is locked. Unlock it and try again.");
        case CloudServerRefusal::settingsNotSaved:
            return QStringLiteral(
                "The settings could not be saved on this computer. Check that the disk has free space and try again.");
    }
    return {};
}

CloudServerCardView cloudServerCardView(const CloudServerCardFacts& facts) {
    CloudServerCardView view;
    // Busy wins over saved: while a forget runs, a server is still saved, yet the line reads
    // "Checking…".
    if (facts.busy) {
        view.statusText = QString::fromUtf8(CloudServerCardText::checking);
    } else if (facts.saved) {
        view.statusText = connectedText(*facts.saved);
    } else {
        view.statusText = QString::fromUtf8(CloudServerCardText::notConnected);
    }
    if (facts.refusal) view.refusalText = refusalText(*facts.refusal);
    // The fields and the forget button exclude each other, since both follow from saved. During a
    // first connect the fields stay visible and only the button is disabled.
    view.showsFields = !facts.saved;
    // With settings available, nothing saved, fields filled and a valid grant this is true; once
    // busy turns true it drops to false, which blocks a second press.
    view.connectEnabled = facts.available && !facts.saved && !facts.busy && facts.fieldsFilled && facts.grantAuthorizes;
    view.showsForget = facts.saved.has_value();
    view.forgetEnabled = facts.available && facts.saved && !facts.busy && facts.grantAuthorizes;
    return view;
}

}  // namespace RacerUI
