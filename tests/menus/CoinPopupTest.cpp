/*
 * Checks a label that follows the coin balance, the popup that pays for a watched video or a
 * purchase, and the test panel that unlocks everything. Panels are made inactive and enabled only
 * once their fields are set, so that enabling finds them filled in. The balance is 100 where a
 * test does not set it first.
 */
#include <gtest/gtest.h>

#include "data/PrefKeys.h"
#include "engine/core/Log.h"
#include "menus/debug/UnlockTester.h"
#include "menus/garage/BikeShop.h"
#include "menus/home/CoinTextController.h"
#include "menus/popups/PopupGetMoreCoin.h"
#include "tests/menus/LevelSelectFixture.h"

namespace coinpopuptest {

using Base::Ads::AdEvent;
using levelmenustest::MenuFixture;

class CoinTest : public MenuFixture {};

TEST_F(CoinTest, LabelFollowsTheBalanceOnlyWhileEnabled) {
    engine::GameObject* go = Panel("Coins", false);
    auto* label = go->AddComponent<CoinTextController>();
    label->coinText = MakeText("Text", "label");
    GameConfiguration::SetSaveCoin(50);
    go->SetActive(true);
    EXPECT_EQ(label->coinText->text(), "label");  // nothing written on enabling
    // The setter raises the change event, and 50 + 25 = 75 reaches the label through it.
    GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + 25);
    EXPECT_EQ(label->coinText->text(), "75");
    go->SetActive(false);
    // A hidden label does not hear this change, so it keeps the old 75.
    GameConfiguration::SetSaveCoin(10);
    EXPECT_EQ(label->coinText->text(), "75");
    go->SetActive(true);
    GameConfiguration::SetSaveCoin(11);
    EXPECT_EQ(label->coinText->text(), "11");
    // Destroyed while still enabled: the label must unsubscribe here too, or the event would keep
    // a listener that is gone.
    engine_.DestroyImmediate(go);
    GameConfiguration::SetSaveCoin(12);  // nobody left listening
    EXPECT_TRUE(GameConfiguration::onCoinChanged.Empty());
}

TEST_F(CoinTest, GetMoreCoinsPaysAFullWatchAndOffersAddAtOnce) {
    engine::GameObject* go = Panel("Get More Coins", false);
    auto* popup = go->AddComponent<PopupGetMoreCoin>();
    popup->coinAdsAmount = 300;
    go->SetActive(true);
    {
        engine::LogCapture log;
        popup->WatchVideoGetCoin();  // no ads manager
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "WatchVideoGetCoin Click"));
    }
    // The answers go straight to the handler, since no ads manager is there to send them.
    for (AdEvent e : {AdEvent::ShowFailed, AdEvent::ShowNotAvailable, AdEvent::Close, AdEvent::Show})
        popup->OnVideoAd(e);
    EXPECT_EQ(GameConfiguration::SaveCoin(), 100);
    EXPECT_TRUE(Shown(go));
    popup->OnVideoAd(AdEvent::ShowSuccess);
    EXPECT_EQ(GameConfiguration::SaveCoin(), 400);
    EXPECT_FALSE(Shown(go));
    popup->Purchase(5000);
    EXPECT_EQ(GameConfiguration::SaveCoin(), 5400);
}

TEST_F(CoinTest, TestPanelUnlocksEverything) {
    UnlockTester tester;
    tester.UnlockBikes();
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(BikeShop::Owned(i)) << i;
    EXPECT_FALSE(BikeShop::Owned(8));
    tester.UnlockLevels();
    EXPECT_EQ(GameConfiguration::levelHightest(), 40);
    tester.AddCoin();
    // The starting 100 and the panel's 10000.
    EXPECT_EQ(GameConfiguration::SaveCoin(), 10100);
}

}  // namespace coinpopuptest
