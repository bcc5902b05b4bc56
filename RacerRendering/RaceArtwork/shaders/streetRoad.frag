#version 440
// The street road: every pixel below the horizon projected onto a flat, curving course and
// coloured as tarmac, kerbs, centre line, gravel on rough stretches, soil beside the road and
// fog. RoadShader::shadePixel is the same maths in C++; keep the two in step.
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
    vec3 u_ground;
    vec3 u_fog;
    float u_groundFade;
    float u_eye;
    float u_camX;
};

float within(float t, float a, float b) { return step(a, t) * (1.0 - step(b, t)); }

// A hash of integer cell indices wrapped at 1024, so large course distances keep single-
// precision accuracy; no sine.
float grain(vec2 p) {
    p = mod(p, 1024.0);
    vec3 q = fract(vec3(p.x, p.y, p.x) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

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

    float road = 1.0 - smoothstep(5.23, 5.3, ax);
    float detail = 1.0 - smoothstep(35.0, 170.0, z);
    // Grain whose cell follows the pixel footprint, so fine noise never turns into moiré.
    float footprint = z * z / (u_focal * u_eye);
    float lod = log2(max(1.5 * footprint, 0.012) / 0.012);
    float level = floor(lod);
    float cell = 0.012 * exp2(level);
    float fine = grain(vec2(floor(x / max(0.012, 0.5 * cell)) + 17.0 * level, floor(worldZ / cell)));
    float coarse = grain(vec2(floor(x / max(0.012, cell)) + 17.0 * level + 17.0, floor(worldZ / (2.0 * cell))));
    float noise = (mix(fine, coarse, lod - level) - 0.5) * (1.0 - smoothstep(0.08, 0.6, footprint));
    float broad = sin(0.21 * worldZ + 1.8 * x) * sin(0.53 * worldZ - 0.31 * x);

    vec3 soil = u_ground + 0.055 * noise * detail + 0.018 * broad;
    vec3 tarmac = vec3(0.245, 0.255, 0.26) + 0.045 * noise * detail;
    float ruts = sin(1.7 * worldZ + 0.6 * x) * sin(0.9 * worldZ - 2.3 * x);
    vec3 gravel = vec3(0.53, 0.435, 0.325) + (0.16 * noise * detail + 0.025 * broad + 0.035 * ruts * detail);
    vec3 surface = mix(tarmac, gravel, rough);
    float wheelArg = 2.0 * (ax - 1.8);
    float wheel = exp(-(wheelArg * wheelArg));
    surface -= wheel * mix(0.014, 0.07, rough);
    vec3 colour = mix(soil, surface, road);

    float edge = smoothstep(4.98, 5.02, ax) * (1.0 - smoothstep(5.27, 5.31, ax));
    float segment = step(0.5, fract(worldZ / 14.0));
    colour = mix(colour, mix(vec3(1.0, 0.94, 0.80), vec3(1.0, 0.50, 0.42), segment), edge);
    float line = (1.0 - smoothstep(0.045, 0.075, ax)) * step(0.38, fract(worldZ / 12.0)) * (1.0 - rough);
    colour = mix(colour, vec3(0.94, 0.83, 0.55), 0.82 * line);
    float band = within(worldZ, u_lines.x, u_lines.x + 1.6) + within(worldZ, u_lines.y, u_lines.y + 2.4);
    float checker = mod(floor(x / 0.75) + floor(worldZ / 0.75), 2.0);
    colour = mix(colour, mix(vec3(0.10, 0.11, 0.13), vec3(1.0, 0.96, 0.87), checker), min(1.0, band) * road);
    colour = mix(colour, u_fog, 0.66 * smoothstep(80.0, 430.0, z));
    float alpha = 1.0 - (1.0 - road) * u_groundFade * smoothstep(12.0, 55.0, z);
    fragColor = vec4(colour * alpha, alpha) * qt_Opacity;
}
