#pragma once
// The paint stage of the look renderer: recolouring a base picture through the colour cube
// of its paint job, the paint-area mask, the seven finishes laid over the painted area, and
// putting the street rear art's red tail lights back. Pure functions of float pictures.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/VehicleLooks/FloatImage.h"
#include "RacerRendering/VehicleLooks/VehicleArtKind.h"
#include "RacerRendering/RacePresentation/VehiclePaintJob.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering::VehicleLookRenderer {

// The cube of the rules applied to an unpremultiplied picture (mask mode: the grey weight).
FloatImage applyCube(const std::vector<Rule>& rules, const FloatImage& unpremultipliedImage, bool mask);

// Where the paint is, from the unpremultiplied base picture: the body rule in mask mode;
// on street art the gaps closed (dilate 10·s, erode 10·s, dilate 3·s, each at least 1);
// then blurred by max(1.2·s, 0.5) and premultiplied, s = width / 1024.
FloatImage paintMask(const FloatImage& unpremultipliedImage, RavuzUzov::RacerTheme theme);

// The twelve-hue rainbow (hues 0, 30, …, 330 at saturation 0.85, value 1) running from the
// lower-left to the upper-right corner of a picture of this size.
FloatImage rainbowImage(int width, int height);

// c·k for the colour channels of a grey mask: a finish's strength.
FloatImage scaledMask(const FloatImage& mask, float k);

// The finish's effect picture blended into the painted picture through the mask at the
// finish's strength; the stripe colour is read by fade only.
FloatImage applyFinish(RavuzUzov::FinishStyle finish, const FloatImage& painted, const FloatImage& mask,
                       std::optional<RavuzUzov::CosmeticColour> stripe);

// A grey mask kept as the red component of the pixels in a box; zero everywhere outside it.
struct MaskPlane {
    PixelBox box;
    std::vector<float> values;  // box.width() × box.height(), rows from the top

    float at(int x, int y) const {
        return box.contains(x, y) ? values[static_cast<std::size_t>(y - box.top) * box.width() + (x - box.left)] : 0.0f;
    }
    // Values of pixels [left, right) of a row.
    void readRow(int y, int left, int right, float* out) const;
    // The grey mask over the whole picture that the plane was taken from (tests, inspection).
    FloatImage picture(int width, int height) const;
    // The red components of a premultiplied grey mask of the box's size, trimmed to where
    // they are not zero.
    static MaskPlane of(const FloatImage& mask, const PixelBox& box);
};

// What the paint stage derives from one base picture alone: its paint area and, on street
// rear art, the mask that puts the tail lights back. Both cost more than the paint itself,
// so a caller that paints the same base picture again hands in what the last call filled.
// Each is worked out only around the pixels where it can be non-zero, with a margin wide
// enough that it equals the mask of the whole picture there.
struct BasePictureMasks {
    std::shared_ptr<const MaskPlane> paintArea;
    std::shared_ptr<const MaskPlane> tailLights;

    std::size_t byteCount() const;
};

// A picture stored as rows of premultiplied r, g, b, a bytes, to read or to write.
template <class Byte>
struct StoredPicture {
    Byte* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t bytesPerLine = 0;
};
using BytePictureView = StoredPicture<const std::uint8_t>;
using BytePicture = StoredPicture<std::uint8_t>;

// The whole paint stage: base picture (premultiplied) in, painted picture out, in one pass
// over the pixels that can change (the base picture's content and, under a finish, the paint
// area). Masks missing from `masks` are computed and stored there; present ones must come
// from this base picture with the same theme, kind, body and art ID.
FloatImage renderPaint(const FloatImage& base, RavuzUzov::RacerTheme theme, VehicleArtKind kind, RacerVehicleBody body,
                       const VehiclePaintJob& paintJob, std::optional<std::string_view> artID,
                       BasePictureMasks& masks);
FloatImage renderPaint(const FloatImage& base, RavuzUzov::RacerTheme theme, VehicleArtKind kind, RacerVehicleBody body,
                       const VehiclePaintJob& paintJob, std::optional<std::string_view> artID);
// The same from stored bytes to stored bytes of the same size (bits may not overlap); every
// pixel of `out` is written, with the bytes the float picture above would be stored as.
void renderPaint(const BytePictureView& base, RavuzUzov::RacerTheme theme, VehicleArtKind kind, RacerVehicleBody body,
                 const VehiclePaintJob& paintJob, std::optional<std::string_view> artID, BasePictureMasks& masks,
                 const BytePicture& out);

}  // namespace RacerRendering::VehicleLookRenderer
