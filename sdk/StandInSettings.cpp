/*
 * Finds a settings file, parses it and reads typed fields from it. SettingsObject pairs a JSON
 * object with its path, so nested readers can name the exact field in an error. An absent field
 * gives the caller's fallback, while a present one of the wrong kind throws SettingsError.
 * Problems with reading or parsing the file itself are logged and reported as a null result
 * instead.
 */
#include "sdk/StandInSettings.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace sdk {

SettingsObject::SettingsObject(const engine::Json& json, std::string path)
    : json_(json), path_(std::move(path)) {}

std::string SettingsObject::PathOf(std::string_view key) const {
    // Key latency under path fetch gives fetch.latency; at the root, where the path is empty, the
    // key stands alone.
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

std::string SettingsObject::Where(std::string_view key) const { return "field " + PathOf(key); }

// Turns a misspelt key into an error; without this check the typed readers would quietly use the
// fallback for the name they expected.
void SettingsObject::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : json_.items()) {
        bool known = false;
        for (std::string_view k : keys) known = known || k == key;
        if (!known) throw SettingsError(Where(key) + ": not a setting of this stand-in");
    }
}

bool SettingsObject::Has(std::string_view key) const {
    return json_.is_object() && json_.contains(key);
}

// Null means the key is absent. A key present with a JSON null still gives a pointer, so the typed
// readers reject it rather than fall back.
const engine::Json* SettingsObject::Raw(std::string_view key) const {
    if (!Has(key)) return nullptr;
    return &json_.find(key).value();
}

bool SettingsObject::Bool(std::string_view key, bool fallback) const {
    const engine::Json* v = Raw(key);
    if (!v) return fallback;
    if (!v->is_boolean())
        throw SettingsError(Where(key) + ": expected true or false, got " + engine::JsonKind(*v));
    return v->get<bool>();
}

int SettingsObject::Int(std::string_view key, int fallback, int minimum) const {
    const engine::Json* v = Raw(key);
    if (!v) return fallback;
    // The kind is tested first because get throws its own error on a non-number. 2.0 is refused as
    // a floating-point number, and 3000000000 because it exceeds the range of int.
    if (!v->is_number_integer() || v->get<long long>() < minimum ||
        v->get<long long>() > std::numeric_limits<int>::max())
        throw SettingsError(Where(key) + ": expected a whole number from " +
                            std::to_string(minimum) + ", got " + v->dump());
    return v->get<int>();
}

double SettingsObject::Seconds(std::string_view key, double fallback) const {
    const engine::Json* v = Raw(key);
    if (!v) return fallback;
    // Whole numbers pass too: 2 is read as 2.0. A negative latency would put an answer's due time
    // before its call.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < 0)
        throw SettingsError(Where(key) + ": expected seconds (a number, 0 or more), got " +
                            v->dump());
    return v->get<double>();
}

std::string SettingsObject::Text(std::string_view key, std::string fallback) const {
    const engine::Json* v = Raw(key);
    if (!v) return fallback;
    if (!v->is_string())
        throw SettingsError(Where(key) + ": expected a text, got " + engine::JsonKind(*v));
    return v->get<std::string>();
}

SettingsObject SettingsObject::Object(std::string_view key) const {
    // Stands in for an absent object, so nested reads simply give their fallbacks. It is static so
    // that it outlives the SettingsObject made from it.
    static const engine::Json empty = engine::Json::object();
    const engine::Json* v = Raw(key);
    const std::string path = PathOf(key);
    if (!v) return SettingsObject(empty, path);
    if (!v->is_object())
        throw SettingsError(Where(key) + ": expected an object, got " + engine::JsonKind(*v));
    return SettingsObject(*v, path);
}

std::string StandInSettingsFile(std::string_view name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string local =
        engine::Application::persistentDataPath() + "/sdk/" + std::string(name) + ".json";
    // A file in the data directory replaces the shipped one entirely; the two are not merged. With
    // ec passed, a failed lookup counts as not found instead of throwing.
    if (fs::exists(local, ec)) return local;
    const std::string shipped =
        engine::Resources::root() + "/settings/" + std::string(name) + ".json";
    if (fs::exists(shipped, ec)) return shipped;
    return "";
}

namespace detail {

// The result points to the caller's storage and lives no longer than it. On null, an empty file
// name means there was no settings file, which is not logged; a non-empty one means the error has
// already been reported.
const engine::Json* ReadSettingsFile(std::string_view name, std::string& file,
                                     engine::Json& storage) {
    file = StandInSettingsFile(name);
    if (file.empty()) return nullptr;
    std::string error;
    auto text = engine::Resources::ReadText(file, &error);
    if (!text) {
        ReportSettingsError(file, error);
        return nullptr;
    }
    try {
        storage = engine::Json::parse(*text);
    } catch (const engine::Json::exception& e) {  // also a number too large for a double
        ReportSettingsError(file, std::string("malformed JSON: ") + e.what());
        return nullptr;
    }
    return &storage;
}

void ReportSettingsError(const std::string& file, const std::string& message) {
    engine::Log::Error("SDK: " + file + ": " + message + " (the stand-in keeps its defaults)");
}

}  // namespace detail
}  // namespace sdk
