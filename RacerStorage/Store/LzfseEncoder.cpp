// Encoding of LZFSE streams: LZVN blocks found by a hash-chain match search, or an
// uncompressed block where that is smaller, then the end-of-stream block.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "RacerStorage/Store/Lzfse.h"
#include "RacerStorage/Store/LzfseFormat.h"

namespace RacerStorage::Lzfse {
namespace {

using namespace LzfseFormat;

// Input is cut into blocks of this size; matches never reach into an earlier block, so
// each block decodes on its own.
constexpr std::size_t blockSize = std::size_t{1} << 20;
// LZVN distances are 16-bit.
constexpr std::size_t maxDistance = 0xFFFF;
constexpr int hashBits = 16;
// How many earlier positions with the same hash the search tries; more finds longer
// matches in repetitive JSON at the cost of speed.
constexpr int chainDepth = 16;
constexpr std::size_t minMatch = 4;

void appendLE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Writes LZVN instructions for one block.
class LzvnWriter {
public:
    explicit LzvnWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Literal runs of up to 271 bytes each.
    void literals(const std::uint8_t* p, std::size_t n) {
        while (n > 0) {
            const std::size_t k = std::min<std::size_t>(n, 271);
            if (k >= 16) {
                out_.push_back(0xE0);
                out_.push_back(static_cast<std::uint8_t>(k - 16));
            } else {
                out_.push_back(static_cast<std::uint8_t>(0xE0 | k));
            }
            out_.insert(out_.end(), p, p + k);
            p += k;
            n -= k;
        }
    }

    // `n` literals, then a match of `length` (at least 3) bytes at `distance`.
    void match(const std::uint8_t* lit, std::size_t n, std::size_t length, std::size_t distance) {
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
            out_.push_back(static_cast<std::uint8_t>((l << 6) | ((first - 3) << 3) | 6));
        } else if (distance < 0x600) {
            first = std::min(length, shortMax);
            out_.push_back(static_cast<std::uint8_t>((l << 6) | ((first - 3) << 3) | (distance >> 8)));
            out_.push_back(static_cast<std::uint8_t>(distance & 0xFF));
        } else if (distance < 0x4000) {
            first = std::min<std::size_t>(length, 34);
            const std::size_t m = first - 3;
            out_.push_back(static_cast<std::uint8_t>(0xA0 | (l << 3) | (m >> 2)));
            out_.push_back(static_cast<std::uint8_t>(((distance & 0x3F) << 2) | (m & 3)));
            out_.push_back(static_cast<std::uint8_t>(distance >> 6));
        } else {
            first = std::min(length, shortMax);
            out_.push_back(static_cast<std::uint8_t>((l << 6) | ((first - 3) << 3) | 7));
            out_.push_back(static_cast<std::uint8_t>(distance & 0xFF));
            out_.push_back(static_cast<std::uint8_t>(distance >> 8));
        }
        out_.insert(out_.end(), lit, lit + n);
        previousDistance_ = distance;
        extend(length - first);
    }

    void end() {
        out_.push_back(0x06);
        out_.insert(out_.end(), 7, 0);
    }

private:
    // Continues the last match at the same distance.
    void extend(std::size_t length) {
        while (length > 0) {
            if (length >= 16) {
                const std::size_t k = std::min<std::size_t>(length, 271);
                out_.push_back(0xF0);
                out_.push_back(static_cast<std::uint8_t>(k - 16));
                length -= k;
            } else {
                out_.push_back(static_cast<std::uint8_t>(0xF0 | length));
                length = 0;
            }
        }
    }

    std::vector<std::uint8_t>& out_;
    std::size_t previousDistance_ = 0;
};

inline std::uint32_t hash4(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return (v * 2654435761u) >> (32 - hashBits);
}

// Greedy LZVN encoding of one block with hash chains over the block's own bytes.
class LzvnBlockEncoder {
public:
    std::vector<std::uint8_t> encode(const std::uint8_t* p, std::size_t n) {
        std::fill(head_.begin(), head_.end(), -1);
        previous_.assign(n, -1);
        std::vector<std::uint8_t> payload;
        payload.reserve(n / 2 + 16);
        LzvnWriter writer(payload);
        std::size_t anchor = 0;
        std::size_t i = 0;
        while (i + minMatch <= n) {
            std::size_t bestLength = 0;
            std::size_t bestDistance = 0;
            const std::uint32_t h = hash4(p + i);
            std::int32_t candidate = head_[h];
            for (int depth = 0; candidate >= 0 && depth < chainDepth; ++depth) {
                const auto c = static_cast<std::size_t>(candidate);
                if (i - c > maxDistance) break;
                // Only a candidate that also matches at the best length so far can beat it.
                if (bestLength > 0 && (bestLength >= n - i || p[c + bestLength] != p[i + bestLength])) {
                    candidate = previous_[c];
                    continue;
                }
                const std::size_t length = matchLength(p + c, p + i, n - i);
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - c;
                }
                candidate = previous_[c];
            }
            insert(i, h);
            if (bestLength >= minMatch) {
                writer.match(p + anchor, i - anchor, bestLength, bestDistance);
                const std::size_t next = i + bestLength;
                for (std::size_t j = i + 1; j < next && j + minMatch <= n; ++j) insert(j, hash4(p + j));
                i = next;
                anchor = i;
            } else {
                ++i;
            }
        }
        writer.literals(p + anchor, n - anchor);
        writer.end();
        return payload;
    }

private:
    void insert(std::size_t i, std::uint32_t h) {
        previous_[i] = head_[h];
        head_[h] = static_cast<std::int32_t>(i);
    }

    static std::size_t matchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t max) {
        std::size_t n = 0;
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

    std::array<std::int32_t, std::size_t{1} << hashBits> head_;  // filled at the start of every block
    std::vector<std::int32_t> previous_;
};

}  // namespace

std::vector<std::uint8_t> encode(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    LzvnBlockEncoder encoder;
    for (std::size_t start = 0; start < data.size(); start += blockSize) {
        const std::size_t n = std::min(blockSize, data.size() - start);
        const std::uint8_t* p = data.data() + start;
        const std::vector<std::uint8_t> payload = encoder.encode(p, n);
        if (lzvnHeaderSize + payload.size() < uncompressedHeaderSize + n) {
            appendLE32(out, lzvnMagic);
            appendLE32(out, static_cast<std::uint32_t>(n));
            appendLE32(out, static_cast<std::uint32_t>(payload.size()));
            out.insert(out.end(), payload.begin(), payload.end());
        } else {
            appendLE32(out, uncompressedMagic);
            appendLE32(out, static_cast<std::uint32_t>(n));
            out.insert(out.end(), p, p + n);
        }
    }
    appendLE32(out, endOfStreamMagic);
    return out;
}

}  // namespace RacerStorage::Lzfse
