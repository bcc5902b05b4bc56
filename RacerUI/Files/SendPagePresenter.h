#pragma once
// The Grown-ups page that sends racers to another computer: for each racer here, in the
// racers' order, its file made under the visit's grant, with "Send <name>" (the desktop
// portal's email, where the session offers it) and "Save as a file…"; the three steps of a
// transfer; and "Open a file…" to receive one. The presenter decides every text and
// identifier, makes the files in C++ and writes or hands them on; the view lays out and shows
// the file dialogs. The window binds each new presenter in C++ (RacerRoot.bindSendPage) to the
// files model and the visit's grant, and rebuilds its rows whenever the visit changes; the
// grant never reaches QML. A failed save or email is logged and left in the shell's error.
// Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerUI/Files/EmailPortal.h"
#include "RacerUI/Files/FilesModel.h"

namespace RacerUI {

// The row lays out as a row when the identity, the least gap of 8, the actions and the row's
// 28 of padding fit the width it is offered; otherwise as a column.
bool sendRowFits(double offered, double identityWidth, double actionsWidth);

struct SendRow {
    RavuzUzov::Uuid id;
    QString name;
    QString line;  // "3 trophies · 12 coins"
    QString avatar;
    AvatarStyle style;
    // None when the racer's file could not be made: the row shows its failure instead.
    std::optional<RacerStorage::RacerProfileFile> file;
};

class SendPagePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool bound READ bound NOTIFY changed)
    Q_PROPERTY(QString theme READ themeText NOTIFY changed)
    Q_PROPERTY(QString intro READ intro NOTIFY changed)
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    // Maps of name, line, avatarID, frame, badge, helmet, outfit, failed, failure, shareTitle,
    // fileName, and the identifiers nameIdentifier, shareIdentifier, saveIdentifier.
    Q_PROPERTY(QVariantList rows READ rowMaps NOTIFY changed)
    // Maps of number, text and identifier.
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(QString openFileHint READ openFileHint CONSTANT)
    // The email portal answered that it is there.
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed)
    Q_PROPERTY(QStringList saveFilters READ saveFilters NOTIFY changed)
    Q_PROPERTY(QStringList openFilters READ openFilters NOTIFY changed)
    Q_PROPERTY(QString defaultSuffix READ defaultSuffix NOTIFY changed)
    // A save chosen in Qt's own dialog would write over a file: the question asked first.
    Q_PROPERTY(bool replacing READ replacing NOTIFY replacingChanged)
    Q_PROPERTY(QString replaceTitle READ replaceTitle NOTIFY replacingChanged)
    Q_PROPERTY(QString replaceMessage READ replaceMessage NOTIFY replacingChanged)

public:
    static constexpr const char* saveFailure = "The racer file could not be saved there. Nothing changed.";
    static constexpr const char* shareFailure = "No email app could take the racer file. Use Save as a file… instead.";

    explicit SendPagePresenter(QObject* parent = nullptr);
    ~SendPagePresenter() override;

    // The window's count of open file choosers: while one is open, the window losing the
    // focus to it does not end the visit.
    struct FileChoosers {
        std::function<void()> begin;
        std::function<void()> end;
    };

    // The files model, the visit's grant, the window's chooser count, and the session bus the
    // email portal is asked on.
    void bind(FilesModel* model, RacerStorage::AdultGrant grant, FileChoosers choosers = {},
              QDBusConnection bus = QDBusConnection::sessionBus());

    bool bound() const { return model_ != nullptr; }
    QString themeText() const;
    QString intro() const;
    bool showsEmpty() const { return bound() && rows_.empty(); }
    QString emptyText() const;
    const std::vector<SendRow>& rows() const { return rows_; }
    QVariantList rowMaps() const;
    QVariantList steps() const;
    QString openFileHint() const;
    bool canShare() const { return portal_ && portal_->available(); }
    QStringList saveFilters() const;
    QStringList openFilters() const;
    QString defaultSuffix() const;

    // Makes every row's file again: the racers, the sync controller or the visit changed.
    Q_INVOKABLE void rebuild();
    Q_INVOKABLE bool rowFits(double offered, double identityWidth, double actionsWidth) const {
        return sendRowFits(offered, identityWidth, actionsWidth);
    }
    // The save dialog's proposed name: the stem of the row's racer ("Mia").
    Q_INVOKABLE QString defaultName(int row) const;
    // Writes the row's file to the chosen place; false (logged, the shell's error set) when it
    // cannot.
    Q_INVOKABLE bool save(int row, const QUrl& target);
    // The racer of the row, as the save dialog keeps it while it is open: the rows may be made
    // again meanwhile (a sync brings or takes a racer), and a row number then names another.
    Q_INVOKABLE QString racerOf(int row) const;
    // The place a file dialog answered with, for that racer: written at once when no file is
    // there, else the question comes first, and `confirmReplace` writes the file,
    // `cancelReplace` leaves it. The game asks whichever dialog was used: a desktop dialog asks
    // about the name as typed, and the suffix added after it can name a file it never asked
    // about. A racer no row holds any more is a save that failed, and says so.
    Q_INVOKABLE void saveChosen(const QString& racer, const QUrl& target);
    Q_INVOKABLE void confirmReplace();
    Q_INVOKABLE void cancelReplace();
    bool replacing() const { return replacing_.has_value(); }
    QString replaceTitle() const;
    QString replaceMessage() const;
    // Writes the row's file for sending and asks the portal for an email with it; `shareEnded`
    // comes once the portal answered (or the request failed).
    Q_INVOKABLE void share(int row);
    // The first chosen file goes to the shell's receiving.
    Q_INVOKABLE void open(const QUrl& file);
    // The view opened or closed a file dialog. A chooser still open when the page goes is
    // closed then.
    Q_INVOKABLE void chooserOpened();
    Q_INVOKABLE void chooserClosed();
    int openChoosers() const { return openChoosers_; }

signals:
    void changed();
    void shareEnded();
    void replacingChanged();

private:
    FilesHost* host() const { return model_ ? &model_->host() : nullptr; }
    RavuzUzov::RacerTheme theme() const;
    const SendRow* rowAt(int row) const;
    // The row of the racer with its file; none when no row holds it.
    const SendRow* rowOf(const RavuzUzov::Uuid& racer) const;
    // The file a save at the chosen place writes; none for a place that is no local file.
    std::optional<std::filesystem::path> savedPath(const QUrl& target) const;
    // Writes the row's file there; false (logged, the shell's error set) when it cannot.
    bool write(const SendRow& row, const std::optional<std::filesystem::path>& path);
    void fail(const char* logMessage, const char* sentence, const std::exception* error);

    QPointer<FilesModel> model_;
    std::optional<RacerStorage::AdultGrant> grant_;
    FileChoosers choosers_;
    int openChoosers_ = 0;
    std::unique_ptr<EmailPortal> portal_;
    std::vector<SendRow> rows_;
    // The save waiting on the question: the row's racer, and the file it would write over.
    struct Replacing {
        RavuzUzov::Uuid racer;
        std::filesystem::path path;
    };
    std::optional<Replacing> replacing_;
};

}  // namespace RacerUI
