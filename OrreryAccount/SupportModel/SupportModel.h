#pragma once
// The model behind the support desk: the ticket list and the open conversation, the
// composer's draft with its copied files, the owner the state belongs to (the signed-in
// account, or this installation's guest identity), the credential of every support
// request, and reply notifications.
//
// A main-thread QObject owned by a std::shared_ptr: every running operation holds the
// model, so releasing the owner's reference ends nothing half way and runs no clean-up.
// Each observed field has one property, notified when its value changes; the notification
// token, the notification binding and the close-or-reopen operation notify on every write.
// Every assignment to `draft` is saved (`saveDraft`).
//
// The owner follows the account lazily: operations call `syncOwner()`, and each answer that
// arrives after a wait is compared with the owner and its generation counter before it
// changes anything. Operations interleave at their waits and take no locks.
//
// The keyring is never called on the main thread, where an unlock prompt would freeze the
// window: the guest token is loaded and saved on the credentials thread, so `guestToken()`,
// `ownerKey()` and `credential()` are coroutines, and `beginDraft` applies the loaded draft
// only while no other load or owner change came in between.
//
// Chosen files are copied into the drafts folder on a worker thread. A copy, its folder and
// the folders above it reach storage before the draft lists the copy, so every listed file
// is whole after a power cut. A copy's size is the size of the finished copy: a file that
// grows while it is copied is sent whole.
//
// Errors never reach the screens as exceptions: the failing error's sentence goes into the
// error field of its area, and a cancellation is never shown.

#include <QObject>
#include <QString>
#include <QVariant>

#ifndef Q_MOC_RUN
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include <QCoroTask>

#include "OrreryAccount/AccountModel.h"
#include "OrreryAccount/DiagnosticSupportModel/DiagnosticSupportModel.h"
#include "OrreryAccount/SupportModel/SupportContext.h"
#include "OrreryAccount/SupportModel/SupportGuestStore.h"
#include "OrreryAccount/SupportModel/SupportNotificationSettings.h"
#include "OrreryAccount/SupportModel/SupportRecords.h"
#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/FileSystem.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/SupportCredential.h"
#include "OrreryCore/SupportModels.h"
#include "OrreryCore/UserDefaults.h"
#include "diagnostics/LogTimeframe.h"
#endif

namespace OrreryAccount {

class SupportModel : public QObject, public std::enable_shared_from_this<SupportModel> {
    Q_OBJECT
    // The observed fields. Records appear to QML in their JSON form.
    Q_PROPERTY(QVariantList tickets READ qTickets NOTIFY ticketsChanged)
    Q_PROPERTY(QVariant detail READ qDetail NOTIFY detailChanged)
    Q_PROPERTY(QVariant presented READ qPresented NOTIFY presentedChanged)
    Q_PROPERTY(QVariant capabilities READ qCapabilities NOTIFY capabilitiesChanged)
    Q_PROPERTY(QString nextCursor READ qNextCursor NOTIFY nextCursorChanged)
    Q_PROPERTY(QString listError READ qListError NOTIFY listErrorChanged)
    Q_PROPERTY(QString ticketError READ qTicketError NOTIFY ticketErrorChanged)
    Q_PROPERTY(QString draftError READ qDraftError NOTIFY draftErrorChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)
    Q_PROPERTY(QString uploadProgress READ qUploadProgress NOTIFY uploadProgressChanged)
    Q_PROPERTY(QVariant movedTicketCount READ qMovedTicketCount NOTIFY movedTicketCountChanged)
    Q_PROPERTY(bool showsClosed READ showsClosed WRITE setShowsClosed NOTIFY showsClosedChanged)
    Q_PROPERTY(QVariant draft READ qDraft NOTIFY draftChanged)
    Q_PROPERTY(NotificationStatus notificationStatus READ qNotificationStatus NOTIFY notificationStatusChanged)
    Q_PROPERTY(Timeframe timeframe READ qTimeframe WRITE setQTimeframe NOTIFY timeframeChanged)
    Q_PROPERTY(OrreryAccount::DiagnosticSupportModel* diagnostics READ diagnosticsObject CONSTANT)
    Q_PROPERTY(QString currentOwner READ qCurrentOwner NOTIFY currentOwnerChanged)
    Q_PROPERTY(QString draftOwner READ qDraftOwner NOTIFY draftOwnerChanged)
    Q_PROPERTY(qint64 copyingFiles READ copyingFiles NOTIFY copyingFilesChanged)
    Q_PROPERTY(QString draftTicketID READ qDraftTicketID NOTIFY draftTicketIDChanged)
    // Whether a guest token was registered in this run; the token itself stays in C++.
    Q_PROPERTY(bool registeredGuest READ hasRegisteredGuest NOTIFY registeredGuestChanged)
    Q_PROPERTY(QString notificationToken READ qNotificationToken NOTIFY notificationTokenChanged)
    // The registered subscription's identifier; its credential stays in C++.
    Q_PROPERTY(QString notificationBinding READ qNotificationBinding NOTIFY notificationBindingChanged)
    Q_PROPERTY(QVariant stateOperation READ qStateOperation NOTIFY stateOperationChanged)
    // The derived reads.
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY currentOwnerChanged)
    Q_PROPERTY(QString accountKey READ qAccountKey NOTIFY currentOwnerChanged)
    Q_PROPERTY(bool hasExpiredSession READ hasExpiredSession NOTIFY currentOwnerChanged)
    Q_PROPERTY(bool canCreateTickets READ canCreateTickets NOTIFY capabilitiesChanged)
    Q_PROPERTY(bool sendsEarlierMessageFirst READ sendsEarlierMessageFirst NOTIFY draftChanged)
    Q_PROPERTY(bool isCopyingFiles READ isCopyingFiles NOTIFY copyingFilesChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    Q_PROPERTY(bool includeDiagnostics READ includeDiagnostics WRITE setIncludeDiagnostics NOTIFY draftChanged)
    Q_PROPERTY(QString notificationStatusLabel READ qNotificationStatusLabel NOTIFY notificationStatusChanged)

public:
    enum class NotificationStatus { notSetUp, allowed, denied, unsupported };
    Q_ENUM(NotificationStatus)
    // The spans of LogTimeframe, in its order.
    enum class Timeframe { last15Minutes, lastHour, last4Hours, last24Hours, allSaved };
    Q_ENUM(Timeframe)

    using SupportCredential = OrreryCore::SupportCredential;
    // Asks the user for notification permission: true when granted.
    using RequestPermission = std::function<QCoro::Task<bool>()>;
    // Asks the system for a push device token, which arrives through didReceiveNotificationToken.
    using RegisterForRemoteNotifications = std::function<void()>;
    // Writes a file into the drafts folder (the folder root and the owner key given) and
    // returns its pending file; runs on a worker thread.
    using ProducedFileWorker =
        std::function<SupportPendingFile(const std::filesystem::path& filesRoot, const std::string& ownerKey)>;

    struct NotificationToken {
        std::string data;  // the device token's bytes
        std::string environment;
        friend bool operator==(const NotificationToken&, const NotificationToken&) = default;
    };
    struct NotificationBinding {
        std::string owner;
        SupportCredential credential;
        std::string id;
        friend bool operator==(const NotificationBinding&, const NotificationBinding&) = default;
    };
    struct StateOperation {
        std::string ticketID;
        std::int64_t version = 0;
        bool closed = false;
        std::string id;
        friend bool operator==(const StateOperation&, const StateOperation&) = default;
    };

    struct Parameters {
        std::shared_ptr<SupportContext> context;
        std::shared_ptr<OrreryCore::UserDefaults> defaults;
        std::shared_ptr<SupportGuestStore> guestStore;  // none: the keyring's, under <bundle ID>.support
        std::optional<std::filesystem::path> filesRoot;  // none: the default drafts folder
        RequestPermission requestNotificationPermission;
        RegisterForRemoteNotifications registerForRemoteNotifications;
        std::shared_ptr<SupportNotificationSettings> notificationSettings;  // none: the desktop's
        std::shared_ptr<OrreryCore::FileSystem> files;                      // none: the real one
        std::shared_ptr<OrreryCore::DiagnosticLogStore> logStore;           // none: the shared one
    };

    static constexpr const char* draftKeyStart = "Orrery.support.draft.";
    static constexpr const char* notificationsEnabledKeyStart = "Orrery.support.notificationsEnabled.";
    static constexpr const char* pushInstallationIDKeyStart = "Orrery.support.pushInstallationID.";
    static constexpr const char* claimMarkerKeyStart = "Orrery.support.claim.";

    static std::shared_ptr<SupportModel> create(Parameters parameters);
    ~SupportModel() override;

    // $XDG_DATA_HOME (or ~/.local/share) / <bundle ID> / Orrery / SupportDrafts.
    static std::filesystem::path defaultFilesRoot(const std::string& bundleID);

    // Observed fields.
    const std::vector<OrreryCore::SupportTicket>& tickets() const { return tickets_; }
    const std::optional<OrreryCore::SupportDetail>& detail() const { return detail_; }
    const std::optional<SupportPresentation>& presented() const { return presented_; }
    void setPresented(std::optional<SupportPresentation> presented);
    const std::optional<OrreryCore::SupportCapabilities>& capabilities() const { return capabilities_; }
    // Set by the list load as soon as the service's limits arrive.
    void setCapabilities(std::optional<OrreryCore::SupportCapabilities> capabilities);
    const std::optional<std::string>& nextCursor() const { return nextCursor_; }
    const std::optional<std::string>& listError() const { return listError_; }
    const std::optional<std::string>& ticketError() const { return ticketError_; }
    const std::optional<std::string>& draftError() const { return draftError_; }
    bool isLoading() const { return isLoading_; }
    bool isSending() const { return isSending_; }
    const std::optional<std::string>& uploadProgress() const { return uploadProgress_; }
    const std::optional<std::int64_t>& movedTicketCount() const { return movedTicketCount_; }
    bool showsClosed() const { return showsClosed_; }
    void setShowsClosed(bool showsClosed);
    const SupportDraft& draft() const { return draft_; }
    // Every assignment is saved, equal or not.
    void setDraft(SupportDraft draft);
    SupportNotificationStatus notificationStatus() const { return notificationStatus_; }
    OrreryDiagnostics::LogTimeframe timeframe() const { return timeframe_; }
    void setTimeframe(OrreryDiagnostics::LogTimeframe timeframe);
    const std::shared_ptr<DiagnosticSupportModel>& diagnostics() const { return diagnostics_; }
    const std::string& currentOwner() const { return currentOwner_; }
    const std::string& draftOwner() const { return draftOwner_; }
    std::int64_t copyingFiles() const { return copyingFiles_; }
    const std::optional<std::string>& draftTicketID() const { return draftTicketID_; }
    const std::optional<std::string>& registeredGuest() const { return registeredGuest_; }
    bool hasRegisteredGuest() const { return registeredGuest_.has_value(); }
    const std::optional<NotificationToken>& notificationToken() const { return notificationToken_; }
    const std::optional<NotificationBinding>& notificationBinding() const { return notificationBinding_; }
    const std::optional<StateOperation>& stateOperation() const { return stateOperation_; }
    void setStateOperation(std::optional<StateOperation> operation);

    // Unobserved state.
    const std::shared_ptr<SupportContext>& context() const { return context_; }
    const std::shared_ptr<SupportGuestStore>& guestStore() const { return guestStore_; }
    const std::shared_ptr<OrreryCore::UserDefaults>& defaults() const { return defaults_; }
    const std::filesystem::path& filesRoot() const { return filesRoot_; }
    std::int64_t draftGeneration() const { return draftGeneration_; }
    std::int64_t listGeneration() const { return listGeneration_; }
    std::int64_t ticketGeneration() const { return ticketGeneration_; }

    // Derived reads.
    std::optional<std::string> sessionToken() const;
    bool isGuest() const { return !sessionToken().has_value(); }
    // The account identifier while signed in ("guest" without one), else "guest".
    std::string accountKey() const;
    bool hasExpiredSession() const;
    bool canCreateTickets() const { return !capabilities_ || capabilities_->enabled; }
    bool sendsEarlierMessageFirst() const { return draft_.submission.has_value(); }
    bool isCopyingFiles() const { return copyingFiles_ > 0; }
    bool canSend() const;
    // A draft load waits for the owner key: the stored draft is not shown yet, nothing is
    // saved, and the subject and message typed meanwhile are kept over the stored ones.
    bool isLoadingDraft() const { return loadingDraft_ != 0 && loadingDraft_ == draftGeneration_; }
    bool includeDiagnostics() const { return diagnostics_ && draft_.includeDiagnostics; }
    // Ignored while a submission is pending: the reply waiting for its retry keeps what it
    // was asked to carry.
    void setIncludeDiagnostics(bool include);

    // Draft edits; ignored once the draft created its ticket or while a submission is pending.
    Q_INVOKABLE void editSubject(const QString& subject) { editSubject(subject.toStdString()); }
    Q_INVOKABLE void editBody(const QString& body) { editBody(body.toStdString()); }
    void editSubject(std::string subject);
    void editBody(std::string body);
    void editSubject(const char* subject) { editSubject(std::string(subject)); }
    void editBody(const char* body) { editBody(std::string(body)); }
    Q_INVOKABLE void dismissMovedTickets();

    // Owner and credential.
    void syncOwner();
    QCoro::Task<std::string> guestToken();
    // The lower-case SHA-256 hex of the account identifier, or of the guest token.
    QCoro::Task<std::string> ownerKey();
    QCoro::Task<SupportCredential> credential();
    // Moves the guest's tickets to the signed-in account, then forgets the guest identity
    // and its local data once the claim has ended for good. Never fails.
    QCoro::Task<> claimGuestTickets(std::string sessionToken);
    // The user-defaults key holding the operation identifier of the guest's claim.
    static std::string claimMarkerKey(const std::string& guestToken);

    // Owner data. The account's will-end hook: the subscription goes while the account's
    // credential still works, and a deleted account's drafts and copies go with it.
    QCoro::Task<> accountWillEnd(AccountModel::Ending ending);
    QCoro::Task<> eraseLocalData();
    void eraseOwnerData(const std::string& owner);

    // The support website of the service the client talks to: the staging one when the
    // percent-encoded host of the base address contains "staging", else the production one.
    // Both are settings of the build ("OrrerySupportWebsite", "OrrerySupportStagingWebsite"),
    // checked at first use as https addresses; a build without them stops there.
    OrreryCore::Url supportWebsiteURL() const;
    static OrreryCore::Url supportWebsiteURL(const OrreryCore::Url& baseURL);

    // The ticket list. Neither reports an error to its caller: failures go to `listError`.
    struct ListRequest {
        std::int64_t generation = 0;
        bool closed = false;
        std::string owner;
    };
    QCoro::Task<> refresh();
    QCoro::Task<> loadMore();
    ListRequest beginListLoad();
    bool isCurrentList(const ListRequest& request) const;
    // Whether the registered subscription already fits the owner and the session now.
    bool notificationBindingFits() const;
    // A page's rows as far as this run knows: a row the service still calls unread but whose
    // last message a read mark has covered since was read after the service made the page.
    void keepReadMarks(std::vector<OrreryCore::SupportTicket>& rows) const;

    // The open conversation. Only fetchTicket reports its failure to the caller; every
    // failure also goes to `ticketError` (a superseded load's only to the caller).
    // The fetched ticket: the shown one when it is newer, none when the owner changed.
    QCoro::Task<std::optional<OrreryCore::SupportTicket>> fetchTicket(std::string ticketID);
    QCoro::Task<> openTicket(std::string ticketID);
    // True once the request to show the ticket is settled: shown, or gone from the service.
    QCoro::Task<bool> presentTicket(std::string ticketID);
    QCoro::Task<> markDisplayedRead(std::string ticketID);
    QCoro::Task<> loadOlderMessages();
    // Whether the shown detail of the same ticket is newer than a fetched one: a lower
    // version, or an equal one with a lower last sequence.
    static bool isNewer(const OrreryCore::SupportDetail& shown, const OrreryCore::SupportDetail& fetched);
    // A fetched detail of the shown ticket, with the shown messages older than every fetched
    // one (those paged in before) kept in front, and then their cursor.
    static OrreryCore::SupportDetail merged(const OrreryCore::SupportDetail& shown, OrreryCore::SupportDetail fetched);
    // Puts a page of older messages before the shown ones, skipping those already shown, and
    // moves the cursor to the page's `next`. False when nothing changed.
    static bool prependOlder(OrreryCore::SupportDetail& shown, OrreryCore::SupportMessagePage page);
    // A page's `next` as a sequence number: an optional sign and decimal digits within 64
    // bits; none for anything else.
    static std::optional<std::int64_t> messageCursor(const std::optional<std::string>& next);

    // Closing and reopening the open ticket; ignored with none open or while a send, or
    // another close or reopen, runs. Failures go to `ticketError`.
    QCoro::Task<> setClosed(bool closed);
    // Writes the attachment into a new private folder of its own under the temporary root and
    // returns the file, which belongs to the caller with its folder from then on. Throws.
    QCoro::Task<std::filesystem::path> download(OrreryCore::SupportFile file);
    // The file name a download is written under: the last component of the service's name,
    // or "attachment" where that could not stand as one plain name in its folder.
    static std::string downloadName(std::string_view attachmentName);
    // Where a failed action's sentence goes.
    enum class MessageField { ticketError, draftError };
    // Writes the failure's sentence, after reloading the shown ticket when the failure says
    // it changed meanwhile; a cancellation writes nothing.
    QCoro::Task<> showFailure(std::exception_ptr failure, std::optional<std::string> ticketID, MessageField field);
    // Whether the owner an operation noted before a wait still owns the state on screen.
    bool isCurrentOwner(const std::string& owner) const;

    // Sending the draft: true once the ticket exists, any reply was accepted and the draft
    // was cleared; false otherwise, with the sentence in `draftError` (none after a
    // cancellation, an owner change, or another draft taking this one's place meanwhile).
    QCoro::Task<bool> send();
    // The sentence that refuses the draft's texts before anything is sent; none when they pass.
    static std::optional<std::string> validationFailure(const SupportDraft& draft);
    // The steps of a send. Each leaves its result in the stored draft, so that a send that
    // stopped part-way repeats only the rest, under the same operation identifiers.
    // The answer to the draft's pending request (stored first, and sent as stored); none
    // when the owner changed while it ran.
    QCoro::Task<std::optional<OrreryCore::SupportDetail>> submit(SupportSubmission::Request request,
                                                                 std::string ticketID, SupportCredential credential,
                                                                 std::string owner);
    // Uploads the draft's file of this id in parts, resuming what the service already holds.
    QCoro::Task<> uploadFile(std::string fileID, std::string ticketID, SupportCredential credential,
                             std::string owner);
    QCoro::Task<OrreryCore::SupportUpload> prepareUpload(SupportPendingFile file, std::string ticketID,
                                                         SupportCredential credential, std::string owner);
    // Throws accountChanged when the owner changed or no draft file has this id.
    std::size_t pendingFileIndex(const std::string& fileID, const std::string& owner) const;
    // Builds the diagnostics archive and adds it to the draft as "diagnostics.zip".
    QCoro::Task<> attachDiagnostics(std::string owner);
    // The archive's copy in the drafts folder; any thread.
    static SupportPendingFile makeDiagnosticsFile(const std::string& ownerKey, const std::filesystem::path& filesRoot,
                                                  const std::filesystem::path& archive, std::int64_t bytes,
                                                  OrreryCore::FileSystem& files);

    // Drafts and files.
    std::string draftKeyPrefix(const std::string& owner) const;
    std::string draftKey() const;
    void saveDraft();
    QCoro::Task<> beginDraft(std::optional<std::string> ticketID);
    void clearDraft();
    QCoro::Task<> discardDraft();
    QCoro::Task<> addFiles(std::vector<std::filesystem::path> locations);
    QCoro::Task<> removeFile(std::string id);
    // Throws: the worker's failures, a cancellation when the draft changed meanwhile.
    // With `includeDiagnosticsAfter` false the same save that lists the file turns the switch off.
    QCoro::Task<> addProducedFile(ProducedFileWorker worker, bool includeDiagnosticsAfter = true);
    static void checkFileLimits(std::int64_t bytes, const std::vector<SupportPendingFile>& files,
                                const OrreryCore::SupportCapabilities& capabilities);
    // The copy of one chosen file into owner key / new folder id / its name; any thread.
    static SupportPendingFile copyIntoDrafts(const std::filesystem::path& location,
                                             const OrreryCore::SupportCapabilities& capabilities,
                                             const std::vector<SupportPendingFile>& files, const std::string& owner,
                                             const std::filesystem::path& filesRoot, OrreryCore::FileSystem& fileSystem);
    Q_INVOKABLE void cancelSend();

    // Reply notifications.
    std::string notificationsEnabledKey() const;
    std::string pushInstallationIDKey() const;
    QCoro::Task<> refreshNotificationStatus();
    QCoro::Task<> requestNotifications();
    QCoro::Task<> turnOffNotifications();
    QCoro::Task<> didReceiveNotificationToken(std::string token, std::string environment);
    void requestNotificationsAfterSend();
    QCoro::Task<> prepareForAccountChange();
    QCoro::Task<> retireForeignSubscription();
    // Throws the credential's and the service's failures to the caller.
    QCoro::Task<> registerNotificationToken(std::string token, std::string environment);

    // The sentence a failure shows; none for a cancellation.
    static std::optional<std::string> sentence(const std::exception_ptr& error);

    // The QML faces of the fields above.
    QVariantList qTickets() const;
    QVariant qDetail() const;
    QVariant qPresented() const;
    QVariant qCapabilities() const;
    QString qNextCursor() const { return QString::fromStdString(nextCursor_.value_or("")); }
    QString qListError() const { return QString::fromStdString(listError_.value_or("")); }
    QString qTicketError() const { return QString::fromStdString(ticketError_.value_or("")); }
    QString qDraftError() const { return QString::fromStdString(draftError_.value_or("")); }
    QString qUploadProgress() const { return QString::fromStdString(uploadProgress_.value_or("")); }
    QVariant qMovedTicketCount() const;
    QVariant qDraft() const;
    NotificationStatus qNotificationStatus() const { return static_cast<NotificationStatus>(notificationStatus_); }
    QString qNotificationStatusLabel() const;
    Timeframe qTimeframe() const { return static_cast<Timeframe>(timeframe_); }
    void setQTimeframe(Timeframe timeframe) { setTimeframe(static_cast<OrreryDiagnostics::LogTimeframe>(timeframe)); }
    DiagnosticSupportModel* diagnosticsObject() const { return diagnostics_.get(); }
    QString qCurrentOwner() const { return QString::fromStdString(currentOwner_); }
    QString qDraftOwner() const { return QString::fromStdString(draftOwner_); }
    QString qDraftTicketID() const { return QString::fromStdString(draftTicketID_.value_or("")); }
    QString qNotificationToken() const;
    QString qNotificationBinding() const;
    QVariant qStateOperation() const;
    QString qAccountKey() const { return QString::fromStdString(accountKey()); }

Q_SIGNALS:
    void ticketsChanged();
    void detailChanged();
    void presentedChanged();
    void capabilitiesChanged();
    void nextCursorChanged();
    void listErrorChanged();
    void ticketErrorChanged();
    void draftErrorChanged();
    void isLoadingChanged();
    void isSendingChanged();
    void uploadProgressChanged();
    void movedTicketCountChanged();
    void showsClosedChanged();
    void draftChanged();
    void notificationStatusChanged();
    void timeframeChanged();
    void currentOwnerChanged();
    void draftOwnerChanged();
    void copyingFilesChanged();
    void draftTicketIDChanged();
    void registeredGuestChanged();
    void notificationTokenChanged();
    void notificationBindingChanged();
    void stateOperationChanged();
    void canSendChanged();

private:
    explicit SupportModel(Parameters& parameters);

    void setTickets(std::vector<OrreryCore::SupportTicket> tickets);
    void setIsLoading(bool loading);
    QCoro::Task<> forgetGuest(std::string guestToken);
    void setDetail(std::optional<OrreryCore::SupportDetail> detail);
    // The service's answer about a ticket (a new ticket, a reply, a close or reopen) becomes
    // the detail unless the sheet now presents another ticket's conversation (opened from a
    // reply notification while the answer was on its way), whose thread stays. True when shown.
    bool showAnswer(OrreryCore::SupportDetail answer);
    void setTicketError(std::optional<std::string> error);
    void setIsSending(bool sending);
    void showTicketFailure(const std::exception_ptr& error);
    // The draft a running send belongs to.
    struct SendDraft {
        std::string key;
        std::int64_t generation = 0;
    };
    void setUploadProgress(std::optional<std::string> progress);
    // The running send's stop token; a token that never stops outside a send.
    std::stop_token sendStop() const;
    // Throws a cancellation when the send was cancelled or another draft took its place.
    void checkSendDraft() const;
    // Changes the draft's file of this id and saves the draft.
    void changePendingFile(const std::string& fileID, const std::string& owner,
                           const std::function<void(SupportPendingFile&)>& change);
    QCoro::Task<bool> runSend();
    // clearDraft, leaving the copies to a caller that deletes them itself.
    void forgetDraft();
    void setNextCursor(std::optional<std::string> cursor);
    void setListError(std::optional<std::string> error);
    void setDraftError(std::optional<std::string> error);
    void setMovedTicketCount(std::optional<std::int64_t> count);
    void setNotificationStatus(SupportNotificationStatus status);
    void setCurrentOwner(std::string owner);
    void setDraftOwner(std::string owner);
    void setCopyingFiles(std::int64_t count);
    void setDraftTicketID(std::optional<std::string> ticketID);
    void setRegisteredGuest(std::optional<std::string> token);
    void setNotificationToken(std::optional<NotificationToken> token);
    void setNotificationBinding(std::optional<NotificationBinding> binding);
    // Shows the failure in the list's error line unless it is a cancellation.
    void showListFailure(const std::exception_ptr& error);
    void showDraftFailure(const std::exception_ptr& error);
    void removeCopy(const std::string& owner, const std::string& id) const;
    QCoro::Task<> addFile(std::filesystem::path location, OrreryCore::SupportCapabilities capabilities,
                          std::vector<SupportPendingFile> files);
    QCoro::Task<> runNotificationRequest(bool afterSend);

    std::vector<OrreryCore::SupportTicket> tickets_;
    std::optional<OrreryCore::SupportDetail> detail_;
    std::optional<SupportPresentation> presented_;
    std::optional<OrreryCore::SupportCapabilities> capabilities_;
    std::optional<std::string> nextCursor_;
    std::optional<std::string> listError_;
    std::optional<std::string> ticketError_;
    std::optional<std::string> draftError_;
    bool isLoading_ = false;
    bool isSending_ = false;
    std::optional<std::string> uploadProgress_;
    std::optional<std::int64_t> movedTicketCount_;
    bool showsClosed_ = false;
    SupportDraft draft_;
    SupportNotificationStatus notificationStatus_ = SupportNotificationStatus::notSetUp;
    OrreryDiagnostics::LogTimeframe timeframe_ = OrreryDiagnostics::LogTimeframe::lastHour;
    std::shared_ptr<DiagnosticSupportModel> diagnostics_;
    std::shared_ptr<SupportContext> context_;
    std::shared_ptr<SupportGuestStore> guestStore_;
    std::shared_ptr<OrreryCore::UserDefaults> defaults_;
    std::filesystem::path filesRoot_;
    std::shared_ptr<OrreryCore::FileSystem> files_;
    std::string currentOwner_;
    std::string draftOwner_;
    std::int64_t draftGeneration_ = 0;
    // The generation of the draft load that waits for the owner key (0 for none), and what
    // was typed while it waited.
    std::int64_t loadingDraft_ = 0;
    std::optional<std::string> typedSubject_;
    std::optional<std::string> typedBody_;
    std::int64_t copyingFiles_ = 0;
    // The running send's stop source; none while no send runs.
    std::optional<std::stop_source> sending_;
    std::optional<std::string> draftTicketID_;
    std::optional<std::string> registeredGuest_;
    RequestPermission requestNotificationPermission_;
    RegisterForRemoteNotifications registerForRemoteNotifications_;
    std::shared_ptr<SupportNotificationSettings> notificationSettings_;
    std::optional<NotificationToken> notificationToken_;
    std::optional<NotificationBinding> notificationBinding_;
    // How many prompts after a send were started; each runs to its end on its own.
    std::int64_t notificationRequestsAfterSend_ = 0;
    std::optional<StateOperation> stateOperation_;
    std::optional<SendDraft> sendDraft_;
    // The diagnostic log store of the archives; none while no diagnostics are offered.
    std::shared_ptr<OrreryCore::DiagnosticLogStore> logStore_;
    std::int64_t listGeneration_ = 0;
    std::int64_t ticketGeneration_ = 0;
    // The sequence each ticket of the current owner was marked read through in this run.
    std::map<std::string, std::int64_t> readThrough_;
    OrreryCore::OrreryLogger logger_{"support"};
};

}  // namespace OrreryAccount
