#pragma once
// Files under assets/: templates (assets/templates/<path>.json, loaded as "Level/Level3"),
// scenes (assets/scenes/<name>.json) and settings records (assets/settings/<name>.json).
// Parsed templates are cached; a missing or malformed file logs one error naming it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace engine {

struct TemplateAsset {
    std::string path;  // "Level/Level3"
    Json root;         // the object description
};

// A reference to a template, as component fields hold it. Null when not set or not found.
class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const TemplateAsset> asset) : asset_(std::move(asset)) {}
    const TemplateAsset* get() const { return asset_.get(); }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& path() const;
    bool operator==(const Prefab& o) const { return asset_ == o.asset_; }

private:
    std::shared_ptr<const TemplateAsset> asset_;
};

class Resources {
public:
    // The assets folder; by default ./assets, or the folder set here (the app sets it).
    static void SetRoot(std::string folder);
    static const std::string& root();

    static Prefab Load(std::string_view templatePath);
    // Any JSON file under assets/ by relative path without ".json" ("settings/layers").
    static std::optional<Json> LoadJson(std::string_view relativePath);
    static void ClearCache();
    // Parses text as JSON; on failure logs "<label>: <reason>" and returns nothing.
    static std::optional<Json> ParseJson(std::string_view text, const std::string& label);
    // The text of a regular file; nothing for a missing file or anything else at the path (a
    // named pipe or a folder is refused at once), with the reason in `error` when given.
    static std::optional<std::string> ReadText(const std::string& file, std::string* error = nullptr);

    // A scene is named by its name under scenes/ ("MainMenu", "test/render") or by the path of
    // its file, ending in ".json". A path to a file of the assets' scenes folder stands for
    // that scene's name; any other name or path comes back as it is.
    static std::string SceneName(std::string_view nameOrPath);
    static std::string SceneFile(std::string_view nameOrPath);
    // A scene's description: nothing, with `error` naming the scene, its file and what is
    // wrong with it ("scene Nope: assets/scenes/Nope.json: not found"), when it cannot be read
    // or is not a scene (an object with an "objects" list). Logs nothing.
    static std::optional<Json> ReadScene(std::string_view nameOrPath, std::string& error);
};

template <> struct FieldCodec<Prefab> {
    static bool Read(const Json& v, Prefab& out, ReadContext& ctx);
    static Json Write(const Prefab& p, const WriteContext&) {
        return p ? Json(p.path()) : Json(nullptr);
    }
};

}  // namespace engine
