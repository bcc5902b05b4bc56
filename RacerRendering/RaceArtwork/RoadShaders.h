#pragma once
// The two ground shaders of the race scene: the street road (tarmac, kerbs, centre line,
// gravel on rough stretches, soil and fog) and the space lane (a translucent deck with
// rails, cross bars, seams and a centre guide). Each projects every pixel below the horizon
// onto a flat, possibly curving course.
//
// A RoadShader holds the uniforms its program declares, in declaration order, with their
// current values; the scene sets them by name and a name the program does not declare is
// skipped. The GPU programs live in shaders/*.frag; shadePixel() is the same per-pixel
// maths in C++ (single precision, like the GPU), which the tests check.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace RacerRendering {

struct ShaderUniform {
    std::string_view name;
    int components = 1;  // 1 to 4
    std::array<float, 4> value{};
    friend bool operator==(const ShaderUniform&, const ShaderUniform&) = default;
};

// One rough stretch of the course as the road draws it.
struct RoughZone {
    double start = 0;
    double end = 0;
    double strength = 0;
};

class RoadShader {
public:
    enum class Kind { streetRoad, spaceLane };

    // The street road: 14 uniforms at their initial values.
    static RoadShader streetRoad();
    // The space lane: 12 uniforms at their initial values.
    static RoadShader spaceLane();

    Kind kind() const { return kind_; }
    std::span<const ShaderUniform> uniforms() const { return uniforms_; }
    std::optional<std::array<float, 4>> uniform(std::string_view name) const;

    // Sets the first `values.size()` components (converted to single precision). False, and
    // nothing changes, when the program does not declare the name.
    bool set(std::string_view name, std::initializer_list<double> values);
    // Rises on every change, so the drawing side uploads only what changed.
    std::uint64_t revision() const { return revision_; }

    // Zones 1 and 2 into "u_roughA", 3 and 4 into "u_roughB", strengths into "u_roughS"; a
    // missing zone is (−1, −1) with strength 0, zones after the fourth are not shown.
    void setRoughZones(std::span<const RoughZone> zones);

    // Where each uniform sits in the program's std140 uniform block, which starts with the
    // scene graph's mat4 matrix and float opacity; the last entry is the block's size.
    std::vector<std::size_t> blockOffsets() const;

    // The rows the program covers, as texture coordinates v (0 at the bottom edge, 1 at the
    // top): every fragment at or above paintedTop() is fully transparent and every fragment
    // below opaqueTop() fully opaque, each with a pixel's margin for rounding. So the surface
    // needs drawing only up to paintedTop(), and its part under opaqueTop() without blending.
    double paintedTop() const;
    double opaqueTop() const;

    // The colour of the fragment at texture coordinate (u, v), v = 0 at the bottom edge:
    // premultiplied red, green, blue, alpha.
    std::array<float, 4> shadePixel(float u, float v) const;

    friend bool operator==(const RoadShader& a, const RoadShader& b) {
        return a.kind_ == b.kind_ && a.uniforms_ == b.uniforms_;
    }

private:
    RoadShader(Kind kind, std::vector<ShaderUniform> uniforms) : kind_(kind), uniforms_(std::move(uniforms)) {}
    float scalar(std::string_view name) const;
    Kind kind_;
    std::vector<ShaderUniform> uniforms_;
    std::uint64_t revision_ = 0;
};

// The street grain hash of a cell index pair, in 0…1; indices wrap at 1024.
float streetGrain(float px, float py);

}  // namespace RacerRendering
