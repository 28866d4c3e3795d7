// kickstand-cli analytics: what the game handed the outside services (the stand-ins' log of a
// data folder), filtered by service, call and event name; or the log emptied.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "sdk/AnalyticsLog.h"
#include "tools/cli/Command.h"

namespace analytics_command {

// Reads the analytics log line by line and prints the lines that pass a filter, or empties the
// log. Run turns the options into a Filter and hands it to Print, while "clear" goes to Clear. Log
// lines go to stdout and complaints to stderr, so the output can be piped on. A damaged line does
// not stop the listing, but it does change the exit status.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "kickstand-cli analytics: %s\n", message.c_str());
    return cli::kBadInput;
}

struct Filter {
    // An unset field accepts any line; the set ones must all match.
    std::optional<std::string> sdk, call, name;

    bool Matches(const engine::Json& line) const {
        auto field = [&](const char* key, const std::optional<std::string>& wanted) {
            if (!wanted) return true;
            // A wanted key that is absent or not a string is a mismatch, not an error. With --name
            // set, a line that has just "sdk" and "call" is left out. The comparison is exact,
            // including case.
            auto it = line.find(key);
            return it != line.end() && it->is_string() && it->get<std::string>() == *wanted;
        };
        return field("sdk", sdk) && field("call", call) && field("name", name);
    }
};

int Clear() {
    std::string error;
    if (!sdk::AnalyticsLog::Clear(&error)) {
        std::fprintf(stderr, "kickstand-cli analytics: %s\n", error.c_str());
        return cli::kFailed;
    }
    return 0;
}

int Print(const Filter& filter) {
    const std::string file = sdk::AnalyticsLog::File();
    std::error_code ec;
    std::string error;
    auto text = engine::Resources::ReadText(file, &error);
    if (!text) {
        // No call logged yet is an empty log; anything else at the path is not a log.
        if (!std::filesystem::exists(file, ec)) return 0;
        std::fprintf(stderr, "kickstand-cli analytics: %s: %s\n", file.c_str(), error.c_str());
        return cli::kBadInput;
    }
    bool malformed = false;
    std::size_t start = 0;
    for (int number = 1; start < text->size(); ++number) {
        std::size_t end = text->find('\n', start);
        // The last line may lack its newline; it then runs to the end of the text.
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // Stays null when parsing throws, so the object check below handles broken JSON and valid
        // non-objects, such as a bare number, alike.
        engine::Json json;
        try {
            json = engine::Json::parse(line);
        } catch (const engine::Json::parse_error&) {
        }
        if (!json.is_object()) {
            std::fprintf(
                stderr, "kickstand-cli analytics: %s:%d: not a JSON object (the line is skipped)\n",
                file.c_str(), number);
            malformed = true;
            continue;
        }
        // Prints the line as logged, not the parsed value, so key order and number formatting are
        // unchanged.
        if (filter.Matches(json)) std::printf("%s\n", line.c_str());
    }
    return malformed ? cli::kBadInput : 0;
}

int Run(const std::vector<std::string>& args) {
    // Recognised as the first argument alone; after a filter option it is an unknown option or
    // that option's value.
    if (!args.empty() && args[0] == "clear") {
        if (args.size() > 1)
            return UsageError("clear takes no more arguments, not '" + args[1] + "'");
        return Clear();
    }
    Filter filter;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Points at the field the option fills, so the three share one value check and one
        // assignment. A repeated option overwrites the earlier value.
        std::optional<std::string>* target = a == "--sdk"    ? &filter.sdk
                                             : a == "--call" ? &filter.call
                                             : a == "--name" ? &filter.name
                                                             : nullptr;
        if (!target)
            return UsageError("unknown option '" + a + "' (--sdk, --call, --name or clear)");
        if (i + 1 >= args.size()) return UsageError(a + " needs a value");
        *target = args[++i];
    }
    return Print(filter);
}

}  // namespace analytics_command

// The macro defines a constant whose initialiser calls Register, so no function in this file has
// to be called to add the family.
KS_CLI_COMMAND(
    analytics, "analytics",
    "  analytics [--sdk S] [--call C] [--name N]  the logged calls to the outside services that\n"
    "                                             match (one JSON line each)\n"
    "  analytics clear                            empty the log",
    &analytics_command::Run);
