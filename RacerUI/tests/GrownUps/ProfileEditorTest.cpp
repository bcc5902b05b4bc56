// The racer editor: when a name can be saved, the new editor's state, its tiles and texts in
// both editions, and saving through the shell (closing only without an error).

#include <gtest/gtest.h>

#include <QVariantMap>

#include "FakeGrownUpsHost.h"
#include "RacerUI/GrownUps/ProfileEditor.h"
#include "RacerUI/GrownUps/ProfileEditorPresenter.h"
#include "RacerUI/AppServices/RacerAudioControl.h"
#include "RacerUI/Shell/ProfileActionErrors.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace {

using namespace RacerUI;
using RavuzUzov::AgeBand;
using TestBuilders::racer;
using TestBuilders::uuid;

TEST(ProfileEditor, NamesThatCanBeSaved) {
    // The text in what is printed when a case fails, since the names themselves are hard to tell
    // apart in a log.
    struct Case {
        const char* what;
        std::string name;
        bool canSave;
    };
    const std::string sixty(60, 'a');
    // A name needs something other than white space and at most sixty characters as a reader sees
    // them. Outer spaces count towards the length: 1 + 59 + 1 is 61, so that case is refused
    // although its trimmed text would fit. The fox is four bytes in UTF-8 and the accented e is
    // three code points, yet each adds one to 59 and is accepted.
    const std::vector<Case> cases{
        {"empty", "", false},
        {"spaces and newlines only", " \n ", false},
        {"sixty characters", sixty, true},
        {"sixty-one with two outer spaces", " " + std::string(59, 'a') + " ", false},
        {"emoji as one each", std::string(60, 'a').substr(0, 59) + "\U0001F98A", true},
        {"combining marks as one", std::string(59, 'a') + "e\u0301\u0323", true},
        {"sixty-one flags", [] {
             // Two regional indicators form one flag, so the 61 flags are 122 code points but
             // count as 61, one over the limit.
             std::string flags;
             for (int i = 0; i < 61; ++i) flags += "\U0001F1E9\U0001F1EA";
             return flags;
         }(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(editorCanSave(c.name), c.canSave) << c.what;
}

TEST(ProfileEditor, TilesTextsAndBothEditions) {
    const auto tiles = avatarTiles("star");
    ASSERT_EQ(tiles.size(), 14u);
    EXPECT_EQ(tiles[0], (AvatarTile{"avatar-1", "Owl", "Owl", "avatar.avatar-1", false}));
    // Picture tiles such as the owl show a name, while a symbol tile leaves it empty and keeps a
    // spoken one. The star's place, index 8, is also what selectedTile returns for it below.
    EXPECT_EQ(tiles[8], (AvatarTile{"star", "", "Star", "avatar.star", true}));  // no name on symbol tiles
    EXPECT_EQ(tiles[13].accessibleName, "Heart");
    for (const auto& tile : avatarTiles("wizard")) EXPECT_FALSE(tile.selected) << tile.id;  // unknown: none

    // The flag is true for a new racer and false for an existing one, the same sense as the last
    // argument of bind.
    EXPECT_EQ(editorTexts(true).title, "New racer");
    EXPECT_EQ(editorTexts(true).saveIdentifier, "editor.create");
    EXPECT_EQ(editorTexts(false).saveTitle, "Save profile");
    EXPECT_EQ(editorTexts(false).description,
              "Change the racer's name and picture. Coins, vehicles, and trophies stay with this profile.");
    EXPECT_EQ(editorNote(RavuzUzov::RacerTheme::street),
              "Each profile starts with no coins, Fuel, or vehicles. A grown-up can change its math choices at any time.");
    EXPECT_EQ(editorNote(RavuzUzov::RacerTheme::space),
              "Each profile starts with no coins, Energy, or vehicles. A grown-up can change its math choices at any time.");
}

// Nothing is bound here, so a test can first put a racer in the host or leave it empty. The host
// comes before the model, which refers to it.
struct EditorRig {
    FakeGrownUpsHost host;
    GrownUpsModel model{host};
    ProfileEditorPresenter editor;
    RacerStorage::AdultGrant grant{uuid(77)};
};

TEST(ProfileEditorPresenter, ANewEditorCreatesWithTheChosenPictureAndBand) {
    EditorRig rig;
    rig.editor.bind(&rig.model, rig.grant, true);
    // The starting values are read after prepare, which follows bind, because the editor needs its
    // model and mode first.
    rig.editor.prepare();
    EXPECT_EQ(rig.editor.avatar(), "avatar-1");
    EXPECT_EQ(rig.editor.ageBand(), AgeBand::fourToSix);
    EXPECT_TRUE(rig.editor.nameFocused());
    EXPECT_EQ(rig.editor.ageLabels(), (QStringList{QString::fromUtf8("Ages 4\u20136"), QString::fromUtf8("Ages 7\u20139"),
                                                   "Ages 10 and older"}));
    // The refusal happens in the editor: the host's list of created racers stays empty.
    EXPECT_FALSE(rig.editor.save());  // no name yet: nothing is asked
    EXPECT_TRUE(rig.host.created.empty());

    rig.editor.setName(" Mia\n");
    EXPECT_EQ(rig.editor.selectedTile(), 0);
    rig.editor.setAvatar("star");
    EXPECT_EQ(rig.editor.selectedTile(), 8);
    // An index into ageLabels, so 1 is the 7 to 9 band.
    rig.editor.setAge(1);
    // Planted so that save has to clear it. Its result depends on there being no error, and a
    // leftover sentence would make a good save look failed.
    rig.host.errorText = "An earlier sentence.";
    EXPECT_TRUE(rig.editor.save());
    ASSERT_EQ(rig.host.created.size(), 1u);
    EXPECT_EQ(rig.host.created[0].name, " Mia\n");  // as typed: the shell trims
    EXPECT_EQ(rig.host.created[0].avatar, "star");
    EXPECT_EQ(rig.host.created[0].age, AgeBand::sevenToNine);
    EXPECT_EQ(rig.host.created[0].grant, rig.grant);
    EXPECT_FALSE(rig.host.errorText);
}

TEST(ProfileEditorPresenter, EditingKeepsAnUnknownPictureAndStaysOpenAfterAFailure) {
    EditorRig rig;
    rig.host.racer = racer(1, "Mia");
    // The unknown picture is set before prepare, which loads the racer's values into the editor.
    rig.host.racer->settings.avatar = "wizard";
    rig.editor.bind(&rig.model, rig.grant, false);
    rig.editor.prepare();
    EXPECT_EQ(rig.editor.name(), "Mia");
    EXPECT_EQ(rig.editor.editedProfileID(), rig.host.racer->id);
    EXPECT_EQ(rig.editor.selectedTile(), -1);  // a picture none of the tiles shows

    rig.host.failWith = "The racer could not be saved.";
    rig.editor.setName("Mia Rose");
    EXPECT_FALSE(rig.editor.save());
    EXPECT_EQ(rig.editor.error(), "The racer could not be saved.");
    EXPECT_EQ(rig.editor.name(), "Mia Rose");  // kept for the next try

    rig.host.failWith.reset();
    EXPECT_TRUE(rig.editor.save());
    EXPECT_EQ(rig.editor.error(), "");
    // The fake records the refused attempt too, so index 1 is the retry.
    ASSERT_EQ(rig.host.updated.size(), 2u);
    EXPECT_EQ(rig.host.updated[1].avatar, "wizard");  // untouched tiles keep the picture
    EXPECT_EQ(rig.host.updated[1].profileID, rig.host.racer->id);
}

// Through the shell itself: editing with no racer fails with the shell's general sentence.
TEST(ProfileEditorPresenter, EditingWithNoRacerShowsTheGeneralSentenceAndKeepsTheValues) {
    RacerShellModel shell(RavuzUzov::RacerTheme::street,
                          std::make_unique<RacerSoundHost>(RavuzUzov::RacerTheme::street, std::make_unique<RecordingAudio>()));
    ProfileEditorPresenter editor;
    editor.bind(&shell.grownUps(), shell.access().grant(RacerStorage::AdultScope::app()), false);
    editor.prepare();
    // With no racer to load, prepare leaves the name empty and falls back to the first picture,
    // although this is an edit and not a new racer.
    EXPECT_EQ(editor.name(), "");
    EXPECT_EQ(editor.avatar(), "avatar-1");
    editor.setName("Mia");
    // The name is valid, so the editor's own check passes and the refusal comes from the shell.
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(editor.error().toStdString(), std::string(ActionSentence::general));
    EXPECT_EQ(editor.name(), "Mia");
}

}  // namespace
