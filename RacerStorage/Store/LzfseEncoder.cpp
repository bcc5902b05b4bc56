// Encoding of LZFSE streams: LZVN blocks found by a hash-chain match search, or an
// uncompressed block where that is smaller, then the end-of-stream block.
//
// The output is a pure function of the input: the stored revisions and the seed corpora
// depend on it, so every choice below (hash, chain depth, which match wins) must stay as
// it is. What is kept between calls is only scratch space that never changes a result.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "RacerStorage/Store/Lzfse.h"
#include "RacerStorage/Store/LzfseFormat.h"

namespace RacerStorage::Lzfse {
namespace {

using namespace LzfseFormat;

// Input is cut into blocks of this size; matches never reach into an earlier block, so
// each block decodes on its own.
constexpr std::size_t blockSize = std::size_t{1} << 20;
// LZVN distances are 16-bit.
constexpr std::uint32_t maxDistance = 0xFFFF;
constexpr int hashBits = 16;
// How many earlier positions with the same hash the search tries; more finds longer
// matches in repetitive JSON at the cost of speed.
constexpr int chainDepth = 16;
constexpr std::size_t minMatch = 4;

// The longest run one literal instruction carries, and the longest a match (or match
// continuation) instruction adds.
constexpr std::size_t maxLiteralRun = 271;
constexpr std::size_t maxExtension = 271;

void appendLE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::uint32_t load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline std::uint32_t hash4(const std::uint8_t* p) { return (load32(p) * 2654435761u) >> (32 - hashBits); }

// How many bytes from `a` and `b` on are equal, up to `max`.
inline std::size_t matchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t max) {
    std::size_t n = 0;
#if defined(__SSE2__)
    while (n + 16 <= max) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + n));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + n));
        const auto differ = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) ^ 0xFFFFu;
        if (differ != 0) return n + static_cast<std::size_t>(std::countr_zero(differ));
        n += 16;
    }
#endif
    while (n + 8 <= max) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little) {
                return n + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
            } else {
                break;
            }
        }
        n += 8;
    }
    while (n < max && a[n] == b[n]) ++n;
    return n;
}

// Hash chains over one block: for each position, the latest earlier position with the
// same hash, and so on back. Two forms, kept by each encoding thread so that a call neither
// allocates nor clears much; both give the same chains.
//
// Each form offers `link(i)`, the chain before position `i` (inserted ahead of the search by
// `insertThrough`); `reaches(i, link)`, whether that entry is a position a match at `i` may
// copy from; `position(link)`; and `next(link)`, the entry after it in its chain.

// A block of at most 64 KiB: positions plus one in 16 bits, 0 ending a chain, and the whole
// block inserted at the start (every position is in reach of every later one). The head
// table is cleared for every block; at 128 KiB that costs less than the wider tables'
// cache misses.
struct ShortChains {
    static constexpr std::size_t maxBlock = std::size_t{1} << 16;
    static_assert(maxBlock - 1 <= maxDistance);

    std::array<std::uint16_t, std::size_t{1} << hashBits> head;
    std::array<std::uint16_t, maxBlock> previous;

    void start(const std::uint8_t* p, std::size_t hashEnd) {
        head.fill(0);
        for (std::size_t j = 0; j < hashEnd; ++j) {
            const std::uint32_t h = hash4(p + j);
            previous[j] = head[h];
            head[h] = static_cast<std::uint16_t>(j + 1);
        }
    }
    // Every position is in already.
    std::size_t insertThrough(std::size_t, std::size_t hashEnd) { return hashEnd; }
    std::uint32_t link(std::size_t i) const { return previous[i]; }
    static bool reaches(std::size_t, std::uint32_t link) { return link != 0; }
    static std::size_t position(std::uint32_t link) { return link - 1; }
    std::uint32_t next(std::uint32_t link) const { return previous[link - 1]; }
};

// Any block: positions are stored plus `base`, the greatest distance and one, so that 0 (a
// chain's end) is always out of reach. Positions go into a ring `lookahead` ahead of the
// search; the ring holds the lookahead plus the greatest distance, so nothing a search can
// still reach is overwritten. Clearing the head table costs little beside a block this long.
struct LongChains {
    static constexpr std::size_t lookahead = std::size_t{1} << 16;
    static constexpr std::size_t ringSize = std::size_t{1} << 17;
    static_assert(ringSize >= lookahead + maxDistance + 1);
    static constexpr std::uint32_t ringMask = ringSize - 1;
    static constexpr std::uint32_t base = maxDistance + 1;
    static_assert(blockSize + base <= UINT32_MAX);

    std::array<std::uint32_t, std::size_t{1} << hashBits> head;
    std::array<std::uint32_t, ringSize> previous;
    const std::uint8_t* block = nullptr;
    std::size_t inserted = 0;

    void start(const std::uint8_t* p) {
        head.fill(0);
        block = p;
        inserted = 0;
    }

    // Inserts positions up to `i` and the lookahead after it; returns where inserting
    // stopped.
    std::size_t insertThrough(std::size_t i, std::size_t hashEnd) {
        if (i < inserted) return inserted;
        const std::size_t to = std::min(hashEnd, i + lookahead);
        for (std::size_t j = inserted; j < to; ++j) {
            const std::uint32_t h = hash4(block + j);
            const auto tagged = static_cast<std::uint32_t>(j) + base;
            previous[tagged & ringMask] = head[h];
            head[h] = tagged;
        }
        inserted = to;
        return to;
    }
    std::uint32_t link(std::size_t i) const { return previous[(static_cast<std::uint32_t>(i) + base) & ringMask]; }
    static bool reaches(std::size_t i, std::uint32_t link) {
        return static_cast<std::uint32_t>(i) + base - link <= maxDistance;
    }
    static std::size_t position(std::uint32_t link) { return link - base; }
    std::uint32_t next(std::uint32_t link) const { return previous[link & ringMask]; }
};

// What an encoding thread keeps: both forms of chains (the long one made on first use) and
// the buffer for a block's instructions.
struct Workspace {
    ShortChains shortChains;
    std::unique_ptr<LongChains> longChains;
    std::unique_ptr<std::uint8_t[]> payload;
    std::size_t payloadCapacity = 0;

    std::uint8_t* payloadFor(std::size_t bytes) {
        if (payloadCapacity < bytes) {
            payload = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
            payloadCapacity = bytes;
        }
        return payload.get();
    }
};

// The most bytes LZVN instructions for `n` input bytes take. Each instruction takes at most
// half as many bytes again as the input it carries: a literal run of k >= 4 bytes takes k
// and two per 271; a match of m >= 4 bytes with l <= 3 literals at most 3 + l, and its
// continuation two per 271 bytes (one under 16) of the rest. Only a last run of one to
// three literals takes one byte more, and the end instruction 8: at most 1.5 n + 9 in all.
constexpr std::size_t payloadBound(std::size_t n) { return n + n / 2 + 64; }

// Writes LZVN instructions for one block into a buffer of `payloadBound` bytes.
class LzvnWriter {
public:
    explicit LzvnWriter(std::uint8_t* out) : begin_(out), out_(out) {}

    std::size_t size() const { return static_cast<std::size_t>(out_ - begin_); }

    // Literal runs of up to 271 bytes each.
    void literals(const std::uint8_t* p, std::size_t n) {
        while (n > 0) {
            const std::size_t k = std::min(n, maxLiteralRun);
            if (k >= 16) {
                *out_++ = 0xE0;
                *out_++ = static_cast<std::uint8_t>(k - 16);
            } else {
                *out_++ = static_cast<std::uint8_t>(0xE0 | k);
            }
            std::memcpy(out_, p, k);
            out_ += k;
            p += k;
            n -= k;
        }
    }

    // `n` literals, then a match of `length` (at least 3) bytes at `distance`. Inlined into
    // the search loop, whose registers it would otherwise spill.
    [[gnu::always_inline]] void match(const std::uint8_t* lit, std::size_t n, std::size_t length, std::size_t distance) {
        // The match instructions carry up to 3 literals; longer runs go first on their own.
        if (n > 3) {
            literals(lit, n);
            n = 0;
        }
        const auto l = static_cast<unsigned>(n);
        // With L literals, the short forms hold matches of 3 to 10 - 2L bytes (the codes
        // above belong to other instructions).
        const std::size_t shortMax = 10 - 2 * l;
        std::size_t first = 0;
        if (distance == previousDistance_) {
            if (l == 0) {
                extend(length);
                return;
            }
            first = std::min(length, shortMax);
            *out_++ = static_cast<std::uint8_t>((l << 6) | ((first - 3) << 3) | 6);
        } else if (distance < 0x600) {
            first = std::min(length, shortMax);
            *out_++ = static_cast<std::uint8_t>((l << 6) | ((first - 3) << 3) | (distance >> 8));
            *out_++ = static_cast<std::uint8_t>(distance & 0xFF);
        } else if (distance < 0x4000) {
            first = std::min<std::size_t>(length, 34);
            const std::size_t m = first - 3;
            *out_++ = static_cast<std::uint8_t>(0xA0 | (l << 3) | (m >> 2));
            *out_++ = static_cast<std::uint8_t>(((distance & 0x3F) << 2) | (m & 3));
            *out_++ = static_cast<std::uint8_t>(distance >> 6);
        } else {
            first = std::min(length, shortMax);
            *out_++ = static_cast<std::uint8_t>((l << 6) | ((first - 3) << 3) | 7);
            *out_++ = static_cast<std::uint8_t>(distance & 0xFF);
            *out_++ = static_cast<std::uint8_t>(distance >> 8);
        }
        // Up to three bytes: copied one by one, as a call would cost more.
        for (unsigned k = 0; k < l; ++k) *out_++ = lit[k];
        previousDistance_ = distance;
        extend(length - first);
    }

    void end() {
        *out_++ = 0x06;
        std::memset(out_, 0, 7);
        out_ += 7;
    }

private:
    // Continues the last match at the same distance.
    void extend(std::size_t length) {
        while (length > 0) {
            if (length >= 16) {
                const std::size_t k = std::min(length, maxExtension);
                *out_++ = 0xF0;
                *out_++ = static_cast<std::uint8_t>(k - 16);
                length -= k;
            } else {
                *out_++ = static_cast<std::uint8_t>(0xF0 | length);
                length = 0;
            }
        }
    }

    std::uint8_t* begin_;
    std::uint8_t* out_;
    std::size_t previousDistance_ = 0;
};

// Greedy LZVN encoding of one block with hash chains over the block's own bytes, written
// by `writer`. Every earlier position is in its hash's chain when the search reaches a
// position, so the candidates there are the latest earlier positions with its hash, nearest
// first; the longest match among the first `chainDepth` of them within reach wins, the
// nearest of equally long ones.
template <class Chains>
void encodeBlock(Chains& chains, LzvnWriter& writer, const std::uint8_t* p, std::size_t n) {
    std::size_t anchor = 0;
    std::size_t i = 0;
    // The last position a four-byte hash can be taken at, plus one.
    const std::size_t hashEnd = n >= minMatch ? n - minMatch + 1 : 0;
    while (i < hashEnd) {
        const std::size_t inserted = chains.insertThrough(i, hashEnd);
        // Positions with no earlier one of their hash in reach are literals.
        std::uint32_t candidate = chains.link(i);
        if (!chains.reaches(i, candidate)) {
            do {
                ++i;
            } while (i < inserted && !chains.reaches(i, candidate = chains.link(i)));
            if (i == inserted) continue;
        }
        const std::size_t remaining = n - i;
        const std::uint8_t* const at = p + i;
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        for (int depth = 0; depth < chainDepth; ++depth) {
            // A candidate changes the outcome only with a match of at least `minMatch` bytes
            // that is longer than the best so far, so it must agree with `at` on the four
            // bytes up to `need`; none can be longer once the best reaches the end.
            const std::size_t need = std::max(bestLength, minMatch - 1);
            if (need >= remaining) break;
            // Each chain entry is read before the candidate ahead of it is compared, so
            // that the load overlaps the comparison.
            const std::uint32_t following = chains.next(candidate);
            const std::uint8_t* const c = p + chains.position(candidate);
            if (load32(c + need - 3) == load32(at + need - 3)) {
                const std::size_t length = matchLength(c, at, remaining);
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = static_cast<std::size_t>(at - c);
                }
            }
            candidate = following;
            if (!chains.reaches(i, candidate)) break;
        }
        if (bestLength >= minMatch) {
            writer.match(p + anchor, i - anchor, bestLength, bestDistance);
            i += bestLength;
            anchor = i;
        } else {
            ++i;
        }
    }
    writer.literals(p + anchor, n - anchor);
    writer.end();
}

// Encodes one block into `w.payload` and returns the payload's size.
std::size_t encodeBlock(Workspace& w, const std::uint8_t* p, std::size_t n) {
    LzvnWriter writer(w.payloadFor(payloadBound(n)));
    if (n <= ShortChains::maxBlock) {
        w.shortChains.start(p, n >= minMatch ? n - minMatch + 1 : 0);
        encodeBlock(w.shortChains, writer, p, n);
    } else {
        if (!w.longChains) w.longChains = std::make_unique<LongChains>();
        w.longChains->start(p);
        encodeBlock(*w.longChains, writer, p, n);
    }
    return writer.size();
}

Workspace& workspace() {
    thread_local std::unique_ptr<Workspace> kept;
    if (!kept) kept = std::make_unique<Workspace>();
    return *kept;
}

}  // namespace

std::vector<std::uint8_t> encode(std::span<const std::uint8_t> data) {
    Workspace& w = workspace();
    std::vector<std::uint8_t> out;
    for (std::size_t start = 0; start < data.size(); start += blockSize) {
        const std::size_t n = std::min(blockSize, data.size() - start);
        const std::uint8_t* p = data.data() + start;
        const std::size_t payloadSize = encodeBlock(w, p, n);
        // A one-block stream (every revision) is allocated once; longer ones grow as usual.
        const std::size_t trailer = start + n == data.size() ? 4 : 0;
        if (lzvnHeaderSize + payloadSize < uncompressedHeaderSize + n) {
            if (out.empty()) out.reserve(lzvnHeaderSize + payloadSize + trailer);
            appendLE32(out, lzvnMagic);
            appendLE32(out, static_cast<std::uint32_t>(n));
            appendLE32(out, static_cast<std::uint32_t>(payloadSize));
            out.insert(out.end(), w.payload.get(), w.payload.get() + payloadSize);
        } else {
            if (out.empty()) out.reserve(uncompressedHeaderSize + n + trailer);
            appendLE32(out, uncompressedMagic);
            appendLE32(out, static_cast<std::uint32_t>(n));
            out.insert(out.end(), p, p + n);
        }
    }
    appendLE32(out, endOfStreamMagic);
    return out;
}

}  // namespace RacerStorage::Lzfse
