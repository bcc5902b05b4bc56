#include "RavuzUzov/Catalogue/CatalogueLoader.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {
namespace {

namespace fs = std::filesystem;

// What the loader reports for a resource that does not decode: the decoder's own text.
template <class T>
GameRuleError decodeFailure(const std::string& text) {
    try {
        (void)Json::decodeText<T>(text);
    } catch (const Json::DecodeError& error) {
        return GameRuleError::invalid(error.what());
    }
    ADD_FAILURE() << "decodes: " << text;
    return GameRuleError::invalid("");
}

// A resource folder of its own per test, holding a bundle filled from the fixture catalogue.
class CatalogueLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("catalogue-loader-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Into the resource folder.
    void writeResource(const std::string& relative, const std::string& text) {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Into the bundle.
    void write(const std::string& relative, const std::string& text) {
        writeResource(std::string(ResourceBundle::folderName) + "/" + relative, text);
    }
    void writeContent(const std::string& name, const Json::Value& value) { write(name, Json::dump(value)); }
    void writeFixture() {
        writeContent("game-content-v1.json", Fixture::contentJson());
        writeContent("asset-inventory-v1.json", Fixture::inventoryJson());
    }
    ResourceBundle bundle() const { return ResourceBundle(root_ / ResourceBundle::folderName); }

    template <class Error>
    void expectLoadFails(std::int64_t version, const Error& expected) {
        try {
            loadBundledContent(version, bundle());
            ADD_FAILURE() << "expected " << expected.description();
        } catch (const Error& error) {
            EXPECT_EQ(error, expected) << error.description();
        }
    }

    fs::path root_;
};

TEST_F(CatalogueLoaderTest, LoadsTheFixtureAndDropsPlannedAssets) {
    writeFixture();
    EXPECT_EQ(loadBundledContent(1, bundle()), Fixture::content());
    EXPECT_EQ(bundledAssetInventory(bundle()), Fixture::inventory());
}

TEST_F(CatalogueLoaderTest, VersionsOutsideOneAndTwoTouchNoFile) {
    for (const std::int64_t version : {0, 3, -1}) {
        const auto expected = GameRuleError::invalid("Missing bundled content.");
        EXPECT_THROW(loadBundledContent(version, ResourceBundle("/nonexistent/folder")), GameRuleError);
        try {
            loadBundledContent(version);  // the core bundle is not even looked for
            ADD_FAILURE();
        } catch (const GameRuleError& error) {
            EXPECT_EQ(error, expected);
        }
    }
}

TEST_F(CatalogueLoaderTest, FailuresOfTheLoadingSteps) {
    const auto missingContent = GameRuleError::invalid("Missing bundled content.");
    expectLoadFails(1, missingContent);
    expectLoadFails(2, missingContent);

    // The wrong content version is found before the inventory is looked for.
    writeContent("game-content-v2.json", Fixture::contentJson());
    expectLoadFails(2, GameRuleError::invalid("Bundled content has the wrong version."));

    writeContent("game-content-v1.json", Fixture::contentJson());
    expectLoadFails(1, GameRuleError::invalid("Missing asset inventory."));

    // A file that does not decode is the loader's error too, with the decoder's text.
    const std::string cutInventory = "{\"version\":1,\"assets\":[";
    write("asset-inventory-v1.json", cutInventory);
    expectLoadFails(1, decodeFailure<AssetInventory>(cutInventory));
    const std::string versionless = "{\"versions\":{}}";
    write("game-content-v1.json", versionless);
    expectLoadFails(1, decodeFailure<GameContent>(versionless));
}

TEST_F(CatalogueLoaderTest, ValidationErrorsAreJoinedInOrder) {
    auto content = Fixture::contentJson();
    content["events"][11]["rivalID"] = "nobody";
    content["exhibitionEventIDs"][0] = "event-01";
    content["anotherTopLevelKey"] = {1, 2, 3};
    writeContent("game-content-v1.json", content);
    writeContent("asset-inventory-v1.json", Fixture::inventoryJson());
    expectLoadFails(1, GameRuleError::invalid("Event event-12 references an unknown rival.\n"
                                              "Exhibitions must rotate four fixed tier-three events."));
}

TEST_F(CatalogueLoaderTest, ExtraTopLevelKeyIsIgnored) {
    auto content = Fixture::contentJson();
    content["futureTables"] = {{"x", 1}};
    writeContent("game-content-v1.json", content);
    writeContent("asset-inventory-v1.json", Fixture::inventoryJson());
    EXPECT_EQ(loadBundledContent(1, bundle()), Fixture::content());
}

TEST_F(CatalogueLoaderTest, VersionTwoWithoutDepthTablesFailsValidation) {
    auto content = Fixture::contentJson();
    content["versions"]["content"] = 2;
    content["versions"]["schema"] = 2;
    content["versions"]["simulation"] = 2;
    writeContent("game-content-v2.json", content);
    writeContent("asset-inventory-v1.json", Fixture::inventoryJson());
    expectLoadFails(2, GameRuleError::invalid("Content version 2, and only version 2, carries the depth tables."));
}

// The files of an available asset are looked for where the game reads them: in the
// resource folder that holds the bundle (installed whole), not inside the bundle.
TEST_F(CatalogueLoaderTest, AvailableAssetsAreCheckedInTheResourceFolder) {
    auto inventory = Fixture::inventoryJson();
    inventory["assets"][0]["status"] = "available";
    inventory["assets"][0]["paths"] = {"Art/space/logo.png", "Art/space/logo@2x.png"};
    writeContent("game-content-v1.json", Fixture::contentJson());
    writeContent("asset-inventory-v1.json", inventory);

    expectLoadFails(1, GameRuleError::invalid("Available asset space-logo has a missing file."));
    writeResource("Art/space/logo.png", "png");
    write("Art/space/logo@2x.png", "png");  // inside the bundle: not where the game reads art
    expectLoadFails(1, GameRuleError::invalid("Available asset space-logo has a missing file."));
    writeResource("Art/space/logo@2x.png", "png");
    EXPECT_NO_THROW(loadBundledContent(1, bundle()));

    // A path that leaves the resource folder is never looked up, even when the file is there.
    writeResource("inside/x.png", "png");
    inventory["assets"][0]["paths"] = {"inside/../inside/x.png"};
    writeContent("asset-inventory-v1.json", inventory);
    expectLoadFails(1, GameRuleError::invalid("Asset space-logo has invalid ownership or paths.\n"
                                              "Available asset space-logo has a missing file."));
    EXPECT_EQ(bundle().resourceFolder(), root_);
    EXPECT_FALSE(bundle().containsResourceFile("/etc/hostname"));
    EXPECT_FALSE(bundle().containsResourceFile("inside"));  // a folder is not a file
    EXPECT_FALSE(bundle().containsResourceFile("../" + root_.filename().string() + "/inside/x.png"));
    EXPECT_TRUE(bundle().containsResourceFile("inside/x.png"));
}

// The installed layout: the resource folder holds the bundle and the art beside it. The
// shipped catalogue with one of its assets marked available loads once that asset's files
// are in place, so marking an asset available cannot stop an installed game that has them.
TEST_F(CatalogueLoaderTest, AnAvailableAssetLoadsFromTheInstalledLayout) {
    const ResourceBundle& shipped = coreResourceBundle();
    auto inventory = Json::parse(readWholeFile(*shipped.resource("asset-inventory-v1", "json")));
    std::vector<std::string> paths;
    for (auto& asset : inventory["assets"]) {
        if (asset["id"] == "street-zero-portraits") {
            asset["status"] = "available";
            for (const auto& path : asset["paths"]) paths.push_back(path.get<std::string>());
        }
    }
    ASSERT_EQ(paths.size(), 3u);
    write("game-content-v2.json", readWholeFile(*shipped.resource("game-content-v2", "json")));
    writeContent("asset-inventory-v1.json", inventory);

    expectLoadFails(2, GameRuleError::invalid("Available asset street-zero-portraits has a missing file."));
    for (const auto& path : paths) writeResource(path, "png");
    EXPECT_NO_THROW(loadBundledContent(2, bundle()));
}

TEST(CoreResourceBundle, ShippedCatalogueLoadsFromTheBundleBesideTheExecutable) {
    const GameContent content = loadCurrentContent();
    EXPECT_EQ(content.versions.content, 2);
    EXPECT_TRUE(content.depth.has_value());
    EXPECT_FALSE(bundledAssetInventory(coreResourceBundle()).assets.empty());
}

// A test executable from the tree has the bundle copied beside it: that copy is the one
// found, never an installed one.
TEST(CoreResourceBundle, IsFoundBesideTheExecutable) {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    ASSERT_FALSE(error);
    const auto candidates = coreResourceBundleCandidates();
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front(), executable.parent_path());
    const ResourceBundle& bundle = coreResourceBundle();
    EXPECT_EQ(bundle.directory(), executable.parent_path() / "VazidUdo_RavuzUzov.bundle");
    EXPECT_EQ(&coreResourceBundle(), &bundle);  // located once, then kept
}

// The first folder that holds a bundle wins; a file of the bundle's name is no bundle.
TEST_F(CatalogueLoaderTest, TheFirstFolderHoldingABundleIsTheOneFound) {
    for (const char* name : {"first", "second", "third"}) fs::create_directories(root_ / name);
    fs::create_directories(root_ / "second" / ResourceBundle::folderName);
    fs::create_directories(root_ / "third" / ResourceBundle::folderName);
    std::ofstream(root_ / "first" / ResourceBundle::folderName) << "not a folder";
    const struct {
        std::vector<std::string> folders;
        std::optional<std::string> found;
    } cases[] = {
        {{"first", "second", "third"}, "second"},
        {{"third", "second"}, "third"},
        {{"missing", "third"}, "third"},
        {{"first", "missing"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::vector<fs::path> folders;
        for (const auto& name : c.folders) folders.push_back(root_ / name);
        const auto bundle = findResourceBundle(folders);
        ASSERT_EQ(bundle.has_value(), c.found.has_value()) << testing::PrintToString(c.folders);
        if (bundle) {
            EXPECT_EQ(bundle->directory(), root_ / *c.found / ResourceBundle::folderName);
        }
    }
}

}  // namespace
}  // namespace RavuzUzov
