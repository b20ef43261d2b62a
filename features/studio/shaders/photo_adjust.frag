#version 440
// The adjust tool's picture: every parameter per pixel, the colour steps in the order of the
// colour matrix, then the tonal ranges, vignette and grain. Blur is a pass of its own over this
// picture (photo_blur.frag).
// The CPU port in photo_adjust_port.cpp follows these formulas step by step: change both.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float canvasWidth;
    float canvasHeight;
    float texelWidth;
    float texelHeight;
    float exposure;
    float contrast;
    float highlights;
    float shadows;
    float saturation;
    float warmth;
    float tint;
    float vignette;
    float sharpen;
    float fade;
    float grain;
    float m0;
    float m1;
    float m2;
    float m3;
    float m4;
    float m5;
    float m6;
    float m7;
    float m8;
    float m9;
    float m10;
    float m11;
};

layout(binding = 1) uniform sampler2D source;

const vec3 kLuma = vec3(0.2126, 0.7152, 0.0722);

vec3 straightAt(vec2 uv)
{
    vec4 c = texture(source, uv);
    return c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
}

void main()
{
    vec2 uv = qt_TexCoord0;
    float alpha = texture(source, uv).a;
    vec3 c = straightAt(uv);

    if (sharpen > 0.0) {
        vec3 around = straightAt(uv + vec2(texelWidth, 0.0)) + straightAt(uv - vec2(texelWidth, 0.0))
                    + straightAt(uv + vec2(0.0, texelHeight)) + straightAt(uv - vec2(0.0, texelHeight));
        c = clamp(c + sharpen * 1.5 * (c - around * 0.25), 0.0, 1.0);
    }

    c = vec3(m0 * c.r + m1 * c.g + m2 * c.b + m3,
             m4 * c.r + m5 * c.g + m6 * c.b + m7,
             m8 * c.r + m9 * c.g + m10 * c.b + m11);
    c = c * exp2(exposure);
    c = (c - 0.5) * (1.0 + contrast) + 0.5;
    c = c + vec3(0.12 * warmth + 0.03 * tint, -0.1 * tint, -0.12 * warmth + 0.03 * tint);
    float l = dot(c, kLuma);
    c = vec3(l) + (c - vec3(l)) * (1.0 + saturation);
    c = c * (1.0 - 0.18 * fade) + 0.12 * fade;
    c = clamp(c, 0.0, 1.0);

    float y = dot(c, kLuma);
    float dark = 1.0 - smoothstep(0.0, 0.5, y);
    float bright = smoothstep(0.5, 1.0, y);
    c = c + vec3(0.3 * (shadows * dark + highlights * bright));

    vec2 fromCentre = (uv - 0.5) * 2.0;
    float edge = smoothstep(0.35, 1.0, length(fromCentre) * 0.70710678);
    c = c * (1.0 - 0.6 * vignette * edge);

    if (grain > 0.0) {
        uvec2 p = uvec2(floor(uv * vec2(canvasWidth, canvasHeight)));
        uint h = p.x * 1973u + p.y * 9277u + 89173u;
        h = (h << 13u) ^ h;
        h = h * (h * h * 15731u + 789221u) + 1376312589u;
        float n = float(h & 65535u) / 65535.0 - 0.5;
        c = c + vec3(0.2 * grain * n);
    }

    c = clamp(c, 0.0, 1.0);
    fragColor = vec4(c * alpha, alpha) * qt_Opacity;
}
