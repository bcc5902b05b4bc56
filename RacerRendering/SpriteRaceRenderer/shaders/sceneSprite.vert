#version 440
// Textured quads and filled or stroked paths of the race scene: every vertex carries its
// colour and the colour blend factor, so nodes that share a texture and a blend mode batch.
layout(location = 0) in vec4 qt_Vertex;
layout(location = 1) in vec2 qt_MultiTexCoord0;
layout(location = 2) in vec4 vertexColour;  // red, green, blue, alpha (straight)
layout(location = 3) in float vertexBlend;
layout(location = 0) out vec2 coord;
layout(location = 1) out vec4 colour;
layout(location = 2) out float blend;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
};

void main() {
    coord = qt_MultiTexCoord0;
    colour = vertexColour;
    blend = vertexBlend;
    gl_Position = qt_Matrix * qt_Vertex;
}
