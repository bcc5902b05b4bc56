// Back-end records (account, check-in, service status and snapshot, promoted apps) and
// the browser sign-in checks, from arbitrary bytes. Whatever reads must write back to an
// equal record; whatever is refused must be refused with the decoder's or the service's
// own error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "OrreryCore/AccountModels.h"
#include "OrreryCore/AppleWebSignIn.h"
#include "OrreryCore/OrreryError.h"
#include "OrreryCore/OurApps.h"
#include "OrreryCore/PromotedApp.h"
#include "OrreryCore/ServiceStatus.h"
#include "OrreryCore/Url.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace OrreryCore;
using RavuzUzov::Json::DecodeError;
using RavuzUzov::Json::EncodeError;
using RavuzUzov::Json::Reader;
using RavuzUzov::Json::Value;

// The value is dropped, so reading is the whole test. Only DecodeError is caught; another
// exception would escape and count as a crash.
template <class T>
void readOnly(const Value& root) {
    try {
        (void)Reader(root).as<T>();
    } catch (const DecodeError&) {
    }
}

// The record goes to a JSON tree and is read straight from it, with no text in between. Equality
// is T's own operator, so T needs one, as well as an encoder.
template <class T>
void roundTrip(const Value& root) {
    try {
        const T value = Reader(root).as<T>();
        const Value written = RavuzUzov::Json::encode(value);
        if (!(Reader(written).as<T>() == value)) __builtin_trap();
    } catch (const DecodeError&) {
    } catch (const EncodeError&) {  // a snapshot time that is not finite
    }
}

void urlChecks(std::string_view text) {
    const auto url = Url::parse(text);
    if (url) {
        if (!(Url::parse(url->text()) == url)) __builtin_trap();
        // The item lists are compared, not the URL texts, so the rebuilt query may be spelled
        // differently. A rebuilt URL that has lost its query traps too, because an empty optional
        // never equals a filled one.
        if (const auto items = url->queryItems()) {
            const Url rebuilt = url->withQueryItems(*items);
            const auto reparsed = Url::parse(rebuilt.text());
            if (!reparsed || reparsed->queryItems() != items) __builtin_trap();
        }
        (void)url->pathComponents();
        (void)OurApps::appStoreProductID(*url);
        const Url attributed = OurApps::attributed(*url, "com.tindle.Sumvale.Kerbdash");
        if (!Url::parse(attributed.text())) __builtin_trap();
    }
    try {
        // No ticket is an accepted answer, but one that is returned must be 43 long. The only
        // OrreryError allowed out is invalidResponse.
        const auto ticket = AppleWebSignIn::parseCallback(text, "com.tindle.sumvale.kerbdash.auth", "state-1");
        if (ticket && ticket->size() != 43) __builtin_trap();
    } catch (const OrreryError& error) {
        if (!(error == OrreryError::invalidResponse())) __builtin_trap();
    }
    try {
        // The verdict is ignored; only the kind of error thrown matters here.
        AppleWebSignIn::isValidAuthorizationURL(text, "state-1", "nonce-1");
    } catch (const OrreryError& error) {
        if (!(error == OrreryError::invalidResponse())) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Runs before the JSON parse, which returns early on failure: a bare URL is not JSON and would
    // otherwise never get here.
    urlChecks(text);
    Value root;
    try {
        root = RavuzUzov::Json::parse(text);
    } catch (const DecodeError&) {
        return 0;
    }
    // Each call reads the same root and catches its own refusals, so one type turning the input
    // down does not keep the next from trying it.
    roundTrip<DeviceDescription>(root);
    roundTrip<AccountSummary>(root);
    roundTrip<StoredAccount>(root);
    roundTrip<DiagnosticReceipt>(root);
    roundTrip<ServiceStatus>(root);
    roundTrip<ServiceSnapshot>(root);
    roundTrip<PromotedApp>(root);
    roundTrip<std::vector<PromotedApp>>(root);
    readOnly<CheckInResponse>(root);
    readOnly<AppleWebSignInResult>(root);
    try {
        // Decoded again because roundTrip keeps its value to itself. The actions are then built
        // for each listed platform and their titles asked for.
        const auto app = Reader(root).as<PromotedApp>();
        for (const auto platform : allAppPlatforms) {
            for (const auto& action : OurApps::actions(app, platform, "com.tindle.Sumvale.Kerbdash")) {
                (void)action.title();
            }
        }
    } catch (const DecodeError&) {
    }
    return 0;
}
