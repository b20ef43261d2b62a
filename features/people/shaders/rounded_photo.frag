#version 440

// A photo cropped to fill its rectangle like an aspect-filling image, with round corners
// smoothed over one pixel.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // The rectangle's size in pixels.
    vec2 size;
    // The corner radius in pixels.
    float radius;
    // The part of the photo shown across and down (1 where the photo fits that way).
    vec2 crop;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 halfSize = size * 0.5;
    vec2 p = qt_TexCoord0 * size - halfSize;
    vec2 q = abs(p) - (halfSize - vec2(radius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float inside = clamp(0.5 - d, 0.0, 1.0);
    vec2 uv = vec2(0.5) + (qt_TexCoord0 - vec2(0.5)) * crop;
    fragColor = texture(source, uv) * inside * qt_Opacity;
}
