// kickstand-cli levels: build the level templates from the course descriptions and check them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Setup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tools/cli/Command.h"
#include "app/Systems.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/render/Screen.h"
#include "ride/GameManager.h"
#include "tools/levels/Autopilot.h"
#include "tools/levels/CourseGenerator.h"
#include "tools/levels/LevelChecker.h"

namespace levels_command {

namespace fs = std::filesystem;

constexpr int kUsageError = 2;
constexpr int kFailed = 1;
constexpr int kLevelCount = 40;

int UsageError(const std::string& message) {
    std::fprintf(stderr, "kickstand-cli levels: %s\n", message.c_str());
    return kUsageError;
}

bool WriteJson(const fs::path& file, const levels::Json& json) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << levels::FileText(json);
        if (!out) {
            std::fprintf(stderr, "kickstand-cli levels: cannot write %s\n", temp.string().c_str());
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) std::fprintf(stderr, "kickstand-cli levels: cannot replace %s: %s\n", file.string().c_str(), ec.message().c_str());
    return !ec;
}

// generate [OUTDIR] [--courses FILE] [--times FILE]
int Generate(const std::vector<std::string>& args, const std::string& assets) {
    fs::path outDir = fs::path(assets) / "templates" / "Level";
    fs::path courses = fs::path(assets) / "settings" / "courses.json";
    fs::path times = fs::path(assets) / "settings" / "level-times.json";
    bool outGiven = false, timesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--courses" || args[i] == "--times") && i + 1 < args.size()) {
            (args[i] == "--courses" ? courses : times) = args[i + 1];
            timesGiven = timesGiven || args[i] == "--times";
            ++i;
        } else if (!args[i].starts_with("--") && !outGiven) {
            outDir = args[i];
            outGiven = true;
        } else {
            return UsageError("generate: unexpected argument '" + args[i] + "'");
        }
    }
    if (outGiven && !timesGiven) times = outDir / "level-times.json";
    auto text = engine::Resources::ReadText(courses.string());
    if (!text) return UsageError("cannot read " + courses.string());
    auto json = engine::Resources::ParseJson(*text, courses.string());
    if (!json) return kFailed;
    levels::GenerateResult result = levels::GenerateLevels(*json, courses.string());
    for (const auto& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!result.errors.empty()) return kFailed;
    for (const auto& g : result.levels) {
        if (!WriteJson(outDir / ("Level" + std::to_string(g.number) + ".json"), g.level)) return kFailed;
        std::printf("Level%d: %.0f m, 3 stars in %.0f s, %d triangles\n", g.number, static_cast<double>(g.length),
                    static_cast<double>(g.targetTime), g.triangles);
    }
    if (!WriteJson(times, levels::TimesFile(result, *json))) return kFailed;
    return 0;
}

// check [N...]
int Check(const std::vector<std::string>& args) {
    std::vector<int> numbers;
    for (const auto& a : args) {
        int n = 0;
        try {
            n = std::stoi(a);
        } catch (const std::exception&) {
            return UsageError("check: '" + a + "' is not a level number");
        }
        if (n < 1 || n > kLevelCount) return UsageError("check: level " + a + " is outside 1 to 40");
        numbers.push_back(n);
    }
    if (numbers.empty())
        for (int n = 1; n <= kLevelCount; ++n) numbers.push_back(n);
    app::RegisterComponents();
    engine::Log::SetConsoleEnabled(false);
    int failed = 0;
    for (int n : numbers) {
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
    return failed ? kFailed : 0;
}

// solve [N...] [--bike B] [--time S] [--trace]: the autopilot rides each level headless; one JSON line each.
int Solve(const std::vector<std::string>& args) {
    std::vector<int> numbers;
    levels::RideOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        try {
            if (a == "--bike" && i + 1 < args.size()) {
                options.bike = std::stoi(args[++i]);
                if (options.bike < 0 || options.bike > 7) return UsageError("solve: bike " + args[i] + " is outside 0 to 7");
                continue;
            }
            if (a == "--cruise" && i + 1 < args.size()) {
                options.tuning.cruiseSpeed = std::stof(args[++i]);
                continue;
            }
            if (a == "--trace") {
                options.trace = true;
                continue;
            }
            if (a == "--time" && i + 1 < args.size()) {
                options.timeLimit = std::stof(args[++i]);
                continue;
            }
            int n = std::stoi(a);
            if (n < 1 || n > kLevelCount) return UsageError("solve: level " + a + " is outside 1 to 40");
            numbers.push_back(n);
        } catch (const std::exception&) {
            return UsageError("solve: '" + a + "' is not a number");
        }
    }
    if (numbers.empty())
        for (int n = 1; n <= kLevelCount; ++n) numbers.push_back(n);
    std::error_code ec;
    fs::path data = fs::temp_directory_path(ec) / ("kickstand-solve-" + std::to_string(::getpid()));
    fs::create_directories(data, ec);
    engine::Application::SetHeadless(true);
    engine::Screen::SetSize(1280, 720);
    app::RegisterComponents();
    engine::Log::SetConsoleEnabled(false);
    engine::Preferences::Open(data.string());
    int finished = 0;
    {
        engine::Engine engine;
        if (!app::AddEngineSystems(engine, engine::RenderMode::Headless, 1280, 720)) return kFailed;
        for (int n : numbers) {
            GameManager::ResetStatics();
            levels::RideResult r = levels::RideLevel(engine, n, options);
            if (r.outcome == "finished") ++finished;
            std::printf("%s\n", r.ToJson().c_str());
            std::fflush(stdout);
        }
    }
    engine::Preferences::Close();
    engine::Log::SetConsoleEnabled(true);
    fs::remove_all(data, ec);
    std::fprintf(stderr, "%d of %zu levels finished\n", finished, numbers.size());
    return finished == static_cast<int>(numbers.size()) ? 0 : kFailed;
}

int Run(const std::vector<std::string>& all) {
    std::vector<std::string> args;
    std::string assetsOverride;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == "--assets" && i + 1 < all.size())
            assetsOverride = all[++i];
        else
            args.push_back(all[i]);
    }
    if (args.empty()) return UsageError("expected generate, check or solve");
    std::string assets = app::FindAssets("/proc/self/exe", assetsOverride);
    if (!app::ConfigureProject(assets)) return kFailed;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "generate") return Generate(rest, assets);
    if (args[0] == "check") return Check(rest);
    if (args[0] == "solve") return Solve(rest);
    return UsageError("unknown subcommand '" + args[0] + "'");
}

}  // namespace levels_command

KS_CLI_COMMAND(levels,
               "levels",
               "  levels generate [OUTDIR] [--courses FILE] [--times FILE] [--assets DIR]\n"
               "                   level templates from assets/settings/courses.json (default OUTDIR:\n"
               "                   assets/templates/Level; target times to assets/settings/level-times.json)\n"
               "  levels check [N...] [--assets DIR]  validate level templates (all 40 by default)\n"
               "  levels solve [N...] [--bike B] [--time S] [--trace] [--assets DIR]\n"
               "                   the autopilot rides each level headless; one JSON line per level",
               levels_command::Run);
