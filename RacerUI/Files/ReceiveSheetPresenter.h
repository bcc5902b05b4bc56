#pragma once
// The receive sheet: a racer file opened on this computer, read and held against the racers
// here, with the one headline and sentence that say what the file would do, the save cards,
// and the buttons that add the racer, update the one here, add it beside, or close. After an
// add or an update it offers to play as that racer.
//
// The presenter holds the sheet's phase and its note and decides every text, picture, card
// and button; the view only lays them out. The window binds each new presenter in C++
// (RacerRoot.bindReceiveSheet) to the files model, the sheet's file, the sheet's closing and
// the window's way of asking for a grown-up's grant: each add or update asks at the press,
// and runs only once a grown-up answered. An unbound presenter shows the loading phase and
// changes nothing. Main thread only.

#include <functional>
#include <optional>
#include <variant>

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Files/FilesModel.h"
#include "RacerUI/Files/RacerIncomingFile.h"
#include "RacerUI/Files/ReceiveSaveCards.h"

namespace RacerUI {

class ReceiveSheetPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inputs: the sheet's measured width (0 until measured) and whether the text size is an
    // accessibility size.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool accessibilitySize READ accessibilitySize WRITE setAccessibilitySize NOTIFY layoutChanged)

    Q_PROPERTY(bool bound READ bound NOTIFY changed)
    Q_PROPERTY(QString theme READ themeText NOTIFY changed)
    // "loading", "ready", "failed", "finished".
    Q_PROPERTY(QString phase READ phaseText NOTIFY changed)
    Q_PROPERTY(QString closeTitle READ closeTitle NOTIFY changed)
    // The picture: `racer` (bool) with `avatarID`, `frame`, `badge`, `helmet`, `outfit`;
    // `symbol` (the big symbol without a racer), `badgeSymbol`, `cornerSymbol` ("" for none).
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString sentence READ sentence NOTIFY changed)
    Q_PROPERTY(bool showsBackupNote READ showsBackupNote NOTIFY changed)
    Q_PROPERTY(QString backupNote READ backupNote NOTIFY changed)
    Q_PROPERTY(bool showsNote READ showsNote NOTIFY changed)
    Q_PROPERTY(QString note READ noteText NOTIFY changed)
    // Maps of identifier, title, newer, lastPlayed and tiles (maps of value, word, icon).
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool stacked READ stacked NOTIFY layoutChanged)
    // Maps of title, symbol ("" for none) and identifier, top to bottom.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    Q_PROPERTY(bool showsSeparate READ showsSeparate NOTIFY changed)
    Q_PROPERTY(QString separateTitle READ separateTitle CONSTANT)
    Q_PROPERTY(QString separateNote READ separateNote CONSTANT)

public:
    struct Loading {
        friend bool operator==(const Loading&, const Loading&) = default;
    };
    struct Ready {
        RacerStorage::RacerImportPreview preview;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    struct Failed {
        QString message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    struct Finished {
        QString name;
        RavuzUzov::Uuid profileID;
        bool updated = false;
        friend bool operator==(const Finished&, const Finished&) = default;
    };
    using Phase = std::variant<Loading, Ready, Failed, Finished>;

    // Runs `granted` with a grown-up's app-wide grant once one is given; never when the
    // grown-up cancels.
    using GrantRequest = std::function<void(std::function<void(const RacerStorage::AdultGrant&)> granted)>;

    explicit ReceiveSheetPresenter(QObject* parent = nullptr);

    void bind(FilesModel* model, RacerIncomingFile incoming, std::function<void()> done, GrantRequest requestGrant,
              QLocale locale = QLocale(), QTimeZone zone = QTimeZone::systemTimeZone());

    double width() const { return width_; }
    void setWidth(double width);
    bool accessibilitySize() const { return accessibilitySize_; }
    void setAccessibilitySize(bool value);

    bool bound() const { return model_ != nullptr; }
    QString themeText() const;
    const Phase& phase() const { return phase_; }
    const std::optional<QString>& note() const { return note_; }
    QString phaseText() const;
    QString closeTitle() const;
    QVariantMap hero() const;
    QString headline() const;
    QString sentence() const;
    bool showsBackupNote() const;
    QString backupNote() const;
    bool showsNote() const { return std::holds_alternative<Ready>(phase_) && note_.has_value(); }
    QString noteText() const { return note_.value_or(QString()); }
    std::vector<ReceiveSaveCard> saveCards() const;
    QVariantList cards() const;
    bool stacked() const { return receiveCardsStacked(width_, accessibilitySize_); }
    QVariantList actions() const;
    bool showsSeparate() const;
    QString separateTitle() const { return QStringLiteral("Add as a separate racer"); }
    QString separateNote() const;

    // The sheet came on screen: the first time, the file is read.
    Q_INVOKABLE void appeared();
    // A button of the sheet by its identifier: "receive.close", "receive.ok", "receive.done",
    // "receive.add", "receive.update", "receive.separate", "receive.play".
    Q_INVOKABLE void act(const QString& identifier);

    // Reads the file and compares it with this computer; never touches the note.
    void loadPreview();
    // Each asks for a grown-up's grant first; a cancelled question changes nothing.
    void add(bool separate);
    void update();
    void playAs();
    void done();

signals:
    void changed();
    void layoutChanged();

private:
    FilesHost* host() const { return model_ ? &model_->host() : nullptr; }
    RavuzUzov::RacerTheme theme() const;
    const RacerStorage::ProfileState* finishedRacer() const;
    void setPhase(Phase phase);
    void setNote(QString note);
    void runAdd(const RacerStorage::RacerImportPreview& preview, bool separate, const RacerStorage::AdultGrant& grant);
    void runUpdate(const RacerStorage::RacerImportPreview& preview, const RacerStorage::AdultGrant& grant);

    QPointer<FilesModel> model_;
    RacerIncomingFile incoming_;
    std::function<void()> done_;
    GrantRequest requestGrant_;
    QLocale locale_;
    QTimeZone zone_;
    Phase phase_ = Loading{};
    std::optional<QString> note_;
    bool appeared_ = false;
    double width_ = 0;
    bool accessibilitySize_ = false;
};

}  // namespace RacerUI
