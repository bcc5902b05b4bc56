// The base vehicle pictures fit the look tables: every overlay spot lands on flat body
// paint, the tail-light rectangles hold bright red, the paint mask covers the body, and no
// bright red appears outside the tail lights.
#include <gtest/gtest.h>

#include "RacerRendering/VehicleLooks/VehicleArtMeasure.h"
#include "RacerRendering/SharedArt/VehicleBasePictures.h"
#include "RacerRendering/VehicleLooks/VehicleLookPaint.h"
#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"

namespace RacerRendering {
namespace {

using RavuzUzov::CosmeticColour;
using RavuzUzov::RacerTheme;

CosmeticColour::HueSaturationValue hsvAt(const FloatImage& picture, double x, double y) {
    const Rgba p = picture.at(std::clamp(int(x * picture.width), 0, picture.width - 1),
                              std::clamp(int(y * picture.height), 0, picture.height - 1));
    const float a = p.a > 0 ? p.a : 1;
    return CosmeticColour{p.r / a, p.g / a, p.b / a}.hueSaturationValue();
}

bool isBodyRed(const CosmeticColour::HueSaturationValue& c) {
    const double d = std::min(std::abs(c.hue - 357), 360 - std::abs(c.hue - 357));
    return d < 4 && std::abs(c.saturation - 0.86) < 0.04 && std::abs(c.value - 0.84) < 0.04;
}

TEST(VehicleArtFit, EveryPictureFitsItsTables) {
    const auto names = vehicleBasePictureNames();
    ASSERT_EQ(names.size(), 36u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto picture = vehicleBasePicture(name);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), *vehicleBasePictureSize(name));
        const FloatImage art = VehicleLookRenderer::fromQImage(*picture);
        EXPECT_EQ(art.at(0, 0).a, 0);  // a clear background
        const VehicleArtKind kind = name.starts_with("PlayerRear-") ? VehicleArtKind::rear : VehicleArtKind::showroom;
        const RacerVehicleBody body = VehicleLookRenderer::bodyOfName(name);
        const std::string artID = name.substr(name.find('-') + 1);
        const auto measure = VehicleArtMeasure::of(RacerTheme::street, body, kind, artID);
        const auto plate = plateSpot(RacerTheme::street, body, kind, artID);
        const double aspect = double(art.width) / art.height;

        // The paint mask on the thumbnails (the other kinds share their drawing at another size).
        const bool thumbnail = name.starts_with("VehicleThumb-");
        const FloatImage mask =
            thumbnail ? VehicleLookRenderer::paintMask(ImageOps::unpremultiplied(art), RacerTheme::street) : FloatImage();
        const auto tails = kind == VehicleArtKind::rear ? VehicleLookRenderer::tailLightRects(body, artID)
                                                        : std::vector<VehicleArtRect>{};
        const auto inTailLight = [&](double x, double y, double margin) {
            for (const auto& t : tails) {
                if (x >= t.x - margin && x <= t.x + t.width + margin && y >= t.y - margin && y <= t.y + t.height + margin) {
                    return true;
                }
            }
            return false;
        };
        // The middle and four inner points of each spot: flat body paint inside the paint area
        // (a few table spots reach into a tail light, which is drawn over the body).
        const auto checkSpot = [&](VehicleArtSpot spot, double halfWidth, const char* what) {
            for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}}) {
                const double x = spot.x + dx * halfWidth;
                const double y = spot.y + dy * spot.size / 2 * aspect;
                if (inTailLight(x, y, 0.004)) continue;
                EXPECT_TRUE(isBodyRed(hsvAt(art, x, y))) << what << " at " << x << ", " << y;
                if (thumbnail) {
                    EXPECT_GT(mask.at(int(x * art.width), int(y * art.height)).r, 0.9f) << what;
                }
            }
        };
        checkSpot(measure.decal, measure.decal.size / 2, "decal");
        checkSpot(measure.number, measure.number.size / 2, "number");
        checkSpot(plate, 1.8 * plate.size, "plate");

        if (kind == VehicleArtKind::rear) {
            for (const auto& t : tails) {
                const auto c = hsvAt(art, t.x + t.width / 2, t.y + t.height / 2);
                EXPECT_GE(c.value, 0.95);
                EXPECT_GT(c.saturation, 0.8);
            }
            // No bright red outside the rectangles (sampled on a grid).
            for (int gy = 0; gy < 64; ++gy) {
                for (int gx = 0; gx < 64; ++gx) {
                    const double x = (gx + 0.5) / 64, y = (gy + 0.5) / 64;
                    const Rgba pixel = art.at(int(x * art.width), int(y * art.height));
                    if (inTailLight(x, y, 0.01) || pixel.a < 0.9f) continue;  // edges carry rounding
                    const auto c = hsvAt(art, x, y);
                    if (c.value >= 0.95 && c.saturation > 0.6) {
                        const double d = std::min(std::abs(c.hue - 357), 360 - std::abs(c.hue - 357));
                        EXPECT_GT(d, 30) << "bright red at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(VehicleArtFit, OnlyTheStreetPicturesExist) {
    EXPECT_FALSE(vehicleBasePicture("VehicleThumb-custom"));
    EXPECT_FALSE(vehicleBasePicture("ZeroRear-speed"));
    EXPECT_FALSE(vehicleBasePicture("speed"));
}

}  // namespace
}  // namespace RacerRendering
