// kickstand-cli solve: finds a control timeline that rides a level to the finish (the
// autopilot, and a search over its riding styles where it fails), checks that the timeline
// replays to the finish in a fresh game, and writes it; for the committed solutions it also
// brings the 3-star targets up to date.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Setup.h"
#include "data/GameConfiguration.h"
#include "tools/cli/Args.h"
#include "tools/cli/Command.h"
#include "tools/levels/HeadlessRides.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/LevelRide.h"
#include "tools/levels/Solver.h"

// Searches for a ride that finishes a level, proves it by replaying it, and stores it as a control
// timeline. Run turns the arguments into a Request and passes it to SolveOne for a single level,
// or to SolveAll, which starts this same program again for each level and so ends up in SolveOne
// in every child. SolveOne writes a solution after the replay has matched the search.
// RefreshTargets must come after the solutions are on disk, because the targets are worked out
// from those files.
extern char** environ;

namespace solve_command {

namespace fs = std::filesystem;

constexpr int kNotSolved = cli::kFailed;

int Refuse(const std::string& message) {
    std::fprintf(stderr, "kickstand-cli solve: %s\n", message.c_str());
    return cli::kBadInput;
}

// For level 7 this is solutions/Level7.json under the assets folder. It serves both as the default
// output and as the path that decides whether the targets need a refresh.
fs::path CommittedSolution(const fs::path& assets, int level) {
    return assets / "solutions" / ("Level" + std::to_string(level) + ".json");
}

// The 3-star targets from the solutions, into the templates, the level-times record and the scene.
bool RefreshTargets(const fs::path& assets) {
    levels::LevelFilesResult r = levels::WriteLevelFiles(levels::LevelFilesPlan::For(assets));
    // Errors and written files are both listed, as a run that fails may already have replaced some
    // files. They go to stderr to keep stdout for the JSON results.
    for (const auto& e : r.errors) std::fprintf(stderr, "kickstand-cli solve: %s\n", e.c_str());
    for (const auto& f : r.written) std::fprintf(stderr, "kickstand-cli solve: wrote %s\n", f.c_str());
    return r.ok;
}

// What one solve needs. Run fills in level, bike and out once they are checked; for --all they
// keep their defaults and the request just carries the shared settings.
struct Request {
    int level = 0, bike = 0;
    fs::path out;
    levels::SolveOptions options;
    bool quiet = false;
    bool targets = true;
};

// Searches in one engine, replays the best timeline in a second one, and writes the file when both
// rides agree. Returns the exit code of the command.
int SolveOne(const Request& q, const fs::path& assets, levels::HeadlessRides& rides) {
    const std::string name = "Level" + std::to_string(q.level);
    // A copy, since the bike and the progress callback are set here and the request is const.
    levels::SolveOptions options = q.options;
    options.bike = q.bike;
    if (!q.quiet)
        options.onRide = [&](const levels::Attempt& a, int n) {
            std::fprintf(stderr, "%s ride %d [%s]: %s at x %.1f of %.1f, clock %.2f\n", name.c_str(), n,
                         levels::ScheduleText(a.schedule).c_str(), levels::OutcomeName(a.report.outcome),
                         static_cast<double>(a.report.reachedX), static_cast<double>(a.report.finishX),
                         static_cast<double>(a.report.clock));
        };
    levels::SolveResult found;
    {
        // The block ends the search's engine before the replay makes its own, so the two are not
        // alive together; the result outlives it in found.
        auto engine = rides.NewEngine();
        found = levels::Solve(*engine, q.level, options);
    }
    // Tested before solved, so a level that cannot start is reported as such and leaves no
    // furthest attempt behind.
    if (found.best.report.outcome == levels::Outcome::Error) {
        std::fprintf(stderr, "kickstand-cli solve: %s does not start: %s\n", name.c_str(), found.best.report.error.c_str());
        return kNotSolved;
    }
    if (!found.solved) {
        // The attempt that got furthest, to look at with `ride --input FILE --trace`.
        fs::path furthest = q.out;
        // Level7.json becomes Level7.furthest.json, so a failed search does not overwrite an
        // earlier solution.
        furthest.replace_extension(".furthest.json");
        ControlTimeline timeline = found.best.timeline;
        timeline.info["outcome"] = levels::OutcomeName(found.best.report.outcome);
        timeline.info["reachedX"] = found.best.report.reachedX;
        std::string error;
        levels::ReplaceFile(furthest, timeline.FileText(), error);
        std::fprintf(stderr,
                     "kickstand-cli solve: no finish for %s with bike %d in %d rides (furthest: x %.1f of %.1f, in %s)\n",
                     name.c_str(), q.bike, found.rides, static_cast<double>(found.best.report.reachedX),
                     static_cast<double>(found.best.report.finishX), furthest.string().c_str());
        return kNotSolved;
    }
    // The timeline alone, in a fresh game, as `kickstand-cli ride --input` plays it.
    levels::RideReport replay;
    {
        auto engine = rides.NewEngine();
        levels::LevelRide ride(*engine);
        // The same limit as in the search, so a long ride is not cut off in the replay alone.
        ride.SetTimeLimit(options.timeLimit);
        ride.Begin(q.level, q.bike, found.best.timeline.ToInputScript(ControlTimeline::kDirectRideFirstFrame));
        if (ride.WaitForSession()) ride.RideOut();
        replay = ride.Report();
    }
    // Frames and clock are compared exactly, with no tolerance: the same keys must give the same
    // ride, so a finish even one frame later is turned down.
    if (replay.outcome != levels::Outcome::Finished || replay.frames != found.best.report.frames ||
        replay.clock != found.best.report.clock) {
        std::fprintf(stderr,
                     "kickstand-cli solve: %s: the timeline found does not replay the ride (%s after %d frames, "
                     "clock %.4f; the search's ride finished after %d, clock %.4f): the simulation is not "
                     "deterministic\n",
                     name.c_str(), levels::OutcomeName(replay.outcome), replay.frames, static_cast<double>(replay.clock),
                     found.best.report.frames, static_cast<double>(found.best.report.clock));
        return kNotSolved;
    }
    // The clock, frames and flips stored here are those of the replay, which is the ride that the
    // file reproduces.
    ControlTimeline timeline = found.best.timeline;
    timeline.info["level"] = q.level;
    timeline.info["bike"] = q.bike;
    timeline.info["outcome"] = "finished";
    // Rounded to hundredths for the file, after the exact comparison above: 41.237 is stored as
    // 41.24.
    timeline.info["clock"] = std::round(static_cast<double>(replay.clock) * 100.0) / 100.0;
    timeline.info["frames"] = replay.frames;
    timeline.info["flips"] = replay.flips;
    timeline.info["found"] = "kickstand-cli solve: autopilot styles " + levels::ScheduleText(found.best.schedule) +
                             ", " + std::to_string(found.rides) + " rides";
    std::string error;
    // Written before the result is printed, so a JSON line on stdout means that the solution is on
    // disk.
    if (!levels::ReplaceFile(q.out, timeline.FileText(), error)) {
        std::fprintf(stderr, "kickstand-cli solve: %s\n", error.c_str());
        return kNotSolved;
    }
    std::printf("%s\n", replay.ToJson().c_str());
    std::fflush(stdout);
    if (!q.quiet) std::fprintf(stderr, "kickstand-cli solve: wrote %s\n", q.out.string().c_str());
    // With an error code, equivalent returns false instead of throwing when a path does not exist.
    // It compares the files themselves, not the spelling, so a relative path to the committed
    // solution still refreshes the targets, while a ride saved elsewhere leaves them alone.
    std::error_code ec;
    if (q.targets && q.bike == 0 && fs::equivalent(q.out, CommittedSolution(assets, q.level), ec))
        return RefreshTargets(assets) ? 0 : kNotSolved;
    return 0;
}

// Every level with bike 0 into assets/solutions/, `jobs` levels at a time (one process each),
// then the targets.
int SolveAll(const std::vector<int>& levelList, int jobs, const std::string& assetsArg, const fs::path& assets,
             const Request& q) {
    // Process id to level, so that an exit status can be traced back to the level it belongs to.
    std::map<pid_t, int> running;
    std::vector<int> failed;
    // Blocks until any one child ends and frees its slot. A child killed by a signal counts as
    // failed, just like one with a nonzero exit code.
    auto reap = [&] {
        int status = 0;
        pid_t pid = ::wait(&status);
        if (pid <= 0) return;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed.push_back(running[pid]);
        running.erase(pid);
    };
    // A new child starts when fewer than jobs are running: with 4 jobs, the fifth level waits for
    // the first child to end, whichever that is.
    for (int level : levelList) {
        while (static_cast<int>(running.size()) >= jobs) reap();
        // The children get --no-targets because the target files are shared by all levels; the
        // parent updates them once, when the last child is done.
        std::vector<std::string> args = {"kickstand-cli", "solve", "--level", std::to_string(level), "--out",
                                         CommittedSolution(assets, level).string(), "--no-targets",
                                         "--rides", std::to_string(q.options.maxRides), "--assets", assetsArg};
        if (q.quiet) args.push_back("--quiet");
        // Holds pointers into args, so it is built after the last push_back: growing args could
        // move the strings. The closing null marks the end of the list for posix_spawn.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        // /proc/self/exe names the running program wherever it was started from. A level whose
        // child cannot be started is noted as failed and the others go on.
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
            failed.push_back(level);
            continue;
        }
        running[pid] = level;
    }
    while (!running.empty()) reap();
    // Done even when some levels failed, so the new solutions of the others still count.
    const bool targets = RefreshTargets(assets);
    if (!failed.empty()) {
        std::string list;
        // Listed in the order the failures were noticed, which need not be the order of the
        // levels.
        for (int level : failed) list += " " + std::to_string(level);
        std::fprintf(stderr, "kickstand-cli solve: no solution for level(s)%s\n", list.c_str());
        return kNotSolved;
    }
    return targets ? 0 : kNotSolved;
}

int Run(const std::vector<std::string>& args) {
    Request q;
    std::optional<int> level, bike;
    std::string out, assetsArg;
    bool all = false;
    // Half the hardware threads, but at least one: 16 give 8 jobs, while 1, or the 0 returned when
    // the number is unknown, gives 1.
    int jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--level" || a == "--bike" || a == "--rides" || a == "--jobs" || a == "--flips") {
            std::optional<int> n = hasValue ? cli::ParseInt(args[i + 1]) : std::nullopt;
            if (!n) return Refuse(a + " needs a whole number" + (hasValue ? ", not '" + args[i + 1] + "'" : ""));
            if (a == "--level") level = n;
            if (a == "--bike") bike = n;
            // Numbers too small are raised rather than refused: --rides 0 means one ride, and
            // --flips -2 means none required.
            if (a == "--rides") q.options.maxRides = std::max(1, *n);
            if (a == "--jobs") jobs = std::max(1, *n);
            if (a == "--flips") q.options.minFlips = std::max(0, *n);
            ++i;
        } else if (a == "--time") {
            std::optional<float> t = hasValue ? cli::ParseSeconds(args[i + 1]) : std::nullopt;
            if (!t) return Refuse("--time needs seconds, more than 0");
            q.options.timeLimit = *t;
            ++i;
        } else if (a == "--out" || a == "--assets") {
            if (!hasValue) return Refuse(a + " needs a " + (a == "--out" ? "file" : "folder"));
            (a == "--out" ? out : assetsArg) = args[++i];
        } else if (a == "--all") {
            all = true;
        } else if (a == "--quiet") {
            q.quiet = true;
        } else if (a == "--no-targets") {
            q.targets = false;
        } else {
            return Refuse("unexpected argument '" + a + "' (see kickstand-cli --help)");
        }
    }
    const std::string assetsFolder = app::FindAssets("/proc/self/exe", assetsArg);
    levels::HeadlessRides rides(assetsFolder);
    if (!rides.ok()) return Refuse(rides.error());
    // Absolute, so the paths handed to the children and printed do not depend on the working
    // directory.
    const fs::path assets = fs::absolute(assetsFolder);

    if (all) {
        // An explicit --bike 0 is accepted, as it asks for what --all does anyway.
        if (bike.value_or(0) != 0 || !out.empty()) return Refuse("--all solves the committed solutions: bike 0, no --out");
        std::vector<int> list;
        // --all together with --level 7 gives a list of one: that level is solved in a child
        // process and the targets are refreshed afterwards.
        if (level) {
            if (std::string problem = levels::HeadlessRides::CheckLevelAndBike(*level, 0); !problem.empty())
                return Refuse(problem);
            list.push_back(*level);
        } else {
            for (int n = 1; n <= GameConfiguration::maxLevel; ++n) list.push_back(n);
        }
        return SolveAll(list, jobs, assets.string(), assets, q);
    }
    if (!level) return Refuse("which level? --level N (or --all)");
    q.level = *level;
    q.bike = bike.value_or(0);
    if (std::string problem = levels::HeadlessRides::CheckLevelAndBike(q.level, q.bike); !problem.empty())
        return Refuse(problem);
    if (out.empty()) {
        // Another bike needs its own file; the default path would replace the solution for bike 0.
        if (q.bike != 0) return Refuse("--out FILE: the committed solutions are for bike 0");
        out = CommittedSolution(assets, q.level).string();
    }
    q.out = out;
    return SolveOne(q, assets, rides);
}

}  // namespace solve_command

KS_CLI_COMMAND(solve, "solve",
               "  solve --level N [--bike B] [--out FILE] [--rides R] [--time S] [--flips F] [--quiet] [--assets DIR]\n"
               "                   find a control timeline that rides level N to the finish (the autopilot,\n"
               "                   then a search over its riding styles), check that it replays to the\n"
               "                   finish in a fresh game and write it (default: the committed solution\n"
               "                   assets/solutions/LevelN.json, whose clock sets the 3-star target: the\n"
               "                   level templates, level-times record and game scene are updated); with\n"
               "                   --flips, only a finish with at least F flips will do (assets/solutions/\n"
               "                   LevelN-flip.json holds such rides)\n"
               "  solve --all [--jobs J] [--rides R] [--quiet] [--assets DIR]\n"
               "                   every level's committed solution (bike 0), J levels at a time, then\n"
               "                   the 3-star targets",
               solve_command::Run);
