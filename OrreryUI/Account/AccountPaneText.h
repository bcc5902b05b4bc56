#pragma once
// The fixed sentences of the shared account pane about the optional account and the support
// service, shown as they stand (never looked up as keys). The account section, the deletion
// question and the support section take them from here, and a host's own account pane may
// show the same sentences.

#include <string>
#include <string_view>

namespace OrreryUI::AccountPaneText {

inline constexpr std::string_view signInOptional = "Sign-in is optional.";
inline constexpr std::string_view sessionExpired = "Sign in again to use account services.";
inline constexpr std::string_view appleSignInUnavailable = "Apple sign-in is not available for this build yet.";
inline constexpr std::string_view supportUploadsUnavailable =
    "Support uploads are unavailable. You can still export logs.";
inline constexpr std::string_view deletionExplanation =
    "This removes your account and signs out your devices. Support submissions remain until their retention "
    "period ends.";

// With an account stored on this device the saved-account sentence, whatever the hint;
// otherwise "Offline. " followed by the host's hint unchanged (nothing trimmed or added).
std::string offline(bool hasSavedAccount, std::string_view hint);

}  // namespace OrreryUI::AccountPaneText
