#version 440
// The space lane: a translucent deck with rails, cross bars, panel seams and a dashed centre
// guide; every edge widens by one pixel's footprint instead of sampling more.
// RoadShader::shadePixel is the same maths in C++; keep the two in step.
layout(location = 0) in vec2 coord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 u_viewport;
    float u_horizon;
    float u_focal;
    float u_curve;
    float u_distance;
    vec4 u_roughA;
    vec4 u_roughB;
    vec4 u_roughS;
    vec2 u_lines;
    vec3 u_accent;
    float u_eye;
    float u_camX;
};

float within(float t, float a, float b) { return step(a, t) * (1.0 - step(b, t)); }

void main() {
    vec2 pixel = vec2(coord.x * u_viewport.x, coord.y * u_viewport.y);
    float below = u_horizon - pixel.y;
    if (below <= 0.0) {
        fragColor = vec4(0.0);
        return;
    }
    float z = min(2000.0, u_focal * u_eye / max(0.1, below));
    float scale = u_focal / z;
    float centre = 0.5 * u_viewport.x + u_curve * z * z * 0.0011 * scale;
    float x = (pixel.x - centre) / scale + u_camX;
    float worldZ = z + u_distance;
    float rough = min(1.0, within(worldZ, u_roughA.x, u_roughA.y) * u_roughS.x
                         + within(worldZ, u_roughA.z, u_roughA.w) * u_roughS.y
                         + within(worldZ, u_roughB.x, u_roughB.y) * u_roughS.z
                         + within(worldZ, u_roughB.z, u_roughB.w) * u_roughS.w);

    float ax = abs(x);
    float px = 1.0 / scale;
    float pz = z * z / (u_focal * u_eye);
    vec3 trim = rough < 0.01 ? u_accent : vec3(0.957, 0.769, 0.369);
    float inside = 1.0 - smoothstep(5.0 - px, 5.0 + px, ax);
    float near = 1.0 - smoothstep(8.0, 110.0, z);
    vec3 colour = mix(vec3(0.030, 0.066, 0.135), vec3(0.055, 0.115, 0.215), near);
    float alpha = inside * (0.30 + 0.40 * near);

    float d = fract(worldZ / 9.0) * 9.0;
    float dz = min(d, 9.0 - d);
    float w = 0.09 + pz;
    float bar = (1.0 - smoothstep(w, 1.6 * w, dz)) * (1.0 - smoothstep(25.0, 95.0, z)) * inside;
    colour = mix(colour, trim, 0.45 * bar);
    alpha = max(alpha, 0.42 * bar);

    float sx = abs(fract(x / 2.5 + 0.5) - 0.5) * 2.5;
    float sz = abs(fract(worldZ / 3.0 + 0.5) - 0.5) * 3.0;
    float seam = max(1.0 - smoothstep(0.025 + px, 0.025 + 2.0 * px, sx),
                     1.0 - smoothstep(0.025 + pz, 0.025 + 2.0 * pz, sz))
                 * (1.0 - smoothstep(10.0, 45.0, z)) * inside;
    colour = mix(colour, trim, 0.22 * seam);
    alpha = max(alpha, 0.26 * seam);

    float guide = (1.0 - smoothstep(0.035 + px, 0.035 + 2.0 * px, ax)) * step(0.45, fract(worldZ / 6.0))
                  * (1.0 - smoothstep(40.0, 160.0, z));
    colour = mix(colour, trim, 0.6 * guide);
    alpha = max(alpha, 0.45 * guide);

    float band = min(1.0, within(worldZ, u_lines.x, u_lines.x + 1.6) + within(worldZ, u_lines.y, u_lines.y + 2.4)) * inside;
    float checker = mod(floor(x / 0.75) + floor(worldZ / 0.75), 2.0);
    colour = mix(colour, mix(vec3(0.10, 0.11, 0.13), vec3(1.0, 0.96, 0.87), checker), band);
    alpha = max(alpha, 0.95 * band);

    float e = abs(ax - 5.0);
    float rail = 1.0 - smoothstep(0.06 + px, 0.06 + 2.5 * px, e);
    float halo = 0.30 * exp(-1.4 * e) * (1.0 - smoothstep(60.0, 220.0, z));
    colour = mix(colour, trim, max(rail, step(5.0, ax)));
    alpha = max(alpha, max(rail * (0.75 + 0.2 * rough), halo));
    alpha *= 1.0 - smoothstep(90.0, 330.0, z);
    fragColor = vec4(colour * alpha, alpha) * qt_Opacity;
}
