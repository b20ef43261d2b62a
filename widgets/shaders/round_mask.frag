#version 440
// A picture cut to the circle inscribed in its square, its rim smoothed over one pixel (edge is
// one pixel as a share of the radius), so that photos sit round inside round avatars.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float edge;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    float distance = length(qt_TexCoord0 - vec2(0.5)) * 2.0;
    float inside = 1.0 - smoothstep(1.0 - edge, 1.0, distance);
    fragColor = texture(source, qt_TexCoord0) * (inside * qt_Opacity);
}
