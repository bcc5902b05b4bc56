#include "RacerRendering/VehicleLooks/FloatImage.h"

#include <algorithm>
#include <cmath>

#include "RavuzUzov/Base/SplitMix64.h"

namespace RacerRendering {

namespace PixelPool {

namespace {

constexpr std::size_t pooledFrom = std::size_t{1} << 20;  // blocks of at least 1 MiB are kept
constexpr std::size_t keptBlocks = 24;

// Set once a thread's pool is gone: pictures still alive then (in caches released when the
// program ends) hand their blocks straight back to the allocator.
thread_local bool poolGone = false;

struct Pool {
    std::vector<std::pair<std::size_t, void*>> blocks;
    ~Pool() {
        poolGone = true;
        for (const auto& [bytes, block] : blocks) ::operator delete(block);
    }
};

Pool& pool() {
    thread_local Pool threadPool;
    return threadPool;
}

}  // namespace

void* take(std::size_t bytes) {
    if (bytes >= pooledFrom && !poolGone) {
        auto& blocks = pool().blocks;
        for (auto it = blocks.begin(); it != blocks.end(); ++it) {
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

FloatImage::FloatImage(int w, int h, Rgba fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<std::size_t>(width) * height, fill) {}

namespace ImageOps {

namespace {

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

template <class F>
FloatImage mapped(const FloatImage& image, F f) {
    FloatImage out = image;
    for (auto& p : out.pixels) p = f(p);
    return out;
}

template <class F>
FloatImage combined(const FloatImage& a, const FloatImage& b, F f) {
    FloatImage out(a.width, a.height);
    if (a.width != b.width || a.height != b.height) return a;  // one picture size throughout
    for (std::size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = f(a.pixels[i], b.pixels[i]);
    return out;
}

Rgba unpremultiply(Rgba p) {
    if (!(p.a > 0)) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

Rgba premultiply(Rgba p) { return {p.r * p.a, p.g * p.a, p.b * p.a, p.a}; }

float& channel(Rgba& p, int c) { return c == 0 ? p.r : (c == 1 ? p.g : (c == 2 ? p.b : p.a)); }
float channelValue(const Rgba& p, int c) { return c == 0 ? p.r : (c == 1 ? p.g : (c == 2 ? p.b : p.a)); }

// One line of van Herk/Gil-Werman: out[x] = extreme of in[x − r … x + r], edges clamped.
// Block prefix and suffix extremes of width 2r + 1 make it three comparisons a pixel.
template <class Pick>
void extremeLine(const float* in, float* out, int n, int r, Pick pick, std::vector<float>& padded,
                 std::vector<float>& prefix, std::vector<float>& suffix) {
    const int w = 2 * r + 1;
    const int m = n + 2 * r;
    padded.resize(static_cast<std::size_t>(m));
    prefix.resize(static_cast<std::size_t>(m));
    suffix.resize(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) padded[static_cast<std::size_t>(i)] = in[std::clamp(i - r, 0, n - 1)];
    for (int i = 0; i < m; ++i) {
        const auto k = static_cast<std::size_t>(i);
        prefix[k] = (i % w == 0) ? padded[k] : pick(prefix[k - 1], padded[k]);
    }
    for (int i = m - 1; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        suffix[k] = (i == m - 1 || (i + 1) % w == 0) ? padded[k] : pick(suffix[k + 1], padded[k]);
    }
    for (int x = 0; x < n; ++x) {
        out[x] = pick(suffix[static_cast<std::size_t>(x)], prefix[static_cast<std::size_t>(x + 2 * r)]);
    }
}

// Rows of one plane through extremeLine, in place.
template <class Pick>
void extremeRows(std::vector<float>& plane, int width, int height, int r, Pick pick) {
    std::vector<float> line(static_cast<std::size_t>(width)), padded, prefix, suffix;
    for (int y = 0; y < height; ++y) {
        float* row = plane.data() + static_cast<std::size_t>(y) * width;
        std::copy(row, row + width, line.begin());
        extremeLine(line.data(), row, width, r, pick, padded, prefix, suffix);
    }
}

std::vector<float> transposed(const std::vector<float>& plane, int width, int height) {
    std::vector<float> out(plane.size());
    constexpr int tile = 32;
    for (int y0 = 0; y0 < height; y0 += tile) {
        for (int x0 = 0; x0 < width; x0 += tile) {
            for (int y = y0; y < std::min(y0 + tile, height); ++y) {
                for (int x = x0; x < std::min(x0 + tile, width); ++x) {
                    out[static_cast<std::size_t>(x) * height + y] = plane[static_cast<std::size_t>(y) * width + x];
                }
            }
        }
    }
    return out;
}

template <class Pick>
FloatImage morphology(const FloatImage& image, float radius, Pick pick) {
    const int r = static_cast<int>(std::lround(std::max(radius, 0.0f)));
    if (r == 0 || image.empty()) return image;
    const int w = image.width;
    const int h = image.height;
    FloatImage result = image;
    std::vector<float> plane(image.pixels.size());
    for (int c = 0; c < 4; ++c) {
        bool uniform = true;
        bool likePrevious = c > 0;  // grey masks carry one plane three times
        const float first = channelValue(image.pixels[0], c);
        for (std::size_t i = 0; i < plane.size(); ++i) {
            plane[i] = channelValue(image.pixels[i], c);
            uniform = uniform && plane[i] == first;
            likePrevious = likePrevious && plane[i] == channelValue(image.pixels[i], c - 1);
        }
        if (uniform) continue;  // an all-equal channel (such as an opaque alpha) stays as it is
        if (likePrevious) {
            for (auto& p : result.pixels) channel(p, c) = channelValue(p, c - 1);
            continue;
        }
        extremeRows(plane, w, h, r, pick);
        std::vector<float> columns = transposed(plane, w, h);
        extremeRows(columns, h, w, r, pick);
        plane = transposed(columns, h, w);
        for (std::size_t i = 0; i < plane.size(); ++i) channel(result.pixels[i], c) = plane[i];
    }
    return result;
}

float lum(float r, float g, float b) { return 0.3f * r + 0.59f * g + 0.11f * b; }

// W3C SetLum with ClipColor.
Rgba setLum(Rgba c, float l) {
    const float d = l - lum(c.r, c.g, c.b);
    float r = c.r + d, g = c.g + d, b = c.b + d;
    const float L = lum(r, g, b);
    const float n = std::min({r, g, b});
    const float x = std::max({r, g, b});
    if (n < 0) {
        const float k = L - n;
        if (k > 0) {
            r = L + (r - L) * L / k;
            g = L + (g - L) * L / k;
            b = L + (b - L) * L / k;
        }
    }
    if (x > 1) {
        const float k = x - L;
        if (k > 0) {
            r = L + (r - L) * (1 - L) / k;
            g = L + (g - L) * (1 - L) / k;
            b = L + (b - L) * (1 - L) / k;
        }
    }
    return {r, g, b, c.a};
}

float softLight(float s, float b) {
    if (s <= 0.5f) return b - (1 - 2 * s) * b * (1 - b);
    const float d = b <= 0.25f ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
    return b + (2 * s - 1) * (d - b);
}

}  // namespace

FloatImage premultiplied(const FloatImage& image) { return mapped(image, premultiply); }
FloatImage unpremultiplied(const FloatImage& image) { return mapped(image, unpremultiply); }

FloatImage colourCube(const FloatImage& image, const VehicleLookRenderer::CubeData& cube) {
    if (cube.size() != VehicleLookRenderer::cubeFloatCount) return image;
    constexpr int n = VehicleLookRenderer::cubeDimension;
    // Entries run red fastest, then green, then blue, four floats each.
    static constexpr std::size_t stepR = 4;
    static constexpr std::size_t stepG = stepR * n;
    static constexpr std::size_t stepB = stepG * n;
    const float* data = cube.data();
    const auto lookUp = [data](Rgba p) {
        const float coords[3] = {clamp01(p.r) * (n - 1), clamp01(p.g) * (n - 1), clamp01(p.b) * (n - 1)};
        int lo[3];
        float f[3];
        std::size_t step[3];
        for (int d = 0; d < 3; ++d) {
            lo[d] = std::min(static_cast<int>(coords[d]), n - 1);
            f[d] = coords[d] - static_cast<float>(lo[d]);
            step[d] = lo[d] < n - 1 ? (d == 0 ? stepR : d == 1 ? stepG : stepB) : 0;
        }
        const float* c000 = data + static_cast<std::size_t>(lo[0]) * stepR + static_cast<std::size_t>(lo[1]) * stepG +
                            static_cast<std::size_t>(lo[2]) * stepB;
        const float* c100 = c000 + step[0];
        const float* c010 = c000 + step[1];
        const float* c110 = c010 + step[0];
        const float* c001 = c000 + step[2];
        const float* c101 = c001 + step[0];
        const float* c011 = c001 + step[1];
        const float* c111 = c011 + step[0];
        float out[3];
        for (int c = 0; c < 3; ++c) {
            const float c00 = c000[c] * (1 - f[0]) + c100[c] * f[0];
            const float c10 = c010[c] * (1 - f[0]) + c110[c] * f[0];
            const float c01 = c001[c] * (1 - f[0]) + c101[c] * f[0];
            const float c11 = c011[c] * (1 - f[0]) + c111[c] * f[0];
            const float c0 = c00 * (1 - f[1]) + c10 * f[1];
            const float c1 = c01 * (1 - f[1]) + c11 * f[1];
            out[c] = c0 * (1 - f[2]) + c1 * f[2];
        }
        return Rgba{out[0], out[1], out[2], p.a};
    };
    // Clear pixels, most of a vehicle picture, all read the cube's black corner.
    const Rgba clear = lookUp({});
    return mapped(image, [&](Rgba p) { return p == Rgba{} ? clear : lookUp(p); });
}

FloatImage colourMatrix(const FloatImage& image, const ColourMatrix& m) {
    const auto dot = [](Rgba v, Rgba p) { return v.r * p.r + v.g * p.g + v.b * p.b + v.a * p.a; };
    return mapped(image, [&](Rgba p) {
        return Rgba{dot(m.red, p) + m.bias.r, dot(m.green, p) + m.bias.g, dot(m.blue, p) + m.bias.b,
                    dot(m.alpha, p) + m.bias.a};
    });
}

FloatImage colourControls(const FloatImage& image, float saturation, float contrast, float brightness) {
    return mapped(image, [&](Rgba p) {
        const Rgba u = unpremultiply(p);
        const float grey = 0.2125f * u.r + 0.7154f * u.g + 0.0721f * u.b;
        const auto adjust = [&](float c) {
            const float saturated = grey + saturation * (c - grey);
            return (saturated - 0.5f) * contrast + 0.5f + brightness;
        };
        return premultiply({adjust(u.r), adjust(u.g), adjust(u.b), u.a});
    });
}

FloatImage clamped(const FloatImage& image, Rgba low, Rgba high) {
    return mapped(image, [&](Rgba p) {
        return Rgba{std::clamp(p.r, low.r, high.r), std::clamp(p.g, low.g, high.g), std::clamp(p.b, low.b, high.b),
                    std::clamp(p.a, low.a, high.a)};
    });
}

FloatImage morphologyMaximum(const FloatImage& image, float radius) {
    return morphology(image, radius, [](float a, float b) { return a > b ? a : b; });
}

FloatImage morphologyMinimum(const FloatImage& image, float radius) {
    return morphology(image, radius, [](float a, float b) { return a < b ? a : b; });
}

FloatImage gaussianBlur(const FloatImage& image, float radius) {
    if (!(radius > 0) || image.empty()) return image;
    const int reach = static_cast<int>(std::ceil(3 * radius));
    std::vector<float> kernel(static_cast<std::size_t>(2 * reach + 1));
    float total = 0;
    for (int i = -reach; i <= reach; ++i) {
        const float k = std::exp(-0.5f * static_cast<float>(i * i) / (radius * radius));
        kernel[static_cast<std::size_t>(i + reach)] = k;
        total += k;
    }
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
    FloatImage down(w, h);
    for (int y = 0; y < h; ++y) {
        Rgba* out = &down.at(0, y);
        for (int i = -reach; i <= reach; ++i) {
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
    return combined(input, background, [mode](Rgba s, Rgba b) {
        const Rgba cs = unpremultiply(s);
        const Rgba cb = unpremultiply(b);
        Rgba f;
        switch (mode) {
            case BlendMode::multiply: f = {cs.r * cb.r, cs.g * cb.g, cs.b * cb.b, 0}; break;
            case BlendMode::screen:
                f = {cs.r + cb.r - cs.r * cb.r, cs.g + cb.g - cs.g * cb.g, cs.b + cb.b - cs.b * cb.b, 0};
                break;
            case BlendMode::softLight: f = {softLight(cs.r, cb.r), softLight(cs.g, cb.g), softLight(cs.b, cb.b), 0}; break;
            case BlendMode::colour: f = setLum(cs, lum(cb.r, cb.g, cb.b)); break;
        }
        const float both = s.a * b.a;
        return Rgba{(1 - b.a) * s.r + (1 - s.a) * b.r + both * f.r, (1 - b.a) * s.g + (1 - s.a) * b.g + both * f.g,
                    (1 - b.a) * s.b + (1 - s.a) * b.b + both * f.b, s.a + b.a - both};
    });
}

FloatImage sourceOver(const FloatImage& input, const FloatImage& background) {
    return combined(input, background, [](Rgba s, Rgba b) {
        return Rgba{s.r + (1 - s.a) * b.r, s.g + (1 - s.a) * b.g, s.b + (1 - s.a) * b.b, s.a + (1 - s.a) * b.a};
    });
}

FloatImage addition(const FloatImage& input, const FloatImage& background) {
    return combined(input, background, [](Rgba s, Rgba b) {
        return Rgba{std::min(s.r + b.r, 1.0f), std::min(s.g + b.g, 1.0f), std::min(s.b + b.b, 1.0f), std::min(s.a + b.a, 1.0f)};
    });
}

FloatImage multiplyCompositing(const FloatImage& input, const FloatImage& background) {
    return combined(input, background, [](Rgba s, Rgba b) { return Rgba{s.r * b.r, s.g * b.g, s.b * b.b, s.a * b.a}; });
}

FloatImage blendWithMask(const FloatImage& input, const FloatImage& background, const FloatImage& mask) {
    if (mask.width != input.width || mask.height != input.height || background.width != input.width ||
        background.height != input.height) {
        return background;
    }
    FloatImage out(input.width, input.height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const float m = clamp01(mask.pixels[i].r);
        const Rgba s = input.pixels[i];
        const Rgba b = background.pixels[i];
        out.pixels[i] = {s.r * m + b.r * (1 - m), s.g * m + b.g * (1 - m), s.b * m + b.b * (1 - m), s.a * m + b.a * (1 - m)};
    }
    return out;
}

FloatImage blendWithAlphaMask(const FloatImage& input, const FloatImage& background, const FloatImage& mask) {
    FloatImage alphaAsGrey = mapped(mask, [](Rgba p) { return Rgba{p.a, p.a, p.a, 1}; });
    return blendWithMask(input, background, alphaAsGrey);
}

FloatImage linearGradient(int width, int height, PixelPoint p0, PixelPoint p1, const std::vector<Rgba>& stops) {
    FloatImage out(width, height);
    if (stops.empty()) return out;
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    const double length2 = dx * dx + dy * dy;
    const std::size_t last = stops.size() - 1;
    for (int row = 0; row < out.height; ++row) {
        const double y = out.height - row - 0.5;  // pixel centre, from the bottom
        for (int x = 0; x < out.width; ++x) {
            const double px = x + 0.5;
            double t = length2 > 0 ? ((px - p0.x) * dx + (y - p0.y) * dy) / length2 : 0;
            t = std::clamp(t, 0.0, 1.0) * static_cast<double>(last);
            const std::size_t i = std::min(static_cast<std::size_t>(t), last);
            const std::size_t j = std::min(i + 1, last);
            const auto f = static_cast<float>(t - static_cast<double>(i));
            const Rgba a = stops[i];
            const Rgba b = stops[j];
            out.at(x, row) = premultiply({a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                                          a.a + (b.a - a.a) * f});
        }
    }
    return out;
}

FloatImage linearGradient(int width, int height, PixelPoint p0, Rgba c0, PixelPoint p1, Rgba c1) {
    return linearGradient(width, height, p0, p1, {c0, c1});
}

FloatImage constant(int width, int height, Rgba colour) { return FloatImage(width, height, premultiply(colour)); }

FloatImage noise(int width, int height, double cell) {
    FloatImage out(width, height);
    const double size = cell > 0 ? cell : 1;
    const auto unit = [](std::uint64_t bits) { return static_cast<float>(static_cast<double>(bits >> 40) / 16777216.0); };
    for (int row = 0; row < out.height; ++row) {
        const auto cy = static_cast<std::uint64_t>((out.height - row - 1) / size);
        for (int x = 0; x < out.width; ++x) {
            const auto cx = static_cast<std::uint64_t>(x / size);
            std::uint64_t state = 0x6E6F697365ull ^ (cy * 0x9E3779B97F4A7C15ull + cx);
            const float r = unit(RavuzUzov::splitMix64Next(state));
            const float g = unit(RavuzUzov::splitMix64Next(state));
            const float b = unit(RavuzUzov::splitMix64Next(state));
            out.at(x, row) = {r, g, b, 1};
        }
    }
    return out;
}

FloatImage rectangle(int width, int height, PixelRect rect) {
    FloatImage out(width, height);
    for (int row = 0; row < out.height; ++row) {
        const double y = out.height - row - 0.5;
        if (y < rect.y || y >= rect.y + rect.height) continue;
        for (int x = 0; x < out.width; ++x) {
            const double px = x + 0.5;
            if (px >= rect.x && px < rect.x + rect.width) out.at(x, row) = {1, 1, 1, 1};
        }
    }
    return out;
}

}  // namespace ImageOps

}  // namespace RacerRendering
