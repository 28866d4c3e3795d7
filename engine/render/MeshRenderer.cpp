#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"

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

std::shared_ptr<Mesh> MeshDescription::Build(const std::string& label) const {
    if (shape == MeshShape::Data) {
        auto m = std::make_shared<Mesh>();
        m->positions = vertices;
        for (int i : indices) m->indices.push_back(i < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(i));
        m->Finish(label.c_str());
        return m;
    }
    std::ostringstream key;
    key << static_cast<int>(shape) << ' ' << size.x << ' ' << size.y << ' ' << size.z << ' ' << radius << ' '
        << height << ' ' << tubeRadius << ' ' << segments;
    auto& cache = ShapeCache();
    if (auto it = cache.find(key.str()); it != cache.end())
        if (auto m = it->second.lock()) return m;
    std::shared_ptr<Mesh> m;
    switch (shape) {
        case MeshShape::Box: m = MeshFactory::Box(size); break;
        case MeshShape::Wedge: m = MeshFactory::Wedge(size); break;
        case MeshShape::Cylinder: m = MeshFactory::Cylinder(radius, height, segments); break;
        case MeshShape::Sphere: m = MeshFactory::Sphere(radius, segments, std::max(4, segments * 2 / 3)); break;
        case MeshShape::Capsule: m = MeshFactory::Capsule(radius, height, segments); break;
        case MeshShape::Plane: m = MeshFactory::Plane(size.x, size.z); break;
        case MeshShape::Torus: m = MeshFactory::Torus(radius, tubeRadius, segments, std::max(6, segments / 3)); break;
        case MeshShape::Data: break;
    }
    cache[key.str()] = m;
    return m;
}

void MeshRenderer::OnEnable() { Renderers().push_back(this); }
void MeshRenderer::OnDisable() { std::erase(Renderers(), this); }
const std::vector<MeshRenderer*>& MeshRenderer::all() { return Renderers(); }

const std::shared_ptr<Mesh>& MeshRenderer::sharedMesh() {
    if (!mesh_) mesh_ = mesh.Build("MeshRenderer on '" + name() + "'");
    return mesh_;
}

Material* MeshRenderer::sharedMaterial() {
    if (!material_) {
        if (!material.empty()) {
            material_ = Material::Shared(material);
        } else {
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
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*m);
        ownsMaterial_ = true;
    }
    return material_.get();
}

}  // namespace engine
