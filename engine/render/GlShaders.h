#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace engine::gl_shaders {

// The lit program is compiled in variants (a "#define" block after the version line) so a
// fragment runs only the work its material needs: the software rasteriser evaluates both
// sides of every branch, so a uniform switch would cost as much as the work it skips.
//   TEXTURED   multiply by uTex
//   LIT        diffuse sun light and ambient (per vertex: exact on flat faces, smooth on round)
//   SHADOW     1 hard (one bilinear comparison), 2 soft (four of them)
//   FOG        distance fog (by depth along the view)
//   INSTANCED  the model and normal matrices come per instance (attributes 3-6 and 7-9)
//   SPECULAR   light worked out per pixel from the interpolated normal, with a highlight
//              (paint and metal on round shapes, where per-vertex light shows its facets)
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef INSTANCED
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMat;
#define MODEL aModel
#define NORMAL_MAT aNormalMat
#else
uniform mat4 uModel;
uniform mat3 uNormalMat;
#define MODEL uModel
#define NORMAL_MAT uNormalMat
#endif
uniform mat4 uViewProj;
uniform mat4 uLightVP;
uniform vec3 uLightDir;
uniform float uShadowBias;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform vec2 uFogRange;  // start, 1 / (end - start)
uniform float uUvWorld;  // > 0: texture coordinates from the world position, repeats per metre
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SPECULAR
out vec3 vNormal;
out vec3 vToEye;
#endif
#ifdef LIT
out float vNdl;
#if SHADOW
out vec3 vLight;
#endif
#endif
#ifdef FOG
out float vFog;
#endif
void main() {
    vec4 w = MODEL * vec4(aPos, 1.0);
    vec3 n = normalize(NORMAL_MAT * aNormal);
#ifdef TEXTURED
    if (uUvWorld > 0.0) {
        // Projected along the face's main axis: tops take x, z; sides their own plane.
        vec3 a = abs(n);
        vec2 p = a.y >= a.x && a.y >= a.z ? w.xz : (a.x >= a.z ? w.zy : w.xy);
        vUv = p * uUvWorld;
    } else {
        vUv = aUv;
    }
#endif
#ifdef SPECULAR
    vNormal = n;
    vToEye = uCamPos - w.xyz;
#endif
#ifdef LIT
    float ndl = dot(n, -uLightDir);
    vNdl = max(ndl, 0.0);
#if SHADOW
    // Light space is orthographic (w = 1). Steeper faces need more bias against acne.
    vec3 p = (uLightVP * w).xyz * 0.5 + 0.5;
    vLight = vec3(p.xy, p.z - uShadowBias * (1.0 + 3.0 * (1.0 - abs(ndl))));
#endif
#endif
#ifdef FOG
    // By depth along the view, which is linear in the position and so exact interpolated.
    vFog = (dot(w.xyz - uCamPos, uCamForward) - uFogRange.x) * uFogRange.y;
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
uniform vec3 uLightDirF;
uniform float uShininess;
#ifdef TEXTURED
in vec2 vUv;
#endif
#ifdef SPECULAR
in vec3 vNormal;
in vec3 vToEye;
#endif
#ifdef LIT
in float vNdl;
#if SHADOW
in vec3 vLight;
#endif
#endif
#ifdef FOG
in float vFog;
#endif
out vec4 oColor;
void main() {
    vec4 base = uColor;
#ifdef TEXTURED
    base *= texture(uTex, vUv);
#endif
    vec3 c = base.rgb;
#ifdef LIT
#ifdef SPECULAR
    vec3 nn = normalize(vNormal);
    float light = max(dot(nn, -uLightDirF), 0.0);
    float highlight = light > 0.0 ? pow(max(dot(nn, normalize(normalize(vToEye) - uLightDirF)), 0.0), uShininess) : 0.0;
#else
    float light = vNdl;
#endif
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
#ifdef SPECULAR
    highlight *= mix(1.0, sh, uShadowStrength);
#endif
#endif
    c *= uAmbient + uLightColor * light;
#ifdef SPECULAR
    c += uLightColor * (0.6 * highlight);
#endif
#endif
    c += uEmissive;
#ifdef FOG
    c = mix(c, uFogColor, clamp(vFog, 0.0, 1.0));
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

// The sky is drawn after the opaque, at the far plane, where their depth leaves it showing.
// Its colour is worked out at
// the corners of a grid of kSkyColumns x kSkyRows cells over the screen and interpolated: the
// gradient is smooth, and a fragment that only copies a colour is the cheapest one the
// software rasteriser runs (a colour per pixel from the view direction, or a texture fetch,
// costs more than the whole sky does now). The clouds (a fetch from a layer high above) and
// the sun's disc and glow are worked out at the corners as well: soft-edged, as clouds are.
// Cells of 80 x 30 pixels at 720p look the same as cells half as wide and high, and a quarter
// of the triangles is measurably cheaper: the software rasteriser pays for every triangle
// the whole screen's worth of sky is made of, also where the land hides it.
inline constexpr int kSkyColumns = 16, kSkyRows = 24;
inline constexpr const char* kSkyVertex = R"(#version 330 core
const int kColumns = 16, kRows = 24;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec3 uSunDir;    // towards the sun
uniform float uSunSize;  // the disc's radius (radians)
uniform vec3 uSunColor;
uniform vec2 uCloudShift;
uniform sampler2D uClouds;
uniform float uCloudCover;  // 0 clear, 1 overcast
uniform vec3 uCloudColor;
out vec3 vColor;
void main() {
    // Drawn indexed: the vertex is a corner of the grid, (kColumns + 1) of them a row.
    vec2 g = vec2(gl_VertexID % (kColumns + 1), gl_VertexID / (kColumns + 1));
    vec2 p = g / vec2(kColumns, kRows) * 2.0 - 1.0;
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = dir.y;
    vec3 c = mix(uHorizon, t > 0.0 ? uTop : uBottom, pow(abs(t), 0.6));
    // The sun: a wide glow and its disc.
    float toSun = max(dot(dir, uSunDir), 0.0);
    float angle = acos(min(toSun, 1.0));
    c += vec3(1.0, 0.9, 0.7) * (0.35 * pow(toSun, 24.0));
    c += uSunColor * (1.0 - smoothstep(uSunSize * 0.7, uSunSize * 1.3, angle));
    float fog = uFog == 1 ? clamp(1.0 - abs(t) * 10.0, 0.0, 1.0) : 0.0;
    // A flat layer of clouds: where the view ray meets it, fading towards the horizon.
    if (uCloudCover > 0.0) {
        vec2 uv = dir.xz / max(t, 0.02) * 0.08 + uCloudShift;
        float n = textureLod(uClouds, uv, 2.0).r;
        float cloud = smoothstep(1.0 - uCloudCover, 1.15 - uCloudCover * 0.5, n) * smoothstep(0.01, 0.12, t);
        c = mix(c, uCloudColor * (0.8 + 0.25 * n), cloud);
    }
    vColor = mix(c, uFogColor, fog);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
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
