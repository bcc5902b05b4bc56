#pragma once
// What the support section of the account pane shows: a form over the host's values (what
// happened, an optional reply address, the host's explanation, Send and the host's result
// line) while the service takes diagnostic reports, the unavailable sentence otherwise, and
// always last the device line. The host does the sending.
//
// Every change of the description after its first value is replaced by its longest prefix of
// whole characters within 4,000 UTF-16 units. Send is disabled while sending, offline, while
// the host blocks it, or while the description is only white space and newlines; the address
// is never checked and the fields stay editable while sending.

#include <QQmlParserStatus>
#include <QString>
#include <QVariant>

#include "OrreryUI/Account/AccountPresenterBase.h"

namespace OrreryUI {

class SupportSectionPresenter : public AccountPresenterBase, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(bool isSending READ isSending WRITE setSending NOTIFY changed)
    Q_PROPERTY(bool isBlocked READ isBlocked WRITE setBlocked NOTIFY changed)
    // None (null or undefined) or a string, shown even when empty.
    Q_PROPERTY(QVariant message READ message WRITE setMessage NOTIFY changed)
    Q_PROPERTY(QString header READ header CONSTANT)
    Q_PROPERTY(bool showsForm READ showsForm NOTIFY changed)
    Q_PROPERTY(QString descriptionPrompt READ descriptionPrompt CONSTANT)
    Q_PROPERTY(QString emailPrompt READ emailPrompt CONSTANT)
    Q_PROPERTY(QString sendTitle READ sendTitle NOTIFY changed)
    Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY sendEnabledChanged)
    Q_PROPERTY(bool showsMessage READ showsMessage NOTIFY changed)
    Q_PROPERTY(QString messageText READ messageText NOTIFY changed)
    Q_PROPERTY(QString unavailableText READ unavailableText CONSTANT)
    Q_PROPERTY(QString deviceLine READ deviceLine NOTIFY changed)

public:
    explicit SupportSectionPresenter(QObject* parent = nullptr);

    QString description() const { return description_; }
    void setDescription(const QString& text);
    bool isSending() const { return sending_; }
    void setSending(bool sending);
    bool isBlocked() const { return blocked_; }
    void setBlocked(bool blocked);
    QVariant message() const { return message_; }
    void setMessage(const QVariant& message);

    QString header() const { return QStringLiteral("Support"); }
    bool showsForm() const;
    QString descriptionPrompt() const { return QStringLiteral("What happened?"); }
    QString emailPrompt() const { return QStringLiteral("Reply email (optional)"); }
    QString sendTitle() const;
    bool sendEnabled() const;
    bool showsMessage() const;
    QString messageText() const;
    QString unavailableText() const;
    QString deviceLine() const;

    void classBegin() override { completed_ = false; }
    void componentComplete() override { completed_ = true; }

Q_SIGNALS:
    // Also when a change was cut back to the value already kept, so an editor showing the
    // longer text shows the kept one again.
    void descriptionChanged();
    void sendEnabledChanged();

private:
    QString description_;
    bool sending_ = false;
    bool blocked_ = false;
    QVariant message_;
    bool completed_ = true;  // false while QML builds it: that value is the first one
    bool initialised_ = false;
};

}  // namespace OrreryUI
