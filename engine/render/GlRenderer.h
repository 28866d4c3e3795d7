#pragma once
// The OpenGL 3.3 drawing of a frame: shadow map, then per camera in RenderOrder the sky or
// clear, opaque renderers, transparent renderers back to front and the camera's 2D batches,
// then the screen's 2D batches. The render quality sets the shadow map's size and whether the
// frame is drawn multisampled (then resolved into the target). Needs a current context;
// knows nothing of windows.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;

struct RenderStats {
    int drawCalls = 0;   // every glDraw* of the frame (shadow pass included)
    int triangles = 0;
    int cameras = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the programs and makes the shadow map; false (logged) on failure.
    bool Init();
    // Draws into the bound framebuffer `target` of width x height pixels.
    void RenderFrame(unsigned target, int width, int height);
    const RenderStats& stats() const { return stats_; }

private:
    struct GpuMesh;
    struct GpuTexture;
    struct Program;
    struct Programs;
    struct LitProgram;
    LitProgram* Lit(std::uint32_t variant);  // the variant, built on first use; null when it fails
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    unsigned TextureFor(TextureHandle handle);
    bool SizeShadowMap(int size);
    // The multisampled framebuffer to draw a frame into, made or remade for this size; 0 when
    // the quality asks for none or the driver cannot make it.
    unsigned MultisampleTarget(int width, int height, int samples);
    void DeleteMultisampleTarget();
    void ShadowPass(const std::vector<MeshRenderer*>& casters);
    void DrawCamera(Camera& camera, int width, int height, bool overlay);
    void Draw2D(const std::vector<const DrawBatch2D*>& batches, int width, int height, const void* clipRect);
    void CollectGarbage();

    std::unique_ptr<Programs> programs_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<TextureHandle, std::unique_ptr<GpuTexture>> textures_;
    unsigned white_ = 0, clouds_ = 0, instanceVbo_ = 0, shadowTex_ = 0, shadowFbo_ = 0, emptyVao_ = 0;
    unsigned skyVao_ = 0, skyIndices_ = 0;
    unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    int msaaWidth_ = 0, msaaHeight_ = 0, msaaSamples_ = 0;
    bool msaaRefused_ = false;  // the driver could not make it: frames go on without
    // 2D: a few vertex buffers used in turn, one upload each per Draw2D.
    static constexpr std::size_t kBuffers2D = 4;
    unsigned vao2d_[kBuffers2D] = {}, vbo2d_[kBuffers2D] = {}, samplerLinear_ = 0, samplerNearest_ = 0;
    std::size_t upload2d_ = 0;
    struct Run2D {  // batches in a row drawn as one
        int first = 0, count = 0;
        TextureHandle texture = 0;
        bool linear = true;
        RectInt clip;
    };
    std::vector<Vertex2D> vertices2d_;
    std::vector<Run2D> runs2d_;
    int shadowSize_ = 0;
    bool shadowValid_ = false;
    bool depthClean_ = false;  // the target's depth holds only a clear of the whole target
    Matrix4x4 lightVP_;  // the light's box of the last shadow pass
    RenderStats stats_;
    std::uint64_t frame_ = 0, cameraStamp_ = 0;
    // Reused every frame so a steady frame allocates nothing.
    DrawList list_;
    std::vector<Camera*> cameras_;
    std::vector<const DrawBatch2D*> screenBatches_, cameraBatches_, sorted2d_;
};

}  // namespace engine
