#pragma once
// The error of the economy and vehicle rules. Screens compare values of it to pick the
// sentence a child sees; the catalogue check writes its textual form into its findings.

#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

struct GameRuleError : std::exception {
    enum class Kind {
        invalid,             // carries the message naming the broken rule
        unknownVehicle,      // carries the vehicle ID
        unknownItem,         // carries the item ID
        insufficientPoints,
        insufficientCharge,
        alreadyOwned,
        notOwned,
        maximumUpgrade,
        locked,
        pitFull,
        tooManyItems,
        albumFull,
        reusedTransactionID,
        overflow,
    };

    GameRuleError(Kind kind, std::string text = {});

    static GameRuleError invalid(std::string message) { return {Kind::invalid, std::move(message)}; }
    static GameRuleError unknownVehicle(std::string id) { return {Kind::unknownVehicle, std::move(id)}; }
    static GameRuleError unknownItem(std::string id) { return {Kind::unknownItem, std::move(id)}; }
    static GameRuleError insufficientPoints() { return {Kind::insufficientPoints}; }
    static GameRuleError insufficientCharge() { return {Kind::insufficientCharge}; }
    static GameRuleError alreadyOwned() { return {Kind::alreadyOwned}; }
    static GameRuleError notOwned() { return {Kind::notOwned}; }
    static GameRuleError maximumUpgrade() { return {Kind::maximumUpgrade}; }
    static GameRuleError locked() { return {Kind::locked}; }
    static GameRuleError pitFull() { return {Kind::pitFull}; }
    static GameRuleError tooManyItems() { return {Kind::tooManyItems}; }
    static GameRuleError albumFull() { return {Kind::albumFull}; }
    static GameRuleError reusedTransactionID() { return {Kind::reusedTransactionID}; }
    static GameRuleError overflow() { return {Kind::overflow}; }

    // True for the three cases that carry a text.
    static bool carriesText(Kind kind);

    // The case name alone, e.g. "notOwned".
    static std::string_view caseName(Kind kind);
    // The textual form: the case name, then for a case with a text the text in double
    // quotes with backslash escapes, e.g. invalid("Invalid meter size.") or notOwned.
    std::string description() const;
    const char* what() const noexcept override;

    // Same case, and for the cases with a text, equal texts.
    friend bool operator==(const GameRuleError& a, const GameRuleError& b) {
        return a.kind == b.kind && a.text == b.text;
    }

    Kind kind;
    std::string text;  // empty for the cases without a text

private:
    std::string description_;  // kept so what() can hand out a stable pointer
};

// The case names, one table.
std::span<const Json::EnumEntry<GameRuleError::Kind>> rawValues(GameRuleError::Kind);

}  // namespace RavuzUzov
