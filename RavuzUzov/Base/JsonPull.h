#pragma once
// Reading records straight from a document's text, for a decoder whose answers are large
// enough that building the JSON tree first is most of the work.
//
// The grammar is `parse`'s own (JsonScan.h): a text is refused exactly when `parse`
// refuses it, with the same error at the same byte. On top of it, `pullText<T>` gives what
// `decodeText<T>` gives, refusals included (the same kind, path and text): a record's
// members are read as they arrive, in any order, while the fault it reports is the one the
// tree reader meets first, which reads the members in the record's own order; a syntax
// fault anywhere in the text wins over every other fault; a repeated key keeps its last
// value. Records plug in through one free function found by argument-dependent lookup,
// usually written with `pullRecord` over a table of members:
//     void pullValue(RavuzUzov::Json::PullReader&, const RavuzUzov::Json::Place&, T&,
//                    RavuzUzov::Json::Fault&);

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/JsonScan.h"

namespace RavuzUzov::Json {

// A cursor over one document's text, read value by value.
class PullReader : detail::Scanner {
public:
    enum class Kind { null, boolean, number, string, array, object };

    explicit PullReader(std::string_view text, int maxDepth = defaultMaxDepth) : Scanner(text, maxDepth) {}

    // The byte order mark and the space before the value; a text with no value is refused.
    void beginDocument() {
        skipByteOrderMark();
        skipWhitespace();
        if (p_ == end_) fail("the text holds no value");
    }
    // The space after the value; anything else there is refused.
    void endDocument() {
        skipWhitespace();
        if (p_ != end_) fail("unexpected text after the value");
    }

    // The kind of the value that starts here, from its first byte (refusing an end of text
    // or a byte no value starts with). Nothing is read.
    Kind peek() const {
        if (p_ == end_) fail("unexpected end of text");
        switch (*p_) {
        case '{': return Kind::object;
        case '[': return Kind::array;
        case '"': return Kind::string;
        case 't':
        case 'f': return Kind::boolean;
        case 'n': return Kind::null;
        case '-':
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9': return Kind::number;
        default: fail("unexpected character");
        }
    }

    // An object: `beginObject` reads its '{' (false, with the '}' read, when it is empty);
    // then each member is its `key` and one value, and `nextMember` reads the ',' (true) or
    // the closing '}' (false). The key's view lasts until the next key is read.
    bool beginObject() { return open('}'); }
    std::string_view key() {
        skipWhitespace();
        if (p_ == end_ || *p_ != '"') fail("expected a key");
        ++p_;
        const std::string_view key = Scanner::stringView(keyScratch_);
        skipWhitespace();
        if (p_ == end_ || *p_ != ':') fail("expected ':'");
        ++p_;
        skipWhitespace();
        return key;
    }
    bool nextMember() { return next('}', "unterminated object", "expected ',' or '}'"); }

    // An array: `beginArray`, then one value per element, each followed by `nextElement`.
    bool beginArray() { return open(']'); }
    bool nextElement() { return next(']', "unterminated array", "expected ',' or ']'"); }

    // Scalars, each where `peek` named its kind.
    void string(std::string& out) {
        ++p_;
        out.clear();
        Scanner::string(out);
    }
    // The string's value, valid until the next string is read.
    std::string_view stringView() {
        ++p_;
        return Scanner::stringView(valueScratch_);
    }
    bool boolean() {
        if (*p_ == 't') {
            literal("true");
            return true;
        }
        literal("false");
        return false;
    }
    void null() { literal("null"); }
    detail::NumberToken number() { return Scanner::number(); }

    // Checks one value as strictly as `parse` would and keeps nothing.
    void skip() {
        switch (peek()) {
        case Kind::object:
            if (beginObject()) {
                do {
                    key();
                    skip();
                } while (nextMember());
            }
            return;
        case Kind::array:
            if (beginArray()) {
                do skip();
                while (nextElement());
            }
            return;
        case Kind::string: stringView(); return;
        case Kind::boolean: boolean(); return;
        case Kind::null: null(); return;
        case Kind::number: number(); return;
        }
    }

private:
    bool open(char close) {
        if (depth_ + 1 > maxDepth_) fail("nesting is too deep");
        ++p_;
        skipWhitespace();
        if (p_ != end_ && *p_ == close) {
            ++p_;
            return false;
        }
        ++depth_;
        return true;
    }
    bool next(char close, const char* unterminated, const char* unexpected) {
        skipWhitespace();
        if (p_ == end_) fail(unterminated);
        if (*p_ == ',') {
            ++p_;
            skipWhitespace();
            return true;
        }
        if (*p_ == close) {
            ++p_;
            --depth_;
            return false;
        }
        fail(unexpected);
    }

    int depth_ = 0;
    std::string keyScratch_;
    std::string valueScratch_;
};

// Where a value sits in the document: the chain of members and elements that led to it,
// turned into a path ("/messages/3/id") only when a fault needs one.
struct Place {
    const Place* parent = nullptr;
    std::string_view key;  // a member's name
    std::size_t index = 0;  // an element's position
    bool isElement = false;

    std::string path() const {
        std::string out = parent ? parent->path() : std::string();
        if (!parent) return out;
        out.push_back('/');
        if (isElement) out += std::to_string(index);
        else out += key;
        return out;
    }
};

// The first fault met in a value, kept while the rest of the text is still checked.
using Fault = std::optional<DecodeError>;

// The tree's name for a kind of value ("expected a string, found number").
inline const char* kindName(PullReader::Kind kind) {
    switch (kind) {
    case PullReader::Kind::null: return "null";
    case PullReader::Kind::boolean: return "boolean";
    case PullReader::Kind::number: return "number";
    case PullReader::Kind::string: return "string";
    case PullReader::Kind::array: return "array";
    case PullReader::Kind::object: return "object";
    }
    return "null";
}

// Records a value of the wrong kind and steps over it.
inline void wrongKind(PullReader& reader, const Place& at, Fault& fault, const char* expected, PullReader::Kind found) {
    fault.emplace(DecodeError::Kind::wrongType, at.path(), std::string("expected ") + expected + ", found " + kindName(found));
    reader.skip();
}

inline void pullValue(PullReader& reader, const Place& at, std::string& out, Fault& fault) {
    const auto kind = reader.peek();
    if (kind != PullReader::Kind::string) return wrongKind(reader, at, fault, "a string", kind);
    reader.string(out);
}

inline void pullValue(PullReader& reader, const Place& at, bool& out, Fault& fault) {
    const auto kind = reader.peek();
    if (kind != PullReader::Kind::boolean) return wrongKind(reader, at, fault, "a boolean", kind);
    out = reader.boolean();
}

inline void pullValue(PullReader& reader, const Place& at, std::int64_t& out, Fault& fault) {
    const auto kind = reader.peek();
    if (kind != PullReader::Kind::number) return wrongKind(reader, at, fault, "an integer", kind);
    const auto token = reader.number();
    switch (token.kind) {
    case detail::NumberToken::Kind::signedInteger: out = token.signedValue; return;
    case detail::NumberToken::Kind::unsignedInteger:
        if (token.unsignedValue > static_cast<std::uint64_t>(INT64_MAX)) {
            fault.emplace(DecodeError::Kind::wrongType, at.path(), "integer does not fit a signed 64-bit integer");
            return;
        }
        out = static_cast<std::int64_t>(token.unsignedValue);
        return;
    case detail::NumberToken::Kind::real:
        fault.emplace(DecodeError::Kind::wrongType, at.path(), "expected an integer, found number");
        return;
    }
}

template <class T>
void pullValue(PullReader& reader, const Place& at, std::vector<T>& out, Fault& fault) {
    out.clear();
    const auto kind = reader.peek();
    if (kind != PullReader::Kind::array) return wrongKind(reader, at, fault, "an array", kind);
    if (!reader.beginArray()) return;
    std::size_t index = 0;
    do {
        if (fault) {
            reader.skip();  // the first element's fault is the array's
        } else {
            const Place here{&at, {}, index, true};
            pullValue(reader, here, out.emplace_back(), fault);
        }
        ++index;
    } while (reader.nextElement());
}

// One member of a record: its key and the field it fills. A `std::optional` field is an
// optional member (missing or null: absent); any other is required.
template <class Record, class Field>
struct Member {
    std::string_view name;
    Field Record::*field;
};

namespace detail {

template <class T>
inline constexpr bool isOptionalField = false;
template <class T>
inline constexpr bool isOptionalField<std::optional<T>> = true;

template <class Field>
void pullField(PullReader& reader, const Place& at, Field& field, Fault& fault) {
    if constexpr (isOptionalField<Field>) {
        pullValue(reader, at, field.emplace(), fault);
    } else {
        pullValue(reader, at, field, fault);
    }
}

}  // namespace detail

// Reads an object into `out` through its table of members (in the order the record's
// tree reader asks for them, which decides which fault is reported). Keys the table does
// not name are checked and ignored.
template <class Record, class... Fields>
void pullRecord(PullReader& reader, const Place& at, Record& out, Fault& fault,
                const std::tuple<Member<Record, Fields>...>& members) {
    constexpr std::size_t count = sizeof...(Fields);
    const auto kind = reader.peek();
    if (kind != PullReader::Kind::object) return wrongKind(reader, at, fault, "an object", kind);

    enum class Seen : unsigned char { missing, null, read };
    std::array<Seen, count> seen{};
    std::array<Fault, count> faults;
    const auto names = std::apply([](const auto&... member) { return std::array<std::string_view, count>{member.name...}; },
                                  members);
    const auto readMember = [&]<std::size_t... I>(std::size_t which, const Place& here, std::index_sequence<I...>) {
        (void)((which == I ? (detail::pullField(reader, here, out.*(std::get<I>(members).field), faults[I]), true) : false) ||
               ...);
    };

    if (reader.beginObject()) {
        std::size_t expected = 0;  // members usually arrive in one order: try the one after the last first
        do {
            const std::string_view key = reader.key();
            std::size_t which = expected < count && names[expected] == key ? expected : count;
            for (std::size_t i = 0; which == count && i < count; ++i) {
                if (names[i] == key) which = i;
            }
            if (which == count) {
                reader.skip();
                continue;
            }
            expected = which + 1;
            faults[which].reset();
            if (reader.peek() == PullReader::Kind::null) {
                reader.null();
                seen[which] = Seen::null;
                continue;
            }
            const Place here{&at, names[which]};
            readMember(which, here, std::index_sequence_for<Fields...>{});
            seen[which] = Seen::read;
        } while (reader.nextMember());
    }

    // The tree reader's order: the first member that is missing, null or unreadable.
    const auto settle = [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)(([&] {
                    auto& field = out.*(std::get<I>(members).field);
                    if constexpr (detail::isOptionalField<std::remove_reference_t<decltype(field)>>) {
                        if (seen[I] != Seen::read) field.reset();
                    } else if (seen[I] == Seen::missing) {
                        fault.emplace(DecodeError::Kind::missingKey, at.path() + "/" + std::string(names[I]),
                                      "required key is missing");
                        return true;
                    } else if (seen[I] == Seen::null) {
                        fault.emplace(DecodeError::Kind::wrongType, at.path() + "/" + std::string(names[I]),
                                      "required key holds null");
                        return true;
                    }
                    if (faults[I]) {
                        fault = std::move(faults[I]);
                        return true;
                    }
                    return false;
                }()) ||
               ...);
    };
    settle(std::index_sequence_for<Fields...>{});
}

// A whole document read as T: `decodeText<T>(text)`'s value, or its refusal.
template <class T>
T pullText(std::string_view text) {
    PullReader reader(text);
    reader.beginDocument();
    T out{};
    Fault fault;
    const Place root;
    pullValue(reader, root, out, fault);
    reader.endDocument();
    if (fault) throw *fault;
    return out;
}

}  // namespace RavuzUzov::Json
