#include <gtest/gtest.h>

#include <filesystem>

#include "RacerRendering/RacerAudio/RacerAudioCatalog.h"
#include "RacerRendering/RacerAudio/RacerAudioResources.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"

namespace {

namespace fs = std::filesystem;

// The game started as build/Kerbdash/Kerbdash looks for its bundle in its own folder first and
// reads its sounds from the folder that holds the bundle: every name the street edition plays
// must be found there, in the rendered "Audio" folder.
TEST(KerbdashBuildTree, TheGameFindsEverySoundOfItsEdition) {
    const fs::path folder = KERBDASH_FOLDER;
    const auto bundle = RavuzUzov::findResourceBundle({folder});
    ASSERT_TRUE(bundle) << "no resource bundle beside " << folder;
    const auto resources = RacerRendering::RacerAudioResources::inResourceFolder(bundle->resourceFolder());
    const auto names = RacerRendering::RacerAudioCatalog::allFiles(RavuzUzov::RacerTheme::street);
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        const auto file = resources.fileURL(name);
        ASSERT_TRUE(file) << name << " is not found from " << folder;
        EXPECT_EQ(file->parent_path(), folder / "Audio") << name;
    }
}

}  // namespace
