#pragma once
// Which account operation runs: the account card shows it, and a running sign-in keeps the
// grown-ups visit open while its browser has the focus.

namespace RacerUI {

enum class AccountActivity { idle, signingIn, signingOut, deleting };

}  // namespace RacerUI
