// kickstand-cli ride: rides a level headless through the game scene, with the keys of an input
// file (the engine's scripted input or a control timeline) or none, and prints one JSON line.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Setup.h"
#include "engine/input/InputScript.h"
#include "ride/bike/BikeController.h"
#include "ride/controls/ControlTimeline.h"
#include "ride/session/GameManager.h"
#include "ride/controls/controlHub.h"
#include "tools/cli/Args.h"
#include "tools/cli/Command.h"
#include "tools/levels/Autopilot.h"
#include "tools/levels/HeadlessRides.h"
#include "tools/levels/LevelRide.h"

namespace ride_command {

// Turns the command line into one ride of a level and prints how it went. Run reads the options
// first, then the input file, which can supply a level or bike the options left out, and checks
// both numbers before an engine is made. The ride then goes frame by frame until it is over, and
// TraceLine reads the bike after each frame when a trace is wanted. The report goes to stdout
// while the trace and the refusals go to stderr, so the two can be piped apart.
constexpr int kNotFinished = cli::kFailed;

int Refuse(const std::string& message) {
    std::fprintf(stderr, "kickstand-cli ride: %s\n", message.c_str());
    return cli::kBadInput;
}

// One line of the trace: where the bike is, how fast, and what the rider holds.
void TraceLine(const levels::LevelRide& ride) {
    const BikeController* bike = ride.bike();
    const GameManager* s = ride.session();
    // A frame without a bike or a session gets no line, so the frame numbers of a trace can have
    // gaps.
    if (!bike || !s) return;
    const levels::BikeState st = levels::Autopilot::Read(*bike);
    // The value is widened to double before it is rounded, so 1.23456 is written as 1.235; a
    // rounded float would bring its stray digits into the JSON.
    auto r3 = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    nlohmann::ordered_json j;
    j["frame"] = ride.frame() - 1;  // the frame just run
    j["clock"] = r3(GameManager::currentTimer);
    j["x"] = r3(st.x);
    j["y"] = r3(st.y);
    j["vx"] = r3(st.vx);
    j["vy"] = r3(st.vy);
    j["speed"] = std::round(static_cast<double>(bike->bikeSpeed) * 10.0) / 10.0;  // (km/h)
    // Radians to degrees (180 / pi): a pitch of 0.5 is written as 28.648.
    j["pitch"] = r3(st.pitch * 57.29578f);
    // Front wheel first, with a dash for a wheel off the ground: "FR", "F-", "-R" or "--". One
    // side must be a std::string, since two char pointers cannot be added.
    j["wheels"] = std::string(st.frontGround ? "F" : "-") + (st.rearGround ? "R" : "-");
    nlohmann::ordered_json hold = nlohmann::ordered_json::array();
    // Without outsideControls a default HeldControls stands in, and "vertical" below is written as
    // 0.
    const HeldControls held = bike->outsideControls ? bike->outsideControls->held : HeldControls{};
    if (held.throttle) hold.push_back("throttle");
    if (held.brake) hold.push_back("brake");
    if (held.nitro) hold.push_back("nitro");
    if (held.leanBack) hold.push_back("leanBack");
    if (held.leanForward) hold.push_back("leanForward");
    j["hold"] = hold;
    j["vertical"] = bike->outsideControls ? r3(bike->outsideControls->Vertical) : 0.0;
    std::fprintf(stderr, "%s\n", j.dump().c_str());
}

int Run(const std::vector<std::string>& args) {
    std::optional<int> level, bike;
    std::string input, assets;
    bool trace = false;
    float timeLimit = 180;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--level" || a == "--bike") {
            // A flag that ends the command line has no value; n then stays empty and is refused
            // just like text that is not a number.
            std::optional<int> n = hasValue ? cli::ParseInt(args[i + 1]) : std::nullopt;
            if (!n) return Refuse(a + " needs a whole number" + (hasValue ? ", not '" + args[i + 1] + "'" : ""));
            (a == "--level" ? level : bike) = n;
            ++i;
        } else if (a == "--input" || a == "--assets") {
            if (!hasValue) return Refuse(a + " needs a " + (a == "--input" ? "file" : "folder"));
            (a == "--input" ? input : assets) = args[++i];
        } else if (a == "--time") {
            std::optional<float> t = hasValue ? cli::ParseSeconds(args[i + 1]) : std::nullopt;
            if (!t) return Refuse("--time needs seconds, more than 0");
            timeLimit = *t;
            ++i;
        } else if (a == "--trace") {
            trace = true;
        } else {
            return Refuse("unexpected argument '" + a + "' (see kickstand-cli --help)");
        }
    }

    levels::HeadlessRides rides(app::FindAssets("/proc/self/exe", assets));
    if (!rides.ok()) return Refuse(rides.error());

    // The input: the engine's scripted input as it stands, or a control timeline.
    std::optional<engine::InputScript> script;
    if (!input.empty()) {
        std::string error;
        std::optional<engine::Json> json = ControlTimeline::ReadJson(input, error);
        if (!json) return Refuse(error);
        // The key decides the form: an object with "controls" is a timeline, even if it has
        // "events" too. Any other object must have "events", and JSON that is not an object is
        // left to InputScript::FromJson to judge.
        if (json->is_object() && json->contains("controls")) {
            std::optional<ControlTimeline> timeline = ControlTimeline::FromJson(*json, input, error);
            if (!timeline) return Refuse(error);
            // A solution says which level and bike it rides.
            if (!level && timeline->info.contains("level") && timeline->info["level"].is_number_integer())
                level = timeline->info["level"].get<int>();
            // The command line wins: the file's number is used when the option was not given, and
            // a value that is not a whole number is passed over.
            if (!bike && timeline->info.contains("bike") && timeline->info["bike"].is_number_integer())
                bike = timeline->info["bike"].get<int>();
            // SolveOne replays its timelines from this same first frame, so the keys fall on the
            // same frames here as when the solution was checked.
            script = timeline->ToInputScript(ControlTimeline::kDirectRideFirstFrame);
        } else if (json->is_object() && !json->contains("events")) {
            return Refuse(input + ": neither \"events\" (scripted input) nor \"controls\" (a control timeline)");
        } else {
            script = engine::InputScript::FromJson(*json, input);
            if (!script) return Refuse(rides.TakeErrors());
        }
    }
    // Asked after the input is read, because a timeline may have named the level.
    if (!level) return Refuse("which level? --level N");
    if (!bike) bike = 0;
    // An empty text means both numbers are fine. Numbers taken from a timeline pass through this
    // check as well.
    if (std::string problem = levels::HeadlessRides::CheckLevelAndBike(*level, *bike); !problem.empty())
        return Refuse(problem);

    // Declared before the ride that refers to it, so the ride is destroyed first.
    auto engine = rides.NewEngine();
    levels::LevelRide ride(*engine);
    ride.SetTimeLimit(timeLimit);
    ride.Begin(*level, *bike, std::move(script));
    if (!ride.WaitForSession()) {
        // The messages gathered so far are added below the ride's own error, to show why the level
        // failed to load.
        std::string errors = rides.TakeErrors();
        return Refuse("Level" + std::to_string(*level) + " does not start: " + ride.Report().error +
                      (errors.empty() ? "" : "\n" + errors));
    }
    // The trace line comes after the frame it describes, so the last frame of the ride is traced
    // too.
    while (!ride.over()) {
        ride.Frame();
        if (trace) TraceLine(ride);
    }
    // Must come before Report, so that the printed line holds the settled results.
    ride.SettleResults();
    const levels::RideReport report = ride.Report();
    std::printf("%s\n", report.ToJson().c_str());
    std::fflush(stdout);
    engine->NotifyQuit();
    // A crash or a timeout still prints its report; the exit code alone tells a script that the
    // level was not finished.
    return report.outcome == levels::Outcome::Finished ? 0 : kNotFinished;
}

}  // namespace ride_command

KS_CLI_COMMAND(ride, "ride",
               "  ride --level N [--bike B] [--input FILE] [--trace] [--time S] [--assets DIR]\n"
               "                   ride a level headless through the game scene (bike 0 unless told),\n"
               "                   with the keys of FILE: the engine's scripted input or a control\n"
               "                   timeline such as assets/solutions/LevelN.json (which names its level\n"
               "                   and bike); one JSON line: level, bike, outcome (finished, crashed,\n"
               "                   timeout), clock, flips, stars, coins, frames. --trace: a JSON line a\n"
               "                   frame on stderr (position, speed, pitch, controls held). --time: the\n"
               "                   longest ride (180 s). Exit 0 when finished, 1 when not, 2 for bad input",
               ride_command::Run);
