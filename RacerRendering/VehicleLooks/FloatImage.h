#pragma once
// The look renderer's small image layer: float RGBA pictures of one size, on the CPU, with
// exactly the operations the paint pipeline needs. Pixel rows run from the top; the
// geometric arguments (gradient points, rectangles) use the pipeline's convention of an
// origin at the lower-left corner, y upward, in pixels. Colours are sRGB components as
// they are stored (no linearisation). Unless an operation says otherwise it works on
// premultiplied pixels; every operation outside the extent reads the nearest edge pixel
// ("clamped to its extent").

#include <cstddef>
#include <cstdint>
#include <vector>

#include "RacerRendering/VehicleLooks/VehicleLookRules.h"

namespace RacerRendering {

struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Pixel storage that keeps a few large blocks of each thread for reuse: a pipeline makes
// dozens of same-sized pictures, and handing each back to the system and faulting fresh
// pages in again costs more than the arithmetic.
namespace PixelPool {
void* take(std::size_t bytes);
void give(void* block, std::size_t bytes) noexcept;
}  // namespace PixelPool

template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(PixelPool::take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PixelPool::give(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const PixelAllocator&, const PixelAllocator<U>&) {
        return true;
    }
};

struct FloatImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba, PixelAllocator<Rgba>> pixels;  // row-major from the top row

    FloatImage() = default;
    FloatImage(int width, int height, Rgba fill = {});

    bool empty() const { return width <= 0 || height <= 0; }
    Rgba& at(int x, int yFromTop) { return pixels[static_cast<std::size_t>(yFromTop) * width + x]; }
    const Rgba& at(int x, int yFromTop) const { return pixels[static_cast<std::size_t>(yFromTop) * width + x]; }

    friend bool operator==(const FloatImage&, const FloatImage&) = default;
};

struct PixelPoint {
    double x = 0;
    double y = 0;  // from the bottom edge
};

// A box of whole pixels, rows from the top; right and bottom are one past the box.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return empty() ? 0 : right - left; }
    int height() const { return empty() ? 0 : bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // Grown by `by` pixels on every side and held to a picture of this size.
    PixelBox grown(int by, int pictureWidth, int pictureHeight) const;
    // The smallest box holding both (an empty box adds nothing).
    PixelBox united(const PixelBox& other) const;

    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

struct PixelRect {
    double x = 0;
    double y = 0;  // bottom edge, from the bottom of the picture
    double width = 0;
    double height = 0;
};

namespace ImageOps {

// c·a for each colour component (a = alpha).
FloatImage premultiplied(const FloatImage& image);
// c / a where a > 0, else 0.
FloatImage unpremultiplied(const FloatImage& image);

// The colour cube of `dimension` steps a channel on each pixel's colour (unpremultiplied
// input): trilinear interpolation between the 8 lattice entries around
// (r, g, b)·(dimension − 1), red running fastest in the data; alpha is kept. Components are
// clamped to 0…1 before the lookup. A cube of another size than dimension³ entries of four
// floats, or a dimension below 2, leaves the image as it is.
FloatImage colourCube(const FloatImage& image, const VehicleLookRenderer::CubeData& cube,
                      int dimension = VehicleLookRenderer::cubeDimension);

// out = (R·c, G·c, B·c, A·c) + bias for c = (r, g, b, a) of each pixel, per output row vector.
struct ColourMatrix {
    Rgba red{1, 0, 0, 0};
    Rgba green{0, 1, 0, 0};
    Rgba blue{0, 0, 1, 0};
    Rgba alpha{0, 0, 0, 1};
    Rgba bias{0, 0, 0, 0};
};
FloatImage colourMatrix(const FloatImage& image, const ColourMatrix& matrix);

// On unpremultiplied colour: grey = 0.2125r + 0.7154g + 0.0721b; c′ = grey + saturation·(c − grey);
// c″ = (c′ − 0.5)·contrast + 0.5 + brightness; alpha kept, colour premultiplied again.
FloatImage colourControls(const FloatImage& image, float saturation, float contrast, float brightness);

// Every component held to [low, high] of its channel.
FloatImage clamped(const FloatImage& image, Rgba low, Rgba high);

// The largest (or smallest) value of each channel in the (2r+1)² square around each pixel,
// r = the radius rounded to the nearest integer; separable, van Herk/Gil-Werman (three
// comparisons a pixel whatever the radius).
FloatImage morphologyMaximum(const FloatImage& image, float radius);
FloatImage morphologyMinimum(const FloatImage& image, float radius);

// Gaussian blur with σ = radius, separable, kernel to 3σ, normalised; radius ≤ 0 copies.
FloatImage gaussianBlur(const FloatImage& image, float radius);

// Separable blend modes of input S over background B (premultiplied), composited as
// out = (1 − αb)·S + (1 − αs)·B + αs·αb·f(Cs, Cb) with unpremultiplied Cs, Cb, and
// αout = αs + αb − αs·αb:
//   multiply f = Cs·Cb; screen f = Cs + Cb − Cs·Cb;
//   soft light f = Cb − (1 − 2Cs)·Cb·(1 − Cb) for Cs ≤ 0.5, else Cb + (2Cs − 1)·(D(Cb) − Cb),
//     D(x) = ((16x − 12)x + 4)x for x ≤ 0.25, else √x;
//   colour f = SetLum(Cs, Lum(Cb)), Lum = 0.3r + 0.59g + 0.11b (non-separable).
enum class BlendMode { multiply, screen, softLight, colour };
FloatImage blend(BlendMode mode, const FloatImage& input, const FloatImage& background);

// How far from a pixel the operations above read: a morphology of this radius, and a blur
// (0 when it copies).
int morphologyReach(float radius);
int blurReach(float radius);

// The pixels inside the box (held to the picture), as a picture of the box's size.
FloatImage cropped(const FloatImage& image, const PixelBox& box);
// The smallest box around every pixel that is not all zeros (empty for a clear picture).
PixelBox contentBox(const FloatImage& image);

// Compositing: source over, S + (1 − αs)·B; addition, S + B (each held to 1); multiply
// compositing, S·B componentwise.
FloatImage sourceOver(const FloatImage& input, const FloatImage& background);
FloatImage addition(const FloatImage& input, const FloatImage& background);
FloatImage multiplyCompositing(const FloatImage& input, const FloatImage& background);

// input·m + background·(1 − m) per component, m = the mask's red component (a grey mask),
// or its alpha for the alpha mask.
FloatImage blendWithMask(const FloatImage& input, const FloatImage& background, const FloatImage& mask);
FloatImage blendWithAlphaMask(const FloatImage& input, const FloatImage& background, const FloatImage& mask);

// The linear gradient from colour c0 at p0 to c1 at p1, held at the end colours beyond
// them, over a picture of the size; colours given unpremultiplied, stored premultiplied.
FloatImage linearGradient(int width, int height, PixelPoint p0, Rgba c0, PixelPoint p1, Rgba c1);
// The same through evenly spaced stops.
FloatImage linearGradient(int width, int height, PixelPoint p0, PixelPoint p1, const std::vector<Rgba>& stops);
// One colour (unpremultiplied) everywhere, stored premultiplied.
FloatImage constant(int width, int height, Rgba colour);
// Opaque random colours, one per cell of `cell` × `cell` pixels (nearest sampling of noise
// scaled by `cell`), from SplitMix64 with a fixed seed: the same picture every time.
FloatImage noise(int width, int height, double cell);
// Opaque white inside the rectangle (pixel centres inside it), clear elsewhere.
FloatImage rectangle(int width, int height, PixelRect rect);

}  // namespace ImageOps

}  // namespace RacerRendering
