#pragma once
// A change asked for a racer: eighteen cases, each with its payload. The coded form is a
// record with exactly one key, the case name, holding a record of the payload fields
// (labeled fields under their labels, an unlabeled payload under "_0").

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "RacerStorage/Profile/CosmeticLook.h"
#include "RacerStorage/Profile/ProfileSettings.h"
#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"
#include "RavuzUzov/Practice/PracticeSelection.h"

namespace RacerStorage {

struct ProfileCommand {
    enum class Kind {
        nextProblem,
        submitAnswer,
        showAnswer,
        updateSettings,
        setSavingsGoal,
        selectVehicle,
        buyVehicle,
        buyUpgrade,
        startRace,
        settleRace,
        deleteProfile,
        buyItems,
        startRaceWithItems,
        buyCosmetic,
        buyShine,
        setLook,
        setProfileLook,
        removePostcard,
    };

    struct NextProblem {
        RavuzUzov::PracticeSelection selection;
        friend bool operator==(const NextProblem&, const NextProblem&) = default;
    };
    struct SubmitAnswer {
        RavuzUzov::Uuid problemID;
        std::int64_t answer = 0;
        friend bool operator==(const SubmitAnswer&, const SubmitAnswer&) = default;
    };
    struct ShowAnswer {
        RavuzUzov::Uuid problemID;
        friend bool operator==(const ShowAnswer&, const ShowAnswer&) = default;
    };
    struct UpdateSettings {
        ProfileSettings settings;
        friend bool operator==(const UpdateSettings&, const UpdateSettings&) = default;
    };
    struct SetSavingsGoal {
        std::optional<std::string> vehicleID;  // none clears the goal
        friend bool operator==(const SetSavingsGoal&, const SetSavingsGoal&) = default;
    };
    struct SelectVehicle {
        std::string vehicleID;
        friend bool operator==(const SelectVehicle&, const SelectVehicle&) = default;
    };
    struct BuyVehicle {
        std::string vehicleID;
        friend bool operator==(const BuyVehicle&, const BuyVehicle&) = default;
    };
    struct BuyUpgrade {
        std::string vehicleID;
        RavuzUzov::VehicleCharacteristic characteristic = RavuzUzov::VehicleCharacteristic::speed;
        std::int64_t toLevel = 0;
        friend bool operator==(const BuyUpgrade&, const BuyUpgrade&) = default;
    };
    struct StartRace {
        RavuzUzov::Uuid raceID;
        std::string vehicleID;
        std::uint64_t seed = 0;
        friend bool operator==(const StartRace&, const StartRace&) = default;
    };
    struct SettleRace {
        RavuzUzov::Uuid raceID;
        friend bool operator==(const SettleRace&, const SettleRace&) = default;
    };
    struct DeleteProfile {
        friend bool operator==(const DeleteProfile&, const DeleteProfile&) = default;
    };
    struct BuyItems {
        std::map<std::string, std::int64_t> items;  // item id -> count
        friend bool operator==(const BuyItems&, const BuyItems&) = default;
    };
    struct StartRaceWithItems {
        RavuzUzov::Uuid raceID;
        std::string vehicleID;
        std::uint64_t seed = 0;
        std::vector<std::string> items;  // in the order given
        friend bool operator==(const StartRaceWithItems&, const StartRaceWithItems&) = default;
    };
    struct BuyCosmetic {
        std::string cosmeticID;
        friend bool operator==(const BuyCosmetic&, const BuyCosmetic&) = default;
    };
    struct BuyShine {
        std::string vehicleID;
        std::int64_t level = 0;
        friend bool operator==(const BuyShine&, const BuyShine&) = default;
    };
    struct SetLook {
        std::string vehicleID;
        CosmeticLook look;
        friend bool operator==(const SetLook&, const SetLook&) = default;
    };
    struct SetProfileLook {
        CosmeticLook look;
        friend bool operator==(const SetProfileLook&, const SetProfileLook&) = default;
    };
    struct RemovePostcard {
        RavuzUzov::Uuid postcardID;
        friend bool operator==(const RemovePostcard&, const RemovePostcard&) = default;
    };

    // Alternatives in the order of Kind.
    using Payload = std::variant<NextProblem, SubmitAnswer, ShowAnswer, UpdateSettings, SetSavingsGoal, SelectVehicle,
                                 BuyVehicle, BuyUpgrade, StartRace, SettleRace, DeleteProfile, BuyItems,
                                 StartRaceWithItems, BuyCosmetic, BuyShine, SetLook, SetProfileLook, RemovePostcard>;

    Payload payload;

    ProfileCommand() = default;
    template <class P>
        requires std::is_constructible_v<Payload, P>
    ProfileCommand(P p) : payload(std::move(p)) {}  // NOLINT: a payload is a command

    Kind kind() const { return static_cast<Kind>(payload.index()); }
    template <class P>
    const P* as() const {
        return std::get_if<P>(&payload);
    }

    // The case name, which is also the coded key.
    static std::string_view caseName(Kind kind);
    static std::optional<Kind> kindFromCaseName(std::string_view name);

    friend bool operator==(const ProfileCommand&, const ProfileCommand&) = default;
};

// Reading takes the outer keys that are case names (others are ignored); anything but
// exactly one fails with a wrong-type error at the record's path, "Invalid number of keys
// found, expected one.". Unknown keys in the nested record are ignored.
void fromJson(const Json::Reader& reader, ProfileCommand& out);
Json::Value toJson(const ProfileCommand& value);

}  // namespace RacerStorage
