#pragma once
// The two checks around Sign in with Apple in the browser: the authorization address
// the back end hands out is opened only when it is Apple's and carries this sign-in's
// state and nonce digest, and a callback is accepted only when it carries this sign-in's
// state. Every refusal is the same OrreryError::invalidResponse: the caller learns that
// the address was refused, never which rule refused it.

#include <optional>
#include <string>
#include <string_view>

#include "OrreryCore/Url.h"

namespace OrreryCore::AppleWebSignIn {

// Throws OrreryError::invalidResponse unless the address is Apple's authorization page
// ("https", the configured sign-in host, "/auth/authorize") with no user, port or
// fragment, unique query names, and exactly this state and nonce digest.
void isValidAuthorizationURL(const Url& url, std::string_view expectedState, std::string_view expectedNonce);
void isValidAuthorizationURL(std::string_view url, std::string_view expectedState, std::string_view expectedNonce);

// The ticket of a callback "<scheme>://callback?state=…&ticket=…", or none when the user
// cancelled ("error=cancelled"). Throws OrreryError::invalidResponse for anything else.
std::optional<std::string> parseCallback(const Url& url, std::string_view callbackScheme, std::string_view expectedState);
std::optional<std::string> parseCallback(std::string_view url, std::string_view callbackScheme,
                                         std::string_view expectedState);

// The host of Apple's web authorization service, from the application's settings.
const std::string& authorizationHost();

}  // namespace OrreryCore::AppleWebSignIn
