#pragma once
// One value of a property list: the tree that revision entries and the recovery archive's
// payload are written as. Strings are UTF-8; dates are the exact 64-bit real of seconds
// since 2001-01-01 00:00:00 UTC; a dictionary keeps its keys unique and sorted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "RavuzUzov/Base/Timestamp.h"

namespace RacerStorage {

class PropertyList {
public:
    using Data = std::vector<std::uint8_t>;
    using Array = std::vector<PropertyList>;
    // Sorted by key (byte order), keys unique.
    using Dictionary = std::vector<std::pair<std::string, PropertyList>>;
    using Date = RavuzUzov::Timestamp;
    using Storage = std::variant<bool, std::int64_t, double, Date, std::string, Data, Array, Dictionary>;

    PropertyList() : value_(Dictionary{}) {}
    PropertyList(bool value) : value_(value) {}
    PropertyList(std::int64_t value) : value_(value) {}
    PropertyList(int value) : value_(std::int64_t{value}) {}
    PropertyList(double value) : value_(value) {}
    PropertyList(Date value) : value_(value) {}
    PropertyList(std::string value) : value_(std::move(value)) {}
    PropertyList(const char* value) : value_(std::string(value)) {}
    PropertyList(Data value) : value_(std::move(value)) {}
    PropertyList(Array value) : value_(std::move(value)) {}

    // A dictionary from entries in any order; returns none for a repeated key.
    static std::optional<PropertyList> dictionary(Dictionary entries);

    template <class T>
    bool is() const { return std::holds_alternative<T>(value_); }
    template <class T>
    const T* get() const { return std::get_if<T>(&value_); }
    const Storage& storage() const { return value_; }

    // The value under `key` of a dictionary; none for a missing key or another kind.
    const PropertyList* find(std::string_view key) const;

    friend bool operator==(const PropertyList&, const PropertyList&) = default;

private:
    Storage value_;
};

}  // namespace RacerStorage
