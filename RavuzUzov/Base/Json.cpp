/*
 * Writes JSON value trees as compact text and reads typed values out of such trees, throwing on
 * any mismatch. On the write side the append functions and `dump` share one recursive walk that
 * adds to the caller's string. On the read side a `Reader` points into a tree it doesn't own,
 * hands out readers for members and elements, and converts a scalar only when its kind and range
 * fit. Each child reader carries the starting value along, so a failure anywhere below can search
 * the tree for its own key path. The tree must therefore outlive its readers and stay unchanged
 * while they are in use.
 */
#include "RavuzUzov/Base/Json.h"

#include "RavuzUzov/Base/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace RavuzUzov::Json {

namespace {

const char* kindName(DecodeError::Kind kind) {
    switch (kind) {
    case DecodeError::Kind::missingKey: return "missing key";
    case DecodeError::Kind::wrongType: return "wrong type";
    case DecodeError::Kind::corrupted: return "corrupted value";
    }
    // Reached only when `kind` holds a value outside the enumeration. The switch has no default
    // case.
    return "decode error";
}

const char* typeName(const Value& value) {
    return value.type_name();
}

// Characters that need no escape are copied in runs rather than one by one: encoding a
// racer's state is mostly text.
void appendString(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes of 0x80 and above pass here too, so UTF-8 sequences are copied unchanged and
        // aren't validated.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Flushes the plain run before this byte, then restarts after it. For a"b the quote at
        // index 1 flushes one byte, `run` becomes 2, and the append after the loop writes the b.
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
        }
    }
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
}

template <class Int>
void appendDigits(std::string& out, Int value) {
    // The longest 64-bit integers, the lowest signed and the highest unsigned, take 20 characters,
    // so the conversion can't run out of room and its error code isn't checked.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Recurses once per nesting level. An `EncodeError` from deep inside leaves the text written so
// far in `out`.
void appendValue(std::string& out, const Value& value) {
    switch (value.type()) {
    case Value::value_t::null: out += "null"; break;
    case Value::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
    case Value::value_t::number_integer: appendDigits(out, value.get<std::int64_t>()); break;
    // Kept apart from the signed case because values above the signed maximum would come out
    // negative there.
    case Value::value_t::number_unsigned: appendDigits(out, value.get<std::uint64_t>()); break;
    case Value::value_t::number_float: appendReal(out, value.get<double>()); break;
    case Value::value_t::string: appendString(out, value.get_ref<const std::string&>()); break;
    case Value::value_t::array: {
        out.push_back('[');
        bool first = true;
        for (const auto& element : value) {
            if (!first) out.push_back(',');
            first = false;
            appendValue(out, element);
        }
        out.push_back(']');
        break;
    }
    case Value::value_t::object: {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out.push_back(',');
            first = false;
            appendString(out, key);
            out.push_back(':');
            appendValue(out, member);
        }
        out.push_back('}');
        break;
    }
    case Value::value_t::binary:
    case Value::value_t::discarded: throw EncodeError("value has no JSON text form");
    }
}

// Appends the key path from `node` down to `target` and answers true when `target` is
// `node` or lies under it; otherwise leaves `path` as it was.
bool appendPathTo(const Value& node, const Value* target, std::string& path) {
    // Compares addresses, not contents, so two equal members at different places still give
    // different paths. A copy of the target would never be found.
    if (&node == target) return true;
    const std::size_t size = path.size();
    if (node.is_object()) {
        for (const auto& [key, member] : node.get_ref<const Value::object_t&>()) {
            path.push_back('/');
            path += key;
            if (appendPathTo(member, target, path)) return true;
            // Drops the key just tried before the next sibling: after a failed search under /a the
            // path is cut back, so the next try reads /b and not /a/b.
            path.resize(size);
        }
    } else if (node.is_array()) {
        const auto& elements = node.get_ref<const Value::array_t&>();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            path.push_back('/');
            path += std::to_string(i);
            if (appendPathTo(elements[i], target, path)) return true;
            path.resize(size);
        }
    }
    return false;
}

}  // namespace

// The base class is initialised before the members, so the message copies `path` before the last
// initialiser moves it away.
DecodeError::DecodeError(Kind kind, std::string path, const std::string& detail)
    : std::runtime_error(std::string(kindName(kind)) + " at \"" + path + "\": " + detail),
      kind(kind),
      path(std::move(path)) {}

// For the starting value itself nothing is appended and the result is just the root path.
std::string Reader::path() const {
    std::string path = rootPath_;
    appendPathTo(*root_, value_, path);
    return path;
}

void Reader::fail(DecodeError::Kind kind, const std::string& detail) const {
    throw DecodeError(kind, path(), detail);
}

void Reader::expectObject() const {
    if (!value_->is_object()) fail(DecodeError::Kind::wrongType, std::string("expected an object, found ") + typeName(*value_));
}

// A null member counts as absent, but asking a value that isn't an object still throws.
bool Reader::has(std::string_view key) const {
    expectObject();
    const auto it = value_->find(key);
    return it != value_->end() && !it->is_null();
}

Reader Reader::field(std::string_view key) const {
    expectObject();
    const auto it = value_->find(key);
    if (it == value_->end()) {
        // A missing member has no node to search for, so its path is this reader's own path plus
        // the key.
        throw DecodeError(DecodeError::Kind::missingKey, path() + "/" + std::string(key), "required key is missing");
    }
    if (it->is_null()) {
        throw DecodeError(DecodeError::Kind::wrongType, path() + "/" + std::string(key), "required key holds null");
    }
    return Reader(*it, *this);
}

std::optional<Reader> Reader::optionalField(std::string_view key) const {
    expectObject();
    const auto it = value_->find(key);
    if (it == value_->end() || it->is_null()) return std::nullopt;
    return Reader(*it, *this);
}

std::int64_t Reader::int64() const {
    // Must come before the signed test, since `is_number_integer` is also true for unsigned
    // values. Without the range check 9223372036854775808 would turn negative.
    if (value_->is_number_unsigned()) {
        const auto v = value_->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            fail(DecodeError::Kind::wrongType, "integer does not fit a signed 64-bit integer");
        }
        return static_cast<std::int64_t>(v);
    }
    if (value_->is_number_integer()) return value_->get<std::int64_t>();
    fail(DecodeError::Kind::wrongType, std::string("expected an integer, found ") + typeName(*value_));
}

std::uint64_t Reader::uint64() const {
    if (value_->is_number_unsigned()) return value_->get<std::uint64_t>();
    // A tree built in memory can hold a non-negative number as signed, so that kind is accepted as
    // long as it isn't below zero.
    if (value_->is_number_integer()) {
        const auto v = value_->get<std::int64_t>();
        if (v < 0) fail(DecodeError::Kind::wrongType, "negative value for an unsigned integer");
        return static_cast<std::uint64_t>(v);
    }
    fail(DecodeError::Kind::wrongType, std::string("expected an unsigned integer, found ") + typeName(*value_));
}

// Integers are accepted and converted, so those beyond 2^53 may round: 9007199254740993 reads as
// 9007199254740992.
double Reader::real() const {
    if (value_->is_number()) return value_->get<double>();
    fail(DecodeError::Kind::wrongType, std::string("expected a number, found ") + typeName(*value_));
}

bool Reader::boolean() const {
    if (value_->is_boolean()) return value_->get<bool>();
    fail(DecodeError::Kind::wrongType, std::string("expected a boolean, found ") + typeName(*value_));
}

// The reference points into the tree and is valid only as long as that value is.
const std::string& Reader::string() const {
    if (value_->is_string()) return value_->get_ref<const std::string&>();
    fail(DecodeError::Kind::wrongType, std::string("expected a string, found ") + typeName(*value_));
}

std::size_t Reader::size() const {
    if (!value_->is_array()) fail(DecodeError::Kind::wrongType, std::string("expected an array, found ") + typeName(*value_));
    return value_->size();
}

Reader Reader::element(std::size_t index) const {
    if (!value_->is_array()) fail(DecodeError::Kind::wrongType, std::string("expected an array, found ") + typeName(*value_));
    // Indexing a const array isn't bounds checked by the library, so the range is tested first.
    if (index >= value_->size()) fail(DecodeError::Kind::corrupted, "array index out of range");
    return Reader((*value_)[index], *this);
}

Value real(double value) {
    if (!std::isfinite(value)) throw EncodeError("JSON text cannot hold a non-finite real");
    return Value(value);
}

namespace {
// `realText` appended to `out`, without a string of its own.
void appendRealText(std::string& out, double value) {
    // `std::to_chars` would write zero without a fraction. Other whole reals do lose theirs, so
    // 2.0 becomes 2, which `Reader::real` still accepts because it takes any number.
    if (value == 0.0) {
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}
}  // namespace

std::string realText(double value) {
    std::string out;
    appendRealText(out, value);
    return out;
}

bool identical(const Value& a, const Value& b) {
    // Signed 5 and unsigned 5 are different kinds and so not identical.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Value::value_t::number_float: {
        const double x = a.get<double>();
        const double y = b.get<double>();
        // Comparing bytes separates 0.0 from -0.0 and lets a NaN match one with the same bits.
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Value::value_t::array:
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!identical(a[i], b[i])) return false;
        }
        return true;
    case Value::value_t::object: {
        if (a.size() != b.size()) return false;
        // Both objects iterate in sorted key order and have equal sizes, so stepping together
        // pairs the members and `j` can't pass its end.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key() || !identical(*i, *j)) return false;
        }
        return true;
    }
    default: return a == b;
    }
}

void appendText(std::string& out, const Value& value) { appendValue(out, value); }

void appendQuoted(std::string& out, std::string_view text) { appendString(out, text); }

void appendInteger(std::string& out, std::int64_t value) { appendDigits(out, value); }

void appendUnsigned(std::string& out, std::uint64_t value) { appendDigits(out, value); }

void appendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

// Written straight into `out`: a state holds thousands of reals, most too long for a
// string without its own allocation.
void appendReal(std::string& out, double value) {
    // Checked before anything is appended, so a refused value leaves `out` untouched.
    if (!std::isfinite(value)) throw EncodeError("JSON text cannot hold a non-finite real");
    appendRealText(out, value);
}

std::string dump(const Value& value) {
    std::string out;
    appendValue(out, value);
    return out;
}

}  // namespace RavuzUzov::Json
