// kickstand-cli prefs: look at and change the preference store of a data folder.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PreferenceStore.h"
#include "tools/cli/Command.h"

namespace prefs_command {

using engine::PreferenceEntry;
using engine::PreferenceStore;
using engine::PreferenceType;


// Lists, reads and changes single entries of the preference store in the current data folder. Run
// checks the action and its number of arguments before a store is opened, so a mistyped command
// does not touch the file. Set also checks the value first. Listings and quoted messages pass
// through OneLine, while Get prints the value unescaped. Changes count as done when the store
// accepted them and is persistent.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "kickstand-cli prefs: %s\n", message.c_str());
    return cli::kBadInput;
}

// Keys and texts may hold anything; one entry must stay one line of the listing.
std::string OneLine(std::string_view text) {
    std::string out;
    // Read as unsigned, so bytes from 0x80 up are not negative and do not pass for control
    // characters below; UTF-8 text goes through unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '\\':
                // The backslash is doubled so the escapes stay unambiguous: a real newline becomes
                // \n, while a backslash followed by the letter n becomes \\n.
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The remaining control bytes and DEL become two hex digits: 0x1b is written as
                // \x1b. That is four characters and the terminator, within the eight of the
                // buffer.
                if (c < 0x20 || c == 0x7f) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

// Takes the whole text or nothing. "12x", " 12" and "+5" are refused, since from_chars skips no
// spaces and accepts no plus sign, and 2147483648 is out of range.
std::optional<std::int32_t> ParseInt(const std::string& text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(const std::string& text) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "inf" and "nan" as valid floats, hence the separate finite check. A number
    // too large for a float, such as 1e39, already fails through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Joined by appending: GCC 12 warns falsely on `"literal" + std::string&&` chains at -O3.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

// For error messages: a key or value with line breaks still gives a message of one line.
std::string Quoted(const std::string& text) { return Cat({"\"", OneLine(text), "\""}); }

// Asks for the path on each call, after main has applied --data-dir.
PreferenceStore OpenStore() {
    return PreferenceStore(PreferenceStore::FileIn(engine::Application::persistentDataPath()));
}

int List(PreferenceStore& store) {
    for (const PreferenceEntry& entry : store.Entries())
        std::printf("%s\t%s\t%s\n", OneLine(entry.key).c_str(), PreferenceTypeName(entry.type),
                    OneLine(entry.value).c_str());
    // A store that could not be opened (logged) lists nothing that is true of the file.
    return store.persistent() ? 0 : cli::kFailed;
}

int Get(PreferenceStore& store, const std::string& key) {
    for (const PreferenceEntry& entry : store.Entries()) {
        if (entry.key != key) continue;
        // Written by length and without escapes, so a value with zero bytes or line breaks comes
        // out whole, followed by one newline. Scripts get the exact text here, where List gives
        // the escaped form.
        std::fwrite(entry.value.data(), 1, entry.value.size(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    std::fprintf(stderr, "kickstand-cli prefs: no key %s in %s\n", Quoted(key).c_str(),
                 store.path().c_str());
    return cli::kFailed;
}

int Set(const std::string& key, const std::string& type, const std::string& value) {
    // At most one of these two is filled; both empty means the type is text.
    std::optional<std::int32_t> asInt;
    std::optional<float> asFloat;
    if (type == "int") {
        if (!(asInt = ParseInt(value)))
            return UsageError(Cat({Quoted(value), " is not a 32-bit integer"}));
    } else if (type == "float") {
        if (!(asFloat = ParseFloat(value)))
            return UsageError(Cat({Quoted(value), " is not a finite 32-bit float"}));
    } else if (type != "text") {
        return UsageError(Cat({"unknown type ", Quoted(type), " (int, float or text)"}));
    }
    // Opened after the type and value have passed, so a refused value leaves the store alone.
    PreferenceStore store = OpenStore();
    // Tests whether a number was parsed, not what it is, so "set KEY int 0" is stored as an
    // integer and does not fall through to text.
    bool ok = asInt     ? store.SetInt(key, *asInt)
              : asFloat ? store.SetFloat(key, *asFloat)
                        : store.SetString(key, value);
    // The store has logged why; the exit status tells scripts.
    return ok && store.persistent() ? 0 : cli::kFailed;
}

int Run(const std::vector<std::string>& args) {
    if (args.empty()) return UsageError("needs list, get, set, delete or delete-all");
    const std::string& action = args[0];
    // Leaves out the action itself: "set KEY int 5" gives 3.
    const std::size_t count = args.size() - 1;
    // Prints the usage line itself when the number differs, so callers just return kBadInput.
    // Extra arguments are refused as well as missing ones.
    auto expect = [&](std::size_t n, const char* form) -> bool {
        if (count == n) return true;
        UsageError(Cat({"usage: kickstand-cli prefs ", form}));
        return false;
    };
    if (action == "list") {
        if (!expect(0, "list")) return cli::kBadInput;
        PreferenceStore store = OpenStore();
        return List(store);
    }
    if (action == "get") {
        if (!expect(1, "get KEY")) return cli::kBadInput;
        PreferenceStore store = OpenStore();
        return Get(store, args[1]);
    }
    if (action == "set") {
        if (!expect(3, "set KEY int|float|text VALUE")) return cli::kBadInput;
        return Set(args[1], args[2], args[3]);
    }
    if (action == "delete") {
        if (!expect(1, "delete KEY")) return cli::kBadInput;
        PreferenceStore store = OpenStore();
        // The store is asked to delete first and its persistence is tested after; a change that
        // would live in memory alone is reported as failed.
        return store.DeleteKey(args[1]) && store.persistent() ? 0 : cli::kFailed;
    }
    if (action == "delete-all") {
        if (!expect(0, "delete-all")) return cli::kBadInput;
        PreferenceStore store = OpenStore();
        // Empties the store without asking for confirmation; the status follows the same rule as
        // for a single key.
        return store.DeleteAll() && store.persistent() ? 0 : cli::kFailed;
    }
    return UsageError(
        Cat({"unknown action ", Quoted(action), " (list, get, set, delete or delete-all)"}));
}

}  // namespace prefs_command

// The first text is the word that selects this family and the second its help, one line per action
// that Run accepts, so a new action needs a line here too.
KS_CLI_COMMAND(prefs, "prefs",
               "  prefs list                              every key: KEY<tab>TYPE<tab>VALUE\n"
               "  prefs get KEY                           the value of KEY\n"
               "  prefs set KEY int|float|text VALUE      write KEY\n"
               "  prefs delete KEY                        remove KEY\n"
               "  prefs delete-all                        remove every key",
               &prefs_command::Run);
