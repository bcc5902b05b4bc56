#pragma once
// The racer editor as its sheet sees it: creating a racer (name, picture, age band) or
// changing the current racer's name and picture. The window binds each new editor in C++
// (RacerRoot.bindProfileEditor) to the area's model and the sheet's grant; the grant never
// reaches QML. Saving calls the shell, which trims the name and stores the change; the sheet
// closes only when the shell reports no error.

#include <optional>
#include <string>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerUI/GrownUps/GrownUpsModel.h"
#include "RavuzUzov/Practice/PracticeSelection.h"

namespace RacerUI {

class ProfileEditorPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool creating READ creating NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY changed)
    Q_PROPERTY(QString saveIdentifier READ saveIdentifier NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar WRITE setAvatar NOTIFY changed)
    // The age band's position in the list of bands, and the bands' labels.
    Q_PROPERTY(int age READ age WRITE setAge NOTIFY changed)
    Q_PROPERTY(QStringList ageLabels READ ageLabels CONSTANT)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    // Maps of id, label (picture tiles only), accessibleName and identifier, in order; the
    // position of the selected tile (-1 when the picture is none of them).
    Q_PROPERTY(QVariantList tiles READ tiles CONSTANT)
    Q_PROPERTY(int selectedTile READ selectedTile NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool nameFocused READ nameFocused NOTIFY changed)

public:
    explicit ProfileEditorPresenter(QObject* parent = nullptr);

    // The area's model, the sheet's grant, and whether the sheet creates a racer.
    void bind(GrownUpsModel* model, std::optional<RacerStorage::AdultGrant> grant, bool creating);

    bool creating() const { return creating_; }
    QString title() const;
    QString description() const;
    QString saveTitle() const;
    QString saveIdentifier() const;
    QString note() const;
    QString name() const { return name_; }
    void setName(const QString& value);
    QString avatar() const { return QString::fromStdString(avatar_); }
    void setAvatar(const QString& value);
    int age() const;
    void setAge(int position);
    RavuzUzov::AgeBand ageBand() const { return age_; }
    QStringList ageLabels() const;
    bool canSave() const;
    QVariantList tiles() const;
    int selectedTile() const;
    QString error() const;
    bool nameFocused() const { return nameFocused_; }
    const std::optional<RavuzUzov::Uuid>& editedProfileID() const { return editedProfileID_; }

    // Runs once when the sheet's view is made: editing loads the current racer's name and
    // picture ("" and the first picture without one); both focus the name.
    Q_INVOKABLE void prepare();
    // Create or Save, and Return in the name: nothing while the name cannot be saved; otherwise
    // clears the error, asks the shell, and answers whether the sheet may close (no error).
    Q_INVOKABLE bool save();

signals:
    void changed();

private:
    QPointer<GrownUpsModel> model_;
    std::optional<RacerStorage::AdultGrant> grant_;
    QMetaObject::Connection surroundings_;
    bool creating_ = true;
    QString name_;
    std::string avatar_ = "avatar-1";
    RavuzUzov::AgeBand age_ = RavuzUzov::AgeBand::fourToSix;
    std::optional<RavuzUzov::Uuid> editedProfileID_;
    bool nameFocused_ = false;
};

}  // namespace RacerUI
