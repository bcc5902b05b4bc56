// Decoding of LZFSE streams: the block loop, the LZVN and FSE block decoders, and the
// bounded output they write into.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "RacerStorage/Store/Lzfse.h"
#include "RacerStorage/Store/LzfseFormat.h"

namespace RacerStorage {

LzfseError::LzfseError(Kind kind, std::string detail)
    : kind(kind),
      detail(std::move(detail)),
      description_(std::string(kind == Kind::corrupt ? "LZFSE stream is damaged: " : "LZFSE: ") + this->detail) {}

namespace Lzfse {
namespace {

using namespace LzfseFormat;

[[noreturn]] void fail(const char* what) { throw LzfseError::corrupt(what); }

// Bytes the output keeps past its end, so that literal and match copies may move whole
// 16-byte chunks without testing for the end of a block.
constexpr std::size_t slack = 32;

// The decoded bytes, never longer than the caller's limit. A block opens room for exactly
// the size it declares, after that size was checked against what the limit still allows.
class Output {
public:
    explicit Output(std::size_t limit) : limit_(limit) {}

    void checkRoom(std::uint32_t declaredSize) const {
        if (declaredSize > limit_ - size_) throw LzfseError::outputLimit();
    }

    // Returns the offset where the block's bytes start.
    std::size_t openBlock(std::uint32_t declaredSize) {
        checkRoom(declaredSize);
        const std::size_t start = size_;
        size_ += declaredSize;
        if (bytes_.capacity() < size_ + slack) {
            // Grow geometrically, but never past what the limit can use.
            const std::size_t most = limit_ > SIZE_MAX - slack ? SIZE_MAX : limit_ + slack;
            bytes_.reserve(std::max(size_ + slack, std::min(2 * bytes_.capacity(), most)));
        }
        if (bytes_.size() < size_ + slack) bytes_.resize(size_ + slack);
        return start;
    }

    std::uint8_t* data() { return bytes_.data(); }
    std::vector<std::uint8_t> take() {
        bytes_.resize(size_);
        return std::move(bytes_);
    }

private:
    std::size_t limit_;
    std::size_t size_ = 0;  // the decoded bytes; the rest of `bytes_` is slack
    std::vector<std::uint8_t> bytes_;
};

// Copies `length` bytes in 16-byte chunks; may write up to 15 bytes past `length` and read
// as far past the source, which the output's slack and the literal buffer's padding allow.
inline void wildCopy(std::uint8_t* dst, const std::uint8_t* src, std::size_t length) {
    for (std::size_t i = 0; i < length; i += 16) std::memcpy(dst + i, src + i, 16);
}

// Copies a match of `length` bytes that starts `distance` bytes back; the two ranges
// overlap when the distance is shorter than the length, which repeats the pattern. May
// write into the output's slack.
inline void copyMatch(std::uint8_t* dst, std::size_t distance, std::size_t length) {
    const std::uint8_t* src = dst - distance;
    if (distance >= 16) {
        wildCopy(dst, src, length);
        return;
    }
    if (distance >= 8) {
        for (std::size_t i = 0; i < length; i += 8) std::memcpy(dst + i, src + i, 8);
        return;
    }
    for (; length > 0; --length) *dst++ = *src++;
}

// ---------------------------------------------------------------------------------------
// LZVN blocks

enum class Op : std::uint8_t { smallDistance, mediumDistance, largeDistance, previousDistance,
                               smallMatch, largeMatch, smallLiteral, largeLiteral, nop, end, undefined };

constexpr Op classify(unsigned op) {
    if (op == 0xF0) return Op::largeMatch;
    if (op > 0xF0) return Op::smallMatch;
    if (op == 0xE0) return Op::largeLiteral;
    if (op > 0xE0) return Op::smallLiteral;
    if ((op & 0xF0) == 0x70 || (op & 0xF0) == 0xD0) return Op::undefined;
    if (op >= 0xA0 && op < 0xC0) return Op::mediumDistance;
    if ((op & 7) == 7) return Op::largeDistance;
    if ((op & 7) == 6) {
        if (op >= 0x40) return Op::previousDistance;
        if (op == 0x06) return Op::end;
        return (op == 0x0E || op == 0x16) ? Op::nop : Op::undefined;
    }
    return Op::smallDistance;
}

constexpr auto opTable = [] {
    std::array<Op, 256> table{};
    for (unsigned i = 0; i < 256; ++i) table[i] = classify(i);
    return table;
}();

constexpr std::array<std::uint8_t, 11> opLength{2, 3, 3, 1, 1, 2, 1, 2, 1, 8, 1};

void decodeLzvnBlock(const std::uint8_t* src, std::size_t srcSize, std::uint32_t rawSize, Output& out) {
    const std::size_t start = out.openBlock(rawSize);
    std::uint8_t* const base = out.data();
    std::size_t pos = start;
    const std::size_t end = start + rawSize;
    std::size_t p = 0;
    std::size_t distance = 0;  // the previous match distance; none at the start of a block
    for (;;) {
        if (p >= srcSize) fail("an LZVN block ends without its end marker");
        const unsigned op = src[p];
        const Op kind = opTable[op];
        const std::size_t length = opLength[static_cast<std::size_t>(kind)];
        if (srcSize - p < length) fail("an LZVN instruction is cut short");
        const std::uint8_t* in = src + p;
        std::size_t literals = 0;
        std::size_t match = 0;
        switch (kind) {
        case Op::smallDistance:  // LLMMMDDD DDDDDDDD
            literals = op >> 6;
            match = ((op >> 3) & 7) + 3;
            distance = ((op & 7u) << 8) | in[1];
            break;
        case Op::mediumDistance:  // 101LLMMM DDDDDDMM DDDDDDDD
            literals = (op >> 3) & 3;
            match = (((op & 7u) << 2) | (in[1] & 3u)) + 3;
            distance = (std::size_t{in[2]} << 6) | (in[1] >> 2);
            break;
        case Op::largeDistance:  // LLMMM111 DDDDDDDD DDDDDDDD
            literals = op >> 6;
            match = ((op >> 3) & 7) + 3;
            distance = in[1] | (std::size_t{in[2]} << 8);
            break;
        case Op::previousDistance:  // LLMMM110
            literals = op >> 6;
            match = ((op >> 3) & 7) + 3;
            break;
        case Op::smallMatch: match = op & 15; break;
        case Op::largeMatch: match = std::size_t{in[1]} + 16; break;
        case Op::smallLiteral: literals = op & 15; break;
        case Op::largeLiteral: literals = std::size_t{in[1]} + 16; break;
        case Op::nop: break;
        case Op::end:
            p += length;
            if (p != srcSize) fail("an LZVN block holds bytes after its end marker");
            if (pos != end) fail("an LZVN block decodes to fewer bytes than it declares");
            return;
        case Op::undefined: fail("an LZVN block holds an undefined instruction");
        }
        p += length;
        if (literals > srcSize - p) fail("an LZVN literal run is cut short");
        if (literals + match > end - pos) fail("an LZVN block decodes to more bytes than it declares");
        if (literals > 0) std::memcpy(base + pos, src + p, literals);  // the input has no padding
        p += literals;
        pos += literals;
        if (match > 0) {
            if (distance == 0 || distance > pos) fail("a match reaches before the start of the output");
            copyMatch(base + pos, distance, match);
            pos += match;
        }
    }
}

// ---------------------------------------------------------------------------------------
// FSE blocks

struct FseHeader {
    std::uint32_t rawSize = 0;
    std::uint32_t literalCount = 0;
    std::uint32_t matchCount = 0;
    std::uint32_t literalPayloadSize = 0;
    std::uint32_t lmdPayloadSize = 0;
    std::int32_t literalBits = 0;
    std::int32_t lmdBits = 0;
    std::array<std::uint16_t, 4> literalStates{};
    std::uint16_t lState = 0;
    std::uint16_t mState = 0;
    std::uint16_t dState = 0;
    std::array<std::uint16_t, frequencyCount> frequencies{};  // L, M, D, then literal bytes
};

std::uint16_t loadLE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The unpacked header: every field at its own fixed offset.
FseHeader readV1Header(const std::uint8_t* h) {
    FseHeader header;
    header.rawSize = loadLE32(h + 4);
    header.literalCount = loadLE32(h + 12);
    header.matchCount = loadLE32(h + 16);
    header.literalPayloadSize = loadLE32(h + 20);
    header.lmdPayloadSize = loadLE32(h + 24);
    header.literalBits = static_cast<std::int32_t>(loadLE32(h + 28));
    for (int i = 0; i < 4; ++i) header.literalStates[i] = loadLE16(h + 32 + 2 * i);
    header.lmdBits = static_cast<std::int32_t>(loadLE32(h + 40));
    header.lState = loadLE16(h + 44);
    header.mState = loadLE16(h + 46);
    header.dState = loadLE16(h + 48);
    for (int i = 0; i < frequencyCount; ++i) header.frequencies[i] = loadLE16(h + 50 + 2 * i);
    return header;
}

std::uint32_t field(std::uint64_t word, int offset, int width) {
    return static_cast<std::uint32_t>((word >> offset) & ((std::uint64_t{1} << width) - 1));
}

// One frequency of the packed header's variable-length code, read from the low bits of
// `bits`: codes of 2, 3 and 5 bits give 0 to 7, an 8-bit code gives 8 to 23 and a 14-bit
// code 24 to 1047. Returns the value and sets the code's length.
std::uint16_t frequencyCode(std::uint32_t bits, int& length) {
    static constexpr std::array<std::uint8_t, 32> lengths{2, 3, 2, 5, 2, 3, 2, 8, 2, 3, 2, 5, 2, 3, 2, 14,
                                                          2, 3, 2, 5, 2, 3, 2, 8, 2, 3, 2, 5, 2, 3, 2, 14};
    static constexpr std::array<std::uint8_t, 32> values{0, 2, 1, 4, 0, 3, 1, 0, 0, 2, 1, 5, 0, 3, 1, 0,
                                                         0, 2, 1, 6, 0, 3, 1, 0, 0, 2, 1, 7, 0, 3, 1, 0};
    const unsigned low = bits & 31;
    length = lengths[low];
    if (length == 8) return static_cast<std::uint16_t>(8 + ((bits >> 4) & 0xF));
    if (length == 14) return static_cast<std::uint16_t>(24 + ((bits >> 4) & 0x3FF));
    return values[low];
}

// The packed header: three 64-bit words of bit fields, then the frequency tables coded
// with a fixed variable-length code up to the header's declared size.
FseHeader readV2Header(const std::uint8_t* h, std::size_t headerSize) {
    const std::uint64_t w0 = loadLE64(h + 8);
    const std::uint64_t w1 = loadLE64(h + 16);
    const std::uint64_t w2 = loadLE64(h + 24);
    FseHeader header;
    header.rawSize = loadLE32(h + 4);
    header.literalCount = field(w0, 0, 20);
    header.literalPayloadSize = field(w0, 20, 20);
    header.matchCount = field(w0, 40, 20);
    header.literalBits = static_cast<std::int32_t>(field(w0, 60, 3)) - 7;
    for (int i = 0; i < 4; ++i) header.literalStates[i] = static_cast<std::uint16_t>(field(w1, 10 * i, 10));
    header.lmdPayloadSize = field(w1, 40, 20);
    header.lmdBits = static_cast<std::int32_t>(field(w1, 60, 3)) - 7;
    header.lState = static_cast<std::uint16_t>(field(w2, 32, 10));
    header.mState = static_cast<std::uint16_t>(field(w2, 42, 10));
    header.dState = static_cast<std::uint16_t>(field(w2, 52, 10));

    const std::uint8_t* src = h + fseV2FixedSize;
    const std::uint8_t* const srcEnd = h + headerSize;
    if (src == srcEnd) return header;  // tables left out: every frequency is zero
    std::uint32_t accum = 0;
    int accumBits = 0;
    for (auto& frequency : header.frequencies) {
        while (src < srcEnd && accumBits + 8 <= 32) {
            accum |= std::uint32_t{*src++} << accumBits;
            accumBits += 8;
        }
        int length = 0;
        frequency = frequencyCode(accum, length);
        if (length > accumBits) fail("the frequency tables of an FSE header are cut short");
        accum >>= length;
        accumBits -= length;
    }
    if (accumBits >= 8 || src != srcEnd) fail("an FSE header holds bytes after its frequency tables");
    return header;
}

// Reads the bits of an FSE payload section backwards, from its end towards its start.
// The accumulator is refilled with whole bytes; bytes before the start of the section read
// as zero, and `overran` tells whether any of them was consumed.
class BackwardBits {
public:
    BackwardBits(const std::uint8_t* begin, std::size_t size, std::int32_t initialBits)
        : begin_(begin), size_(static_cast<std::ptrdiff_t>(size)), pos_(static_cast<std::ptrdiff_t>(size)) {
        // The final bytes hold the encoder's last partial word; `initialBits` (-7 to 0)
        // says how many of its top bits are not part of the stream.
        int bytes = 8;
        if (initialBits == 0) {
            bytes = 7;
            count_ = 56;
        } else {
            if (initialBits < -8 || initialBits > 0) fail("an FSE stream has an invalid bit count");
            count_ = 64 + initialBits;
        }
        pos_ -= bytes;
        accum_ = load(pos_, bytes);
        if (count_ < 64 && (accum_ >> count_) != 0) fail("an FSE stream has bits set above its start");
    }

    // Brings the accumulator to at least 56 bits.
    void refill() {
        const int bits = (63 - count_) & ~7;
        if (bits == 0) return;
        pos_ -= bits >> 3;
        accum_ = (accum_ << bits) | load(pos_, bits >> 3);
        count_ += bits;
    }

    // Takes the top `n` bits; the caller refills before taking more than 56 in a row.
    std::uint32_t pull(int n) {
        count_ -= n;
        const auto result = static_cast<std::uint32_t>(accum_ >> count_);
        accum_ &= (std::uint64_t{1} << count_) - 1;
        return result;
    }

    bool overran() const { return pos_ < 0 && count_ < 8 * -pos_; }

private:
    std::uint64_t load(std::ptrdiff_t at, int bytes) const {
        if (at >= 0 && at + 8 <= size_) {
            const std::uint64_t v = loadLE64(begin_ + at);
            return bytes == 8 ? v : v & ((std::uint64_t{1} << (8 * bytes)) - 1);
        }
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            const std::ptrdiff_t index = at + i;
            if (index >= 0 && index < size_) v |= std::uint64_t{begin_[index]} << (8 * i);
        }
        return v;
    }

    const std::uint8_t* begin_;
    std::ptrdiff_t size_;
    std::ptrdiff_t pos_;
    std::uint64_t accum_ = 0;
    int count_ = 0;
};

struct LiteralEntry {
    std::uint8_t bits;
    std::uint8_t symbol;
    std::int16_t delta;
};

struct ValueEntry {
    std::uint8_t totalBits;  // state bits plus the symbol's extra bits
    std::uint8_t valueBits;
    std::int16_t delta;
    std::int32_t base;
};

// Checks that a table's frequencies add up to its state count. A table whose alphabet is
// never read in the block may be left all zero.
void checkFrequencies(const std::uint16_t* freq, int symbols, int states, bool used) {
    int sum = 0;
    for (int i = 0; i < symbols; ++i) sum += freq[i];
    if (sum == states) return;
    if (sum == 0 && !used) return;
    fail("FSE frequencies do not add up to the table size");
}

// Spreads each symbol over `freq` consecutive states. A state of a symbol with frequency f
// reads k or k - 1 fresh bits, where k brings f up to the state count; the deltas keep
// every next state below the state count.
template <class Entry, class Fill>
void buildTable(const std::uint16_t* freq, int symbols, int states, Entry* table, Fill fill) {
    const int stateLeadingZeros = std::countl_zero(static_cast<std::uint32_t>(states));
    Entry* t = table;
    for (int symbol = 0; symbol < symbols; ++symbol) {
        const int f = freq[symbol];
        if (f == 0) continue;
        const int k = std::countl_zero(static_cast<std::uint32_t>(f)) - stateLeadingZeros;
        const int j0 = ((2 * states) >> k) - f;
        for (int j = 0; j < f; ++j, ++t) {
            if (j < j0) {
                fill(*t, symbol, k, ((f + j) << k) - states);
            } else {
                fill(*t, symbol, k - 1, (j - j0) << (k - 1));
            }
        }
    }
}

void buildLiteralTable(const std::uint16_t* freq, LiteralEntry* table) {
    buildTable(freq, literalSymbols, literalStates, table, [](LiteralEntry& e, int symbol, int bits, int delta) {
        e = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(symbol), static_cast<std::int16_t>(delta)};
    });
}

template <std::size_t N>
void buildValueTable(const std::uint16_t* freq, int states, const std::array<std::uint8_t, N>& extraBits,
                     const std::array<std::int32_t, N>& baseValues, ValueEntry* table) {
    buildTable(freq, static_cast<int>(N), states, table, [&](ValueEntry& e, int symbol, int bits, int delta) {
        e = {static_cast<std::uint8_t>(bits + extraBits[symbol]), extraBits[symbol],
             static_cast<std::int16_t>(delta), baseValues[symbol]};
    });
}

inline std::uint8_t decodeLiteral(std::uint16_t& state, const LiteralEntry* table, BackwardBits& in) {
    const LiteralEntry e = table[state];
    state = static_cast<std::uint16_t>(e.delta + static_cast<int>(in.pull(e.bits)));
    return e.symbol;
}

inline std::int32_t decodeValue(std::uint16_t& state, const ValueEntry* table, BackwardBits& in) {
    const ValueEntry e = table[state];
    const std::uint32_t bits = in.pull(e.totalBits);
    state = static_cast<std::uint16_t>(e.delta + static_cast<int>(bits >> e.valueBits));
    return e.base + static_cast<std::int32_t>(bits & ((1u << e.valueBits) - 1));
}

// Work space of the FSE blocks of one stream.
struct FseScratch {
    std::array<LiteralEntry, literalStates> literalTable{};
    std::array<ValueEntry, lStates> lTable{};
    std::array<ValueEntry, mStates> mTable{};
    std::array<ValueEntry, dStates> dTable{};
    // Padded for the four-at-a-time decode and for chunked copies past the last literal.
    std::vector<std::uint8_t> literals = std::vector<std::uint8_t>(maxBlockLiterals + 4 + 16);
};

void decodeFseBlock(const FseHeader& h, const std::uint8_t* payload, Output& out, FseScratch& s) {
    const std::size_t start = out.openBlock(h.rawSize);
    if (h.literalCount > maxBlockLiterals || h.matchCount > maxBlockMatches) fail("an FSE block is too large");
    for (const auto state : h.literalStates) {
        if (state >= literalStates) fail("an FSE block has an invalid literal state");
    }
    if (h.lState >= lStates || h.mState >= mStates || h.dState >= dStates) fail("an FSE block has an invalid state");

    const std::uint16_t* freq = h.frequencies.data();
    const std::uint16_t* lFreq = freq;
    const std::uint16_t* mFreq = lFreq + lSymbols;
    const std::uint16_t* dFreq = mFreq + mSymbols;
    const std::uint16_t* literalFreq = dFreq + dSymbols;
    const bool hasMatches = h.matchCount > 0;
    checkFrequencies(lFreq, lSymbols, lStates, hasMatches);
    checkFrequencies(mFreq, mSymbols, mStates, hasMatches);
    checkFrequencies(dFreq, dSymbols, dStates, hasMatches);
    checkFrequencies(literalFreq, literalSymbols, literalStates, h.literalCount > 0);
    buildLiteralTable(literalFreq, s.literalTable.data());
    buildValueTable(lFreq, lStates, lExtraBits, lBaseValues, s.lTable.data());
    buildValueTable(mFreq, mStates, mExtraBits, mBaseValues, s.mTable.data());
    buildValueTable(dFreq, dStates, dExtraBits, dBaseValues, s.dTable.data());

    // Literals: four interleaved states, four symbols per refill.
    {
        BackwardBits in(payload, h.literalPayloadSize, h.literalBits);
        auto states = h.literalStates;
        std::uint8_t* lit = s.literals.data();
        const LiteralEntry* table = s.literalTable.data();
        for (std::uint32_t i = 0; i < h.literalCount; i += 4) {
            in.refill();
            lit[i + 0] = decodeLiteral(states[0], table, in);
            lit[i + 1] = decodeLiteral(states[1], table, in);
            lit[i + 2] = decodeLiteral(states[2], table, in);
            lit[i + 3] = decodeLiteral(states[3], table, in);
        }
        if (in.overran()) fail("the literals of an FSE block are cut short");
    }

    // Literal length, match length and distance triples.
    BackwardBits in(payload + h.literalPayloadSize, h.lmdPayloadSize, h.lmdBits);
    std::uint16_t lState = h.lState;
    std::uint16_t mState = h.mState;
    std::uint16_t dState = h.dState;
    std::uint8_t* const base = out.data();
    std::size_t pos = start;
    const std::size_t end = start + h.rawSize;
    const std::uint8_t* lit = s.literals.data();
    std::size_t literalsLeft = h.literalCount;
    std::int64_t distance = -1;  // no distance before the first one decoded
    for (std::uint32_t n = 0; n < h.matchCount; ++n) {
        in.refill();
        const auto literals = static_cast<std::size_t>(decodeValue(lState, s.lTable.data(), in));
        const auto match = static_cast<std::size_t>(decodeValue(mState, s.mTable.data(), in));
        const std::int32_t newDistance = decodeValue(dState, s.dTable.data(), in);
        if (newDistance != 0) distance = newDistance;  // zero repeats the previous distance
        if (literals > literalsLeft) fail("an FSE block uses more literals than it holds");
        if (literals + match > end - pos) fail("an FSE block decodes to more bytes than it declares");
        wildCopy(base + pos, lit, literals);
        lit += literals;
        literalsLeft -= literals;
        pos += literals;
        if (distance <= 0 || static_cast<std::uint64_t>(distance) > pos) {
            fail("a match reaches before the start of the output");
        }
        copyMatch(base + pos, static_cast<std::size_t>(distance), match);
        pos += match;
    }
    if (in.overran()) fail("the matches of an FSE block are cut short");
    if (pos != end) fail("an FSE block decodes to fewer bytes than it declares");
}

}  // namespace

std::vector<std::uint8_t> decode(std::span<const std::uint8_t> stream, std::size_t limit) {
    Output out(limit);
    std::unique_ptr<FseScratch> scratch;
    const std::uint8_t* const data = stream.data();
    const std::size_t size = stream.size();
    std::size_t p = 0;
    for (;;) {
        if (size - p < 4) fail("the stream ends without its end-of-stream block");
        const std::uint32_t magic = loadLE32(data + p);
        switch (magic) {
        case endOfStreamMagic:
            if (p + 4 != size) fail("bytes follow the end of the stream");
            return out.take();
        case uncompressedMagic: {
            if (size - p < uncompressedHeaderSize) fail("a block header is cut short");
            const std::uint32_t rawSize = loadLE32(data + p + 4);
            p += uncompressedHeaderSize;
            out.checkRoom(rawSize);
            if (rawSize > size - p) fail("an uncompressed block is cut short");
            const std::size_t start = out.openBlock(rawSize);
            if (rawSize > 0) std::memcpy(out.data() + start, data + p, rawSize);
            p += rawSize;
            break;
        }
        case lzvnMagic: {
            if (size - p < lzvnHeaderSize) fail("a block header is cut short");
            const std::uint32_t rawSize = loadLE32(data + p + 4);
            const std::uint32_t payloadSize = loadLE32(data + p + 8);
            p += lzvnHeaderSize;
            if (payloadSize > size - p) fail("an LZVN block is cut short");
            decodeLzvnBlock(data + p, payloadSize, rawSize, out);
            p += payloadSize;
            break;
        }
        case fseV1Magic:
        case fseV2Magic: {
            FseHeader header;
            if (magic == fseV1Magic) {
                if (size - p < fseV1HeaderSize) fail("a block header is cut short");
                header = readV1Header(data + p);
                p += fseV1HeaderSize;
            } else {
                if (size - p < fseV2FixedSize) fail("a block header is cut short");
                const std::uint32_t headerSize = field(loadLE64(data + p + 24), 0, 32);
                if (headerSize < fseV2FixedSize || headerSize > size - p) fail("an FSE header is cut short");
                header = readV2Header(data + p, headerSize);
                p += headerSize;
            }
            const std::uint64_t payloadSize = std::uint64_t{header.literalPayloadSize} + header.lmdPayloadSize;
            if (payloadSize > size - p) fail("an FSE block is cut short");
            if (!scratch) scratch = std::make_unique<FseScratch>();
            decodeFseBlock(header, data + p, out, *scratch);
            p += static_cast<std::size_t>(payloadSize);
            break;
        }
        default: fail("a block has an unknown magic");
        }
    }
}

}  // namespace Lzfse
}  // namespace RacerStorage
