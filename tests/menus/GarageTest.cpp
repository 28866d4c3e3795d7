/*
 * Checks the garage popup, where bikes are browsed, bought, selected or tried for a video, and the
 * view that offers a bike after a ride. Both keep ownership, the choice and the current offer in
 * preferences, while MainMenu's static CurrentBike and CurrentLevel say what the next ride uses.
 * The two meet in the "VideoTryBike" value: a garage trial stores its bike there, and the offer
 * view moves on from it. Video answers are fed directly to the handlers, as no ads manager runs in
 * these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "data/PrefKeys.h"
#include "data/Progress.h"
#include "engine/core/Log.h"
#include "menus/garage/BikeShop.h"
#include "menus/garage/PopupGarage.h"
#include "menus/popups/UnlockBikeCompleteView.h"
#include "tests/menus/LevelSelectFixture.h"

namespace garagetest {

using Base::Ads::AdEvent;
using levelmenustest::MenuFixture;

// Every answer a video can give other than a full watch.
const AdEvent kNoReward[] = {AdEvent::ShowFailed, AdEvent::ShowNotAvailable, AdEvent::Close,
                             AdEvent::Cancel,     AdEvent::Show,             AdEvent::Exception};

class GarageTest : public MenuFixture {
protected:
    // Every list gets one entry for each bike, so a bike's index finds its model, details, price
    // panel and price text alike. The panels start hidden, so one that is found shown was shown by
    // the garage.
    void SetUp() override {
        menu = MakeMenu();
        engine::GameObject* go = Panel("Garage", false);
        garage = go->AddComponent<PopupGarage>();
        for (int i = 0; i < kBikes; ++i) {
            const std::string n = std::to_string(i);
            garage->bikemodels.emplace_back(Panel("Bike " + n, false));
            garage->imgdetail.emplace_back(Panel("Detail " + n, false));
            garage->pricedetail.emplace_back(Panel("Price " + n, false));
            garage->Pricecoinstxt.emplace_back(MakeText("Price Text " + n));
        }
        garage->SetBtn = Panel("Select", false);
        garage->tryBtn = Panel("Try", false);
        garage->whBike = Panel("Message", false);
        garage->iswhBuymoneytxt = MakeText("Message Text", "-");
        garage->Totalcoinstxt = MakeText("Coins");
        garage->bikePreviewCamera = Panel("Preview Camera", false);
        garage->popupGetMoreCoin = Panel("Get More Coins", false);
    }

    // The popup is enabled only after a test has written its preferences, since it reads the
    // selected bike and the balance on opening.
    void Open() {
        garage->gameObject()->SetActive(true);
        Frames(1);
    }
    // Sets the index as well as the display, because buying, selecting and trying take no argument
    // and work on the bike at bikeIndex.
    void ShowBikeAt(int index) {
        garage->bikeIndex = index;
        garage->ShowBike(index);
    }
    // Counts the visible models, so that a test can catch an old bike left standing beside the new
    // one.
    int ShownBikes() const {
        int n = 0;
        for (auto& b : garage->bikemodels) n += Shown(b) ? 1 : 0;
        return n;
    }

    MainMenu* menu = nullptr;
    PopupGarage* garage = nullptr;
};

TEST_F(GarageTest, OpensOnTheSelectedBikeWithItsStateAndTheBalance) {
    engine::Preferences::SetInt(PrefKeys::BikeModels, 3);
    GameConfiguration::SetSaveCoin(4321);
    Open();
    EXPECT_EQ(garage->bikeIndex, 3);
    EXPECT_TRUE(Shown(garage->bikemodels[3]));
    EXPECT_EQ(ShownBikes(), 1);
    EXPECT_TRUE(Shown(garage->bikePreviewCamera));
    EXPECT_EQ(garage->Totalcoinstxt->text(), "4321");
    // The preview camera goes with the popup, whichever way the popup is closed.
    garage->gameObject()->SetActive(false);
    EXPECT_FALSE(Shown(garage->bikePreviewCamera));
}

TEST_F(GarageTest, UnownedBikesShowTheirPriceAndOwnedOnesTheSelectButton) {
    engine::Preferences::SetInt(PrefKeys::Bike(0), 1);  // as every menu start writes it
    engine::Preferences::SetInt(PrefKeys::Bike(4), 1);
    Open();
    for (int i = 0; i < kBikes; ++i) {
        SCOPED_TRACE("bike " + std::to_string(i));
        ShowBikeAt(i);
        const bool owned = i == 0 || i == 4;
        EXPECT_EQ(Shown(garage->SetBtn), owned);
        EXPECT_EQ(Shown(garage->tryBtn), !owned);
        EXPECT_TRUE(Shown(garage->imgdetail[static_cast<std::size_t>(i)]));
        // Goes through all the price panels, not just this bike's, to catch one left over from the
        // bike shown before.
        for (int j = 0; j < kBikes; ++j)
            EXPECT_EQ(Shown(garage->pricedetail[static_cast<std::size_t>(j)]), !owned && j == i) << j;
        // The price grows by 7500 with the index: bike 0 is free and bike 4 costs 30000.
        EXPECT_EQ(BikeShop::Price(i), i * 7500);
        if (!owned) {
            EXPECT_EQ(garage->Pricecoinstxt[static_cast<std::size_t>(i)]->text(), std::to_string(i * 7500));
        }
    }
}

TEST_F(GarageTest, NextAndPrevWrapAround) {
    Open();
    // Nothing is stored as selected, so the garage opened on bike 0 and a step back lands on the
    // last one.
    garage->Prev();
    EXPECT_EQ(garage->bikeIndex, kBikes - 1);
    EXPECT_TRUE(Shown(garage->bikemodels[kBikes - 1]));
    garage->Next();
    EXPECT_EQ(garage->bikeIndex, 0);
    garage->Next();
    EXPECT_EQ(garage->bikeIndex, 1);
    EXPECT_EQ(ShownBikes(), 1);
}

TEST_F(GarageTest, BuyingNeedsThePriceAndLeavesTheRest) {
    // Bike 1 costs 7500, so 7499 is one coin short and 7500 leaves nothing. Bike 3 costs 22500, so
    // 30000 leaves 7500. A refused purchase takes no coins.
    const struct {
        int bike, coins;
        bool bought;
        int left;
    } cases[] = {{1, 500, false, 500}, {1, 7499, false, 7499}, {1, 7500, true, 0},
                 {2, 7500, false, 7500}, {3, 30000, true, 7500}, {7, 52500, true, 0}};
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE("bike " + std::to_string(c.bike) + " with " + std::to_string(c.coins));
        // The cases share one open garage, and bike 1 comes up three times. Ownership, the panels
        // and the message are reset so that each result belongs to its own purchase.
        engine::Preferences::DeleteKey(PrefKeys::Bike(c.bike));
        engine::Preferences::DeleteKey(PrefKeys::LastBike);
        garage->popupGetMoreCoin->SetActive(false);
        garage->whBike->SetActive(false);
        garage->iswhBuymoneytxt->SetText("-");
        GameConfiguration::SetSaveCoin(c.coins);
        ShowBikeAt(c.bike);
        garage->BuyBike();
        EXPECT_EQ(BikeShop::Owned(c.bike), c.bought);
        EXPECT_EQ(GameConfiguration::SaveCoin(), c.left);
        EXPECT_TRUE(Shown(garage->whBike));
        EXPECT_EQ(Shown(garage->popupGetMoreCoin), !c.bought);
        // A refused purchase says why under the coin offers; the message is never blank.
        EXPECT_EQ(garage->iswhBuymoneytxt->text(),
                  c.bought ? "Unlocked a bike" : "Not enough money");
        EXPECT_EQ(Shown(garage->SetBtn), c.bought);
        // Only a purchase records the last bike; after a refusal the key stays absent and the
        // default of -1 comes back.
        EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::LastBike, -1), c.bought ? c.bike : -1);
        if (c.bought) {
            EXPECT_EQ(garage->Totalcoinstxt->text(), std::to_string(c.left));
        }
        // Buying does not choose the bike.
        EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::BikeModels, 0), 0);
    }
}

TEST_F(GarageTest, SelectingWritesTheChoiceAndOpensTheLevelSelection) {
    engine::Preferences::SetInt(PrefKeys::Bike(5), 1);
    Open();
    ShowBikeAt(5);
    garage->SetBike();
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::BikeModels, 0), 5);
    EXPECT_EQ(MainMenu::CurrentBike, 5);
    EXPECT_FALSE(Shown(garage->gameObject()));
    EXPECT_EQ(ShownBikes(), 0);
    EXPECT_TRUE(Shown(menu->LevelSelectionPanel));
    // The menu has its own set of models, which must change to the chosen bike as well.
    EXPECT_TRUE(Shown(menu->bikemodels[5]));
    EXPECT_FALSE(Shown(menu->bikemodels[0]));
}

TEST_F(GarageTest, TrialVideoWithoutAnAdsManagerGivesNothing) {
    ASSERT_EQ(Base::Ads::AdsManager::instance, nullptr);
    GameConfiguration::SetLevelHightest(7);
    Open();
    ShowBikeAt(3);
    garage->TryBike();
    garage->WatchVideoTryBike();
    EXPECT_FALSE(LevelStarted(menu));
    EXPECT_EQ(MainMenu::CurrentBike, 0);
    // An absent key shows that nothing was written, which a read with a default could hide.
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::VideoTryBike));
    EXPECT_TRUE(Shown(garage->gameObject()));
}

TEST_F(GarageTest, TrialStartsTheNextLevelOnAFullWatchOnly) {
    GameConfiguration::SetLevelHightest(7);
    Open();
    ShowBikeAt(3);
    // None of these answers may start a ride, change the bike or close the garage.
    for (AdEvent e : kNoReward) garage->OnTryBikeAd(e);
    EXPECT_FALSE(LevelStarted(menu));
    EXPECT_EQ(MainMenu::CurrentBike, 0);
    EXPECT_TRUE(Shown(garage->gameObject()));

    garage->OnTryBikeAd(AdEvent::ShowSuccess);
    EXPECT_TRUE(LevelStarted(menu));
    // The trial rides the level after the highest one: 7 + 1 = 8.
    EXPECT_EQ(MainMenu::CurrentLevel, 8);
    EXPECT_EQ(MainMenu::CurrentBike, 3);
    // Stored as the offer last made, so the offer view goes on from bike 3 to the next.
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::VideoTryBike, 1), 3);
    EXPECT_FALSE(Shown(garage->gameObject()));
    // A tried bike is neither owned nor chosen.
    EXPECT_FALSE(BikeShop::Owned(3));
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::BikeModels, 0), 0);
}

TEST_F(GarageTest, TrialOnTheSelectedLevelUsesThatLevel) {
    GameConfiguration::SetLevelHightest(7);
    Open();
    ShowBikeAt(6);
    // Set after opening, as a level picked by the player would be. The trial must ride this level
    // and not 7 + 1 = 8.
    MainMenu::CurrentLevel = 5;
    for (AdEvent e : kNoReward) garage->OnWatchVideoTryBikeAd(e);
    EXPECT_FALSE(LevelStarted(menu));
    garage->OnWatchVideoTryBikeAd(AdEvent::ShowSuccess);
    EXPECT_TRUE(LevelStarted(menu));
    EXPECT_EQ(MainMenu::CurrentLevel, 5);
    EXPECT_EQ(MainMenu::CurrentBike, 6);
    // Unlike the garage's other trial, this one leaves the stored offer alone.
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::VideoTryBike));
}

class GarageCompleteOfferTest : public MenuFixture {
protected:
    // The cross and all the pictures start visible, so the view itself has to hide them. It stays
    // inactive until the test has written the stored offer, because showing it is what reads that
    // offer and moves it on.
    UnlockBikeCompleteView* MakeView() {
        engine::GameObject* go = Panel("Unlock Bike", false);
        auto* v = go->AddComponent<UnlockBikeCompleteView>();
        v->btnCross = Panel("Cross", true);
        for (int i = 0; i < kBikes; ++i) v->bikeViews.emplace_back(Panel("Picture " + std::to_string(i), true));
        return v;
    }
    // Writes ownership directly, without a purchase, so neither coins nor the last bike change.
    static void Own(std::initializer_list<int> bikes) {
        for (int b : bikes) engine::Preferences::SetInt(PrefKeys::Bike(b), 1);
    }
};

TEST_F(GarageCompleteOfferTest, OfferMovesOnSkippingOwnedBikesAndClosesWhenNothingIsNew) {
    // Offers go round bikes 1 to 6, starting after the stored one. From 2 with 3 and 4 owned the
    // next is 5. From 2 with all the others owned the search comes back to 2, which is not a new
    // offer, so the view closes. With everything owned it closes too, and a start at 4 leaves 5
    // stored.
    const struct {
        const char* name;
        int startOffer;  // 0: absent
        std::vector<int> owned;
        bool open;
        int offer;
    } cases[] = {
        {"absent offer moves to bike 2", 0, {}, true, 2},
        {"after 6 comes 1", 6, {}, true, 1},
        {"owned bikes are skipped", 2, {3, 4}, true, 5},
        {"round to the old offer closes", 2, {3, 4, 5, 6, 1}, false, 2},
        {"everything owned closes", 4, {1, 2, 3, 4, 5, 6}, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::DeleteAll();
        // Zero writes no key here, and the absent offer then reads as 1, which makes 2 the next.
        if (c.startOffer) engine::Preferences::SetInt(PrefKeys::VideoTryBike, c.startOffer);
        for (int b : c.owned) Own({b});
        UnlockBikeCompleteView* view = MakeView();
        view->gameObject()->SetActive(true);
        EXPECT_EQ(Shown(view->gameObject()), c.open);
        EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::VideoTryBike, 1), c.offer);
        // The view keeps the offer as it was before the move, while the preference already holds
        // the new one.
        EXPECT_EQ(view->oldBike, c.startOffer ? c.startOffer : 1);
        EXPECT_FALSE(Shown(view->btnCross));
        if (c.open) {  // the offered bike's picture, and only it
            for (int i = 0; i < kBikes; ++i) EXPECT_EQ(Shown(view->bikeViews[i]), i == c.offer) << i;
        }
    }
}

TEST_F(GarageCompleteOfferTest, AStoredOfferOutsideTheBikesReadsAsTheFirstOfferLoggedOnce) {
    // Stored values from 0 to 7 are taken as they are, and anything outside reads as 1 with an
    // error. So 8 gives an old offer of 1, a new one of 2 and one error, while 7 is a real bike
    // and moves on to 1 without one. Zero is really stored in this table, not absent.
    const struct {
        int stored;
        int oldBike, offer;  // read before the showing, offered by it
        int errors;
    } cases[] = {{-7, 1, 2, 1}, {-1, 1, 2, 1}, {8, 1, 2, 1},
                 {99, 1, 2, 1}, {7, 7, 1, 0},  // the garage's trial of the last bike: the offers go
                                               // round to 1
                 {0, 0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("\"VideoTryBike\" = " + std::to_string(c.stored));
        engine::Preferences::DeleteAll();
        // A bad value is reported once and then remembered, so without this a later case could
        // pass over its error in silence.
        data::Progress::ForgetBadValueReports();
        engine::Preferences::SetInt(PrefKeys::VideoTryBike, c.stored);
        // The capture has to begin before the view is shown, since the showing reads the stored
        // value.
        engine::LogCapture log;
        UnlockBikeCompleteView* view = MakeView();
        view->gameObject()->SetActive(true);
        EXPECT_TRUE(Shown(view->gameObject()));
        EXPECT_EQ(view->oldBike, c.oldBike);
        EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::VideoTryBike, 1), c.offer);
        int pictures = 0;
        for (int i = 0; i < kBikes; ++i) pictures += Shown(view->bikeViews[i]) ? 1 : 0;
        EXPECT_EQ(pictures, 1) << "the offered bike is pictured";
        EXPECT_TRUE(Shown(view->bikeViews[c.offer]));
        view->OnYesAd(AdEvent::ShowSuccess);
        EXPECT_EQ(MainMenu::CurrentBike, c.offer) << "the pictured bike rides";
        // Counts only errors that name this key, so other messages do not disturb the sum. The
        // expected 1 also fails if the same bad value is reported twice.
        int errors = 0;
        for (const auto& line : log.Lines())
            errors += line.level == engine::LogLevel::Error &&
                      line.text.find("VideoTryBike") != std::string::npos;
        EXPECT_EQ(errors, c.errors);
    }
}

TEST_F(GarageCompleteOfferTest, CloseButtonAppearsAfterThreeSecondsAndAtOnceOnLaterShowings) {
    UnlockBikeCompleteView* view = MakeView();
    view->gameObject()->SetActive(true);
    Frames(170);  // 2.83 s
    EXPECT_FALSE(Shown(view->btnCross));
    // 182 frames in all, or 3.03 s, just past the wait.
    Frames(12);
    EXPECT_TRUE(Shown(view->btnCross));
    view->gameObject()->SetActive(false);
    view->gameObject()->SetActive(true);
    // A later showing still hides the cross on enabling and brings it back with the first frame,
    // so the check needs that frame to run.
    EXPECT_FALSE(Shown(view->btnCross));
    Frames(1);
    EXPECT_TRUE(Shown(view->btnCross));
}

TEST_F(GarageCompleteOfferTest, TheOfferedBikeRidesOnlyAfterAFullWatch) {
    engine::Preferences::SetInt(PrefKeys::VideoTryBike, 3);
    UnlockBikeCompleteView* view = MakeView();
    view->gameObject()->SetActive(true);  // offers bike 4
    view->YesClick();                     // no ads manager: nothing
    for (AdEvent e : kNoReward) view->OnYesAd(e);
    EXPECT_EQ(MainMenu::CurrentBike, 0);
    view->OnYesAd(AdEvent::ShowSuccess);
    EXPECT_EQ(MainMenu::CurrentBike, 4);
    // The watched video lends the bike for a ride and does not make it owned.
    EXPECT_FALSE(BikeShop::Owned(4));
    view->CloseClick();
    EXPECT_FALSE(Shown(view->gameObject()));
}

}  // namespace garagetest
