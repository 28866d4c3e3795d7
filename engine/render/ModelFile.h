#pragma once
// Meshes kept as data and loaded by name: assets/models/NAME.json holds one triangle mesh,
//   {"positions": [[x, y, z], ...], "normals": [[x, y, z], ...], "uvs": [[u, v], ...],
//    "indices": [0, 1, 2, ...]}
// normals and uvs optional (one per position when given; without normals the mesh is shaded
// flat), triangles clockwise seen from outside. Made by tools (tools/models/) or by hand. A
// renderer names it as {"mesh": {"shape": "model", "model": "vehicles/Cart/Frame"}}.
// A missing or malformed file gives one message naming it and no mesh (the renderer draws
// nothing); a name is read once from each assets folder (Resources::root), and the mesh is
// shared while any renderer holds it.
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace model_file {
// The mesh of assets/models/<name>.json, or null (logged once per name and folder).
std::shared_ptr<Mesh> Load(const std::string& name);
// Reads the mesh from its JSON; null with `error` saying what is wrong.
std::shared_ptr<Mesh> FromJson(const Json& json, std::string& error);
// Forgets what was loaded and which names failed (tests; files edited while running).
void Clear();
}  // namespace model_file

}  // namespace engine
