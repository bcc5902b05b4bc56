/*
 * Makes, filters and combines float RGBA pictures on the CPU, each operation taking pictures by
 * const reference and returning a new one. Per-pixel filters go through mapped and two-picture
 * composites through combined, with most of the arithmetic in PixelOps; morphology and blur work
 * in two passes, along rows and then down columns. Pixel storage comes from PixelPool through
 * PixelAllocator, so the big buffers a finished step frees serve the next step on that thread. The
 * pool is the only state that outlasts a call, and it is per thread, so no locking is needed.
 */
#include "RacerRendering/VehicleLooks/FloatImage.h"

#include <algorithm>
#include <cmath>

#include "RacerRendering/VehicleLooks/PixelOps.h"

namespace RacerRendering {

namespace PixelPool {

namespace {

// An Rgba takes 16 bytes, so a 256 × 256 picture (65,536 pixels) is the smallest square one that
// reaches this limit; a single-channel plane needs 512 × 512.
constexpr std::size_t pooledFrom = std::size_t{1} << 20;  // blocks of at least 1 MiB are kept
// A limit on the number of blocks in each thread's pool, not on their total size.
constexpr std::size_t keptBlocks = 24;

// Set once a thread's pool is gone: pictures still alive then (in caches released when the
// program ends) hand their blocks straight back to the allocator.
thread_local bool poolGone = false;

// Free blocks of one thread, oldest first, each with the byte count it was allocated with.
struct Pool {
    std::vector<std::pair<std::size_t, void*>> blocks;
    ~Pool() {
        // The flag is a plain bool with no destructor, so it can still be read after the pool has
        // been destroyed; take and give test it before they touch pool().
        poolGone = true;
        for (const auto& [bytes, block] : blocks) ::operator delete(block);
    }
};

// Built on a thread's first use. A block taken on one thread and given back on another simply
// joins the second thread's pool, since every block is plain operator new memory.
Pool& pool() {
    thread_local Pool threadPool;
    return threadPool;
}

}  // namespace

// A reused block still holds its old contents; the container that asked for it has to construct
// its elements, as std::vector does.
void* take(std::size_t bytes) {
    if (bytes >= pooledFrom && !poolGone) {
        auto& blocks = pool().blocks;
        for (auto it = blocks.begin(); it != blocks.end(); ++it) {
            // Only an exact size matches, so a block always returns to give under the size it was
            // allocated with. Pictures of one size therefore reuse each other's blocks, while a
            // slightly different size allocates afresh.
            if (it->first == bytes) {
                void* block = it->second;
                blocks.erase(it);
                return block;
            }
        }
    }
    return ::operator new(bytes);
}

void give(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes >= pooledFrom && !poolGone) {
        auto& blocks = pool().blocks;
        // A full pool drops its oldest block before adding the new one, so sizes no longer in use
        // drain out as new ones arrive.
        if (blocks.size() == keptBlocks) {
            ::operator delete(blocks.front().second);
            blocks.erase(blocks.begin());
        }
        blocks.emplace_back(bytes, block);
        return;
    }
    ::operator delete(block);
}

}  // namespace PixelPool

// Negative sizes become 0. The pixel count uses the members, not the arguments, which relies on
// width and height being declared before pixels; the cast comes before the multiplication so that
// a large picture does not overflow int.
FloatImage::FloatImage(int w, int h, Rgba fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<std::size_t>(width) * height, fill) {}

// In an 8 × 8 picture, {2, 3, 5, 6} grown by 4 gives {0, 0, 8, 8}. With `by` at 0 this only clips,
// and a box wholly outside the picture comes out with right ≤ left or bottom ≤ top, which counts
// as empty.
PixelBox PixelBox::grown(int by, int pictureWidth, int pictureHeight) const {
    if (empty()) return {};
    return {std::max(left - by, 0), std::max(top - by, 0), std::min(right + by, pictureWidth),
            std::min(bottom + by, pictureHeight)};
}

// The empty cases go first because an empty box still has coordinates: the default one at (0, 0)
// would otherwise pull left and top to 0.
PixelBox PixelBox::united(const PixelBox& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

namespace ImageOps {

namespace {

using PixelOps::clamp01;
using PixelOps::premultiply;
using PixelOps::unpremultiply;

// Calls f on the pixels in row order, one after another; colourCube depends on that order to reuse
// the previous pixel's result.
template <class F>
FloatImage mapped(const FloatImage& image, F f) {
    FloatImage out = image;
    for (auto& p : out.pixels) p = f(p);
    return out;
}

template <class F>
FloatImage combined(const FloatImage& a, const FloatImage& b, F f) {
    FloatImage out(a.width, a.height);
    // Pictures of different sizes are not combined: the first one comes back unchanged, which for
    // the compositing operations is the input and not the background.
    if (a.width != b.width || a.height != b.height) return a;  // one picture size throughout
    for (std::size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = f(a.pixels[i], b.pixels[i]);
    return out;
}

// One line of van Herk/Gil-Werman: out[x] = extreme of in[x − r … x + r], edges clamped.
// Block prefix and suffix extremes of width 2r + 1 make it three comparisons a pixel.
template <class Pick>
void extremeLine(const float* in, float* out, int n, int r, Pick pick, std::vector<float>& padded,
                 std::vector<float>& prefix, std::vector<float>& suffix) {
    // w is the window width and m the length of the line once r copies of the edge value stand at
    // each end. n must be at least 1, because in[0] and in[n - 1] are read.
    const int w = 2 * r + 1;
    const int m = n + 2 * r;
    // The caller passes the same buffers for each row, so only the first row allocates.
    padded.resize(static_cast<std::size_t>(m));
    prefix.resize(static_cast<std::size_t>(m));
    suffix.resize(static_cast<std::size_t>(m));
    float* pad = padded.data();
    std::fill(pad, pad + r, in[0]);
    std::copy(in, in + n, pad + r);
    std::fill(pad + r + n, pad + m, in[n - 1]);
    float* pre = prefix.data();
    float* suf = suffix.data();
    // Within a block, pre[i] is the extreme from the block's start to i and suf[i] the extreme
    // from i to the block's end. The last block may be shorter than w.
    for (int start = 0; start < m; start += w) {
        const int end = std::min(start + w, m);
        pre[start] = pad[start];
        for (int i = start + 1; i < end; ++i) pre[i] = pick(pre[i - 1], pad[i]);
        suf[end - 1] = pad[end - 1];
        for (int i = end - 2; i >= start; --i) suf[i] = pick(suf[i + 1], pad[i]);
    }
    for (int x = 0; x < n; ++x) out[x] = pick(suf[x], pre[x + 2 * r]);
}

// A channel as a plane of its own; large ones come from the pixel pool too.
using Plane = std::vector<float, PixelAllocator<float>>;

// Rows of one plane through extremeLine, in place.
template <class Pick>
void extremeRows(Plane& plane, int width, int height, int r, Pick pick) {
    std::vector<float> line(static_cast<std::size_t>(width)), padded, prefix, suffix;
    for (int y = 0; y < height; ++y) {
        float* row = plane.data() + static_cast<std::size_t>(y) * width;
        std::copy(row, row + width, line.begin());
        extremeLine(line.data(), row, width, r, pick, padded, prefix, suffix);
    }
}

// out[x] = pick(a[x], b[x]) for a row, four at a time: all loads come before the stores, so
// the compiler may do each four as one vector operation.
template <class Pick>
void pickRow(const float* a, const float* b, float* out, int n, Pick pick) {
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        float va[4], vb[4];
        for (int k = 0; k < 4; ++k) va[k] = a[x + k];
        for (int k = 0; k < 4; ++k) vb[k] = b[x + k];
        for (int k = 0; k < 4; ++k) out[x + k] = pick(va[k], vb[k]);
    }
    // The up to three values left over: with n = 10, the last two.
    for (; x < n; ++x) out[x] = pick(a[x], b[x]);
}

// Every column of one plane through the steps of extremeLine, in place, worked a whole row
// at a time so that memory is read along rows: the padded column, the block prefix and suffix
// extremes, then the extreme of a suffix and a prefix.
template <class Pick>
void extremeColumns(Plane& plane, int width, int height, int r, Pick pick, Plane& prefix, Plane& suffix) {
    const int w = 2 * r + 1;
    const int m = height + 2 * r;
    const auto n = static_cast<std::size_t>(width);
    // Both buffers hold m full rows, more than the plane itself. They belong to the caller, so the
    // next channel reuses them.
    prefix.resize(static_cast<std::size_t>(m) * n);
    suffix.resize(prefix.size());
    // The padding is never stored: position i of the padded column maps to a row of the plane held
    // to its edges. With height 4 and r = 2, positions 0 … 7 read rows 0 0 0 1 2 3 3 3.
    const auto padded = [&](int i) { return plane.data() + static_cast<std::size_t>(std::clamp(i - r, 0, height - 1)) * n; };
    const auto pre = [&](int i) { return prefix.data() + static_cast<std::size_t>(i) * n; };
    const auto suf = [&](int i) { return suffix.data() + static_cast<std::size_t>(i) * n; };
    for (int start = 0; start < m; start += w) {
        const int end = std::min(start + w, m);
        std::copy(padded(start), padded(start) + n, pre(start));
        for (int i = start + 1; i < end; ++i) pickRow(pre(i - 1), padded(i), pre(i), width, pick);
        std::copy(padded(end - 1), padded(end - 1) + n, suf(end - 1));
        for (int i = end - 2; i >= start; --i) pickRow(suf(i + 1), padded(i), suf(i), width, pick);
    }
    // The plane is overwritten only now, after both buffers are complete, because padded reads
    // from it until then.
    for (int y = 0; y < height; ++y) pickRow(suf(y), pre(y + 2 * r), plane.data() + static_cast<std::size_t>(y) * n, width, pick);
}

template <class Pick>
FloatImage morphology(const FloatImage& image, float radius, Pick pick) {
    const int r = morphologyReach(radius);
    // The empty check also protects the reads of plane[0] and of the first and last value of a
    // line further on.
    if (r == 0 || image.empty()) return image;
    const int w = image.width;
    const int h = image.height;
    const std::size_t count = image.pixels.size();
    // The four channels as planes, read in one pass.
    Plane planes[4];
    for (auto& plane : planes) plane.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Rgba& p = image.pixels[i];
        planes[0][i] = p.r;
        planes[1][i] = p.g;
        planes[2][i] = p.b;
        planes[3][i] = p.a;
    }
    // An all-equal channel (such as an opaque alpha) stays as it is; grey masks carry one
    // plane three times, worked out once.
    int source[4] = {0, 1, 2, 3};
    bool uniform[4];
    for (int c = 0; c < 4; ++c) {
        const Plane& plane = planes[c];
        uniform[c] = std::all_of(plane.begin(), plane.end(), [first = plane[0]](float v) { return v == first; });
        // Must run before any plane is filtered in place. Only neighbouring channels are compared,
        // and the source is passed along: for a grey mask green points to red, and blue, through
        // green, to red as well.
        if (c > 0 && plane == planes[c - 1]) source[c] = source[c - 1];
    }
    Plane prefix, suffix;
    for (int c = 0; c < 4; ++c) {
        if (uniform[c] || source[c] != c) continue;
        // The extreme over a square is the extreme down the columns of the extremes along the
        // rows, so the second pass works on the first one's output.
        extremeRows(planes[c], w, h, r, pick);
        extremeColumns(planes[c], w, h, r, pick, prefix, suffix);
    }
    FloatImage result(w, h);
    // Channels that share a source read the same filtered plane; an opaque grey mask has sources
    // 0, 0, 0, 3.
    const float* from[4] = {planes[source[0]].data(), planes[source[1]].data(), planes[source[2]].data(), planes[source[3]].data()};
    for (std::size_t i = 0; i < count; ++i) result.pixels[i] = {from[0][i], from[1][i], from[2][i], from[3][i]};
    return result;
}

}  // namespace

FloatImage premultiplied(const FloatImage& image) { return mapped(image, premultiply); }
FloatImage unpremultiplied(const FloatImage& image) { return mapped(image, unpremultiply); }

FloatImage colourCube(const FloatImage& image, const VehicleLookRenderer::CubeData& cube, int dimension) {
    // Tested before the cast, which would turn a negative dimension into a huge count. The size
    // check below then guarantees that the sampler stays inside the data; a dimension of 2 needs 2
    // · 2 · 2 · 4 = 32 floats.
    if (dimension < 2 || dimension > 256) return image;
    const auto steps = static_cast<std::size_t>(dimension);
    if (cube.size() != steps * steps * steps * 4) return image;
    // Entries run red fastest, then green, then blue, four floats each.
    const PixelOps::CubeSampler lookUp(cube.data(), dimension);
    // Flat art repeats its colours, clear pixels most of all: a pixel with the very bits of
    // the one before it reads the same entries.
    Rgba previous{};
    // Looked up in advance so that previous and its result already match when the first pixel is
    // clear.
    Rgba previousResult = lookUp(previous);
    return mapped(image, [&](Rgba p) {
        // The comparison includes alpha, which the lookup passes through, so equal colours with
        // different alphas are not mixed up.
        if (!PixelOps::sameBits(p, previous)) {
            previous = p;
            previousResult = lookUp(p);
        }
        return previousResult;
    });
}

// Works on the pixels as they are, without unpremultiplying; a non-zero bias also changes fully
// clear pixels.
FloatImage colourMatrix(const FloatImage& image, const ColourMatrix& m) {
    return mapped(image, [&](Rgba p) { return PixelOps::colourMatrix(p, m); });
}

FloatImage colourControls(const FloatImage& image, float saturation, float contrast, float brightness) {
    return mapped(image, [&](Rgba p) { return PixelOps::colourControls(p, saturation, contrast, brightness); });
}

// low must not exceed high in any channel, as std::clamp requires.
FloatImage clamped(const FloatImage& image, Rgba low, Rgba high) {
    return mapped(image, [&](Rgba p) { return PixelOps::clamped(p, low, high); });
}

FloatImage morphologyMaximum(const FloatImage& image, float radius) {
    return morphology(image, radius, [](float a, float b) { return a > b ? a : b; });
}

FloatImage morphologyMinimum(const FloatImage& image, float radius) {
    return morphology(image, radius, [](float a, float b) { return a < b ? a : b; });
}

// Halves round up: 0.4 gives 0 (a plain copy), 0.5 gives 1 and 2.5 gives 3. Negative radii count
// as 0.
int morphologyReach(float radius) { return static_cast<int>(std::lround(std::max(radius, 0.0f))); }

// Rounded up so that the kernel covers the full 3σ: a radius of 1.2 reaches 4 pixels.
int blurReach(float radius) { return radius > 0 ? static_cast<int>(std::ceil(3 * radius)) : 0; }

FloatImage cropped(const FloatImage& image, const PixelBox& box) {
    // Growing by 0 clips the box to the picture. If nothing is left, out is 0 × 0 and the loop
    // never asks for a pixel.
    const PixelBox inside = box.grown(0, image.width, image.height);
    FloatImage out(inside.width(), inside.height());
    for (int y = 0; y < out.height; ++y) {
        const Rgba* from = &image.at(inside.left, inside.top + y);
        std::copy(from, from + out.width, &out.at(0, y));
    }
    return out;
}

PixelBox contentBox(const FloatImage& image) {
    // Starts inside out, so the first row with content sets every side through min and max, and a
    // picture without content leaves the box empty.
    PixelBox box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        const Rgba* row = &image.at(0, y);
        int x = 0;
        while (x < image.width && row[x] == Rgba{}) ++x;
        // Past this point the row has a non-zero pixel, which is what stops the search from the
        // right.
        if (x == image.width) continue;
        int last = image.width - 1;
        while (row[last] == Rgba{}) --last;
        // Rows run downward, so the latest one with content sets the bottom. Content at (1, 0) and
        // (2, 2) gives {1, 0, 2, 1} and then {1, 0, 3, 3}.
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, last + 1), y + 1};
    }
    return box.empty() ? PixelBox{} : box;
}

FloatImage gaussianBlur(const FloatImage& image, float radius) {
    // Written as a negation so that a NaN radius copies the picture too.
    if (!(radius > 0) || image.empty()) return image;
    const int reach = blurReach(radius);
    std::vector<float> kernel(static_cast<std::size_t>(2 * reach + 1));
    float total = 0;
    for (int i = -reach; i <= reach; ++i) {
        const float k = std::exp(-0.5f * static_cast<float>(i * i) / (radius * radius));
        kernel[static_cast<std::size_t>(i + reach)] = k;
        total += k;
    }
    // Weights that sum to 1 keep flat areas at their value. The centre weight is exp(0) = 1, so
    // total is never 0; for radius 1 the seven weights sum to about 2.51 and the centre ends near
    // 0.40.
    for (auto& k : kernel) k /= total;
    const int w = image.width;
    const int h = image.height;
    // Both passes sum the taps in the same order; the vertical one adds whole rows into the
    // output row so that memory is read along rows rather than down columns.
    FloatImage across(w, h);
    for (int y = 0; y < h; ++y) {
        const Rgba* in = &image.at(0, y);
        Rgba* out = &across.at(0, y);
        for (int x = 0; x < w; ++x) {
            Rgba sum;
            // When the whole kernel fits in the row, the clamp on each tap is skipped; the pixels
            // read are the same either way.
            const bool inside = x - reach >= 0 && x + reach < w;
            for (int i = -reach; i <= reach; ++i) {
                const Rgba& p = in[inside ? x + i : std::clamp(x + i, 0, w - 1)];
                const float k = kernel[static_cast<std::size_t>(i + reach)];
                sum.r += p.r * k;
                sum.g += p.g * k;
                sum.b += p.b * k;
                sum.a += p.a * k;
            }
            out[x] = sum;
        }
    }
    // Starts out clear, which the accumulation below needs.
    FloatImage down(w, h);
    for (int y = 0; y < h; ++y) {
        Rgba* out = &down.at(0, y);
        for (int i = -reach; i <= reach; ++i) {
            // Rows beyond the top or bottom repeat the edge row.
            const Rgba* in = &across.at(0, std::clamp(y + i, 0, h - 1));
            const float k = kernel[static_cast<std::size_t>(i + reach)];
            for (int x = 0; x < w; ++x) {
                out[x].r += in[x].r * k;
                out[x].g += in[x].g * k;
                out[x].b += in[x].b * k;
                out[x].a += in[x].a * k;
            }
        }
    }
    return down;
}

FloatImage blend(BlendMode mode, const FloatImage& input, const FloatImage& background) {
    return combined(input, background, [mode](Rgba s, Rgba b) { return PixelOps::blend(mode, s, b); });
}

FloatImage sourceOver(const FloatImage& input, const FloatImage& background) {
    return combined(input, background, [](Rgba s, Rgba b) {
        // Half-transparent red (0.5, 0, 0, 0.5) over opaque white gives (1, 0.5, 0.5, 1).
        return Rgba{s.r + (1 - s.a) * b.r, s.g + (1 - s.a) * b.g, s.b + (1 - s.a) * b.b, s.a + (1 - s.a) * b.a};
    });
}

FloatImage addition(const FloatImage& input, const FloatImage& background) {
    return combined(input, background, PixelOps::addition);
}

FloatImage multiplyCompositing(const FloatImage& input, const FloatImage& background) {
    // Alpha is multiplied too, so the result is clear wherever either picture is.
    return combined(input, background, [](Rgba s, Rgba b) { return Rgba{s.r * b.r, s.g * b.g, s.b * b.b, s.a * b.a}; });
}

FloatImage blendWithMask(const FloatImage& input, const FloatImage& background, const FloatImage& mask) {
    // A mismatch in size returns the background here, whereas combined returns its first picture.
    if (mask.width != input.width || mask.height != input.height || background.width != input.width ||
        background.height != input.height) {
        return background;
    }
    FloatImage out(input.width, input.height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        // The weight is held to 0 … 1, so a mask value out of range cannot push the result beyond
        // its two sources.
        out.pixels[i] = PixelOps::maskBlend(input.pixels[i], background.pixels[i], clamp01(mask.pixels[i].r));
    }
    return out;
}

FloatImage blendWithAlphaMask(const FloatImage& input, const FloatImage& background, const FloatImage& mask) {
    // blendWithMask reads only red, so the alpha is copied there first.
    FloatImage alphaAsGrey = mapped(mask, [](Rgba p) { return Rgba{p.a, p.a, p.a, 1}; });
    return blendWithMask(input, background, alphaAsGrey);
}

FloatImage linearGradient(int width, int height, PixelPoint p0, PixelPoint p1, const std::vector<Rgba>& stops) {
    FloatImage out(width, height);
    if (stops.empty()) return out;
    // Takes the height in order to turn rows from the top into y from the bottom. With three
    // stops, a point 0.75 of the way from p0 to p1 lies at 0.75 · 2 = 1.5, halfway between the
    // second and third; if p0 equals p1, the first stop fills the picture.
    const PixelOps::GradientSampler gradient(out.height, p0, p1, stops);
    for (int row = 0; row < out.height; ++row) {
        for (int x = 0; x < out.width; ++x) out.at(x, row) = gradient(x, row);
    }
    return out;
}

FloatImage linearGradient(int width, int height, PixelPoint p0, Rgba c0, PixelPoint p1, Rgba c1) {
    return linearGradient(width, height, p0, p1, {c0, c1});
}

FloatImage constant(int width, int height, Rgba colour) { return FloatImage(width, height, premultiply(colour)); }

FloatImage noise(int width, int height, double cell) {
    FloatImage out(width, height);
    for (int row = 0; row < out.height; ++row) {
        // Cells are counted from the bottom-left corner: with height 10 and cell 4, rows 9 to 6
        // form the lowest band. A cell size of 0 or less counts as 1.
        for (int x = 0; x < out.width; ++x) out.at(x, row) = PixelOps::noise(x, row, out.height, cell);
    }
    return out;
}

FloatImage rectangle(int width, int height, PixelRect rect) {
    FloatImage out(width, height);
    for (int row = 0; row < out.height; ++row) {
        // The height of the row's pixel centres above the bottom edge. In a picture 10 high, a
        // rectangle with y = 2 and height 3 takes the centres 2.5, 3.5 and 4.5, which are rows 7,
        // 6 and 5.
        const double y = out.height - row - 0.5;
        if (y < rect.y || y >= rect.y + rect.height) continue;
        for (int x = 0; x < out.width; ++x) {
            const double px = x + 0.5;
            // The near edge is included and the far one is not, so two rectangles sharing an edge
            // do not both claim a pixel.
            if (px >= rect.x && px < rect.x + rect.width) out.at(x, row) = {1, 1, 1, 1};
        }
    }
    return out;
}

}  // namespace ImageOps

}  // namespace RacerRendering
