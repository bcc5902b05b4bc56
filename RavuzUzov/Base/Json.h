#pragma once
// The one strict JSON codec layer every coded form goes through.
//
// Reading rules (shared by the catalogue, the practice values, the race records, the
// profile state and the back-end records):
// - keys equal field names; keys a record does not name are ignored;
// - a required key that is missing fails with `missingKey`, one holding null or a value
//   of another kind fails with `wrongType`;
// - an optional member is read when its key is present and not null;
// - integers are exact: a bool or a real where an integer is expected fails, and so does
//   a number outside the 64-bit range asked for;
// - enumerations are their exact raw strings (letter case counts);
// - maps with non-string keys are one array alternating keys and values; odd length and
//   duplicate keys are refused.
// Writing rules: absent optionals are left out, reals are written in their shortest
// round-trip form, and a non-finite real is refused.
//
// Records plug in through two free functions found by argument-dependent lookup:
//     void fromJson(const RavuzUzov::Json::Reader&, T&);
//     RavuzUzov::Json::Value toJson(const T&);
// and enumerations through one table of raw strings:
//     std::span<const RavuzUzov::Json::EnumEntry<E>> rawValues(E);

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "RavuzUzov/Base/JsonErrors.h"
#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Base/JsonRawValues.h"

namespace RavuzUzov::Json {

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

// A read-only view of one JSON value with the key path that led to it.
class Reader {
public:
    explicit Reader(const Value& value, std::string path = {})
        : value_(&value), root_(&value), rootPath_(std::move(path)) {}

    const Value& value() const { return *value_; }
    // The key path that led here ("/player/statistics/speed"). Only an error needs it, so
    // reading builds none: it is worked out when asked, by finding this value in the tree
    // the reader started from.
    std::string path() const;
    bool isNull() const { return value_->is_null(); }
    bool isObject() const { return value_->is_object(); }
    bool isArray() const { return value_->is_array(); }

    // Object members.
    bool has(std::string_view key) const;  // present and not null
    Reader field(std::string_view key) const;  // required: missingKey / wrongType(null)
    std::optional<Reader> optionalField(std::string_view key) const;  // absent or null: none

    template <class T>
    T get(std::string_view key) const { return field(key).as<T>(); }
    template <class T>
    std::optional<T> getOptional(std::string_view key) const {
        auto member = optionalField(key);
        if (!member) return std::nullopt;
        return member->as<T>();
    }

    // Scalars.
    std::int64_t int64() const;
    std::uint64_t uint64() const;
    double real() const;  // any JSON number
    bool boolean() const;
    const std::string& string() const;

    // Arrays.
    std::size_t size() const;  // array length; wrongType when not an array
    Reader element(std::size_t index) const;

    template <class T>
    T as() const;

    // Alternating-array map: [k0, v0, k1, v1, ...]. Odd length or a repeated key fails.
    template <class Map>
    Map alternatingMap() const;

    [[noreturn]] void fail(DecodeError::Kind kind, const std::string& detail) const;
    [[noreturn]] void corrupted(const std::string& detail) const { fail(DecodeError::Kind::corrupted, detail); }

private:
    // A reader of `value`, a member or element somewhere under `parent`'s value.
    Reader(const Value& value, const Reader& parent) : value_(&value), root_(parent.root_), rootPath_(parent.rootPath_) {}
    void expectObject() const;
    const Value* value_;
    const Value* root_;     // the value the first reader was made for
    std::string rootPath_;  // that value's path, as its maker gave it
};

template <class T>
T Reader::as() const {
    if constexpr (std::is_same_v<T, bool>) {
        return boolean();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return int64();
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        return uint64();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        const auto v = int64();
        if (v < INT32_MIN || v > INT32_MAX) fail(DecodeError::Kind::wrongType, "number out of 32-bit range");
        return static_cast<std::int32_t>(v);
    } else if constexpr (std::is_same_v<T, double>) {
        return real();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return string();
    } else if constexpr (std::is_enum_v<T>) {
        const auto& raw = string();
        auto value = enumFromRaw<T>(raw);
        if (!value) corrupted("unknown case \"" + raw + "\"");
        return *value;
    } else if constexpr (detail::IsVector<T>::value) {
        const std::size_t n = size();
        T out;
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) out.push_back(element(i).template as<typename T::value_type>());
        return out;
    } else {
        T out{};
        fromJson(*this, out);
        return out;
    }
}

template <class Map>
Map Reader::alternatingMap() const {
    const std::size_t n = size();
    if (n % 2 != 0) corrupted("alternating map with an odd number of elements");
    Map out;
    for (std::size_t i = 0; i < n; i += 2) {
        auto key = element(i).template as<typename Map::key_type>();
        auto mapped = element(i + 1).template as<typename Map::mapped_type>();
        if (!out.emplace(std::move(key), std::move(mapped)).second) {
            element(i).corrupted("duplicate key in alternating map");
        }
    }
    return out;
}

// Encoding.
Value real(double value);  // refuses non-finite values

template <class T>
Value encode(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t> ||
                  std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::int32_t> ||
                  std::is_same_v<T, std::string>) {
        return Value(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return real(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Value(std::string(rawValue(value)));
    } else if constexpr (detail::IsVector<T>::value) {
        Value out = Value::array();
        for (const auto& element : value) out.push_back(encode(element));
        return out;
    } else {
        return toJson(value);
    }
}

template <class Map>
Value alternatingArray(const Map& map) {
    Value out = Value::array();
    for (const auto& [key, mapped] : map) {
        out.push_back(encode(key));
        out.push_back(encode(mapped));
    }
    return out;
}

// Builds one keyed container; keys are offered in the caller's order.
class ObjectWriter {
public:
    ObjectWriter() : value_(Value::object()) {}
    template <class T>
    ObjectWriter& put(std::string_view key, const T& value) {
        value_[std::string(key)] = encode(value);
        return *this;
    }
    template <class T>
    ObjectWriter& putOptional(std::string_view key, const std::optional<T>& value) {
        if (value) put(key, *value);
        return *this;
    }
    ObjectWriter& putValue(std::string_view key, Value value) {
        value_[std::string(key)] = std::move(value);
        return *this;
    }
    Value take() { return std::move(value_); }

private:
    Value value_;
};

// Text. `parse` refuses malformed text, invalid UTF-8 and nesting deeper than
// `maxDepth`; `dump` writes compact text with object keys sorted and reals in the
// shortest form that reads back to the same 64-bit value.
inline constexpr int defaultMaxDepth = 128;
Value parse(std::string_view text, int maxDepth = defaultMaxDepth);
std::string dump(const Value& value);
// The shortest decimal text that reads back as exactly `value` (finite values only).
std::string realText(double value);
// Tree equality that also tells number kinds apart and compares reals bit for bit
// (nlohmann's operator== takes -0.0 for 0.0 and 1 for 1.0).
bool identical(const Value& a, const Value& b);

// Convenience: decode a whole document into T, encode T to text.
template <class T>
T decodeText(std::string_view text) {
    const Value root = parse(text);
    return Reader(root).as<T>();
}
template <class T>
std::string encodeText(const T& value) {
    return dump(encode(value));
}

}  // namespace RavuzUzov::Json
