// The framework's game state through the scenes a player passes: the loading scene requests
// Load, the menu Main, the ride Play, and home again Main; one manager lives throughout.
#include "flow/SceneFlow.h"
#include "tests/menus/MainMenuFixture.h"
#include "ui/GameStateManager.h"

namespace menumain {
namespace {

using Base::GameState;
using Base::GameStateManager;

class GameStateFlowTest : public MenuTest {
protected:
    GameStateFlowTest() {
        token_ = GameStateManager::OnGameStateChanged.Subscribe(
            [this](GameState current, GameState, const std::any&) {
                changes.push_back(Base::GameStateName(current));
            });
    }
    ~GameStateFlowTest() override { GameStateManager::OnGameStateChanged.Unsubscribe(token_); }

    std::vector<std::string> changes;

private:
    engine::EventToken token_ = 0;
};

TEST_F(GameStateFlowTest, LoadThenMainThenPlayAndHomeToMainAgain) {
    engine::SceneManager::LoadScene(flow::scenes::kLoad);
    ASSERT_TRUE(
        harness->RunUntil([&] { return Scene() == "MainMenu" && MainMenu::Instance; }, 2.0));
    GameStateManager* manager = GameStateManager::instance;
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(changes, (std::vector<std::string>{"Load", "Main"}));
    EXPECT_EQ(GameStateManager::Last(), GameState::Load);

    MainMenu::Instance->LoadLevel(1);
    ASSERT_TRUE(harness->RunUntil([&] { return GameManager::instance.get() != nullptr; }, 2.0));
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
    GameManager::instance->Buttonsargs("Home");
    ASSERT_TRUE(
        harness->RunUntil([&] { return Scene() == "MainMenu" && MainMenu::Instance; }, 2.0));
    EXPECT_EQ(changes, (std::vector<std::string>{"Load", "Main", "Play", "Main"}));
    EXPECT_EQ(GameStateManager::instance, manager);  // each later scene's copy went
}

}  // namespace
}  // namespace menumain
