// The support desk's answers and refusals from arbitrary bytes: every wire record either
// reads (and then writes back to an equal record, with no null member) or is refused by the
// decoder's own error; reading straight from the text gives the same record, or the same
// refusal (kind, path and text), as reading the parsed tree; a refusal body always gives an
// error with a sentence and a reason that passed its check. Never a crash.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrreryCore/SupportModels.h"
#include "OrreryCore/SupportServiceError.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace OrreryCore;
using RavuzUzov::Json::DecodeError;
using RavuzUzov::Json::Reader;
using RavuzUzov::Json::Value;

template <class T>
void roundTrip(const Value& root) {
    try {
        const T value = Reader(root).as<T>();
        const Value written = RavuzUzov::Json::encode(value);
        if (!(Reader(written).as<T>() == value)) __builtin_trap();
    } catch (const DecodeError&) {
    }
}

// The tree's refusal of the whole text, or none when it parses.
template <class T>
void sameAsTree(std::string_view text, const std::optional<DecodeError>& parseError, const Value& root) {
    std::optional<T> tree;
    std::string treeError;
    if (parseError) {
        treeError = parseError->what() + std::string("|") + parseError->path;
    } else {
        try {
            tree = Reader(root).as<T>();
        } catch (const DecodeError& error) {
            treeError = error.what() + std::string("|") + error.path;
        }
    }
    try {
        const T direct = decodeSupportText<T>(text);
        if (!tree || !(*tree == direct)) __builtin_trap();
    } catch (const DecodeError& error) {
        if (tree || treeError != error.what() + std::string("|") + error.path) __builtin_trap();
    }
}

void refusal(std::string_view body) {
    for (const std::int64_t status : {std::int64_t{400}, std::int64_t{409}, std::int64_t{503}}) {
        const auto error = SupportServiceError::fromRefusal(status, body, status == 409);
        if (error.description().empty()) __builtin_trap();
        if (error.reason) {
            if (error.reason->size() > 64) __builtin_trap();
            for (const char c : *error.reason) {
                if (!((c >= 'a' && c <= 'z') || c == '_')) __builtin_trap();
            }
        }
        (void)error.safeDescription();
        (void)error.ticketChanged();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    refusal(text);
    Value root;
    std::optional<DecodeError> parseError;
    try {
        root = RavuzUzov::Json::parse(text);
    } catch (const DecodeError& error) {
        parseError = error;
    }
    sameAsTree<SupportStatus>(text, parseError, root);
    sameAsTree<SupportTicket>(text, parseError, root);
    sameAsTree<SupportFile>(text, parseError, root);
    sameAsTree<SupportMessage>(text, parseError, root);
    sameAsTree<SupportNote>(text, parseError, root);
    sameAsTree<SupportDetail>(text, parseError, root);
    sameAsTree<SupportPage>(text, parseError, root);
    sameAsTree<SupportMessagePage>(text, parseError, root);
    sameAsTree<SupportCapabilities>(text, parseError, root);
    sameAsTree<SupportUpload>(text, parseError, root);
    if (parseError) return 0;
    roundTrip<SupportStatus>(root);
    roundTrip<SupportTicket>(root);
    roundTrip<SupportFile>(root);
    roundTrip<SupportMessage>(root);
    roundTrip<SupportNote>(root);
    roundTrip<SupportDetail>(root);
    roundTrip<SupportPage>(root);
    roundTrip<SupportMessagePage>(root);
    roundTrip<SupportCapabilities>(root);
    roundTrip<SupportUpload>(root);
    roundTrip<std::vector<SupportTicket>>(root);
    try {
        const auto detail = Reader(root).as<SupportDetail>();
        const auto ordered = detail.messagesNewestFirst();
        if (ordered.size() != detail.messages.size()) __builtin_trap();
        for (std::size_t i = 1; i < ordered.size(); ++i) {
            if (ordered[i - 1].get().sequence < ordered[i].get().sequence) __builtin_trap();
        }
        (void)detail.notesNewestFirst();
        for (const auto& message : detail.messages) {
            (void)message.authorLabel();
            for (const auto& file : message.attachments) (void)file.label();
        }
    } catch (const DecodeError&) {
    }
    return 0;
}
