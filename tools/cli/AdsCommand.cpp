// kickstand-cli ads: the ads settings record as the game reads it.
#include <cstdio>
#include <string>
#include <vector>

#include "ads/vocabulary/AdsSettings.h"
#include "engine/core/Resources.h"
#include "tools/cli/Command.h"

namespace ads_command {

int UsageError(const std::string& message) {
    std::fprintf(stderr, "kickstand-cli ads: %s\n", message.c_str());
    return cli::kBadInput;
}

// The record of the assets folder, or of FILE; a bad record is named on stderr (by the
// reader, with its field) and prints nothing.
int Settings(const std::vector<std::string>& args) {
    std::string file = engine::Resources::root() + "/settings/AdsSettingsAsset.json";
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--settings") return UsageError("settings: unknown option '" + args[i] + "' (--settings FILE)");
        if (i + 1 >= args.size()) return UsageError("--settings needs a file");
        file = args[++i];
    }
    auto settings = Base::Ads::AdsSettings::ReadFile(file);
    if (!settings) return cli::kBadInput;
    std::printf("%s\n", settings->ToJson().dump(1).c_str());
    return 0;
}

int Run(const std::vector<std::string>& args) {
    if (args.empty()) return UsageError("which? settings");
    if (args[0] == "settings") return Settings(args);
    return UsageError("unknown subcommand '" + args[0] + "' (settings)");
}

}  // namespace ads_command

KS_CLI_COMMAND(ads, "ads",
               "  ads settings [--settings FILE]             the ads settings record as read, as JSON\n"
               "                                             with flagsNetWork (the attribution key masked)",
               &ads_command::Run);
