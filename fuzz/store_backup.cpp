// Arbitrary bytes as a recovery archive, read the way the store's opening reads its commit
// sequence (from a start of the text, then the whole) and the way recovery reads one: the
// header probe, then format 3 through its checks with a small size bound, or format 2
// through its checksum. An error or the rows, never a crash, a hang or a large allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/BinaryPropertyList.h"
#include "RacerStorage/Store/Lzfse.h"
#include "RacerStorage/Store/StoreBackup.h"

using namespace RacerStorage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The whole text always gives an answer.
    if (!StoreBackupArchive::probeSequence(text, true).decided) __builtin_trap();
    (void)StoreBackupArchive::probeSequence(text.substr(0, size / 2), false);
    try {
        const auto header = Json::decodeText<StoreBackupHeader>(text);
        if (header.format == 3) {
            const auto backup = Json::decodeText<StoreBackupV3>(text);
            const auto rows = backup.entries(1 << 16);
            // Accepted rows build an archive that reads back to them.
            if (StoreBackupArchive::build(rows, backup.scope).entries(1 << 20) != rows) __builtin_trap();
        } else if (header.format == 2) {
            (void)Json::decodeText<StoreBackupV2>(text).checksumMatches();
        }
    } catch (const Json::DecodeError&) {
    } catch (const StorageError&) {
    } catch (const Lz4Error&) {
    } catch (const LzfseError&) {
    } catch (const PropertyListError&) {
    }
    return 0;
}
