#include "RacerRendering/VehicleLooks/VehicleLookPaint.h"

#include <algorithm>
#include <cmath>

#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"

namespace RacerRendering::VehicleLookRenderer {

namespace {

using namespace ImageOps;
using RavuzUzov::FinishStyle;
using RavuzUzov::RacerTheme;

Rgba rgba(double r, double g, double b, double a) {
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

// Where the base picture's bright reds go back over the paint: inside the tail-light rectangles.
FloatImage tailLightMask(const FloatImage& base, const FloatImage& unpremultipliedBase, RacerVehicleBody body,
                         std::optional<std::string_view> artID) {
    const int w = base.width;
    const int h = base.height;
    const double threshold = artID && VehicleArtIdentity::hasOwnArt(*artID) ? 0.78 : 0.86;
    const FloatImage reds = applyCube({tailLightRule(threshold)}, unpremultipliedBase, true);

    // White rectangles over opaque black, drawn straight into one picture.
    FloatImage rects(w, h, {0, 0, 0, 1});
    for (const auto& r : tailLightRects(body, artID)) {
        const PixelRect rect{r.x * w, (1 - (r.y + r.height)) * h, r.width * w, r.height * h};
        for (int row = 0; row < h; ++row) {
            const double y = h - row - 0.5;
            if (y < rect.y || y >= rect.y + rect.height) continue;
            for (int x = 0; x < w; ++x) {
                const double px = x + 0.5;
                if (px >= rect.x && px < rect.x + rect.width) rects.at(x, row) = {1, 1, 1, 1};
            }
        }
    }
    const FloatImage lights = multiplyCompositing(reds, rects);

    const double s = w / 1024.0;
    const bool legend = artID && artID->starts_with("legend-");
    const FloatImage dilated = morphologyMaximum(lights, static_cast<float>(std::max(legend ? s : 3 * s, 1.0)));
    return premultiplied(gaussianBlur(dilated, static_cast<float>(std::max(legend ? s * 0.75 : s * 1.5, 0.5))));
}

}  // namespace

FloatImage applyCube(const std::vector<Rule>& ruleList, const FloatImage& image, bool mask) {
    return colourCube(image, *cubeData(ruleList, mask));
}

FloatImage paintMask(const FloatImage& unpremultipliedImage, RacerTheme theme) {
    const double s = unpremultipliedImage.width / 1024.0;
    FloatImage m = applyCube({paintAreaRule(theme)}, unpremultipliedImage, true);
    if (theme == RacerTheme::street) {
        const auto closing = static_cast<float>(std::max(10 * s, 1.0));
        m = morphologyMaximum(m, closing);
        m = morphologyMinimum(m, closing);
        m = morphologyMaximum(m, static_cast<float>(std::max(3 * s, 1.0)));
    }
    return premultiplied(gaussianBlur(m, static_cast<float>(std::max(1.2 * s, 0.5))));
}

FloatImage rainbowImage(int width, int height) {
    std::vector<Rgba> stops;
    for (int hue = 0; hue < 360; hue += 30) {
        const Colour c = colourFromHSV(hue, 0.85, 1.0);
        stops.push_back(rgba(c.red, c.green, c.blue, 1));
    }
    // The gradient runs corner to corner of a square and is stretched to the picture, so
    // its bands follow the diagonal of the picture's own proportions.
    FloatImage out(width, height);
    const std::size_t last = stops.size() - 1;
    for (int row = 0; row < height; ++row) {
        const double y = (height - row - 0.5) / height;
        for (int x = 0; x < width; ++x) {
            const double t = std::clamp(((x + 0.5) / width + y) * 0.5, 0.0, 1.0) * static_cast<double>(last);
            const std::size_t i = std::min(static_cast<std::size_t>(t), last);
            const std::size_t j = std::min(i + 1, last);
            const auto f = static_cast<float>(t - static_cast<double>(i));
            const Rgba a = stops[i];
            const Rgba b = stops[j];
            out.at(x, row) = {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1};
        }
    }
    return out;
}

FloatImage scaledMask(const FloatImage& mask, float k) {
    ColourMatrix matrix;
    matrix.red = {k, 0, 0, 0};
    matrix.green = {0, k, 0, 0};
    matrix.blue = {0, 0, k, 0};
    return colourMatrix(mask, matrix);
}

FloatImage applyFinish(FinishStyle finish, const FloatImage& p, const FloatImage& mask,
                       std::optional<RavuzUzov::CosmeticColour> stripe) {
    const int w = p.width;
    const int h = p.height;
    const PixelPoint topLeft{0, static_cast<double>(h)};
    const PixelPoint bottomRight{static_cast<double>(w), 0};
    FloatImage effect;
    float strength = 0;
    switch (finish) {
        case FinishStyle::metallic:
            effect = blend(BlendMode::softLight, linearGradient(w, h, topLeft, {1, 1, 1, 0.9f}, bottomRight, {0, 0, 0, 0.6f}),
                           colourControls(p, 1.1f, 1.18f, 0));
            strength = 0.9f;
            break;
        case FinishStyle::pearl:
            effect = blend(BlendMode::screen,
                           linearGradient(w, h, topLeft, {1.0f, 0.82f, 0.95f, 1}, bottomRight, {0.78f, 0.97f, 1.0f, 1}), p);
            strength = 0.38f;
            break;
        case FinishStyle::glitter: {
            const double cell = std::max(w / 400.0, 1.5);
            ColourMatrix specks;
            specks.red = {14, 0, 0, 0};
            specks.green = {14, 0, 0, 0};
            specks.blue = {12, 0, 0, 0};
            specks.alpha = {0, 0, 0, 1};
            specks.bias = {-13.55f, -13.55f, -11.5f, 0};
            const FloatImage sparkle = clamped(colourMatrix(noise(w, h, cell), specks), {0, 0, 0, 1}, {1, 1, 1, 1});
            effect = blend(BlendMode::softLight, linearGradient(w, h, topLeft, {1, 1, 1, 0.7f}, bottomRight, {0, 0, 0, 0.3f}),
                           addition(sparkle, p));
            strength = 0.85f;
            break;
        }
        case FinishStyle::fade: {
            const Rgba fadeTo = stripe ? rgba(stripe->red, stripe->green, stripe->blue, 1) : Rgba{0.25f, 0.25f, 0.32f, 1};
            effect = blend(BlendMode::multiply,
                           linearGradient(w, h, {0, 0.62 * h}, {1, 1, 1, 1}, {0, 0.3 * h}, fadeTo), p);
            strength = 0.85f;
            break;
        }
        case FinishStyle::chrome:
            effect = blend(BlendMode::softLight,
                           linearGradient(w, h, {0, 0.7 * h}, {0.85f, 0.93f, 1.0f, 1}, {0, 0.35 * h}, {0.2f, 0.18f, 0.2f, 1}),
                           colourControls(p, 0.12f, 1.55f, 0.06f));
            strength = 0.92f;
            break;
        case FinishStyle::rainbow:
            effect = blend(BlendMode::colour, rainbowImage(w, h), p);
            strength = 0.55f;
            break;
        case FinishStyle::coinGold: {
            const FloatImage gold = blend(BlendMode::colour, constant(w, h, {1.0f, 0.78f, 0.28f, 1}),
                                          colourControls(p, 1.0f, 1.2f, 0.04f));
            effect = blend(BlendMode::softLight,
                           linearGradient(w, h, topLeft, {1.0f, 0.97f, 0.85f, 0.9f}, bottomRight, {0.35f, 0.22f, 0, 0.6f}), gold);
            strength = 0.9f;
            break;
        }
    }
    return blendWithMask(effect, p, scaledMask(mask, strength));
}

std::size_t BasePictureMasks::byteCount() const {
    const auto bytes = [](const std::shared_ptr<const FloatImage>& mask) {
        return mask ? mask->pixels.size() * sizeof(Rgba) : std::size_t{0};
    };
    return bytes(paintArea) + bytes(tailLights);
}

FloatImage renderPaint(const FloatImage& base, RacerTheme theme, VehicleArtKind kind, RacerVehicleBody body,
                       const VehiclePaintJob& job, std::optional<std::string_view> artID, BasePictureMasks& masks) {
    if (base.empty()) return base;
    const FloatImage u = unpremultiplied(base);
    const std::vector<Rule> ruleList = rules(theme, job);
    const FloatImage recoloured = applyCube(ruleList, u, false);

    const bool needsArea = (theme == RacerTheme::street && job.paint) || job.finish;
    if (needsArea && !masks.paintArea) masks.paintArea = std::make_shared<const FloatImage>(paintMask(u, theme));
    FloatImage painted = recoloured;
    if (theme == RacerTheme::street && job.paint) {
        // Inside the painted area the paint also takes paler reds and hues up to 44° away.
        std::vector<Rule> broad{broadStreetPaintRule(ruleList.front())};
        if (job.stripe) broad.push_back(ruleList.back());
        painted = blendWithMask(applyCube(broad, u, false), recoloured, *masks.paintArea);
    }
    FloatImage p = premultiplied(painted);
    if (job.finish) p = applyFinish(*job.finish, p, *masks.paintArea, job.stripe);
    if (kind == VehicleArtKind::rear && theme == RacerTheme::street) {
        if (!masks.tailLights) masks.tailLights = std::make_shared<const FloatImage>(tailLightMask(base, u, body, artID));
        p = blendWithMask(base, p, *masks.tailLights);
    }
    return p;
}

FloatImage renderPaint(const FloatImage& base, RacerTheme theme, VehicleArtKind kind, RacerVehicleBody body,
                       const VehiclePaintJob& job, std::optional<std::string_view> artID) {
    BasePictureMasks masks;
    return renderPaint(base, theme, kind, body, job, artID, masks);
}

}  // namespace RacerRendering::VehicleLookRenderer
