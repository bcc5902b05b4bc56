/*
 * Keeps the uniforms of the two ground programs and computes a pixel of either one on the CPU. The
 * factories fix which uniforms exist and their order; set changes values by name, and blockOffsets
 * derives the memory layout from that same order. shadePixel reads the current uniforms, projects
 * the pixel onto the ground plane and then paints the street or the lane layer by layer.
 * paintedTop and opaqueTop are worked out from the same horizon and depth formula, so a change to
 * the projection or the fades has to be carried over to them.
 */
#include "RacerRendering/RaceArtwork/RoadShaders.h"

#include <algorithm>
#include <cmath>

namespace RacerRendering {

namespace {

// The GLSL built-ins the shaders use, in single precision.
struct V3 {
    float r, g, b;
    V3 operator+(V3 o) const { return {r + o.r, g + o.g, b + o.b}; }
    V3 operator-(V3 o) const { return {r - o.r, g - o.g, b - o.b}; }
    V3 operator*(float s) const { return {r * s, g * s, b * s}; }
    V3 operator+(float s) const { return {r + s, g + s, b + s}; }
    V3 operator-(float s) const { return {r - s, g - s, b - s}; }
};
float clampf(float t, float a, float b) { return std::min(std::max(t, a), b); }
float mixf(float a, float b, float t) { return a + (b - a) * t; }
V3 mix3(V3 a, V3 b, float t) { return a + (b - a) * t; }
// Eases from 0 at a to 1 at b with flat ends, and gives 0.5 halfway. The division needs a and b to
// differ.
float smooth(float a, float b, float t) {
    const float u = clampf((t - a) / (b - a), 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}
float stepf(float e, float t) { return t < e ? 0.0f : 1.0f; }
float fractf(float t) { return t - std::floor(t); }
// Floored remainder, which takes the sign of m: -1 modulo 2 is 1, where std::fmod gives -1.
// Patterns therefore carry on evenly across zero.
float modf1(float t, float m) { return t - m * std::floor(t / m); }
// Half-open test, 1 for a <= t < b. A missing zone stored as (-1, -1) is empty and matches
// nothing.
float within(float t, float a, float b) { return stepf(a, t) * (1.0f - stepf(b, t)); }

constexpr V3 lightKerb{1.0f, 0.94f, 0.80f};
constexpr V3 redKerb{1.0f, 0.50f, 0.42f};
constexpr V3 checkerDark{0.10f, 0.11f, 0.13f};
constexpr V3 checkerLight{1.0f, 0.96f, 0.87f};
constexpr V3 amberTrim{0.957f, 0.769f, 0.369f};

// Components beyond the declared count are held at 0, so they never make two uniforms compare
// unequal.
ShaderUniform u1(std::string_view name, float a) { return {name, 1, {a, 0, 0, 0}}; }
ShaderUniform u2(std::string_view name, float a, float b) { return {name, 2, {a, b, 0, 0}}; }
ShaderUniform u3(std::string_view name, float a, float b, float c) { return {name, 3, {a, b, c, 0}}; }
ShaderUniform u4(std::string_view name, float a, float b, float c, float d) { return {name, 4, {a, b, c, d}}; }

}  // namespace

float streetGrain(float px, float py) {
    // Wrapping keeps the products small enough for single precision to retain useful fractions;
    // cell 1024 repeats cell 0.
    px = modf1(px, 1024.0f);
    py = modf1(py, 1024.0f);
    // The first and third terms both start from px. Cell (0, 0) leaves every term at 0 and hashes
    // to 0.
    float qx = fractf(px * 0.1031f), qy = fractf(py * 0.1031f), qz = fractf(px * 0.1031f);
    const float d = qx * (qy + 33.33f) + qy * (qz + 33.33f) + qz * (qx + 33.33f);
    qx += d;
    qy += d;
    qz += d;
    return fractf((qx + qy) * qz);
}

RoadShader RoadShader::streetRoad() {
    // The order matters, because blockOffsets places the uniforms by their position here. The
    // initial values show one full-strength rough zone from 620 to 860 and park both line bands at
    // -1000, behind the start.
    return RoadShader(Kind::streetRoad, {
                                            u2("u_viewport", 1024, 768),
                                            u1("u_horizon", 438),
                                            u1("u_focal", 800),
                                            u1("u_curve", 0),
                                            u1("u_distance", 0),
                                            u4("u_roughA", 620, 860, -1, -1),
                                            u4("u_roughB", -1, -1, -1, -1),
                                            u4("u_roughS", 1, 0, 0, 0),
                                            u2("u_lines", -1000, -1000),
                                            u3("u_ground", 0.53f, 0.34f, 0.22f),
                                            u3("u_fog", 0.65f, 0.56f, 0.46f),
                                            u1("u_groundFade", 0),
                                            u1("u_eye", 1.6f),
                                            u1("u_camX", 0),
                                        });
}

RoadShader RoadShader::spaceLane() {
    // Has an accent colour where the street has ground, fog and ground fade, and starts without a
    // rough zone.
    return RoadShader(Kind::spaceLane, {
                                           u2("u_viewport", 1024, 768),
                                           u1("u_horizon", 438),
                                           u1("u_focal", 800),
                                           u1("u_curve", 0),
                                           u1("u_distance", 0),
                                           u4("u_roughA", -1, -1, -1, -1),
                                           u4("u_roughB", -1, -1, -1, -1),
                                           u4("u_roughS", 0, 0, 0, 0),
                                           u2("u_lines", -1000, -1000),
                                           u3("u_accent", 0.361f, 0.882f, 0.902f),
                                           u1("u_eye", 1.6f),
                                           u1("u_camX", 0),
                                       });
}

std::optional<std::array<float, 4>> RoadShader::uniform(std::string_view name) const {
    for (const ShaderUniform& entry : uniforms_)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

bool RoadShader::set(std::string_view name, std::initializer_list<double> values) {
    for (ShaderUniform& entry : uniforms_) {
        if (entry.name != name) continue;
        std::array<float, 4> value = entry.value;
        std::size_t i = 0;
        // Surplus values are ignored, and components without a new value keep their old one.
        for (const double component : values)
            if (i < std::size_t(entry.components)) value[i++] = float(component);
        // Compared after conversion to float, so a double that rounds to the stored value does not
        // raise the revision and cause a needless upload.
        if (value != entry.value) {
            entry.value = value;
            ++revision_;
        }
        return true;
    }
    return false;
}

void RoadShader::setRoughZones(std::span<const RoughZone> zones) {
    // All eight bounds and four strengths are written on each call, which clears zones left from
    // an earlier, longer list.
    std::array<double, 8> bounds;
    bounds.fill(-1);
    std::array<double, 4> strengths{};
    for (std::size_t i = 0; i < std::min<std::size_t>(zones.size(), 4); ++i) {
        bounds[2 * i] = zones[i].start;
        bounds[2 * i + 1] = zones[i].end;
        strengths[i] = zones[i].strength;
    }
    set("u_roughA", {bounds[0], bounds[1], bounds[2], bounds[3]});
    set("u_roughB", {bounds[4], bounds[5], bounds[6], bounds[7]});
    set("u_roughS", {strengths[0], strengths[1], strengths[2], strengths[3]});
}

std::vector<std::size_t> RoadShader::blockOffsets() const {
    std::size_t offset = 64 + 4;  // mat4 qt_Matrix, float qt_Opacity
    std::vector<std::size_t> offsets;
    for (const ShaderUniform& entry : uniforms_) {
        // std140: a float aligns to 4, a vec2 to 8, a vec3 and a vec4 to 16.
        const std::size_t alignment = entry.components == 1 ? 4 : entry.components == 2 ? 8 : 16;
        // Rounds up to the alignment. On the street road, u_viewport moves from 68 to 72 and
        // u_horizon follows at 80. u_fog takes 176 to 188, and the float u_groundFade packs in
        // right behind it at 188.
        offset = (offset + alignment - 1) / alignment * alignment;
        offsets.push_back(offset);
        offset += 4 * std::size_t(entry.components);
    }
    // The block size is rounded up to 16 bytes: the street road ends at 200 and reports 208. The
    // result thus has one entry more than there are uniforms.
    offsets.push_back((offset + 15) / 16 * 16);
    return offsets;
}

float RoadShader::scalar(std::string_view name) const {
    const auto value = uniform(name);
    return value ? (*value)[0] : 0.0f;
}

double RoadShader::paintedTop() const {
    const double height = uniform("u_viewport").value_or(std::array<float, 4>{})[1];
    if (!(height > 0)) return 0;
    // One pixel above the horizon, as a share of the height: (438 + 1) / 768 is about 0.572 with
    // the initial values.
    return std::clamp((double(scalar("u_horizon")) + 1) / height, 0.0, 1.0);
}

double RoadShader::opaqueTop() const {
    // The space lane is translucent throughout. The street road is opaque below the horizon
    // except its soil, which fades where the depth passes 12 when the ground fades.
    if (kind_ != Kind::streetRoad) return 0;
    const double height = uniform("u_viewport").value_or(std::array<float, 4>{})[1];
    if (!(height > 0)) return 0;
    // Inverts the depth formula to find how far below the horizon depth 12 lies: 800 * 1.6 / 12 is
    // about 107 pixels. The 12 must match the start of the soil fade in shadePixel.
    const double fadeStart = scalar("u_groundFade") == 0.0f ? 0.0 : double(scalar("u_focal")) * scalar("u_eye") / 12.0;
    return std::clamp((double(scalar("u_horizon")) - std::max(fadeStart, 0.0) - 1) / height, 0.0, paintedTop());
}

std::array<float, 4> RoadShader::shadePixel(float u, float v) const {
    const auto viewport = uniform("u_viewport").value_or(std::array<float, 4>{});
    const float horizon = scalar("u_horizon"), focal = scalar("u_focal"), curve = scalar("u_curve");
    const float distance = scalar("u_distance"), eye = scalar("u_eye"), camX = scalar("u_camX");
    const auto A = uniform("u_roughA").value_or(std::array<float, 4>{});
    const auto B = uniform("u_roughB").value_or(std::array<float, 4>{});
    const auto S = uniform("u_roughS").value_or(std::array<float, 4>{});
    const auto L = uniform("u_lines").value_or(std::array<float, 4>{});

    // Projection.
    const float pixelX = u * viewport[0], pixelY = v * viewport[1];
    const float below = horizon - pixelY;
    // The horizon row and the sky above it have no ground and stay transparent.
    if (below <= 0.0f) return {0, 0, 0, 0};
    // Depth of flat ground seen from eye height: 128 pixels below the horizon gives 800 * 1.6 /
    // 128 = 10. The lower bound on the divisor and the cap at 2000 keep the depth finite near the
    // horizon.
    const float z = std::min(2000.0f, focal * eye / std::max(0.1f, below));
    const float scale = focal / z;
    // The bend grows with the square of the depth; multiplying by scale, the pixels per course
    // unit at this depth, turns it into a screen offset.
    const float centre = 0.5f * viewport[0] + curve * z * z * 0.0011f * scale;
    // Undoes the projection, giving the sideways position in course units with the course centre
    // at 0.
    const float x = (pixelX - centre) / scale + camX;
    const float worldZ = z + distance;
    // Overlapping zones add up, so the sum is capped at full roughness.
    const float rough = std::min(1.0f, within(worldZ, A[0], A[1]) * S[0] + within(worldZ, A[2], A[3]) * S[1] +
                                           within(worldZ, B[0], B[1]) * S[2] + within(worldZ, B[2], B[3]) * S[3]);
    const float ax = std::fabs(x);
    // Squares of 0.75 units that alternate between 0 and 1.
    const float checker = modf1(std::floor(x / 0.75f) + std::floor(worldZ / 0.75f), 2.0f);
    // The first line is 1.6 units deep and the second 2.4. Where they overlap the sum is 2, which
    // is why it is capped before use.
    const float bands = within(worldZ, L[0], L[0] + 1.6f) + within(worldZ, L[1], L[1] + 2.4f);

    if (kind_ == Kind::streetRoad) {
        const auto groundValue = uniform("u_ground").value_or(std::array<float, 4>{});
        const auto fogValue = uniform("u_fog").value_or(std::array<float, 4>{});
        const V3 ground{groundValue[0], groundValue[1], groundValue[2]};
        const V3 fog{fogValue[0], fogValue[1], fogValue[2]};
        const float road = 1.0f - smooth(5.23f, 5.3f, ax);
        const float detail = 1.0f - smooth(35.0f, 170.0f, z);
        // Course length covered by one pixel row, the slope of the depth formula: at depth 10 it
        // is 100 / 1280, about 0.078.
        const float footprint = z * z / (focal * eye);
        // Chooses a grain cell in step with the footprint, doubling per level from 0.012. At depth
        // 10, log2(1.5 * 0.078 / 0.012) is about 3.29, so level 3 with a cell of 0.096 is blended
        // 29 percent towards level 4.
        const float lod = std::log2(std::max(1.5f * footprint, 0.012f) / 0.012f);
        const float level = std::floor(lod);
        const float cell = 0.012f * std::exp2(level);
        const float fine =
            streetGrain(std::floor(x / std::max(0.012f, 0.5f * cell)) + 17.0f * level, std::floor(worldZ / cell));
        // The coarse sample uses the cell sizes and the offset that the fine sample has one level
        // up. The blend therefore meets the next level without a visible jump; change both samples
        // together.
        const float coarse = streetGrain(std::floor(x / std::max(0.012f, cell)) + 17.0f * level + 17.0f,
                                         std::floor(worldZ / (2.0f * cell)));
        // Centred on 0 so that grain does not shift the average brightness, and faded out as a
        // pixel covers too much ground to resolve it.
        const float noise = (mixf(fine, coarse, lod - level) - 0.5f) * (1.0f - smooth(0.08f, 0.6f, footprint));
        const float broad = std::sin(0.21f * worldZ + 1.8f * x) * std::sin(0.53f * worldZ - 0.31f * x);
        const V3 soil = ground + 0.055f * noise * detail + 0.018f * broad;
        const V3 tarmac = V3{0.245f, 0.255f, 0.26f} + 0.045f * noise * detail;
        const float ruts = std::sin(1.7f * worldZ + 0.6f * x) * std::sin(0.9f * worldZ - 2.3f * x);
        const V3 gravel = V3{0.53f, 0.435f, 0.325f} + (0.16f * noise * detail + 0.025f * broad + 0.035f * ruts * detail);
        V3 surface = mix3(tarmac, gravel, rough);
        // Two darker wheel tracks centred 1.8 units either side of the middle, stronger on gravel
        // than on tarmac.
        const float wheelArg = 2.0f * (ax - 1.8f);
        const float wheel = std::exp(-(wheelArg * wheelArg));
        surface = surface - wheel * mixf(0.014f, 0.07f, rough);
        V3 colour = mix3(soil, surface, road);
        // Kerb strip from about 5 to 5.3 units, laid over the join between road and soil.
        const float edge = smooth(4.98f, 5.02f, ax) * (1.0f - smooth(5.27f, 5.31f, ax));
        // Kerb colours alternate every 7 units: light for the first half of each 14, red for the
        // second.
        const float segment = stepf(0.5f, fractf(worldZ / 14.0f));
        colour = mix3(colour, mix3(lightKerb, redKerb, segment), edge);
        // Dashes repeat every 12 units, with a gap up to 4.56 and paint after it. Roughness fades
        // the line out.
        const float line = (1.0f - smooth(0.045f, 0.075f, ax)) * stepf(0.38f, fractf(worldZ / 12.0f)) * (1.0f - rough);
        colour = mix3(colour, V3{0.94f, 0.83f, 0.55f}, 0.82f * line);
        colour = mix3(colour, mix3(checkerDark, checkerLight, checker), std::min(1.0f, bands) * road);
        // Fog comes after the paint so that it hazes the markings as well, but never beyond 66
        // percent.
        colour = mix3(colour, fog, 0.66f * smooth(80.0f, 430.0f, z));
        // Only ground outside the road fades. With u_groundFade at 0 the alpha stays 1 everywhere
        // below the horizon.
        const float alpha = 1.0f - (1.0f - road) * scalar("u_groundFade") * smooth(12.0f, 55.0f, z);
        return {colour.r * alpha, colour.g * alpha, colour.b * alpha, alpha};
    }

    const auto accentValue = uniform("u_accent").value_or(std::array<float, 4>{});
    // Size of a pixel across and along the course, used to widen edges with distance so that thin
    // lines do not flicker.
    const float px = 1.0f / scale;
    const float pz = z * z / (focal * eye);
    // The trim switches to amber at once when roughness reaches 0.01; it is not blended.
    const V3 trim = rough < 0.01f ? V3{accentValue[0], accentValue[1], accentValue[2]} : amberTrim;
    const float inside = 1.0f - smooth(5.0f - px, 5.0f + px, ax);
    const float near = 1.0f - smooth(8.0f, 110.0f, z);
    V3 colour = mix3(V3{0.030f, 0.066f, 0.135f}, V3{0.055f, 0.115f, 0.215f}, near);
    float alpha = inside * (0.30f + 0.40f * near);
    const float d = fractf(worldZ / 9.0f) * 9.0f;
    // Distance to the nearest cross bar, one every 9 units: at 17 the remainder is 8, so the bar
    // at 18 is 1 away.
    const float dz = std::min(d, 9.0f - d);
    const float w = 0.09f + pz;
    const float bar = (1.0f - smooth(w, 1.6f * w, dz)) * (1.0f - smooth(25.0f, 95.0f, z)) * inside;
    colour = mix3(colour, trim, 0.45f * bar);
    // Details raise alpha by maximum, not by sum, so overlapping ones do not build up into an
    // opaque patch.
    alpha = std::max(alpha, 0.42f * bar);
    // Distance to the nearest seam, 2.5 units apart across and 3 along. The half shift puts seams
    // on the multiples: x = 2.4 is 0.1 from the one at 2.5.
    const float sx = std::fabs(fractf(x / 2.5f + 0.5f) - 0.5f) * 2.5f;
    const float sz = std::fabs(fractf(worldZ / 3.0f + 0.5f) - 0.5f) * 3.0f;
    const float seam = std::max(1.0f - smooth(0.025f + px, 0.025f + 2.0f * px, sx),
                                1.0f - smooth(0.025f + pz, 0.025f + 2.0f * pz, sz)) *
                       (1.0f - smooth(10.0f, 45.0f, z)) * inside;
    colour = mix3(colour, trim, 0.22f * seam);
    alpha = std::max(alpha, 0.26f * seam);
    const float guide = (1.0f - smooth(0.035f + px, 0.035f + 2.0f * px, ax)) * stepf(0.45f, fractf(worldZ / 6.0f)) *
                        (1.0f - smooth(40.0f, 160.0f, z));
    colour = mix3(colour, trim, 0.6f * guide);
    alpha = std::max(alpha, 0.45f * guide);
    const float band = std::min(1.0f, bands) * inside;
    colour = mix3(colour, mix3(checkerDark, checkerLight, checker), band);
    alpha = std::max(alpha, 0.95f * band);
    const float e = std::fabs(ax - 5.0f);
    const float rail = 1.0f - smooth(0.06f + px, 0.06f + 2.5f * px, e);
    // The glow falls off on both sides of the rail. Beyond the rail it is what keeps alpha above
    // 0, since the deck ends there.
    const float halo = 0.30f * std::exp(-1.4f * e) * (1.0f - smooth(60.0f, 220.0f, z));
    // Outside the deck the colour is pure trim, so the halo does not show the dark deck colour.
    colour = mix3(colour, trim, std::max(rail, stepf(5.0f, ax)));
    alpha = std::max(alpha, std::max(rail * (0.75f + 0.2f * rough), halo));
    // Applied last, so rails and bands vanish with the deck; from depth 330 on nothing is left.
    alpha = alpha * (1.0f - smooth(90.0f, 330.0f, z));
    return {colour.r * alpha, colour.g * alpha, colour.b * alpha, alpha};
}

}  // namespace RacerRendering
