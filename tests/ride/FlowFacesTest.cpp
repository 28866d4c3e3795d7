// The statics scenes, tests and tools write by their old names are faces of flow/: a write
// through either is seen by the other, so the ride and the menus share one value.
#include <gtest/gtest.h>

#include "flow/RevivePoint.h"
#include "flow/RideOutcome.h"
#include "flow/Run.h"
#include "flow/SceneFlow.h"
#include "menus/home/MainMenu.h"
#include "ride/bike/BikeController.h"
#include "ride/rider/BodyTrigger.h"
#include "ride/session/GameManager.h"

namespace flow_faces_test {

TEST(FlowFaces, TheStaticsAreTheFlowsOwnValues) {
    MainMenu::CurrentLevel = 5;
    MainMenu::CurrentBike = 2;
    EXPECT_EQ(flow::nextRun.level, 5);
    EXPECT_EQ(flow::nextRun.bike, 2);
    flow::nextRun = {7, 3};
    EXPECT_EQ(MainMenu::CurrentLevel, 7);
    EXPECT_EQ(MainMenu::CurrentBike, 3);

    GameManager::star = 2;
    GameManager::currentTimer = 12.5f;
    GameManager::lastPointPosition = {40, 2, 0};
    EXPECT_EQ(flow::ride.stars, 2);
    EXPECT_EQ(flow::revivePoint.clock, 12.5f);
    EXPECT_EQ(flow::revivePoint.position, (engine::Vector3{40, 2, 0}));

    MainMenu::isLaunch = false;
    MainMenu::weeklyReward = true;
    EXPECT_FALSE(flow::menuMarks.isLaunch);
    EXPECT_TRUE(flow::menuMarks.weeklyReward);

    // The outcome's faces: a crash, then the revive taken.
    flow::ride.outcome = flow::Outcome::Riding;
    BikeController::crashed = true;
    EXPECT_TRUE(BodyTrigger::finish);
    GameManager::isRespawn = true;
    EXPECT_EQ(flow::ride.outcome, flow::Outcome::Revived);
    EXPECT_TRUE(BikeController::crashed);

    GameManager::ResetStatics();
    EXPECT_EQ(flow::ride.outcome, flow::Outcome::Riding);
    EXPECT_EQ(GameManager::star, 3);
    EXPECT_EQ(flow::revivePoint.clock, 0.0f);
    flow::nextRun = {};
    flow::menuMarks = {};
}

}  // namespace flow_faces_test
