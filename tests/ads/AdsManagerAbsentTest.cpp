/*
 * Checks how the ad calls behave when no manager can be found: full-screen requests answer their
 * callback with a failure, while banner and rectangle requests leave the static state alone. The
 * fixture points the resource root at a temporary folder for each test and restores it afterwards.
 * A separate test pins the names written to logs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/TempFolder.h"

namespace ads_absent {

using Base::Ads::AdEvent;
using Base::Ads::AdsManager;
using Base::Ads::AdType;
using Base::Ads::BannerPos;

struct Answer {
    AdEvent event;
    AdType type;
};

class AdsManagerAbsentTest : public testing::Test {
protected:
    // The body runs after the members are built, so the folder and the engine both exist when the
    // root changes.
    AdsManagerAbsentTest() { engine::Resources::SetRoot(assets.path()); }  // no "AdsManager" template
    ~AdsManagerAbsentTest() override { engine::Resources::SetRoot(KS_SOURCE_DIR "/assets"); }
    testsupport::TempFolder assets;
    engine::Engine e;
    engine::LogCapture log;
};

TEST_F(AdsManagerAbsentTest, InterstitialIsAnsweredAsAFailedShow) {
    std::vector<Answer> answers;
    AdsManager::ShowInterstitial([&](AdEvent ev, AdType t) { answers.push_back({ev, t}); }, "Retry", "level_3", false);
    // No frame has run yet, so the answer must have come inside the call itself, and just once.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].event, AdEvent::ShowFailed);
    EXPECT_EQ(answers[0].type, AdType::Inter);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AdsManager object could not be found"));
    AdsManager::ShowInterstitial(nullptr, "Retry", "level_3", true);  // an empty callback is allowed
}

TEST_F(AdsManagerAbsentTest, RewardedVideoIsAnsweredAsNotAvailable) {
    std::vector<Answer> answers;
    AdsManager::ShowVideoReward([&](AdEvent ev, AdType t) { answers.push_back({ev, t}); }, "Reward", "level_9");
    ASSERT_EQ(answers.size(), 1u);
    // Rewarded videos report ShowNotAvailable here, unlike interstitials, which report ShowFailed.
    EXPECT_EQ(answers[0].event, AdEvent::ShowNotAvailable);
    EXPECT_EQ(answers[0].type, AdType::Reward);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AdsManager"));
}

TEST_F(AdsManagerAbsentTest, RectangleAndBannerRequestsChangeNothing) {
    AdsManager::ShowMrec(BannerPos::LeftCenter, {24, 12});
    EXPECT_FALSE(AdsManager::IsShowMrecRequest);
    EXPECT_EQ(AdsManager::lastMrecPos, BannerPos::None);
    AdsManager::HideMrec();
    AdsManager::ShowBanner();
    // ShowMrec and HideMrec log one error each and ShowBanner none, which makes 2.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);  // one per rectangle call: the manager is looked for
}

TEST(AdNamesTest, NamesReachLogsLetterForLetter) {
    // The text must match the enumerator's own spelling exactly, so changing a letter in the
    // output fails here.
    EXPECT_EQ(Base::Ads::ToString(AdEvent::LoadAvaiable), "LoadAvaiable");
    EXPECT_EQ(Base::Ads::ToString(AdEvent::ShowSuccess), "ShowSuccess");
    EXPECT_EQ(Base::Ads::ToString(AdEvent::Exception), "Exception");
    EXPECT_EQ(Base::Ads::ToString(AdType::NativeInter), "NativeInter");
    // 99 matches no enumerator and checks the fallback text.
    EXPECT_EQ(Base::Ads::ToString(static_cast<AdType>(99)), "Unknown");
}

}  // namespace ads_absent
