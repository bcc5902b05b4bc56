/*
 * Turns the racers of the bound model into rows with ready-made files, and carries out saving,
 * emailing and opening. The binding step stores the model, grant and chooser callbacks, then fills
 * rows_, which the getters and actions read. A save goes from a dialog's URL to a local path and
 * on to the write, waiting in replacing_ when the page has to ask about an existing file. Actions
 * find their row through lookups that refuse a row without a file. A row pointer is good only
 * until the rows are built again.
 */
#include "RacerUI/Files/SendPagePresenter.h"

#include <algorithm>
#include <map>

#include "OrreryCore/OrreryLogger.h"
#include "RacerUI/Files/RacerPlayerTransfer.h"
#include "RacerUI/Files/RacerProfileDocument.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

namespace RacerUI {

namespace {

// An absent cosmetic becomes an invalid QVariant, which QML sees as undefined.
QVariant sendCosmetic(const std::optional<RavuzUzov::CosmeticDefinition>& cosmetic) {
    return cosmetic ? QVariant::fromValue(*cosmetic) : QVariant();
}

// The local path a file dialog answered with. Qt's own dialog answers a name typed into its name
// field as a bare absolute path, without the file scheme.
std::optional<std::filesystem::path> chosenPath(const QUrl& chosen) {
    if (chosen.isLocalFile()) return std::filesystem::path(chosen.toLocalFile().toStdString());
    if (chosen.scheme().isEmpty() && chosen.path().startsWith(u'/')) {
        return std::filesystem::path(chosen.path().toStdString());
    }
    // Any other scheme, or a relative name such as "Mia", gives no path, and the callers decide
    // how to report that.
    return std::nullopt;
}

}  // namespace

bool sendRowFits(double offered, double identityWidth, double actionsWidth) {
    // An identity of 200 and actions of 150 need 200 + 8 + 150 + 28 = 386: a width of 386 still
    // fits, 385 does not.
    return identityWidth + 8 + actionsWidth + 28 <= offered;
}

SendPagePresenter::SendPagePresenter(QObject* parent) : QObject(parent) {}

// Ends each chooser still counted, so the window's count is balanced when the page goes. An email
// waiting for its answer counts as one too.
SendPagePresenter::~SendPagePresenter() {
    while (openChoosers_ > 0) chooserClosed();
}

void SendPagePresenter::chooserOpened() {
    ++openChoosers_;
    if (choosers_.begin) choosers_.begin();
}

void SendPagePresenter::chooserClosed() {
    // A close without a matching open is ignored, so the count stays at zero or above and the
    // window is not told of an end it saw no beginning for.
    if (openChoosers_ == 0) return;
    --openChoosers_;
    if (choosers_.end) choosers_.end();
}

void SendPagePresenter::bind(FilesModel* model, RacerStorage::AdultGrant grant, FileChoosers choosers,
                             QDBusConnection bus) {
    // The old model is cut off first, and choosers still open are closed through the old
    // callbacks, before choosers_ is replaced below. In the other order the new window callbacks
    // would get ends for begins they never had.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    while (openChoosers_ > 0) chooserClosed();
    model_ = model;
    grant_ = grant;
    choosers_ = std::move(choosers);
    if (model_) connect(model_, &FilesModel::surroundingsChanged, this, &SendPagePresenter::rebuild);
    // The bus is asked once per page whether it offers email.
    portal_ = std::make_unique<EmailPortal>(std::move(bus));
    // Connected before the check starts, so an answer that comes during the call is heard as well.
    // It makes QML read canShare again.
    connect(portal_.get(), &EmailPortal::availableChanged, this, &SendPagePresenter::changed);
    portal_->checkAvailable();
    rebuild();
}

RavuzUzov::RacerTheme SendPagePresenter::theme() const {
    return host() ? host()->theme() : RavuzUzov::RacerTheme::street;
}

QString SendPagePresenter::themeText() const { return rawText(theme()); }

// New rows are built beside the old ones and moved in at the end, because the search for a
// reusable file reads rows_ during the loop. Without a host the list comes out empty.
void SendPagePresenter::rebuild() {
    std::vector<SendRow> rows;
    if (FilesHost* files = host()) {
        // Checked once for the whole rebuild. When the grant is missing or no longer holds, or
        // there is no sync, every row goes without a file, even one that had a file before.
        const bool granted = grant_ && files->hasSync() && files->grantHolds(*grant_);
        for (const RacerStorage::ProfileState& racer : files->profiles()) {
            SendRow row{racer.id, qtText(racer.settings.name),
                        RacerSyncWords::trophiesAndCoins(files->trophyCount(racer), racer.economy.availablePointsUnits),
                        qtText(racer.settings.avatar), files->avatarStyle(racer), std::nullopt};
            // Made now, so a racer whose file cannot be made says so before anything is pressed.
            // Making one encodes the whole racer: a racer unchanged since the last build keeps
            // its file while the grant holds.
            if (granted) {
                // The same id is not enough: the profile inside the earlier file must equal the
                // racer as it is now, so a renamed racer gets a new file.
                const auto earlier = std::find_if(rows_.begin(), rows_.end(), [&](const SendRow& each) {
                    return each.id == racer.id && each.file && each.file->profile == racer;
                });
                if (earlier != rows_.end()) {
                    row.file = earlier->file;
                } else {
                    try {
                        row.file = files->exportRacerFile(racer.id, *grant_);
                    } catch (...) {
                        // A failure stays with its own racer: the row is kept without a file, and
                        // the loop goes on to the next one.
                        row.file.reset();
                    }
                }
            }
            rows.push_back(std::move(row));
        }
    }
    rows_ = std::move(rows);
    emit changed();
}

QString SendPagePresenter::intro() const { return RacerSyncWords::sendIntro(theme()); }

QString SendPagePresenter::emptyText() const {
    return QStringLiteral("There are no racers on this ") + RacerSyncWords::computerWord + QStringLiteral(" yet.");
}

QVariantList SendPagePresenter::rowMaps() const {
    // The controls are named by the racer's name, which the keys find again after a dialog;
    // two racers of one name (a copy added beside its racer) are told apart by their ids.
    std::map<QString, int> named;
    // Names are counted in a pass of their own, since the first of two equal names must already
    // know about the second.
    for (const SendRow& row : rows_) ++named[row.name];
    QVariantList list;
    for (const SendRow& row : rows_) {
        // A single Mia has the key "Mia"; with two of them, both get "Mia@" followed by their own
        // id.
        const QString key = named[row.name] > 1 ? row.name + u'@' + QString::fromStdString(row.id.text()) : row.name;
        RacerPlayerTransfer transfer;
        if (row.file) transfer = RacerPlayerTransfer{*row.file, theme()};
        // The failure text and the share title are filled for every row; the failed entry tells
        // which of them applies.
        list.append(QVariantMap{
            {"name", row.name},
            {"line", row.line},
            {"avatarID", row.avatar},
            {"frame", sendCosmetic(row.style.frame)},
            {"badge", sendCosmetic(row.style.badge)},
            {"helmet", sendCosmetic(row.style.helmet)},
            {"outfit", sendCosmetic(row.style.outfit)},
            {"failed", !row.file.has_value()},
            {"failure", row.name + QStringLiteral(" couldn’t be sent right now. Nothing changed.")},
            {"shareTitle", QStringLiteral("Send ") + row.name},
            {"fileName", row.file ? qtText(transfer.fileName()) : QString()},
            {"nameIdentifier", QStringLiteral("send.name.") + key},
            {"shareIdentifier", QStringLiteral("send.share.") + key},
            {"saveIdentifier", QStringLiteral("send.save.") + key},
        });
    }
    return list;
}

QVariantList SendPagePresenter::steps() const {
    QVariantList list;
    int number = 0;
    for (const RacerSyncWords::SendStep& step : RacerSyncWords::sendSteps(theme())) {
        // Raised before use, so the steps count from 1 and the first identifier is "send.step.1".
        ++number;
        list.append(QVariantMap{{"number", QString::number(number)},
                                {"text", step.text},
                                {"identifier", QStringLiteral("send.step.") + QString::number(number)}});
    }
    return list;
}

QString SendPagePresenter::openFileHint() const { return RacerSyncWords::openFileHint(RacerSyncWords::computerWord); }

QStringList SendPagePresenter::saveFilters() const { return {qtText(playerFileFilter(theme()))}; }

QStringList SendPagePresenter::openFilters() const {
    return {qtText(playerFileFilter(theme())), QStringLiteral("JSON files (*.json)")};
}

// The same word that savedPath adds after a dot, so a name ends alike whether the dialog or the
// presenter completes it.
QString SendPagePresenter::defaultSuffix() const { return qtText(RavuzUzov::editionWord(theme())); }

// Answers null for a number out of range and for a row without a file, so a caller holding a row
// may dereference its file unchecked.
const SendRow* SendPagePresenter::rowAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || !rows_[static_cast<std::size_t>(row)].file) {
        return nullptr;
    }
    return &rows_[static_cast<std::size_t>(row)];
}

const SendRow* SendPagePresenter::rowOf(const RavuzUzov::Uuid& racer) const {
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const SendRow& each) { return each.id == racer; });
    // A racer not found becomes row -1, which rowAt refuses, so both lookups keep the same rule
    // about missing files.
    return rowAt(row == rows_.end() ? -1 : static_cast<int>(row - rows_.begin()));
}

QString SendPagePresenter::racerOf(int row) const {
    const SendRow* chosen = rowAt(row);
    return chosen ? QString::fromStdString(chosen->id.text()) : QString();
}

QString SendPagePresenter::defaultName(int row) const {
    const SendRow* chosen = rowAt(row);
    // Taken from the profile inside the file, which is what a save writes.
    return chosen ? qtText(RacerStorage::RacerProfileFile::fileName(chosen->file->profile.settings.name)) : QString();
}

// The log gets the technical message, with the exception if there is one; the shell's error gets
// the sentence meant for the player. Without a host only the log is written.
void SendPagePresenter::fail(const char* logMessage, const char* sentence, const std::exception* error) {
    static const OrreryCore::OrreryLogger logger("racer.transfer");
    if (error) logger.error(logMessage, *error);
    else logger.error(logMessage);
    if (FilesHost* files = host()) files->setError(std::string(sentence));
}

// Only a name with no extension is completed: "Mia" gains a dot and the edition word, while
// "Mia.json" stays as typed.
std::optional<std::filesystem::path> SendPagePresenter::savedPath(const QUrl& target) const {
    std::optional<std::filesystem::path> path = chosenPath(target);
    // Qt's own chooser, where the desktop has none, leaves a name without the suffix as typed.
    if (path && !path->has_extension()) *path += "." + std::string(RavuzUzov::editionWord(theme()));
    return path;
}

bool SendPagePresenter::save(int row, const QUrl& target) {
    const SendRow* chosen = rowAt(row);
    if (!chosen) return false;
    // Goes straight to writing without looking for an existing file; saveChosen is the way that
    // asks first.
    return write(*chosen, savedPath(target));
}

// The row must hold a file, which rowAt and rowOf ensure. An empty path is accepted and reported
// here, so callers can pass on what savedPath gave them.
bool SendPagePresenter::write(const SendRow& row, const std::optional<std::filesystem::path>& path) {
    if (!path) {
        fail("A racer file could not be saved: the place chosen is no local file.", saveFailure, nullptr);
        return false;
    }
    // Both handlers leave the player the same sentence and differ only in the log. The catch-all
    // keeps exceptions of other types from escaping into the QML call.
    try {
        RacerProfileDocument{*row.file}.write(*path);
        return true;
    } catch (const std::exception& error) {
        fail("A racer file could not be saved.", saveFailure, &error);
    } catch (...) {
        fail("A racer file could not be saved.", saveFailure, nullptr);
    }
    return false;
}

void SendPagePresenter::saveChosen(const QString& racer, const QUrl& target) {
    const auto id = RavuzUzov::Uuid::parse(racer.toStdString());
    // Looked up by racer, not by position: if Mia was row 0 and a sync put another racer before
    // her, this still finds her in row 1.
    const SendRow* chosen = id ? rowOf(*id) : nullptr;
    if (!chosen) {
        fail("A racer file could not be saved: its racer or its file is gone.", saveFailure, nullptr);
        return;
    }
    const std::optional<std::filesystem::path> path = savedPath(target);
    if (path) {
        std::error_code error;
        // The error_code overload does not throw. For a status of not found or none, exists is
        // false, and the write is tried and reports any trouble itself.
        const std::filesystem::file_status there = std::filesystem::status(*path, error);
        // A folder of the name is no file to replace: writing there fails, and says so.
        if (std::filesystem::exists(there) && !std::filesystem::is_directory(there)) {
            // Keeps the racer's id instead of the row pointer, which a rebuild before the answer
            // would leave dangling. The path already has its suffix, so the question names the
            // file that will be written.
            replacing_ = Replacing{chosen->id, *path};
            emit replacingChanged();
            return;
        }
    }
    write(*chosen, path);
}

void SendPagePresenter::confirmReplace() {
    if (!replacing_) return;
    // Taken out and cleared before writing, so the question closes whether or not the write
    // succeeds, and a second confirmation finds nothing to do.
    const Replacing asked = std::move(*replacing_);
    replacing_.reset();
    emit replacingChanged();
    // The racer's row as it stands now: the rows may have been made again meanwhile.
    const SendRow* chosen = rowOf(asked.racer);
    if (!chosen) {
        fail("A racer file could not be saved: its racer or its file is gone.", saveFailure, nullptr);
        return;
    }
    write(*chosen, asked.path);
}

void SendPagePresenter::cancelReplace() {
    if (!replacing_) return;
    // Nothing has been written while the question is open, so forgetting the request is enough.
    replacing_.reset();
    emit replacingChanged();
}

QString SendPagePresenter::replaceTitle() const {
    if (!replacing_) return {};
    return QStringLiteral("Replace “") + QString::fromStdString(replacing_->path.filename().string()) +
           QStringLiteral("”?");
}

QString SendPagePresenter::replaceMessage() const {
    if (!replacing_) return {};
    // For "/home/games/Mia.json" the folder reads "games". A file directly under the root has the
    // parent "/", which has no filename, so the whole path is shown.
    const std::filesystem::path folder = replacing_->path.parent_path();
    return QStringLiteral("A file of that name is already in “") +
           QString::fromStdString((folder.has_filename() ? folder.filename() : folder).string()) +
           QStringLiteral("”. Replacing it writes over what it holds.");
}

// The early returns emit shareEnded themselves and otherwise the portal's callback does, so a view
// waiting for it must be ready to get it during this call.
void SendPagePresenter::share(int row) {
    const SendRow* chosen = rowAt(row);
    if (!chosen || !portal_) {
        emit shareEnded();
        return;
    }
    const RacerPlayerTransfer transfer{*chosen->file, theme()};
    std::filesystem::path written;
    try {
        // Written before the chooser is counted, so a failure here has no count to undo.
        written = transfer.writeTemporaryFile();
    } catch (const std::exception& error) {
        fail("A racer file could not be written for an email.", shareFailure, &error);
        emit shareEnded();
        return;
    }
    // The mail app takes the focus until the portal answers.
    chooserOpened();
    // The chooser is counted before this call, so even an immediate answer has an open one to
    // close. The QPointer covers an answer that comes after the page is gone.
    portal_->compose(written, qtText(transfer.fileName()), [self = QPointer(this)](EmailPortal::Outcome outcome) {
        if (!self) return;
        self->chooserClosed();
        if (outcome == EmailPortal::Outcome::failed) {
            self->fail("No email app took a racer file.", shareFailure, nullptr);
        }
        emit self->shareEnded();
    });
}

void SendPagePresenter::open(const QUrl& file) {
    const std::optional<std::filesystem::path> path = chosenPath(file);
    // Without a model or a local path the choice is dropped here and no error is set.
    if (!host() || !path) return;
    host()->receiveFile(*path);
}

}  // namespace RacerUI
