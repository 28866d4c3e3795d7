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

// The exit status of every command, as the game's own: 0 done, kFailed when the work did not
// succeed (a ride not finished, a file that cannot be written), kBadInput when the command
// line or a file it names is wrong (an unknown option, a bad value, a missing, unreadable or
// malformed file: one message names it).
inline constexpr int kFailed = 1;
inline constexpr int kBadInput = 2;

bool Register(Command command);
// The folder given with --data-dir; empty when none was given.
const std::string& DataDirOption();

}  // namespace cli

#define KS_CLI_COMMAND(id, ...) \
    static const bool ks_cli_registered_##id = ::cli::Register(::cli::Command{__VA_ARGS__})
