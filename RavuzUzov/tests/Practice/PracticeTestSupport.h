#pragma once
// Small helpers shared by the practice tests.

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RavuzUzov::testing {

// The rule error a call throws, or none when it returns normally.
template <class F>
std::optional<PracticeRuleError::Kind> ruleErrorOf(F&& call) {
    try {
        call();
    } catch (const PracticeRuleError& error) {
        return error.kind;
    }
    return std::nullopt;
}

// The decoder error a call throws, or none.
template <class F>
std::optional<Json::DecodeError::Kind> decodeErrorOf(F&& call) {
    try {
        call();
    } catch (const Json::DecodeError& error) {
        return error.kind;
    }
    return std::nullopt;
}

template <class T>
T roundTrip(const T& value) {
    return Json::decodeText<T>(Json::encodeText(value));
}

// Decodes `value` after replacing (or, with a null replacement, removing) one key.
template <class T>
T decodeEdited(const T& value, const std::string& key, const Json::Value& replacement) {
    Json::Value coded = Json::encode(value);
    if (replacement.is_null()) coded.erase(key);
    else coded[key] = replacement;
    return Json::Reader(coded).as<T>();
}

}  // namespace RavuzUzov::testing
