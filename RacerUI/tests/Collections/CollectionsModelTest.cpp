// The collections model over a scripted host: its upgrade answers follow the host's
// catalogue and racer at every call, and a change of either is announced.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RacerUI/Collections/CollectionsModel.h"

namespace RacerUI {
namespace {

struct ScriptedCollectionsHost final : CollectionsHost {
    RavuzUzov::RacerTheme edition = RavuzUzov::RacerTheme::street;
    std::optional<RavuzUzov::GameContent> catalogue;
    std::optional<RacerStorage::ProfileState> current;

    RavuzUzov::RacerTheme theme() const override { return edition; }
    const RavuzUzov::GameContent* content() const override { return catalogue ? &*catalogue : nullptr; }
    const RacerStorage::ProfileState* currentProfile() const override { return current ? &*current : nullptr; }
};

TEST(CollectionsModel, UpgradeAnswersFollowTheHostAndChangesAreAnnounced) {
    ScriptedCollectionsHost host;
    CollectionsModel model(host);
    QSignalSpy announced(&model, &CollectionsModel::upgradesChanged);

    EXPECT_EQ(model.maximumUpgradeLevel("speed"), 3);
    EXPECT_FALSE(model.classProgressValue().isValid());

    host.catalogue = RavuzUzov::loadCurrentContent();
    host.current.emplace();
    host.current->completedWins = 12;
    host.current->economy.vehicles["speed"] = {3, 0, 0, 0};
    model.gameChanged();
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(model.maximumUpgradeLevel("speed"), 5);
    EXPECT_EQ(model.upgradePrice("speed", 4), 350 * 16);
    const QVariantMap progress = model.classProgressValue().toMap();
    EXPECT_EQ(progress.value("owned").toDouble(), 3);
    EXPECT_EQ(progress.value("total").toDouble(), 80);
    EXPECT_EQ(progress.value("vehicleClass").toString(), "standard");

    EXPECT_EQ(model.classProgressCaption({3, 80, RavuzUzov::VehicleClass::standard}), "Max every car to unlock Pro cars!");
    host.edition = RavuzUzov::RacerTheme::space;
    EXPECT_EQ(model.classProgressCaption({3, 80, RavuzUzov::VehicleClass::standard}),
              "Max every ship to unlock Pro ships!");
}

}  // namespace
}  // namespace RacerUI
