#pragma once
// The "Account and access" page: the grown-up's shared account with the maker, as one card.
// What the card shows and allows is decided here from plain facts: the header row with its
// "Sign out", the account's notice, the availability line, the running operation, the
// "Sign in" button and its enabled rule, the "Cancel" of a running sign-in, and the sentence
// for account services that could not start. Every action that starts something checks the
// visit's grant first; a refusal is never shown.
//
// A sign-in in the browser may never come back (a closed tab cannot be seen from here), and
// while it waits no other account action can start. So while a sign-in runs the card shows the
// running operation with a "Cancel" that ends the browser's wait, signed in or not; the other
// operations show only while signed in.

#include <optional>
#include <string>

#include <QString>

namespace RacerUI {

// The account as the card reads it (the shell fills it from the account model).
struct AccountCardFacts {
    enum class Activity { idle, signingIn, signingOut, deleting };
    struct Notice {
        std::string title;
        std::string text;
        friend bool operator==(const Notice&, const Notice&) = default;
    };

    bool hasStoredAccount = false;
    bool isSignedIn = false;
    Activity activity = Activity::idle;
    bool isOnline = true;
    std::optional<Notice> notice;
    // The service status's `accountConfigured`; none before the service's first answer.
    std::optional<bool> accountConfigured;
    // The account model's client was distributed outside a store.
    bool isDirectDistribution = true;

    friend bool operator==(const AccountCardFacts&, const AccountCardFacts&) = default;
};

// How the "Sign in" button signs in. Only the browser exists on this desktop, so both run the
// browser flow; the kind is still decided as the channel says.
enum class SignInKind { browser, native };

struct AccountCardView {
    bool showsHeader = false;
    bool showsSignOut = false;
    bool signOutEnabled = false;
    std::optional<AccountCardFacts::Notice> notice{};
    QString availabilityText{};        // empty for none
    QString availabilityIdentifier{};  // "account.offline" or empty
    QString busyText{};                // empty while idle, and while signed out unless signing in
    bool showsCancelSignIn = false;    // "Cancel" beside the running sign-in
    bool showsSignIn = false;
    bool signInEnabled = false;
    SignInKind signInKind = SignInKind::browser;
    QString unavailableText{};  // empty unless account services could not start

    friend bool operator==(const AccountCardView&, const AccountCardView&) = default;
};

inline constexpr const char* accountServicesUnavailableText =
    "Account services could not start. Close the app and try again.";

// `account` is none without an account object; `grantAuthorizes` is the visit's grant
// authorising the whole app right now.
AccountCardView accountCardView(const std::optional<AccountCardFacts>& account, bool configurationFailed,
                                bool grantAuthorizes);

}  // namespace RacerUI
