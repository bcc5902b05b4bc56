#version 440
// The full-screen surface of the streetRoad shader: texture coordinates run 0…1 with v = 0 at
// the bottom edge. The uniform block is the fragment shader's.
layout(location = 0) in vec4 qt_Vertex;
layout(location = 1) in vec2 qt_MultiTexCoord0;
layout(location = 0) out vec2 coord;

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

void main() {
    coord = qt_MultiTexCoord0;
    gl_Position = qt_Matrix * qt_Vertex;
}
