// The garage model over a scripted host: its fields and their heard, the way into the
// garage with a vehicle in focus, and what closes when the current racer changes.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RacerUI/Garage/GarageModel.h"

namespace RacerUI {
namespace {

using RacerStorage::ProfileState;
using RavuzUzov::Uuid;
using Focus = GarageModel::GarageFocus;

Uuid uuid(unsigned char last) {
    Uuid::Bytes bytes{};
    bytes[15] = last;
    return Uuid(bytes);
}

// A racer who owns the vehicles named.
ProfileState racer(unsigned char id, const std::vector<std::string>& owned) {
    ProfileState state;
    state.id = uuid(id);
    for (const auto& vehicle : owned) state.economy.vehicles[vehicle] = {};
    return state;
}

// The shell as the garage sees it: a current racer the test sets, and a record of every
// request to show the garage.
struct ScriptedGarageHost final : GarageHost {
    std::optional<ProfileState> current;
    int garageShown = 0;

    const ProfileState* currentProfile() const override { return current ? &*current : nullptr; }
    void showGarage() override { ++garageShown; }
};

struct GarageModelTest : ::testing::Test {
    ScriptedGarageHost host;
    GarageModel model{host};
    std::vector<std::string> heard;

    GarageModelTest() {
        const auto record = [this](void (GarageModel::*signal)(), const char* name) {
            QObject::connect(&model, signal, [this, name] { heard.emplace_back(name); });
        };
        record(&GarageModel::garageFocusChanged, "focus");
        record(&GarageModel::garageConfirmationChanged, "confirmation");
        record(&GarageModel::pendingGarageChanged, "pending");
        record(&GarageModel::garageEventChanged, "event");
        record(&GarageModel::garageTabChanged, "tab");
    }
};

TEST_F(GarageModelTest, EachFieldNotifiesOnlyARealChange) {
    EXPECT_FALSE(model.garageFocus());
    EXPECT_FALSE(model.garageConfirmation());
    EXPECT_TRUE(model.pendingGarage().empty());
    EXPECT_FALSE(model.garageEvent());
    EXPECT_EQ(model.garageTab(), GarageTab::vehicles);

    // Each write twice: the second stores the same value and stays silent.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"focus", [&] { model.setGarageFocus(Focus{uuid(1), "speed"}); }},
        {"confirmation", [&] { model.setGarageConfirmation(GarageConfirmation{}); }},
        {"pending", [&] { model.setPendingGarage({{uuid(1), GarageOffer{}}}); }},
        {"event", [&] { model.setGarageEvent(GaragePurchaseEvent{}); }},
        {"tab", [&] { model.setGarageTab(GarageTab::pitStop); }},
    };
    for (const auto& [name, write] : writes) {
        heard.clear();
        write();
        write();
        EXPECT_EQ(heard, std::vector<std::string>{name}) << name;
    }
    EXPECT_EQ(model.garageFocus(), (Focus{uuid(1), "speed"}));
    EXPECT_EQ(model.garageTab(), GarageTab::pitStop);

    // Back to the defaults notifies again, once each.
    heard.clear();
    model.setGarageFocus(std::nullopt);
    model.setGarageConfirmation(std::nullopt);
    model.setPendingGarage({});
    model.setGarageEvent(std::nullopt);
    model.setGarageTab(GarageTab::vehicles);
    EXPECT_EQ(heard, (std::vector<std::string>{"focus", "confirmation", "pending", "event", "tab"}));
}

TEST_F(GarageModelTest, ShowingTheGarageFocusesOnlyAVehicleTheCurrentRacerOwns) {
    struct Case {
        const char* name;
        std::optional<ProfileState> current;
        std::optional<std::string> vehicle;
        std::optional<Focus> focus;
    };
    const std::optional<Focus> earlier = Focus{uuid(9), "balanced"};
    const std::vector<Case> cases = {
        {"owned", racer(1, {"balanced", "speed"}), "speed", Focus{uuid(1), "speed"}},
        {"not owned", racer(1, {"balanced"}), "speed", earlier},
        {"no vehicle", racer(1, {"balanced"}), std::nullopt, earlier},
        {"no racer", std::nullopt, "balanced", earlier},
    };
    for (const auto& c : cases) {
        host.current = c.current;
        host.garageShown = 0;
        model.setGarageFocus(earlier);
        model.showInGarage(c.vehicle);
        EXPECT_EQ(model.garageFocus(), c.focus) << c.name;
        EXPECT_EQ(host.garageShown, 1) << c.name;  // the garage shows in every case
    }
}

TEST_F(GarageModelTest, AnotherRacerClosesOnlyThePurchaseConfirmation) {
    host.current = racer(1, {"speed"});
    model.showInGarage("speed");
    model.setGarageConfirmation(GarageConfirmation{});
    model.setPendingGarage({{uuid(1), GarageOffer{}}});
    model.setGarageTab(GarageTab::customize);

    host.current = racer(2, {});
    heard.clear();
    model.currentRacerChanged();
    EXPECT_EQ(heard, std::vector<std::string>{"confirmation"});
    EXPECT_FALSE(model.garageConfirmation());
    // The focus names its racer and the kept purchase waits for its retry.
    EXPECT_EQ(model.garageFocus(), (Focus{uuid(1), "speed"}));
    EXPECT_EQ(model.pendingGarage().size(), 1u);
    EXPECT_EQ(model.garageTab(), GarageTab::customize);

    // Nothing open: nothing to say.
    heard.clear();
    model.currentRacerChanged();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace RacerUI
