/*
 * Checks how accounts map to scopes and folders, how the marker file selects the active store
 * folder, and how the account ledger is read and saved. The fixture points one RacerCloudHome at a
 * folder inside a test folder, and the tests write marker, database and ledger files there as raw
 * text, so reading is checked apart from saving. Absent files give defaults, the main folder or an
 * empty ledger, while files that exist but make no sense must end in a recoveryRequired error.
 */
#include "RacerStorage/Store/RacerCloudHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Profile/StorageError.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using OrreryCore::Testing::TestFolder;
using StoreTests::errorKindOf;
using StoreTests::writeText;

struct RacerCloudHomeTest : ::testing::Test {
    // Declared before home, whose initializer takes its path from it, and so destroyed after it.
    TestFolder folder;
    RacerCloudHome home{folder / "LocalProfiles", "iCloud.example.racers", std::string(RacerCloudHome::cloudZoneName)};
};

TEST_F(RacerCloudHomeTest, scopesAndAccountFolderNamesComeFromTheKeyAlone) {
    EXPECT_EQ(home.localScope(), (CloudScope{"iCloud.example.racers", "local-device-v1", "LocalProfiles-v1"}));
    const std::string key(64, 'a');
    EXPECT_EQ(home.cloudScope(key), (CloudScope{"iCloud.example.racers", key, "RacerProfiles-v1"}));

    // The fixed text pins the derivation: the name is part of the path to an account's stores, so
    // a different result for the same key would point at another folder. "icloud-" and 20
    // characters make the 27 expected below.
    EXPECT_EQ(RacerCloudHome::accountDirectoryName(key), "icloud-e852a47115c5ae7effaf");
    EXPECT_EQ(RacerCloudHome::accountDirectoryName(std::string(64, 'b')).size(), 27u);
    EXPECT_NE(RacerCloudHome::accountDirectoryName(std::string(64, 'b')), RacerCloudHome::accountDirectoryName(key));
    EXPECT_EQ(home.accountFolder(std::nullopt), home.root);
    EXPECT_EQ(home.accountFolder("icloud-x"), home.root / "icloud-x");
}

TEST_F(RacerCloudHomeTest, theActiveStoreMarkerIsReadExactly) {
    const std::string lower = "recovered-0f8fad5b-d9cb-469f-a165-70867728950e";
    struct Case {
        std::optional<std::string> marker;
        std::optional<std::string> folder;  // none: recoveryRequired
    };
    // The marker is compared whole, without trimming: a trailing newline or a leading space
    // already needs recovery. An empty file differs from no file, which means main. The UUID is
    // accepted in either letter case, and the folder name keeps the case it was written in.
    const Case cases[] = {
        {std::nullopt, "main"},
        {"main", "main"},
        {"main\n", std::nullopt},
        {" main", std::nullopt},
        {"", std::nullopt},
        {lower, lower},
        {"recovered-0F8FAD5B-D9CB-469F-A165-70867728950E", "recovered-0F8FAD5B-D9CB-469F-A165-70867728950E"},
        {lower + "\n", std::nullopt},
        {"recovered-", std::nullopt},
        {"recovered-not-a-uuid", std::nullopt},
        {"../main", std::nullopt},
    };
    for (const std::optional<std::string>& account : {std::optional<std::string>{}, std::optional<std::string>{"icloud-1"}}) {
        const fs::path scopeFolder = home.accountFolder(account);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.marker.value_or("(no marker)"));
            // Clears what the case before left, so a case without a marker works at any position
            // in the table.
            fs::remove(scopeFolder / "active-store.txt");
            if (c.marker) writeText(scopeFolder / "active-store.txt", *c.marker);
            if (c.folder) {
                EXPECT_EQ(home.activeStoreFolder(account), scopeFolder / *c.folder);
            } else {
                EXPECT_EQ(errorKindOf([&] { home.activeStoreFolder(account); }), StorageError::Kind::recoveryRequired);
                // Where activeStoreFolder throws, hasStore answers false.
                EXPECT_FALSE(home.hasStore(account));
            }
        }
    }
}

TEST_F(RacerCloudHomeTest, hasStoreLooksForTheDatabaseInTheActiveFolder) {
    EXPECT_FALSE(home.hasStore(std::nullopt));
    writeText(home.root / "main" / "Racer.sqlite", "x");
    EXPECT_TRUE(home.hasStore(std::nullopt));
    // The database in main still exists, but the marker now selects a folder that holds none.
    writeText(home.root / "active-store.txt", "recovered-0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_FALSE(home.hasStore(std::nullopt));
    EXPECT_FALSE(home.hasStore("icloud-1"));
}

TEST_F(RacerCloudHomeTest, aMissingLedgerIsEmptyAndSavingItCreatesTheRoot) {
    EXPECT_EQ(home.readLedger(), RacerCloudHome::Ledger{});
    home.saveLedger({});
    std::ifstream in(home.ledgerPath());
    // Members without a value are left out of the text, not written as null.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"accounts":{}})");
    EXPECT_FALSE(fs::exists(home.root / "accounts.json.writing"));
}

TEST_F(RacerCloudHomeTest, theLedgerRoundTripsInSortedKeyOrder) {
    RacerCloudHome::Ledger ledger;
    ledger.current = "icloud-b";
    ledger.adoptedLocalInto = "icloud-a";
    ledger.adoptedAt = Timestamp{100.5};
    ledger.accounts["icloud-a"] = {std::string(64, 'a'), Timestamp{7}};
    ledger.accounts["icloud-b"] = {std::string(64, 'b'), Timestamp{8.25}};
    home.saveLedger(ledger);
    EXPECT_EQ(home.readLedger(), ledger);
    std::ifstream in(home.ledgerPath());
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // Position 0 makes this the start of the file. The two searches together show the sorted
    // order, accounts, adoptedAt, adoptedLocalInto, current, although the test set current first.
    EXPECT_EQ(text.find(R"({"accounts":{"icloud-a":{"accountKey":")"), 0u);
    EXPECT_NE(text.find(R"(},"adoptedAt":100.5,"adoptedLocalInto":"icloud-a","current":"icloud-b"})"), std::string::npos);

    // Optional members may be null.
    writeText(home.ledgerPath(), R"({"accounts":{},"current":null,"adoptedAt":null,"adoptedLocalInto":null})");
    EXPECT_EQ(home.readLedger(), RacerCloudHome::Ledger{});
}

TEST_F(RacerCloudHomeTest, aDamagedLedgerNeedsRecoveryAndIsNotReadAsEmpty) {
    // Beyond text that is not JSON, this covers well-formed JSON of the wrong shape: no accounts
    // member, accounts as an array, and an account lacking its key or its time, or with a time
    // that is text.
    const std::string damaged[] = {
        "",
        "not json",
        "[]",
        R"({"current":"icloud-a","adoptedLocalInto":"icloud-a"})",
        R"({"accounts":[]})",
        R"({"accounts":{"icloud-a":{"lastActive":1}}})",
        R"({"accounts":{"icloud-a":{"accountKey":"k"}}})",
        R"({"accounts":{"icloud-a":{"accountKey":"k","lastActive":"soon"}}})",
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        writeText(home.ledgerPath(), text);
        EXPECT_EQ(errorKindOf([&] { home.readLedger(); }), StorageError::Kind::recoveryRequired);
    }
    // Unreadable: a folder where the file should be.
    fs::remove(home.ledgerPath());
    // Something exists at the path, so this must not pass for the missing ledger that reads as
    // empty.
    fs::create_directories(home.ledgerPath());
    EXPECT_EQ(errorKindOf([&] { home.readLedger(); }), StorageError::Kind::recoveryRequired);
    // Saving cannot replace a folder: the error reaches the caller.
    EXPECT_ANY_THROW(home.saveLedger({}));
}

}  // namespace
}  // namespace RacerStorage
