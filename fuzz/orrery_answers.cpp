// The back end's answers as the client reads them, from arbitrary bytes: every answer type
// either gives a value or is refused as unreadable, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "OrreryTransport/AnswerModels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace OrreryTransport;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    (void)decodeAnswerBody<Empty>(body);
    (void)decodeAnswerBody<AppsBody>(body);
    (void)decodeAnswerBody<AppleStartResponse>(body);
    (void)decodeAnswerBody<OrreryCore::ServiceStatus>(body);
    (void)decodeAnswerBody<OrreryCore::CheckInResponse>(body);
    (void)decodeAnswerBody<OrreryCore::AccountSummary>(body);
    (void)decodeAnswerBody<OrreryCore::AppleWebSignInResult>(body);
    return 0;
}
