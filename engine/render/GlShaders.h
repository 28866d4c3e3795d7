#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace engine::gl_shaders {

// The lit program is compiled in variants (a "#define" block after the version line) so a
// fragment runs only the work its material needs: the software rasteriser evaluates both
// sides of every branch, so a uniform switch would cost as much as the work it skips.
//   TEXTURED   multiply by uTex
//   LIT        diffuse sun light and ambient (per vertex: exact on flat faces, smooth on round)
//   SHADOW     1 hard (one bilinear comparison), 2 soft (four of them)
//   FOG        distance fog
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uLightVP;
uniform vec3 uLightDir;
uniform float uShadowBias;
uniform vec3 uCamPos;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef LIT
out float vNdl;
#if SHADOW
out vec3 vLight;
#endif
#endif
#ifdef FOG
out vec3 vEye;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef LIT
    vec3 n = normalize(uNormalMat * aNormal);
    float ndl = dot(n, -uLightDir);
    vNdl = max(ndl, 0.0);
#if SHADOW
    // Light space is orthographic (w = 1). Steeper faces need more bias against acne.
    vec3 p = (uLightVP * w).xyz * 0.5 + 0.5;
    vLight = vec3(p.xy, p.z - uShadowBias * (1.0 + 3.0 * (1.0 - abs(ndl))));
#endif
#endif
#ifdef FOG
    vEye = w.xyz - uCamPos;
#endif
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kLitFragment = R"(
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, 1 / (end - start)
#ifdef TEXTURED
in vec2 vUv;
#endif
#ifdef LIT
in float vNdl;
#if SHADOW
in vec3 vLight;
#endif
#endif
#ifdef FOG
in vec3 vEye;
#endif
out vec4 oColor;
void main() {
    vec4 base = uColor;
#ifdef TEXTURED
    base *= texture(uTex, vUv);
#endif
    vec3 c = base.rgb;
#ifdef LIT
    float light = vNdl;
#if SHADOW
    // Outside the map the border (depth 1) compares lit; past its far side too.
    vec3 p = vec3(vLight.xy, min(vLight.z, 1.0));
#if SHADOW == 1
    float sh = texture(uShadow, p);
#else
    // Four bilinear comparison taps: 16 texels of percentage-closer filtering.
    vec2 o = uShadowTexel;
    float sh = 0.25 * (texture(uShadow, vec3(p.xy + vec2(-o.x, -o.y), p.z)) +
                       texture(uShadow, vec3(p.xy + vec2(o.x, -o.y), p.z)) +
                       texture(uShadow, vec3(p.xy + vec2(-o.x, o.y), p.z)) +
                       texture(uShadow, vec3(p.xy + vec2(o.x, o.y), p.z)));
#endif
    light *= mix(1.0, sh, uShadowStrength);
#endif
    c *= uAmbient + uLightColor * light;
#endif
    c += uEmissive;
#ifdef FOG
    float f = clamp((length(vEye) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    c = mix(c, uFogColor, f);
#endif
    oColor = vec4(c, base.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uLightMVP;
void main() { gl_Position = uLightMVP * vec4(aPos, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky is drawn after the opaque geometry at the far plane, so only the pixels nothing
// covers run it. The view ray is affine in the screen position, so it is computed at the
// corners of one covering triangle and interpolated.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform int uFog;
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
    float t = vDir.y * inversesqrt(dot(vDir, vDir));
    vec3 c = mix(uHorizon, t > 0.0 ? uTop : uBottom, pow(abs(t), 0.6));
    if (uFog == 1) c = mix(c, uFogColor, clamp(1.0 - abs(t) * 4.0, 0.0, 1.0));
    oColor = vec4(c, 1.0);
}
)";

inline constexpr const char* k2DVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* k2DFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = vColor * texture(uTex, vUv); }
)";

}  // namespace engine::gl_shaders
