/*
 * Loads triangle meshes from JSON files and shares each one between the callers that ask for it by
 * name. Load looks for a live mesh, then for an earlier failure, and only then reads the file and
 * passes it to FromJson, which checks everything before it fills the mesh. Both memories are keyed
 * by the full file path. FromJson reports through its error string, and Load alone does the
 * logging.
 */
#include "engine/render/ModelFile.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::model_file {

namespace {

// Weak references: the callers own the meshes, and an entry whose mesh is gone counts as not
// loaded, so the file is read again.
std::map<std::string, std::weak_ptr<Mesh>>& Loaded() {
    static std::map<std::string, std::weak_ptr<Mesh>> m;
    return m;
}
std::set<std::string>& Failed() {
    static std::set<std::string> f;
    return f;
}

// Appends the rows to `out` as one flat run, so two positions of width 3 give six floats. An empty
// list passes. On failure `out` may hold the rows read so far, and the caller has to drop it.
bool ReadNumbers(const Json& list, std::size_t width, const char* field, std::vector<float>& out, std::string& error) {
    if (!list.is_array()) {
        error = std::string("\"") + field + "\" is not a list";
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& v = list[i];
        if (!v.is_array() || v.size() != width) {
            error = std::string("\"") + field + "\" entry " + std::to_string(i) + " is not " + std::to_string(width) +
                    " numbers";
            return false;
        }
        for (const Json& c : v) {
            if (!c.is_number()) {
                error = std::string("\"") + field + "\" entry " + std::to_string(i) + " is not " +
                        std::to_string(width) + " numbers";
                return false;
            }
            out.push_back(c.get<float>());
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<Mesh> FromJson(const Json& json, std::string& error) {
    if (!json.is_object()) return error = "is not an object", nullptr;
    if (!json.contains("positions") || !json.contains("indices")) return error = "needs \"positions\" and \"indices\"", nullptr;
    std::vector<float> p, n, uv;
    if (!ReadNumbers(json["positions"], 3, "positions", p, error)) return nullptr;
    if (json.contains("normals") && !ReadNumbers(json["normals"], 3, "normals", n, error)) return nullptr;
    if (json.contains("uvs") && !ReadNumbers(json["uvs"], 2, "uvs", uv, error)) return nullptr;
    const std::size_t count = p.size() / 3;
    // An empty "normals" list counts as none given, which leaves Finish to compute them; the same
    // test lets an empty "uvs" through.
    if (!n.empty() && n.size() / 3 != count) return error = "\"normals\" has not one entry per position", nullptr;
    if (!uv.empty() && uv.size() / 2 != count) return error = "\"uvs\" has not one entry per position", nullptr;
    const Json& idx = json["indices"];
    if (!idx.is_array() || idx.size() % 3 != 0) return error = "\"indices\" is not a list of triangles", nullptr;
    auto mesh = std::make_shared<Mesh>();
    for (std::size_t i = 0; i < idx.size(); ++i) {
        // The sign is tested before the cast to an unsigned type, which would turn -1 into a huge
        // number. With 4 positions, 3 is the last index accepted.
        if (!idx[i].is_number_integer() || idx[i].get<long long>() < 0 ||
            static_cast<std::size_t>(idx[i].get<long long>()) >= count)
            return error = "index " + std::to_string(i) + " is not one of the " + std::to_string(count) + " positions",
                   nullptr;
        mesh->indices.push_back(static_cast<std::uint32_t>(idx[i].get<long long>()));
    }
    for (std::size_t i = 0; i < count; ++i) {
        mesh->positions.push_back({p[i * 3], p[i * 3 + 1], p[i * 3 + 2]});
        if (!n.empty()) mesh->normals.push_back(Vector3{n[i * 3], n[i * 3 + 1], n[i * 3 + 2]}.normalized());
        if (!uv.empty()) mesh->uvs.push_back({uv[i * 2], uv[i * 2 + 1]});
    }
    mesh->Finish("model");
    return mesh;
}

std::shared_ptr<Mesh> Load(const std::string& name) {
    // Kept and refused by the file, so a name is read again from a new assets folder.
    const std::string file = Resources::root() + "/models/" + name + ".json";
    auto& loaded = Loaded();
    if (auto it = loaded.find(file); it != loaded.end())
        if (auto m = it->second.lock()) return m;
    // A file that failed is not tried again, nor logged again, until Clear, even if it has been
    // mended meanwhile.
    if (Failed().contains(file)) return nullptr;
    std::string error;
    std::shared_ptr<Mesh> mesh;
    if (name.empty()) {
        error = "no model named";
    } else if (auto text = Resources::ReadText(file, &error)) {
        try {
            // Parse errors arrive as exceptions and are turned into an error text here, so a
            // malformed file ends in the same branch as a missing one.
            mesh = FromJson(Json::parse(*text), error);
        } catch (const std::exception& e) {
            error = std::string("not JSON: ") + e.what();
        }
    }
    if (!mesh) {
        Failed().insert(file);
        Log::Error("Render: model '" + name + "' (" + file + "): " + error);
        return nullptr;
    }
    // Stores only a weak reference; the pointer returned is what keeps the mesh alive.
    loaded[file] = mesh;
    return mesh;
}

// Meshes still held elsewhere stay valid, but the next Load of the same name reads the file and
// returns a separate mesh.
void Clear() {
    Loaded().clear();
    Failed().clear();
}

}  // namespace engine::model_file
