// The whole game from a fresh install, driven by one scripted input timeline as
// `kickstand --headless --input FILE` plays it: through the menu to level 1 by the level list,
// the ride to the finish by the level's solution, the coins paid, and back to the menu with
// level 2 next.
#include <filesystem>

#include "flow/SceneFlow.h"
#include "data/PrefKeys.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSystem.h"
#include "menus/levels/LevelItem.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/support/RunProgram.h"

namespace menumain {
namespace {

using engine::Json;
using engine::Preferences;

// Screen points (pixels from the lower left of the 1280 x 720 screen) of what the player
// presses; the level list opens scrolled to its top. The screens rise by the banner's 90
// pixels once it shows: the play button's point is on it before and after (the menu's first
// taps come before the banner loads), the complete panel's home button is where it stands
// above the banner.
constexpr float kPlay[] = {640, 125};
constexpr float kListLevel1[] = {224, 490};
constexpr float kListLevel2[] = {432, 490};
constexpr float kCompleteHome[] = {460, 210};

Json Tap(long frame, const float (&at)[2]) {
    return {{"frame", frame}, {"pointer", {at[0], at[1]}}, {"button", 0}, {"hold", 0.05}};
}

class FirstLevelFlowTest : public MenuTest {
protected:
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    // The whole flow as a script file in `folder`, riding level 1 by its solution; the
    // frame by which it is done.
    static long WriteFlow(const testsupport::TempFolder& folder) {
        auto solution = engine::Resources::LoadJson("solutions/Level1");
        EXPECT_TRUE(solution && solution->contains("frames"));
        const long rideEnd = solution ? 3 + solution->value("frames", 0L) : 0;
        // The finish's interstitial (a headless run closes it after 6 s, the game paused
        // meanwhile), the results 4 s of game time after the finish, the count-up and the
        // buttons after it.
        const long homeShown = rideEnd + 60 * (17 + 7);
        const Json flow = {{"events", {
            {{"scene", "MainMenu"}},
            {{"frame", 20}, {"key", "escape"}, {"hold", 0}},  // the first launch's daily reward
            Tap(30, kPlay),
            Tap(50, kListLevel2),  // locked: nothing happens
            Tap(70, kListLevel1),
            {{"scene", "GameManager"}},
            {{"include", "solutions/Level1"}},  // the level's solution, from the ride's start
            Tap(homeShown, kCompleteHome),
            {{"scene", "MainMenu"}},
            {{"frame", 20}, {"key", "escape"}, {"hold", 0}},  // the daily reward, still unclaimed
            Tap(30, kPlay),
        }}};
        testsupport::WriteFile(folder / "flow.json", flow.dump(1));
        return 100 + homeShown + 100;
    }
};

TEST_F(FirstLevelFlowTest, AFreshInstallPlaysLevelOneFromTheListAndComesBackToLevelTwo) {
    testsupport::TempFolder files;
    WriteFlow(files);
    auto script = engine::InputScript::Load(files / "flow.json");
    ASSERT_TRUE(script);

    engine::SceneManager::LoadScene(flow::scenes::kLoad);
    harness->Drive(std::move(*script));
    const engine::InputScript* playing =
        harness->engine().GetSystem<engine::InputSystem>()->script();
    // What the ride showed on its way.
    std::string rideLevel;
    int coinsBefore = -1, stars = -1, flips = -1;
    bool lockedRefused = false;
    const bool done = harness->RunUntil(
        [&] {
            if (GameManager* gm = GameManager::instance.get()) {
                if (rideLevel.empty() && gm->levels) rideLevel = gm->levels->name;
                if (gm->isFinished) {
                    stars = GameManager::star;
                    flips = gm->front_flips + gm->back_flips;
                }
            } else if (Scene() == "MainMenu" && coinsBefore < 0 && MainMenu::Instance &&
                       engine::Time::frameCount() > 60) {
                coinsBefore = GameConfiguration::SaveCoin();
                lockedRefused = !Shown(MainMenu::Instance->LoadingPanel);
            }
            return playing->finished();
        },
        120.0);
    ASSERT_TRUE(done) << "the flow waits for " << playing->waitingFor();
    Frames(30);

    EXPECT_TRUE(lockedRefused);
    EXPECT_EQ(rideLevel.rfind("Level1", 0), 0u) << rideLevel;
    ASSERT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Levels, 0), 1);
    ASSERT_GE(stars, 1);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Star(1), 0), stars);
    // The level reward, the flips and the stars, on the balance of a fresh install.
    EXPECT_EQ(coinsBefore, GameConfiguration::coinInit);
    EXPECT_EQ(GameConfiguration::SaveCoin(), coinsBefore + 1 * 200 + flips * 25 + stars * 150);

    // Back in the menu, the list offers level 2 next.
    EXPECT_EQ(MainMenu::CurrentLevel, 2);
    MainMenu* m = MainMenu::Instance.get();
    ASSERT_TRUE(Shown(m->LevelSelectionPanel));
    const std::string map = "Canvas/Level Selection/List/Scroll View/Viewport/Map/";
    auto* level1 = Object(map + "Level 1")->GetComponent<LevelItem>();
    auto* level2 = Object(map + "Level 2")->GetComponent<LevelItem>();
    EXPECT_EQ(level1->levelState, LevelState::Played);
    EXPECT_EQ(level2->levelState, LevelState::Current);
    EXPECT_TRUE(Shown(level2->selecttingBorder));
    EXPECT_FALSE(Shown(level1->selecttingBorder));
}

// The same flow played by the game program itself, headless, on a fresh data folder: the
// progress and the coins it leaves behind.
TEST_F(FirstLevelFlowTest, TheGameProgramPlaysTheSameFlowHeadless) {
    testsupport::TempFolder files, install;
    const long frames = WriteFlow(files);
    const auto run =
        testsupport::RunProgram(KS_GAME_PATH,
                                {"--headless", "--scene", "LoadScene", "--input", files / "flow.json", "--frames",
                                 std::to_string(frames), "--data-dir", install.path()},
                                files / "stderr");
    ASSERT_EQ(run.exit, 0) << run.err;
    engine::PreferenceStore store(engine::PreferenceStore::FileIn(install.path()));
    EXPECT_EQ(store.GetInt(PrefKeys::Levels, 0), 1);
    const int stars = store.GetInt(PrefKeys::Star(1), 0);
    EXPECT_GE(stars, 1);
    const int flips = engine::Resources::LoadJson("solutions/Level1")->value("flips", 0);
    EXPECT_EQ(store.GetInt(PrefKeys::Coins, 0), GameConfiguration::coinInit + 200 + flips * 25 + stars * 150);
    EXPECT_EQ(store.GetInt(PrefKeys::FirstStart, 0), 1);

    // What reached analytics on the way: the service ran from the start, so nothing was dropped.
    std::vector<engine::Json> events;
    for (const std::string& line : Lines(testsupport::ReadFile(install / "analytics.jsonl"))) {
        const engine::Json json = engine::Json::parse(line);
        if (json["sdk"] == "firebase" && json["call"] == "logEvent") events.push_back(json);
    }
    auto logged = [&](const std::string& name) -> const engine::Json* {
        for (const auto& e : events)
            if (e["name"] == name) return &e;
        return nullptr;
    };
    for (const char* name : {"first_start", "x_play_start_count_0", "ts_startlevel", "winlevel1"})
        EXPECT_NE(logged(name), nullptr) << name;
    if (const engine::Json* start = logged("x_play_start_count_0")) {
        const engine::Json level = {{"name", "level"}, {"type", "text"}, {"value", "1"}};
        EXPECT_EQ((*start)["params"], engine::Json::array({level}));
    }
    EXPECT_EQ(run.err.find("Firebase NULL"), std::string::npos);
    EXPECT_EQ(testsupport::ReadFile(files / "stderr").find("Firebase NULL"), std::string::npos);
    // The running game writes the save file.
    EXPECT_TRUE(std::filesystem::is_regular_file(install / "com.kickstand.game.gd"));
}

}  // namespace
}  // namespace menumain
