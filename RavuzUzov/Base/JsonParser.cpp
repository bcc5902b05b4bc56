// The strict JSON reader behind Json::parse: one recursive-descent pass over the text
// that builds the nlohmann values directly.
//
// It accepts exactly the texts the general-purpose lexer accepted before and gives the
// same values (number kinds included), so stored documents decode as they always did.
// The tokens are JsonScan.h's, which the pull reader shares; on top of them:
// - a repeated object key keeps its last value;
// - nesting deeper than maxDepth is refused before it is descended into, which is what
//   bounds the recursion here and in every decoder and writer that walks the tree.
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/JsonSieve.h"

#include <cstring>
#include <string>

#include "RavuzUzov/Base/JsonScan.h"

namespace RavuzUzov::Json {

namespace {

class Parser : detail::Scanner {
public:
    using Scanner::Scanner;

    Value document(const Sieve* sieve = nullptr) {
        skipByteOrderMark();
        skipWhitespace();
        if (p_ == end_) fail("the text holds no value");
        Value root;
        value(root, 0, sieve);
        skipWhitespace();
        if (p_ != end_) fail("unexpected text after the value");
        return root;
    }

private:
    // Reads one value into `out`; `depth` is the nesting of the container holding it. An
    // object keeps only the members `sieve` names (all of them without one).
    void value(Value& out, int depth, const Sieve* sieve = nullptr) {
        if (p_ == end_) fail("unexpected end of text");
        switch (*p_) {
        case '{': object(out, depth + 1, sieve); return;
        case '[': array(out, depth + 1, sieve); return;
        case '"': {
            ++p_;
            std::string text;
            string(text);
            out = Value(std::move(text));
            return;
        }
        case 't': literal("true"); out = Value(true); return;
        case 'f': literal("false"); out = Value(false); return;
        case 'n': literal("null"); out = Value(nullptr); return;
        case '-':
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
            number(out);
            return;
        default: fail("unexpected character");
        }
    }

    // Checks one value as `value` reads it, keeping nothing.
    void skip(int depth) {
        if (p_ == end_) fail("unexpected end of text");
        switch (*p_) {
        case '{': skipObject(depth + 1); return;
        case '[': skipArray(depth + 1); return;
        case '"':
            ++p_;
            scratch_.clear();
            string(scratch_);
            return;
        default: {
            Value scalar;
            value(scalar, depth);
        }
        }
    }

    void skipArray(int depth) {
        if (depth > maxDepth_) fail("nesting is too deep");
        ++p_;
        skipWhitespace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return;
        }
        for (;;) {
            skipWhitespace();
            skip(depth);
            skipWhitespace();
            if (p_ == end_) fail("unterminated array");
            if (*p_ == ',') {
                ++p_;
            } else if (*p_ == ']') {
                ++p_;
                return;
            } else {
                fail("expected ',' or ']'");
            }
        }
    }

    void skipObject(int depth) {
        if (depth > maxDepth_) fail("nesting is too deep");
        ++p_;
        skipWhitespace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return;
        }
        for (;;) {
            skipWhitespace();
            if (p_ == end_ || *p_ != '"') fail("expected a key");
            ++p_;
            scratch_.clear();
            string(scratch_);
            skipWhitespace();
            if (p_ == end_ || *p_ != ':') fail("expected ':'");
            ++p_;
            skipWhitespace();
            skip(depth);
            skipWhitespace();
            if (p_ == end_) fail("unterminated object");
            if (*p_ == ',') {
                ++p_;
            } else if (*p_ == '}') {
                ++p_;
                return;
            } else {
                fail("expected ',' or '}'");
            }
        }
    }

    void array(Value& out, int depth, const Sieve* sieve) {
        if (depth > maxDepth_) fail("nesting is too deep");
        ++p_;
        out = Value(Value::value_t::array);
        auto& elements = out.get_ref<Value::array_t&>();
        skipWhitespace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return;
        }
        for (;;) {
            skipWhitespace();
            elements.emplace_back();
            value(elements.back(), depth, sieve);
            skipWhitespace();
            if (p_ == end_) fail("unterminated array");
            if (*p_ == ',') {
                ++p_;
            } else if (*p_ == ']') {
                ++p_;
                return;
            } else {
                fail("expected ',' or ']'");
            }
        }
    }

    void object(Value& out, int depth, const Sieve* sieve) {
        if (depth > maxDepth_) fail("nesting is too deep");
        ++p_;
        out = Value(Value::value_t::object);
        auto& members = out.get_ref<Value::object_t&>();
        skipWhitespace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return;
        }
        for (;;) {
            skipWhitespace();
            if (p_ == end_ || *p_ != '"') fail("expected a key");
            ++p_;
            std::string key;
            string(key);
            skipWhitespace();
            if (p_ == end_ || *p_ != ':') fail("expected ':'");
            ++p_;
            skipWhitespace();
            // A member the sieve does not name is checked and left out.
            bool kept = sieve == nullptr;
            const Sieve* inner = nullptr;
            if (sieve) {
                for (const auto& [name, memberSieve] : sieve->members) {
                    if (name == key) {
                        kept = true;
                        inner = memberSieve;
                        break;
                    }
                }
            }
            if (kept) {
                // Our own writer sorts keys, so the end is the usual place. A repeated key
                // finds its earlier member, whose value the later one replaces.
                const auto count = members.size();
                const auto slot = members.emplace_hint(members.end(), std::move(key), Value());
                if (members.size() == count) slot->second = Value();
                value(slot->second, depth, inner);
            } else {
                skip(depth);
            }
            skipWhitespace();
            if (p_ == end_) fail("unterminated object");
            if (*p_ == ',') {
                ++p_;
            } else if (*p_ == '}') {
                ++p_;
                return;
            } else {
                fail("expected ',' or '}'");
            }
        }
    }

    void number(Value& out) {
        const auto token = Scanner::number();
        switch (token.kind) {
        case detail::NumberToken::Kind::unsignedInteger:
            out = Value(static_cast<Value::number_unsigned_t>(token.unsignedValue));
            return;
        case detail::NumberToken::Kind::signedInteger:
            out = Value(static_cast<Value::number_integer_t>(token.signedValue));
            return;
        case detail::NumberToken::Kind::real: out = Value(static_cast<Value::number_float_t>(token.realValue)); return;
        }
    }

    std::string scratch_;  // the text of what `skip` checks and drops
};

}  // namespace

Value parse(std::string_view text, int maxDepth) {
    return Parser(text, maxDepth).document();
}

Value parse(std::string_view text, const Sieve& sieve, int maxDepth) {
    return Parser(text, maxDepth).document(&sieve);
}

}  // namespace RavuzUzov::Json
