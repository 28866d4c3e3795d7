/*
 * Drives the game through its input system and reads the ride's outcome back from the session and
 * the flow state. Begin asks for the scene and WaitForSession ticks until its objects can be
 * looked up; then Hold and Frame alternate until the ride is over, and SettleResults may run
 * before Report. Hold presses keys and notes them under the current frame number, Frame ticks and
 * counts, and Update sets the outcome. Rejoin takes the place of Begin when the game itself has
 * reloaded its scene.
 */
#include "tools/levels/LevelRide.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "data/GameConfiguration.h"
#include "data/Progress.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/input/InputSystem.h"
#include "flow/RideOutcome.h"
#include "flow/Run.h"
#include "ride/bike/BikeController.h"
#include "ride/session/GameManager.h"
#include "ride/props/LevelContent.h"
#include "ride/results/SessionRules.h"
#include "startup/SplashEntry.h"

namespace levels {

namespace {

constexpr int kSessionStartFrames = 10;   // a session that has not started after these is an error
constexpr float kResultsSeconds = 20.0f;  // the results take about 10 s

void Inject(const std::vector<engine::InputEvent>& events) {
    if (auto* input = engine::InputSystem::current())
        for (const engine::InputEvent& e : events) input->Inject(e);
}

// Lets go of every control key (a key still down from a ride before would not be pressed).
void ReleaseControlKeys() {
    std::vector<engine::InputEvent> events;
    // Claims that all five controls are held, so the change to none gives a release for each,
    // whatever was really down.
    ControlTimeline::KeyChanges({true, true, true, true, true}, {}, false, events);
    ControlTimeline::TapReleases(true, events);
    Inject(events);
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Riding: return "riding";
        case Outcome::Finished: return "finished";
        case Outcome::Crashed:
        case Outcome::Fell: return "crashed";
        case Outcome::Timeout: return "timeout";
        case Outcome::Error: return "error";
    }
    return "error";
}

std::string RideReport::ToJson() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["bike"] = bike;
    j["outcome"] = OutcomeName(outcome);
    // Rounded as a double to hundredths: 21.3667 becomes 2136.67, then 2137, then 21.37, without
    // the stray digits a float would print.
    j["clock"] = std::round(static_cast<double>(clock) * 100.0) / 100.0;
    j["flips"] = flips;
    j["stars"] = stars;
    j["coins"] = coins;
    j["frames"] = frames;
    if (outcome == Outcome::Fell) j["fell"] = true;
    if (!error.empty()) j["error"] = error;
    return j.dump();
}

// A subscription left behind would go on resetting the game's statics at every later scene load.
LevelRide::~LevelRide() { engine::SceneManager::sceneLoaded().Unsubscribe(loadedToken_); }

void LevelRide::Begin(int level, int bike, std::optional<engine::InputScript> script) {
    report_ = RideReport{};
    report_.level = level;
    report_.bike = bike;
    bike_ = nullptr;
    frames_ = 0;
    held_ = {};
    tapped_ = false;
    // Two frames before frame 0, so that Hold accepts a jump in the very first frame.
    lastJump_ = -2;
    settled_ = false;
    recorded_ = ControlTimeline{};
    recorded_.info = {{"level", level}, {"bike", bike}};
    // The statics a fresh start has, set again once the scene has loaded: the last frame of
    // the scene before may still have run its session (its clock, say).
    auto freshStatics = [level, bike] {
        GameManager::ResetStatics();
        GameConfiguration::checkStart = false;
        GameConfiguration::numberWinAnim = 1;
        flow::nextRun = {level, bike};
    };
    freshStatics();
    // Drops the subscription of an earlier Begin that was never waited for; its level and bike
    // would be set as well.
    engine::SceneManager::sceneLoaded().Unsubscribe(loadedToken_);
    loadedToken_ = engine::SceneManager::sceneLoaded().Subscribe([freshStatics](engine::Scene*, engine::LoadSceneMode) {
        freshStatics();
    });
    ReleaseControlKeys();
    // Without a script an empty one is set, so that none from an earlier ride plays on.
    if (auto* input = engine::InputSystem::current()) input->SetScript(script ? std::move(*script) : engine::InputScript{});
    startup::OpenWithoutSplash();  // a ride of its own: no splash holds the game
    engine::SceneManager::LoadScene(GameConfiguration::GAME_SCENE);
}

bool LevelRide::Rejoin() {
    // The new session sees presses, not keys already down: every control comes up first.
    ReleaseControlKeys();
    held_ = {};
    tapped_ = false;
    // The old session may still be there for some frames. The loop waits until the instance is
    // another or gone, and WaitForSession then waits for one to exist.
    const GameManager* before = GameManager::instance.get();
    for (int i = 0; i < kSessionStartFrames && GameManager::instance.get() == before; ++i) engine_.Tick(kFrame);
    // The old ride's outcome has to go, or Frame would return at once.
    report_.outcome = Outcome::Riding;
    report_.error.clear();
    frames_ = 0;
    lastJump_ = -2;
    settled_ = false;
    recorded_ = ControlTimeline{};
    recorded_.info = {{"level", report_.level}, {"bike", report_.bike}};
    return WaitForSession();
}

bool LevelRide::WaitForSession() {
    for (int i = 0; i < kSessionStartFrames && !GameManager::instance; ++i) engine_.Tick(kFrame);
    // From here on the statics belong to the game: a retry or revive that loads the scene again
    // must keep them.
    engine::SceneManager::sceneLoaded().Unsubscribe(loadedToken_);
    GameManager* s = GameManager::instance.get();
    if (!s) {
        Fail("the game scene did not start a session");
        return false;
    }
    if (!s->levels) {
        Fail("there is no level template Level/Level" + std::to_string(report_.level));
        return false;
    }
    bike_ = s->playerBike ? s->playerBike->GetComponent<BikeController>() : nullptr;
    if (!bike_) {
        Fail("bike " + std::to_string(report_.bike) + " did not start");
        return false;
    }
    if (!s->complete) {
        Fail("Level" + std::to_string(report_.level) + " has no finish tagged \"" + level::kTagComplete + "\"");
        return false;
    }
    report_.finishX = s->complete->transform()->position().x;
    // Starts at the bike's own x, which also drops the furthest point of a ride before a Rejoin.
    report_.reachedX = x();
    // The game's own rule: the ride is a crash (a fall) below this line over the pit floor.
    fallLine_ = -1e9f;
    engine::GameObject* pit = engine::GameObject::Find(level::kPitFloor);
    // The top face of the floor's box in world space: with an unscaled, unrotated box 2 m high
    // centred at y = -20, the top is -19 and the line lies kFallHeight above it. Without a pit
    // floor the line stays at -1e9, too low to be reached.
    if (auto* floor = pit ? pit->GetComponent<engine::BoxCollider>() : nullptr)
        fallLine_ = pit->transform()->TransformPoint(floor->center + engine::Vector3{0, floor->size.y * 0.5f, 0}).y +
                    level::kFallHeight;
    coinsBefore_ = GameConfiguration::SaveCoin();
    return true;
}

void LevelRide::Fail(const std::string& why) {
    report_.outcome = Outcome::Error;
    report_.error = why;
}

GameManager* LevelRide::session() const { return GameManager::instance.get(); }

float LevelRide::x() const { return bike_ ? bike_->transform()->position().x : 0.0f; }

void LevelRide::Hold(const HeldControls& held, bool jump) {
    // After a tap in frame 10, one in frame 11 is dropped (11 - 10 = 1) and one in frame 12 goes
    // through.
    jump = jump && frames_ - lastJump_ >= 2;  // the key must come up for a frame between taps
    if (jump) lastJump_ = frames_;
    std::vector<engine::InputEvent> events;
    ControlTimeline::KeyChanges(held_, held, jump, events);
    Inject(events);
    // Notes the jump as filtered above, so the timeline holds the taps that were pressed and not
    // those asked for.
    recorded_.Note(frames_, held, jump);
    held_ = held;
    tapped_ = jump;
}

void LevelRide::Frame() {
    if (over()) return;
    engine_.Tick(kFrame);
    ++frames_;
    // Released only after the tick, so that the game sees the key down for one whole frame.
    if (tapped_) {
        std::vector<engine::InputEvent> events;
        ControlTimeline::TapReleases(true, events);
        Inject(events);
        tapped_ = false;
    }
    Update();
}

void LevelRide::Update() {
    GameManager* s = session();
    if (!s || !bike_) {
        Fail("the session ended during the ride");
        return;
    }
    const engine::Vector3 p = bike_->transform()->position();
    report_.reachedX = std::max(report_.reachedX, p.x);
    report_.clock = GameManager::currentTimer;
    report_.flips = s->front_flips + s->back_flips;
    report_.frames = frames_;
    // The order decides when several hold at once. A finish wins over everything, even in the last
    // frame allowed; a fall is tested before the general end of the ride, which would report it as
    // a plain crash. A time limit of 0 ends the ride at the next frame.
    if (flow::ride.outcome == flow::Outcome::Finished)
        report_.outcome = Outcome::Finished;
    else if (p.y < fallLine_)
        report_.outcome = Outcome::Fell;  // the game calls it a crash as well
    else if (flow::ride.Ended())
        report_.outcome = Outcome::Crashed;
    else if (frames_ >= static_cast<int>(timeLimit_ / kFrame))
        report_.outcome = Outcome::Timeout;
}

// The controls last held stay down, and the time limit ends the loop at the latest.
void LevelRide::RideOut() {
    while (!over()) Frame();
}

void LevelRide::SettleResults() {
    if (report_.outcome != Outcome::Finished || settled_) return;
    ReleaseControlKeys();
    // Ticks the engine directly, since Frame does nothing once the ride is over; the ride's frame
    // count stays as it was.
    for (int i = 0, n = static_cast<int>(kResultsSeconds / kFrame); i < n; ++i) {
        GameManager* s = session();
        if (!s || s->resultsDone()) break;
        engine_.Tick(kFrame);
    }
    // Stays false when the results ran out of time or the session went away; Report then works the
    // stars and coins out by rule.
    settled_ = session() && session()->resultsDone();
}

RideReport LevelRide::Report() const {
    RideReport r = report_;
    // A ride without a finish keeps 0 stars and 0 coins.
    if (r.outcome != Outcome::Finished) return r;
    if (settled_) {
        r.stars = GameManager::star;
        // What this session paid: the saved coins now, less those noted when it started.
        r.coins = GameConfiguration::SaveCoin() - coinsBefore_;
        return r;
    }
    // Not run to the end: the results' own rules on the session's targets.
    if (GameManager* s = session()) {
        const auto& t3s = s->target_time_for_3_stars;
        // Levels count from 1 and the list from 0, so level 5 reads entry 4; a level outside the
        // list gets a target of 0.
        const float t3 = r.level >= 1 && r.level <= static_cast<int>(t3s.size()) ? t3s[r.level - 1] : 0.0f;
        r.stars = SessionRules::StarsForTime(r.clock, t3, s->target_time_for_2_stars);
    }
    r.coins = data::Progress::CoinsFor(r.level, r.flips, r.stars).total();
    return r;
}

int BikeCount() {
    int n = 0;
    std::error_code ec;
    // Stops at the first number missing: with Bike0, Bike1 and Bike3 the count is 2. The error
    // code turns a file system error into the end of the count instead of an exception.
    while (std::filesystem::is_regular_file(engine::Resources::root() + "/templates/Bikes/Bike" + std::to_string(n) + ".json", ec))
        ++n;
    return n;
}

}  // namespace levels
