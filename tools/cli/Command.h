#pragma once
// kickstand-cli's command families: each file under tools/cli/ registers one with
// KS_CLI_COMMAND; main() picks it by the first argument.
#include <string>
#include <vector>

namespace cli {

struct Command {
    const char* name;   // first argument, e.g. "prefs"
    const char* usage;  // lines printed by --help
    // Arguments after the family name, with --data-dir already applied and removed.
    int (*run)(const std::vector<std::string>& args);
};

bool Register(Command command);
// The folder given with --data-dir; empty when none was given.
const std::string& DataDirOption();

}  // namespace cli

#define KS_CLI_COMMAND(id, ...) \
    static const bool ks_cli_registered_##id = ::cli::Register(::cli::Command{__VA_ARGS__})
