/*
 * Combines the host's values with the model's state to decide what the support form shows and
 * whether Send is enabled. The setters store a value and signal only real changes, except that a
 * description cut back to the stored one is announced again. Send's state has its own signal,
 * raised by both `changed` and `descriptionChanged`, since it depends on both.
 */
#include "OrreryUI/Account/SupportSectionPresenter.h"

#include "diagnostics/DiagnosticDescription.h"
#include "OrreryUI/Account/AccountPaneText.h"

namespace OrreryUI {

namespace Description = OrreryDiagnostics::DiagnosticDescription;

SupportSectionPresenter::SupportSectionPresenter(QObject* parent) : AccountPresenterBase(parent) {
    connect(this, &AccountPresenterBase::changed, this, &SupportSectionPresenter::sendEnabledChanged);
    connect(this, &SupportSectionPresenter::descriptionChanged, this, &SupportSectionPresenter::sendEnabledChanged);
}

void SupportSectionPresenter::setDescription(const QString& text) {
    // True for each value set while QML builds the object, and for the first one set after that or
    // on an object made in C++. Such a value is kept whole, however long it is.
    const bool first = !initialised_ || !completed_;
    initialised_ = true;
    QString kept = text;
    if (!first) {
        const QByteArray utf8 = text.toUtf8();
        const std::string cut = Description::truncate(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        // The cut text is a prefix, so equal sizes mean nothing was removed and the caller's own
        // string is kept without a round trip through UTF-8.
        if (cut.size() != static_cast<std::size_t>(utf8.size())) kept = QString::fromStdString(cut);
    }
    // Both comparisons matter. With 4,000 letters stored and one more typed, `kept` equals the
    // stored text but not `text`, so the signal still goes out and the editor drops the extra
    // letter.
    if (kept == description_ && kept == text) return;
    description_ = kept;
    Q_EMIT descriptionChanged();
}

void SupportSectionPresenter::setSending(bool sending) {
    if (sending_ == sending) return;
    sending_ = sending;
    Q_EMIT changed();
}

void SupportSectionPresenter::setBlocked(bool blocked) {
    if (blocked_ == blocked) return;
    blocked_ = blocked;
    Q_EMIT changed();
}

void SupportSectionPresenter::setMessage(const QVariant& message) {
    // QML's null and undefined both mean no message.
    const QVariant kept = message.isValid() && !message.isNull() ? QVariant(message.toString()) : QVariant();
    // Validity is compared as well, to tell an empty string, which is a message, from no message
    // at all.
    if (kept == message_ && kept.isValid() == message_.isValid()) return;
    message_ = kept;
    Q_EMIT changed();
}

// Without a model the form is still shown, but sendEnabled() stays false.
bool SupportSectionPresenter::showsForm() const { return !account() || account()->diagnosticsEnabled(); }

QString SupportSectionPresenter::sendTitle() const {
    return sending_ ? QStringLiteral("Sending\u2026") : QStringLiteral("Send to Support");
}

bool SupportSectionPresenter::sendEnabled() const {
    if (sending_ || blocked_ || !account() || !account()->isOnline()) return false;
    // One character that is not white space is enough; an empty description skips the loop and
    // gives false.
    for (const QChar character : description_) {
        if (!character.isSpace()) return true;
    }
    return false;
}

bool SupportSectionPresenter::showsMessage() const { return showsForm() && message_.isValid(); }

QString SupportSectionPresenter::messageText() const { return message_.toString(); }

QString SupportSectionPresenter::unavailableText() const {
    return QString::fromUtf8(AccountPaneText::supportUploadsUnavailable.data(),
                             static_cast<qsizetype>(AccountPaneText::supportUploadsUnavailable.size()));
}

QString SupportSectionPresenter::deviceLine() const {
    // Without a model only the label "Device: " remains.
    return QStringLiteral("Device: ") + (account() ? QString::fromStdString(account()->device().shortID()) : QString());
}

}  // namespace OrreryUI
