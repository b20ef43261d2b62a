#version 440
// One pass of the adjust tool's blur over the adjusted picture, along a row (step 1, 0) or a
// column (0, 1): the Gaussian of blurredCopy in photo_ops.cpp, radius ceil(3 sigma) with edges
// repeated, so that the preview blurs as "Terapkan" does. sigmaShare is sigma as a share of
// the picture's shorter side, which keeps the blur the same at any texture size.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float sigmaShare;
    float stepX;
    float stepY;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 texels = vec2(textureSize(source, 0));
    float sigma = sigmaShare * min(texels.x, texels.y);
    if (sigma <= 0.0) {
        fragColor = texture(source, qt_TexCoord0) * qt_Opacity;
        return;
    }
    int radius = max(1, int(ceil(sigma * 3.0)));
    vec2 stride = vec2(stepX, stepY) / texels;
    // Sample at texel centres: the edge texel repeats beyond the picture as on the CPU.
    vec2 centre = (floor(qt_TexCoord0 * texels) + 0.5) / texels;
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        float w = exp(-float(i * i) / (2.0 * sigma * sigma));
        vec2 at = clamp(centre + float(i) * stride, 0.5 / texels, 1.0 - 0.5 / texels);
        sum += w * texture(source, at);
        weights += w;
    }
    fragColor = sum / weights * qt_Opacity;
}
