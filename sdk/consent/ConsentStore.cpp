/*
 * Moves the consent state between memory and one JSON file in the data folder. Reading is all or
 * nothing: one bad field drops the whole file in favour of the defaults. Writing fills a temporary
 * file and renames it over the old one. The store holds no state or lock of its own.
 */
#include "sdk/consent/ConsentStore.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"

namespace sdk {
namespace {

// The suffix holds because each caller returns the default state right after reporting.
void ReportStateError(const std::string& file, const std::string& message) {
    engine::Log::Error("SDK: " + file + ": " + message + " (no stored consent is used)");
}

}  // namespace

std::string ConsentStore::File() {
    return engine::Application::persistentDataPath() + "/sdk/consent-state.json";
}

StoredConsent ConsentStore::Read() {
    StoredConsent state;
    const std::string file = File();
    std::error_code ec;
    // A first launch has no file, so this is not reported.
    if (!std::filesystem::exists(file, ec)) return state;
    std::string error;
    auto text = engine::Resources::ReadText(file, &error);
    if (!text) {
        ReportStateError(file, error);
        return state;
    }
    engine::Json json;
    try {
        json = engine::Json::parse(*text);
    } catch (const engine::Json::parse_error& e) {
        ReportStateError(file, std::string("malformed JSON: ") + e.what());
        return state;
    }
    if (!json.is_object()) {
        ReportStateError(file, "not a JSON object");
        return state;
    }
    // Filled apart from the defaults, so a bad field can't leave a mix: a status of "Obtained"
    // beside a consented of "yes" returns Unknown and no choice. A missing key is accepted and
    // keeps its default.
    StoredConsent read;
    for (const auto& [key, value] : json.items()) {
        if (key == "status") {
            auto s =
                value.is_string() ? ConsentStatusFromName(value.get<std::string>()) : std::nullopt;
            if (!s) {
                ReportStateError(file, "field status: not a consent status: " + value.dump());
                return state;
            }
            read.status = *s;
        } else if (key == "privacyOptions") {
            auto p =
                value.is_string() ? PrivacyOptionsFromName(value.get<std::string>()) : std::nullopt;
            if (!p) {
                ReportStateError(file,
                                 "field privacyOptions: not a requirement status: " + value.dump());
                return state;
            }
            read.privacyOptions = *p;
        } else if (key == "consented") {
            // Null is what ToJsonLine writes while no choice has been made.
            if (value.is_null()) continue;
            if (!value.is_boolean()) {
                ReportStateError(
                    file, "field consented: expected true, false or null, got " + value.dump());
                return state;
            }
            read.consented = value.get<bool>();
        } else {
            // A field added to ToJsonLine needs a branch here too, or the next launch drops the
            // whole file.
            ReportStateError(file, "field " + key + ": not part of the consent state");
            return state;
        }
    }
    return read;
}

std::string ConsentStore::ToJsonLine(const StoredConsent& state) {
    // The ordered type keeps the keys as inserted, with the status first.
    nlohmann::ordered_json json;
    json["status"] = ConsentStatusName(state.status);
    json["privacyOptions"] = PrivacyOptionsRequirementStatusName(state.privacyOptions);
    if (state.consented)
        json["consented"] = *state.consented;
    else
        json["consented"] = nullptr;
    return json.dump();
}

bool ConsentStore::Write(const StoredConsent& state) {
    namespace fs = std::filesystem;
    const std::string file = File();
    // Beside the target, so the rename stays within one file system.
    const std::string temporary = file + ".new";
    std::error_code ec;
    // A failure here shows up below, when the stream cannot open the file.
    fs::create_directories(fs::path(file).parent_path(), ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToJsonLine(state) << "\n";
        // Flushed before the check so that buffered write errors are seen; the block then closes
        // the file ahead of the rename.
        out.flush();
        if (!out) {
            engine::Log::Error("SDK: cannot write " + temporary +
                               ": the consent is not kept and the next launch asks again");
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        engine::Log::Error("SDK: cannot replace " + file + " (" + ec.message() +
                           "): the consent is not kept and the next launch asks again");
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool ConsentStore::Remove(std::string* error) {
    std::error_code ec;
    std::filesystem::remove(File(), ec);
    // A file that was already gone sets no error, so removing twice succeeds.
    if (ec) {
        if (error) *error = "cannot remove " + File() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace sdk
