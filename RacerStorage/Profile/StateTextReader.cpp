/*
 * Decodes a stored state in two passes: a cursor walks the text once, building the problems and
 * receipts directly and noting where their lists lie, and then the tree decoder reads the same
 * text with those lists emptied. The finished maps are moved into the decoded state at the end.
 * Whatever the cursor does not take is thrown as `QuickReadDeclined`, which the two quick entry
 * points turn into an empty answer, and `decodeStateText` then starts over with the tree. A single
 * practice command goes through the same cursor with its handover to the tree switched off.
 */
#include "RacerStorage/Profile/StateTextReader.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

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
    // Starts all false, so control bytes below 0x20 and bytes from 0x80 up, which non-ASCII UTF-8
    // text uses, stop a plain string.
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 0x80; ++c) table[static_cast<std::size_t>(c)] = true;
    table['"'] = false;
    table['\\'] = false;
    return table;
}();

struct QuickLists {
    std::map<Uuid, RavuzUzov::ProblemAttempt> problems;
    std::map<Uuid, MutationReceipt> receipts;
};

// 2^63 as an unsigned number, one more than INT64_MAX, so a negative literal may reach one further
// than a positive one.
constexpr std::uint64_t kQuickLowestMagnitude = std::uint64_t{1} << 63;  // of INT64_MIN

// A cursor over the text, with a method for each kind of value. A method starts with `p_` on the
// first byte of its value and leaves it just past the last, so methods can call one another
// without passing positions. Failure is reported by throwing, with the cursor left where it stood,
// so a reader is made for one call and dropped after a decline.
class QuickStateReader {
public:
    // Keeps pointers into the caller's text and copies nothing, so the text must outlive the
    // reader and the views it hands out.
    explicit QuickStateReader(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    // The whole text as one command of practice; any other command is declined too.
    ProfileCommand practiceCommand() {
        othersToTheTree_ = false;
        ProfileCommand command = commandValue();
        // Bytes after the closing brace, even a line feed, are a reason to decline.
        if (p_ != end_) decline();
        return command;
    }

    // Walks the state's members; reads "problems" and "transactions" into `lists` and
    // steps over the rest, which the tree decoder reads afterwards. Answers where the two
    // lists lie in the text, in text order.
    std::vector<std::pair<std::size_t, std::size_t>> readState(QuickLists& lists) {
        // Offsets, not pointers, so the caller can cut the text with `substr` once the reader is
        // gone.
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        bool problemsFound = false;
        bool receiptsFound = false;
        // Notes the list's extent, from its '[' (the colon is already consumed) to just past its
        // ']'. For `{"problems":[]}` that is 12 to 14.
        const auto read = [&](bool& found, auto&& readList) {
            if (found) decline();  // the tree keeps the last of repeated members
            found = true;
            const auto start = static_cast<std::size_t>(p_ - begin_);
            readList();
            spans.emplace_back(start, static_cast<std::size_t>(p_ - begin_));
        };
        expect('{');
        do {
            const auto key = key_();
            if (key == "transactions") {
                read(receiptsFound, [&] { lists.receipts = alternatingList(&QuickStateReader::receipt); });
            } else if (key == "problems") {
                read(problemsFound, [&] { lists.problems = alternatingList(&QuickStateReader::problem); });
            } else {
                // Unknown names are skipped too, since the tree decoder still gets to see them
                // here; inside a record read directly an unknown name has to decline.
                skipValue();
            }
        } while (consume(','));
        expect('}');
        // Both lists have to be present: `quickDecodeStateText` overwrites both in the state,
        // which would hide that the text lacks one.
        if (p_ != end_ || !problemsFound || !receiptsFound) decline();
        return spans;
    }

private:
    // What it throws is not derived from `std::exception`, so the `catch (const std::exception&)`
    // blocks in the reader cannot swallow a decline. As it never returns, functions may end on it
    // without a return value.
    [[noreturn]] static void decline() { throw QuickReadDeclined{}; }

    void expect(char c) {
        if (p_ == end_ || *p_ != c) decline();
        ++p_;
    }
    // Unlike `expect`, leaves the cursor in place on a mismatch, which lets it drive the `do ...
    // while (consume(','))` loops. A trailing comma sends such a loop round again to an entry that
    // is not there, and that declines.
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
        // A view into the text is exact because nothing in a plain string needs unescaping; a
        // backslash ends the loop and then fails the closing quote below.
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
            // Asks whether magnitude * 10 + digit would pass 2^64 - 1 without computing it. With
            // 1844674407370955161 read so far, a next digit of 5 still fits and 6 does not. Once
            // `fits` is false the digits are still stepped over, because `real` may need the whole
            // literal as text.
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
            // -9223372036854775808 passes and -9223372036854775809 declines. Below, 0 - 5 wraps to
            // 2^64 - 5, which converts to -5.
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
        // Kept for `std::from_chars`, which rereads the literal from its sign; the magnitude
        // gathered below matters only to an integer literal.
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
            // Only an integer literal has to fit 64 bits; 123456789012345678901.5 goes on to be
            // rounded from its text.
            if (!fits) decline();
            if (!negative) return static_cast<double>(magnitude);
            if (magnitude > kQuickLowestMagnitude) decline();
            return static_cast<double>(static_cast<std::int64_t>(0 - magnitude));
        }
        double value = 0;
        const auto result = std::from_chars(start, p_, value);
        // A value out of a double's range, such as 1e999, sets `ec`; the pointer check makes sure
        // the whole literal scanned above was used.
        if (result.ec != std::errc() || result.ptr != p_) decline();
        return value;
    }

    // An unsigned 64-bit integer literal.
    std::uint64_t unsignedInteger() {
        bool fits = true;
        const std::uint64_t magnitude = integerPart(fits);
        if (!fits || fractionOrExponentNext()) decline();
        return magnitude;
    }

    bool boolean() {
        // Compares lengths first so the view never runs past `end_`; the cursor moves only on a
        // match, leaving "false" to be tried from the same byte.
        const auto literal = [this](std::string_view word) {
            if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
                return false;
            }
            p_ += word.size();
            return true;
        };
        if (literal("true")) return true;
        if (literal("false")) return false;
        decline();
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
            // Counts both kinds of bracket together, so a mismatch such as `[}` is stepped over
            // and left to the tree parser. The first byte is an opening bracket, so `depth` is at
            // least 1 before anything is subtracted. Strings are skipped whole, or a bracket
            // inside one would be counted.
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

    // An alternating list of id, value, id, value, ...: the receipts by command id, the
    // problems by problem id. Each value is read by `readValue`.
    template <class Value>
    std::map<Uuid, Value> alternatingList(Value (QuickStateReader::*readValue)()) {
        std::map<Uuid, Value> out;
        expect('[');
        if (consume(']')) return out;
        do {
            const Uuid id = uuid();
            expect(',');
            // Compared after the insertion, because `emplace_hint` returns an iterator and does
            // not say whether it inserted.
            const auto count = out.size();
            // The end is the right hint when ids arrive in ascending order, making each insertion
            // cheap; another order still lands correctly, only slower.
            out.emplace_hint(out.end(), id, (this->*readValue)());
            if (out.size() == count) decline();  // a repeated key: the tree refuses it
        } while (consume(','));
        expect(']');
        return out;
    }

    // An attempt, built by the same checks as its tree decoder; a refused one is left to it.
    RavuzUzov::ProblemAttempt problem() {
        // One bit per member, collected in `seen`, catches repeats and gaps. The enumerators take
        // up these names in this scope, so the values below carry others, such as `problemID` for
        // "id".
        enum : unsigned {
            fact = 1u << 0,
            firstAttemptCorrect = 1u << 1,
            hasShownAnswer = 1u << 2,
            id = 1u << 3,
            isCompleted = 1u << 4,
            rewardConsumed = 1u << 5,
            rewardSettings = 1u << 6,
            submissionCount = 1u << 7,
        };
        // Leaves out only `firstAttemptCorrect`, which may be absent: the required bits sum to 253
        // out of 255.
        constexpr unsigned required =
            fact | hasShownAnswer | id | isCompleted | rewardConsumed | rewardSettings | submissionCount;
        unsigned seen = 0;
        const auto first = [&seen](unsigned member) {
            if (seen & member) decline();
            seen |= member;
        };
        Uuid problemID;
        std::optional<RavuzUzov::MathFact> mathFact;
        std::optional<RavuzUzov::RewardSettings> settings;
        std::uint64_t count = 0;
        std::optional<bool> firstCorrect;
        bool shown = false;
        bool completed = false;
        bool consumed = false;
        expect('{');
        do {
            const auto key = key_();
            if (key == "fact") {
                first(fact);
                mathFact = factValue();
            } else if (key == "firstAttemptCorrect") {
                first(firstAttemptCorrect);
                firstCorrect = boolean();
            } else if (key == "hasShownAnswer") {
                first(hasShownAnswer);
                shown = boolean();
            } else if (key == "id") {
                first(id);
                problemID = uuid();
            } else if (key == "isCompleted") {
                first(isCompleted);
                completed = boolean();
            } else if (key == "rewardConsumed") {
                first(rewardConsumed);
                consumed = boolean();
            } else if (key == "rewardSettings") {
                first(rewardSettings);
                settings = rewardSettingsValue();
            } else if (key == "submissionCount") {
                first(submissionCount);
                count = unsignedInteger();
            } else {
                decline();
            }
        } while (consume(','));
        expect('}');
        // Has to come before the dereferences below: with all required bits set, `mathFact` and
        // `settings` hold values.
        if ((seen & required) != required) decline();
        try {
            return RavuzUzov::ProblemAttempt::fromCodedForm(problemID, *mathFact, *settings, count, firstCorrect, shown,
                                                            completed, consumed);
        } catch (const std::exception&) {
            decline();
        }
    }

    // Here the optionals do the work of a `seen` mask: a repeated name fails its `!` test and
    // falls through to the final `decline`, as an unknown one does.
    RavuzUzov::MathFact factValue() {
        std::optional<RavuzUzov::MathOperation> operation;
        std::optional<RavuzUzov::EffortLevel> level;
        std::optional<std::int64_t> lhs;
        std::optional<std::int64_t> rhs;
        std::optional<std::int64_t> contentVersion;
        expect('{');
        do {
            const auto key = key_();
            if (key == "contentVersion" && !contentVersion) {
                contentVersion = integer();
            } else if (key == "level" && !level) {
                level = effortLevel();
            } else if (key == "lhs" && !lhs) {
                lhs = integer();
            } else if (key == "operation" && !operation) {
                operation = mathOperation();
            } else if (key == "rhs" && !rhs) {
                rhs = integer();
            } else {
                decline();
            }
        } while (consume(','));
        expect('}');
        if (!operation || !level || !lhs || !rhs || !contentVersion) decline();
        try {
            return RavuzUzov::MathFact::create(*operation, *level, *lhs, *rhs, *contentVersion);
        } catch (const std::exception&) {
            decline();
        }
    }

    RavuzUzov::RewardSettings rewardSettingsValue() {
        std::optional<RavuzUzov::EffortLevel> level;
        std::optional<std::int64_t> quarterUnits;
        std::optional<std::int64_t> rulesVersion;
        expect('{');
        do {
            const auto key = key_();
            if (key == "level" && !level) {
                level = effortLevel();
            } else if (key == "multiplier" && !quarterUnits) {
                // A nested object with exactly one member; the closing brace expected right after
                // the integer rules out a second.
                expect('{');
                if (key_() != "quarterUnits") decline();
                quarterUnits = integer();
                expect('}');
            } else if (key == "rulesVersion" && !rulesVersion) {
                rulesVersion = integer();
            } else {
                decline();
            }
        } while (consume(','));
        expect('}');
        if (!level || !quarterUnits || !rulesVersion) decline();
        try {
            return RavuzUzov::RewardSettings::create(*level, RavuzUzov::EffortMultiplier::create(*quarterUnits),
                                                     *rulesVersion);
        } catch (const std::exception&) {
            decline();
        }
    }

    RavuzUzov::MathOperation mathOperation() {
        const auto operation = RavuzUzov::Json::enumFromRaw<RavuzUzov::MathOperation>(plainString());
        if (!operation) decline();
        return *operation;
    }
    RavuzUzov::EffortLevel effortLevel() {
        const auto level = RavuzUzov::Json::enumFromRaw<RavuzUzov::EffortLevel>(plainString());
        if (!level) decline();
        return *level;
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
        // `itemsDelta` and `relatedID` may be absent and then keep what a default receipt holds.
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
            // `emplace` keeps the first value of a repeated key and reports the clash in `second`,
            // which declines.
            if (!out.emplace(std::move(key), integer()).second) decline();
        } while (consume(','));
        expect('}');
        return out;
    }

    // The commands of practice are read here; every other one goes to the tree decoder
    // on its own, which reads it exactly as it would inside the whole state.
    ProfileCommand commandValue() {
        // Kept so the whole object can be reread: that a command belongs to the tree shows only
        // after its brace and key are consumed.
        const char* start = p_;
        expect('{');
        // A command is an object with a single member whose name picks the case, as in
        // `{"showAnswer":{"problemID":"..."}}`.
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
            // Off for a lone command, whose caller takes only practice commands; on inside a
            // state.
            if (!othersToTheTree_) decline();
            p_ = start;
            // Finds the end only; `parse` then checks the bytes between. The cursor is now past
            // the command's own closing brace, so this branch returns without reaching the
            // `expect` at the end.
            skipValue();
            try {
                const auto tree = RavuzUzov::Json::parse(std::string_view(start, static_cast<std::size_t>(p_ - start)),
                                                         kQuickCommandDepth);
                return RavuzUzov::Json::Reader(tree).as<ProfileCommand>();
            } catch (const std::exception&) {
                decline();
            }
        }
        // Closes the outer object; a second command name after a comma declines here.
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
                operation = mathOperation();
            } else if (key == "level" && !level) {
                level = effortLevel();
            } else {
                decline();
            }
        } while (consume(','));
        expect('}');
        if (!operation || !level) decline();
        return RavuzUzov::PracticeSelection{*operation, *level};
    }

    const char* begin_;
    // The next unread byte, compared with `end_` before it is read, since a view need not end in a
    // zero byte. It moves back only in `commandValue`.
    const char* p_;
    const char* end_;
    bool othersToTheTree_ = true;
};

}  // namespace

std::optional<ProfileState> quickDecodeStateText(std::string_view json) {
    QuickLists lists;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    try {
        // The reader is a temporary: what outlives it is the offsets and the two maps, so a
        // decline part way leaves only partly filled lists to drop.
        spans = QuickStateReader(json).readState(lists);
    } catch (const QuickReadDeclined&) {
        return std::nullopt;
    }
    // The rest of the state through the tree, with an empty list where each of the two was.
    std::string rest;
    // Enough for the result: each list cut out is at least as long as the two bytes put in its
    // place.
    rest.reserve(json.size());
    std::size_t from = 0;
    for (const auto& [begin, end] : spans) {
        // Turns `{"a":1,"problems":[...],"b":2}` into `{"a":1,"problems":[],"b":2}`. Relies on the
        // spans being in text order without overlap, or `begin - from` would wrap.
        rest.append(json.substr(from, begin - from));
        rest += "[]";
        from = end;
    }
    rest.append(json.substr(from));
    try {
        auto state = StorageCodec::decode<ProfileState>(rest);
        state.problems = std::move(lists.problems);
        state.transactions = std::move(lists.receipts);
        return state;
    } catch (const std::exception&) {
        return std::nullopt;  // the tree decoder reads the whole text and reports the fault
    }
}

std::optional<ProfileCommand> quickDecodeCommandText(std::string_view json) {
    try {
        return QuickStateReader(json).practiceCommand();
    } catch (const QuickReadDeclined&) {
        return std::nullopt;
    }
}

ProfileState decodeStateText(std::string_view json) {
    // Moved out explicitly, since returning `*quick` would copy the state with both maps. The
    // second reading starts from the untouched text, so nothing of a failed quick try carries
    // over.
    if (auto quick = quickDecodeStateText(json)) return std::move(*quick);
    return StorageCodec::decode<ProfileState>(json);
}

}  // namespace RacerStorage
