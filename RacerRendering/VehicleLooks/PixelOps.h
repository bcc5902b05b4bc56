#pragma once
// The image layer's arithmetic on one pixel. The picture-wide operations of ImageOps and the
// paint stage's single pass over the picture both run through these, so a pixel comes out
// the same bits whichever way it is computed (the build never contracts or reorders float
// arithmetic). Formulas are those written in FloatImage.h.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "RacerRendering/VehicleLooks/FloatImage.h"
#include "RavuzUzov/Base/SplitMix64.h"

namespace RacerRendering::PixelOps {

// Whether two pixels hold the very same bits (unlike ==, which takes −0 for 0).
inline bool sameBits(const Rgba& a, const Rgba& b) { return std::memcmp(&a, &b, sizeof(Rgba)) == 0; }

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

inline Rgba unpremultiply(Rgba p) {
    if (!(p.a > 0)) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

inline Rgba premultiply(Rgba p) { return {p.r * p.a, p.g * p.a, p.b * p.a, p.a}; }

// input·m + background·(1 − m) per component.
inline Rgba maskBlend(Rgba s, Rgba b, float m) {
    return {s.r * m + b.r * (1 - m), s.g * m + b.g * (1 - m), s.b * m + b.b * (1 - m), s.a * m + b.a * (1 - m)};
}

// One byte of a stored picture from a float component, rounded and held to 0…255.
inline std::uint8_t byteOf(float v) {
    const float scaled = v * 255.0f + 0.5f;
    return static_cast<std::uint8_t>(scaled <= 0 ? 0 : (scaled >= 255 ? 255 : scaled));
}

// A premultiplied pixel as four bytes in r, g, b, a order; colour never exceeds its alpha.
inline void storeBytes(Rgba p, std::uint8_t* q) {
    const std::uint8_t a = byteOf(p.a);
    q[0] = std::min(byteOf(p.r), a);
    q[1] = std::min(byteOf(p.g), a);
    q[2] = std::min(byteOf(p.b), a);
    q[3] = a;
}

inline Rgba loadBytes(const std::uint8_t* p) { return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}; }

// The trilinear lookup of a colour cube of `dimension` steps a channel (see
// ImageOps::colourCube); alpha is kept.
class CubeSampler {
public:
    explicit CubeSampler(const float* data, int dimension = VehicleLookRenderer::cubeDimension)
        : data_(data), n_(dimension) {}

    Rgba operator()(Rgba p) const {
        const int n = n_;
        constexpr std::size_t stepR = 4;
        const std::size_t stepG = stepR * static_cast<std::size_t>(n);
        const std::size_t stepB = stepG * static_cast<std::size_t>(n);
        const float coords[3] = {clamp01(p.r) * (n - 1), clamp01(p.g) * (n - 1), clamp01(p.b) * (n - 1)};
        int lo[3];
        float f[3];
        std::size_t step[3];
        for (int d = 0; d < 3; ++d) {
            lo[d] = std::min(static_cast<int>(coords[d]), n - 1);
            f[d] = coords[d] - static_cast<float>(lo[d]);
            step[d] = lo[d] < n - 1 ? (d == 0 ? stepR : d == 1 ? stepG : stepB) : 0;
        }
        const float* c000 = data_ + static_cast<std::size_t>(lo[0]) * stepR + static_cast<std::size_t>(lo[1]) * stepG +
                            static_cast<std::size_t>(lo[2]) * stepB;
        const float* c100 = c000 + step[0];
        const float* c010 = c000 + step[1];
        const float* c110 = c010 + step[0];
        const float* c001 = c000 + step[2];
        const float* c101 = c001 + step[0];
        const float* c011 = c001 + step[1];
        const float* c111 = c011 + step[0];
        // All four stored floats go through the same steps (the fourth is dropped), which
        // lets the compiler work on an entry as one vector.
        float out[4];
        for (int c = 0; c < 4; ++c) {
            const float c00 = c000[c] * (1 - f[0]) + c100[c] * f[0];
            const float c10 = c010[c] * (1 - f[0]) + c110[c] * f[0];
            const float c01 = c001[c] * (1 - f[0]) + c101[c] * f[0];
            const float c11 = c011[c] * (1 - f[0]) + c111[c] * f[0];
            const float c0 = c00 * (1 - f[1]) + c10 * f[1];
            const float c1 = c01 * (1 - f[1]) + c11 * f[1];
            out[c] = c0 * (1 - f[2]) + c1 * f[2];
        }
        return Rgba{out[0], out[1], out[2], p.a};
    }

private:
    const float* data_;
    int n_;
};

inline Rgba colourControls(Rgba p, float saturation, float contrast, float brightness) {
    const Rgba u = unpremultiply(p);
    const float grey = 0.2125f * u.r + 0.7154f * u.g + 0.0721f * u.b;
    const auto adjust = [&](float c) {
        const float saturated = grey + saturation * (c - grey);
        return (saturated - 0.5f) * contrast + 0.5f + brightness;
    };
    return premultiply({adjust(u.r), adjust(u.g), adjust(u.b), u.a});
}

inline float lum(float r, float g, float b) { return 0.3f * r + 0.59f * g + 0.11f * b; }

// W3C SetLum with ClipColor.
inline Rgba setLum(Rgba c, float l) {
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

inline float softLight(float s, float b) {
    if (s <= 0.5f) return b - (1 - 2 * s) * b * (1 - b);
    const float d = b <= 0.25f ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
    return b + (2 * s - 1) * (d - b);
}

// A blend mode of input s over background b, given their unpremultiplied colours cs and cb.
template <ImageOps::BlendMode mode>
inline Rgba blendWith(Rgba s, Rgba cs, Rgba b, Rgba cb) {
    using ImageOps::BlendMode;
    Rgba f;
    if constexpr (mode == BlendMode::multiply) {
        f = {cs.r * cb.r, cs.g * cb.g, cs.b * cb.b, 0};
    } else if constexpr (mode == BlendMode::screen) {
        f = {cs.r + cb.r - cs.r * cb.r, cs.g + cb.g - cs.g * cb.g, cs.b + cb.b - cs.b * cb.b, 0};
    } else if constexpr (mode == BlendMode::softLight) {
        f = {softLight(cs.r, cb.r), softLight(cs.g, cb.g), softLight(cs.b, cb.b), 0};
    } else {
        f = setLum(cs, lum(cb.r, cb.g, cb.b));
    }
    const float both = s.a * b.a;
    return Rgba{(1 - b.a) * s.r + (1 - s.a) * b.r + both * f.r, (1 - b.a) * s.g + (1 - s.a) * b.g + both * f.g,
                (1 - b.a) * s.b + (1 - s.a) * b.b + both * f.b, s.a + b.a - both};
}

inline Rgba blend(ImageOps::BlendMode mode, Rgba s, Rgba b) {
    using ImageOps::BlendMode;
    const Rgba cs = unpremultiply(s);
    const Rgba cb = unpremultiply(b);
    switch (mode) {
        case BlendMode::multiply: return blendWith<BlendMode::multiply>(s, cs, b, cb);
        case BlendMode::screen: return blendWith<BlendMode::screen>(s, cs, b, cb);
        case BlendMode::softLight: return blendWith<BlendMode::softLight>(s, cs, b, cb);
        case BlendMode::colour: break;
    }
    return blendWith<BlendMode::colour>(s, cs, b, cb);
}

inline Rgba addition(Rgba s, Rgba b) {
    return {std::min(s.r + b.r, 1.0f), std::min(s.g + b.g, 1.0f), std::min(s.b + b.b, 1.0f), std::min(s.a + b.a, 1.0f)};
}

inline Rgba colourMatrix(Rgba p, const ImageOps::ColourMatrix& m) {
    const auto dot = [](Rgba v, Rgba q) { return v.r * q.r + v.g * q.g + v.b * q.b + v.a * q.a; };
    return {dot(m.red, p) + m.bias.r, dot(m.green, p) + m.bias.g, dot(m.blue, p) + m.bias.b, dot(m.alpha, p) + m.bias.a};
}

inline Rgba clamped(Rgba p, Rgba low, Rgba high) {
    return {std::clamp(p.r, low.r, high.r), std::clamp(p.g, low.g, high.g), std::clamp(p.b, low.b, high.b),
            std::clamp(p.a, low.a, high.a)};
}

// The linear gradient of ImageOps::linearGradient at one pixel (rows from the top).
class GradientSampler {
public:
    GradientSampler(int height, PixelPoint p0, PixelPoint p1, std::vector<Rgba> stops)
        : height_(height), p0_(p0), dx_(p1.x - p0.x), dy_(p1.y - p0.y), stops_(std::move(stops)) {
        length2_ = dx_ * dx_ + dy_ * dy_;
    }

    // Pixels [left, right) of a row.
    void row(int row, int left, int right, Rgba* out) const {
        for (int x = left; x < right; ++x) *out++ = (*this)(x, row);
    }

    Rgba operator()(int x, int row) const {
        if (stops_.empty()) return {};
        const std::size_t last = stops_.size() - 1;
        const double y = height_ - row - 0.5;  // pixel centre, from the bottom
        const double px = x + 0.5;
        double t = length2_ > 0 ? ((px - p0_.x) * dx_ + (y - p0_.y) * dy_) / length2_ : 0;
        t = std::clamp(t, 0.0, 1.0) * static_cast<double>(last);
        const std::size_t i = std::min(static_cast<std::size_t>(t), last);
        const std::size_t j = std::min(i + 1, last);
        const auto f = static_cast<float>(t - static_cast<double>(i));
        const Rgba a = stops_[i];
        const Rgba b = stops_[j];
        return premultiply({a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f});
    }

private:
    int height_;
    PixelPoint p0_;
    double dx_;
    double dy_;
    double length2_ = 0;
    std::vector<Rgba> stops_;
};

// The noise of ImageOps::noise at one pixel (rows from the top).
inline Rgba noise(int x, int row, int height, double cell) {
    const double size = cell > 0 ? cell : 1;
    const auto unit = [](std::uint64_t bits) { return static_cast<float>(static_cast<double>(bits >> 40) / 16777216.0); };
    const auto cy = static_cast<std::uint64_t>((height - row - 1) / size);
    const auto cx = static_cast<std::uint64_t>(x / size);
    std::uint64_t state = 0x6E6F697365ull ^ (cy * 0x9E3779B97F4A7C15ull + cx);
    const float r = unit(RavuzUzov::splitMix64Next(state));
    const float g = unit(RavuzUzov::splitMix64Next(state));
    const float b = unit(RavuzUzov::splitMix64Next(state));
    return {r, g, b, 1};
}

}  // namespace RacerRendering::PixelOps
