#pragma once
// Small builders shared by the economy tests.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Economy/EconomyState.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {
inline void PrintTo(const GameRuleError& error, std::ostream* out) { *out << error.description(); }
}  // namespace RavuzUzov

namespace RavuzUzov::EconomyTest {

// A fixed UUID whose last byte is n.
inline Uuid uuid(std::uint8_t n) {
    Uuid::Bytes bytes{};
    bytes[0] = 0xA0;
    bytes[15] = n;
    return Uuid(bytes);
}

// The highest price the economy accepts, 2^59 - 1 points.
inline constexpr std::int64_t maxPrice = (std::int64_t{1} << 59) - 1;

// The transaction IDs of the operations under test.
inline const Uuid tx = uuid(1);
inline const Uuid otherTx = uuid(2);

inline EconomyState state(std::int64_t available, std::int64_t lifetime, std::int64_t charge,
                          std::map<std::string, UpgradeLevels> vehicles = {}) {
    EconomyState s;
    s.availablePointsUnits = available;
    s.lifetimePointsUnits = lifetime;
    s.chargeUnits = charge;
    s.vehicles = std::move(vehicles);
    return s;
}

// `s` with `receipt` stored under `key`, bypassing the operations.
inline EconomyState with(EconomyState s, const Uuid& key, EconomyReceipt receipt) {
    s.receipts.set(key, std::move(receipt));
    return s;
}

// Runs `call` and answers the GameRuleError it threw, or none.
template <class Call>
std::optional<GameRuleError> errorOf(Call&& call) {
    try {
        call();
    } catch (const GameRuleError& error) {
        return error;
    }
    return std::nullopt;
}

// One row of an operation's table: the state before, the call, and either the error
// it must throw (leaving the state as it was) or whether it applies and what follows.
enum class Outcome { applied, notApplied };
inline constexpr Outcome applied = Outcome::applied;
inline constexpr Outcome notApplied = Outcome::notApplied;

struct OperationCase {
    using Run = std::function<bool(EconomyState&)>;
    using Check = std::function<void(const EconomyState& before, const EconomyState& after)>;

    OperationCase(std::string name_, EconomyState before_, Run run_, GameRuleError error_)
        : name(std::move(name_)), before(std::move(before_)), run(std::move(run_)), error(std::move(error_)) {}
    OperationCase(std::string name_, EconomyState before_, Run run_, Outcome outcome, Check check_ = {})
        : name(std::move(name_)), before(std::move(before_)), run(std::move(run_)),
          applied(outcome == Outcome::applied), check(std::move(check_)) {}

    std::string name;
    EconomyState before;
    Run run;
    std::optional<GameRuleError> error;
    bool applied = true;
    Check check;
};

inline void runCases(const std::vector<OperationCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyState after = c.before;
        bool applied = false;
        const auto error = errorOf([&] { applied = c.run(after); });
        if (c.error) {
            EXPECT_EQ(error, c.error) << (error ? error->description() : "no error");
            EXPECT_EQ(after, c.before) << "a failing operation changed the state";
            continue;
        }
        ASSERT_EQ(error, std::nullopt) << error->description();
        EXPECT_EQ(applied, c.applied);
        if (!c.applied) {
            EXPECT_EQ(after, c.before) << "an operation that did not apply changed the state";
        }
        if (applied) {
            EXPECT_EQ(after.receipts.size(), c.before.receipts.size() + 1);
            EXPECT_NO_THROW(after.validate());
        }
        if (c.check) c.check(c.before, after);
    }
}

}  // namespace RavuzUzov::EconomyTest
