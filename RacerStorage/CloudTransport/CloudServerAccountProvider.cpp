#include "RacerStorage/CloudTransport/CloudServerAccountProvider.h"

#include <QPointer>

#include <utility>

#include "RacerStorage/Cloud/CloudValues.h"

namespace RacerStorage {

CloudServerAccountProvider::CloudServerAccountProvider(std::string containerID,
                                                       std::shared_ptr<CloudServerSettings> settings)
    : containerID_(std::move(containerID)), settings_(std::move(settings)) {
    // The connection ends with this object: a change after it is gone reaches nobody.
    QObject::connect(settings_.get(), &CloudServerSettings::passwordKept, this,
                     [this](const CloudServerEntry& entry, const QString& password) { passwordKept(entry, password); });
    QObject::connect(settings_.get(), &CloudServerSettings::changed, this, [this] { savedServerChanged(); });
}

void CloudServerAccountProvider::passwordKept(const CloudServerEntry& entry, const QString& password) {
    // The same server and user connected again keep their databases (a pass under way goes
    // on), but a changed password is theirs from the next request on, not from a restart.
    for (const Known& known : known_) {
        if (known.entry != entry) continue;
        if (const std::shared_ptr<CloudDatabase> database = known.database.lock()) database->setPassword(password);
    }
}

void CloudServerAccountProvider::savedServerChanged() {
    ++generation_;
    const std::optional<CloudServerEntry> saved = settings_->saved();
    // The same account saved again keeps its checked database, so a pass under way goes on with
    // it instead of finding no database and waiting for a new check.
    if (verified_ && saved != verified_->entry) verified_.reset();
    // Told before anything else happens, so a pass under way ends before the next account
    // is looked at. Hearing it may stop transports and start evaluations here.
    std::vector<Known> told = std::exchange(known_, {});
    for (const Known& known : told) {
        const std::shared_ptr<CloudDatabase> database = known.database.lock();
        if (!database) continue;
        CloudAccountChange change;
        if (!saved) {
            change.kind = CloudAccountChange::Kind::signOut;
        } else if (*saved != known.entry) {
            change.kind = CloudAccountChange::Kind::switchAccounts;
        } else {
            change.kind = CloudAccountChange::Kind::signIn;
            change.userRecordName = known.userRecordName;
            // Still this account's database: a later change is told to it too.
            known_.push_back(known);
        }
        database->accountChanged(change);
    }
    if (onChange) onChange();
}

CloudServerAccountProvider::~CloudServerAccountProvider() { *alive_ = false; }

QCoro::Task<CloudAccountStatus> CloudServerAccountProvider::status() {
    using namespace CloudAccountStatusCase;
    const std::shared_ptr<bool> alive = alive_;
    const std::optional<CloudServerEntry> entry = settings_->saved();
    if (!entry) co_return NoAccount{};
    const std::int64_t generation = generation_;
    const std::shared_ptr<CloudServerSettings> settings = settings_;
    const std::string containerID = containerID_;

    // Awaited tasks are made first, as named locals: GCC 12 destroys the temporaries of a
    // co_await expression too early.
    CloudServerEntry saved = *entry;
    QCoro::Task<CloudServerPassword> reading = settings->password(std::move(saved));
    const CloudServerPassword password = co_await std::move(reading);
    if (password.kind == CloudServerPassword::Kind::keyringUnavailable) co_return TemporarilyUnavailable{};
    if (password.kind == CloudServerPassword::Kind::missing) co_return NoAccount{};

    std::shared_ptr<CloudDatabase> database;
    std::optional<QString> user;
    bool readable = false;
    try {
        database = std::make_shared<CloudDatabase>(CloudServerAccount{
            QUrl(QString::fromStdString(entry->address)), QString::fromStdString(entry->user), password.password});
        QCoro::Task<std::optional<QString>> asking = database->signedInUser();
        user = co_await std::move(asking);
        if (user) {
            QCoro::Task<bool> reading = database->databaseReadable();
            readable = co_await std::move(reading);
        }
    } catch (const CloudServiceError&) {
        co_return TemporarilyUnavailable{};
    }
    if (!user) co_return NoAccount{};
    if (!readable) co_return Restricted{};

    // A change of the saved server while this status waited: the answer is for the old one,
    // and an account the grown-up just left must not be moved to (a first copy of the local
    // racers would go there for good). The change asked for another evaluation already.
    if (!*alive || generation_ != generation) co_return TemporarilyUnavailable{};
    const std::string key = accountKey(containerID, database->userRecordName(*user));
    verified_ = Verified{*entry, database};
    std::erase_if(known_, [](const Known& known) { return known.database.expired(); });
    known_.push_back(Known{*entry, database->userRecordName(*user), database});
    co_return Available{key};
}

std::shared_ptr<CloudDatabase> CloudServerAccountProvider::database(const std::string& containerID) const {
    if (containerID != containerID_ || !verified_) return nullptr;
    if (settings_->saved() != verified_->entry) return nullptr;
    return verified_->database;
}

CloudDatabaseSource CloudServerAccountProvider::databaseSource() {
    const QPointer<CloudServerAccountProvider> self(this);
    return [self](const std::string& containerID) -> std::shared_ptr<CloudDatabase> {
        return self ? self->database(containerID) : nullptr;
    };
}

}  // namespace RacerStorage
