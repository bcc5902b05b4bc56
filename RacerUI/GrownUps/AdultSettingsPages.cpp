// The three racer pages of the Grown-ups area: name and symbol, sound and accessibility, and
// math and effort, over the area's copies of the racer's settings.
#include "RacerUI/GrownUps/AdultSettingsPresenter.h"

#include <QLocale>
#include <QVariantMap>

#include "RacerUI/GrownUps/GrownUpsWords.h"
#include "RacerUI/Kit/QtText.h"
#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

namespace {

using RavuzUzov::AgeBand;
using RavuzUzov::EffortLevel;
using RavuzUzov::MathOperation;
using RavuzUzov::PracticeSelection;

// Ties a switch's key and label to the setting it edits through a pointer to member. Listing,
// reading and writing all walk the same table, so one new row is enough to add a switch.
struct PreferenceSwitch {
    const char* key;
    const char* label;
    bool RacerStorage::ProfilePreferences::*field;
};
// The row order is the order on the page. Keys must be unique, since setPreference writes to every
// row that matches.
constexpr PreferenceSwitch preferenceSwitchTable[] = {
    {"sound", "Sound", &RacerStorage::ProfilePreferences::soundEnabled},
    {"music", "Music", &RacerStorage::ProfilePreferences::musicEnabled},
    {"effects", "Sound effects", &RacerStorage::ProfilePreferences::effectsEnabled},
    {"reducedMotion", "Reduced motion", &RacerStorage::ProfilePreferences::reducedMotion},
    {"spoken", "Speak math problems", &RacerStorage::ProfilePreferences::spokenProblems},
    {"largerText", "Larger text", &RacerStorage::ProfilePreferences::largerText},
};

constexpr std::string_view preferencesSaved = "Preferences saved for this profile.";
constexpr std::string_view mathLimitsSaved = "Math limits saved. Existing saved problem rewards stay unchanged.";
// The bounds are written out in words, so this sentence has to change along with minimumEffort and
// maximumEffort.
constexpr std::string_view effortGuard = "Choose an effort value from 0.5 to 3, then retry.";

// The one place where a toggle's identifier is built. limitGroups, limits and setLimit must agree
// on it, as the page looks up a toggle's value and reports its change by this string.
std::string limitIdentifier(const PracticeSelection& selection) {
    return "limits." + std::string(RavuzUzov::Json::rawValue(selection.operation)) + "." +
           std::string(RavuzUzov::Json::rawValue(selection.level));
}

}  // namespace

RavuzUzov::RacerTheme AdultSettingsPresenter::theme() const {
    // Without a model the street theme stands in, so the texts that depend on the theme can still
    // be built.
    return model_ ? model_->theme() : RavuzUzov::RacerTheme::street;
}

QString AdultSettingsPresenter::themeText() const { return qtText(RavuzUzov::Json::rawValue(theme())); }

QString AdultSettingsPresenter::racerName() const {
    // Both a missing model and a missing current racer end in an empty name.
    const auto* racer = model_ ? model_->currentProfile() : nullptr;
    return racer ? QString::fromStdString(racer->settings.name) : QString();
}

QString AdultSettingsPresenter::racerAvatar() const {
    const auto* racer = model_ ? model_->currentProfile() : nullptr;
    return racer ? QString::fromStdString(racer->settings.avatar) : QString();
}

// The host stores the opposite, whether the plate is hidden; without a model it counts as shown.
bool AdultSettingsPresenter::namePlateShown() const { return !(model_ && model_->host().isNamePlateHidden()); }

QString AdultSettingsPresenter::namePlateLabel() const {
    return QStringLiteral("Show the name plate on the ") + qtText(namePlateVehicleWord(theme()));
}

QString AdultSettingsPresenter::namePlateNote() const {
    return QStringLiteral("The name plate is something the child can buy in Customize. It shows this name on the ") +
           qtText(namePlateVehicleWord(theme())) +
           QStringLiteral(" in races and screenshots. Turning it off here hides it on this device only.");
}

void AdultSettingsPresenter::setNamePlateShown(bool shown) {
    // The value is inverted for the host and stored for the area's racer.
    if (model_) model_->host().setNamePlateHidden(!shown, profileID_);
    // The switch shows what is stored, also after a write that failed.
    emit changed();
}

QVariantList AdultSettingsPresenter::preferenceSwitches() const {
    QVariantList list;
    for (const auto& row : preferenceSwitchTable) {
        list.append(QVariantMap{{"key", QString::fromUtf8(row.key)},
                                {"label", QString::fromUtf8(row.label)},
                                {"identifier", QStringLiteral("settings.") + QString::fromUtf8(row.key)}});
    }
    return list;
}

QVariantMap AdultSettingsPresenter::preferences() const {
    QVariantMap values;
    // Each key maps to the edited copy's value, not to what is stored, so unsaved changes show at
    // once.
    for (const auto& row : preferenceSwitchTable) values.insert(QString::fromUtf8(row.key), edit_.preferences.*row.field);
    return values;
}

void AdultSettingsPresenter::setPreference(const QString& key, bool on) {
    for (const auto& row : preferenceSwitchTable) {
        // An unknown key matches no row and is ignored. A value already set is skipped too, so
        // editChanged is sent only for a real change.
        if (key != QLatin1String(row.key) || edit_.preferences.*row.field == on) continue;
        edit_.preferences.*row.field = on;
        emit editChanged();
    }
}

QString AdultSettingsPresenter::preferencesNote() const {
    return QStringLiteral(
               "Sound turns everything off or on. Music plays on the launch pad, in practice, in the ") +
           qtText(preferencesGarageWord(theme())) +
           QStringLiteral(
               ", and in races. Sound effects cover answers, coins, purchases, and races. Speak math problems reads "
               "each problem aloud, and Zarov Edur's lines before and after a race. Reduced motion calms rewards and "
               "races without changing a result. System text size and reduced motion also apply.");
}

void AdultSettingsPresenter::savePreferences() {
    if (!model_) return;
    GrownUpsHost& host = model_->host();
    // An earlier failure's sentence would otherwise hide this save's outcome.
    host.setError(std::nullopt);
    host.savePreferences(edit_.preferences, profileID_);
    // After the clearing above, an error found here comes from this save, and the success sentence
    // is then left out.
    if (!host.error()) host.setNotice(std::string(preferencesSaved));
}

// The page works with a band's position in allAgeBands, the same order ageLabels uses. A band not
// found there reads as position 0.
int AdultSettingsPresenter::age() const {
    int position = 0;
    for (AgeBand band : RavuzUzov::allAgeBands) {
        if (band == edit_.age) return position;
        ++position;
    }
    return 0;
}

void AdultSettingsPresenter::setAge(int position) {
    // Positions outside the list, such as −1 for no choice, are ignored before they can index it.
    if (position < 0 || position >= static_cast<int>(RavuzUzov::allAgeBands.size())) return;
    const AgeBand band = RavuzUzov::allAgeBands[static_cast<std::size_t>(position)];
    if (band == edit_.age) return;
    // Only the age changes; the effort stays until useAgeDefault is called.
    edit_.age = band;
    emit editChanged();
}

QStringList AdultSettingsPresenter::ageLabels() const {
    QStringList labels;
    for (AgeBand band : RavuzUzov::allAgeBands) labels << qtText(ageBandLabel(band));
    return labels;
}

// Any value is accepted into the copy here; the range is checked when saveRestrictions runs.
void AdultSettingsPresenter::setEffort(int value) {
    if (value == edit_.effort) return;
    edit_.effort = value;
    emit editChanged();
}

QString AdultSettingsPresenter::effortLabel() const {
    // Quarter units become the multiplier: 5 × 0.25 reads as 1.25 and 8 × 0.25 as 2, with the
    // shortest digits and the decimal separator of the default locale.
    return QStringLiteral("Reward multiplier: ") +
           QLocale().toString(static_cast<double>(edit_.effort) * 0.25, 'g', QLocale::FloatingPointShortest) +
           QChar(0x00D7);
}

QString AdultSettingsPresenter::meterAnswers() const {
    return model_ ? QString::fromStdString(model_->host().meterExplanation(edit_.effort)) : QString();
}

// Going through setEffort means no signal is sent when the effort already equals the age's
// default.
void AdultSettingsPresenter::useAgeDefault() { setEffort(static_cast<int>(ageDefaultEffort(edit_.age))); }

QVariantList AdultSettingsPresenter::limitGroups() const {
    QVariantList groups;
    for (MathOperation operation : RavuzUzov::allMathOperations) {
        const QString title = QString::fromStdString(operationTitle(operation));
        QVariantList toggles;
        for (EffortLevel level : RavuzUzov::allEffortLevels) {
            const PracticeSelection selection{operation, level};
            // The level titles repeat in each operation's group, so the label puts the operation
            // in front to tell the toggles apart.
            toggles.append(QVariantMap{
                {"identifier", QString::fromStdString(limitIdentifier(selection))},
                {"title", QString::fromStdString(levelTitle(level))},
                {"label", title + QStringLiteral(", ") + qtText(RavuzUzov::Json::rawValue(level))}});
        }
        groups.append(QVariantMap{{"title", title}, {"toggles", toggles}});
    }
    return groups;
}

// Holds an entry for every pair of operation and level, false for those not allowed, so the page
// finds a value for each toggle that limitGroups lists.
QVariantMap AdultSettingsPresenter::limits() const {
    QVariantMap values;
    for (MathOperation operation : RavuzUzov::allMathOperations) {
        for (EffortLevel level : RavuzUzov::allEffortLevels) {
            const PracticeSelection selection{operation, level};
            values.insert(QString::fromStdString(limitIdentifier(selection)), edit_.allowed.contains(selection));
        }
    }
    return values;
}

void AdultSettingsPresenter::setLimit(const QString& identifier, bool on) {
    for (MathOperation operation : RavuzUzov::allMathOperations) {
        for (EffortLevel level : RavuzUzov::allEffortLevels) {
            const PracticeSelection selection{operation, level};
            // The identifier is not taken apart but compared with the one built for each pair, so
            // the two directions cannot drift. One that matches no pair changes nothing.
            if (QString::fromStdString(limitIdentifier(selection)) != identifier) continue;
            // A toggle already in the wanted state ends the search without a signal.
            if (edit_.allowed.contains(selection) == on) return;
            if (on) {
                edit_.allowed.insert(selection);
            } else {
                edit_.allowed.erase(selection);
            }
            emit editChanged();
            return;
        }
    }
}

void AdultSettingsPresenter::saveRestrictions() {
    // With no selection allowed nothing is stored, and the host's error and notice stay as they
    // were.
    if (!model_ || edit_.allowed.empty()) return;
    GrownUpsHost& host = model_->host();
    // Compared in quarter units, where 0.5 is 2 and 3 is 12. This comes before the grant test, so
    // a value out of range is reported even without a grant.
    if (edit_.effort < minimumEffort || edit_.effort > maximumEffort) {
        host.setError(std::string(effortGuard));
        return;
    }
    // The grant is dereferenced in the save below. Leaving before the error is cleared keeps an
    // earlier sentence in place when nothing is saved.
    if (!grant_) return;
    // An earlier failure's sentence would otherwise hide this save's outcome.
    host.setError(std::nullopt);
    // Age, effort and allowed selections go in one call, together with the area's racer and the
    // grant.
    host.saveMathLimits(edit_.age, edit_.effort, edit_.allowed, profileID_, *grant_);
    if (!host.error()) host.setNotice(std::string(mathLimitsSaved));
}

}  // namespace RacerUI
