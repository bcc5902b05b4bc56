// Writes the seed inputs of the fuzz targets that read stored bytes, taken from a real
// store: the scripted round of play on a fresh store in a temporary folder (fixed ids,
// time and randomness, so the same files come out every run), read back row by row.
//
//   racer_store_seed_corpus <corpus folder> [<test data folder>]
//       (the repository's fuzz/corpus and RacerStorage/tests/testdata)
//
// Each target gets one or two small files named "scripted-…": the store's rows as the
// loader's entry map, a "revision:" row, its LZFSE stream and property list, the racer's
// state (for both of the state's readers), a ledger shard, the "local:" entries, and the
// recovery archive in formats 3 and 2. Both of the state's readers also get the profile
// tests' full state ("full_state.json"), which sets every member.
// With a test data folder it plays on until the racer's race items are open and writes the
// archive of that store as "store/items-open.json": the durability tests' item round starts
// from a store recovered from it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/tests/Profile/FullState.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/Lzfse.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "RacerStorage/Store/StoreBackup.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStoreTestSupport.h"
#include "ScriptedPlay.h"

using namespace RacerStorage;
namespace fs = std::filesystem;

namespace {

using Rows = StoreLoader::EntryMap;

void write(const fs::path& file, std::span<const std::uint8_t> bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("could not write " + file.string());
    std::printf("%6zu %s\n", bytes.size(), file.c_str());
}

void write(const fs::path& file, const std::string& text) {
    write(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The loader target's input: per row a 1-byte key length, the key, a 2-byte little-endian
// data length and the data.
std::vector<std::uint8_t> entryMapInput(const Rows& rows) {
    std::vector<std::uint8_t> input;
    for (const auto& [key, data] : rows) {
        if (key.size() > 0xFF || data.size() > 0xFFFF) throw std::runtime_error("row too large for the input: " + key);
        input.push_back(static_cast<std::uint8_t>(key.size()));
        input.insert(input.end(), key.begin(), key.end());
        input.push_back(static_cast<std::uint8_t>(data.size() & 0xFF));
        input.push_back(static_cast<std::uint8_t>(data.size() >> 8));
        input.insert(input.end(), data.begin(), data.end());
    }
    return input;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> rowsWithPrefix(const Rows& rows, std::string_view prefix) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> found;
    for (const auto& [key, data] : rows) {
        if (key.starts_with(prefix)) found.emplace_back(key, data);
    }
    return found;
}

std::string textOf(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("could not read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> [<test data folder>]\n", argv[0]);
        return 2;
    }
    const fs::path corpus = argv[1];
    try {
        OrreryCore::Testing::TestFolder folder;
        StoreTests::StoreHarness harness;
        DurabilityTests::SeededRandom random(11);
        auto store = harness.open(folder.path() / "main", DurabilityTests::scriptOptions(harness.options(), random));
        DurabilityTests::ScriptedPlay play(*store);
        std::size_t played = 0;

        // Three moments of the round: the racer made and its first problem asked; a vehicle
        // bought, the practice input saved and the archive written (before any race); and
        // the end of the round, a race started and settled.
        const auto playTo = [&](std::size_t step) {
            while (played < step) play.run(played++);
        };
        playTo(2);
        const Rows early = store->allEntries();
        playTo(15);
        const Rows middle = store->allEntries();
        const std::string middleArchive = readFile(folder.path() / "main" / RacerStore::backupFileName);
        playTo(DurabilityTests::script().size());
        const Rows round = store->allEntries();

        write(corpus / "store_loader" / "scripted-first-problem", entryMapInput(early));
        write(corpus / "store_loader" / "scripted-before-race", entryMapInput(middle));

        const auto headEntry = [](const Rows& rows) { return rowsWithPrefix(rows, StoreKeys::revision).at(0).second; };
        const auto roundEntry = headEntry(round);
        write(corpus / "revision_entry" / "scripted-after-race", roundEntry);
        const auto middleEntry = headEntry(middle);
        const std::span<const std::uint8_t> stream(middleEntry.data() + 3, middleEntry.size() - 3);  // after "RR1"
        write(corpus / "lzfse_stream" / "scripted-revision.lzfse", stream);
        write(corpus / "binary_property_list" / "scripted-revision.bplist", Lzfse::decode(stream, revisionEntryListLimit));
        write(corpus / "profile_state" / "scripted-first-problem.json", textOf(decodeRevisionEntry(headEntry(early)).payload));
        write(corpus / "profile_state" / "scripted-before-race.json", textOf(decodeRevisionEntry(middleEntry).payload));
        write(corpus / "state_text" / "scripted-first-problem.json", textOf(decodeRevisionEntry(headEntry(early)).payload));
        write(corpus / "state_text" / "scripted-before-race.json", textOf(decodeRevisionEntry(middleEntry).payload));
        const std::string fullState = StorageCodec::encodeValue(ProfileTests::writerFixtures().full);
        write(corpus / "profile_state" / "full_state.json", fullState);
        write(corpus / "state_text" / "full_state.json", fullState);

        // The largest shard holds the most entries.
        auto shards = rowsWithPrefix(round, StoreKeys::ledger);
        if (shards.empty()) throw std::runtime_error("the round left no ledger");
        std::sort(shards.begin(), shards.end(), [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
        write(corpus / "ledger_shard" / "scripted-shard", shards.front().second);

        for (const auto& [key, data] : rowsWithPrefix(round, StoreKeys::local)) {
            write(corpus / "local_entries" / ("scripted-" + key.substr(StoreKeys::local.size()) + ".json"), data);
        }

        // The archive the store wrote before the race (format 3), and the young store's rows
        // as the writer of format 2 stored them.
        write(corpus / "store_backup" / "scripted-format-3", middleArchive);
        StoreBackupV2 old;
        old.scope = store->cloudScope();
        old.entries = early;
        old.checksum = sha256Hex(StoreBackupV2::checksummedText(old.entries));
        write(corpus / "store_backup" / "scripted-format-2", Json::encodeText(old));

        if (argc == 3) {
            play.playUntilItemsOpen();
            store->writeBackupAndWait();
            write(fs::path(argv[2]) / "store" / "items-open.json",
                  readFile(folder.path() / "main" / RacerStore::backupFileName));
        }

        store->close();
        harness.finishPasses();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
