// Every level's committed solution (assets/solutions/LevelN.json), played on its own as keys in
// a fresh game as `kickstand --level N --input` plays it, rides to the finish on the frame and
// with the clock it records, and earns the three stars its clock sets the target for. The
// levels are split in groups, each its own test, so they ride side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "ride/bike/BikeController.h"
#include "ride/controls/ControlTimeline.h"
#include "ride/props/LevelContent.h"
#include "ride/props/torque.h"
#include "tests/ride/SessionHarness.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/Autopilot.h"
#include "tools/levels/LevelRide.h"
#include "tools/levels/TargetTimes.h"

namespace solution_replay_test {

constexpr int kLevels = 40;
constexpr int kPerGroup = 5;

struct Solution {
    ControlTimeline timeline;
    int frames = 0;
    double clock = 0;
};

Solution Read(int level) {
    const std::string file = KS_SOURCE_DIR "/assets/solutions/Level" + std::to_string(level) + ".json";
    std::string error;
    auto json = ControlTimeline::ReadJson(file, error);
    EXPECT_TRUE(json) << error;
    if (!json) return {};
    auto timeline = ControlTimeline::FromJson(*json, file, error);
    EXPECT_TRUE(timeline) << error;
    if (!timeline) return {};
    EXPECT_EQ(timeline->info.value("level", 0), level) << file;
    EXPECT_EQ(timeline->info.value("bike", -1), 0) << file;
    return {*timeline, timeline->info.value("frames", 0), timeline->info.value("clock", 0.0)};
}

// Rides the solution's timeline in a fresh game; `look` sees the scene once the ride is over.
template <typename Look> levels::RideReport Replay(int level, const Solution& s, Look&& look) {
    testsupport::TempFolder data;
    GameManager::ResetStatics();
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    levels::LevelRide ride(h.engine());
    ride.SetTimeLimit(static_cast<float>(s.frames) / 60.0f + 5.0f);
    ride.Begin(level, 0, s.timeline.ToInputScript(ControlTimeline::kDirectRideFirstFrame));
    EXPECT_TRUE(ride.WaitForSession()) << ride.Report().error;
    ride.RideOut();
    look(ride);
    return ride.Report();
}

class SolutionReplay : public testing::TestWithParam<int> {};

TEST_P(SolutionReplay, EachRidesToTheFinishWithThreeStars) {
    for (int level = GetParam() * kPerGroup + 1; level <= std::min(kLevels, (GetParam() + 1) * kPerGroup); ++level) {
        const Solution s = Read(level);
        float target = 0;
        const levels::RideReport r = Replay(level, s, [&](levels::LevelRide& ride) {
            target = ride.session() ? ride.session()->target_time_for_3_stars.at(level - 1) : 0;
        });
        ASSERT_EQ(r.outcome, levels::Outcome::Finished) << "Level" << level << ": " << r.ToJson();
        EXPECT_EQ(r.frames, s.frames) << "Level" << level;
        EXPECT_NEAR(r.clock, s.clock, 0.006) << "Level" << level;
        EXPECT_EQ(target, levels::TargetFromSolution(static_cast<float>(s.clock)))
            << "Level" << level << ": the game's 3-star target is not its solution's (kickstand-cli levels generate)";
        EXPECT_EQ(r.stars, 3) << "Level" << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SolutionReplay, testing::Range(0, (kLevels + kPerGroup - 1) / kPerGroup),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Levels" + std::to_string(info.param * kPerGroup + 1) + "to" +
                                    std::to_string(std::min(kLevels, (info.param + 1) * kPerGroup));
                         });

// The committed flip rides (assets/solutions/LevelN-flip.json): each replays to the finish on
// its frame with the flips it records, and they are real back flips, landed: in a flight of
// the ride the bike turned nose-up through all but the last few degrees of a full turn (the
// counter counts a flip a third of the way round).
TEST(SolutionReplay, FlipRidesLandBackFlips) {
    std::vector<int> flipLevels;
    for (const auto& entry : std::filesystem::directory_iterator(KS_SOURCE_DIR "/assets/solutions")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Level") && name.ends_with("-flip.json")) flipLevels.push_back(std::stoi(name.substr(5)));
    }
    std::sort(flipLevels.begin(), flipLevels.end());
    EXPECT_GE(flipLevels.size(), 3u);
    for (int level : flipLevels) {
        const std::string file = KS_SOURCE_DIR "/assets/solutions/Level" + std::to_string(level) + "-flip.json";
        std::string error;
        auto json = ControlTimeline::ReadJson(file, error);
        ASSERT_TRUE(json) << error;
        auto timeline = ControlTimeline::FromJson(*json, file, error);
        ASSERT_TRUE(timeline) << error;
        testsupport::TempFolder data;
        GameManager::ResetStatics();
        ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
        levels::LevelRide ride(h.engine());
        const int frames = timeline->info.value("frames", 0);
        ride.SetTimeLimit(static_cast<float>(frames) / 60.0f + 5.0f);
        ride.Begin(level, timeline->info.value("bike", 0), timeline->ToInputScript(ControlTimeline::kDirectRideFirstFrame));
        ASSERT_TRUE(ride.WaitForSession()) << ride.Report().error;
        float turned = 0, mostTurned = 0, lastPitch = 0;
        while (!ride.over()) {
            ride.Frame();
            if (!ride.bike()) break;
            const levels::BikeState bike = levels::Autopilot::Read(*ride.bike());
            float step = bike.pitch - lastPitch;
            while (step > engine::Mathf::PI) step -= 2 * engine::Mathf::PI;
            while (step < -engine::Mathf::PI) step += 2 * engine::Mathf::PI;
            lastPitch = bike.pitch;
            turned = bike.frontGround || bike.rearGround ? 0 : turned + step;
            mostTurned = std::max(mostTurned, turned);
        }
        const levels::RideReport r = ride.Report();
        ASSERT_EQ(r.outcome, levels::Outcome::Finished) << file << ": " << r.ToJson();
        EXPECT_EQ(r.frames, frames) << file;
        EXPECT_EQ(r.flips, timeline->info.value("flips", -1)) << file;
        EXPECT_GE(r.flips, 1) << file;
        EXPECT_GT(mostTurned * engine::Mathf::Rad2Deg, 320.0f) << file << ": no flight turned a full flip";
    }
}

// The level's props whose names start with `prefix`, in course order.
std::vector<engine::GameObject*> Pieces(levels::LevelRide& ride, const std::string& prefix) {
    std::vector<engine::GameObject*> out;
    engine::GameObject* level = ride.session() ? ride.session()->levels.get() : nullptr;
    engine::Transform* props = level ? level->transform()->Find(level::kProps) : nullptr;
    if (props)
        for (engine::Transform* t : props->children())
            if (t->gameObject()->name.starts_with(prefix)) out.push_back(t->gameObject());
    EXPECT_FALSE(out.empty()) << "no " << prefix << " in Level" << (ride.session() ? ride.Report().level : 0);
    return out;
}

// The set pieces the solutions ride past did what they are for: the car drove off down its
// road, the paddle turned and was stopped, the helicopter took the crate away, once solid,
// and the twister's gates turned the bike round and back.
TEST(SolutionReplay, SetPiecesActAsTheRideGoesPast) {
    Replay(2, Read(2), [](levels::LevelRide& ride) {
        for (engine::GameObject* car : Pieces(ride, "Car")) EXPECT_GT(car->transform()->position().x, 25.0f);
    });
    Replay(14, Read(14), [](levels::LevelRide& ride) {
        for (engine::GameObject* paddle : Pieces(ride, "Paddle")) {
            engine::Transform* bar = paddle->transform()->Find("Bar");
            ASSERT_NE(bar, nullptr);
            EXPECT_GT(std::fabs(bar->eulerAngles().z - 30.0f), 5.0f) << "the paddle never turned";
            EXPECT_FALSE(bar->gameObject()->GetComponent<torque>()->enabled()) << "the stop switch left it turning";
        }
    });
    Replay(17, Read(17), [](levels::LevelRide& ride) {
        std::vector<engine::GameObject*> helis = Pieces(ride, "Heli");
        ASSERT_FALSE(helis.empty());
        engine::GameObject* heli = helis.front();
        EXPECT_TRUE(heli->GetComponent<engine::Animator>()->enabled());
        engine::Transform* cargo = heli->transform()->Find("Rope/Cargo");
        ASSERT_NE(cargo, nullptr);
        EXPECT_FALSE(cargo->gameObject()->GetComponent<engine::BoxCollider>()->isTrigger);
        EXPECT_GT(cargo->position().y, 3.0f) << "the crate was not lifted";
    });
    Replay(19, Read(19), [](levels::LevelRide& ride) {
        engine::GameObject* props = ride.session()->levels->transform()->Find(level::kProps)->gameObject();
        for (engine::Transform* t : props->transform()->children())
            EXPECT_FALSE(t->gameObject()->name.starts_with("Twister")) << t->gameObject()->name << " is still there";
        const engine::Vector3 forward = ride.bike()->transform()->rotation() * engine::Vector3::forward();
        EXPECT_GT(forward.x, 0.9f) << "the bike does not face along the course again";
    });
}

}  // namespace solution_replay_test
