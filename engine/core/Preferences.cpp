/*
 * Forwards static calls to one PreferenceStore, created by the first call that needs it. The
 * setters and deleters drop the store's success flag, so a failed write shows only in the log.
 */
#include "engine/core/Preferences.h"

#include <memory>

#include "engine/core/Application.h"

namespace engine {
namespace {

// Built on the first call, so it also works during static initialisation elsewhere. The reference
// is to the pointer itself, which lets Open and Close replace the store.
std::unique_ptr<PreferenceStore>& Current() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

// The reference dies with the next Open or Close, so do not keep it.
PreferenceStore& Preferences::Store() {
    auto& store = Current();
    if (!store)
        store = std::make_unique<PreferenceStore>(
            PreferenceStore::FileIn(Application::persistentDataPath()));
    return *store;
}

// Opens the new file at once, not on the next access.
void Preferences::Open(const std::string& dir) {
    Current().reset();  // one connection at a time: the old one closes before the new opens
    Current() = std::make_unique<PreferenceStore>(PreferenceStore::FileIn(dir));
}

void Preferences::Close() { Current().reset(); }

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Preferences::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void Preferences::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
void Preferences::Save() { Store().Save(); }

}  // namespace engine
