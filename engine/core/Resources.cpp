/*
 * Turns names and paths into file text, parsed JSON, scenes and shared template assets under one
 * process-wide assets root. Templates go through Load, which looks in a mutex-guarded cache and on
 * a miss reads through LoadJson, ReadText and the parser. Scenes go through SceneFile and
 * ReadScene and are not cached. LoadJson and Load log their failures, while ReadText and ReadScene
 * hand the reason to the caller. The codec at the end lets a reflected field name a template by
 * its path.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {
namespace {

struct Store {
    std::string root = "assets";
    std::mutex mutex;
    // std::less<> lets find take a string_view without building a std::string. The values are
    // shared, so clearing the map drops only the cache's own share of an asset.
    std::map<std::string, std::shared_ptr<const TemplateAsset>, std::less<>> cache;
};

Store& Assets() {
    static Store s;
    return s;
}

// Asset paths stay inside the assets folder: no absolute paths, no "..".
bool SafeRelative(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    std::filesystem::path path{std::string(p)};
    // Whole path components are compared, so "a/../b" is refused while "a..b" passes.
    for (auto& part : path)
        if (part == "..") return false;
    return true;
}

// The length test makes a bare ".json" count as a name, not a path.
bool IsJsonPath(std::string_view p) { return p.size() > 5 && p.ends_with(".json"); }

std::optional<Json> TryParse(std::string_view text, std::string& error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    } catch (const Json::exception& e) {  // a number too large for a double, e.g. 1e999
        error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace

const std::string& Prefab::path() const {
    // The result is a reference, so an empty prefab needs a string that outlives the call.
    static const std::string none;
    return asset_ ? asset_->path : none;
}

void Resources::SetRoot(std::string folder) {
    std::lock_guard lock(Assets().mutex);
    Assets().root = std::move(folder);
    // Keys do not include the root, so entries from the old folder would otherwise answer for the
    // new one.
    Assets().cache.clear();
}

const std::string& Resources::root() { return Assets().root; }

std::optional<std::string> Resources::ReadText(const std::string& file, std::string* error) {
    std::string text, why;
    if (ReadRegularFile(file, text, why) != FileRead::Read) {
        if (error) *error = std::move(why);
        return std::nullopt;
    }
    return text;
}

std::optional<Json> Resources::ParseJson(std::string_view text, const std::string& label) {
    std::string error;
    auto json = TryParse(text, error);
    if (!json) Log::Error(label + ": " + error);
    return json;
}

// Takes the path without its extension: with root "assets", "templates/Orc" reads
// assets/templates/Orc.json.
std::optional<Json> Resources::LoadJson(std::string_view relativePath) {
    if (!SafeRelative(relativePath)) {
        Log::Error("Resources: \"" + std::string(relativePath) + "\" is not a path inside the assets folder");
        return std::nullopt;
    }
    std::string file = root() + "/" + std::string(relativePath) + ".json", error;
    auto text = ReadText(file, &error);
    if (!text) {
        Log::Error("Resources: " + file + ": " + error);
        return std::nullopt;
    }
    return ParseJson(*text, file);
}

// Reverses SceneFile for files under the scenes folder: with root "assets",
// "assets/scenes/ui/menu.json" gives "ui/menu". Plain names and paths that lie elsewhere come back
// unchanged.
std::string Resources::SceneName(std::string_view nameOrPath) {
    if (!IsJsonPath(nameOrPath)) return std::string(nameOrPath);
    namespace fs = std::filesystem;
    std::error_code ec;
    // weakly_canonical resolves links and ".." and accepts a file that does not exist; both sides
    // need it because lexically_relative compares only the text of the paths.
    const fs::path file = fs::weakly_canonical(fs::path(std::string(nameOrPath)), ec);
    const fs::path scenes = ec ? fs::path() : fs::weakly_canonical(fs::path(root()) / "scenes", ec);
    if (ec) return std::string(nameOrPath);
    const fs::path inside = file.lexically_relative(scenes);
    if (inside.empty() || *inside.begin() == ".." || inside.extension() != ".json")
        return std::string(nameOrPath);
    std::string name = inside.generic_string();
    name.resize(name.size() - 5);  // ".json"
    return name;
}

std::string Resources::SceneFile(std::string_view nameOrPath) {
    if (IsJsonPath(nameOrPath)) return std::string(nameOrPath);
    return root() + "/scenes/" + std::string(nameOrPath) + ".json";
}

std::optional<Json> Resources::ReadScene(std::string_view nameOrPath, std::string& error) {
    const std::string file = SceneFile(nameOrPath);
    std::string why;
    auto text = ReadText(file, &why);
    std::optional<Json> json;
    if (text) json = TryParse(*text, why);
    // contains must come before operator[], which would insert a null for a missing key here.
    if (json && !(json->is_object() && json->contains("objects") && (*json)["objects"].is_array())) {
        why = "not a scene (an object with an \"objects\" list)";
        json.reset();
    }
    // A name is reported with its file, as in "scene menu: assets/scenes/menu.json: not found"; a
    // path is reported alone.
    if (!json) error = (IsJsonPath(nameOrPath) ? "" : "scene " + std::string(nameOrPath) + ": ") + file + ": " + why;
    return json;
}

Prefab Resources::Load(std::string_view templatePath) {
    {
        // The lock covers only the lookup, so other threads do not wait while this one reads and
        // parses a file.
        std::lock_guard lock(Assets().mutex);
        auto it = Assets().cache.find(templatePath);
        if (it != Assets().cache.end()) return Prefab(it->second);
    }
    auto json = LoadJson("templates/" + std::string(templatePath));
    // A failure is not cached, so a later Load tries the file again.
    if (!json) return {};
    if (!json->is_object()) {
        Log::Error("Resources: template \"" + std::string(templatePath) + "\" is not a JSON object");
        return {};
    }
    auto asset = std::make_shared<TemplateAsset>(TemplateAsset{std::string(templatePath), std::move(*json)});
    std::lock_guard lock(Assets().mutex);
    // emplace keeps the existing entry if another thread stored the same template meanwhile.
    Assets().cache.emplace(std::string(templatePath), asset);
    return Prefab(asset);
}

void Resources::ClearCache() {
    std::lock_guard lock(Assets().mutex);
    Assets().cache.clear();
}

bool FieldCodec<Prefab>::Read(const Json& v, Prefab& out, ReadContext& ctx) {
    if (v.is_null()) {
        out = {};
        return true;
    }
    if (!v.is_string()) {
        ctx.Error("expected a template path, got " + JsonKind(v));
        return false;
    }
    // out is assigned before the check, so a failed load leaves the field empty, while a value of
    // the wrong kind leaves it as it was.
    out = Resources::Load(v.get<std::string>());
    if (!out) {
        ctx.Error("template \"" + v.get<std::string>() + "\" cannot be loaded");
        return false;
    }
    return true;
}

}  // namespace engine
