// What the ride and the menus hand each other across a scene load: the run to start (and
// whether its bike is only lent), the revive point, and the requests a view makes of the
// scene it is shown in.
#include <gtest/gtest.h>

#include "data/Progress.h"
#include "engine/core/Preferences.h"
#include "flow/RevivePoint.h"
#include "flow/Run.h"
#include "flow/SceneFlow.h"
#include "tests/support/TempFolder.h"

namespace flow_state_test {

TEST(FlowState, ARunOnABikeThePlayerDoesNotOwnIsATrial) {
    testsupport::TempFolder dir;
    engine::Preferences::Open(dir.path());
    data::Progress::SetBikeOwned(0);
    EXPECT_FALSE((flow::Run{3, 0}.OnTrialBike()));
    EXPECT_TRUE((flow::Run{3, 4}.OnTrialBike()));
    data::Progress::GrantBike(4);
    EXPECT_FALSE((flow::Run{3, 4}.OnTrialBike()));
    engine::Preferences::Close();
}

TEST(FlowState, ClearingTheRevivePointForgetsTheCheckpointAndTheClock) {
    flow::RevivePoint point{{12.5f, 3, 0}, 41.2f};
    point.Clear();
    EXPECT_EQ(point.position, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(point.clock, 0.0f);
}

TEST(FlowState, TheGameSceneFollowsTheMenu) {
    EXPECT_EQ(flow::scenes::kMenu, 1);
    EXPECT_EQ(flow::scenes::kGame, 2);
}

TEST(FlowState, ARequestReachesWhoeverListensAndNobodyOnceTheyLeave) {
    int asked = 0;
    const engine::EventToken token = flow::Requests::NextLevel().Subscribe([&] { ++asked; });
    flow::Requests::NextLevel().Invoke();
    flow::Requests::OpenDailyReward().Invoke();  // another request
    EXPECT_EQ(asked, 1);
    flow::Requests::NextLevel().Unsubscribe(token);
    flow::Requests::NextLevel().Invoke();  // nobody listens: nothing happens
    EXPECT_EQ(asked, 1);
}

}  // namespace flow_state_test
