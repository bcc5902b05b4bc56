#pragma once
// Who is signed in to the family's sync account, as the sync controller asks it: the
// account's key when an account can be used, else why not. The provider lives on the main
// thread; `status()` never fails, every failure is folded into a case.

#include <functional>
#include <string>
#include <variant>

#include <qcoro/qcorotask.h>

namespace RacerStorage {

namespace CloudAccountStatusCase {

// Signed in; the key is unique to the account on its server.
struct Available {
    std::string accountKey;
    friend bool operator==(const Available&, const Available&) = default;
};
// No server saved, no password kept, or the server no longer knows the user.
struct NoAccount {
    friend bool operator==(const NoAccount&, const NoAccount&) = default;
};
// The user's database is refused or missing.
struct Restricted {
    friend bool operator==(const Restricted&, const Restricted&) = default;
};
// The keyring, the network or the server cannot tell right now.
struct TemporarilyUnavailable {
    friend bool operator==(const TemporarilyUnavailable&, const TemporarilyUnavailable&) = default;
};

}  // namespace CloudAccountStatusCase

using CloudAccountStatus = std::variant<CloudAccountStatusCase::Available, CloudAccountStatusCase::NoAccount,
                                        CloudAccountStatusCase::Restricted, CloudAccountStatusCase::TemporarilyUnavailable>;

class CloudAccountProvider {
public:
    virtual ~CloudAccountProvider() = default;

    virtual QCoro::Task<CloudAccountStatus> status() = 0;
    // Called on the main thread after every change of the account; none: nobody listens.
    std::function<void()> onChange;
};

}  // namespace RacerStorage
