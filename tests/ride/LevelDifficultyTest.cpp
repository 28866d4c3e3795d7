// The courses get harder as the levels go on, as `kickstand-cli levels difficulty` shows it:
// the first levels finish on throttle alone, from level 6 on no control held from the start
// (throttle, with nitro, with either lean) finishes, and the committed solutions of the later
// levels need three and more of the rider's skills: without any one of them they do not finish. The levels ride in groups, each its own
// test, so they ride side by side. Then the rules themselves and the count of a timeline's
// controls, on small fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/ride/SessionHarness.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/Difficulty.h"

namespace level_difficulty_test {

constexpr int kLevels = 40;
constexpr int kPerGroup = 5;

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

class LevelDifficulty : public testing::TestWithParam<int> {};

TEST_P(LevelDifficulty, RisesAsTheCoursesGoOn) {
    testsupport::TempFolder data;
    GameManager::ResetStatics();
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    for (int level = GetParam() * kPerGroup + 1; level <= std::min(kLevels, (GetParam() + 1) * kPerGroup); ++level) {
        const levels::DifficultyRow row = levels::RateLevel(h.engine(), KS_SOURCE_DIR "/assets", level);
        EXPECT_TRUE(row.Faults().empty()) << levels::DifficultyLine(row) << "\n" << Joined(row.Faults());
        EXPECT_GT(row.target, row.solutionClock) << levels::DifficultyLine(row);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelDifficulty, testing::Range(0, (kLevels + kPerGroup - 1) / kPerGroup),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Levels" + std::to_string(info.param * kPerGroup + 1) + "to" +
                                    std::to_string(std::min(kLevels, (info.param + 1) * kPerGroup));
                         });

// A skill is needed where the solution's line fails without it: level 6's ledge without the
// jump; level 1 is ridden as well without the nitro its solution presses.
TEST(LevelDifficulty, ASolutionWithoutASkillItNeedsDoesNotFinish) {
    testsupport::TempFolder data;
    GameManager::ResetStatics();
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    auto solution = [](int level) {
        const std::string file = KS_SOURCE_DIR "/assets/solutions/Level" + std::to_string(level) + ".json";
        std::string error;
        auto json = ControlTimeline::ReadJson(file, error);
        EXPECT_TRUE(json) << error;
        auto timeline = json ? ControlTimeline::FromJson(*json, file, error) : std::nullopt;
        EXPECT_TRUE(timeline) << error;
        return timeline.value_or(ControlTimeline{});
    };
    const ControlTimeline first = solution(1), sixth = solution(6);
    EXPECT_GT(levels::UseOf(first, 100000).presses[static_cast<int>(levels::Skill::Nitro)], 0);
    EXPECT_EQ(levels::RideWithout(h.engine(), 1, first, levels::Skill::Nitro, 60), levels::Outcome::Finished);
    EXPECT_NE(levels::RideWithout(h.engine(), 6, sixth, levels::Skill::Jump, 60), levels::Outcome::Finished);
}

// A row whose fixed rides all crash, with a solution using the skills named.
levels::DifficultyRow Row(int level, std::initializer_list<levels::Skill> skills) {
    levels::DifficultyRow row;
    row.level = level;
    for (auto& f : row.fixed) f.outcome = levels::Outcome::Crashed;
    row.hasSolution = true;
    row.solutionClock = 20;
    for (levels::Skill s : skills) {
        row.use.presses[static_cast<int>(s)] = 1;
        row.needed[static_cast<std::size_t>(s)] = true;
    }
    return row;
}

TEST(LevelDifficulty, RulesNameWhatBreaksThem) {
    using levels::Skill;
    struct Case {
        const char* what;
        levels::DifficultyRow row;
        int finishing;  // index of a fixed ride that finishes, -1 none
        const char* fault;  // a part of the one fault expected, "" none
    };
    const Case cases[] = {
        {"a first level throttle finishes", Row(2, {}), 0, ""},
        {"a first level throttle does not finish", Row(3, {}), -1, "throttle alone does not finish"},
        {"level 5 may still be ridden on throttle", Row(5, {}), 0, ""},
        {"level 6 finished with nitro held", Row(6, {}), 1, "throttle+nitro held from the start finishes"},
        {"level 9 finished leaning back", Row(9, {}), 2, "throttle+leanBack held"},
        {"level 10 needs no three skills", Row(10, {Skill::Jump}), -1, ""},
        {"level 11 needing two skills", Row(11, {Skill::Jump, Skill::Brake}), -1, "needs 2 of the skills"},
        {"level 11 with three", Row(11, {Skill::Jump, Skill::Brake, Skill::LeanBack}), -1, ""},
        {"level 31 with three", Row(31, {Skill::Jump, Skill::Brake, Skill::Nitro}), -1, "should need 4"},
        {"level 40 with four", Row(40, {Skill::Jump, Skill::Brake, Skill::Nitro, Skill::LeanForward}), -1, ""},
    };
    for (Case c : cases) {
        if (c.finishing >= 0) c.row.fixed[static_cast<std::size_t>(c.finishing)].outcome = levels::Outcome::Finished;
        const std::vector<std::string> faults = c.row.Faults();
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.what << ": " << Joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.what << ": " << Joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << ": " << faults[0];
            EXPECT_EQ(faults[0].rfind("Level" + std::to_string(c.row.level) + ": ", 0), 0u) << faults[0];
        }
    }
    // A skill the solution presses but finishes without does not count.
    levels::DifficultyRow pressed = Row(12, {Skill::Jump, Skill::Brake, Skill::Nitro});
    pressed.needed[static_cast<std::size_t>(Skill::Nitro)] = false;
    ASSERT_EQ(pressed.Faults().size(), 1u);
    EXPECT_NE(pressed.Faults()[0].find("needs 2 of the skills (it uses jump 1, brake 1 (0.0 s), nitro 1 (0.0 s))"),
              std::string::npos) << pressed.Faults()[0];
    levels::DifficultyRow unsolved = Row(12, {});
    unsolved.hasSolution = false;
    EXPECT_EQ(Joined(unsolved.Faults()), "Level12: no committed solution\n");
}

TEST(LevelDifficulty, CountsEachControlsPressesAndTimeUpToTheRidesEnd) {
    ControlTimeline t;
    HeldControls throttle{.throttle = true};
    HeldControls back = throttle, both = throttle;
    back.leanBack = true;
    both.leanBack = both.nitro = true;
    t.Note(0, throttle, false);
    t.Note(60, back, false);     // lean back 1 s
    t.Note(120, both, true);     // and nitro, a jump
    t.Note(150, throttle, false);
    t.Note(180, back, true);     // a second lean and jump
    t.Note(240, {}, false);
    t.Note(300, back, true);     // past the ride's end: not counted
    const levels::ControlUse use = levels::UseOf(t, 270);
    auto at = [&](levels::Skill s) { return use.presses[static_cast<int>(s)]; };
    auto held = [&](levels::Skill s) { return use.frames[static_cast<int>(s)]; };
    EXPECT_EQ(at(levels::Skill::LeanBack), 2);  // held on through the nitro record
    EXPECT_EQ(held(levels::Skill::LeanBack), 60 + 30 + 60);
    EXPECT_EQ(at(levels::Skill::Nitro), 1);
    EXPECT_EQ(held(levels::Skill::Nitro), 30);
    EXPECT_EQ(at(levels::Skill::Jump), 2);
    EXPECT_EQ(at(levels::Skill::Brake), 0);
    EXPECT_EQ(at(levels::Skill::LeanForward), 0);
    EXPECT_EQ(use.throttleFrames, 240);
    EXPECT_EQ(use.SkillsUsed(), 3);
    EXPECT_EQ(use.Text(), "leanBack 2 (2.5 s), jump 2, nitro 1 (0.5 s)");
    EXPECT_EQ(levels::UseOf(ControlTimeline{}, 100).Text(), "-");
}

}  // namespace level_difficulty_test
