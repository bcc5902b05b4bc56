/*
 * Holds the support model's state and the owner and credential rules that its operations build on.
 * The constructor fills in the parameters left unset, and create then runs the first owner sync.
 * State changes go through setters that signal QML, and syncOwner uses them to empty everything
 * that belongs to a former owner. credential waits for the guest token or the claim of the guest's
 * tickets, then checks that the account and session are still those it started with. The last part
 * turns the fields into values that QML can read.
 */
#include "OrreryAccount/SupportModel/SupportModel.h"

#include <QJsonDocument>
#include <QStandardPaths>

#include <utility>

#include "OrreryCore/FileError.h"
#include "OrreryCore/OrreryError.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/SupportServiceError.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/KeychainItem.h"
#include "OrreryTransport/TransportErrors.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace OrreryAccount {

using OrreryCore::SupportCapabilities;
using OrreryCore::SupportDetail;
using OrreryCore::SupportTicket;

namespace {

// QJsonDocument takes only an array or an object at the top level, so the text is wrapped in an
// array and its first element taken out. Text that does not parse gives an empty list, and
// value(0) then returns an invalid QVariant.
QVariant jsonVariant(const RavuzUzov::Json::Value& value) {
    const std::string text = RavuzUzov::Json::dump(value);
    return QJsonDocument::fromJson(QByteArray::fromStdString("[" + text + "]")).toVariant().toList().value(0);
}

// Blank once white space and line breaks are trimmed, the Unicode ones included.
bool isBlank(const std::string& text) {
    for (const char c : text) {
        // The range from tab to carriage return also covers line feed, vertical tab and form feed.
        const bool asciiSpace = c == ' ' || (c >= '\t' && c <= '\r');
        if (asciiSpace) continue;
        if (static_cast<unsigned char>(c) < 0x80) return false;
        // A byte from 0x80 up belongs to a multi-byte character that may be a Unicode space, so Qt
        // decides on the whole text. A lone no-break space is blank this way, while plain ASCII
        // text is settled at its first visible character without a conversion.
        return QString::fromStdString(text).trimmed().isEmpty();
    }
    return true;
}

}  // namespace

std::shared_ptr<SupportModel> SupportModel::create(Parameters parameters) {
    // The constructor is private, so make_shared cannot reach it. The model needs a shared_ptr
    // owner before any coroutine runs, because they begin with shared_from_this.
    std::shared_ptr<SupportModel> model(new SupportModel(parameters));
    // After construction: the owner change may ask the system for a device token, and the
    // caller may answer at once.
    model->syncOwner();
    return model;
}

SupportModel::SupportModel(Parameters& parameters)
    : context_(std::move(parameters.context)),
      guestStore_(std::move(parameters.guestStore)),
      defaults_(std::move(parameters.defaults)),
      files_(parameters.files ? std::move(parameters.files) : OrreryCore::FileSystem::posix()),
      requestNotificationPermission_(std::move(parameters.requestNotificationPermission)),
      registerForRemoteNotifications_(std::move(parameters.registerForRemoteNotifications)),
      notificationSettings_(std::move(parameters.notificationSettings)) {
    // Read through context_, because parameters.context was moved from in the initializer list.
    const std::string bundleID = context_->supportClient().identity().bundleID;
    if (!guestStore_) guestStore_ = std::make_shared<KeychainSupportGuestStore>(bundleID + ".support");
    filesRoot_ = parameters.filesRoot ? std::move(*parameters.filesRoot) : defaultFilesRoot(bundleID);
    if (!notificationSettings_) notificationSettings_ = std::make_shared<DesktopNotificationSettings>();
    // Without a diagnostics context both diagnostics_ and logStore_ stay null, and
    // includeDiagnostics then reads false whatever the draft says.
    if (std::shared_ptr<DiagnosticSupportContext> diagnostics = context_->supportDiagnostics()) {
        logStore_ = parameters.logStore ? std::move(parameters.logStore) : OrreryCore::DiagnosticLogStore::shared();
        diagnostics_ = DiagnosticSupportModel::create(std::move(diagnostics), logStore_, defaults_, std::nullopt,
                                                      [] { return RavuzUzov::SystemClock::shared().now(); });
    }
    // canSend is computed from these fields on each read, so their signals are passed on as its
    // own. canSendChanged therefore means that the answer may have changed, not that it has.
    for (auto source : {&SupportModel::draftChanged, &SupportModel::isSendingChanged, &SupportModel::copyingFilesChanged,
                        &SupportModel::capabilitiesChanged, &SupportModel::draftTicketIDChanged}) {
        connect(this, source, this, &SupportModel::canSendChanged);
    }
}

SupportModel::~SupportModel() = default;

std::filesystem::path SupportModel::defaultFilesRoot(const std::string& bundleID) {
    std::filesystem::path data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    return data / bundleID / "Orrery" / "SupportDrafts";
}

// MARK: - Fields

void SupportModel::setTickets(std::vector<SupportTicket> tickets) {
    // A refresh that brings back identical rows ends here, so bound views are not told to read the
    // list again.
    if (tickets == tickets_) return;
    tickets_ = std::move(tickets);
    Q_EMIT ticketsChanged();
}

void SupportModel::setDetail(std::optional<SupportDetail> detail) {
    if (detail == detail_) return;
    detail_ = std::move(detail);
    Q_EMIT detailChanged();
}

void SupportModel::setPresented(std::optional<SupportPresentation> presented) {
    if (presented == presented_) return;
    presented_ = std::move(presented);
    Q_EMIT presentedChanged();
}

void SupportModel::setCapabilities(std::optional<SupportCapabilities> capabilities) {
    if (capabilities == capabilities_) return;
    capabilities_ = capabilities;
    Q_EMIT capabilitiesChanged();
}

void SupportModel::setNextCursor(std::optional<std::string> cursor) {
    if (cursor == nextCursor_) return;
    nextCursor_ = std::move(cursor);
    Q_EMIT nextCursorChanged();
}

void SupportModel::setListError(std::optional<std::string> error) {
    if (error == listError_) return;
    listError_ = std::move(error);
    Q_EMIT listErrorChanged();
}

void SupportModel::setDraftError(std::optional<std::string> error) {
    if (error == draftError_) return;
    draftError_ = std::move(error);
    Q_EMIT draftErrorChanged();
}

void SupportModel::setMovedTicketCount(std::optional<std::int64_t> count) {
    if (count == movedTicketCount_) return;
    movedTicketCount_ = count;
    Q_EMIT movedTicketCountChanged();
}

void SupportModel::setShowsClosed(bool showsClosed) {
    if (showsClosed == showsClosed_) return;
    showsClosed_ = showsClosed;
    // The rows and the cursor belong to the former filter. They go before the signal, so a handler
    // that starts a refresh finds an empty list. Nothing is loaded from here.
    setTickets({});
    setNextCursor(std::nullopt);
    Q_EMIT showsClosedChanged();
}

void SupportModel::setDraft(SupportDraft draft) {
    // The comparison has to come before the move, which overwrites the old draft.
    const bool changed = !(draft == draft_);
    draft_ = std::move(draft);
    if (changed) Q_EMIT draftChanged();
    saveDraft();
}

void SupportModel::setNotificationStatus(SupportNotificationStatus status) {
    if (status == notificationStatus_) return;
    notificationStatus_ = status;
    Q_EMIT notificationStatusChanged();
}

void SupportModel::setTimeframe(OrreryDiagnostics::LogTimeframe timeframe) {
    if (timeframe == timeframe_) return;
    timeframe_ = timeframe;
    Q_EMIT timeframeChanged();
}

void SupportModel::setCurrentOwner(std::string owner) {
    if (owner == currentOwner_) return;
    currentOwner_ = std::move(owner);
    // QML also rereads isGuest, accountKey and hasExpiredSession on this signal, as their
    // properties name it.
    Q_EMIT currentOwnerChanged();
}

void SupportModel::setDraftOwner(std::string owner) {
    if (owner == draftOwner_) return;
    draftOwner_ = std::move(owner);
    Q_EMIT draftOwnerChanged();
}

void SupportModel::setCopyingFiles(std::int64_t count) {
    if (count == copyingFiles_) return;
    copyingFiles_ = count;
    Q_EMIT copyingFilesChanged();
}

void SupportModel::setDraftTicketID(std::optional<std::string> ticketID) {
    if (ticketID == draftTicketID_) return;
    draftTicketID_ = std::move(ticketID);
    Q_EMIT draftTicketIDChanged();
}

void SupportModel::setRegisteredGuest(std::optional<std::string> token) {
    if (token == registeredGuest_) return;
    registeredGuest_ = std::move(token);
    Q_EMIT registeredGuestChanged();
}

void SupportModel::setNotificationToken(std::optional<NotificationToken> token) {
    notificationToken_ = std::move(token);
    Q_EMIT notificationTokenChanged();
}

void SupportModel::setNotificationBinding(std::optional<NotificationBinding> binding) {
    notificationBinding_ = std::move(binding);
    Q_EMIT notificationBindingChanged();
}

void SupportModel::setStateOperation(std::optional<StateOperation> operation) {
    stateOperation_ = std::move(operation);
    Q_EMIT stateOperationChanged();
}

// MARK: - Derived reads

std::optional<std::string> SupportModel::sessionToken() const {
    std::optional<std::string> token = context_->supportSessionToken();
    // An empty token counts as signed out, so callers need to test only for a value.
    if (token && token->empty()) return std::nullopt;
    return token;
}

std::string SupportModel::accountKey() const {
    // The session is tested before the identifier, because an expired session can leave the
    // identifier behind. Identifier "a1" gives "a1" with a token and "guest" without one.
    if (!sessionToken()) return "guest";
    return context_->supportAccountID().value_or("guest");
}

bool SupportModel::hasExpiredSession() const { return !sessionToken() && context_->supportAccountID().has_value(); }

bool SupportModel::canSend() const {
    if (isSending_ || isLoadingDraft()) return false;
    if (copyingFiles_ >= 1) return false;
    // A stored submission is repeated as it was made, so the texts, the files and the service's
    // limits are not tested again.
    if (draft_.submission) return true;
    // A new ticket needs both a subject and a message, and files do not replace them. A draft with
    // one file and a blank message is refused here, but passes below as a reply to an existing
    // ticket.
    if (!draftTicketID_ && !draft_.createdTicketID) {
        if (!canCreateTickets()) return false;
        if (isBlank(draft_.subject)) return false;
        return !isBlank(draft_.body);
    }
    if (!isBlank(draft_.body)) return true;
    return !draft_.files.empty();
}

void SupportModel::setIncludeDiagnostics(bool include) {
    if (draft_.submission) return;
    SupportDraft changed = draft_;
    changed.includeDiagnostics = include;
    setDraft(std::move(changed));
}

void SupportModel::editSubject(std::string subject) {
    if (draft_.createdTicketID || draft_.submission) return;
    // Noted before the text is moved into the draft. An edit down to the empty text is remembered
    // too, which differs from no edit at all.
    if (isLoadingDraft()) typedSubject_ = subject;
    SupportDraft changed = draft_;
    changed.subject = std::move(subject);
    setDraft(std::move(changed));
}

void SupportModel::editBody(std::string body) {
    if (draft_.createdTicketID || draft_.submission) return;
    if (isLoadingDraft()) typedBody_ = body;
    SupportDraft changed = draft_;
    changed.body = std::move(body);
    setDraft(std::move(changed));
}

void SupportModel::dismissMovedTickets() { setMovedTicketCount(std::nullopt); }

// Rethrows the error to sort it by type. Handlers are tried from the top, so std::exception has to
// stay below the specific types: placed first, it would take any that derive from it and show
// what() in place of their description.
std::optional<std::string> SupportModel::sentence(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrreryTransport::CancellationError&) {
        return std::nullopt;
    } catch (const SupportFailure& failure) {
        return std::string(failure.description());
    } catch (const OrreryCore::SupportServiceError& failure) {
        return failure.description();
    } catch (const OrreryCore::OrreryError& failure) {
        return failure.description();
    } catch (const OrreryDevice::KeychainFailure& failure) {
        return failure.description();
    } catch (const OrreryCore::FileError& failure) {
        return failure.description();
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    } catch (...) {
        return std::string("Something went wrong. Try again.");
    }
}

void SupportModel::showListFailure(const std::exception_ptr& error) {
    // A cancellation gives no sentence and leaves the field as it was, including an earlier error.
    if (auto text = sentence(error)) setListError(std::move(text));
}

void SupportModel::showDraftFailure(const std::exception_ptr& error) {
    if (auto text = sentence(error)) setDraftError(std::move(text));
}

// MARK: - Owner and credential

void SupportModel::syncOwner() {
    std::string owner = accountKey();
    // currentOwner_ starts empty, so the first call for a guest gets past this test and sets up
    // the state.
    if (owner == currentOwner_) return;
    setDraftOwner({});
    // Makes a draft load that still waits for its owner key outdated: with loadingDraft_ at 3 and
    // the generation now 4, isLoadingDraft turns false.
    ++draftGeneration_;
    setTickets({});
    setDetail(std::nullopt);
    setPresented(std::nullopt);
    setNextCursor(std::nullopt);
    setDraftTicketID(std::nullopt);
    // With no draft owner the save writes nothing: the previous owner's draft stays stored.
    setDraft(SupportDraft());
    setMovedTicketCount(std::nullopt);
    readThrough_.clear();
    // Set after the resets, so a handler of currentOwnerChanged never finds the new owner beside
    // the former one's tickets or draft.
    setCurrentOwner(std::move(owner));
    // The callback is optional, and calling an empty std::function would throw.
    if (defaults_->boolValue(notificationsEnabledKey()) == true && registerForRemoteNotifications_) {
        registerForRemoteNotifications_();
    }
}

QCoro::Task<std::string> SupportModel::guestToken() {
    auto self = shared_from_this();
    // The block captures the store rather than the model, so the credentials thread touches no
    // model state and the store lives until the work ends.
    std::shared_ptr<SupportGuestStore> store = guestStore_;
    // One block on the credentials queue, from the first read to the read back: two
    // operations that start before any token exists then find the same one, instead of
    // each making and saving its own.
    std::function<std::string()> work = [store] {
        std::optional<std::string> stored = store->load();
        // A stored token in the wrong form is treated like a missing one and is overwritten below.
        if (stored && OrreryCore::OrreryToken::isValid(*stored)) return std::move(*stored);
        std::string fresh = OrreryCore::OrreryToken::random();
        store->save(fresh);
        // The answer is what the keyring holds after the save. If the item reads as none, the
        // fresh token still serves this call.
        std::optional<std::string> readBack = store->load();
        return readBack ? std::move(*readBack) : fresh;
    };
    co_return co_await OrreryDevice::CredentialWork::shared().perform(std::move(work));
}

QCoro::Task<std::string> SupportModel::ownerKey() {
    auto self = shared_from_this();
    // An account is keyed by its identifier and not by its session token, so the key stays the
    // same across sessions. A guest has only the token, and hashing keeps it out of the folder
    // names made from the key.
    if (sessionToken()) co_return OrreryCore::OrreryToken::sha256Hex(context_->supportAccountID().value_or("guest"));
    const std::string token = co_await guestToken();
    co_return OrreryCore::OrreryToken::sha256Hex(token);
}

QCoro::Task<SupportModel::SupportCredential> SupportModel::credential() {
    auto self = shared_from_this();
    const std::string startKey = accountKey();
    // The token is noted beside the key because a new session for the same account leaves the key
    // unchanged.
    const std::optional<std::string> startToken = context_->supportSessionToken();

    std::optional<SupportCredential> made;
    if (std::optional<std::string> token = sessionToken()) {
        // The claim takes its string by value, and the token is still needed for the credential
        // afterwards, so a copy is handed over.
        std::string claiming = *token;
        co_await claimGuestTickets(std::move(claiming));
        made = SupportCredential::account(std::move(*token));
    } else {
        std::string guest = co_await guestToken();
        // The token is noted as registered only after the service has answered, so a registration
        // that throws is tried again on the next call, while a successful one is not repeated for
        // the same token.
        if (registeredGuest_ != guest) {
            const OrreryTransport::OrreryClient client = context_->supportClient();
            std::string registering = guest;
            std::stop_token stop;
            co_await client.registerSupportGuest(std::move(registering), std::move(stop));
            setRegisteredGuest(guest);
        }
        made = SupportCredential::guest(std::move(guest));
    }
    // Either value may have changed during the waits above. If someone signs in while a guest is
    // being registered, the key goes from "guest" to the account's, and the guest credential is
    // refused instead of being used under the account.
    if (accountKey() != startKey || context_->supportSessionToken() != startToken) {
        throw SupportFailure(SupportFailure::Case::accountChanged);
    }
    co_return std::move(*made);
}

// MARK: - QML faces

QVariantList SupportModel::qTickets() const { return jsonVariant(RavuzUzov::Json::encode(tickets_)).toList(); }

QVariant SupportModel::qDetail() const { return detail_ ? jsonVariant(RavuzUzov::Json::encode(*detail_)) : QVariant(); }

QVariant SupportModel::qPresented() const {
    // An invalid QVariant reaches QML as undefined, so a view can test for a presentation
    // directly.
    if (!presented_) return {};
    return QVariantMap{{"id", QString::fromStdString(presented_->id())}, {"newTicket", presented_->isNewTicket()}};
}

QVariant SupportModel::qCapabilities() const {
    return capabilities_ ? jsonVariant(RavuzUzov::Json::encode(*capabilities_)) : QVariant();
}

QVariant SupportModel::qMovedTicketCount() const {
    // A count of 0 stays distinct from no count. std::int64_t is long on 64-bit Linux, which no
    // QVariant constructor takes exactly, so the cast to qint64 makes the choice clear.
    return movedTicketCount_ ? QVariant(qint64(*movedTicketCount_)) : QVariant();
}

QVariant SupportModel::qDraft() const { return jsonVariant(RavuzUzov::Json::encode(draft_)); }

QString SupportModel::qNotificationStatusLabel() const {
    // The size is passed along, so the label need not end in a null byte.
    return QString::fromUtf8(label(notificationStatus_).data(), static_cast<qsizetype>(label(notificationStatus_).size()));
}

QString SupportModel::qNotificationToken() const {
    if (!notificationToken_) return {};
    const std::string& data = notificationToken_->data;
    // The device token is raw bytes that need not form valid text, so QML gets their hex digits.
    return QString::fromStdString(OrreryCore::OrreryToken::hexString(
        std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size())));
}

QString SupportModel::qNotificationBinding() const {
    return notificationBinding_ ? QString::fromStdString(notificationBinding_->id) : QString();
}

QVariant SupportModel::qStateOperation() const {
    if (!stateOperation_) return {};
    // QML looks these keys up by name at run time, so renaming one here breaks its readers without
    // a compile error.
    return QVariantMap{{"ticketID", QString::fromStdString(stateOperation_->ticketID)},
                       {"version", qint64(stateOperation_->version)},
                       {"closed", stateOperation_->closed},
                       {"id", QString::fromStdString(stateOperation_->id)}};
}

}  // namespace OrreryAccount
