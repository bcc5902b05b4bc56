/*
 * Keeps the draft of one racer, made of name, picture and age band, and turns it into a single
 * shell call. `bind` supplies the model, the grant and the mode; `prepare` reads the mode and the
 * model, so it has to come after; the setters then edit the draft and `save` hands it over. The
 * one `changed` signal also repeats the model's signal, so that the error and the edition's words
 * are read again.
 */
#include "RacerUI/GrownUps/ProfileEditorPresenter.h"

#include <QVariantMap>

#include "RacerUI/GrownUps/GrownUpsWords.h"
#include "RacerUI/GrownUps/ProfileEditor.h"
#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

ProfileEditorPresenter::ProfileEditorPresenter(QObject* parent) : QObject(parent) {}

void ProfileEditorPresenter::bind(GrownUpsModel* model, std::optional<RacerStorage::AdultGrant> grant, bool creating) {
    // Without this, an earlier model would go on driving this presenter, and binding the same
    // model twice would double each signal.
    if (surroundings_) disconnect(surroundings_);
    model_ = model;
    grant_ = std::move(grant);
    creating_ = creating;
    if (model_) surroundings_ = connect(model_, &GrownUpsModel::surroundingsChanged, this, &ProfileEditorPresenter::changed);
    emit changed();
}

QString ProfileEditorPresenter::title() const { return QString::fromStdString(editorTexts(creating_).title); }
QString ProfileEditorPresenter::description() const { return QString::fromStdString(editorTexts(creating_).description); }
QString ProfileEditorPresenter::saveTitle() const { return QString::fromStdString(editorTexts(creating_).saveTitle); }
QString ProfileEditorPresenter::saveIdentifier() const {
    return QString::fromStdString(editorTexts(creating_).saveIdentifier);
}

QString ProfileEditorPresenter::note() const {
    return QString::fromStdString(editorNote(model_ ? model_->theme() : RavuzUzov::RacerTheme::street));
}

void ProfileEditorPresenter::setName(const QString& value) {
    // An unchanged value stays silent, so a view that writes back what it has just read sets off
    // no further round of updates.
    if (value == name_) return;
    name_ = value;
    emit changed();
}

void ProfileEditorPresenter::setAvatar(const QString& value) {
    const std::string id = value.toStdString();
    if (id == avatar_) return;
    avatar_ = id;
    emit changed();
}

int ProfileEditorPresenter::age() const {
    int position = 0;
    for (RavuzUzov::AgeBand band : RavuzUzov::allAgeBands) {
        if (band == age_) return position;
        ++position;
    }
    return 0;
}

void ProfileEditorPresenter::setAge(int position) {
    // A position outside the list, such as -1 for no selection, is ignored and the band stays as
    // it was.
    if (position < 0 || position >= static_cast<int>(RavuzUzov::allAgeBands.size())) return;
    const RavuzUzov::AgeBand band = RavuzUzov::allAgeBands[static_cast<std::size_t>(position)];
    if (band == age_) return;
    age_ = band;
    emit changed();
}

QStringList ProfileEditorPresenter::ageLabels() const {
    QStringList labels;
    for (RavuzUzov::AgeBand band : RavuzUzov::allAgeBands) labels << qtText(ageBandLabel(band));
    return labels;
}

bool ProfileEditorPresenter::canSave() const { return editorCanSave(name_.toStdString()); }

QVariantList ProfileEditorPresenter::tiles() const {
    QVariantList list;
    // Built without a choice because the property is constant: picking a picture changes
    // `selectedTile`, not this list.
    for (const AvatarTile& tile : avatarTiles({})) {
        list.append(QVariantMap{{"id", QString::fromStdString(tile.id)},
                                {"label", QString::fromStdString(tile.label)},
                                {"accessibleName", QString::fromStdString(tile.accessibleName)},
                                {"identifier", QString::fromStdString(tile.identifier)}});
    }
    return list;
}

int ProfileEditorPresenter::selectedTile() const {
    const auto tiles = avatarTiles(avatar_);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].selected) return static_cast<int>(i);
    }
    return -1;
}

QString ProfileEditorPresenter::error() const {
    const auto text = model_ ? model_->host().error() : std::nullopt;
    return text ? QString::fromStdString(*text) : QString();
}

void ProfileEditorPresenter::prepare() {
    if (!creating_) {
        const auto* racer = model_ ? model_->currentProfile() : nullptr;
        // The id is taken once, here, so `save` names the racer whose details were loaded even if
        // the current racer changes while the sheet is open. When creating, this whole step is
        // skipped and the draft stays as it stands.
        editedProfileID_ = racer ? std::optional(racer->id) : std::nullopt;
        name_ = racer ? QString::fromStdString(racer->settings.name) : QString();
        avatar_ = racer ? racer->settings.avatar : std::string("avatar-1");
    }
    nameFocused_ = true;
    emit changed();
}

bool ProfileEditorPresenter::save() {
    if (!canSave() || !model_ || !grant_) return false;
    GrownUpsHost& host = model_->host();
    // An error left from an earlier attempt would otherwise make a successful save answer false
    // below.
    host.setError(std::nullopt);
    const std::string typed = name_.toStdString();
    if (creating_) {
        host.createProfile(typed, avatar_, age_, *grant_);
    } else {
        host.updateIdentity(typed, avatar_, editedProfileID_, *grant_);
    }
    // The shell's calls return nothing, so the error they leave is the only sign of failure here.
    return !host.error().has_value();
}

}  // namespace RacerUI
