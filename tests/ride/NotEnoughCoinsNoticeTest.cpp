// The not-enough-coins notice opens over the failed panel, whose rectangle ad steps aside for
// it; its OK takes it away, and it opens again on the next try.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "data/GameConfiguration.h"
#include "engine/ui/Button.h"
#include "tests/ride/SessionFixture.h"

namespace sessiontest {

class NotEnoughCoinsNoticeTest : public SessionTest {};

TEST_F(NotEnoughCoinsNoticeTest, TheNoticeTakesTheRectangleOffTheScreenEachTimeItOpens) {
    Base::Ads::AdsManager::ResetStatics();
    engine::GameObject::Create("AdsManager")->AddComponent<Base::Ads::AdsManager>();
    GameManager* gm = Start(5);  // a revive costs 2500 coins
    GameConfiguration::SetSaveCoin(10);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Base::Ads::AdsManager::ShowMrec(Base::Ads::BannerPos::LeftCenter,
                                        {24, 12});  // the failed panel's
        ASSERT_TRUE(Base::Ads::AdsManager::IsShowMrecRequest);
        gm->Buttonsargs("usecoins");
        Frames(1);
        EXPECT_TRUE(Shown(gm->NotEnoughCoins));
        EXPECT_FALSE(Base::Ads::AdsManager::IsShowMrecRequest);
        gm->NotEnoughCoins->transform()
            ->Find("OK")
            ->gameObject()
            ->GetComponent<engine::Button>()
            ->onClick.Invoke();
        Frames(2);
        EXPECT_FALSE(Shown(gm->NotEnoughCoins));
    }
    Base::Ads::AdsManager::ResetStatics();
    Base::Ads::AdsSettings::ResetCache();  // it was read from this test's assets
}

}  // namespace sessiontest
