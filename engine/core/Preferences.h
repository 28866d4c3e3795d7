#pragma once
// The preference store as game code reaches it: static calls on one process-wide store,
// opened on first use in the application's data folder. Main thread only, like the rest
// of the game code (the store itself would cope, but the facade's open/close would not).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/PreferenceStore.h"

namespace engine {

class Preferences {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every write is on disk when it returns; Save is kept for callers that flush.
    static void Save();

    // Points the store at another folder (tests, --data-dir); the current one is closed.
    static void Open(const std::string& dir);
    // Closes the store; the next call opens it again in Application::persistentDataPath().
    static void Close();
    // The open store (opened now when none is).
    static PreferenceStore& Store();
};

}  // namespace engine
