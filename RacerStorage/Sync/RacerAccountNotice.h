#pragma once
// What to tell the grown-up once the saves moved to another account scope.

#include <cstdint>
#include <variant>

namespace RacerStorage {

namespace RacerAccountNoticeCase {

// That many racers of this computer were taken into the account.
struct AdoptedLocalProfiles {
    std::int64_t count = 0;
    friend bool operator==(const AdoptedLocalProfiles&, const AdoptedLocalProfiles&) = default;
};
// Another account is signed in and its own saves are open; the earlier ones stay aside.
struct SwitchedAccount {
    friend bool operator==(const SwitchedAccount&, const SwitchedAccount&) = default;
};
// An account whose saves were already on this computer is back.
struct ReturnedToAccount {
    friend bool operator==(const ReturnedToAccount&, const ReturnedToAccount&) = default;
};

}  // namespace RacerAccountNoticeCase

using RacerAccountNotice = std::variant<RacerAccountNoticeCase::AdoptedLocalProfiles,
                                        RacerAccountNoticeCase::SwitchedAccount,
                                        RacerAccountNoticeCase::ReturnedToAccount>;

}  // namespace RacerStorage
