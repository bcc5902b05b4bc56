// This install's device identity: its label, its device text read back, and its file.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Store/DeviceIdentityFile.h"
#include "RavuzUzov/Base/RandomSource.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using OrreryCore::Testing::readFile;
using OrreryCore::Testing::writeFile;
using RavuzUzov::Uuid;

// Follows an install's identity through its three forms: a cleaned-up label, the text that joins
// id and label with a bar, and a file holding the id alone. Cleaning turns bars in a label into
// spaces, which is what lets the text be split again at its first bar. The file tests give
// loadDeviceIdentity a folder and check what it reads, writes or replaces there; the label comes
// from the caller on each load.
const Uuid installID = *Uuid::parse("6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81");
const std::string installText = "6F1C2A34-8B7D-4E21-9C3A-2B4D5E6F7A81";

TEST(DeviceIdentityLabel, IsNormalised) {
    const std::string seventy(70, 'a');
    const std::string spaceAt60 = std::string(59, 'a') + " " + "bcd";
    // A family of four as one cluster: it is kept or cut whole.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    // A bar becomes a space and runs of spaces are kept; the ends are trimmed, Unicode spaces
    // included, and a label with nothing left becomes Device. Trimming comes before the cut at 60,
    // which is why spaceAt60 keeps its final space. The cut counts visible characters: the family
    // is seven code points but one character, so 59 letters and the family make exactly 60.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Green | Blue", "Green   Blue"},
        {" \n Linux \n", "Linux"},
        {"\u00A0Linux\u2003", "Linux"},
        {"", "Device"},
        {" | || ", "Device"},
        {seventy, std::string(60, 'a')},
        {spaceAt60, std::string(59, 'a') + " "},
        {std::string(59, 'a') + family + "b", std::string(59, 'a') + family},
        {std::string(60, 'a') + family, std::string(60, 'a')},
    };
    for (const auto& [label, expected] : cases) {
        EXPECT_EQ(RacerDeviceIdentity::normalizedLabel(label), expected) << label;
        EXPECT_EQ(RacerDeviceIdentity(installID, label).label(), expected) << label;
    }
}

TEST(DeviceIdentityText, RoundTripsAndReadsAnyText) {
    const RacerDeviceIdentity mine(installID, "Linux");
    EXPECT_EQ(mine.deviceText(), installText + "|Linux");
    EXPECT_EQ(RacerDeviceIdentity(mine.deviceText()), mine);
    const RacerDeviceIdentity bare(std::nullopt, "Linux");
    EXPECT_EQ(bare.deviceText(), "Linux");
    EXPECT_EQ(RacerDeviceIdentity(bare.deviceText()), bare);

    struct Case {
        std::string text;
        std::optional<Uuid> id;
        std::string label;
    };
    // What stands before the first bar counts as an id if it parses as one, in upper or lower
    // case. Otherwise the whole text is the label, so a leading space leaves the UUID in the
    // label, with the bar turned into a space.
    const std::vector<Case> cases = {
        {"Linux", std::nullopt, "Linux"},
        {"", std::nullopt, "Device"},
        {"|", std::nullopt, "Device"},
        {installText + "|", installID, "Device"},
        {"6f1c2a34-8b7d-4e21-9c3a-2b4d5e6f7a81|Linux", installID, "Linux"},
        {installText + "|Green Blue|Red", installID, "Green Blue Red"},
        {" " + installText + "|Linux", std::nullopt, installText + " Linux"},
        {"deletion", std::nullopt, "deletion"},
    };
    for (const auto& c : cases) {
        const RacerDeviceIdentity read(c.text);
        EXPECT_EQ(read.installID(), c.id) << c.text;
        EXPECT_EQ(read.label(), c.label) << c.text;
    }
}

class DeviceIdentityFile : public ::testing::Test {
protected:
    OrreryCore::Testing::TestFolder folder_;
    fs::path file() const { return folder_ / deviceIdentityFileName; }
};

TEST_F(DeviceIdentityFile, IsMadeOnceOwnerOnlyAndReadAfterwards) {
    // LocalProfiles does not exist yet, so loading has to create the folder as well as the file.
    const auto first = loadDeviceIdentity(folder_.path() / "LocalProfiles", "Linux");
    ASSERT_TRUE(first.installID());
    const auto path = folder_.path() / "LocalProfiles" / deviceIdentityFileName;
    EXPECT_EQ(readFile(path), first.installID()->text());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(loadDeviceIdentity(folder_.path() / "LocalProfiles", "Linux"), first);

    fs::remove(path);
    const auto renewed = loadDeviceIdentity(folder_.path() / "LocalProfiles", "Linux");
    EXPECT_NE(renewed.installID(), first.installID());
}

TEST_F(DeviceIdentityFile, ALowerCaseIdentifierWithALineEndIsReadAndKept) {
    const std::string content = "6f1c2a34-8b7d-4e21-9c3a-2b4d5e6f7a81\n";
    writeFile(file(), content);
    const auto identity = loadDeviceIdentity(folder_.path(), "Linux");
    EXPECT_EQ(identity.installID(), installID);
    EXPECT_EQ(identity.deviceText(), installText + "|Linux");
    // An accepted file is left as it was; the upper-case form is not written back.
    EXPECT_EQ(readFile(file()), content);
}

TEST_F(DeviceIdentityFile, AnythingButAnIdentifierIsReplacedByANewOne) {
    // Even the device text, an id followed by a label, is no bare identifier and is replaced.
    for (const std::string& content : {installText + "|Linux", std::string("not a device"), std::string("\xff\xfe")}) {
        writeFile(file(), content);
        const auto identity = loadDeviceIdentity(folder_.path(), "Linux");
        ASSERT_TRUE(identity.installID()) << content;
        EXPECT_NE(identity.installID(), installID);
        EXPECT_EQ(readFile(file()), identity.installID()->text()) << content;
    }
}

TEST_F(DeviceIdentityFile, AFolderThatCannotBeMadeStillGivesAnIdentityForTheRun) {
    // A regular file where a folder should be: creating under it fails even for root.
    writeFile(folder_ / "plain", "x");
    const auto nowhere = folder_.path() / "plain" / "LocalProfiles";
    const auto first = loadDeviceIdentity(nowhere, "Linux");
    const auto second = loadDeviceIdentity(nowhere, "Linux");
    ASSERT_TRUE(first.installID());
    ASSERT_TRUE(second.installID());
    // The ids differ because neither load could save one and the first is not remembered within
    // the process.
    EXPECT_NE(first.installID(), second.installID());
    EXPECT_EQ(readFile(folder_ / "plain"), "x");
}

}  // namespace
}  // namespace RacerStorage
