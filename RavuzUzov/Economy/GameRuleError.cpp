#include "RavuzUzov/Economy/GameRuleError.h"

#include "RavuzUzov/Base/QuotedLiteral.h"

#include <string_view>
#include <utility>

namespace RavuzUzov {

namespace {

std::string_view caseName(GameRuleError::Kind kind) {
    using Kind = GameRuleError::Kind;
    switch (kind) {
        case Kind::invalid: return "invalid";
        case Kind::unknownVehicle: return "unknownVehicle";
        case Kind::unknownItem: return "unknownItem";
        case Kind::insufficientPoints: return "insufficientPoints";
        case Kind::insufficientCharge: return "insufficientCharge";
        case Kind::alreadyOwned: return "alreadyOwned";
        case Kind::notOwned: return "notOwned";
        case Kind::maximumUpgrade: return "maximumUpgrade";
        case Kind::locked: return "locked";
        case Kind::pitFull: return "pitFull";
        case Kind::tooManyItems: return "tooManyItems";
        case Kind::albumFull: return "albumFull";
        case Kind::reusedTransactionID: return "reusedTransactionID";
        case Kind::overflow: return "overflow";
    }
    return "unknown";
}

}  // namespace

GameRuleError::GameRuleError(Kind kind_, std::string text_)
    : kind(kind_), text(carriesText(kind_) ? std::move(text_) : std::string()) {
    description_ = description();
}

bool GameRuleError::carriesText(Kind kind) {
    return kind == Kind::invalid || kind == Kind::unknownVehicle || kind == Kind::unknownItem;
}

std::string GameRuleError::description() const {
    std::string out(caseName(kind));
    if (carriesText(kind)) out += "(" + quotedLiteral(text) + ")";
    return out;
}

}  // namespace RavuzUzov
