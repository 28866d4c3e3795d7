/*
 * Builds materials from JSON, shares them by file and finds their texture on demand. Shared looks
 * in a process-wide map first and reads the file through FromJson on a miss; ResolveTexture later
 * makes the texture from a pattern or a PNG, trying once per material.
 */
#include "engine/render/Material.h"

#include <stb/stb_image.h>

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
// The map holds shared pointers, so a material stays alive until ClearShared even when nobody else
// uses it.
std::unordered_map<std::string, std::shared_ptr<Material>>& SharedMaterials() {
    static std::unordered_map<std::string, std::shared_ptr<Material>> m;
    return m;
}
}  // namespace

std::shared_ptr<Material> Material::FromJson(const Json& json, const std::string& label) {
    auto m = std::make_shared<Material>();
    ReadContext ctx(label);
    ReadFields(FieldsOf<Material>(), m.get(), json, ctx);
    return m;
}

std::shared_ptr<Material> Material::Shared(const std::string& name) {
    // Kept by the file it comes from: after the assets folder changes, a name is read from the
    // new folder (a material missing from the old one is not served in white from the new).
    const std::string file = Resources::root() + "/materials/" + name + ".json";
    auto& all = SharedMaterials();
    if (auto it = all.find(file); it != all.end()) return it->second;
    std::shared_ptr<Material> m;
    if (auto text = Resources::ReadText(file)) {
        if (auto json = Resources::ParseJson(*text, "Material: " + file)) m = FromJson(*json, file);
    }
    // A file that cannot be read or parsed gives a default material, kept under the same key, so
    // later calls get it without another read.
    if (!m) m = std::make_shared<Material>();
    m->name = name;
    all.emplace(file, m);
    return m;
}

// Materials still held elsewhere live on, but the next Shared call for their name makes a separate
// object.
void Material::ClearShared() { SharedMaterials().clear(); }

TextureHandle Material::ResolveTexture() {
    if (texture || textureTried_ || (texturePath.empty() && pattern.empty())) return texture;
    // Set before the attempt, so a failure is not repeated or logged on each call; later calls
    // return the 0 in `texture`.
    textureTried_ = true;
    // A pattern wins over texturePath when both are set.
    if (!pattern.empty()) {
        std::string label = "material " + (name.empty() ? std::string("(unnamed)") : name);
        auto pixels = procedural::Generate(pattern, label);
        if (pixels.empty()) return 0;
        texture = Canvas2D::CreateTexture(pattern.size, pattern.size, pixels);
        Canvas2D::SetTiled(texture, true);
        return texture;
    }
    std::string file = Resources::root() + "/" + texturePath + ".png";
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, so the buffer is w * h * 4 bytes; n still
    // receives the file's own channel count.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Material: " + (name.empty() ? std::string("(unnamed)") : name) + ": cannot read texture " +
                   file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return 0;
    }
    texture = Canvas2D::CreateTexture(
        w, h, std::span<const std::uint8_t>(data, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4));
    stbi_image_free(data);
    return texture;
}

}  // namespace engine
