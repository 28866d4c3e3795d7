#include "tools/levels/Solver.h"

#include <algorithm>
#include <cstdio>
#include <queue>

#include "engine/physics/Rigidbody.h"
#include "ride/bike/BikeController.h"

namespace levels {

namespace {

// The longest a ride waits at the start for the bike to settle (frames).
constexpr int kSettleFrames = 10 * 60;

// How far before the place an attempt failed its children change style (m).
constexpr float kBackOff[] = {4.0f, 10.0f, 20.0f, 35.0f};

bool Solved(const Attempt& a, const SolveOptions& options) {
    return a.report.outcome == Outcome::Finished && a.report.flips >= options.minFlips;
}

// Finishes first (the quicker the better), then the flips asked for, then the furthest reached.
double Score(const Attempt& a, const SolveOptions& options) {
    if (Solved(a, options)) return 1e6 - a.report.clock;
    return (a.report.flips >= options.minFlips ? 1e5 : 0) + a.report.reachedX;
}

// The styles of a search: the flip styles too when flips are asked for.
const AutopilotTuning& StyleOf(int index) {
    const auto& plain = Styles();
    const std::size_t i = static_cast<std::size_t>(index);
    return i < plain.size() ? plain[i] : FlipStyles()[i - plain.size()];
}
int StyleCount(const SolveOptions& options) {
    return static_cast<int>(Styles().size() + (options.minFlips > 0 ? FlipStyles().size() : 0));
}

int StyleAt(const Schedule& schedule, float x) {
    int style = 0;
    for (const StyleChange& c : schedule)
        if (c.fromX <= x) style = c.style;
    return style;
}

// The autopilot's own style but for the ledges: a jump this far before the wall, at this speed.
AutopilotTuning Wall(float jumpAt, float speed) {
    AutopilotTuning t;
    t.jumpAtWall = jumpAt;
    t.wallSpeed = speed;
    return t;
}

}  // namespace

const std::vector<AutopilotTuning>& Styles() {
    // cruise, gap, step speeds (m/s), ground pitch limit (rad), air gain
    static const std::vector<AutopilotTuning> styles = {
        {9.0f, 15.0f, 6.0f, 0.35f, 1.0f},   // the autopilot's own
        {6.5f, 13.0f, 5.0f, 0.35f, 1.0f},   // slower
        {12.0f, 17.0f, 7.0f, 0.35f, 1.0f},  // faster
        {9.0f, 12.0f, 6.0f, 0.35f, 1.0f},   // gaps taken slower
        {9.0f, 19.0f, 6.0f, 0.35f, 1.0f},   // gaps taken faster
        {9.0f, 15.0f, 6.0f, 0.35f, 0.6f},   // calm in the air
        {9.0f, 15.0f, 6.0f, 0.35f, 1.7f},   // firm in the air
        {7.0f, 13.0f, 5.0f, 0.25f, 1.5f},   // careful
        {10.0f, 16.0f, 6.0f, 0.55f, 1.0f},  // lets the wheelie rise
        {9.0f, 15.0f, 6.0f, 0.35f, 1.0f, 1.5f},   // hops off the edges of gaps
        {7.0f, 12.0f, 5.0f, 0.35f, 1.3f, 1.5f},   // slower, hopping gaps
        Wall(1.5f, 6.0f),   // up a ledge: a jump at its foot, slowly
        Wall(3.5f, 7.0f),   // an early jump
        Wall(2.5f, 9.0f),   // faster
        Wall(4.5f, 10.0f),  // early and fast
        Wall(2.0f, 4.5f),   // slow
    };
    return styles;
}

const std::vector<AutopilotTuning>& FlipStyles() {
    // Fast at the jumps, a hop off the lip for the air time, a back flip where it comes round.
    auto flip = [](float gapSpeed, float airTime, float stopLead) {
        AutopilotTuning t{9.0f, gapSpeed, 6.0f, 0.35f, 1.0f, 1.5f};
        t.flip = true;
        t.flipAirTime = airTime;
        t.flipStopLead = stopLead;
        return t;
    };
    static const std::vector<AutopilotTuning> styles = {
        flip(15.0f, 1.6f, 0.7f), flip(17.0f, 1.6f, 0.7f), flip(15.0f, 1.4f, 0.5f),
        flip(17.0f, 1.8f, 0.9f), flip(19.0f, 1.6f, 0.7f), flip(13.0f, 1.5f, 0.6f),
    };
    return styles;
}

std::string ScheduleText(const Schedule& schedule) {
    std::string out = "0";
    char part[48];
    for (const StyleChange& c : schedule) {
        if (c.fromX < -1e5f) {  // from the start
            out = std::to_string(c.style);
            continue;
        }
        std::snprintf(part, sizeof part, " %d@%.1f", c.style, static_cast<double>(c.fromX));
        out += part;
    }
    return out;
}

Attempt RideWithAutopilot(engine::Engine& engine, int level, const Schedule& schedule, const SolveOptions& options) {
    Attempt attempt;
    attempt.schedule = schedule;
    LevelRide ride(engine);
    ride.Begin(level, options.bike);
    if (!ride.WaitForSession()) {
        attempt.report = ride.Report();
        return attempt;
    }
    ride.SetTimeLimit(options.timeLimit);
    // From rest: nothing is held until the bike has settled on its wheels and gone to sleep,
    // so the ride found starts the same after any longer wait, as a player may look at the
    // bike first (the clock starts with the first press).
    for (int i = 0; i < kSettleFrames && !ride.over() && !ride.bike()->m_body->IsSleeping(); ++i) {
        ride.Hold({});
        ride.Frame();
    }
    Autopilot pilot;
    const int stallFrames = static_cast<int>(options.stallSeconds / LevelRide::kFrame);
    float progressX = ride.reachedX();
    int sinceProgress = 0;
    while (!ride.over()) {
        pilot.SetTuning(StyleOf(StyleAt(schedule, ride.reachedX())));
        bool jump = false;
        const HeldControls hold = pilot.Decide(Autopilot::Read(*ride.bike()), &jump);
        ride.Hold(hold, jump);
        ride.Frame();
        if (ride.reachedX() > progressX + 1.0f) {
            progressX = ride.reachedX();
            sinceProgress = 0;
        } else if (++sinceProgress > stallFrames) {
            ride.SetTimeLimit(0);  // stuck: the next frame ends it
        }
    }
    attempt.report = ride.Report();
    attempt.timeline = ride.recorded();
    return attempt;
}

SolveResult Solve(engine::Engine& engine, int level, const SolveOptions& options) {
    SolveResult result;
    auto ride = [&](const Schedule& schedule) {
        Attempt a = RideWithAutopilot(engine, level, schedule, options);
        ++result.rides;
        if (options.onRide) options.onRide(a, result.rides);
        return a;
    };
    // Each style over the whole ride first: the quickest finish, or else the search goes on
    // from the attempts that got furthest.
    auto worse = [&](const Attempt& a, const Attempt& b) { return Score(a, options) < Score(b, options); };
    std::priority_queue<Attempt, std::vector<Attempt>, decltype(worse)> open(worse);
    std::vector<Schedule> tried;
    for (int style = 0; style < StyleCount(options) && result.rides < options.maxRides; ++style) {
        Schedule schedule;
        if (style != 0) schedule.push_back({-1e6f, style});
        tried.push_back(schedule);
        Attempt a = ride(schedule);
        if (a.report.outcome == Outcome::Error) {
            result.best = std::move(a);
            return result;
        }
        if (style == 0 || Score(a, options) > Score(result.best, options)) result.best = a;
        if (!Solved(a, options)) open.push(std::move(a));
    }
    if (Solved(result.best, options)) {
        result.solved = true;
        return result;
    }
    while (!open.empty() && result.rides < options.maxRides) {
        const Attempt parent = open.top();
        open.pop();
        const float failedAt = parent.report.reachedX;
        for (float back : kBackOff) {
            const float from = failedAt - back;
            Schedule base;
            for (const StyleChange& c : parent.schedule)
                if (c.fromX < from) base.push_back(c);
            const int current = StyleAt(base, from);
            for (int style = 0; style < StyleCount(options); ++style) {
                if (style == current || result.rides >= options.maxRides) continue;
                Schedule child = base;
                child.push_back({from, style});
                if (std::find(tried.begin(), tried.end(), child) != tried.end()) continue;
                tried.push_back(child);
                Attempt a = ride(child);
                if (Score(a, options) > Score(result.best, options)) result.best = a;
                if (Solved(a, options)) {
                    result.solved = true;
                    return result;
                }
                // Attempts that got about as far as their parent or further are worth going on from.
                if (a.report.reachedX > failedAt - 0.5f) open.push(std::move(a));
            }
        }
    }
    return result;
}

}  // namespace levels
