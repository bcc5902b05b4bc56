// Arbitrary bytes through the strict JSON codec: parse, walk every member with the
// typed readers, write back and read again. Every text is also given to the
// general-purpose nlohmann parser (behind the same nesting bound): both must accept the
// same texts and build identical values, number kinds and the bits of reals included.
// A parse through a sieve must accept the same texts and build the whole tree's sieved copy.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/JsonSieve.h"

namespace {

using RavuzUzov::Json::DecodeError;
using RavuzUzov::Json::Reader;
using RavuzUzov::Json::Value;

void walk(const Reader& reader) {
    const auto& value = reader.value();
    try { (void)reader.int64(); } catch (const DecodeError&) {}
    try { (void)reader.uint64(); } catch (const DecodeError&) {}
    try { (void)reader.real(); } catch (const DecodeError&) {}
    if (value.is_object()) {
        for (const auto& item : value.items()) {
            try { walk(reader.field(item.key())); } catch (const DecodeError&) {}
        }
    } else if (value.is_array()) {
        try {
            (void)reader.alternatingMap<std::map<std::string, std::int64_t>>();
        } catch (const DecodeError&) {}
        for (std::size_t i = 0; i < reader.size(); ++i) walk(reader.element(i));
    }
}

// Bracket depth outside strings; for a well-formed text this is its nesting.
bool nestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<Value> reference(std::string_view text) {
    if (!nestingWithin(text, RavuzUzov::Json::defaultMaxDepth)) return std::nullopt;
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::optional<Value> ours(std::string_view text) {
    try {
        return RavuzUzov::Json::parse(text);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}


void compareWithReference(std::string_view text, const std::optional<Value>& mine) {
    const auto theirs = reference(text);
    if (mine) {
        if (!theirs || !RavuzUzov::Json::identical(*mine, *theirs)) __builtin_trap();
        return;
    }
    if (!theirs) return;
    // nlohmann takes a NUL byte between tokens for the end of the text and ignores what
    // follows; we refuse it as trailing text. The part before it must still agree.
    const auto nul = text.find('\0');
    if (nul == std::string_view::npos) __builtin_trap();
    const auto prefix = ours(text.substr(0, nul));
    if (!prefix || !RavuzUzov::Json::identical(*prefix, *theirs)) __builtin_trap();
}

using RavuzUzov::Json::Sieve;

const Sieve inner{{{"a", nullptr}, {"c", nullptr}}};
const Sieve outer{{{"a", &inner}, {"b", nullptr}, {"", &inner}}};

// The whole tree with the members the sieve does not name left out.
Value sieved(const Value& value, const Sieve* sieve) {
    if (!sieve) return value;
    if (value.is_array()) {
        Value out = Value::array();
        for (const auto& element : value) out.push_back(sieved(element, sieve));
        return out;
    }
    if (!value.is_object()) return value;
    Value out = Value::object();
    for (const auto& [key, member] : value.items()) {
        for (const auto& [name, memberSieve] : sieve->members) {
            if (name == key) out[key] = sieved(member, memberSieve);
        }
    }
    return out;
}

void compareWithSieved(std::string_view text, const std::optional<Value>& whole) {
    std::optional<Value> parsed;
    try {
        parsed = RavuzUzov::Json::parse(text, outer);
    } catch (const DecodeError&) {
    }
    if (parsed.has_value() != whole.has_value()) __builtin_trap();
    if (parsed && !RavuzUzov::Json::identical(*parsed, sieved(*whole, &outer))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto root = ours(text);
    compareWithReference(text, root);
    compareWithSieved(text, root);
    if (!root) return 0;
    try {
        walk(Reader(*root));
        const auto written = RavuzUzov::Json::dump(*root);
        if (RavuzUzov::Json::parse(written) != *root) __builtin_trap();
    } catch (const DecodeError&) {
    } catch (const RavuzUzov::Json::EncodeError&) {
    }
    return 0;
}
