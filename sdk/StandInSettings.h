#pragma once
// Where a stand-in's behaviour comes from: assets/settings/NAME.json as shipped, or, for one
// run, <data dir>/sdk/NAME.json when that file exists. A file that cannot be read, or a field
// of the wrong type, an unknown field or an unknown outcome, is reported once, naming the file
// and the field, and that stand-in keeps all of its defaults.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Reflection.h"

namespace sdk {

// Thrown by the readers of SettingsObject; LoadStandInSettings reports it.
struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One JSON object of a settings file, with its place in the file ("remoteConfig.fetch").
class SettingsObject {
public:
    SettingsObject(const engine::Json& json, std::string path);

    // Every key must be one of these (a misspelt field is an error, not a silent default).
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    bool Has(std::string_view key) const;

    bool Bool(std::string_view key, bool fallback) const;
    int Int(std::string_view key, int fallback, int minimum) const;
    // (s) a finite number, 0 or more.
    double Seconds(std::string_view key, double fallback) const;
    std::string Text(std::string_view key, std::string fallback) const;
    // A text that must be one of the names; its value.
    template <typename E>
    E Choice(std::string_view key, E fallback,
             std::initializer_list<std::pair<std::string_view, E>> names) const {
        if (!Has(key)) return fallback;
        const std::string name = Text(key, "");
        for (const auto& [n, value] : names)
            if (n == name) return value;
        std::string known;
        for (const auto& [n, value] : names) known += (known.empty() ? "" : ", ") + std::string(n);
        throw SettingsError(Where(key) + ": unknown value '" + name + "' (one of " + known + ")");
    }
    // A nested object; an empty one when the key is absent.
    SettingsObject Object(std::string_view key) const;
    const engine::Json* Raw(std::string_view key) const;
    const engine::Json& json() const { return json_; }

    // "field remoteConfig.fetch.outcome"
    std::string Where(std::string_view key) const;
    // "remoteConfig.fetch.errors": the place of a value inside this object.
    std::string PathOf(std::string_view key) const;

private:
    const engine::Json& json_;
    std::string path_;
};

// The file NAME's settings come from in this run, or "" when there is none.
std::string StandInSettingsFile(std::string_view name);

// Reads NAME's settings with `read` over defaults; on any failure logs one error naming the
// file and the field and returns the defaults.
template <typename T, typename Read>
T LoadStandInSettings(std::string_view name, Read read);

namespace detail {
// The parsed file (nothing when absent or unreadable; the latter is logged).
const engine::Json* ReadSettingsFile(std::string_view name, std::string& file,
                                     engine::Json& storage);
void ReportSettingsError(const std::string& file, const std::string& message);
}  // namespace detail

template <typename T, typename Read>
T LoadStandInSettings(std::string_view name, Read read) {
    T settings{};
    std::string file;
    engine::Json storage;
    const engine::Json* json = detail::ReadSettingsFile(name, file, storage);
    if (!json) return settings;
    try {
        if (!json->is_object()) throw SettingsError("not a JSON object");
        T read_into{};
        read(SettingsObject(*json, ""), read_into);
        settings = std::move(read_into);
    } catch (const std::exception& e) {
        detail::ReportSettingsError(file, e.what());
    }
    return settings;
}

}  // namespace sdk
