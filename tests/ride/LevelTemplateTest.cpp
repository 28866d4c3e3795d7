// The 40 level templates: generated from the course descriptions, loadable, passing the level
// checker, with ground a body dropped on the spawn point comes to rest on; and the checker and
// generator catching faulty content.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Setup.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "ride/FirstPosInlevel.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/CourseGenerator.h"
#include "tools/levels/LevelChecker.h"

namespace leveltest {

namespace fs = std::filesystem;

class LevelTest : public testing::Test {
protected:
    LevelTest() {
        app::ConfigureProject(KS_SOURCE_DIR "/assets");
        app::RegisterComponents();
    }
    ~LevelTest() override { engine::Resources::SetRoot(KS_SOURCE_DIR "/assets"); }
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(LevelTest, EveryLevelPassesTheChecker) {
    for (int n = 1; n <= 40; ++n) {
        engine::Engine e;
        levels::LevelReport r = levels::CheckLevel(n);
        std::string problems;
        for (const auto& p : r.problems) problems += "\n  " + p;
        EXPECT_TRUE(r.ok()) << "Level" << n << problems;
        EXPECT_GT(r.triangles, 200) << "Level" << n;
        if (n >= 3) {
            EXPECT_GE(r.checkpoints, 1) << "Level" << n;
        }
    }
}

TEST_F(LevelTest, FilesMatchTheCourseDescriptions) {
    const fs::path assets = KS_SOURCE_DIR "/assets";
    auto courses = engine::Json::parse(ReadFile(assets / "settings/courses.json"));
    levels::GenerateResult result = levels::GenerateLevels(courses, "courses.json");
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_EQ(result.levels.size(), 40u);
    for (const auto& g : result.levels) {
        EXPECT_EQ(levels::FileText(g.level), ReadFile(assets / ("templates/Level/Level" + std::to_string(g.number) + ".json")))
            << "Level" << g.number << " differs from its course: run kickstand-cli levels generate";
        EXPECT_GE(g.nominalTime, g.length / courses["nominalSpeed"].get<float>()) << "Level" << g.number;
    }
    EXPECT_GT(result.levels.back().length, result.levels.front().length * 2.5f) << "later courses are longer";
    EXPECT_EQ(levels::FileText(levels::TimesFile(result, courses)), ReadFile(assets / "settings/level-times.json"));
}

TEST_F(LevelTest, GeneratorNamesTheFaultyPiece) {
    struct Case {
        const char* piece;
        const char* message;
    };
    for (Case c : {Case{R"(["flat"])", "needs 1 number"}, Case{R"(["flat", -2])", "length must be more than 0"},
                   Case{R"(["slope", 4, 4])", "steeper than 35 degrees"}, Case{R"(["gap", 20])", "longer than 12 m"},
                   Case{R"(["gap", 3, 1])", "more than 0.5 m higher"}, Case{R"(["loop", 3])", "unknown piece \"loop\""},
                   Case{R"(["zone", "Complete", 3])", "not a tag a zone may carry"}, Case{R"(7)", "expected [kind"}}) {
        auto courses = engine::Json::parse(std::string(R"({"levels": [{"course": [["flat", 5], )") + c.piece + "]}]}");
        auto result = levels::GenerateLevels(courses, "c.json");
        ASSERT_EQ(result.errors.size(), 1u) << c.piece;
        EXPECT_NE(result.errors[0].find("c.json: level 1, piece 2"), std::string::npos) << result.errors[0];
        EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
        EXPECT_EQ(result.levels.size(), 1u) << "the rest of the level is still built";
    }
    EXPECT_FALSE(levels::GenerateLevels(engine::Json::array(), "c.json").errors.empty());
}

TEST_F(LevelTest, CheckerReportsWhatIsWrongWithALevel) {
    testsupport::TempFolder assets;
    fs::create_directories(fs::path(assets.path()) / "templates/Level");
    fs::create_directories(fs::path(assets.path()) / "settings");
    fs::copy_file(KS_SOURCE_DIR "/assets/settings/project.json", assets / "settings/project.json");
    std::ofstream(assets / "templates/Level/Level3.json") << R"({
  "name": "Level3", "components": [{"type": "FirstPosInlevel", "pos": "SpawnPoint"}],
  "children": [
    {"name": "SpawnPoint", "position": [2, 4, 0]},
    {"name": "Ground", "position": [20, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 3]}]},
    {"name": "Wall", "position": [30, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 3]}]},
    {"name": "Finish", "tag": "Complete", "position": [38, 0, 0]},
    {"name": "Finish2", "tag": "Complete", "position": [39, 0, 0], "components": [{"type": "Spinner"}]}
  ]})";
    engine::Resources::SetRoot(assets.path());
    engine::Engine e;
    levels::LevelReport r = levels::CheckLevel(3);
    std::string all;
    for (const auto& p : r.problems) all += p + "\n";
    for (const char* expected : {"unknown component \"Spinner\"", "2 objects tagged \"Complete\"",
                                 "no object tagged \"CheckStart\"", "no checkpoint", "spawn point 4.00 m above",
                                 "wall at x 29.50"})
        EXPECT_NE(all.find(expected), std::string::npos) << "missing \"" << expected << "\" in:\n" << all;
    EXPECT_FALSE(levels::CheckLevel(4).ok()) << "a missing level is reported";
}

TEST_F(LevelTest, BodyDroppedOnTheSpawnPointLandsOnTheGround) {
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
        box->AddComponent<engine::BoxCollider>()->size = {1.8f, 0.6f, 0.5f};
        e.RunFrames(150, 0.02);

        auto* body = box->GetComponent<engine::Rigidbody>();
        // Ground at y 0 under the spawn point: the box rests on it, half its height up.
        EXPECT_NEAR(box->transform()->position().y, 0.3f, 0.05f) << "Level" << n;
        EXPECT_NEAR(box->transform()->position().x, start.x, 0.1f) << "Level" << n;
        EXPECT_LT(body->velocity().magnitude(), 0.05f) << "Level" << n;
    }
}

}  // namespace leveltest
