/*
 * Recolours a vehicle picture, lays an optional finish over the paint and puts the tail lights
 * back on street rear art. The renderPaint functions wrap a float or byte picture as a row source
 * and pass it to one shared routine, which builds colour lookups from the paint rules, prepares
 * the masks and then works row by row within the box that can hold visible pixels. Masks are
 * computed on demand and left in the caller's BasePictureMasks. They are reused without a check,
 * so one such object must stay with one base picture, theme, body and art ID.
 */
#include "RacerRendering/VehicleLooks/VehicleLookPaint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"
#include "RacerRendering/VehicleLooks/PixelOps.h"

namespace RacerRendering::VehicleLookRenderer {

namespace {

using namespace ImageOps;
using RavuzUzov::FinishStyle;
using RavuzUzov::RacerTheme;

Rgba rgba(double r, double g, double b, double a) {
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

// Where a mask made by dilating and blurring can be non-zero, `reach` pixels around its seed,
// depends on the pixels `reach` further out; a crop that wide computes it exactly as the
// whole picture would (the crop's own clamped edges are read only by pixels farther out,
// which stay zero).
PixelBox exactCrop(const PixelBox& seed, int reach, int width, int height) { return seed.grown(2 * reach + 1, width, height); }

// Takes unpremultiplied pixels, since the paint rule judges colour and a half-transparent edge
// must not look darker than it is. The lengths are for a picture 1024 wide, where s = 1, with
// floors that keep each step working on small ones: at s = 0.25 the closing is 2.5, the growth 1
// instead of 0.75 and the blur 0.5 instead of 0.3.
FloatImage paintMaskAtScale(const FloatImage& unpremultipliedImage, RacerTheme theme, double s) {
    FloatImage m = applyCube({paintAreaRule(theme)}, unpremultipliedImage, true);
    if (theme == RacerTheme::street) {
        const auto closing = static_cast<float>(std::max(10 * s, 1.0));
        // Maximum and then minimum closes small gaps in the painted area and returns its outline
        // to about where it was; the reverse order would erase thin parts instead.
        m = morphologyMaximum(m, closing);
        m = morphologyMinimum(m, closing);
        // Widens the closed area slightly so that it covers the paint's soft edges.
        m = morphologyMaximum(m, static_cast<float>(std::max(3 * s, 1.0)));
    }
    return premultiplied(gaussianBlur(m, static_cast<float>(std::max(1.2 * s, 0.5))));
}

// Adds up the reach of the steps in paintMaskAtScale(): two closing passes, the growth and the
// blur. A change of radius or step there must be repeated here, or the crop becomes too small and
// the mask goes wrong near its borders.
int paintMaskReach(RacerTheme theme, double s) {
    const int blur = blurReach(static_cast<float>(std::max(1.2 * s, 0.5)));
    if (theme != RacerTheme::street) return blur;
    return 2 * morphologyReach(static_cast<float>(std::max(10 * s, 1.0))) +
           morphologyReach(static_cast<float>(std::max(3 * s, 1.0))) + blur;
}

// Reads rows of a base picture as premultiplied floats.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Writes right − left premultiplied pixels of the half-open range [left, right) to out,
    // starting at out[0].
    virtual void read(int row, int left, int right, Rgba* out) const = 0;
    // The smallest box around the pixels that are not clear; empty for a clear picture.
    virtual PixelBox content() const = 0;

    // The unpremultiplied pixels of a box.
    FloatImage unpremultipliedCrop(const PixelBox& box) const {
        FloatImage out(box.width(), box.height());
        for (int y = 0; y < out.height; ++y) {
            Rgba* row = &out.at(0, y);
            read(box.top + y, box.left, box.right, row);
            // The colour rules need the true colour: half-covered red is stored as (0.5, 0, 0,
            // 0.5) and has to be read as (1, 0, 0).
            for (int x = 0; x < out.width; ++x) row[x] = PixelOps::unpremultiply(row[x]);
        }
        return out;
    }
};

// Keeps a reference to the picture, so the source must not outlive it; renderPaint() creates it
// for the length of one call.
class FloatSource final : public PictureSource {
public:
    explicit FloatSource(const FloatImage& image) : image_(image) {}
    int width() const override { return image_.width; }
    int height() const override { return image_.height; }
    void read(int row, int left, int right, Rgba* out) const override {
        const Rgba* from = &image_.at(0, row);
        std::copy(from + left, from + right, out);
    }
    PixelBox content() const override { return contentBox(image_); }

private:
    const FloatImage& image_;
};

class ByteSource final : public PictureSource {
public:
    explicit ByteSource(const BytePictureView& picture) : picture_(picture) {}
    int width() const override { return picture_.width; }
    int height() const override { return picture_.height; }
    void read(int row, int left, int right, Rgba* out) const override {
        // Steps by bytesPerLine, as a line may carry padding after its pixels.
        const std::uint8_t* line = picture_.bits + row * picture_.bytesPerLine;
        for (int x = left; x < right; ++x) *out++ = PixelOps::loadBytes(line + 4 * x);
    }
    PixelBox content() const override {
        // A pixel is clear when all four bytes are zero: read as one 32-bit word.
        PixelBox box{picture_.width, picture_.height, 0, 0};
        for (int y = 0; y < picture_.height; ++y) {
            const std::uint8_t* line = picture_.bits + y * picture_.bytesPerLine;
            const auto clearAt = [line](int x) {
                std::uint32_t word;
                // memcpy reads the four bytes without assuming that the line is aligned for a
                // 32-bit word.
                std::memcpy(&word, line + 4 * x, sizeof word);
                return word == 0;
            };
            int x = 0;
            while (x < picture_.width && clearAt(x)) ++x;
            if (x == picture_.width) continue;
            // Needs no lower bound: the scan stops at x at the latest, which is known not to be
            // clear.
            int last = picture_.width - 1;
            while (clearAt(last)) --last;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, last + 1), y + 1};
        }
        // A picture without visible pixels leaves the box inside out; it is replaced by a plain
        // empty one.
        return box.empty() ? PixelBox{} : box;
    }

private:
    const BytePictureView& picture_;
};

// Where the base picture's bright reds go back over the paint: inside the tail-light rectangles.
MaskPlane tailLightMask(const PictureSource& base, RacerVehicleBody body, std::optional<std::string_view> artID) {
    const int w = base.width();
    const int h = base.height();
    // Legend art gets a tighter mask: at 1024 pixels wide it grows by 1 and blurs by 0.75, against
    // 3 and 1.5 for other art.
    const double s = w / 1024.0;
    const bool legend = artID && artID->starts_with("legend-");
    const auto dilation = static_cast<float>(std::max(legend ? s : 3 * s, 1.0));
    const auto blur = static_cast<float>(std::max(legend ? s * 0.75 : s * 1.5, 0.5));

    // The rectangles in pixels, and the box of the pixel centres inside them: only there is
    // the red picked up.
    std::vector<PixelRect> rects;
    PixelBox seed;
    for (const auto& r : tailLightRects(body, artID)) {
        // Rectangles come with y downwards from the top, while the tests below measure y upwards
        // from the bottom. With h = 1000, y = 0.5 and height = 0.1 the rectangle spans 400 to 500,
        // which is rows 500 to 599.
        const PixelRect rect{r.x * w, (1 - (r.y + r.height)) * h, r.width * w, r.height * h};
        rects.push_back(rect);
        PixelBox inside{w, h, 0, 0};
        for (int row = 0; row < h; ++row) {
            // Height of the row's pixel centre above the bottom edge. The range is half-open, so a
            // centre lying exactly on a border shared by two rectangles belongs to one of them.
            const double y = h - row - 0.5;
            if (y < rect.y || y >= rect.y + rect.height) continue;
            inside.top = std::min(inside.top, row);
            inside.bottom = row + 1;
        }
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5;
            if (!(px >= rect.x && px < rect.x + rect.width)) continue;
            inside.left = std::min(inside.left, x);
            inside.right = x + 1;
        }
        // A rectangle too small to hold a pixel centre adds nothing to the seed.
        if (!inside.empty()) seed = seed.united(inside);
    }
    const PixelBox crop = exactCrop(seed, morphologyReach(dilation) + blurReach(blur), w, h);
    // With no rectangles there is nothing to restore, and the empty plane reads as zero
    // everywhere.
    if (crop.empty()) return {};

    const FloatImage reds = applyCube({tailLightRule(artID && VehicleArtIdentity::hasOwnArt(*artID) ? 0.78 : 0.86)},
                                      base.unpremultipliedCrop(crop), true);
    // White rectangles over opaque black, drawn straight into one picture.
    FloatImage rectPicture(crop.width(), crop.height(), {0, 0, 0, 1});
    for (const auto& rect : rects) {
        for (int row = crop.top; row < crop.bottom; ++row) {
            const double y = h - row - 0.5;
            if (y < rect.y || y >= rect.y + rect.height) continue;
            for (int x = crop.left; x < crop.right; ++x) {
                const double px = x + 0.5;
                // The picture covers just the crop, so the positions are shifted by the crop's
                // corner.
                if (px >= rect.x && px < rect.x + rect.width) rectPicture.at(x - crop.left, row - crop.top) = {1, 1, 1, 1};
            }
        }
    }
    // White keeps the reds and black removes them. Doing this before the growth keeps red paint
    // outside the rectangles from spreading in, while the lights themselves may still grow a
    // little past the borders.
    const FloatImage lights = multiplyCompositing(reds, rectPicture);
    return MaskPlane::of(premultiplied(gaussianBlur(morphologyMaximum(lights, dilation), blur)), crop);
}

MaskPlane paintAreaMask(const PictureSource& base, RacerTheme theme) {
    const double s = base.width() / 1024.0;
    // The mask can extend beyond the vehicle by the reach of its filters, so the crop starts from
    // the visible box and is widened by that reach.
    const PixelBox crop = exactCrop(base.content(), paintMaskReach(theme, s), base.width(), base.height());
    if (crop.empty()) return {};
    return MaskPlane::of(paintMaskAtScale(base.unpremultipliedCrop(crop), theme, s), crop);
}

// The twelve-hue rainbow at one pixel.
class RainbowSampler {
public:
    RainbowSampler(int width, int height) : width_(width), height_(height) {
        // Stops at hues 0, 30 and so on to 330. The scale does not return to 0, so its two ends
        // have different colours.
        for (int hue = 0; hue < 360; hue += 30) {
            const Colour c = colourFromHSV(hue, 0.85, 1.0);
            stops_.push_back(rgba(c.red, c.green, c.blue, 1));
        }
    }

    // The gradient runs corner to corner of a square and is stretched to the picture, so
    // its bands follow the diagonal of the picture's own proportions.
    Rgba operator()(int x, int row) const {
        const std::size_t last = stops_.size() - 1;
        const double y = (height_ - row - 0.5) / height_;
        // Runs from 0 at the lower-left corner to 11 at the upper-right. The centre of the picture
        // gives 5.5, halfway between the stops of hue 150 and 180.
        const double t = std::clamp(((x + 0.5) / width_ + y) * 0.5, 0.0, 1.0) * static_cast<double>(last);
        const std::size_t i = std::min(static_cast<std::size_t>(t), last);
        // At the very end t equals the last index, and without the limit j would point past the
        // stops.
        const std::size_t j = std::min(i + 1, last);
        const auto f = static_cast<float>(t - static_cast<double>(i));
        const Rgba a = stops_[i];
        const Rgba b = stops_[j];
        return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1};
    }

private:
    int width_;
    int height_;
    std::vector<Rgba> stops_;
};

// A finish laid over rows of the painted picture: its effect picture (a blend of a gradient,
// or the rainbow, over something made of the painted pixel) mixed in by a weight a pixel.
class FinishEffect {
public:
    // Fixes the gradient, strength and extra values for one finish, so that apply() has nothing to
    // set up per row. Points have y upwards: the top-left corner is (0, h).
    FinishEffect(FinishStyle finish, int w, int h, std::optional<RavuzUzov::CosmeticColour> stripe)
        : finish_(finish), height_(h), rainbow_(w, h), gradient_(h, {}, {}, {}) {
        const PixelPoint topLeft{0, static_cast<double>(h)};
        const PixelPoint bottomRight{static_cast<double>(w), 0};
        switch (finish) {
            case FinishStyle::metallic:
                gradient_ = PixelOps::GradientSampler(h, topLeft, bottomRight, {{1, 1, 1, 0.9f}, {0, 0, 0, 0.6f}});
                strength_ = 0.9f;
                break;
            case FinishStyle::pearl:
                gradient_ = PixelOps::GradientSampler(h, topLeft, bottomRight, {{1.0f, 0.82f, 0.95f, 1}, {0.78f, 0.97f, 1.0f, 1}});
                strength_ = 0.38f;
                break;
            case FinishStyle::glitter:
                // Speck size grows with the picture: 2.56 pixels at a width of 1024, and the floor
                // of 1.5 applies up to a width of 600.
                cell_ = std::max(w / 400.0, 1.5);
                specks_.red = {14, 0, 0, 0};
                specks_.green = {14, 0, 0, 0};
                specks_.blue = {12, 0, 0, 0};
                specks_.alpha = {0, 0, 0, 1};
                // Together with the factors above this leaves just the peaks of the noise. Red and
                // green are 14 · r − 13.55, which is positive once r passes about 0.968 and
                // reaches 0.45 at r = 1; blue starts a little earlier. All three read the noise's
                // red channel.
                specks_.bias = {-13.55f, -13.55f, -11.5f, 0};
                gradient_ = PixelOps::GradientSampler(h, topLeft, bottomRight, {{1, 1, 1, 0.7f}, {0, 0, 0, 0.3f}});
                strength_ = 0.85f;
                break;
            case FinishStyle::fade: {
                const Rgba fadeTo = stripe ? rgba(stripe->red, stripe->green, stripe->blue, 1) : Rgba{0.25f, 0.25f, 0.32f, 1};
                // White leaves the paint as it is under multiply, so the part above 0.62 · h stays
                // plain and the colour deepens down to 0.3 · h, measured from the bottom. The
                // stripe colour is the target if there is one, else a dark blue-grey.
                gradient_ = PixelOps::GradientSampler(h, {0, 0.62 * h}, {0, 0.3 * h}, {{1, 1, 1, 1}, fadeTo});
                strength_ = 0.85f;
                break;
            }
            case FinishStyle::chrome:
                gradient_ = PixelOps::GradientSampler(h, {0, 0.7 * h}, {0, 0.35 * h},
                                                      {{0.85f, 0.93f, 1.0f, 1}, {0.2f, 0.18f, 0.2f, 1}});
                strength_ = 0.92f;
                break;
            // Needs no gradient, because apply() fills the row from rainbow_ for this finish.
            case FinishStyle::rainbow: strength_ = 0.55f; break;
            case FinishStyle::coinGold:
                gradient_ = PixelOps::GradientSampler(h, topLeft, bottomRight,
                                                      {{1.0f, 0.97f, 0.85f, 0.9f}, {0.35f, 0.22f, 0, 0.6f}});
                strength_ = 0.9f;
                break;
        }
    }

    float strength() const { return strength_; }

    // Pixels [left, right) of a row of the painted picture p, in place: effect·m + p·(1 − m)
    // with m = weights[i]. `input` is room for the row's gradient.
    void apply(int row, int left, int right, const float* weights, Rgba* p, Rgba* input) const {
        using PixelOps::colourControls;
        const int n = right - left;
        if (finish_ == FinishStyle::rainbow) {
            for (int i = 0; i < n; ++i) input[i] = rainbow_(left + i, row);
        } else {
            gradient_.row(row, left, right, input);
        }
        // The background for finishes that blend straight over the painted pixel.
        const auto itself = [](int, Rgba q) { return q; };
        switch (finish_) {
            case FinishStyle::metallic:
                return over<BlendMode::softLight>(n, input, weights, p, true,
                                                  [](int, Rgba q) { return colourControls(q, 1.1f, 1.18f, 0); });
            case FinishStyle::pearl: return over<BlendMode::screen>(n, input, weights, p, true, itself);
            case FinishStyle::glitter:
                // Passes false because the noise depends on the position: equal neighbouring
                // pixels still need backgrounds of their own.
                return over<BlendMode::softLight>(n, input, weights, p, false, [this, row, left](int i, Rgba q) {
                    // The negative values between specks are raised to black, which adds nothing
                    // to the colour; unclamped they would darken the paint.
                    const Rgba sparkle = PixelOps::clamped(
                        PixelOps::colourMatrix(PixelOps::noise(left + i, row, height_, cell_), specks_), {0, 0, 0, 1}, {1, 1, 1, 1});
                    return PixelOps::addition(sparkle, q);
                });
            case FinishStyle::fade: return over<BlendMode::multiply>(n, input, weights, p, true, itself);
            case FinishStyle::chrome:
                return over<BlendMode::softLight>(n, input, weights, p, true,
                                                  [](int, Rgba q) { return colourControls(q, 0.12f, 1.55f, 0.06f); });
            case FinishStyle::rainbow: return over<BlendMode::colour>(n, input, weights, p, true, itself);
            case FinishStyle::coinGold: {
                const Rgba gold = PixelOps::premultiply({1.0f, 0.78f, 0.28f, 1});
                return over<BlendMode::softLight>(n, input, weights, p, true, [gold](int, Rgba q) {
                    // Takes hue and saturation from the gold and lightness from the adjusted
                    // paint, so shading survives under the gold.
                    return PixelOps::blend(BlendMode::colour, gold, colourControls(q, 1.0f, 1.2f, 0.04f));
                });
            }
        }
    }

private:
    // The blend of each input pixel over background(i, p[i]). Where the background depends on
    // the painted pixel alone it is worked out once for each run of equal pixels.
    template <BlendMode mode, class Background>
    static void over(int n, const Rgba* input, const float* weights, Rgba* p, bool perColour, Background background) {
        Rgba key{};
        Rgba b{};
        Rgba cb{};
        for (int i = 0; i < n; ++i) {
            // A copy, since p[i] is overwritten below and the original is still needed for the mix
            // and as the key of the run.
            const Rgba q = p[i];
            // The test for i == 0 is needed because a first pixel with the same bits as the zeroed
            // key would otherwise use a background that was not computed.
            if (i == 0 || !perColour || !PixelOps::sameBits(q, key)) {
                key = q;
                b = background(i, q);
                cb = PixelOps::unpremultiply(b);
            }
            const Rgba s = input[i];
            const Rgba effect = PixelOps::blendWith<mode>(s, PixelOps::unpremultiply(s), b, cb);
            // A weight of 0 leaves the painted pixel and 1 gives the full effect.
            p[i] = PixelOps::maskBlend(effect, q, weights[i]);
        }
    }

    FinishStyle finish_;
    int height_;
    RainbowSampler rainbow_;
    PixelOps::GradientSampler gradient_;
    ColourMatrix specks_;
    double cell_ = 1;
    float strength_ = 0;
};

// The mask of a finish at its strength: the red row of scaledMask on a mask pixel.
float finishWeight(float strength, Rgba mask) {
    // Reads the red channel alone, as masks are grey. A strength of 0.9 on a mask value of 0.5
    // gives a weight of 0.45.
    ColourMatrix matrix;
    matrix.red = {strength, 0, 0, 0};
    return PixelOps::clamp01(PixelOps::colourMatrix(mask, matrix).r);
}

// Room for one row's working values.
struct RowBuffers {
    // area must stay the first member: members are initialised in the order of declaration and the
    // other three take their size from it.
    std::vector<float> area, tailLights, weights;
    std::vector<Rgba> input;

    explicit RowBuffers(int n)
        : area(static_cast<std::size_t>(n)), tailLights(area.size()), weights(area.size()), input(area.size()) {}
};

// Everything one paint call fixes before its pass over the rows.
struct PaintPass {
    // The lookup for the normal rules, used on every pixel of the row, inside the paint area and
    // outside it.
    PixelOps::CubeSampler recolour;
    std::optional<PixelOps::CubeSampler> broad;  // street paint inside the paint area
    // Must be set whenever broad or finish is, since both weigh pixels by the area row;
    // paintPicture() ensures this through needsArea. The pointers borrow masks held by
    // BasePictureMasks.
    const MaskPlane* area = nullptr;
    const MaskPlane* tailLights = nullptr;  // street rear art
    std::optional<FinishEffect> finish;

    // One row of pixels [left, right): base in, painted out (both premultiplied).
    void row(int y, int left, int right, const Rgba* base, Rgba* out, RowBuffers& buffers) const {
        // Recolour first, then finish, then tail lights. The finish works on the painted row, and
        // the lights come last so that neither paint nor finish tints them.
        const int n = right - left;
        float* areaRow = buffers.area.data();
        if (area) area->readRow(y, left, right, areaRow);
        Rgba previous{};
        Rgba recoloured{};
        Rgba broadened{};
        for (int i = 0; i < n; ++i) {
            const Rgba b = base[i];
            // Flat art repeats its colours along a row; the lookups depend on the colour alone.
            if (i == 0 || !PixelOps::sameBits(b, previous)) {
                const Rgba u = PixelOps::unpremultiply(b);
                recoloured = recolour(u);
                if (broad) broadened = (*broad)(u);
                previous = b;
            }
            // The mix is made of unpremultiplied colours and premultiplied afterwards. Where the
            // area is 0 the normal rules hold, where it is 1 the broader ones, with a smooth
            // passage along the blurred edge.
            const Rgba painted = broad ? PixelOps::maskBlend(broadened, recoloured, PixelOps::clamp01(areaRow[i])) : recoloured;
            out[i] = PixelOps::premultiply(painted);
        }
        if (finish) {
            // The red row of scaledMask on a grey mask: strength·r.
            float* weights = buffers.weights.data();
            for (int i = 0; i < n; ++i) weights[i] = PixelOps::clamp01(finish->strength() * areaRow[i]);
            finish->apply(y, left, right, weights, out, buffers.input.data());
        }
        if (tailLights) {
            float* lights = buffers.tailLights.data();
            tailLights->readRow(y, left, right, lights);
            // Brings back the untouched base pixel, so base and out must be different buffers.
            for (int i = 0; i < n; ++i) out[i] = PixelOps::maskBlend(base[i], out[i], PixelOps::clamp01(lights[i]));
        }
    }
};

// The paint stage over a source; `write` takes each painted row of the returned box (every
// pixel outside it is clear).
template <class Write>
void paintPicture(const PictureSource& base, RacerTheme theme, VehicleArtKind kind, RacerVehicleBody body,
                  const VehiclePaintJob& job, std::optional<std::string_view> artID, BasePictureMasks& masks, Write write) {
    const int w = base.width();
    const int h = base.height();
    const std::vector<Rule> ruleList = rules(theme, job);
    const auto cube = cubeData(ruleList, false);
    PaintPass pass{PixelOps::CubeSampler(cube->data()), std::nullopt, nullptr, nullptr, std::nullopt};

    // The area is costly to compute and is skipped when neither broader street paint nor a finish
    // will read it.
    const bool needsArea = (theme == RacerTheme::street && job.paint) || job.finish;
    if (needsArea && !masks.paintArea) masks.paintArea = std::make_shared<const MaskPlane>(paintAreaMask(base, theme));
    // Declared outside the block so that the data behind the broad sampler lives until the last
    // row is done.
    std::shared_ptr<const CubeData> broadCube;
    if (theme == RacerTheme::street && job.paint) {
        // Inside the painted area the paint also takes paler reds and hues up to 44° away.
        std::vector<Rule> broad{broadStreetPaintRule(ruleList.front())};
        // Relies on the order of rules(): the paint rule comes first and, when there is a stripe,
        // its rule comes last.
        if (job.stripe) broad.push_back(ruleList.back());
        broadCube = cubeData(broad, false);
        pass.broad = PixelOps::CubeSampler(broadCube->data());
    }
    if (needsArea) pass.area = masks.paintArea.get();
    // Clear pixels outside the box are not visited or written; a caller must provide a clear
    // output picture.
    PixelBox box = base.content();
    if (job.finish) {
        pass.finish.emplace(*job.finish, w, h, job.stripe);
        box = box.united(masks.paintArea->box);  // a finish shows faintly where the area's blur reaches
    }
    if (kind == VehicleArtKind::rear && theme == RacerTheme::street) {
        if (!masks.tailLights) masks.tailLights = std::make_shared<const MaskPlane>(tailLightMask(base, body, artID));
        pass.tailLights = masks.tailLights.get();
    }

    // One pair of rows serves the whole pass, so write has to copy the pixels out before it
    // returns.
    std::vector<Rgba> in(static_cast<std::size_t>(box.width())), out(in.size());
    RowBuffers buffers(box.width());
    for (int y = box.top; y < box.bottom; ++y) {
        base.read(y, box.left, box.right, in.data());
        pass.row(y, box.left, box.right, in.data(), out.data(), buffers);
        write(y, box.left, box.right, out.data());
    }
}

}  // namespace

// Gives mask values for [left, right) of a picture row, with zero outside the stored box. For a
// box from 10 to 20, asking for 5 to 15 yields five zeros and then the values of columns 10 to 14.
void MaskPlane::readRow(int y, int left, int right, float* out) const {
    // Filled first so that the early returns below still leave a complete row.
    std::fill(out, out + (right - left), 0.0f);
    if (y < box.top || y >= box.bottom) return;
    const int from = std::max(left, box.left);
    const int to = std::min(right, box.right);
    if (from >= to) return;
    const float* row = values.data() + static_cast<std::size_t>(y - box.top) * box.width();
    std::copy(row + (from - box.left), row + (to - box.left), out + (from - left));
}

// Expands the plane to an opaque grey picture; parts of the box beyond the given size are cut off.
FloatImage MaskPlane::picture(int width, int height) const {
    FloatImage out(width, height);
    for (int y = box.top; y < std::min(box.bottom, height); ++y) {
        for (int x = box.left; x < std::min(box.right, width); ++x) {
            const float v = at(x, y);
            out.at(x, y) = {v, v, v, 1};
        }
    }
    return out;
}

// Trims a mask to the part that is not zero and stores its red channel row by row. The box
// argument says where the mask lies in the whole picture.
MaskPlane MaskPlane::of(const FloatImage& mask, const PixelBox& box) {
    PixelBox inside{mask.width, mask.height, 0, 0};
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            // Compared with exactly 0, so even the faintest rim of the blur is kept.
            if (mask.at(x, y).r == 0) continue;
            inside = {std::min(inside.left, x), std::min(inside.top, y), std::max(inside.right, x + 1), y + 1};
        }
    }
    MaskPlane plane;
    if (inside.empty()) return plane;
    // Back to whole-picture coordinates: a crop starting at column 100 whose first value is in its
    // column 7 gives left = 107.
    plane.box = {box.left + inside.left, box.top + inside.top, box.left + inside.right, box.top + inside.bottom};
    plane.values.reserve(static_cast<std::size_t>(inside.width()) * inside.height());
    for (int y = inside.top; y < inside.bottom; ++y) {
        for (int x = inside.left; x < inside.right; ++x) plane.values.push_back(mask.at(x, y).r);
    }
    return plane;
}

FloatImage applyCube(const std::vector<Rule>& ruleList, const FloatImage& image, bool mask) {
    return colourCube(image, *cubeData(ruleList, mask));
}

// Computes the mask over the whole picture without cropping, with the scale taken from the
// picture's width.
FloatImage paintMask(const FloatImage& unpremultipliedImage, RacerTheme theme) {
    return paintMaskAtScale(unpremultipliedImage, theme, unpremultipliedImage.width / 1024.0);
}

FloatImage rainbowImage(int width, int height) {
    FloatImage out(width, height);
    const RainbowSampler rainbow(width, height);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) out.at(x, row) = rainbow(x, row);
    }
    return out;
}

// Multiplies the three colour channels by k; the alpha row keeps the matrix's default.
FloatImage scaledMask(const FloatImage& mask, float k) {
    ColourMatrix matrix;
    matrix.red = {k, 0, 0, 0};
    matrix.green = {0, k, 0, 0};
    matrix.blue = {0, 0, k, 0};
    return colourMatrix(mask, matrix);
}

FloatImage applyFinish(FinishStyle finish, const FloatImage& p, const FloatImage& mask,
                       std::optional<RavuzUzov::CosmeticColour> stripe) {
    // The mask is read pixel by pixel alongside p, so if the sizes differ p is returned unchanged.
    if (mask.width != p.width || mask.height != p.height) return p;
    const FinishEffect effect(finish, p.width, p.height, stripe);
    // The finish works in place, hence a copy that starts as the painted picture.
    FloatImage out = p;
    std::vector<float> weights(static_cast<std::size_t>(p.width));
    std::vector<Rgba> input(weights.size());
    for (int row = 0; row < p.height; ++row) {
        for (int x = 0; x < p.width; ++x) weights[static_cast<std::size_t>(x)] = finishWeight(effect.strength(), mask.at(x, row));
        effect.apply(row, 0, p.width, weights.data(), &out.at(0, row), input.data());
    }
    return out;
}

// Counts the stored mask values alone, without the objects around them; a mask not computed yet
// counts as 0.
std::size_t BasePictureMasks::byteCount() const {
    const auto bytes = [](const std::shared_ptr<const MaskPlane>& mask) {
        return mask ? mask->values.size() * sizeof(float) : std::size_t{0};
    };
    return bytes(paintArea) + bytes(tailLights);
}

FloatImage renderPaint(const FloatImage& base, RacerTheme theme, VehicleArtKind kind, RacerVehicleBody body,
                       const VehiclePaintJob& job, std::optional<std::string_view> artID, BasePictureMasks& masks) {
    if (base.empty()) return base;
    // Starts clear and stays so outside the box that paintPicture() writes.
    FloatImage out(base.width, base.height);
    paintPicture(FloatSource(base), theme, kind, body, job, artID, masks,
                 [&out](int y, int left, int right, const Rgba* row) { std::copy(row, row + (right - left), &out.at(left, y)); });
    return out;
}

FloatImage renderPaint(const FloatImage& base, RacerTheme theme, VehicleArtKind kind, RacerVehicleBody body,
                       const VehiclePaintJob& job, std::optional<std::string_view> artID) {
    // Masks made here are dropped on return. Callers painting the same base repeatedly save that
    // work by passing a BasePictureMasks of their own.
    BasePictureMasks masks;
    return renderPaint(base, theme, kind, body, job, artID, masks);
}

void renderPaint(const BytePictureView& base, RacerTheme theme, VehicleArtKind kind, RacerVehicleBody body,
                 const VehiclePaintJob& job, std::optional<std::string_view> artID, BasePictureMasks& masks,
                 const BytePicture& out) {
    // Sizes that differ, or an empty base, leave out untouched.
    if (out.width != base.width || out.height != base.height || base.width <= 0 || base.height <= 0) return;
    // Rows outside the painted box are not written later, so old contents must be cleared here.
    // Padding after a line's pixels is left alone. This happens before base is read, so the two
    // pictures must not share memory.
    for (int y = 0; y < out.height; ++y) std::memset(out.bits + y * out.bytesPerLine, 0, static_cast<std::size_t>(out.width) * 4);
    paintPicture(ByteSource(base), theme, kind, body, job, artID, masks, [&out](int y, int left, int right, const Rgba* row) {
        std::uint8_t* line = out.bits + y * out.bytesPerLine;
        // row begins at column left while line begins at column 0, hence the two different
        // offsets.
        for (int x = left; x < right; ++x) PixelOps::storeBytes(row[x - left], line + 4 * x);
    });
}

}  // namespace RacerRendering::VehicleLookRenderer
