// kickstand-cli: developer tools over the game's data. `kickstand-cli --help` lists them.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tools/cli/Command.h"

namespace cli {

// Keeps a table of commands by name, filled through Register, and runs the one named by the first
// argument left. The table and the data folder are function-local statics, built on first use, so
// a Register call made before main finds the table ready. main takes --data-dir out wherever it
// stands and applies it before the command runs.
static std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

bool Register(Command command) {
    // emplace keeps the first entry when a name comes twice. The map also sorts the usage list by
    // name.
    Commands().emplace(command.name, command);
    return true;
}

static std::string& DataDir() {
    static std::string dir;
    return dir;
}

const std::string& DataDirOption() { return DataDir(); }

}  // namespace cli

static void PrintUsage() {
    std::printf("usage: kickstand-cli COMMAND ... [--data-dir DIR]\n");
    for (auto& [name, command] : cli::Commands()) std::printf("%s\n", command.usage);
}

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data-dir") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kickstand-cli: --data-dir needs a folder\n");
                return 2;
            }
            cli::DataDir() = argv[++i];
            engine::Application::SetPersistentDataPath(cli::DataDir());
        } else {
            args.push_back(a);
        }
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        PrintUsage();
        // Help that was asked for is a success; a missing command is a usage error.
        return args.empty() ? 2 : 0;
    }
    auto it = cli::Commands().find(args[0]);
    if (it == cli::Commands().end()) {
        std::fprintf(stderr, "kickstand-cli: unknown command '%s'\n", args[0].c_str());
        PrintUsage();
        return 2;
    }
    args.erase(args.begin());
    return it->second.run(args);
}
