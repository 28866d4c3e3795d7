#pragma once
// Draws a mesh with a material at its object's transform. The mesh is described in the scene
// (a procedural shape with its sizes, or vertex and index lists from level data) or set from
// code; the material is shared by name or made from the colour fields here:
//   {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [2, 1, 1]}, "material": "Crate"}
//   {"type": "MeshRenderer", "mesh": {"shape": "torus", "radius": 0.33, "tubeRadius": 0.08},
//    "color": [0.1, 0.1, 0.1]}
//   {"type": "MeshRenderer", "mesh": {"shape": "data", "vertices": [[0,0,0], [1,0,0], [0,1,0]],
//    "indices": [0, 2, 1]}, "color": "#FF8800", "transparent": true}
//   {"type": "MeshRenderer", "mesh": {"shape": "model", "model": "vehicles/Cart/Frame"}, "material": "Paint"}
// Switching it off (SetEnabled(false)) stops it drawing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class MeshShape { Box, Wedge, Cylinder, Sphere, Capsule, Plane, Torus, Data, Model };

struct MeshDescription {
    MeshShape shape = MeshShape::Box;
    Vector3 size{1, 1, 1};         // (m) box and wedge sizes; plane uses x and z
    float radius = 0.5f;           // (m) cylinder, sphere, capsule; torus: to the tube's centre
    float height = 1.0f;           // (m) cylinder and capsule (along y)
    float tubeRadius = 0.1f;       // (m) torus
    int segments = 24;             // around the axis
    std::vector<Vector3> vertices; // data: positions (m)
    std::vector<int> indices;      // data: three per triangle, clockwise seen from outside
    std::string model;             // model: a mesh file by name, assets/models/<model>.json

    template <typename F> static void Reflect(F& f) {
        f("shape", &MeshDescription::shape);
        f("size", &MeshDescription::size);
        f("radius", &MeshDescription::radius);
        f("height", &MeshDescription::height);
        f("tubeRadius", &MeshDescription::tubeRadius);
        f("segments", &MeshDescription::segments);
        f("vertices", &MeshDescription::vertices);
        f("indices", &MeshDescription::indices);
        f("model", &MeshDescription::model);
    }
    // Procedural shapes with equal parameters share one mesh. Round ones (cylinder, sphere,
    // capsule, torus) carry coarser levels of detail, half the segments each down to 6.
    std::shared_ptr<Mesh> Build(const std::string& label) const;
};

class MeshRenderer : public Behaviour {
public:
    MeshDescription mesh;
    std::string material;                  // shared material name; empty: the fields below
    Color color = Color::white();
    Color emissive{0, 0, 0, 1};
    bool transparent = false;
    std::string texture;                   // texture path under assets/ (without .png)
    bool castShadows = true;
    bool receiveShadows = true;
    // Scenery that only adds density: drawn (and casting shadows) at high render quality only.
    bool detail = false;
    // Scenery repeated many times (trees, rocks, fence lengths): drawn together with the other
    // instanced renderers of the same mesh and material in one instanced draw, after the rest.
    bool instanced = false;

    template <typename F> static void Reflect(F& f) {
        f("mesh", &MeshRenderer::mesh);
        f("material", &MeshRenderer::material);
        f("color", &MeshRenderer::color);
        f("emissive", &MeshRenderer::emissive);
        f("transparent", &MeshRenderer::transparent);
        f("texture", &MeshRenderer::texture);
        f("castShadows", &MeshRenderer::castShadows);
        f("receiveShadows", &MeshRenderer::receiveShadows);
        f("detail", &MeshRenderer::detail);
        f("instanced", &MeshRenderer::instanced);
    }

    void OnEnable() override;
    void OnDisable() override;
    // Reads its mesh file and makes its material's texture before its first frame, not when it
    // first comes into view mid-ride.
    void Start() override;

    // Built from `mesh` on first use; SetMesh replaces it (RefreshMesh rebuilds from `mesh`).
    const std::shared_ptr<Mesh>& sharedMesh();
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    void RefreshMesh() {
        mesh_.reset();
        meshTried_ = false;
    }

    // The material in use (shared with every renderer naming the same one).
    Material* sharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownsMaterial_ = false;
    }
    // This renderer's own material: a copy of the shared one made on first call, so changing
    // it recolours only this renderer.
    Material* ownMaterial();

    // Every enabled renderer, enabling order.
    static const std::vector<MeshRenderer*>& all();

private:
    std::shared_ptr<Mesh> mesh_;
    bool meshTried_ = false;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine

KS_ENUM_NAMES(engine::MeshShape, "box", "wedge", "cylinder", "sphere", "capsule", "plane", "torus", "data", "model");
