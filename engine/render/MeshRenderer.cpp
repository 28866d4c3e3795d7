/*
 * Turns the mesh and material described on a scene object into live ones on first request, and
 * keeps the list of renderers that are switched on. Build makes or reuses a mesh from a
 * description; sharedMesh and sharedMaterial call for their result once and then hand back the
 * stored one. Shape meshes are remembered by weak reference, so they live only as long as
 * something outside the cache holds them.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/ModelFile.h"

namespace engine {

namespace {

std::vector<MeshRenderer*>& Renderers() {
    static std::vector<MeshRenderer*> r;
    return r;
}
std::map<std::string, std::weak_ptr<Mesh>>& ShapeCache() {
    static std::map<std::string, std::weak_ptr<Mesh>> cache;
    return cache;
}
}  // namespace

// Model files have their own cache in model_file, and Data meshes are built anew on each call; the
// other shapes go through ShapeCache.
std::shared_ptr<Mesh> MeshDescription::Build(const std::string& label) const {
    if (shape == MeshShape::Model) return model_file::Load(model);
    if (shape == MeshShape::Data) {
        auto m = std::make_shared<Mesh>();
        m->positions = vertices;
        // A negative index becomes the largest unsigned value, so Finish finds it out of range and
        // logs it under the label.
        for (int i : indices) m->indices.push_back(i < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(i));
        m->Finish(label.c_str());
        return m;
    }
    // The key holds every size field, used by the shape or not, so two boxes that differ only in
    // radius get separate meshes.
    std::ostringstream key;
    key << static_cast<int>(shape) << ' ' << size.x << ' ' << size.y << ' ' << size.z << ' ' << radius << ' '
        << height << ' ' << tubeRadius << ' ' << segments;
    auto& cache = ShapeCache();
    if (auto it = cache.find(key.str()); it != cache.end())
        if (auto m = it->second.lock()) return m;
    // Round shapes come with coarser levels of detail: half the segments each, down to 6.
    const int full = std::max(3, segments);
    auto round = [&](int n) -> std::shared_ptr<Mesh> {
        // The gap between a circle and the middle of a chord, as a share of the radius: 24
        // segments give 1 - cos(7.5°), about 0.0086, or 4 mm on a 0.5 m radius.
        const float chord = 1.0f - std::cos(Mathf::PI / static_cast<float>(n));
        std::shared_ptr<Mesh> r;
        switch (shape) {
            case MeshShape::Cylinder:
                r = MeshFactory::Cylinder(radius, height, n);
                r->roundError = radius * chord;
                break;
            case MeshShape::Sphere:
                r = MeshFactory::Sphere(radius, n, std::max(4, n * 2 / 3));
                r->roundError = radius * chord;
                break;
            case MeshShape::Capsule: {
                // 8 rings a cap at full detail; coarser levels lose them with the segments.
                int rings = n == full ? 8 : std::max(2, (8 * n + full / 2) / full);
                r = MeshFactory::Capsule(radius, height, n, rings);
                float capChord = 1.0f - std::cos(Mathf::PI * 0.25f / static_cast<float>(rings));
                r->roundError = radius * std::max(chord, capChord);
                break;
            }
            case MeshShape::Torus: {
                int tube = std::max(n == full ? 6 : 4, n / 3);
                r = MeshFactory::Torus(radius, tubeRadius, n, tube);
                float tubeChord = 1.0f - std::cos(Mathf::PI / static_cast<float>(tube));
                // The outer rim is the largest circle round the axis, so it strays furthest; the
                // tube's own facets can still be the worse of the two.
                r->roundError = std::max((radius + tubeRadius) * chord, tubeRadius * tubeChord);
                break;
            }
            default: break;
        }
        return r;
    };
    std::shared_ptr<Mesh> m;
    switch (shape) {
        case MeshShape::Box: m = MeshFactory::Box(size); break;
        case MeshShape::Wedge: m = MeshFactory::Wedge(size); break;
        case MeshShape::Cylinder:
        case MeshShape::Sphere:
        case MeshShape::Capsule:
        case MeshShape::Torus: {
            m = round(full);
            Mesh* level = m.get();
            // Each level owns the next through `coarser`. From 24 segments the chain is 24, 12, 6;
            // from 10 there is no coarser level, as 5 is below the limit.
            for (int n = full / 2; n >= 6; n /= 2) {
                level->coarser = round(n);
                level = level->coarser.get();
            }
            break;
        }
        case MeshShape::Plane: m = MeshFactory::Plane(size.x, size.z); break;
        case MeshShape::Data:
        case MeshShape::Model: break;
    }
    cache[key.str()] = m;
    return m;
}

void MeshRenderer::OnEnable() { Renderers().push_back(this); }
// The list holds plain pointers, so this must run before the renderer is destroyed.
void MeshRenderer::OnDisable() { std::erase(Renderers(), this); }
void MeshRenderer::Start() {
    sharedMesh();
    sharedMaterial()->ResolveTexture();
}
const std::vector<MeshRenderer*>& MeshRenderer::all() { return Renderers(); }

const std::shared_ptr<Mesh>& MeshRenderer::sharedMesh() {
    // Built once: a model file that cannot be read is not read again every frame.
    if (!mesh_ && !meshTried_) {
        meshTried_ = true;
        mesh_ = mesh.Build("MeshRenderer on '" + name() + "'");
    }
    return mesh_;
}

Material* MeshRenderer::sharedMaterial() {
    if (!material_) {
        if (!material.empty()) {
            material_ = Material::Shared(material);
        } else {
            // The fields are copied once; changing `color` later leaves this material as it is.
            material_ = std::make_shared<Material>();
            material_->color = color;
            material_->emissive = emissive;
            material_->queue = transparent ? RenderQueue::Transparent : RenderQueue::Opaque;
            material_->texturePath = texture;
            ownsMaterial_ = true;
        }
    }
    return material_.get();
}

Material* MeshRenderer::ownMaterial() {
    Material* m = sharedMaterial();
    // A material made from the fields is already this renderer's own and is not copied. After a
    // copy, pointers from earlier sharedMaterial calls still mean the shared one.
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*m);
        ownsMaterial_ = true;
    }
    return material_.get();
}

}  // namespace engine
