// The 40 level templates: generated from the course descriptions, loadable, passing the level
// checker, with ground a body dropped on the spawn point comes to rest on; and the checker and
// generator catching faulty content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Setup.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "ride/props/FirstPosInlevel.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/CourseGenerator.h"
#include "tools/levels/LevelChecker.h"
#include "tools/levels/TargetTimes.h"

namespace leveltest {

namespace fs = std::filesystem;

// Gives each test the real assets and the registered components. A test may point the resource
// root at a folder of its own, as the checker test does, because the root is put back afterwards.
class LevelTest : public testing::Test {
protected:
    LevelTest() {
        app::ConfigureProject(KS_SOURCE_DIR "/assets");
        app::RegisterComponents();
    }
    // The resource root outlives the test. Without this, a later test in the same process would
    // look for its templates in a temporary folder that is already gone.
    ~LevelTest() override { engine::Resources::SetRoot(KS_SOURCE_DIR "/assets"); }
};

// Binary mode keeps line endings as they are on disk, which the byte for byte comparisons below
// rely on. A file that cannot be opened reads as an empty string, so it shows up as a mismatch or
// a parse error, not as a failure here.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(LevelTest, EveryLevelPassesTheChecker) {
    for (int n = 1; n <= 40; ++n) {
        // A new engine for each level, destroyed at the end of the pass, keeps one level's objects
        // out of the next level's check.
        engine::Engine e;
        levels::LevelReport r = levels::CheckLevel(n);
        std::string problems;
        for (const auto& p : r.problems) problems += "\n  " + p;
        EXPECT_TRUE(r.ok()) << "Level" << n << problems;
        EXPECT_GT(r.triangles, 200) << "Level" << n;
        // Levels 1 and 2 may do without a checkpoint; from level 3 on at least one is required.
        if (n >= 3) {
            EXPECT_GE(r.checkpoints, 1) << "Level" << n;
        }
    }
    std::string gaps;
    // Coverage is a property of the whole set: a single level may leave out any prop, but each
    // prop must turn up in at least one of the 40.
    for (const auto& g : levels::CheckCoverage(40)) gaps += "\n  " + g;
    EXPECT_TRUE(gaps.empty()) << "props no level uses:" << gaps;
}

TEST_F(LevelTest, FilesMatchTheCourseDescriptions) {
    const fs::path assets = KS_SOURCE_DIR "/assets";
    auto courses = engine::Json::parse(ReadFile(assets / "settings/courses.json"));
    std::vector<std::string> errors;
    const auto clocks = levels::SolutionClocks(assets, 40, errors);
    // The message after a passing check is not evaluated, so errors.front() is reached only when
    // there is an error to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    levels::GenerateResult result = levels::GenerateLevels(courses, "courses.json", clocks);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_EQ(result.levels.size(), 40u);
    // The order matters from here on. The record is built from the generated levels and the
    // courses, the target list is read back out of that record, and the list is stamped into the
    // levels. The committed templates contain their targets, so comparing them before the stamping
    // would report each one as different.
    const engine::Json times = levels::TimesFile(result, courses);
    const std::vector<float> targets = levels::RecordedTargets(times);
    levels::StampTargets(result, targets);
    for (const auto& g : result.levels) {
        EXPECT_EQ(levels::FileText(g.level), ReadFile(assets / ("templates/Level/Level" + std::to_string(g.number) + ".json")))
            << "Level" << g.number << " differs from its course: run kickstand-cli levels generate";
        // The nominal time may add to the plain length over speed but never undercut it. With a
        // speed of 5, a course of 100 m would need at least 20 s.
        EXPECT_GE(g.nominalTime, g.length / courses["nominalSpeed"].get<float>()) << "Level" << g.number;
    }
    EXPECT_GT(result.levels.back().length, result.levels.front().length * 2.5f) << "later courses are longer";
    EXPECT_EQ(levels::FileText(times), ReadFile(assets / "settings/level-times.json"));
    // The session reads the targets from the game scene: they are the record's.
    for (const auto& g : result.levels) EXPECT_TRUE(g.solutionClock.has_value()) << "Level" << g.number << " has no solution";
    const std::string scene = ReadFile(assets / "scenes/GameManager.json");
    // Rewriting the scene with the targets it already has must give back the same text. The
    // function returns an optional, and an empty one equals no string, so a scene without the list
    // fails here as well.
    EXPECT_EQ(levels::WithSceneTargets(scene, targets), scene)
        << "the game scene's target_time_for_3_stars differ from the levels': run kickstand-cli levels generate";
}

// The 3-star targets are kept in the level-times record, from the solutions' clocks; the
// level templates and the game scene the session reads carry copies of its list.
TEST_F(LevelTest, TheThreeStarTargetsHaveOneSourceTheLevelTimesRecord) {
    const fs::path assets = KS_SOURCE_DIR "/assets";
    const std::vector<float> record = levels::RecordedTargets(engine::Json::parse(ReadFile(assets / "settings/level-times.json")));
    ASSERT_EQ(record.size(), 40u);
    std::vector<std::string> errors;
    const auto clocks = levels::SolutionClocks(assets, 40, errors);
    const engine::Json scene = engine::Json::parse(ReadFile(assets / "scenes/GameManager.json"));
    // Stays empty when no object carries a GameManager component, and the comparison with the 40
    // recorded targets then fails. Objects without a component list are passed over by the empty
    // default.
    std::vector<float> sceneTargets;
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", engine::Json::array()))
            if (component.value("type", "") == "GameManager")
                sceneTargets = component["target_time_for_3_stars"].get<std::vector<float>>();
    EXPECT_EQ(sceneTargets, record) << "the game scene's list is not the record's: run kickstand-cli levels generate";
    for (int n = 1; n <= 40; ++n) {
        const float target = record[static_cast<std::size_t>(n - 1)];
        ASSERT_TRUE(clocks[static_cast<std::size_t>(n - 1)].has_value()) << "Level" << n;
        EXPECT_EQ(target, levels::TargetFromSolution(*clocks[static_cast<std::size_t>(n - 1)])) << "Level" << n;
        const engine::Json level =
            engine::Json::parse(ReadFile(assets / ("templates/Level/Level" + std::to_string(n) + ".json")));
        // A template that lacks the field reads as 0, which no target can be: a clock above 0
        // rounds up to at least 1.
        EXPECT_EQ(level.value("targetTime3Stars", 0.0f), target) << "Level" << n << "'s template is not the record's";
    }
    // Stamping copies the list into the templates it covers, and nothing past it.
    levels::GenerateResult two;
    two.levels.resize(2);
    two.levels[0].number = 1;
    two.levels[1].number = 2;
    two.levels[0].targetFrom = "here";
    levels::StampTargets(two, {17});
    EXPECT_EQ(two.levels[0].level["targetTime3Stars"], 17.0f);
    EXPECT_EQ(two.levels[0].level["targetTime3StarsFrom"], "here");
    EXPECT_FALSE(two.levels[1].level.contains("targetTime3Stars"));
    // One entry that is not a number voids the whole list. Dropping just that entry would shift
    // the later targets onto the wrong levels, since a target is found by its position.
    EXPECT_TRUE(levels::RecordedTargets(engine::Json::parse(R"({"target_time_for_3_stars": [1, "x"]})")).empty());
}

// A level's 3-star target is its solution's clock and a tenth, up to the whole second; the
// scene's list is rewritten in place, the rest of the file kept to the byte.
TEST_F(LevelTest, TargetsComeFromTheSolutionsClocks) {
    struct Case {
        float clock, target;
    };
    // 13.33 and a tenth is 14.663, so 15; 36.12 gives 39.732, so 40; 0.5 gives 0.55, so 1. The
    // clocks 10 and 20 land exactly on 11 and 22, and guard against a tiny floating point excess
    // being rounded up to 12 or 23.
    for (Case c : {Case{10.0f, 11.0f}, Case{20.0f, 22.0f}, Case{13.33f, 15.0f}, Case{36.12f, 40.0f}, Case{0.5f, 1.0f}})
        EXPECT_EQ(levels::TargetFromSolution(c.clock), c.target) << c.clock;
    // The uneven indentation and the neighbours "a" and "b" are there to be kept. The list grows
    // from two entries to three, so the new one cannot be written by replacing numbers one for
    // one.
    const std::string scene = "{\n \"a\": 1,\n   \"target_time_for_3_stars\": [\n    14.0,\n    9.0\n   ],\n \"b\": [2]\n}\n";
    EXPECT_EQ(levels::WithSceneTargets(scene, {12, 15, 40}),
              "{\n \"a\": 1,\n   \"target_time_for_3_stars\": [\n    12.0,\n    15.0,\n    40.0\n   ],\n \"b\": [2]\n}\n");
    EXPECT_FALSE(levels::WithSceneTargets("{\"objects\": []}", {1}).has_value());

    testsupport::TempFolder assets;
    fs::create_directories(fs::path(assets.path()) / "solutions");
    // Level 1 is the one good solution. Level 2 was ridden with another bike, level 3 ended in a
    // crash, level 4 breaks off in the middle of its JSON, and level 5 has no file at all.
    std::ofstream(assets / "solutions/Level1.json") << R"({"level": 1, "bike": 0, "outcome": "finished", "clock": 12.3, "controls": []})";
    std::ofstream(assets / "solutions/Level2.json") << R"({"level": 2, "bike": 1, "outcome": "finished", "clock": 9, "controls": []})";
    std::ofstream(assets / "solutions/Level3.json") << R"({"level": 3, "bike": 0, "outcome": "crashed", "clock": 9, "controls": []})";
    std::ofstream(assets / "solutions/Level4.json") << R"({"level": 4, "bike": 0, "outcome": "finished", "clock": 9, )";
    std::vector<std::string> errors;
    const auto clocks = levels::SolutionClocks(assets.path(), 5, errors);
    ASSERT_EQ(clocks.size(), 5u);
    EXPECT_FLOAT_EQ(clocks[0].value_or(0), 12.3f);
    // The index is one less than the level, so 1 to 4 stand for levels 2 to 5. A refused file
    // leaves an empty entry in its place, which keeps the later clocks at their own levels.
    for (int n : {1, 2, 3, 4}) EXPECT_FALSE(clocks[static_cast<std::size_t>(n)].has_value()) << n + 1;
    ASSERT_EQ(errors.size(), 3u) << "a missing solution is no error; the three bad ones are";
    EXPECT_NE(errors[0].find("Level2.json: not a finished ride of level 2 with bike 0"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Level3.json"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("Level4.json: malformed JSON"), std::string::npos) << errors[2];
}

TEST_F(LevelTest, GeneratorNamesTheFaultyPiece) {
    struct Case {
        const char* piece;
        const char* message;
    };
    // The limits are tried from outside: a gap of 20 against 12 m, and ledges of 1.8 and 0.3
    // against the allowed 0.5 to 1.5 m. The last piece is a bare number, where a list is expected.
    for (Case c : {Case{R"(["flat"])", "needs 1 number"}, Case{R"(["flat", -2])", "length must be more than 0"},
                   Case{R"(["slope", 4, 4])", "steeper than 35 degrees"}, Case{R"(["gap", 20])", "longer than 12 m"},
                   Case{R"(["gap", 3, 1])", "more than 0.5 m higher"},
                   Case{R"(["ledge", 1.8])", "higher than 1.5 m"}, Case{R"(["ledge", 0.3])", "lower than 0.5 m"}, Case{R"(["loop", 3])", "unknown piece \"loop\""},
                   Case{R"(["zone", "Complete", 3])", "not a tag a zone may carry"}, Case{R"(7)", "expected [kind"}}) {
        // A valid flat piece goes before the faulty one, so the error has to say "piece 2". That
        // shows pieces are counted from 1 and that the good piece raises no error of its own.
        auto courses = engine::Json::parse(std::string(R"({"levels": [{"course": [["flat", 5], )") + c.piece + "]}]}");
        auto result = levels::GenerateLevels(courses, "c.json");
        ASSERT_EQ(result.errors.size(), 1u) << c.piece;
        EXPECT_NE(result.errors[0].find("c.json: level 1, piece 2"), std::string::npos) << result.errors[0];
        EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
        EXPECT_EQ(result.levels.size(), 1u) << "the rest of the level is still built";
    }
    // A file whose top level is a list and not an object must come back as an error too, without
    // an exception.
    EXPECT_FALSE(levels::GenerateLevels(engine::Json::array(), "c.json").errors.empty());
}

TEST_F(LevelTest, CheckerReportsWhatIsWrongWithALevel) {
    testsupport::TempFolder assets;
    fs::create_directories(fs::path(assets.path()) / "templates/Level");
    fs::create_directories(fs::path(assets.path()) / "settings");
    fs::copy_file(KS_SOURCE_DIR "/assets/settings/project.json", assets / "settings/project.json");
    fs::create_directories(fs::path(assets.path()) / "templates/Bikes");
    // The ground's centre is at y -0.5 and it is 1 m thick, so its top is y 0 and the spawn point
    // hangs 4 m above it. The wall, 1 m wide around x 40, shows its face at 39.5 and rises to y 2.
    // The ledge's face is at x 20 and its top only 1 m up. The block near x 6 is 16 m tall, the
    // bell has no sound, and two objects are tagged as the finish.
    std::ofstream(assets / "templates/Level/Level3.json") << R"({
  "name": "Level3", "components": [{"type": "FirstPosInlevel", "pos": "SpawnPoint"}],
  "children": [
    {"name": "SpawnPoint", "position": [12, 4, 0]},
    {"name": "Ground", "position": [25, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 3]}]},
    {"name": "Wall", "position": [40, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 3]}]},
    {"name": "Ledge", "position": [21, 0.5, 0], "components": [{"type": "BoxCollider", "size": [2, 1, 3]}]},
    {"name": "StartBlock", "position": [6, 3, 0], "components": [{"type": "BoxCollider", "size": [1, 16, 3]}]},
    {"name": "Bell", "tag": "SoundActivate", "position": [30, 1.5, 0],
     "components": [{"type": "BoxCollider", "size": [2, 3, 3], "isTrigger": true}]},
    {"name": "Finish", "tag": "Complete", "position": [48, 0, 0]},
    {"name": "Finish2", "tag": "Complete", "position": [49, 0, 0], "components": [{"type": "Spinner"}]}
  ]})";
    // A bike with neither the part the balls react to nor the trigger box.
    std::ofstream(assets / "templates/Bikes/Bike0.json") << R"({"name": "Bike0", "components": [{"type": "BoxCollider"}],
  "children": [{"name": "Frame", "tag": "Untagged", "components": [{"type": "BoxCollider"}]},
               {"name": "CarBox", "components": [{"type": "BoxCollider"}, {"type": "CarBoxCheckDown"}]}]})";
    // From here on templates load from the temporary folder, so this has to come before the first
    // check.
    engine::Resources::SetRoot(assets.path());
    engine::Engine e;
    levels::LevelReport r = levels::CheckLevel(3);
    std::string all;
    for (const auto& p : r.problems) all += p + "\n";
    // Looks for parts of the joined report, so the order of the problems and further ones do not
    // matter.
    for (const char* expected : {"unknown component \"Spinner\"", "2 objects tagged \"Complete\"",
                                 "no object tagged \"CheckStart\"", "no checkpoint", "spawn point 4.00 m above",
                                 "wall at x 39.50", "the finish has no celebration effect",
                                 "StartBlock stands between the follow camera and the bike at the start",
                                 "Bell is tagged \"SoundActivate\" but has no sound to play", "no pit floor"})
        EXPECT_NE(all.find(expected), std::string::npos) << "missing \"" << expected << "\" in:\n" << all;
    EXPECT_EQ(all.find("x 20."), std::string::npos) << "a ledge of 1 m is jumped, not a wall:\n" << all;
    EXPECT_FALSE(levels::CheckLevel(4).ok()) << "a missing level is reported";
    // A pit floor too close under the course, and ground that stops short of it.
    std::ofstream(assets / "templates/Level/Level2.json") << R"({
  "name": "Level2", "components": [{"type": "FirstPosInlevel", "pos": "SpawnPoint"}],
  "children": [
    {"name": "SpawnPoint", "position": [12, 1, 0]},
    {"name": "Finish", "tag": "Complete", "position": [40, 0, 0]},
    {"name": "Ground", "children": [
      {"name": "Ground1", "position": [25, -0.5, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [50, 1, 3]}}, {"type": "BoxCollider", "size": [50, 1, 3]}]},
      {"name": "PitFloor", "position": [25, -1.8, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 3]}]}]}
  ]})";
    // Emptied first, so that nothing reported for Level3 can satisfy the checks for Level2.
    all.clear();
    for (const auto& p : levels::CheckLevel(2).problems) all += p + "\n";
    // The pit floor, 1 m thick around y -1.8, has its top at -1.30. Ground1 reaches down to -1.00,
    // which leaves only 0.3 m between them. The fall line lies 2.5 m above the floor's top, at
    // 1.20, and so above the ground at 0.00, where a bike riding normally would already be under
    // it.
    for (const char* expected : {"room under the ground above the floor at y -1.30: Ground1 ends at y -1.00",
                                 "the fall line at y 1.20 is not below the course (its lowest ground at y 0.00)"})
        EXPECT_NE(all.find(expected), std::string::npos) << "missing \"" << expected << "\" in:\n" << all;
    // Over levels 1 to 4 (only 3 there, with none of the props but the bell): every prop tag
    // and component is missing but those Level3 has; and the one bike lacks both its parts
    // (its frame is untagged, its box no trigger).
    const std::vector<std::string> gaps = levels::CheckCoverage(4);
    // The three taken off are the tags "Complete" and "SoundActivate" and the component
    // FirstPosInlevel. Level2 only repeats two of these, so it closes no further gap. Counting the
    // list also catches surplus lines, which the single lookups below would miss.
    EXPECT_EQ(gaps.size(), levels::LevelTags().size() + levels::LevelComponents().size() - 3 + 2);
    // Compares whole lines, unlike the searches above, so the wording of a gap is part of what is
    // tested.
    auto listed = [&](const std::string& line) { return std::find(gaps.begin(), gaps.end(), line) != gaps.end(); };
    EXPECT_TRUE(listed("no level has an object tagged \"rotateBike\""));
    EXPECT_TRUE(listed("no level has a torque component"));
    EXPECT_FALSE(listed("no level has an object tagged \"Complete\""));
    EXPECT_FALSE(listed("no level has a FirstPosInlevel component"));
    EXPECT_TRUE(listed("Bikes/Bike0 has no part tagged \"player\" with a collider (the bouncing balls react to it)"));
    EXPECT_TRUE(listed("Bikes/Bike0 has no trigger with CarBoxCheckDown (it breaks crates and plays \"SoundActivate\" sounds)"));
}

TEST_F(LevelTest, BodyDroppedOnTheSpawnPointLandsOnTheGround) {
    // A sample from the first level to the last, each in an engine of its own.
    for (int n : {1, 13, 27, 40}) {
        engine::Engine e;
        engine::GameObject* level = engine::Instantiate(engine::Resources::Load("Level/Level" + std::to_string(n)));
        ASSERT_NE(level, nullptr);
        engine::GameObject* spawn = level->GetComponent<FirstPosInlevel>()->pos.get();
        ASSERT_NE(spawn, nullptr);
        const engine::Vector3 start = spawn->transform()->position();

        engine::GameObject* box = engine::GameObject::Create("Box");
        box->transform()->SetPosition(start);
        box->AddComponent<engine::Rigidbody>()->mass = 200;
        // The box is 0.6 m high, so at rest on ground at y 0 its centre is at 0.3, the height
        // checked below.
        box->AddComponent<engine::BoxCollider>()->size = {1.8f, 0.6f, 0.5f};
        // 150 steps of 0.02 s are 3 s, time for the drop and for the box to settle.
        e.RunFrames(150, 0.02);

        auto* body = box->GetComponent<engine::Rigidbody>();
        // Ground at y 0 under the spawn point: the box rests on it, half its height up.
        EXPECT_NEAR(box->transform()->position().y, 0.3f, 0.05f) << "Level" << n;
        // An unchanged x shows that the ground under the spawn point is level: on a slope the box
        // could slide away. The speed check after it tells a box at rest from one just passing
        // through the right height.
        EXPECT_NEAR(box->transform()->position().x, start.x, 0.1f) << "Level" << n;
        EXPECT_LT(body->velocity().magnitude(), 0.05f) << "Level" << n;
    }
}

}  // namespace leveltest
