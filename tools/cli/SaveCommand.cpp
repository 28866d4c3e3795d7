// kickstand-cli save: print a save file as path=value lines, or write one from such lines.
#include <cstdio>
#include <string>
#include <vector>

#include "data/FileData.h"
#include "data/SaveDump.h"
#include "tools/cli/Command.h"

namespace {

// Converts between a save file and its text form, in either direction. RunSave picks the direction
// from the first word and the exact number of arguments; anything else gets the usage text. Each
// step that can fail fills an error text, which SaveFail prints before handing back the exit code
// to return.
int SaveFail(const std::string& message, int code) {
    std::fprintf(stderr, "kickstand-cli save: %s\n", message.c_str());
    return code;
}

int RunSave(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "dump") {
        std::string error;
        auto data = Base::FileData::LoadPath(args[1], error);
        if (!data) return SaveFail(error, cli::kBadInput);
        const std::string text = Base::SaveDump::Write(*data);
        // Written by length, so the text goes out as it is, with no newline added.
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    if (args.size() == 3 && args[0] == "write") {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!Base::FileData::ReadBytes(args[1], bytes, error)) return SaveFail(error, cli::kBadInput);
        GameData data;
        // The whole dump is parsed before SavePath is called, so a bad line leaves the target file
        // untouched.
        if (!Base::SaveDump::Parse(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), data,
                error))
            return SaveFail(args[1] + ": " + error, cli::kBadInput);
        if (!Base::FileData::SavePath(args[2], data, error)) return SaveFail(error, cli::kFailed);
        return 0;
    }
    return SaveFail("usage: save dump FILE | save write DUMP FILE", cli::kBadInput);
}

}  // namespace

KS_CLI_COMMAND(save, "save",
               "  save dump FILE          print a save file as path=value lines\n"
               "  save write DUMP FILE    write a save file from such lines",
               &RunSave);
