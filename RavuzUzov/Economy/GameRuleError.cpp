/*
 * Builds the exception for a broken economy rule, with its readable form fixed at construction.
 * The constructor keeps the given text for kinds that carry one and drops it for the rest, then
 * stores the result of description(), which what() hands out later. Names come from a single
 * table, which rawValues exposes and caseName looks up through Json::rawValue.
 */
#include "RavuzUzov/Economy/GameRuleError.h"

#include <array>
#include <utility>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/QuotedLiteral.h"

namespace RavuzUzov {

namespace {

// A new kind needs a row here and a larger array size, or its name cannot be looked up.
constexpr std::array<Json::EnumEntry<GameRuleError::Kind>, 14> kCaseNames{{
    {GameRuleError::Kind::invalid, "invalid"},
    {GameRuleError::Kind::unknownVehicle, "unknownVehicle"},
    {GameRuleError::Kind::unknownItem, "unknownItem"},
    {GameRuleError::Kind::insufficientPoints, "insufficientPoints"},
    {GameRuleError::Kind::insufficientCharge, "insufficientCharge"},
    {GameRuleError::Kind::alreadyOwned, "alreadyOwned"},
    {GameRuleError::Kind::notOwned, "notOwned"},
    {GameRuleError::Kind::maximumUpgrade, "maximumUpgrade"},
    {GameRuleError::Kind::locked, "locked"},
    {GameRuleError::Kind::pitFull, "pitFull"},
    {GameRuleError::Kind::tooManyItems, "tooManyItems"},
    {GameRuleError::Kind::albumFull, "albumFull"},
    {GameRuleError::Kind::reusedTransactionID, "reusedTransactionID"},
    {GameRuleError::Kind::overflow, "overflow"},
}};

}  // namespace

std::span<const Json::EnumEntry<GameRuleError::Kind>> rawValues(GameRuleError::Kind) { return kCaseNames; }

GameRuleError::GameRuleError(Kind kind_, std::string text_)
    : kind(kind_), text(carriesText(kind_) ? std::move(text_) : std::string()) {
    // Must run after kind and text are set, since description() reads both.
    description_ = description();
}

std::string_view GameRuleError::caseName(Kind kind) { return Json::rawValue(kind); }

bool GameRuleError::carriesText(Kind kind) {
    return kind == Kind::invalid || kind == Kind::unknownVehicle || kind == Kind::unknownItem;
}

std::string GameRuleError::description() const {
    std::string out(caseName(kind));
    if (carriesText(kind)) out += "(" + quotedLiteral(text) + ")";
    return out;
}

// Points into the stored string, so the pointer lasts no longer than this error object.
const char* GameRuleError::what() const noexcept { return description_.c_str(); }

}  // namespace RavuzUzov
