#include "RacerStorage/Profile/StateTextReader.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerStorage {

namespace {

using RavuzUzov::Uuid;

// Thrown by the quick reader when the text is not in the form it takes; caught in this file.
struct QuickReadDeclined {};

// A command the quick reader does not read itself is handed to the tree decoder alone. It
// sits inside the state, its receipt and the receipts' list, so it may nest three levels
// less than a whole document.
constexpr int kQuickCommandDepth = RavuzUzov::Json::defaultMaxDepth - 3;

// The bytes a string may hold for the quick reader: printable ASCII other than '"' and
// '\' (the tree parser takes the same bytes as they are).
constexpr std::array<bool, 256> kQuickPlainByte = [] {
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 0x80; ++c) table[static_cast<std::size_t>(c)] = true;
    table['"'] = false;
    table['\\'] = false;
    return table;
}();

constexpr std::uint64_t kQuickLowestMagnitude = std::uint64_t{1} << 63;  // of INT64_MIN

class QuickStateReader {
public:
    explicit QuickStateReader(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    // Walks the state's members; reads "transactions" and steps over the rest, which the
    // tree decoder reads afterwards. Answers where the receipts' list lies in the text.
    std::pair<std::size_t, std::size_t> readState(std::map<Uuid, MutationReceipt>& receipts) {
        expect('{');
        bool found = false;
        std::pair<std::size_t, std::size_t> span;
        do {
            const auto key = key_();
            if (key == "transactions") {
                if (found) decline();  // the tree keeps the last of repeated members
                found = true;
                span.first = static_cast<std::size_t>(p_ - begin_);
                receipts = receiptList();
                span.second = static_cast<std::size_t>(p_ - begin_);
            } else {
                skipValue();
            }
        } while (consume(','));
        expect('}');
        if (p_ != end_ || !found) decline();
        return span;
    }

private:
    [[noreturn]] static void decline() { throw QuickReadDeclined{}; }

    void expect(char c) {
        if (p_ == end_ || *p_ != c) decline();
        ++p_;
    }
    bool consume(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    // A string of plain bytes, its opening quote next.
    std::string_view plainString() {
        expect('"');
        const char* start = p_;
        while (p_ != end_ && kQuickPlainByte[static_cast<unsigned char>(*p_)]) ++p_;
        const std::string_view text(start, static_cast<std::size_t>(p_ - start));
        expect('"');
        return text;
    }
    // A member's key and its colon.
    std::string_view key_() {
        const auto key = plainString();
        expect(':');
        return key;
    }

    Uuid uuid() {
        const auto parsed = Uuid::parse(plainString());
        if (!parsed) decline();
        return *parsed;
    }

    // Digits of an integer part without a superfluous leading zero ("01" is refused by
    // what follows it); `fits` turns false past 64 bits.
    std::uint64_t integerPart(bool& fits) {
        if (p_ == end_ || *p_ < '0' || *p_ > '9') decline();
        fits = true;
        if (*p_ == '0') {
            ++p_;
            return 0;
        }
        std::uint64_t magnitude = 0;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
            const auto digit = static_cast<std::uint64_t>(*p_ - '0');
            if (fits && magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) fits = false;
            if (fits) magnitude = magnitude * 10 + digit;
            ++p_;
        }
        return magnitude;
    }
    void digits() {
        if (p_ == end_ || *p_ < '0' || *p_ > '9') decline();
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    bool fractionOrExponentNext() const { return p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E'); }

    // A signed 64-bit integer literal (a real or a number past the range is not taken).
    std::int64_t integer() {
        const bool negative = consume('-');
        bool fits = true;
        const std::uint64_t magnitude = integerPart(fits);
        if (!fits || fractionOrExponentNext()) decline();
        if (negative) {
            if (magnitude > kQuickLowestMagnitude) decline();
            // In unsigned arithmetic: the lowest value has no positive counterpart.
            return static_cast<std::int64_t>(0 - magnitude);
        }
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) decline();
        return static_cast<std::int64_t>(magnitude);
    }

    // Any number as a real, the value the tree gives it: an integer literal becomes the
    // 64-bit integer the parser makes of it and then a double ("-0" is plus zero), any
    // other literal is rounded from its text.
    double real() {
        const char* start = p_;
        const bool negative = consume('-');
        bool fits = true;
        const std::uint64_t magnitude = integerPart(fits);
        bool integral = true;
        if (consume('.')) {
            integral = false;
            digits();
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            digits();
        }
        if (integral) {
            if (!fits) decline();
            if (!negative) return static_cast<double>(magnitude);
            if (magnitude > kQuickLowestMagnitude) decline();
            return static_cast<double>(static_cast<std::int64_t>(0 - magnitude));
        }
        double value = 0;
        const auto result = std::from_chars(start, p_, value);
        if (result.ec != std::errc() || result.ptr != p_) decline();
        return value;
    }

    // Steps over one value without checking it: the tree parser checks it afterwards.
    void skipValue() {
        if (p_ == end_) decline();
        if (*p_ == '"') {
            ++p_;
            skipStringRest();
            return;
        }
        if (*p_ == '{' || *p_ == '[') {
            std::size_t depth = 0;
            while (p_ != end_) {
                const char c = *p_++;
                if (c == '"') {
                    skipStringRest();
                } else if (c == '{' || c == '[') {
                    ++depth;
                } else if (c == '}' || c == ']') {
                    if (--depth == 0) return;
                }
            }
            decline();
        }
        while (p_ != end_ && *p_ != ',' && *p_ != '}' && *p_ != ']') ++p_;
    }
    void skipStringRest() {
        for (;;) {
            if (p_ == end_) decline();
            const char c = *p_++;
            if (c == '"') return;
            if (c == '\\') {
                if (p_ == end_) decline();
                ++p_;
            }
        }
    }

    // The receipts' alternating list: command id, receipt, command id, receipt, ...
    std::map<Uuid, MutationReceipt> receiptList() {
        std::map<Uuid, MutationReceipt> out;
        expect('[');
        if (consume(']')) return out;
        do {
            const Uuid id = uuid();
            expect(',');
            const auto count = out.size();
            out.emplace_hint(out.end(), id, receipt());
            if (out.size() == count) decline();  // a repeated key: the tree refuses it
        } while (consume(','));
        expect(']');
        return out;
    }

    MutationReceipt receipt() {
        enum : unsigned {
            chargeDelta = 1u << 0,
            command = 1u << 1,
            commandID = 1u << 2,
            committedAt = 1u << 3,
            fingerprint = 1u << 4,
            itemsDelta = 1u << 5,
            kind = 1u << 6,
            pointsDelta = 1u << 7,
            relatedID = 1u << 8,
            revisionID = 1u << 9,
        };
        constexpr unsigned required =
            chargeDelta | command | commandID | committedAt | fingerprint | kind | pointsDelta | revisionID;
        MutationReceipt out;
        unsigned seen = 0;
        const auto first = [&seen](unsigned member) {
            if (seen & member) decline();
            seen |= member;
        };
        expect('{');
        do {
            const auto key = key_();
            if (key == "chargeDelta") {
                first(chargeDelta);
                out.chargeDelta = integer();
            } else if (key == "command") {
                first(command);
                out.command = commandValue();
            } else if (key == "commandID") {
                first(commandID);
                out.commandID = uuid();
            } else if (key == "committedAt") {
                first(committedAt);
                out.committedAt = Timestamp{real()};
            } else if (key == "fingerprint") {
                first(fingerprint);
                out.fingerprint = plainString();
            } else if (key == "itemsDelta") {
                first(itemsDelta);
                out.itemsDelta = integerMap();
            } else if (key == "kind") {
                first(kind);
                out.kind = plainString();
            } else if (key == "pointsDelta") {
                first(pointsDelta);
                out.pointsDelta = integer();
            } else if (key == "relatedID") {
                first(relatedID);
                out.relatedID = std::string(plainString());
            } else if (key == "revisionID") {
                first(revisionID);
                out.revisionID = uuid();
            } else {
                decline();
            }
        } while (consume(','));
        expect('}');
        if ((seen & required) != required) decline();
        return out;
    }

    std::map<std::string, std::int64_t> integerMap() {
        std::map<std::string, std::int64_t> out;
        expect('{');
        if (consume('}')) return out;
        do {
            std::string key(key_());
            if (!out.emplace(std::move(key), integer()).second) decline();
        } while (consume(','));
        expect('}');
        return out;
    }

    // The commands of practice are read here; every other one goes to the tree decoder
    // on its own, which reads it exactly as it would inside the whole state.
    ProfileCommand commandValue() {
        const char* start = p_;
        expect('{');
        const auto name = key_();
        ProfileCommand out;
        if (name == "submitAnswer") {
            std::optional<Uuid> problemID;
            std::optional<std::int64_t> answer;
            expect('{');
            do {
                const auto key = key_();
                if (key == "problemID" && !problemID) {
                    problemID = uuid();
                } else if (key == "answer" && !answer) {
                    answer = integer();
                } else {
                    decline();
                }
            } while (consume(','));
            expect('}');
            if (!problemID || !answer) decline();
            out = ProfileCommand::SubmitAnswer{*problemID, *answer};
        } else if (name == "nextProblem") {
            expect('{');
            if (key_() != "_0") decline();
            out = ProfileCommand::NextProblem{selection()};
            expect('}');
        } else if (name == "showAnswer") {
            expect('{');
            if (key_() != "problemID") decline();
            out = ProfileCommand::ShowAnswer{uuid()};
            expect('}');
        } else {
            p_ = start;
            skipValue();
            try {
                const auto tree = RavuzUzov::Json::parse(std::string_view(start, static_cast<std::size_t>(p_ - start)),
                                                         kQuickCommandDepth);
                return RavuzUzov::Json::Reader(tree).as<ProfileCommand>();
            } catch (const std::exception&) {
                decline();
            }
        }
        expect('}');
        return out;
    }

    RavuzUzov::PracticeSelection selection() {
        std::optional<RavuzUzov::MathOperation> operation;
        std::optional<RavuzUzov::EffortLevel> level;
        expect('{');
        do {
            const auto key = key_();
            if (key == "operation" && !operation) {
                operation = RavuzUzov::Json::enumFromRaw<RavuzUzov::MathOperation>(plainString());
                if (!operation) decline();
            } else if (key == "level" && !level) {
                level = RavuzUzov::Json::enumFromRaw<RavuzUzov::EffortLevel>(plainString());
                if (!level) decline();
            } else {
                decline();
            }
        } while (consume(','));
        expect('}');
        if (!operation || !level) decline();
        return RavuzUzov::PracticeSelection{*operation, *level};
    }

    const char* begin_;
    const char* p_;
    const char* end_;
};

}  // namespace

std::optional<ProfileState> quickDecodeStateText(std::string_view json) {
    std::map<Uuid, MutationReceipt> receipts;
    std::pair<std::size_t, std::size_t> span;
    try {
        span = QuickStateReader(json).readState(receipts);
    } catch (const QuickReadDeclined&) {
        return std::nullopt;
    }
    // The rest of the state through the tree, with an empty list where the receipts were.
    std::string rest;
    rest.reserve(json.size() - (span.second - span.first) + 2);
    rest.append(json.substr(0, span.first));
    rest += "[]";
    rest.append(json.substr(span.second));
    try {
        auto state = StorageCodec::decode<ProfileState>(rest);
        state.transactions = std::move(receipts);
        return state;
    } catch (const std::exception&) {
        return std::nullopt;  // the tree decoder reads the whole text and reports the fault
    }
}

ProfileState decodeStateText(std::string_view json) {
    if (auto quick = quickDecodeStateText(json)) return std::move(*quick);
    return StorageCodec::decode<ProfileState>(json);
}

}  // namespace RacerStorage
