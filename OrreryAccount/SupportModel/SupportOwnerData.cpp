// The guest's tickets moving to the account, and what is forgotten when an owner's data goes.
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/SupportServiceError.h"
#include "OrreryDevice/CredentialWork.h"
#include "RavuzUzov/Base/Uuid.h"

namespace OrreryAccount {

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Stops the program unless the setting is an https address with a host and without user, query or
// fragment. A wrong setting thus shows at first use, not as a broken link later.
OrreryCore::Url website(std::string_view settingKey) {
    const std::string text = OrreryCore::ApplicationBundle::requiredSetting(settingKey);
    const auto url = OrreryCore::Url::parse(text);
    // The test of `url` comes first, so text that does not parse ends the expression before
    // anything is dereferenced.
    const bool usable = url && url->scheme() == "https" && url->host() && !url->host()->empty() && !url->user() &&
                        !url->query() && !url->fragment();
    if (!usable) {
        // A string_view need not end in a zero byte, so its length is passed as the precision,
        // which printf takes as an int.
        std::fprintf(stderr, "The setting \"%.*s\" does not name a usable support website: %s\n",
                     static_cast<int>(settingKey.size()), settingKey.data(), text.c_str());
        std::abort();
    }
    return *url;
}

}  // namespace

OrreryCore::Url SupportModel::supportWebsiteURL(const OrreryCore::Url& baseURL) {
    // Both settings are read once, at the first call, whichever is needed. A bad staging setting
    // therefore stops the program even when the production site is asked for.
    static const OrreryCore::Url production = website("OrrerySupportWebsite");
    static const OrreryCore::Url staging = website("OrrerySupportStagingWebsite");
    const std::optional<std::string>& host = baseURL.host();
    // Matches "staging" anywhere in the host, so "api-staging" selects the staging site. An
    // address without a host gets the production one.
    return host && host->find("staging") != std::string::npos ? staging : production;
}

OrreryCore::Url SupportModel::supportWebsiteURL() const {
    return supportWebsiteURL(context_->supportClient().configuration().baseURL);
}

// The hash keeps the guest token itself out of the user defaults while giving each guest a marker
// of its own.
std::string SupportModel::claimMarkerKey(const std::string& guestToken) {
    return claimMarkerKeyStart + OrreryCore::OrreryToken::sha256Hex(guestToken);
}

// Loads the guest token, asks the service to move its tickets to the session's account, and
// forgets the guest once nothing is left to move. Any other failure keeps token and marker for
// another try.
QCoro::Task<> SupportModel::claimGuestTickets(std::string sessionToken) {
    auto self = shared_from_this();
    std::shared_ptr<SupportGuestStore> store = guestStore_;
    std::optional<std::string> guest;
    try {
        // The closure holds its own reference to the store, so the store outlives the work
        // whatever happens to the model's member.
        std::function<std::optional<std::string>()> load = [store] { return store->load(); };
        guest = co_await OrreryDevice::CredentialWork::shared().perform(std::move(load));
    } catch (...) {
        co_return;  // the next credential tries again
    }
    if (!guest) co_return;
    if (!OrreryCore::OrreryToken::isValid(*guest)) {
        // A token the service could never have issued tickets to.
        std::string forgotten = *guest;
        co_await forgetGuest(std::move(forgotten));
        co_return;
    }

    // Written before the request: a repeat after a lost answer names the same claim.
    const std::string markerKey = claimMarkerKey(*guest);
    // If the first try stored an id and its answer was lost, the next try reads that id and sends
    // it again. Only a guest without a marker gets a new one.
    const std::string operationID = lowerCase(defaults_->stringValue(markerKey).value_or(
        RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()).text()));
    defaults_->setString(markerKey, operationID);

    std::optional<std::int64_t> claimed;
    bool ended = false;
    try {
        const OrreryTransport::OrreryClient client = context_->supportClient();
        std::string token = *guest;
        std::string session = std::move(sessionToken);
        std::string operation = operationID;
        std::stop_token stop;
        claimed = co_await client.claimSupportTickets(std::move(token), std::move(session), std::move(operation),
                                                      std::move(stop));
    } catch (const OrreryCore::SupportServiceError& refusal) {
        // The tickets are gone, or another claim took them already: nothing is left to move.
        ended = refusal.status == 404 || refusal.status == 422 || refusal.reason == "guest_claimed";
    } catch (...) {
        // Kept, with its marker, for the next credential.
    }
    if (claimed) {
        // Three moved tickets set the count to 3. Zero sets nothing, yet still ends the claim,
        // since the service has answered.
        if (*claimed >= 1) setMovedTicketCount(*claimed);
        ended = true;
    }
    if (!ended) co_return;
    std::string forgotten = std::move(*guest);
    co_await forgetGuest(std::move(forgotten));
}

// Each step runs even if erasing the stored token fails. A guest's drafts and files lie under the
// hash of the token, so the token has to be passed in: the store no longer holds it by then.
QCoro::Task<> SupportModel::forgetGuest(std::string guestToken) {
    auto self = shared_from_this();
    std::shared_ptr<SupportGuestStore> store = guestStore_;
    try {
        std::function<void()> erase = [store] { store->save(std::nullopt); };
        co_await OrreryDevice::CredentialWork::shared().perform(std::move(erase));
    } catch (...) {
    }
    setRegisteredGuest(std::nullopt);
    defaults_->remove(claimMarkerKey(guestToken));
    eraseOwnerData(OrreryCore::OrreryToken::sha256Hex(guestToken));
}

QCoro::Task<> SupportModel::accountWillEnd(AccountModel::Ending ending) {
    auto self = shared_from_this();
    // While the account's credential still works.
    co_await prepareForAccountChange();
    // Only a deletion erases drafts and copied files; after any other ending they stay on this
    // device for the owner's return.
    if (ending == AccountModel::Ending::deletion) co_await eraseLocalData();
}

QCoro::Task<> SupportModel::eraseLocalData() {
    auto self = shared_from_this();
    std::string owner;
    // A signed-in account is named by the hash of its ID. Otherwise ownerKey() must supply the
    // name, and if it fails nothing is erased, since it is unknown whose data to remove.
    if (const std::optional<std::string> accountID = context_->supportAccountID()) {
        owner = OrreryCore::OrreryToken::sha256Hex(*accountID);
    } else {
        try {
            owner = co_await ownerKey();
        } catch (...) {
            co_return;
        }
    }
    eraseOwnerData(owner);
}

void SupportModel::eraseOwnerData(const std::string& owner) {
    // The owner becomes a folder name below. An empty one would make remove_all take the whole
    // drafts folder, and ".." its parent.
    if (!SupportDraftFiles::isPlainName(owner)) return;
    // The draft in memory is cleared only when it belongs to this owner; another owner's open
    // draft stays untouched.
    if (draftOwner_ == owner) {
        // Copies still running for this draft are dropped when they finish.
        setDraftOwner({});
        ++draftGeneration_;
        setDraft(SupportDraft());
    }
    const std::string prefix = draftKeyPrefix(owner);
    // Goes by prefix, so all of the owner's stored drafts are removed, not just the open one.
    for (const std::string& key : defaults_->keys()) {
        if (key.starts_with(prefix)) defaults_->remove(key);
    }
    std::error_code ignored;
    // The error_code form does not throw on a file system error, and a folder that does not exist
    // is no error.
    std::filesystem::remove_all(filesRoot_ / owner, ignored);
}

}  // namespace OrreryAccount
