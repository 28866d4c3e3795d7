/*
 * Checks which of the failed panel's two children appears after a crash: the plain view, or the
 * revive offer that gives way to it. A checkpoint position must be stored before Crash() shows the
 * panel, because the choice is made as the panel becomes active. The offer then ends by its
 * countdown, the back key or CrossBack(), and each way leads to the plain view.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "ride/results/FailPanelControler.h"
#include "tests/ride/SessionFixture.h"

namespace sessiontest {

class FailedPanelTest : public SessionTest {
protected:
    engine::GameObject* PlainView(GameManager* gm) { return gm->LevelFailedPanel->transform()->GetChild(0)->gameObject(); }
    engine::GameObject* Offer(GameManager* gm) { return gm->LevelFailedPanel->transform()->GetChild(1)->gameObject(); }
    void Crash(GameManager* gm) {
        gm->isCompleted = true;
        gm->HUDPanel->SetActive(false);
        gm->LevelFailedPanel->SetActive(true);
    }
};

TEST_F(FailedPanelTest, WithoutACheckpointThePlainViewShowsAtOnce) {
    GameManager* gm = Start(4);
    engine::LogCapture log;
    Crash(gm);
    EXPECT_TRUE(Shown(PlainView(gm)));
    EXPECT_FALSE(Shown(Offer(gm)));
    EXPECT_FALSE(gm->isFailRewarded);
    EXPECT_TRUE(log.Contains("[AdsManager]"));  // the lost-level interstitial, refused without a manager
}

TEST_F(FailedPanelTest, AfterACheckpointTheReviveOfferCountsDownThenGivesUp) {
    GameManager* gm = Start(4);
    GameManager::lastPointPosition = {25, 1, 0};
    Crash(gm);
    EXPECT_FALSE(Shown(PlainView(gm)));
    ASSERT_TRUE(Shown(Offer(gm)));
    EXPECT_TRUE(gm->isFailRewarded);
    auto* offer = Offer(gm)->GetComponent<FailPanelControler>();
    ASSERT_NE(offer, nullptr);
    std::vector<std::string> shown;
    // At most 360 frames, so an offer that never closes fails below instead of hanging. The label
    // is read after each frame, also the one that hides the offer, so the final "0" is still
    // collected; repeats of the same text are dropped.
    for (int frame = 0; frame < 6 * 60 && Shown(Offer(gm)); ++frame) {
        Frames(1);
        const std::string t = TextOf(offer->timeLeftTxt);
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(Shown(Offer(gm)));
    EXPECT_TRUE(Shown(PlainView(gm)));
}

TEST_F(FailedPanelTest, BackKeyLeavesTheOfferForThePlainView) {
    GameManager* gm = Start(4);
    GameManager::lastPointPosition = {25, 1, 0};
    Crash(gm);
    Frames(10);
    engine::Input::InjectKey("escape", true);
    Frames(1);
    EXPECT_TRUE(Shown(PlainView(gm)));
    EXPECT_FALSE(Shown(Offer(gm)));
    EXPECT_FALSE(Shown(gm->LevelPausePanel));  // no pause over a result panel
}

TEST_F(FailedPanelTest, ClosingTheOfferShowsThePlainView) {
    GameManager* gm = Start(4);
    GameManager::lastPointPosition = {25, 1, 0};
    Crash(gm);
    // No frame runs after this call, so the views must swap inside it.
    Offer(gm)->GetComponent<FailPanelControler>()->CrossBack();
    EXPECT_FALSE(Shown(Offer(gm)));
    EXPECT_TRUE(Shown(PlainView(gm)));
}

}  // namespace sessiontest
