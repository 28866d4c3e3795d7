/*
 * Rates how hard a level is by simulating rides on it. RateLevel first rides it with fixed
 * controls held throughout, then reads the stored solution and replays it once per skill it uses,
 * with that skill taken out. If such a replay no longer finishes, the skill counts as needed. The
 * results gather in a DifficultyRow, which Faults checks against what the level's number demands
 * and DifficultyLine prints as a row under DifficultyHeading. The rides run one after another on
 * the same engine, each through its own LevelRide.
 */
#include "tools/levels/Difficulty.h"

#include <algorithm>
#include <cstdio>

#include "engine/physics/Rigidbody.h"
#include "ride/bike/BikeController.h"
#include "tools/levels/TargetTimes.h"

namespace levels {

namespace {

constexpr int kRestFrames = 10 * 60;     // the longest wait for the bike to come to rest
constexpr float kFixedStallSeconds = 10;        // no further for this long: the ride gets nowhere

// Holds one set of controls until the ride is over. With fromRest the bike first gets up to
// kRestFrames frames without input for its body to fall asleep. If the session never comes up, the
// report is returned before any control is applied.
RideReport RideHeld(engine::Engine& engine, int level, int bike, const HeldControls& hold, bool fromRest,
                    float timeLimit) {
    LevelRide ride(engine);
    ride.Begin(level, bike);
    if (!ride.WaitForSession()) return ride.Report();
    ride.SetTimeLimit(timeLimit);
    if (fromRest)
        for (int i = 0; i < kRestFrames && !ride.over() && !ride.bike()->m_body->IsSleeping(); ++i) {
            // Sent before every waiting frame so that nothing is pressed while the bike settles.
            ride.Hold({});
            ride.Frame();
        }
    const int stallFrames = static_cast<int>(kFixedStallSeconds / LevelRide::kFrame);
    // Taken after the wait, so ground covered while settling does not count as progress.
    float progressX = ride.reachedX();
    int sinceProgress = 0;
    ride.Hold(hold);
    while (!ride.over()) {
        ride.Frame();
        // Progress counts only in steps of more than a metre, so rocking on the spot cannot keep a
        // ride alive. With the mark at 50 m, reaching 50.9 m leaves the counter running, while
        // 51.1 m resets it and becomes the new mark.
        if (ride.reachedX() > progressX + 1.0f) {
            progressX = ride.reachedX();
            sinceProgress = 0;
        } else if (++sinceProgress > stallFrames) {
            // Ending through the time limit instead of leaving the loop lets the ride close
            // itself, so the report describes a ride that is over.
            ride.SetTimeLimit(0);  // the next frame ends it
        }
    }
    return ride.Report();
}

}  // namespace

const char* FixedRideName(FixedRide ride) {
    switch (ride) {
        case FixedRide::Throttle: return "throttle";
        case FixedRide::Nitro: return "throttle+nitro";
        case FixedRide::LeanBack: return "throttle+leanBack";
        case FixedRide::LeanForward: return "throttle+leanForward";
    }
    return "?";
}

HeldControls FixedHold(FixedRide ride) {
    HeldControls h;
    h.throttle = true;
    h.nitro = ride == FixedRide::Nitro;
    h.leanBack = ride == FixedRide::LeanBack;
    h.leanForward = ride == FixedRide::LeanForward;
    return h;
}

// Rides twice, at once and from rest, because the start can decide whether a held control gets
// through. The first ride sets outcome and clock, and the second replaces them only if it finishes
// where the first did not. reachedX is the further of the two: stopping at 40 m and then at 60 m
// gives the first outcome with 60 m. An error in either ride returns immediately.
FixedResult RideFixed(engine::Engine& engine, int level, int bike, FixedRide ride, float timeLimit) {
    FixedResult result;
    for (bool fromRest : {false, true}) {
        const RideReport r = RideHeld(engine, level, bike, FixedHold(ride), fromRest, timeLimit);
        result.reachedX = std::max(result.reachedX, r.reachedX);
        result.finishX = r.finishX;
        if (r.outcome == Outcome::Error) {
            result.outcome = Outcome::Error;
            result.error = r.error;
            return result;
        }
        if (!fromRest || r.outcome == Outcome::Finished) {
            if (result.outcome != Outcome::Finished) {
                result.outcome = r.outcome;
                result.clock = r.clock;
            }
        }
    }
    return result;
}

const char* SkillName(Skill skill) {
    switch (skill) {
        case Skill::LeanBack: return "leanBack";
        case Skill::LeanForward: return "leanForward";
        case Skill::Jump: return "jump";
        case Skill::Brake: return "brake";
        case Skill::Nitro: return "nitro";
    }
    return "?";
}

// Counts kinds of skill, not presses: three jumps and one brake make 2.
int ControlUse::SkillsUsed() const {
    return static_cast<int>(std::count_if(presses.begin(), presses.end(), [](int n) { return n > 0; }));
}

std::string ControlUse::Text() const {
    std::string out;
    char part[64];
    for (int i = 0; i < kSkillCount; ++i) {
        if (presses[i] == 0) continue;
        const Skill skill = static_cast<Skill>(i);
        // A jump is a tap without a meaningful duration, so only its count is printed.
        if (skill == Skill::Jump)
            std::snprintf(part, sizeof part, "%s %d", SkillName(skill), presses[i]);
        else
            std::snprintf(part, sizeof part, "%s %d (%.1f s)", SkillName(skill), presses[i],
                          static_cast<double>(frames[i]) * LevelRide::kFrame);
        if (!out.empty()) out += ", ";
        out += part;
    }
    return out.empty() ? "-" : out;
}

// Counts presses and held frames within the first frames of the timeline. Each record's controls
// hold until the next record, so the records must be in frame order. Nitro from frame 0, nitro
// with leanBack from 30 and nothing from 50 gives nitro one press of 50 frames and leanBack one
// press of 20.
ControlUse UseOf(const ControlTimeline& timeline, int frames) {
    ControlUse use;
    HeldControls before;
    const auto held = [](const HeldControls& h, int i) {
        switch (static_cast<Skill>(i)) {
            case Skill::LeanBack: return h.leanBack;
            case Skill::LeanForward: return h.leanForward;
            case Skill::Brake: return h.brake;
            case Skill::Nitro: return h.nitro;
            // Jump is no held control; the records' jump flag is counted separately below.
            case Skill::Jump: return false;
        }
        return false;
    };
    const auto& records = timeline.records;
    for (std::size_t r = 0; r < records.size() && records[r].frame < frames; ++r) {
        const HeldControls& now = records[r].hold;
        // The last record counted runs up to the frames limit, and a later record cannot stretch a
        // span past it.
        const int end = std::min(frames, r + 1 < records.size() ? records[r + 1].frame : frames);
        const int span = std::max(0, end - records[r].frame);
        for (int i = 0; i < kSkillCount; ++i) {
            // Only a change from released to held is a press, so a control carried over several
            // records counts once.
            if (held(now, i) && !held(before, i)) ++use.presses[i];
            if (held(now, i)) use.frames[i] += span;
        }
        if (records[r].jump) {
            ++use.presses[static_cast<int>(Skill::Jump)];
            ++use.frames[static_cast<int>(Skill::Jump)];
        }
        if (now.throttle) use.throttleFrames += span;
        before = now;
    }
    return use;
}

// Replays the timeline on bike 0 with one skill suppressed and everything else at its recorded
// frame. The replay does not adapt to the missing skill, so the result tells whether this
// particular solution depends on it, not whether the level can be finished without it.
Outcome RideWithout(engine::Engine& engine, int level, const ControlTimeline& timeline, Skill skill, float timeLimit) {
    LevelRide ride(engine);
    ride.Begin(level, 0);
    if (!ride.WaitForSession()) return ride.Report().outcome;
    ride.SetTimeLimit(timeLimit);
    std::size_t next = 0;
    while (!ride.over()) {
        const int frame = ride.frame();
        while (next < timeline.records.size() && timeline.records[next].frame < frame) ++next;
        // A tap fires only on the exact frame of its record, whereas held controls are looked up
        // for every frame.
        const bool tap = next < timeline.records.size() && timeline.records[next].frame == frame && timeline.records[next].jump;
        HeldControls hold = timeline.HeldAt(frame);
        switch (skill) {
            case Skill::LeanBack: hold.leanBack = false; break;
            case Skill::LeanForward: hold.leanForward = false; break;
            case Skill::Brake: hold.brake = false; break;
            case Skill::Nitro: hold.nitro = false; break;
            case Skill::Jump: break;
        }
        ride.Hold(hold, tap && skill != Skill::Jump);
        ride.Frame();
    }
    return ride.outcome();
}

int DifficultyRow::SkillsNeeded() const {
    return static_cast<int>(std::count(needed.begin(), needed.end(), true));
}

std::vector<std::string> DifficultyRow::Faults() const {
    std::vector<std::string> faults;
    const std::string name = "Level" + std::to_string(level);
    for (std::size_t i = 0; i < kFixedRides.size(); ++i)
        if (fixed[i].outcome == Outcome::Error) faults.push_back(name + ": does not start: " + fixed[i].error);
    // Entry 0 is read as throttle alone, so kFixedRides must keep that ride first.
    const bool throttleFinishes = fixed[0].finished();
    if (level <= kThrottleTeachesTo && !throttleFinishes)
        faults.push_back(name + ": throttle alone does not finish, and the first levels teach it");
    if (level >= kNoFixedRideFrom)
        for (std::size_t i = 0; i < kFixedRides.size(); ++i)
            if (fixed[i].finished())
                faults.push_back(name + ": " + FixedRideName(kFixedRides[i]) + " held from the start finishes");
    // Without a finished solution there are no needed skills to judge, so the check below is
    // skipped.
    if (!hasSolution) {
        faults.push_back(name + ": no committed solution");
        return faults;
    }
    // The hardest tier is tested first, since its levels would also pass the second test. Below
    // both tiers the need is 0 and the check cannot fail.
    const int need = level >= kHardFrom ? kHardSkills : level >= kThreeSkillsFrom ? 3 : 0;
    if (SkillsNeeded() < need)
        faults.push_back(name + ": the solution needs " + std::to_string(SkillsNeeded()) +
                         " of the skills (it uses " + use.Text() + "), the level should need " + std::to_string(need));
    return faults;
}

DifficultyRow RateLevel(engine::Engine& engine, const std::filesystem::path& assets, int level) {
    DifficultyRow row;
    row.level = level;
    for (std::size_t i = 0; i < kFixedRides.size(); ++i) row.fixed[i] = RideFixed(engine, level, 0, kFixedRides[i]);
    std::string error;
    const std::string file = (assets / "solutions" / ("Level" + std::to_string(level) + ".json")).string();
    if (auto json = ControlTimeline::ReadJson(file, error))
        if (auto timeline = ControlTimeline::FromJson(*json, file, error)) {
            // A solution counts only if its file records a finish, though its controls are
            // analysed either way.
            row.hasSolution = timeline->info.value("outcome", std::string()) == "finished";
            row.solutionClock = timeline->info.value("clock", 0.0f);
            const int frames = timeline->info.value("frames", timeline->length());
            // The presses found here decide which skills are tried: an unused one is not needed
            // and costs no ride. Each replay gets the solution's length plus five seconds, so 1800
            // frames allow 35 s, and one that runs out of time marks its skill as needed.
            row.use = UseOf(*timeline, frames);
            for (int i = 0; i < kSkillCount; ++i)
                row.needed[static_cast<std::size_t>(i)] =
                    row.use.presses[static_cast<std::size_t>(i)] > 0 &&
                    RideWithout(engine, level, *timeline, static_cast<Skill>(i), frames / 60.0f + 5.0f) != Outcome::Finished;
        }
    if (auto times = ControlTimeline::ReadJson((assets / "settings" / "level-times.json").string(), error)) {
        // Levels count from 1, so level 3 reads entry 2. A record too short for the level leaves
        // the row's target untouched.
        const std::vector<float> targets = RecordedTargets(*times);
        if (static_cast<std::size_t>(level) <= targets.size()) row.target = targets[static_cast<std::size_t>(level - 1)];
    }
    return row;
}

std::string DifficultyHeading() {
    return "level | throttle | +nitro | +leanBack | +leanForward | solution | 3 stars | skills | needs | the solution's controls";
}

// The columns must stay in the order of DifficultyHeading, with the fixed rides in the order of
// kFixedRides. A ride that did not finish shows its outcome and how far it got.
std::string DifficultyLine(const DifficultyRow& row) {
    std::string out = "Level" + std::to_string(row.level);
    char part[96];
    for (const FixedResult& f : row.fixed) {
        if (f.finished())
            std::snprintf(part, sizeof part, " | finished %.2f s", static_cast<double>(f.clock));
        else
            std::snprintf(part, sizeof part, " | %s at %.0f of %.0f m", OutcomeName(f.outcome),
                          static_cast<double>(f.reachedX), static_cast<double>(f.finishX));
        out += part;
    }
    if (row.hasSolution)
        std::snprintf(part, sizeof part, " | %.2f s | %.0f s | %d", static_cast<double>(row.solutionClock),
                      static_cast<double>(row.target), row.use.SkillsUsed());
    else
        std::snprintf(part, sizeof part, " | none | %.0f s | 0", static_cast<double>(row.target));
    out += part;
    // Needed skills are listed apart from the used ones, since a solution may press a control it
    // could do without.
    std::string needs;
    for (int i = 0; i < kSkillCount; ++i)
        if (row.needed[static_cast<std::size_t>(i)]) needs += (needs.empty() ? "" : " ") + std::string(SkillName(static_cast<Skill>(i)));
    return out + " | " + (needs.empty() ? "-" : needs) + " | " + row.use.Text();
}

}  // namespace levels
