#version 440
// The texel (premultiplied) is blended towards the node colour by the blend factor, then
// the whole is faded by the node's alpha.
layout(location = 0) in vec2 coord;
layout(location = 1) in vec4 colour;
layout(location = 2) in float blend;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
};
layout(binding = 1) uniform sampler2D source;

void main() {
    vec4 texel = texture(source, coord);
    vec3 tinted = mix(texel.rgb, colour.rgb * texel.a, blend);
    fragColor = vec4(tinted, texel.a) * (colour.a * qt_Opacity);
}
