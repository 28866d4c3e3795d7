#pragma once
// A persistent map from text keys to 32-bit integers, 32-bit floats and texts, kept in one
// SQLite file. Every write is its own transaction, synced before it returns, so a process
// killed at any moment keeps every write that returned and leaves a file that opens.
// A file that is not a readable store is renamed aside (one logged error) and the store
// starts empty. Failures are logged and swallowed: reads then give their default.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PreferenceType { Int, Float, Text };

const char* PreferenceTypeName(PreferenceType type);  // "int", "float", "text"

// One stored key as the developer tools list it; `value` is the value written as text
// (floats with the fewest digits that read back to the same float).
struct PreferenceEntry {
    std::string key;
    PreferenceType type;
    std::string value;
};

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";
    // The store's file inside a data folder.
    static std::string FileIn(const std::string& dir);

    // Opens the file, creating it when missing. When the file cannot be used at all (the
    // folder is not writable) the store keeps its keys in memory for this run and says so.
    explicit PreferenceStore(std::string path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key stored with another type reads as absent: the default comes back.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // A write replaces the key whatever type it had. True once the write is on disk.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Writes are durable already; this folds the write-ahead log into the main file.
    void Save();

    // Every key, sorted by key.
    std::vector<PreferenceEntry> Entries() const;

    const std::string& path() const { return path_; }
    // False when the keys live only in memory for this run.
    bool persistent() const { return persistent_; }

private:
    struct Statements;
    enum class OpenResult { Ok, Corrupt, Unusable };

    void Open();
    OpenResult OpenFile(std::string& problem);
    void OpenInMemory();
    void CloseDatabase();
    void MoveAside(const std::string& problem);
    bool Run(sqlite3_stmt* statement, const char* what, std::string_view key) const;

    std::string path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    mutable std::mutex mutex_;  // the prepared statements are shared state
};

}  // namespace engine
