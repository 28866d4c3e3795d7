#pragma once
// The CPU side of drawing a frame, without OpenGL: which renderers a view sees (their world
// bounds against the view's frustum), in which order (opaque front to back for early depth
// rejection, transparent back to front, equal depths in enabling order), the level of detail
// of round shapes (the coarsest within half a pixel or shadow texel), and the per-draw
// values the shaders take (model and normal matrices, shader variant). Renderers marked as
// detail take part only while the render quality draws detail. Reuses its storage, so a
// steady frame allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;

// Bits of the lit program's variant (see GlShaders.h).
namespace lit_variant {
inline constexpr std::uint32_t kTextured = 1, kLit = 2, kShadowHard = 4, kShadowSoft = 8, kFog = 16, kSpecular = 32, kInstanced = 64, kSpot = 128,
                        kCount = 256;
}

struct DrawItem {
    MeshRenderer* renderer = nullptr;
    const std::shared_ptr<Mesh>* mesh = nullptr;  // the renderer's or a coarser level of it, alive while it is
    Material* material = nullptr;
    Matrix4x4 model;
    float normalMatrix[9] = {};  // inverse transpose of the model's 3x3, column-major
    float depth = 0;             // (m) of the bounds' centre along the view's forward
    std::uint32_t variant = 0;
    std::uint32_t texture = 0;   // the material's resolved texture handle (0: none)
    std::uint32_t order = 0;     // position in the renderer list, for stable ties
    // Instanced batches: this item stands for `instanceCount` renderers of one mesh and
    // material, whose matrices are in DrawList::instances from `instanceFirst` on.
    std::uint32_t instanceFirst = 0, instanceCount = 0;
};

// Per instance: the model matrix (16 floats) then the normal matrix (9), column-major.
inline constexpr std::size_t kInstanceFloats = 25;

class DrawList {
public:
    std::vector<DrawItem> opaque, transparent;
    // Opaque instanced renderers grouped by variant, material and mesh (each item a batch),
    // drawn after `opaque`; their matrices, kInstanceFloats per instance.
    std::vector<DrawItem> batches;
    std::vector<float> instances;
    std::vector<DrawItem> casters;  // shadow casters inside the light's box (model matrix only)
    int culled = 0;                 // renderers outside the view in the last Build
    // The spot light's reach, set before Build: lit renderers whose bounds come within `range`
    // of `position` take the spot light's variant, the rest run without it.
    struct SpotReach {
        bool on = false;
        Vector3 position;
        float range = 0;
    } spot;

    // shadowMode: 0 none, 1 hard, 2 soft (for renderers that receive shadows). With fog on,
    // renderers wholly deeper along the view than fogEnd (m) are left out: fog by view depth
    // paints them exactly in the fog colour, which the sky at the horizon fades to as well.
    // Variants leave out what cannot show: fog on renderers wholly nearer than fogStart, and
    // shadows on renderers wholly outside shadowBox (the light's view-projection of the
    // shadow map, outside of which everything is lit), when given.
    void Build(const Camera& camera, const std::vector<MeshRenderer*>& renderers, int shadowMode, bool fog,
               float fogEnd = 0, float fogStart = 0, const Matrix4x4* shadowBox = nullptr);
    // mapSize: the shadow map's texels across, for the casters' levels of detail (0: finest).
    void BuildCasters(const Matrix4x4& lightViewProj, const std::vector<MeshRenderer*>& renderers, int mapSize = 0);

    // Whether an axis-aligned box (world space) is at least partly inside the clip volume of
    // viewProj (OpenGL clip space).
    static bool Visible(const Matrix4x4& viewProj, const Vector3& center, const Vector3& extents);

private:
    std::vector<DrawItem> pending_;  // instanced renderers before grouping
};

}  // namespace engine
