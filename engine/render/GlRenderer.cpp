#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {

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

namespace {

GLuint Compile(GLenum kind, const char* source, const char* label) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Render: shader ") + label + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    GLint operator[](const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint l = glGetUniformLocation(id, name);
        locations.emplace(name, l);
        return l;
    }
    bool Build(const char* vs, const char* fs, const char* label) {
        GLuint v = Compile(GL_VERTEX_SHADER, vs, label), f = Compile(GL_FRAGMENT_SHADER, fs, label);
        if (!v || !f) return false;
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            Log::Error(std::string("Render: program ") + label + " does not link: " + log);
            return false;
        }
        return true;
    }
};

void SetMat4(GLint loc, const Matrix4x4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, m.m.data()); }
void SetColor3(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }

// The rotation and scale part of a matrix, inverted and transposed, for normals.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    Matrix4x4 inv = model.inverse();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv(c, r);  // transpose
}

Matrix4x4 ShadowMatrix(const Light& light, Vector3 centre, float radius) {
    Quaternion rot = light.transform()->rotation();
    Vector3 dir = rot * Vector3::forward();
    Vector3 eye = centre - dir * (radius * 2.0f);
    Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(eye, rot, Vector3::one()).inverse();
    return Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.05f, radius * 4.0f) * view;
}

}  // namespace

struct GlRenderer::Programs {
    Program lit, depth, sky, flat;
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    meshes_.clear();
    textures_.clear();
    if (programs_) {
        glDeleteProgram(programs_->lit.id);
        glDeleteProgram(programs_->depth.id);
        glDeleteProgram(programs_->sky.id);
        glDeleteProgram(programs_->flat.id);
    }
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &shadowTex_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &vao2d_);
    glDeleteBuffers(1, &vbo2d_);
}

bool GlRenderer::Init(int shadowMapSize) {
    programs_ = std::make_unique<Programs>();
    if (!programs_->lit.Build(gl_shaders::kLitVertex, gl_shaders::kLitFragment, "lit") ||
        !programs_->depth.Build(gl_shaders::kDepthVertex, gl_shaders::kDepthFragment, "depth") ||
        !programs_->sky.Build(gl_shaders::kSkyVertex, gl_shaders::kSkyFragment, "sky") ||
        !programs_->flat.Build(gl_shaders::k2DVertex, gl_shaders::k2DFragment, "2d"))
        return false;

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    shadowSize_ = shadowMapSize;
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render: the shadow map framebuffer is incomplete");
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &vao2d_);
    glGenBuffers(1, &vbo2d_);
    glBindVertexArray(vao2d_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2d_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
    return true;
}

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    slot->version = version;
    return slot->id;
}

void GlRenderer::CollectGarbage() {
    std::erase_if(meshes_, [](const auto& kv) { return kv.second->source.expired(); });
    std::erase_if(textures_, [](const auto& kv) { return Canvas2D::TextureVersion(kv.first) == 0; });
}

void GlRenderer::ShadowPass(const std::vector<MeshRenderer*>& casters) {
    shadowValid_ = false;
    Light* light = Light::main();
    Camera* cam = Camera::main();
    if (!light || light->shadows == LightShadows::None || !cam) return;
    float radius = std::max(1.0f, light->shadowDistance * 0.5f);
    Vector3 centre = cam->transform()->position() + cam->transform()->forward() * radius;
    // Whole texels, so the shadow does not shimmer as the camera moves.
    Quaternion rot = light->transform()->rotation();
    Vector3 local = Quaternion::Inverse(rot) * centre;
    float texel = 2.0f * radius / static_cast<float>(shadowSize_);
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rot * local;
    Matrix4x4 lightVP = ShadowMatrix(*light, centre, radius);
    std::copy(lightVP.m.begin(), lightVP.m.end(), lightVP_);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    Program& p = programs_->depth;
    glUseProgram(p.id);
    for (MeshRenderer* r : casters) {
        if (!r->castShadows || r->sharedMaterial()->transparent()) continue;
        GpuMesh* g = Upload(r->sharedMesh());
        if (!g) continue;
        SetMat4(p["uLightMVP"], lightVP * r->transform()->localToWorldMatrix());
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
    const auto& renderers = MeshRenderer::all();
    ShadowPass(renderers);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<const DrawBatch2D*> screenBatches;
    for (const auto& b : Canvas2D::batches())
        if (!b.camera) screenBatches.push_back(&b);

    for (Camera* cam : Camera::RenderOrder()) {
        DrawCamera(*cam, width, height, cam->renderType == CameraRenderType::Overlay);
        ++stats_.cameras;
        std::vector<const DrawBatch2D*> mine;
        for (const auto& b : Canvas2D::batches())
            if (b.camera == cam) mine.push_back(&b);
        if (!mine.empty()) {
            Rect r = cam->pixelRect();
            Draw2D(mine, width, height, &r);
        }
    }
    if (!screenBatches.empty()) Draw2D(screenBatches, width, height, nullptr);
    glBindVertexArray(0);
    glUseProgram(0);
}

void GlRenderer::DrawCamera(Camera& cam, int width, int height, bool overlay) {
    Rect r = cam.pixelRect();
    auto x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
    auto w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
    if (w <= 0 || h <= 0) return;
    (void)width;
    (void)height;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const RenderSettings& rs = RenderSettings::current();
    Matrix4x4 view = cam.worldToCameraMatrix();
    Matrix4x4 viewProj = cam.projectionMatrix() * view;
    CameraClearFlags flags = cam.clearFlags;
    if (overlay && (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor))
        flags = CameraClearFlags::Depth;
    switch (flags) {
        case CameraClearFlags::Skybox: {
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_BLEND);
            Program& sky = programs_->sky;
            glUseProgram(sky.id);
            SetMat4(sky["uInvViewProj"], viewProj.inverse());
            SetColor3(sky["uTop"], rs.skyTop);
            SetColor3(sky["uHorizon"], rs.skyHorizon);
            SetColor3(sky["uBottom"], rs.skyBottom);
            glUniform1i(sky["uFog"], rs.fog ? 1 : 0);
            SetColor3(sky["uFogColor"], rs.fogColor);
            glBindVertexArray(emptyVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
            glDepthMask(GL_TRUE);
            break;
        }
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    // Which renderers this camera sees, split by queue.
    struct Item {
        MeshRenderer* r;
        Material* m;
        float depth;
    };
    std::vector<Item> opaque, transparent;
    Vector3 camPos = cam.transform()->position(), camFwd = cam.transform()->forward();
    for (MeshRenderer* mr : MeshRenderer::all()) {
        GameObject* go = mr->gameObject();
        if (!cam.cullingMask.Contains(go->layer())) continue;
        Material* m = mr->sharedMaterial();
        float d = Vector3::Dot(mr->transform()->position() - camPos, camFwd);
        (m->transparent() ? transparent : opaque).push_back({mr, m, d});
    }
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    Program& p = programs_->lit;
    glUseProgram(p.id);
    SetMat4(p["uViewProj"], viewProj);
    Light* light = Light::main();
    Vector3 lightDir = light ? light->transform()->forward() : Vector3{0, -1, 0};
    Color lc = light ? light->color * light->intensity : Color::black();
    glUniform3f(p["uLightDir"], lightDir.x, lightDir.y, lightDir.z);
    SetColor3(p["uLightColor"], lc);
    SetColor3(p["uAmbient"], rs.ambient);
    glUniform1f(p["uShadowStrength"], light ? light->shadowStrength : 0.0f);
    glUniform1f(p["uShadowBias"], light ? light->shadowBias : 0.0f);
    glUniform2f(p["uShadowTexel"], 1.0f / static_cast<float>(shadowSize_), 1.0f / static_cast<float>(shadowSize_));
    glUniformMatrix4fv(p["uLightVP"], 1, GL_FALSE, lightVP_);
    glUniform3f(p["uCamPos"], camPos.x, camPos.y, camPos.z);
    glUniform1i(p["uFog"], rs.fog ? 1 : 0);
    SetColor3(p["uFogColor"], rs.fogColor);
    glUniform2f(p["uFogRange"], rs.fogStart, rs.fogEnd);
    glUniform1i(p["uTex"], 0);
    glUniform1i(p["uShadow"], 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);
    int shadowMode = shadowValid_ && light ? static_cast<int>(light->shadows) : 0;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our world is left-handed (x right, y up, z forward): outward faces wind clockwise.
    glFrontFace(GL_CW);
    auto drawList = [&](std::vector<Item>& items) {
        for (Item& it : items) {
            GpuMesh* g = Upload(it.r->sharedMesh());
            if (!g) continue;
            const Matrix4x4& model = it.r->transform()->localToWorldMatrix();
            float nm[9];
            NormalMatrix(model, nm);
            SetMat4(p["uModel"], model);
            glUniformMatrix3fv(p["uNormalMat"], 1, GL_FALSE, nm);
            Color c = it.m->color;
            glUniform4f(p["uColor"], c.r, c.g, c.b, c.a);
            SetColor3(p["uEmissive"], it.m->emissive);
            glUniform1i(p["uLit"], it.m->lit ? 1 : 0);
            glUniform1i(p["uShadowMode"], it.r->receiveShadows ? shadowMode : 0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(it.m->ResolveTexture()));
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
            stats_.triangles += g->count / 3;
        }
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawList(opaque);
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawList(transparent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Draw2D(const std::vector<const DrawBatch2D*>& input, int width, int height, const void* clip) {
    std::vector<const DrawBatch2D*> batches = input;
    std::stable_sort(batches.begin(), batches.end(),
                     [](const DrawBatch2D* a, const DrawBatch2D* b) { return a->sortOrder < b->sortOrder; });
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Program& p = programs_->flat;
    glUseProgram(p.id);
    glUniform2f(p["uScreen"], static_cast<float>(width), static_cast<float>(height));
    glUniform1i(p["uTex"], 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao2d_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2d_);
    const Rect* camRect = static_cast<const Rect*>(clip);
    for (const DrawBatch2D* b : batches) {
        int x0 = 0, y0 = 0, x1 = width, y1 = height;
        if (camRect) {
            x0 = static_cast<int>(camRect->x);
            y0 = static_cast<int>(camRect->y);
            x1 = static_cast<int>(camRect->x + camRect->width);
            y1 = static_cast<int>(camRect->y + camRect->height);
        }
        if (b->scissor) {
            x0 = std::max(x0, b->scissor->x);
            y0 = std::max(y0, b->scissor->y);
            x1 = std::min(x1, b->scissor->x + b->scissor->width);
            y1 = std::min(y1, b->scissor->y + b->scissor->height);
        }
        if (x1 <= x0 || y1 <= y0) continue;
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(b->texture));
        GLint filter = b->linearFilter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b->vertices.size() * sizeof(Vertex2D)), b->vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b->vertices.size()));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(b->vertices.size() / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
