// The game scene requests the framework's game states through its call lists: the ride's
// start, the result panels, a retry and a revive, each with the scene reload that follows.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "tests/ride/SessionFixture.h"
#include "ui/GameStateManager.h"

namespace sessiontest {

using Base::GameState;
using Base::GameStateManager;

class GameStateBindingsTest : public SessionTest {
protected:
    static void Press(engine::GameObject* button) {
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static engine::GameObject* Child(engine::GameObject* go, const char* path) {
        return go->transform()->Find(path)->gameObject();
    }
};

TEST_F(GameStateBindingsTest, TheRideAndItsPanelsRequestTheirStates) {
    engine::LogCapture log;
    GameManager* gm = Start(3);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);  // the ride started

    gm->HUDPanel->SetActive(false);
    gm->LevelFailedPanel->SetActive(true);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::GameOver);

    Press(Child(gm->LevelFailedPanel, "Plain View/Retry"));
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Restart);
    gm = harness->AfterReload();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
    EXPECT_EQ(GameStateManager::Last(), GameState::Restart);

    // The pause panel's retry too.
    gm->Buttonsargs("Pause");
    Press(Child(gm->LevelPausePanel, "Retry"));
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Restart);
    gm = harness->AfterReload();

    // A revive for coins goes on from the checkpoint, then the ride plays again.
    GameManager::lastPointPosition = {20, 1, 0};
    GameConfiguration::SetSaveCoin(100000);
    gm->LevelFailedPanel->SetActive(true);
    gm->Buttonsargs("usecoins");
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::ReviceCheckPoint);
    gm = harness->AfterReload();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
    EXPECT_EQ(GameStateManager::Last(), GameState::ReviceCheckPoint);

    gm->isCompleted = true;
    gm->levelComplete();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Complete);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "GameStateManager"))
        << "a request found no manager";
}

TEST_F(GameStateBindingsTest, ARevivePlayersCannotPayForLeavesTheStateAlone) {
    GameManager* gm = Start(3);
    gm->LevelFailedPanel->SetActive(true);
    GameConfiguration::SetSaveCoin(0);
    gm->Buttonsargs("usecoins");
    gm->Buttonsargs("reward");  // no video is ready: no reward, no revive
    Frames(2);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::GameOver);
}

}  // namespace sessiontest
