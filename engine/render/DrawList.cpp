#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"

namespace engine {

namespace {

// The world box around a mesh's bounds moved by `model`.
void WorldBox(const Matrix4x4& model, const Bounds& b, Vector3& center, Vector3& extents) {
    Vector3 c = b.center(), e = b.extents();
    center = model.MultiplyPoint3x4(c);
    for (int r = 0; r < 3; ++r)
        extents[r] = std::abs(model(r, 0)) * e.x + std::abs(model(r, 1)) * e.y + std::abs(model(r, 2)) * e.z;
}

void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // The cofactors of the 3x3 part are its inverse transpose up to the determinant's
    // factor; the shader normalises, so only the sign matters.
    auto a = [&](int r, int c) { return model(r, c); };
    float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
          c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    float c10 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
          c12 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
    float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), c21 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
          c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    float s = det < 0 ? -1.0f : 1.0f;
    // Column-major: element (r, c) at out[c * 3 + r]; the inverse transpose is cofactor / det.
    const float m[3][3] = {{c00, c01, c02}, {c10, c11, c12}, {c20, c21, c22}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c * 3 + r] = m[r][c] * s;
}

// The largest scale factor of the model's 3x3 part.
float MaxScale(const Matrix4x4& model) {
    float s = 0;
    for (int c = 0; c < 3; ++c)
        s = std::max(s, model(0, c) * model(0, c) + model(1, c) * model(1, c) + model(2, c) * model(2, c));
    return std::sqrt(s);
}

// The coarsest level of detail of `mesh` whose facets stray at most half a unit (pixel or
// texel) from the true surface, given the units per metre of the mesh's own space.
const std::shared_ptr<Mesh>* Detail(const std::shared_ptr<Mesh>& mesh, float unitsPerMetre) {
    const std::shared_ptr<Mesh>* m = &mesh;
    while ((*m)->coarser && (*m)->coarser->roundError * unitsPerMetre <= 0.5f) m = &(*m)->coarser;
    return m;
}

// Whether a sphere reaches into an axis-aligned box.
bool NearBox(const Vector3& p, float radius, const Vector3& center, const Vector3& extents) {
    float d2 = 0;
    for (int i = 0; i < 3; ++i) {
        float d = std::max(std::abs(p[i] - center[i]) - extents[i], 0.0f);
        d2 += d * d;
    }
    return d2 <= radius * radius;
}

}  // namespace

bool DrawList::Visible(const Matrix4x4& vp, const Vector3& center, const Vector3& extents) {
    // Each clip plane is a row combination (w +- x, w +- y, w +- z >= 0); a box is outside
    // when its nearest corner to the plane's inside is still outside.
    for (int i = 0; i < 6; ++i) {
        int row = i / 2;
        float sign = (i % 2) ? -1.0f : 1.0f;
        float px = vp(3, 0) + sign * vp(row, 0), py = vp(3, 1) + sign * vp(row, 1), pz = vp(3, 2) + sign * vp(row, 2),
              pw = vp(3, 3) + sign * vp(row, 3);
        float d = px * center.x + py * center.y + pz * center.z + pw;
        float r = std::abs(px) * extents.x + std::abs(py) * extents.y + std::abs(pz) * extents.z;
        if (d + r < 0) return false;
    }
    return true;
}

void DrawList::Build(const Camera& cam, const std::vector<MeshRenderer*>& renderers, int shadowMode, bool fog,
                     float fogEnd, float fogStart, const Matrix4x4* shadowBox) {
    opaque.clear();
    transparent.clear();
    batches.clear();
    instances.clear();
    pending_.clear();
    culled = 0;
    const Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    const Vector3 camPos = cam.transform()->position(), camFwd = cam.transform()->forward();
    // Pixels per metre at one metre's depth (perspective) or anywhere (orthographic).
    const Matrix4x4 proj = cam.projectionMatrix();
    const float pixelsPerMetre = 0.5f * cam.pixelRect().height * std::abs(proj(1, 1));
    const bool perspective = cam.projection == Projection::Perspective;
    const bool detail = RenderQuality::params().drawDetail;
    std::uint32_t order = 0;
    for (MeshRenderer* mr : renderers) {
        ++order;
        if (!cam.cullingMask.Contains(mr->gameObject()->layer()) || (mr->detail && !detail))
            continue;
        const std::shared_ptr<Mesh>& mesh = mr->sharedMesh();
        if (!mesh || mesh->indices.empty()) continue;
        DrawItem it;
        it.model = mr->transform()->localToWorldMatrix();
        Vector3 center, extents;
        WorldBox(it.model, mesh->bounds(), center, extents);
        it.depth = Vector3::Dot(center - camPos, camFwd);
        float reach = std::abs(camFwd.x) * extents.x + std::abs(camFwd.y) * extents.y + std::abs(camFwd.z) * extents.z;
        if ((fog && fogEnd > 0 && it.depth - reach > fogEnd) || !Visible(viewProj, center, extents)) {
            ++culled;
            continue;
        }
        mr->gameObject()->MarkDrawn();
        it.renderer = mr;
        it.mesh = &mesh;
        if (mesh->coarser) {
            float nearest = std::max(it.depth - reach, cam.nearClipPlane);
            float ppm = perspective ? pixelsPerMetre / nearest : pixelsPerMetre;
            it.mesh = Detail(mesh, ppm * MaxScale(it.model));
        }
        it.material = mr->sharedMaterial();
        it.order = order;
        NormalMatrix(it.model, it.normalMatrix);
        std::uint32_t v = 0;
        it.texture = it.material->ResolveTexture();
        if (it.texture) v |= lit_variant::kTextured;
        if (it.material->lit && mr->receiveShadows && shadowMode &&
            (!shadowBox || Visible(*shadowBox, center, extents)))
            v |= shadowMode == 1 ? lit_variant::kShadowHard : lit_variant::kShadowSoft;
        if (it.material->lit) v |= lit_variant::kLit;
        if (it.material->lit && it.material->shininess > 0) v |= lit_variant::kSpecular;
        if (fog && it.depth + reach > fogStart) v |= lit_variant::kFog;
        if (it.material->lit && spot.on && NearBox(spot.position, spot.range, center, extents))
            v |= lit_variant::kSpot;
        it.variant = v;
        if (it.material->transparent())
            transparent.push_back(it);
        else if (mr->instanced)
            pending_.push_back(it);
        else
            opaque.push_back(it);
    }
    // Instanced ones: a batch per run of one variant, material and (level of detail) mesh,
    // front to back inside it.
    std::sort(pending_.begin(), pending_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.variant != b.variant) return a.variant < b.variant;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh->get() != b.mesh->get()) return a.mesh->get() < b.mesh->get();
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    for (const DrawItem& it : pending_) {
        if (batches.empty() || batches.back().variant != (it.variant | lit_variant::kInstanced) ||
            batches.back().material != it.material || batches.back().mesh->get() != it.mesh->get()) {
            batches.push_back(it);
            batches.back().variant |= lit_variant::kInstanced;
            batches.back().instanceFirst = static_cast<std::uint32_t>(instances.size() / kInstanceFloats);
            batches.back().instanceCount = 0;
        }
        ++batches.back().instanceCount;
        instances.insert(instances.end(), it.model.m.begin(), it.model.m.end());
        instances.insert(instances.end(), std::begin(it.normalMatrix), std::end(it.normalMatrix));
    }
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
}

void DrawList::BuildCasters(const Matrix4x4& lightViewProj, const std::vector<MeshRenderer*>& renderers,
                            int mapSize) {
    casters.clear();
    // Texels per metre of the (orthographic) light box; 0: every caster at full detail.
    const float texelsPerMetre =
        0.5f * static_cast<float>(mapSize) *
        std::sqrt(lightViewProj(0, 0) * lightViewProj(0, 0) + lightViewProj(0, 1) * lightViewProj(0, 1) +
                  lightViewProj(0, 2) * lightViewProj(0, 2));
    const bool detail = RenderQuality::params().drawDetail;
    for (MeshRenderer* mr : renderers) {
        if (!mr->castShadows || (mr->detail && !detail) || mr->sharedMaterial()->transparent())
            continue;
        const std::shared_ptr<Mesh>& mesh = mr->sharedMesh();
        if (!mesh || mesh->indices.empty()) continue;
        DrawItem it;
        it.model = mr->transform()->localToWorldMatrix();
        Vector3 center, extents;
        WorldBox(it.model, mesh->bounds(), center, extents);
        if (!Visible(lightViewProj, center, extents)) continue;
        it.renderer = mr;
        it.mesh = mesh->coarser && mapSize > 0 ? Detail(mesh, texelsPerMetre * MaxScale(it.model)) : &mesh;
        casters.push_back(it);
    }
}

}  // namespace engine
