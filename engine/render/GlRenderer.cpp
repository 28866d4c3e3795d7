/*
 * Draws a frame with OpenGL from the engine's cameras, mesh renderers, lights and 2D batches. Init
 * makes the fixed programs and buffers and must succeed before RenderFrame, which fills the shadow
 * map, draws each camera's 3D lists from DrawList and its 2D batches, then the screen batches, and
 * resolves the multisampled buffer if there is one. Meshes, textures and lit shader variants reach
 * the GPU on first use and are kept by id, handle and variant bits. The passes share the shadow
 * matrix, `depthClean_` and the GL state, so their order matters. The context must be current
 * throughout, destructor included.
 */
#include "engine/render/GlRenderer.h"
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Light.h"
#include "engine/render/SpotLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// The GPU copy of one mesh, owned by its entry in `meshes_`. The weak pointer lets CollectGarbage
// see that the mesh is gone without keeping it alive. Erasing the entry deletes the GL objects, so
// that needs the current context.
struct GlRenderer::GpuMesh {
    std::weak_ptr<Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    std::uint64_t version = 0;
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

struct GlRenderer::GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

// A linked program with its uniform locations looked up on first use.
struct GlRenderer::Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    // A name the program lacks gives -1, which is cached like any other location; glUniform calls
    // ignore -1.
    GLint operator[](const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint l = glGetUniformLocation(id, name);
        locations.emplace(name, l);
        return l;
    }
    bool Build(const char* vs, const char* fs, const char* label) {
        std::string error;
        id = BuildGlProgram(vs, fs, label, error);
        if (!id) Log::Error("Render: " + error);
        return id != 0;
    }
};

namespace {

void SetMat4(GLint loc, const Matrix4x4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, m.m.data()); }
void SetColor3(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }

}  // namespace

// One variant of the lit program with its uniform locations looked up once.
struct GlRenderer::LitProgram {
    Program program;
    GLint model = -1, viewProj = -1, normalMat = -1, lightVP = -1, lightDir = -1, shadowBias = -1, camPos = -1, camForward = -1,
          color = -1, emissive = -1, lightColor = -1, ambient = -1, shadowStrength = -1, shadowTexel = -1,
          fogColor = -1, fogRange = -1, uvWorld = -1, lightDirF = -1, shininess = -1, spotPos = -1, spotDir = -1,
          spotCone = -1, spotColor = -1;
    std::uint64_t cameraStamp = 0;  // the camera pass whose values it holds

    // Each bit becomes a #define in front of the shared source: 2 | 8 | 16 = 26 gives LIT, SHADOW
    // 2 and FOG. Locations stay -1 for uniforms the variant does not use.
    bool Build(std::uint32_t variant) {
        // GLSL wants #version before any other statement, so it comes first here and the shared
        // sources must not bring one of their own.
        std::string defines = "#version 330 core\n";
        if (variant & lit_variant::kTextured) defines += "#define TEXTURED\n";
        if (variant & lit_variant::kLit) defines += "#define LIT\n";
        int shadow = (variant & lit_variant::kShadowSoft) ? 2 : (variant & lit_variant::kShadowHard) ? 1 : 0;
        defines += "#define SHADOW " + std::to_string(shadow) + "\n";
        if (variant & lit_variant::kFog) defines += "#define FOG\n";
        if (variant & lit_variant::kSpecular) defines += "#define SPECULAR\n";
        if (variant & lit_variant::kInstanced) defines += "#define INSTANCED\n";
        if (variant & lit_variant::kSpot) defines += "#define SPOT\n";

        std::string vs = defines + gl_shaders::kLitVertex, fs = defines + gl_shaders::kLitFragment;
        std::string label = "lit variant " + std::to_string(variant);
        if (!program.Build(vs.c_str(), fs.c_str(), label.c_str())) return false;
        GLuint id = program.id;
        auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
        model = at("uModel");
        viewProj = at("uViewProj");
        normalMat = at("uNormalMat");
        lightVP = at("uLightVP");
        lightDir = at("uLightDir");
        shadowBias = at("uShadowBias");
        camPos = at("uCamPos");
        camForward = at("uCamForward");
        color = at("uColor");
        emissive = at("uEmissive");
        lightColor = at("uLightColor");
        ambient = at("uAmbient");
        shadowStrength = at("uShadowStrength");
        shadowTexel = at("uShadowTexel");
        fogColor = at("uFogColor");
        fogRange = at("uFogRange");
        uvWorld = at("uUvWorld");
        lightDirF = at("uLightDirF");
        shininess = at("uShininess");
        spotPos = at("uSpotPos");
        spotDir = at("uSpotDir");
        spotCone = at("uSpotCone");
        spotColor = at("uSpotColor");
        // glUniform acts on the program in use. Sampler units are stored in the program, so they
        // are set once: 0 for the material's texture, 1 for the shadow map, as DrawCamera binds
        // them. No program is in use afterwards, so callers of Lit call glUseProgram themselves.
        glUseProgram(id);
        glUniform1i(at("uTex"), 0);
        glUniform1i(at("uShadow"), 1);
        glUseProgram(0);
        return true;
    }
};

namespace {

// World to the light's clip space: an orthographic box looking along the light, `radius` to each
// side of `centre`. The eye stands two radii back and the far plane is four away, so `centre` lies
// about halfway in depth and casters between it and the light still fall inside. With radius 25
// the eye is 50 m back and the box 50 m wide and nearly 100 m deep.
Matrix4x4 ShadowMatrix(const Light& light, Vector3 centre, float radius) {
    Quaternion rot = light.transform()->rotation();
    Vector3 dir = rot * Vector3::forward();
    Vector3 eye = centre - dir * (radius * 2.0f);
    // The inverse of the light's placement has z forward; the scale flips it, as OpenGL views look
    // down -z.
    Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(eye, rot, Vector3::one()).inverse();
    return Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.05f, radius * 4.0f) * view;
}

}  // namespace

// `lit` is filled by Lit as variants turn up, one slot for each combination of bits. `litFailed`
// remembers those that did not build, so they are not compiled again.
struct GlRenderer::Programs {
    Program depth, sky, flat;
    GLint depthMVP = -1, skyInvViewProj = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skyFog = -1,
          skyFogColor = -1, skySunDir = -1, skySunSize = -1, skySunColor = -1, skyCloudShift = -1,
          skyCloudCover = -1, skyCloudColor = -1, flatScreen = -1, flatTex = -1;
    std::array<std::unique_ptr<LitProgram>, lit_variant::kCount> lit;
    std::array<bool, lit_variant::kCount> litFailed{};
};

GlRenderer::GlRenderer() = default;

// Clearing the maps runs the GpuMesh and GpuTexture destructors. Program has none, so each program
// is deleted by hand; the id 0 of a failed build is ignored by GL.
GlRenderer::~GlRenderer() {
    meshes_.clear();
    textures_.clear();
    if (programs_) {
        for (auto& l : programs_->lit)
            if (l) glDeleteProgram(l->program.id);
        glDeleteProgram(programs_->depth.id);
        glDeleteProgram(programs_->sky.id);
        glDeleteProgram(programs_->flat.id);
    }
    DeleteMultisampleTarget();
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &clouds_);
    glDeleteTextures(1, &shadowTex_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &skyIndices_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(kBuffers2D, vao2d_);
    glDeleteBuffers(kBuffers2D, vbo2d_);
    glDeleteSamplers(1, &samplerLinear_);
    glDeleteSamplers(1, &samplerNearest_);
}

// Returns false at the first program or framebuffer that cannot be made and leaves what follows
// unmade, so a renderer whose Init failed must not draw. The shadow map's filters, the attribute
// layouts and the samplers set here are not set again later.
bool GlRenderer::Init() {
    programs_ = std::make_unique<Programs>();
    if (!programs_->depth.Build(gl_shaders::kDepthVertex, gl_shaders::kDepthFragment, "depth") ||
        !programs_->sky.Build(gl_shaders::kSkyVertex, gl_shaders::kSkyFragment, "sky") ||
        !programs_->flat.Build(gl_shaders::k2DVertex, gl_shaders::k2DFragment, "2d"))
        return false;
    // The variant every default material uses, so a broken shader shows at start.
    if (!Lit(lit_variant::kLit | lit_variant::kShadowSoft | lit_variant::kFog)) return false;
    Programs& p = *programs_;
    p.depthMVP = p.depth["uLightMVP"];
    p.skyInvViewProj = p.sky["uInvViewProj"];
    p.skyTop = p.sky["uTop"];
    p.skyHorizon = p.sky["uHorizon"];
    p.skyBottom = p.sky["uBottom"];
    p.skyFog = p.sky["uFog"];
    p.skyFogColor = p.sky["uFogColor"];
    p.skySunDir = p.sky["uSunDir"];
    p.skySunSize = p.sky["uSunSize"];
    p.skySunColor = p.sky["uSunColor"];
    p.skyCloudShift = p.sky["uCloudShift"];
    p.skyCloudCover = p.sky["uCloudCover"];
    p.skyCloudColor = p.sky["uCloudColor"];
    glUseProgram(p.sky.id);
    glUniform1i(p.sky["uClouds"], 0);
    glUseProgram(0);
    {
        // The cloud layer: soft noise that tiles, made once.
        TexturePattern clouds;
        clouds.kind = PatternKind::Noise;
        clouds.size = 256;
        clouds.scale = 4;
        clouds.seed = 17;
        auto pixels = procedural::CloudLayer(clouds);
        glGenTextures(1, &clouds_);
        glBindTexture(GL_TEXTURE_2D, clouds_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, clouds.size, clouds.size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    p.flatScreen = p.flat["uScreen"];
    p.flatTex = p.flat["uTex"];

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Filters, border and compare mode belong to the texture object and outlast a change of size,
    // so SizeShadowMap only has to give it storage.
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map is depth 1: lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);

    // With comparing on, a shadow sampler returns the result of a test and not the depth: 1 where
    // the reference is at or before the stored depth. The border's 1 therefore passes, and linear
    // filtering blends the results of neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    if (!SizeShadowMap(RenderQuality::params().shadowMapSize)) return false;

    glGenVertexArrays(1, &emptyVao_);
    // The sky's grid as indices of its corners, so each corner's colour is worked out once
    // and not once for each of the six triangles around it.
    {
        constexpr int kC = gl_shaders::kSkyColumns, kR = gl_shaders::kSkyRows;
        std::vector<std::uint32_t> idx;
        idx.reserve(static_cast<std::size_t>(kC * kR * 6));
        for (int r = 0; r < kR; ++r)
            for (int c = 0; c < kC; ++c) {
                // Corners are numbered row by row, kC + 1 to a row. The first cell's two triangles
                // are 0, 1, kC + 2 and 0, kC + 2, kC + 1.
                auto at = [](int cc, int rr) { return static_cast<std::uint32_t>(rr * (kC + 1) + cc); };
                for (std::uint32_t i : {at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r), at(c + 1, r + 1), at(c, r + 1)})
                    idx.push_back(i);
            }
        glGenVertexArrays(1, &skyVao_);
        glGenBuffers(1, &skyIndices_);
        // The index buffer binding is recorded in the vertex array bound at the time, so the array
        // is bound first. It has no attributes: the vertex number is all that tells the sky's
        // corners apart.
        glBindVertexArray(skyVao_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(kBuffers2D, vao2d_);
    glGenBuffers(kBuffers2D, vbo2d_);
    // glVertexAttribPointer ties the buffer bound at that moment to the vertex array, so each
    // array keeps pointing to its own buffer and Draw2D only has to refill that buffer.
    for (std::size_t i = 0; i < kBuffers2D; ++i) {
        glBindVertexArray(vao2d_[i]);
        glBindBuffer(GL_ARRAY_BUFFER, vbo2d_[i]);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                              reinterpret_cast<void*>(offsetof(Vertex2D, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                              reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
        glEnableVertexAttribArray(2);
        // GL_TRUE scales the four colour bytes to 0..1: 51 arrives as 0.2.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                              reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    }
    glBindVertexArray(0);
    glGenSamplers(1, &samplerLinear_);
    glGenSamplers(1, &samplerNearest_);
    // A sampler bound to a unit overrides the filter and wrap of the texture there, so 2D draws
    // clamp and use no mip levels even on a texture marked as tiled.
    for (GLuint sampler : {samplerLinear_, samplerNearest_}) {
        GLint filter = sampler == samplerLinear_ ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return true;
}

// The variant's program, built at its first use, or null if it does not build. The first draw with
// a new set of bits therefore pays for a compile in the middle of a frame.
GlRenderer::LitProgram* GlRenderer::Lit(std::uint32_t variant) {
    variant %= lit_variant::kCount;
    auto& slot = programs_->lit[variant];
    if (!slot && !programs_->litFailed[variant]) {
        auto made = std::make_unique<LitProgram>();
        if (made->Build(variant))
            slot = std::move(made);
        else
            programs_->litFailed[variant] = true;  // logged once
    }
    return slot.get();
}

// The mesh's GPU copy, refreshed only when its version has changed, so edited mesh data shows once
// the version moves. Null for no mesh or no indices, which callers skip. An upload leaves vertex
// array 0 and the mesh's own GL_ARRAY_BUFFER bound, so callers bind theirs after this call.
GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto& slot = meshes_[mesh->id()];
    if (slot && slot->version == mesh->version()) return slot.get();
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
    }
    slot->source = mesh;
    slot->version = mesh->version();
    std::vector<float> data;
    data.reserve(mesh->positions.size() * 8);
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        // Normals and texture coordinates may be fewer than positions; the gaps are filled with up
        // and (0, 0), so each vertex has the same eight floats.
        Vector3 p = mesh->positions[i], n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
        Vector2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vector2{};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    slot->count = static_cast<GLsizei>(mesh->indices.size());
    return slot.get();
}

// The GL texture for a handle, uploaded when Canvas2D holds another version. Handle 0 and
// destroyed textures give the white texel, which leaves a colour multiplied with it unchanged. A
// change of one glyph uploads the whole image again. It binds on the active unit, and only when it
// uploads, so callers select the unit first and bind the result themselves.
GLuint GlRenderer::TextureFor(TextureHandle handle) {
    if (!handle) return white_;
    std::uint64_t version = Canvas2D::TextureVersion(handle);
    if (!version) return white_;
    auto& slot = textures_[handle];
    if (slot && slot->version == version) return slot->id;
    int w = 0, h = 0;
    Canvas2D::TextureSize(handle, w, h);
    const auto* pixels = Canvas2D::PixelsOf(handle);
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
    }
    glBindTexture(GL_TEXTURE_2D, slot->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
    const bool tiled = Canvas2D::Tiled(handle);
    const GLint wrap = tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (tiled) {
        // Surfaces seen at a slant far off: mip levels keep them from sparkling. The nearest
        // level (not a blend of two) halves the software rasteriser's texture cost.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        // GL's default minifying filter wants mip levels, and without them the texture would be
        // incomplete, so it has to be replaced.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    slot->version = version;
    return slot->id;
}

// Gives the shadow map new storage and attaches it. The old depths are gone, so `shadowValid_` is
// cleared until ShadowPass has drawn again. Framebuffer 0 is bound afterwards.
bool GlRenderer::SizeShadowMap(int size) {
    shadowSize_ = size;
    shadowValid_ = false;
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // 16 bits: over the light box's depth (four times the shadow radius) steps of millimetres,
    // and half the memory traffic of 24 for the software rasteriser.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
        Log::Error("Render: the shadow map framebuffer of " + std::to_string(size) +
                   " texels is incomplete");
    return complete;
}

// The buffer to draw a multisampled frame into, or 0 for drawing straight into the target. It is
// kept while size and asked sample count stay the same. After one failure `msaaRefused_` stops
// further tries and repeated warnings. Building one leaves framebuffer 0 bound, so RenderFrame
// binds its target after this call.
unsigned GlRenderer::MultisampleTarget(int width, int height, int samples) {
    if (samples <= 0 || msaaRefused_) return 0;
    if (msaaFbo_ && msaaWidth_ == width && msaaHeight_ == height && msaaSamples_ == samples)
        return msaaFbo_;
    DeleteMultisampleTarget();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // More samples than GL_MAX_SAMPLES is an error: asked for 8 where the driver stops at 4, the
    // buffer gets 4.
    const int granted = std::min(samples, static_cast<int>(most));
    if (granted <= 1) {
        msaaRefused_ = true;
        Log::Warning("Render: the driver draws no multisampled frames; edges stay as they are");
        return 0;
    }
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, granted, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, granted, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              msaaDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        DeleteMultisampleTarget();
        msaaRefused_ = true;
        Log::Warning("Render: the multisampled framebuffer is incomplete; edges stay as they are");
        return 0;
    }
    msaaWidth_ = width;
    msaaHeight_ = height;
    msaaSamples_ = samples;  // as asked, not as granted: the quality asks the same every frame
    return msaaFbo_;
}

// Zeroing the names and the size makes the next MultisampleTarget build anew, and a second call
// here does nothing.
void GlRenderer::DeleteMultisampleTarget() {
    if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
    if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
    if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
    msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    msaaWidth_ = msaaHeight_ = msaaSamples_ = 0;
}

// Erases meshes nobody owns any more and textures Canvas2D has dropped; their destructors free the
// GL objects. RenderFrame runs it before any pass holds a GpuMesh pointer.
void GlRenderer::CollectGarbage() {
    std::erase_if(meshes_, [](const auto& kv) { return kv.second->source.expired(); });
    std::erase_if(textures_, [](const auto& kv) { return Canvas2D::TextureVersion(kv.first) == 0; });
}

// Draws the depth of the shadow casters as the main light sees them, for a box in front of the
// main camera. Each early return leaves `shadowValid_` false, which makes DrawCamera go without
// shadows. The one map serves all cameras of the frame.
void GlRenderer::ShadowPass(const std::vector<MeshRenderer*>& casters) {
    shadowValid_ = false;

    Light* light = Light::main();
    Camera* cam = Camera::main();
    if (!light || light->shadows == LightShadows::None || !cam) return;
    // The box is centred one radius ahead of the camera, so along its view it reaches from the
    // camera to shadowDistance: 50 m gives radius 25 and a centre 25 m ahead. The radius does not
    // go below 1.
    float radius = std::max(1.0f, light->shadowDistance * 0.5f);
    Vector3 centre = cam->transform()->position() + cam->transform()->forward() * radius;
    // Whole texels, so the shadow does not shimmer as the camera moves.
    Quaternion rot = light->transform()->rotation();
    // Rounded in the light's own axes, where the map's texels lie along x and y. With radius 25
    // and 2048 texels a texel is 0.0244 m, so x = 10.03 becomes 410 texels, 10.0098. z runs along
    // the light and needs no rounding.
    Vector3 local = Quaternion::Inverse(rot) * centre;
    float texel = 2.0f * radius / static_cast<float>(shadowSize_);
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rot * local;
    Matrix4x4 lightVP = ShadowMatrix(*light, centre, radius);
    lightVP_ = lightVP;
    list_.BuildCasters(lightVP, casters, shadowSize_);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the depth mask and the scissor, so both are set first, or old depths could
    // stay in the map.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Faces turned away from the light are left out: a closed mesh's faces towards the light
    // are nearer to it everywhere, so the map holds the same depths for half the fill.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, more on slanted faces, so that a lit
    // surface does not shadow itself.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(programs_->depth.id);
    for (const DrawItem& it : list_.casters) {
        GpuMesh* g = Upload(*it.mesh);
        if (!g) continue;
        SetMat4(programs_->depthMVP, lightVP * it.model);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += g->count / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowValid_ = true;
}

void GlRenderer::RenderFrame(unsigned target, int width, int height) {
    stats_ = {};
    if (++frame_ % 120 == 0) CollectGarbage();
    const RenderQualityParams& quality = RenderQuality::params();
    if (quality.shadowMapSize != shadowSize_) SizeShadowMap(quality.shadowMapSize);
    const auto& renderers = MeshRenderer::all();
    ShadowPass(renderers);

    // Multisampled: drawn into a buffer of several samples a pixel, resolved into the target.
    const unsigned msaa = MultisampleTarget(width, height, quality.msaaSamples);
    if (msaa == 0 && msaaFbo_) DeleteMultisampleTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, msaa ? msaa : target);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    Camera::RenderOrder(cameras_);
    // A first camera that paints its whole rectangle (the sky, or its own colour) over the
    // whole target leaves nothing of a colour clear to see: only depth is cleared then.
    bool covered = false;
    if (!cameras_.empty()) {
        const Camera& first = *cameras_.front();
        Rect r = first.pixelRect();
        covered = first.renderType != CameraRenderType::Overlay &&
                  (first.clearFlags == CameraClearFlags::Skybox || first.clearFlags == CameraClearFlags::SolidColor) &&
                  r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(width) &&
                  r.y + r.height >= static_cast<float>(height);
    }
    glClearColor(0, 0, 0, 1);
    glClear((covered ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // From here until something writes depth, the whole buffer holds the far value; DrawCamera
    // uses this to skip clears.
    depthClean_ = true;

    // These are pointers into Canvas2D's vector: a Submit or NextBatch while the frame is drawn
    // could leave them dangling.
    screenBatches_.clear();
    for (const auto& b : Canvas2D::batches())
        if (!b.camera) screenBatches_.push_back(&b);

    // A camera's own batches follow its 3D pass at once, so overlay cameras drawn later cover
    // them. Batches bound to a camera that is not in the order are not drawn.
    for (Camera* cam : cameras_) {
        DrawCamera(*cam, width, height, cam->renderType == CameraRenderType::Overlay);
        ++stats_.cameras;
        cameraBatches_.clear();
        for (const auto& b : Canvas2D::batches())
            if (b.camera == cam) cameraBatches_.push_back(&b);
        if (!cameraBatches_.empty()) {
            Rect r = cam->pixelRect();
            Draw2D(cameraBatches_, width, height, &r);
        }
    }
    if (!screenBatches_.empty()) Draw2D(screenBatches_, width, height, nullptr);
    if (msaa) {
        // Resolves the samples of each pixel into the target. Such a blit must not scale, and it
        // obeys the scissor, which DrawCamera and Draw2D have turned off again by now.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

// Draws what one camera sees into its rectangle: opaque, instanced, sky, then transparent. The
// scissor holds the clears to the rectangle, which a viewport alone would not do. Afterwards
// scissor and culling are off and depth writing is on again.
void GlRenderer::DrawCamera(Camera& cam, int width, int height, bool overlay) {
    Rect r = cam.pixelRect();
    auto x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
    auto w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const RenderSettings& rs = RenderSettings::current();
    Matrix4x4 view = cam.worldToCameraMatrix();
    Matrix4x4 viewProj = cam.projectionMatrix() * view;
    CameraClearFlags flags = cam.clearFlags;
    // An overlay draws over its base camera's picture, so a colour clear is turned into a depth
    // clear.
    if (overlay && (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor))
        flags = CameraClearFlags::Depth;
    // Depth is cleared together with stencil (which nothing uses): a depth-only clear of a
    // packed depth-stencil buffer keeps the stencil bits, a read-modify-write of every pixel in
    // the software rasteriser instead of a fill. It is also put off until something draws with
    // depth, and skipped while the buffer still holds the frame's first clear: an overlay
    // camera with nothing to draw in 3D costs nothing.
    const bool wholeTarget = x <= 0 && y <= 0 && x + w >= width && y + h >= height;
    bool clearDepth = false;
    switch (flags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::Depth: clearDepth = !depthClean_; break;
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            // The clear reached only this camera's rectangle, so the buffer counts as clean only
            // if that is the whole target.
            depthClean_ = wholeTarget;
            break;
        case CameraClearFlags::Nothing: break;
    }

    Light* light = Light::main();
    // The enum's number is passed on as DrawList's mode, so its order has to stay none, hard,
    // soft. Without a valid map the mode is 0 and no variant with shadows is chosen.
    int shadowMode = shadowValid_ && light ? static_cast<int>(light->shadows) : 0;
    SpotLight* spot = SpotLight::main();
    list_.spot.on = spot != nullptr;
    if (spot) {
        list_.spot.position = spot->transform()->position();
        list_.spot.range = spot->range;
    }
    list_.Build(cam, MeshRenderer::all(), shadowMode, rs.fog, rs.fogEnd, rs.fogStart, shadowMode ? &lightVP_ : nullptr);

    // A new stamp makes the per-camera values stored in each variant count as old.
    ++cameraStamp_;
    Vector3 camPos = cam.transform()->position(), camFwd = cam.transform()->forward();
    Vector3 lightDir = light ? light->transform()->forward() : Vector3{0, -1, 0};
    Color lc = light ? light->color * (light->intensity * rs.lightScale) : Color::black();
    float fogSpan = std::max(rs.fogEnd - rs.fogStart, 0.001f);
    // Per camera pass values, set on a variant when it is first used in the pass.
    auto use = [&](std::uint32_t variant) -> LitProgram* {
        LitProgram* p = Lit(variant);
        if (!p) return nullptr;
        // Needed even if the stamp matches: another variant may have been in use since. Uniforms
        // belong to the program and outlast the switch, so the values below are sent once a pass.
        glUseProgram(p->program.id);
        if (p->cameraStamp == cameraStamp_) return p;
        p->cameraStamp = cameraStamp_;
        SetMat4(p->viewProj, viewProj);
        glUniform3f(p->lightDir, lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(p->lightDirF, lightDir.x, lightDir.y, lightDir.z);
        SetColor3(p->lightColor, lc);
        SetColor3(p->ambient, rs.ambient);
        glUniform1f(p->shadowStrength, light ? light->shadowStrength : 0.0f);
        glUniform1f(p->shadowBias, light ? light->shadowBias : 0.0f);
        glUniform2f(p->shadowTexel, 1.0f / static_cast<float>(shadowSize_), 1.0f / static_cast<float>(shadowSize_));
        SetMat4(p->lightVP, lightVP_);
        glUniform3f(p->camPos, camPos.x, camPos.y, camPos.z);
        glUniform3f(p->camForward, camFwd.x, camFwd.y, camFwd.z);
        SetColor3(p->fogColor, rs.fogColor);
        // Start and one over the length: fog from 50 to 250 m gives 50 and 0.005. The floor on
        // fogSpan keeps this finite when both ends are equal.
        glUniform2f(p->fogRange, rs.fogStart, 1.0f / fogSpan);
        if (spot && p->spotPos >= 0) {
            const Vector3 sp = spot->transform()->position(), sd = spot->transform()->forward();
            // Cosines can be compared with a dot product directly; a wider angle has the smaller
            // one. With angle 30 and innerAngle 20, outer is 0.866, inner 0.940 and the second
            // value of the cone about 13.6. Holding innerAngle to at most angle keeps inner from
            // falling below outer, and the 0.001 avoids a division by zero when they are equal.
            const float outer = std::cos(spot->angle * 0.0174533f),
                        inner = std::cos(std::min(spot->innerAngle, spot->angle) * 0.0174533f);
            glUniform3f(p->spotPos, sp.x, sp.y, sp.z);
            glUniform3f(p->spotDir, sd.x, sd.y, sd.z);
            glUniform3f(p->spotCone, outer, 1.0f / std::max(inner - outer, 0.001f), 1.0f / (spot->range * spot->range));
            SetColor3(p->spotColor, spot->color * spot->intensity);
        }
        return p;
    };
    // The shadow map goes on unit 1, where LitProgram::Build pointed uShadow. Unit 0 must be
    // active again afterwards, because TextureFor and setMaterial bind on the active unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    // LEQUAL and not LESS: the sky lies on the far plane, at the very depth the clear wrote, and
    // would fail a strict test.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our world is left-handed (x right, y up, z forward): outward faces wind clockwise.
    glFrontFace(GL_CW);
    // A draw's material: its colours, texture scale and shine, and its texture when it has one
    // (bound only when it differs from the one bound last).
    auto setMaterial = [&](const LitProgram& p, const DrawItem& it, GLuint& boundTexture) {
        const Color c = it.material->color;
        glUniform4f(p.color, c.r, c.g, c.b, c.a);
        SetColor3(p.emissive, it.material->emissive);
        if (p.uvWorld >= 0) glUniform1f(p.uvWorld, it.material->uvScale);
        if (p.shininess >= 0) glUniform1f(p.shininess, it.material->shininess);
        if (it.variant & lit_variant::kTextured) {
            GLuint tex = TextureFor(it.texture);
            if (tex != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = tex);
        }
    };
    // See-through draws blend by their alpha, or add their colour (light: a glow, a pool of a
    // lamp's light), which fades to nothing in the fog rather than to the fog's colour.
    bool additive = false;
    auto drawList = [&](const std::vector<DrawItem>& items) {
        LitProgram* p = nullptr;
        std::uint32_t current = ~0u;
        GLuint boundTexture = 0;
        for (const DrawItem& it : items) {
            GpuMesh* g = Upload(*it.mesh);
            if (!g) continue;
            const bool adds = it.material->transparent() && it.material->additive;
            if (adds != additive) {
                additive = adds;
                // Adding takes the source colour in full and keeps the target's alpha; the other
                // mode is the usual blend by alpha.
                if (adds)
                    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                p = nullptr;  // the fog's colour to set again
            }
            if (it.variant != current || !p) {
                current = it.variant;
                p = use(it.variant);
                // TextureFor returns no 0, so the next textured draw binds its texture whatever
                // was bound before.
                boundTexture = 0;
                // use() sets the fog colour only once a pass, so a program met again after a
                // change of blending would keep the other colour; for transparent items it is set
                // at every switch.
                if (p && it.material->transparent()) SetColor3(p->fogColor, additive ? Color::black() : rs.fogColor);
            }
            if (!p) continue;
            SetMat4(p->model, it.model);
            glUniformMatrix3fv(p->normalMat, 1, GL_FALSE, it.normalMatrix);
            setMaterial(*p, it, boundTexture);
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
            stats_.triangles += g->count / 3;
        }
    };
    const bool sky = flags == CameraClearFlags::Skybox;
    if (clearDepth && (sky || !list_.opaque.empty() || !list_.transparent.empty())) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        depthClean_ = wholeTarget;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawList(list_.opaque);
    if (!list_.batches.empty()) {
        // Every batch's matrices in one upload, then one instanced draw a batch.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list_.instances.size() * sizeof(float)),
                     list_.instances.data(), GL_STREAM_DRAW);
        // 25 floats an instance, 100 bytes: the model matrix in the first 64, the normal matrix in
        // the remaining 36.
        const GLsizei stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
        GLuint boundTexture = 0;
        std::uint32_t current = ~0u;
        LitProgram* p = nullptr;
        for (const DrawItem& it : list_.batches) {
            GpuMesh* g = Upload(*it.mesh);
            if (!g) continue;
            if (it.variant != current || !p) {
                current = it.variant;
                p = use(it.variant);
                boundTexture = 0;
            }
            if (!p) continue;
            setMaterial(*p, it, boundTexture);
            glBindVertexArray(g->vao);
            // Bound again for each batch, because Upload may have bound the mesh's buffer and the
            // pointers below take whichever is bound.
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            // The byte where this batch's matrices begin: instanceFirst 2 gives 2 * 25 * 4 = 200.
            // It goes into the pointers because glDrawElementsInstanced takes no first instance.
            const std::size_t base = static_cast<std::size_t>(it.instanceFirst) * kInstanceFloats * sizeof(float);
            for (GLuint col = 0; col < 4; ++col) {
                // A matrix takes one attribute location a column: 3 to 6 for the model, 7 to 9 for
                // the normal matrix, after the mesh's own 0 to 2. Divisor 1 moves on once an
                // instance instead of once a vertex.
                glEnableVertexAttribArray(3 + col);
                glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + col * 4 * sizeof(float)));
                glVertexAttribDivisor(3 + col, 1);
            }
            for (GLuint col = 0; col < 3; ++col) {
                glEnableVertexAttribArray(7 + col);
                glVertexAttribPointer(7 + col, 3, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + (16 + col * 3) * sizeof(float)));
                glVertexAttribDivisor(7 + col, 1);
            }
            glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(it.instanceCount));
            ++stats_.drawCalls;
            stats_.triangles += g->count / 3 * static_cast<int>(it.instanceCount);
        }
    }
    if (sky) {
        // After the opaque, at the far plane, tested against their depth without writing it:
        // where the land, the hills and the rest cover it no sky pixel is filled.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        Programs& pr = *programs_;
        glUseProgram(pr.sky.id);
        SetMat4(pr.skyInvViewProj, viewProj.inverse());
        SetColor3(pr.skyTop, rs.skyTop);
        SetColor3(pr.skyHorizon, rs.skyHorizon);
        SetColor3(pr.skyBottom, rs.skyBottom);
        glUniform1i(pr.skyFog, rs.fog ? 1 : 0);
        SetColor3(pr.skyFogColor, rs.fogColor);
        // Towards the sun, so against the light's direction; straight up when there is no light.
        Vector3 sun = light ? -light->transform()->forward() : Vector3{0, 1, 0};
        glUniform3f(pr.skySunDir, sun.x, sun.y, sun.z);
        glUniform1f(pr.skySunSize, rs.sunSize * 0.0174533f);
        SetColor3(pr.skySunColor, rs.sunColor);
        glUniform1f(pr.skyCloudCover, rs.clouds);
        SetColor3(pr.skyCloudColor, rs.cloudColor);
        // The clouds drift with real time, slowly.
        float drift = static_cast<float>(frame_ % 100000) * 0.00002f;
        glUniform2f(pr.skyCloudShift, drift, drift * 0.3f);
        glBindTexture(GL_TEXTURE_2D, clouds_);
        glBindVertexArray(skyVao_);
        // As many indices as Init wrote: six for each cell of the grid.
        glDrawElements(GL_TRIANGLES, gl_shaders::kSkyColumns * gl_shaders::kSkyRows * 6, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }
    // Only these two lists write depth. The sky and the transparent items draw with the mask off,
    // so a pass with nothing else leaves the buffer as clean as it was.
    if (!list_.opaque.empty() || !list_.batches.empty()) depthClean_ = false;
    if (!list_.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are tested against the opaque depth but write none, or one could hide
        // another drawn after it.
        glDepthMask(GL_FALSE);
        drawList(list_.transparent);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

// Draws 2D batches in ascending sort order with few draw calls. `clip` must point to the camera's
// Rect in pixels, or be null for the whole target. The member vectors keep their storage between
// calls, and `input` itself is not reordered.
void GlRenderer::Draw2D(const std::vector<const DrawBatch2D*>& input, int width, int height, const void* clip) {
    // Stable by sort order without the temporary buffer std::stable_sort allocates.
    std::vector<const DrawBatch2D*>& batches = sorted2d_;
    batches.assign(input.begin(), input.end());
    // Insertion sort: a batch moves ahead only of strictly greater orders, so equal ones stay in
    // submit order. Orders 5, 0, 5 become 0, 5, 5 with the two fives as they came. It is quick for
    // short or nearly sorted input and quadratic at worst.
    for (std::size_t i = 1; i < batches.size(); ++i)
        for (std::size_t j = i; j > 0 && batches[j]->sortOrder < batches[j - 1]->sortOrder; --j)
            std::swap(batches[j], batches[j - 1]);
    // Every batch's vertices in one upload, and batches in a row with the same texture, filter
    // and clipping drawn as one: the driver's cost is per draw and per upload.
    vertices2d_.clear();
    runs2d_.clear();
    const Rect* camRect = static_cast<const Rect*>(clip);
    for (const DrawBatch2D* b : batches) {
        if (b->vertices.empty()) continue;
        int x0 = 0, y0 = 0, x1 = width, y1 = height;
        if (camRect) {
            x0 = static_cast<int>(camRect->x);
            y0 = static_cast<int>(camRect->y);
            x1 = static_cast<int>(camRect->x + camRect->width);
            y1 = static_cast<int>(camRect->y + camRect->height);
        }
        if (b->scissor) {
            // Cuts the scissor to the rectangle above: a camera from x 100 to 500 and a scissor at
            // 50, 100 wide, leave 100 to 150.
            x0 = std::max(x0, b->scissor->x);
            y0 = std::max(y0, b->scissor->y);
            x1 = std::min(x1, b->scissor->x + b->scissor->width);
            y1 = std::min(y1, b->scissor->y + b->scissor->height);
        }
        // Dropped before its vertices are added, so the runs kept lie next to each other in the
        // buffer.
        if (x1 <= x0 || y1 <= y0) continue;
        Run2D run{static_cast<GLint>(vertices2d_.size()), static_cast<GLsizei>(b->vertices.size()), b->texture,
                  b->linearFilter, {x0, y0, x1 - x0, y1 - y0}};
        vertices2d_.insert(vertices2d_.end(), b->vertices.begin(), b->vertices.end());
        if (!runs2d_.empty()) {
            Run2D& last = runs2d_.back();
            if (last.texture == run.texture && last.linear == run.linear && last.clip == run.clip) {
                // The new vertices directly follow the last run's, so a longer count takes them
                // in: 6 and 12 become one draw of 18. This is why batches must hold whole
                // triangles; a spare vertex would shift those merged after it.
                last.count += run.count;
                continue;
            }
        }
        runs2d_.push_back(run);
    }
    if (runs2d_.empty()) return;
    // A buffer of its own for each of the last few uploads, so none waits for a queued frame.
    const std::size_t slot = upload2d_++ % kBuffers2D;
    glBindVertexArray(vao2d_[slot]);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2d_[slot]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices2d_.size() * sizeof(Vertex2D)), vertices2d_.data(),
                 GL_STREAM_DRAW);

    // Vertices are in pixels of the whole screen, so the viewport is the full target even for a
    // camera's batches; the scissor does the clipping.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(programs_->flat.id);
    glUniform2f(programs_->flatScreen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(programs_->flatTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_SCISSOR_TEST);
    // Starting values no run has, so the first run sets scissor, texture and sampler.
    RectInt scissor{-1, -1, -1, -1};
    GLuint texture = ~0u;
    int filter = -1;
    for (const Run2D& r : runs2d_) {
        if (r.clip != scissor) {
            scissor = r.clip;
            glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
        }
        GLuint tex = TextureFor(r.texture);
        if (tex != texture) glBindTexture(GL_TEXTURE_2D, texture = tex);
        // Sampler objects instead of texture parameters: changing those would make the driver
        // validate the texture again on the next draw.
        if (static_cast<int>(r.linear) != filter) {
            filter = r.linear ? 1 : 0;
            glBindSampler(0, r.linear ? samplerLinear_ : samplerNearest_);
        }
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(r.count / 3);
    }
    // A sampler left on unit 0 would override the filter and wrap of the textures the next 3D pass
    // binds there.
    glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
