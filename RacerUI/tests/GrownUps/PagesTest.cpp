// The Grown-ups area's racer pages: name and symbol, sound and accessibility, and math and
// effort, over the area's copies and a fake shell.

#include <gtest/gtest.h>

#include <QLocale>
#include <QVariantMap>

#include "FakeGrownUpsHost.h"
#include "RacerUI/GrownUps/AdultSettingsPresenter.h"
#include "RacerUI/GrownUps/GrownUpsWords.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace {

using namespace RacerUI;
using RavuzUzov::AgeBand;
using RavuzUzov::EffortLevel;
using RavuzUzov::MathOperation;
using RavuzUzov::PracticeSelection;
using TestBuilders::racer;
using TestBuilders::uuid;

// Members are declared in dependency order: the model is built over the host by reference, and the
// area is later handed the model's address. Destruction runs in reverse, so the area goes first
// and the host last. Moving the host below the model would hand the model an object that isn't
// constructed yet.
struct PagesRig {
    FakeGrownUpsHost host;
    GrownUpsModel model{host};
    AdultSettingsPresenter area;
    RacerStorage::AdultGrant grant{uuid(77)};

    // The edition and the racer go into the host before bind, because bind is given the racer's
    // id, read here through the optional. The grant is declared last but is ready by then, since
    // this body runs after all members are constructed.
    explicit PagesRig(RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street) {
        host.edition = theme;
        host.racer = racer(1, "Mia");
        area.bind(&model, grant, host.racer->id);
        area.appeared();
    }
};

TEST(RacerPages, EditionWords) {
    // Each rig has its own host, so the two editions sit side by side without sharing state.
    PagesRig street;
    PagesRig space(RavuzUzov::RacerTheme::space);
    EXPECT_EQ(street.area.namePlateLabel(), "Show the name plate on the car");
    EXPECT_EQ(space.area.namePlateLabel(), "Show the name plate on the spacecraft");
    // Only the fragment that names the edition's vehicle or place is matched, so the rest of the
    // sentence can be reworded without touching this test.
    EXPECT_TRUE(street.area.namePlateNote().contains("on the car in races"));
    EXPECT_TRUE(street.area.preferencesNote().contains("in practice, in the Garage, and in races"));
    EXPECT_TRUE(space.area.preferencesNote().contains("in practice, in the Hangar, and in races"));
}

TEST(RacerPages, TheNamePlateSwitchShowsWhatIsStored) {
    PagesRig rig;
    EXPECT_TRUE(rig.area.namePlateShown());
    rig.area.setNamePlateShown(false);
    // The stored flag has the opposite sense to the switch: setNamePlateShown(false) is recorded
    // as true, meaning hidden, together with the racer's id. Comparing the whole vector also
    // proves that the switch wrote exactly once.
    EXPECT_EQ(rig.host.plateWrites, (std::vector<std::pair<bool, std::optional<RavuzUzov::Uuid>>>{{true, rig.host.racer->id}}));
    EXPECT_FALSE(rig.area.namePlateShown());
    // A write that fails leaves the stored value on the switch.
    rig.host.plateFails = true;
    // The stored value is still hidden from the write above, so a switch that echoed the request
    // instead of the store would read true here.
    rig.area.setNamePlateShown(true);
    EXPECT_FALSE(rig.area.namePlateShown());
}

TEST(RacerPages, PreferencesAreSavedOnlyByTheButtonAndTheNoticeFollowsASave) {
    PagesRig rig;
    for (const char* key : {"sound", "music", "effects", "reducedMotion", "spoken", "largerText"}) {
        rig.area.setPreference(QString::fromUtf8(key), false);
    }
    EXPECT_TRUE(rig.host.savedPreferences.empty());  // nothing stored before the save
    rig.area.savePreferences();
    ASSERT_EQ(rig.host.savedPreferences.size(), 1u);
    // The six changes arrive as one write holding a full set of preferences, one false for each
    // key set in the loop.
    EXPECT_EQ(rig.host.savedPreferences[0].first, RacerStorage::ProfilePreferences(false, false, false, false, false, false));
    EXPECT_EQ(rig.host.savedPreferences[0].second, rig.host.racer->id);
    EXPECT_EQ(rig.host.noticeText, "Preferences saved for this profile.");

    // An earlier failure's sentence does not hide a save that worked.
    rig.host.noticeText.reset();
    // The old sentence is planted so that the save has to clear it. If success were judged by
    // whether any error is present, this leftover would suppress the notice.
    rig.host.errorText = "An earlier failure.";
    rig.area.savePreferences();  // no change: still saved, still noticed
    EXPECT_FALSE(rig.host.errorText);
    EXPECT_EQ(rig.host.noticeText, "Preferences saved for this profile.");

    // A failed save: its sentence, no notice.
    rig.host.noticeText.reset();
    // The notice was emptied just before, so one found after this save could only come from the
    // failed attempt, not from the earlier success.
    rig.host.failWith = "Could not save.";
    rig.area.savePreferences();
    EXPECT_EQ(rig.host.errorText, "Could not save.");
    EXPECT_FALSE(rig.host.noticeText);

    const auto rows = rig.area.preferenceSwitches();
    QStringList identifiers;
    for (const QVariant& row : rows) identifiers << row.toMap().value("identifier").toString();
    // The order of the rows is pinned as well as their names. Each identifier is the key
    // setPreference takes with "settings." in front, such as "sound" and "settings.sound".
    EXPECT_EQ(identifiers, (QStringList{"settings.sound", "settings.music", "settings.effects", "settings.reducedMotion",
                                        "settings.spoken", "settings.largerText"}));
}

TEST(RacerPages, MultiplierLabels) {
    PagesRig rig;
    // A default-constructed QLocale takes the current default, which is process-wide. It is kept
    // so that it can be put back below; otherwise later tests in the same process would format
    // numbers in German.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Effort is a whole number of quarters: 5 / 4 gives 1.25 and 12 / 4 gives 3. Trailing zeros
    // are dropped, so 2 reads "0.5" and 12 reads "3", not "3.00".
    for (const auto& [effort, label] : {std::pair<int, const char*>{2, "0.5"}, {5, "1.25"}, {6, "1.5"}, {12, "3"}}) {
        rig.area.setEffort(effort);
        EXPECT_EQ(rig.area.effortLabel(), QString::fromUtf8("Reward multiplier: %1\u00D7").arg(QString::fromUtf8(label)));
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    rig.area.setEffort(6);
    // The label follows the default locale in force, so the same 6 that read "1.5" above now has a
    // decimal comma.
    EXPECT_EQ(rig.area.effortLabel(), QString::fromUtf8("Reward multiplier: 1,5\u00D7"));
    QLocale::setDefault(before);
    // The meter's text is asked for with the raw step, 6, not with the multiplier 1.5.
    EXPECT_EQ(rig.area.meterAnswers(), "meter for 6");
}

TEST(RacerPages, TheAgeDefaultMovesOnlyWhenPressed) {
    PagesRig rig;
    // Ten differs from the default of every band (8, 6 and 4), so a band change that quietly reset
    // the effort would show.
    rig.area.setEffort(10);
    rig.area.setAge(1);  // Ages 7–9
    EXPECT_EQ(rig.area.effort(), 10);  // choosing a band leaves the multiplier
    rig.area.useAgeDefault();
    EXPECT_EQ(rig.area.effort(), 6);
    rig.area.setAge(2);  // Ages 10 and older
    // Still the 6 taken for the middle band: moving to the oldest band changes nothing until its
    // own default, 4, is asked for.
    EXPECT_EQ(rig.area.effort(), 6);
    rig.area.useAgeDefault();
    EXPECT_EQ(rig.area.effort(), 4);
    // Four operations times three levels.
    EXPECT_TRUE(rig.area.limits().size() == 12);
    // The youngest band is never chosen through the area here, so its default is checked on the
    // function directly.
    EXPECT_EQ(ageDefaultEffort(AgeBand::fourToSix), 8);
}

TEST(RacerPages, MathLimitsTogglesTheGuardAndTheSave) {
    PagesRig rig;
    // Twelve toggles in four groups: each group's title, and each toggle's identifier, title and
    // spoken label.
    QStringList shown;
    // Groups and toggles are flattened into one list in display order: a title, then its three
    // toggles, sixteen strings in all. One comparison then covers order, grouping and wording.
    for (const QVariant& group : rig.area.limitGroups()) {
        shown << group.toMap().value("title").toString();
        for (const QVariant& toggle : group.toMap().value("toggles").toList()) {
            const auto values = toggle.toMap();
            shown << values.value("identifier").toString() + " " + values.value("title").toString() + " / " +
                         values.value("label").toString();
        }
    }
    EXPECT_EQ(shown, (QStringList{"Addition",
                                  "limits.addition.easy Easy / Addition, easy",
                                  "limits.addition.medium Medium / Addition, medium",
                                  "limits.addition.difficult Difficult / Addition, difficult",
                                  "Subtraction",
                                  "limits.subtraction.easy Easy / Subtraction, easy",
                                  "limits.subtraction.medium Medium / Subtraction, medium",
                                  "limits.subtraction.difficult Difficult / Subtraction, difficult",
                                  "Multiplication",
                                  "limits.multiplication.easy Easy / Multiplication, easy",
                                  "limits.multiplication.medium Medium / Multiplication, medium",
                                  "limits.multiplication.difficult Difficult / Multiplication, difficult",
                                  "Division",
                                  "limits.division.easy Easy / Division, easy",
                                  "limits.division.medium Medium / Division, medium",
                                  "limits.division.difficult Difficult / Division, difficult"}));

    // All off: the warning, and the save does nothing.
    for (const QString& identifier : rig.area.limits().keys()) rig.area.setLimit(identifier, false);
    EXPECT_TRUE(rig.area.allowedEmpty());
    rig.area.saveRestrictions();
    EXPECT_TRUE(rig.host.savedLimits.empty());

    // One allowed pair gets past the empty-selection guard, so the next save is refused for its
    // effort alone.
    rig.area.setLimit("limits.division.medium", true);
    EXPECT_FALSE(rig.area.allowedEmpty());
    // The range runs from 2 to 12 quarters, and 13 would be 3.25. The setter keeps the value as
    // given; it is the save that refuses it.
    rig.area.setEffort(13);  // outside the range: the guard, nothing saved
    rig.area.saveRestrictions();
    EXPECT_EQ(rig.host.errorText, "Choose an effort value from 0.5 to 3, then retry.");
    EXPECT_TRUE(rig.host.savedLimits.empty());

    rig.area.setEffort(5);
    rig.area.setAge(2);
    rig.area.saveRestrictions();  // the guard's sentence is cleared first
    // Exactly one entry shows that neither refused save reached the host.
    ASSERT_EQ(rig.host.savedLimits.size(), 1u);
    const auto& saved = rig.host.savedLimits[0];
    EXPECT_EQ(saved.age, AgeBand::tenAndOlder);
    EXPECT_EQ(saved.effort, 5);
    // The identifier "limits.division.medium" comes back as the typed pair, and the eleven toggles
    // switched off leave nothing in the set.
    EXPECT_EQ(saved.allowed, (std::set<PracticeSelection>{{MathOperation::division, EffortLevel::medium}}));
    EXPECT_EQ(saved.profileID, rig.host.racer->id);
    EXPECT_EQ(saved.grant, rig.grant);
    EXPECT_FALSE(rig.host.errorText);
    EXPECT_EQ(rig.host.noticeText, "Math limits saved. Existing saved problem rewards stay unchanged.");
}

}  // namespace
