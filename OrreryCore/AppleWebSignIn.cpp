/*
 * Checks the address that starts a browser sign-in and the callback that ends it. The text
 * overloads parse first and hand over to the Url overloads, which test scheme, host and path, then
 * the shared rules in checkedItems, and last the values of single query items. A broken rule
 * leaves through refuse, so code after a test may rely on it having passed.
 */
#include "OrreryCore/AppleWebSignIn.h"

#include <algorithm>
#include <set>
#include <vector>

#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/OrreryError.h"

namespace OrreryCore::AppleWebSignIn {

namespace {

using Items = std::vector<Url::QueryItem>;

// Marked noreturn because callers dereference optionals and pointers right after a guarded call to
// it.
[[noreturn]] void refuse() { throw OrreryError::invalidResponse(); }

// Folds ASCII letters only, so the result does not depend on the process locale.
std::string lowercased(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Rules shared by both checks, after scheme, host and path: no user, password, port or
// fragment, and a query of at least one item with no repeated name.
Items checkedItems(const Url& url) {
    if (url.user() || url.password()) refuse();
    if (url.port()) refuse();
    if (url.fragment()) refuse();
    auto items = url.queryItems();
    if (!items || items->empty()) refuse();
    // The views point into the names held by `items`, which must not change while the set is in
    // use. As "state=a&state=b" is refused here, the first item firstItem finds is also the only
    // one of that name.
    std::set<std::string_view> names;
    for (const auto& item : *items) {
        if (!names.insert(item.name).second) refuse();
    }
    return std::move(*items);
}

// The pointer refers into `items` and is valid only as long as that vector lives unchanged.
const Url::QueryItem* firstItem(const Items& items, std::string_view name) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
    return it == items.end() ? nullptr : &*it;
}

void requireValue(const Items& items, std::string_view name, std::string_view expected) {
    const auto* item = firstItem(items, name);
    if (item == nullptr || !item->value || *item->value != expected) refuse();
}

bool isTicket(std::string_view text) {
    // 32 bytes in URL-safe Base64; one byte per character, so bytes and characters agree.
    if (text.size() != 43) return false;
    // 32 bytes are 256 bits; at 6 bits a character that takes 43 characters without padding, so
    // "=" is not accepted.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

Url parsed(std::string_view text) {
    auto url = Url::parse(text);
    if (!url) refuse();
    return std::move(*url);
}

}  // namespace

// Read once and kept. A missing or empty setting stops the process in requiredSetting rather than
// throwing.
const std::string& authorizationHost() {
    static const std::string host = ApplicationBundle::requiredSetting("OrreryAppleSignInHost");
    return host;
}

// Returns nothing despite its name: coming back without an exception is the acceptance.
void isValidAuthorizationURL(const Url& url, std::string_view expectedState, std::string_view expectedNonce) {
    if (url.scheme() != "https") refuse();
    if (!url.host() || *url.host() != authorizationHost()) refuse();
    if (url.decodedPath() != "/auth/authorize") refuse();
    const Items items = checkedItems(url);
    requireValue(items, "state", expectedState);
    requireValue(items, "nonce", expectedNonce);
}

void isValidAuthorizationURL(std::string_view url, std::string_view expectedState, std::string_view expectedNonce) {
    isValidAuthorizationURL(parsed(url), expectedState, expectedNonce);
}

std::optional<std::string> parseCallback(const Url& url, std::string_view callbackScheme, std::string_view expectedState) {
    // URL schemes ignore case, so both sides are folded before they are compared.
    if (lowercased(url.scheme()) != lowercased(callbackScheme)) refuse();
    if (!url.host() || *url.host() != "callback") refuse();
    if (!url.path().empty()) refuse();
    const Items items = checkedItems(url);
    // The state first: a cancellation of some other sign-in is refused, not obeyed.
    requireValue(items, "state", expectedState);
    // Looked at before the ticket, so a cancellation wins even if a ticket is present. An empty
    // result therefore means cancelled and nothing else; other error values throw.
    if (const auto* error = firstItem(items, "error"); error != nullptr && error->value) {
        if (*error->value == "cancelled") return std::nullopt;
        refuse();
    }
    const auto* ticket = firstItem(items, "ticket");
    if (ticket == nullptr || !ticket->value || !isTicket(*ticket->value)) refuse();
    return *ticket->value;
}

std::optional<std::string> parseCallback(std::string_view url, std::string_view callbackScheme,
                                         std::string_view expectedState) {
    return parseCallback(parsed(url), callbackScheme, expectedState);
}

}  // namespace OrreryCore::AppleWebSignIn
