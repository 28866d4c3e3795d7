/*
 * Reads remote values from the settings or the cache file into one ordered list of key and text,
 * and writes the cache back. Both sources pass through ReadValues, so they accept the same kinds
 * of value and name a bad field the same way. The cache carries its fetch time in system-clock
 * seconds, which the caller compares with SystemSeconds to judge its age.
 */
#include "sdk/RemoteConfigServer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "sdk/StandInSettings.h"

namespace sdk {
namespace {

// A value as the service keeps it: its text.
std::string ValueText(const engine::Json& v, const std::string& where) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // The number is written anew from its parsed value, so 1.50 in the file becomes the text 1.5.
    if (v.is_number()) return v.dump();
    throw SettingsError(where + ": expected a text, a number or true/false, got " +
                        engine::JsonKind(v));
}

RemoteValues ReadValues(const engine::Json& object, const std::string& path) {
    RemoteValues values;
    for (const auto& [key, value] : object.items())
        values.emplace_back(key, ValueText(value, "field " + path + key));
    return values;
}

}  // namespace

RemoteValues LoadServerValues() {
    // No list of allowed keys is checked here: each top-level key is itself the name of a remote
    // value.
    return LoadStandInSettings<RemoteValues>(
        "remote-config",
        [](const SettingsObject& root, RemoteValues& out) { out = ReadValues(root.json(), ""); });
}

std::string FetchCacheFile() {
    return engine::Application::persistentDataPath() + "/remote-config-cache.json";
}

double SystemSeconds() {
    using namespace std::chrono;
    // The system clock, not a steady one, because the time is stored in a file and compared in
    // later runs.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::optional<CachedFetch> ReadFetchCache() {
    const std::string file = FetchCacheFile();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string error;
    auto text = engine::Resources::ReadText(file, &error);
    try {
        if (!text) throw std::runtime_error(error);
        const engine::Json json = engine::Json::parse(*text);
        // The contains checks must come first: reading a missing key of a const object with [] is
        // undefined in this JSON library.
        if (!json.is_object() || !json.contains("fetchTime") || !json["fetchTime"].is_number() ||
            !json.contains("values") || !json["values"].is_object())
            throw std::runtime_error("expected {\"fetchTime\": seconds, \"values\": {...}}");
        return CachedFetch{json["fetchTime"].get<double>(), ReadValues(json["values"], "values.")};
    } catch (const std::exception& e) {
        engine::Log::Error("SDK: " + file + ": " + e.what() + " (the cache is not used)");
        return std::nullopt;
    }
}

void WriteFetchCache(const CachedFetch& fetch) {
    nlohmann::ordered_json json;
    json["fetchTime"] = fetch.fetchTime;
    // Set before the loop so that a fetch without values is stored as an empty object;
    // ReadFetchCache rejects a file that lacks the field.
    json["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : fetch.values) json["values"][key] = value;
    const std::string file = FetchCacheFile();
    // Written beside the cache and then renamed over it, so a failed write leaves the previous
    // cache whole. The inner scope closes the stream before the rename.
    const std::string temporary = file + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump(1) << "\n";
        if (!out.flush()) {
            engine::Log::Error("SDK: cannot write " + temporary);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) engine::Log::Error("SDK: cannot replace " + file + ": " + ec.message());
}

}  // namespace sdk
