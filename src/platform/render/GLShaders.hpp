#pragma once

namespace rs::shaders {

// Lit materials: key light with a 3x3 filtered shadow map, sky/ground ambient, a soft
// highlight and rim, linear fog; output gamma-encoded.
// Its vertex shader's body, with the same defines: each output the variant does not read is
// left out, since software GL sets up and stores every output for every triangle.
inline const char* kLitVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMat;
#ifndef UNLIT
out vec3 vWorld;
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUV;
#endif
#ifdef SHADOWS
out vec4 vLight;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
#ifndef UNLIT
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
#endif
#ifdef TEXTURED
    vUV = aUV;
#endif
#ifdef SHADOWS
    vLight = uLightViewProj * w;
#endif
    gl_Position = uViewProj * w;
}
)";

// The lit fragment shader's body, after a "#version" line and the defines of its variant:
// SHADOWS (the key light's shadow map), UNLIT (colour and emission only), TEXTURED (the
// material's texture), SIMPLE (no highlight: the cheap lighting of low quality). Software
// GL runs both sides of every branch, so what a draw does not need is compiled out rather
// than switched off by a uniform.
inline const char* kLitFragmentBody = R"(
precision highp float;
precision highp sampler2DShadow;
#ifndef UNLIT
in vec3 vWorld;
in vec3 vNormal;
#endif
#ifdef TEXTURED
in vec2 vUV;
#endif
#ifdef SHADOWS
in vec4 vLight;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uGloss;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec3 uToLight;
uniform vec3 uKey;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamPos;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

#ifdef SHADOWS
float shadowAt(float ndl) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float bias = mix(0.0015, 0.0004, clamp(ndl, 0.0, 1.0));
    float s = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            s += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.5, p.z - bias));
    return s / 9.0;
}
#endif

void main() {
    vec4 base = uColor;
#ifdef TEXTURED
    vec4 t = texture(uTex, vUV);
    base *= vec4(pow(t.rgb, vec3(2.2)), t.a);
#endif
#ifdef UNLIT
    vec3 c = base.rgb + uEmission;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = dot(n, uToLight);
    // Wrapped diffuse keeps the terminator soft.
    float diff = clamp((ndl + 0.15) / 1.15, 0.0, 1.0);
#ifdef SHADOWS
    float sh = mix(1.0, shadowAt(ndl), uShadowStrength);
#else
    float sh = 1.0;
#endif
    vec3 toCam = uCamPos - vWorld;
    float dist = length(toCam);
    vec3 v = toCam / max(dist, 1e-5);
    float r = 1.0 - max(dot(n, v), 0.0);
    float rim = r * r * r * 0.25;
    vec3 amb = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 c = base.rgb * (amb + uKey * diff * sh) + amb * rim + uEmission;
#ifndef SIMPLE
    vec3 h = normalize(uToLight + v);
    float spec = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uGloss)) * uGloss * step(0.0, ndl);
    c += uKey * spec * sh;
#endif
    if (uFogOn == 1) {
        float f = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
#endif
    fragColor = vec4(pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
}
)";

inline const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uMVP;
void main() { gl_Position = uMVP * vec4(aPos, 1.0); }
)";

inline const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

}  // namespace rs::shaders
