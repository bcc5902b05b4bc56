// A stored support draft from arbitrary bytes: it reads or is refused, never a crash; every
// file it keeps lies in its own copy folder under the owner's folder, and a kept draft
// writes back to text that reads as the same draft.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

#include "OrreryAccount/SupportModel/SupportRecords.h"

namespace {

using namespace OrreryAccount;

const std::string owner(64, 'a');

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto draft = SupportDraftText::decode(text, owner);
    if (!draft) return 0;
    const std::filesystem::path root = "/drafts";
    for (const SupportPendingFile& file : draft->files) {
        if (!SupportDraftFiles::isSafeLocalPath(file, owner)) __builtin_trap();
        const std::filesystem::path copy = SupportDraftFiles::copyPath(root, owner, file);
        const std::filesystem::path expected = root / owner / file.id / file.name;
        if (copy != expected || copy.lexically_normal() != copy) __builtin_trap();
        auto part = copy.begin();
        for (const char* step : {"/", "drafts"}) {
            if (part == copy.end() || *part != step) __builtin_trap();
            ++part;
        }
        if (std::distance(copy.begin(), copy.end()) != 5) __builtin_trap();
    }
    const auto again = SupportDraftText::decode(SupportDraftText::encode(*draft), owner);
    if (!again || !(*again == *draft)) __builtin_trap();
    return 0;
}
