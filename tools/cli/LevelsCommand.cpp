// kickstand-cli levels: build the level templates from the course descriptions and check them.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Setup.h"
#include "data/GameConfiguration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tools/cli/Command.h"
#include "tools/levels/Difficulty.h"
#include "tools/levels/HeadlessRides.h"
#include "tools/levels/LevelChecker.h"
#include "tools/levels/LevelFiles.h"

namespace levels_command {

namespace fs = std::filesystem;


// Writes level templates, validates them, or rides them to compare their difficulty. Run removes
// --assets, configures the project and passes the remaining arguments to Generate, Check or
// Difficulty. The last two read level numbers through LevelNumbers and give each level an engine
// of its own, so one level's state cannot affect the next. Problems in the levels give kFailed,
// wrong arguments kBadInput.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "kickstand-cli levels: %s\n", message.c_str());
    return cli::kBadInput;
}

// generate [OUTDIR] [--courses FILE] [--times FILE]
int Generate(const std::vector<std::string>& args, const std::string& assets) {
    // Starts from the default paths for these assets; the arguments then replace single fields.
    levels::LevelFilesPlan plan = levels::LevelFilesPlan::For(assets);
    bool outGiven = false, timesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option without its value fails this test and, as it starts with "--", the next one
        // too, so it is reported as unexpected. So is a second output folder.
        if ((args[i] == "--courses" || args[i] == "--times") && i + 1 < args.size()) {
            (args[i] == "--courses" ? plan.courses : plan.times) = args[i + 1];
            // Remembered because an explicit --times must win over the path derived from OUTDIR
            // below, whichever comes first on the command line.
            timesGiven = timesGiven || args[i] == "--times";
            ++i;
        } else if (!args[i].starts_with("--") && !outGiven) {
            plan.outDir = args[i];
            outGiven = true;
        } else {
            return UsageError("generate: unexpected argument '" + args[i] + "'");
        }
    }
    // Levels written elsewhere leave the game's own scene alone.
    if (outGiven) {
        // Decided after the loop, when both flags are final. With OUTDIR "out" and no --times, the
        // times go to out/level-times.json, so the game's own times file is not written.
        plan.updateScene = false;
        if (!timesGiven) plan.times = plan.outDir / "level-times.json";
    }
    levels::LevelFilesResult result = levels::WriteLevelFiles(plan);
    // Printed before the result is tested, so messages appear even when the work as a whole
    // succeeded.
    for (const auto& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!result.ok) return cli::kFailed;
    for (const auto& g : result.generated.levels)
        std::printf("Level%d: %.0f m, 3 stars in %.0f s (%s), %d triangles\n", g.number, static_cast<double>(g.length),
                    static_cast<double>(g.targetTime), g.solutionClock ? "from its solution" : "nominal", g.triangles);
    for (const auto& f : result.written) std::printf("wrote %s\n", f.c_str());
    return 0;
}

// The level numbers of the arguments (all levels when none); false after a usage message.
bool LevelNumbers(const std::string& command, const std::vector<std::string>& args, std::vector<int>& numbers) {
    for (const auto& a : args) {
        int n = 0;
        try {
            std::size_t used = 0;
            n = std::stoi(a, &used);
            // stoi stops at the first character it cannot use: for "12abc" it returns 12 with used
            // at 2 of 5. Throwing here sends that to the same handler as text with no number or
            // one too large for an int.
            if (used != a.size()) throw std::invalid_argument(a);
        } catch (const std::exception&) {
            UsageError(command + ": '" + a + "' is not a level number");
            return false;
        }
        if (n < 1 || n > GameConfiguration::maxLevel) {
            UsageError(command + ": level " + a + " is outside 1 to " + std::to_string(GameConfiguration::maxLevel));
            return false;
        }
        // Order and repeats are kept, so a level named twice is handled twice.
        numbers.push_back(n);
    }
    // No arguments at all means every level, from 1 to maxLevel.
    if (numbers.empty())
        for (int n = 1; n <= GameConfiguration::maxLevel; ++n) numbers.push_back(n);
    return true;
}

// check [N...]
int Check(const std::vector<std::string>& args) {
    std::vector<int> numbers;
    if (!LevelNumbers("check", args, numbers)) return cli::kBadInput;
    app::RegisterComponents();
    // Silences the engine's own log while levels load; the problems are printed from the report
    // instead.
    engine::Log::SetConsoleEnabled(false);
    int failed = 0;
    for (int n : numbers) {
        // Built anew on each pass and destroyed at its end, before the next level's engine is
        // created.
        engine::Engine engine;
        levels::LevelReport r = levels::CheckLevel(n);
        if (r.ok()) {
            std::printf("Level%d ok: %.0f m, %d checkpoints, %d triangles\n", n,
                        static_cast<double>(r.finishX - r.spawnX), r.checkpoints, r.triangles);
        } else {
            ++failed;
            for (const auto& p : r.problems) std::printf("%s\n", p.c_str());
        }
    }
    engine::Log::SetConsoleEnabled(true);
    if (failed) std::printf("%d of %zu levels fail\n", failed, numbers.size());
    // Over the whole set: every prop tag and component in some level.
    std::vector<std::string> gaps;
    // Coverage is a property of the whole set: a few chosen levels may rightly lack a prop. It
    // depends on the arguments being empty, so naming all the levels by hand skips it.
    if (args.empty()) gaps = levels::CheckCoverage(GameConfiguration::maxLevel);
    for (const auto& g : gaps) std::printf("%s\n", g.c_str());
    // Either kind of finding fails the command: a level with problems, or a gap in coverage when
    // every level passes.
    return failed || !gaps.empty() ? cli::kFailed : 0;
}

// difficulty [N...]: the fixed rides, the solution's controls and the target of each level,
// then whatever breaks the rising difficulty.
int Difficulty(const std::vector<std::string>& args, const std::string& assets) {
    std::vector<int> numbers;
    if (!LevelNumbers("difficulty", args, numbers)) return cli::kBadInput;
    levels::HeadlessRides rides(assets);
    // Checked before the heading is printed, so a failed setup leaves stdout empty.
    if (!rides.ok()) {
        std::fprintf(stderr, "kickstand-cli levels: %s\n", rides.error().c_str());
        return cli::kFailed;
    }
    std::printf("%s\n", levels::DifficultyHeading().c_str());
    // Held back until the last row, so the table is not broken up by messages.
    std::vector<std::string> faults;
    for (int n : numbers) {
        auto engine = rides.NewEngine();
        const levels::DifficultyRow row = levels::RateLevel(*engine, fs::path(assets), n);
        std::printf("%s\n", levels::DifficultyLine(row).c_str());
        // Each row is flushed once its level has been ridden, so a long run shows progress even
        // through a pipe.
        std::fflush(stdout);
        for (auto& f : row.Faults()) faults.push_back(std::move(f));
    }
    for (const auto& f : faults) std::printf("%s\n", f.c_str());
    return faults.empty() ? 0 : cli::kFailed;
}

int Run(const std::vector<std::string>& all) {
    std::vector<std::string> args;
    std::string assetsOverride;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Taken out wherever it stands, so the subcommands never see it with its value. A trailing
        // --assets without one stays in the list and is refused later as an ordinary argument.
        if (all[i] == "--assets" && i + 1 < all.size())
            assetsOverride = all[++i];
        else
            args.push_back(all[i]);
    }
    if (args.empty()) return UsageError("expected generate, check or difficulty");
    std::string assets = app::FindAssets("/proc/self/exe", assetsOverride);
    // Comes before the choice of subcommand, so even an unknown name first needs assets that can
    // be configured.
    if (!app::ConfigureProject(assets)) return cli::kFailed;
    // Drops the subcommand name; an empty rest is what Check and Difficulty read as all levels.
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "generate") return Generate(rest, assets);
    if (args[0] == "check") return Check(rest);
    if (args[0] == "difficulty") return Difficulty(rest, assets);
    return UsageError("unknown subcommand '" + args[0] + "'");
}

}  // namespace levels_command

KS_CLI_COMMAND(levels,
               "levels",
               "  levels generate [OUTDIR] [--courses FILE] [--times FILE] [--assets DIR]\n"
               "                   level templates from assets/settings/courses.json (default OUTDIR:\n"
               "                   assets/templates/Level), 3-star targets from assets/solutions/ into\n"
               "                   the templates, assets/settings/level-times.json and the game scene\n"
               "  levels check [N...] [--assets DIR]  validate level templates (all 40 by default)\n"
               "  levels difficulty [N...] [--assets DIR]  ride each level held on throttle alone, with nitro,\n"
               "                   with the lean back and with the lean forward, and show them beside the\n"
               "                   controls its solution uses and its 3-star target; fails where the\n"
               "                   difficulty does not rise as the courses should",
               levels_command::Run);
