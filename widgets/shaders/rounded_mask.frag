#version 440
// A picture cut to a rounded rectangle of its own size (size in pixels, radius in pixels), its
// rim smoothed over one pixel, so that pictures in rounded frames have round corners (a clip is
// square).

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float radius;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 halfSize = size * 0.5;
    vec2 corner = abs(qt_TexCoord0 * size - halfSize) - (halfSize - vec2(radius));
    float distance = length(max(corner, 0.0)) - radius;
    float inside = 1.0 - smoothstep(-0.5, 0.5, distance);
    fragColor = texture(source, qt_TexCoord0) * (inside * qt_Opacity);
}
