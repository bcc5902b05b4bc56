// The LZFSE codec against streams made by an independent encoder, its own round trips,
// the bounded output and damaged streams.
#include <gtest/gtest.h>

#include <algorithm>

#include "RacerStorage/Store/Lzfse.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

using namespace StoreTests;

// Checks the codec by comparing decoded streams with stored plain bytes, round-tripping inputs and
// pinning digests of encoder output. Each name below stands for a pair of test files, the encoded
// stream and the bytes it must decode to. To reach the second FSE header layout, unpackHeaders
// rewrites the shared streams through the little-endian and bit-field helpers, and the rewritten
// copies go through the same decoder. Failure tests damage, cut or hand-build streams and pass
// them to decodeError, which turns the thrown LzfseError into a kind to compare.
const std::vector<std::string> kSharedStreams{
    "one-byte",    "seven-bytes",  "short-text",   "random-3000",  "profile-2k", "profile-4k",
    "zeros-5000",  "profile-40k",  "random-70000", "profile-400k", "profile-3m"};

ByteVector stream(const std::string& name) { return readFile(testdata("lzfse/" + name + ".lzfse")); }
ByteVector plain(const std::string& name) { return readFile(testdata("lzfse/" + name + ".bin")); }

// Only LzfseError is caught; another exception type escapes and fails the test by itself. The
// default limit of 16 MiB leaves room for the inputs here, so a damaged stream is reported as
// corrupt and not as over the limit.
LzfseError::Kind decodeError(const ByteVector& bytes, std::size_t limit = 1 << 24) {
    try {
        (void)Lzfse::decode(bytes, limit);
    } catch (const LzfseError& error) {
        return error.kind;
    }
    // A decode that succeeds is recorded as a failure here, since the value returned next could
    // equal the kind the caller expects and hide it.
    ADD_FAILURE() << "decoded without an error";
    return LzfseError::Kind::corrupt;
}

// Starts at the highest byte so that each shift moves earlier bytes up. There is no bounds check:
// at + 8 must not pass the end of b.
std::uint64_t le64At(const ByteVector& b, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}
// Reads eight bytes and keeps the low four, so eight must be present. In unpackHeaders the end
// marker after the last block supplies the spare bytes even when a payload is empty.
std::uint32_t le32At(const ByteVector& b, std::size_t at) { return static_cast<std::uint32_t>(le64At(b, at)); }
// The width must stay below 64 for the mask shift to be defined, and above 32 the result would
// lose its top bits.
std::uint32_t bitsOf(std::uint64_t word, int offset, int width) {
    return static_cast<std::uint32_t>((word >> offset) & ((std::uint64_t{1} << width) - 1));
}
void putLE16(ByteVector& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The packed frequency code, read by its prefix rules: 00 → 0, 10 → 1, 001 → 2, 101 → 3,
// 011 + 2 bits → 4 to 7, 0111 + 4 bits → 8 to 23, 1111 + 10 bits → 24 and up (bits are
// taken from the least significant end).
std::vector<std::uint32_t> unpackFrequencies(const ByteVector& b, std::size_t from, std::size_t to) {
    std::vector<std::uint32_t> freq;
    std::uint64_t accum = 0;
    int count = 0;
    std::size_t p = from;
    // Stops on the number of values, not on the end of the input: once the bytes run out, the zero
    // bits left in accum read as frequency 0.
    while (freq.size() < 360) {
        // Refilling while count is at most 56 keeps the new byte inside the 64-bit accumulator,
        // and leaves far more than the 14 bits the longest code needs.
        while (p < to && count <= 56) {
            accum |= std::uint64_t{b[p++]} << count;
            count += 8;
        }
        int length = 0;
        std::uint32_t value = 0;
        // The shortest codes are tested first, and the later masks rely on that. For example, the
        // low bits 10011 fail the two-bit tests, match 011 in the low three, and give 4 + 2 = 6
        // with five bits consumed.
        if ((accum & 3) == 0) { length = 2; value = 0; }
        else if ((accum & 3) == 2) { length = 2; value = 1; }
        else if ((accum & 7) == 1) { length = 3; value = 2; }
        else if ((accum & 7) == 5) { length = 3; value = 3; }
        else if ((accum & 7) == 3) { length = 5; value = 4 + ((accum >> 3) & 3); }
        else if ((accum & 15) == 7) { length = 8; value = 8 + ((accum >> 4) & 15); }
        else { length = 14; value = 24 + ((accum >> 4) & 0x3FF); }
        freq.push_back(value);
        accum >>= length;
        count -= length;
    }
    return freq;
}

// Rewrites every packed ("bvx2") FSE header of a stream into the unpacked ("bvx1") layout:
// 32-bit counts, 16-bit states and frequencies at fixed offsets, padded to 772 bytes.
ByteVector unpackHeaders(const ByteVector& s) {
    ByteVector out;
    std::size_t p = 0;
    // Walks block by block, with p at a magic on each pass. The input must be a whole, valid
    // stream, because lengths are taken from its headers unchecked and the normal way out is the
    // end marker.
    for (;;) {
        const std::string magic(s.begin() + static_cast<std::ptrdiff_t>(p), s.begin() + static_cast<std::ptrdiff_t>(p) + 4);
        std::size_t length = 0;
        if (magic == "bvx$") {
            out.insert(out.end(), s.begin() + static_cast<std::ptrdiff_t>(p), s.end());
            return out;
        } else if (magic == "bvx-") {
            // For this kind and the next, length includes the header, so the block is copied
            // unchanged by the shared insert below.
            length = 8 + le32At(s, p + 4);
        } else if (magic == "bvxn") {
            length = 12 + le32At(s, p + 8);
        } else if (magic == "bvx2") {
            // The magic and the decoded size fill the first eight bytes; these three words hold
            // the bit fields, and the packed frequencies follow at offset 32.
            const std::uint64_t w0 = le64At(s, p + 8), w1 = le64At(s, p + 16), w2 = le64At(s, p + 24);
            const std::uint32_t headerSize = bitsOf(w2, 0, 32);
            const std::uint32_t literalPayload = bitsOf(w0, 20, 20), lmdPayload = bitsOf(w1, 40, 20);
            // Eight four-byte fields make the first 32 bytes. The packed header stores the bit
            // counts as 0 to 7, standing for -7 to 0, so 7 is taken off: a stored 5 becomes -2,
            // written as 0xFFFFFFFE.
            ByteVector header = concat({bytes("bvx1"), le32(le32At(s, p + 4)), le32(literalPayload + lmdPayload),
                                        le32(bitsOf(w0, 0, 20)), le32(bitsOf(w0, 40, 20)), le32(literalPayload),
                                        le32(lmdPayload), le32(static_cast<std::uint32_t>(int(bitsOf(w0, 60, 3)) - 7))});
            // The four literal states take offsets 32 to 39, the bit count after them 40 to 43,
            // and the L, M and D states 44 to 49.
            for (int i = 0; i < 4; ++i) putLE16(header, bitsOf(w1, 10 * i, 10));
            const ByteVector lmdBits = le32(static_cast<std::uint32_t>(int(bitsOf(w1, 60, 3)) - 7));
            header.insert(header.end(), lmdBits.begin(), lmdBits.end());
            putLE16(header, bitsOf(w2, 32, 10));
            putLE16(header, bitsOf(w2, 42, 10));
            putLE16(header, bitsOf(w2, 52, 10));
            // 360 frequencies of two bytes run from offset 50 to 769; the resize then adds the two
            // padding bytes.
            for (const auto f : unpackFrequencies(s, p + 32, p + headerSize)) putLE16(header, f);
            header.resize(772, 0);
            out.insert(out.end(), header.begin(), header.end());
            // The packed header has been replaced, so p skips it and the insert below copies the
            // payload alone.
            p += headerSize;
            length = literalPayload + lmdPayload;
        } else {
            ADD_FAILURE() << "unexpected block " << magic;
            return out;
        }
        out.insert(out.end(), s.begin() + static_cast<std::ptrdiff_t>(p), s.begin() + static_cast<std::ptrdiff_t>(p + length));
        p += length;
    }
}

TEST(LzfseTest, everySharedStreamDecodesToItsBytesWithinAnExactLimit) {
    for (const auto& name : kSharedStreams) {
        SCOPED_TRACE(name);
        const ByteVector expected = plain(name);
        EXPECT_EQ(Lzfse::decode(stream(name), expected.size()), expected);
        // One byte under the exact size must fail. The subtraction needs a non-empty expected
        // file, as zero would wrap to a huge limit.
        EXPECT_EQ(decodeError(stream(name), expected.size() - 1), LzfseError::Kind::outputLimit);
    }
}

TEST(LzfseTest, unpackedFseHeadersDecodeLikeThePackedOnes) {
    for (const auto& name : {"zeros-5000", "profile-40k", "random-70000", "profile-400k"}) {
        SCOPED_TRACE(name);
        const ByteVector unpacked = unpackHeaders(stream(name));
        const ByteVector magic = bytes("bvx1");
        // Proves that a header was really rewritten; otherwise the comparison would merely repeat
        // the packed case.
        ASSERT_NE(std::search(unpacked.begin(), unpacked.end(), magic.begin(), magic.end()), unpacked.end());
        EXPECT_EQ(Lzfse::decode(unpacked, 1 << 24), plain(name));
    }
}

// Repeats at distances that need each LZVN instruction form, and some out of reach.
ByteVector repeatsAtEveryDistance() {
    ByteVector distances;
    for (const std::size_t d : {1, 2, 7, 100, 1535, 1536, 5000, 16383, 16384, 40000, 65535, 65536, 70000}) {
        // The filler makes the second chunk start d bytes after the first: for d = 100, 40 + 60.
        // Up to 40 there is no filler, which also keeps the subtraction from wrapping, and the
        // repeat lies 40 back. The later copies add repeats at 40 and, past the "ab", at 42.
        const ByteVector chunk = randomBytes(40, d);
        const ByteVector filler = randomBytes(d > 40 ? d - 40 : 0, d + 1);
        distances = concat({distances, chunk, filler, chunk, chunk, bytes("ab"), chunk});
    }
    return distances;
}

ByteVector abcPattern() {
    ByteVector pattern;
    // The length is not a multiple of three, so the pattern ends in a partial "ab".
    for (int i = 0; i < 20000; ++i) pattern.push_back(static_cast<std::uint8_t>("abc"[i % 3]));
    return pattern;
}

TEST(LzfseTest, roundTripsRandomRepetitiveAndProfileBytes) {
    const std::vector<std::pair<std::string, ByteVector>> inputs{
        {"empty", {}},
        {"one byte", {0x42}},
        {"random 3000", randomBytes(3000, 1)},
        {"random over two blocks", randomBytes((1 << 20) + 777, 2)},
        {"zeros over three blocks", ByteVector(3 << 20, 0)},
        {"pattern", abcPattern()},
        {"distances", repeatsAtEveryDistance()},
        {"profile-2k", plain("profile-2k")},
        {"profile-40k", plain("profile-40k")},
        {"profile-3m", plain("profile-3m")},
    };
    for (const auto& [name, input] : inputs) {
        SCOPED_TRACE(name);
        const ByteVector encoded = Lzfse::encode(input);
        EXPECT_EQ(Lzfse::decode(encoded, input.size()), input);
        // A second run must give identical bytes, so the output may not depend on state left by
        // the first or on uninitialised memory.
        EXPECT_EQ(Lzfse::encode(input), encoded);
        EXPECT_TRUE(std::equal(encoded.end() - 4, encoded.end(), bytes("bvx$").begin()));
    }
}

// Stored revisions and the seed corpora hold the encoder's bytes, so the same input must
// give the same stream for good: these are digests of the streams it has always written.
TEST(LzfseTest, theEncodedBytesNeverChange) {
    // The digests cover the inputs as well: changing repeatsAtEveryDistance, abcPattern,
    // randomBytes or one of these data files breaks them even if the encoder is untouched.
    const struct {
        std::string name;
        ByteVector input;
        std::string streamDigest;
    } cases[]{
        {"distances", repeatsAtEveryDistance(),
         "c07ebcbaff5dcf21613adc0f95a61c24cf5879c88a8c503ba0e5812dfc57223d"},
        {"pattern", abcPattern(),
         "6e30670d1f40126e2cb1eda3f75a20a0b2055037882881a3eadf4feab4133d04"},
        {"zeros over three blocks", ByteVector(3 << 20, 0),
         "c010f1124b65e211906332b1ab897a9c39ae6deee4eeb31684488c9a60bc0265"},
        {"profile-40k", plain("profile-40k"),
         "c45d25d76a749fd17031339a5fe7d3e93a8cdf2121a32ce836a6d1d25377e83d"},
        {"revision over 64 KiB", readFile(testdata("bplist/revision-big-payload.bplist")),
         "e7bf84b6dc1b970d5309b507cb96f2782d6684bcccdd3fa6387f14fc7a6d2cb2"},
        {"profile-3m", plain("profile-3m"),
         "0773435635367e2748e69acbe111241ff95d4b4ee343ddb502c4d9cb460d1c3b"},
        {"profile then random", concat({plain("profile-400k"), randomBytes(700000, 3)}),
         "ee1a2137b47867ab7746955698a53bb1ec4bb48531722ebbe44b1d2ebc312b3c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sha256Hex(Lzfse::encode(c.input)), c.streamDigest);
    }
}

TEST(LzfseTest, compressesRepetitiveBytesAndStoresIncompressibleOnesPlain) {
    const ByteVector zeros(3 << 20, 0);
    EXPECT_LT(Lzfse::encode(zeros).size(), zeros.size() / 100);
    const ByteVector profile = plain("profile-400k");
    EXPECT_LT(Lzfse::encode(profile).size(), profile.size() / 2);

    const ByteVector random = randomBytes(3000, 9);
    // The stored form costs 12 bytes over the input: magic, size and end marker, 3012 in all.
    EXPECT_EQ(Lzfse::encode(random), concat({bytes("bvx-"), le32(3000), random, bytes("bvx$")}));
    EXPECT_EQ(Lzfse::encode({}), bytes("bvx$"));
}

TEST(LzfseTest, damagedStreamsAreErrors) {
    const ByteVector oneByte = stream("one-byte");
    // LZVN: one literal "a", then a three-byte match at the given distance, then the end.
    const auto lzvn = [](std::uint8_t distance) {
        // 0x40 codes one literal and a match of three, with the low distance byte next. Those
        // three bytes and the eight-byte end instruction make the payload of 11, and the output is
        // 1 + 3 = 4 bytes.
        return concat({bytes("bvxn"), le32(4), le32(11), {0x40, distance, 'a', 0x06, 0, 0, 0, 0, 0, 0, 0}, bytes("bvx$")});
    };
    // Shows that the hand-built block is valid at distance 1, so the errors at 0 and 2 below come
    // from the distance alone.
    ASSERT_EQ(Lzfse::decode(lzvn(1), 4), bytes("aaaa"));

    ByteVector unbalanced = unpackHeaders(stream("zeros-5000"));
    // The frequencies start at 50, and the 104 L, M and D entries before the literal ones take 208
    // bytes, hence 258. Adding one spoils the literal total. This relies on the stream opening
    // with an FSE block.
    unbalanced[258] += 1;  // the first literal frequency of the unpacked header

    const std::vector<std::pair<std::string, ByteVector>> cases{
        {"empty", {}},
        {"end marker cut", bytes("bvx")},
        {"no end marker", ByteVector(oneByte.begin(), oneByte.end() - 4)},
        {"bad block magic", concat({bytes("bvx?"), le32(0), bytes("bvx$")})},
        {"byte after the end marker", concat({oneByte, {0}})},
        {"block after the end marker", concat({oneByte, oneByte})},
        {"uncompressed block cut", concat({bytes("bvx-"), le32(5), bytes("abc")})},
        {"match before the start", lzvn(2)},
        {"match distance zero", lzvn(0)},
        {"undefined LZVN instruction", concat({bytes("bvxn"), le32(1), le32(9), {0x70, 0x06, 0, 0, 0, 0, 0, 0, 0}, bytes("bvx$")})},
        {"LZVN block shorter than declared", concat({bytes("bvxn"), le32(5), le32(11), {0x40, 1, 'a', 0x06, 0, 0, 0, 0, 0, 0, 0}, bytes("bvx$")})},
        {"FSE frequencies that do not add up", unbalanced},
    };
    // Inside this loop the name bytes is the damaged stream and hides the helper function of the
    // same name.
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(decodeError(bytes), LzfseError::Kind::corrupt);
    }
}

TEST(LzfseTest, everyCutOfTheSharedStreamsIsAnError) {
    for (const auto& name : kSharedStreams) {
        SCOPED_TRACE(name);
        const ByteVector full = stream(name);
        // Blocks without a packed header are copied as they are, so for some streams both variants
        // may be equal.
        const ByteVector unpacked = unpackHeaders(full);
        for (const auto& s : {full, unpacked}) {
            // The fixed cuts fall in or near the first header, the half in the middle; size - 5
            // drops the end marker and one byte before it, and size - 1 splits the marker.
            for (const std::size_t cut : {std::size_t{1}, std::size_t{4}, std::size_t{9}, std::size_t{20}, std::size_t{40},
                                          s.size() / 2, s.size() - 5, s.size() - 1}) {
                // Short streams skip the cuts that don't shorten them. This also drops a size - 5
                // that wrapped around.
                if (cut >= s.size()) continue;
                EXPECT_EQ(decodeError(ByteVector(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(cut))),
                          LzfseError::Kind::corrupt)
                    << "cut at " << cut;
            }
        }
    }
}

TEST(LzfseTest, aDeclaredSizePastTheLimitStopsBeforeTheBlockIsRead) {
    // The block claims 4 GiB but holds nothing: the limit, not the missing bytes, stops it.
    EXPECT_EQ(decodeError(concat({bytes("bvx-"), le32(0xFFFFFFFF)}), 1000), LzfseError::Kind::outputLimit);
    // Here the payload is complete and holds just the end instruction, so the declared size has to
    // be what triggers the limit.
    EXPECT_EQ(decodeError(concat({bytes("bvxn"), le32(0xFFFFFFFF), le32(8), {0x06, 0, 0, 0, 0, 0, 0, 0}}), 1000),
              LzfseError::Kind::outputLimit);
    // Output of earlier blocks counts toward the limit.
    const ByteVector twoBlocks = concat({bytes("bvx-"), le32(3), bytes("abc"), bytes("bvx-"), le32(3), bytes("def"), bytes("bvx$")});
    EXPECT_EQ(Lzfse::decode(twoBlocks, 6), bytes("abcdef"));
    // After the first block only two of the five bytes remain, and the second declares three.
    EXPECT_EQ(decodeError(twoBlocks, 5), LzfseError::Kind::outputLimit);
}

}  // namespace
}  // namespace RacerStorage
