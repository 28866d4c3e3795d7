/*
 * Reads the ads settings record from JSON when Instance() is first called and hands out a pointer
 * to the one cached copy. Read() finds, parses and fills the record; ResetCache() empties the
 * cache again.
 */
#include "ads/vocabulary/AdsSettings.h"

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"

namespace Base::Ads {
namespace {

constexpr const char* kResource = "settings/AdsSettingsAsset";

// A failed read is remembered too: loaded becomes true while record stays empty, so later calls
// return null without touching the file or logging again.
struct Cache {
    bool loaded = false;
    std::optional<AdsSettings> record;
};

Cache& Cached() {
    static Cache c;
    return c;
}

std::optional<AdsSettings> Read() {
    const std::string file = engine::Resources::root() + "/" + kResource + ".json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Error("AdsSettings: " + file +
                           " not found: the ads settings record is missing");
        return std::nullopt;
    }
    auto json = engine::Resources::LoadJson(kResource);  // a malformed file is logged by name
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        engine::Log::Error("AdsSettings: " + file + " is not an object");
        return std::nullopt;
    }
    AdsSettings settings;
    engine::ReadContext ctx(file);
    engine::ReadFields(engine::FieldsOf<AdsSettings>(), &settings, *json, ctx);
    return settings;
}

}  // namespace

const AdsSettings* AdsSettings::Instance() {
    Cache& c = Cached();
    if (!c.loaded) {
        c.record = Read();
        c.loaded = true;
    }
    // The pointer leads into the cache, so it must not be used after ResetCache().
    return c.record ? &*c.record : nullptr;
}

void AdsSettings::ResetCache() { Cached() = Cache{}; }

}  // namespace Base::Ads
