/*
 * Drives the seven day views of the daily-reward panel through claims, waits and a whole week
 * against a clock the tests set. Opening the panel makes each view work out its state from the
 * stored claim count and the last claim time, and a press of its button then claims or just
 * closes. The claim count, the last claim and the coins live in preferences, so they carry over
 * from one opening to the next. A test therefore moves the clock first, opens the panel again and
 * presses after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PrefKeys.h"
#include "engine/core/Log.h"
#include "menus/daily/ClaimClock.h"
#include "menus/daily/DailyDayView.h"
#include "menus/garage/BikeShop.h"
#include "tests/menus/LevelSelectFixture.h"

namespace dailyrewardtest {

using Base::Ads::AdEvent;
using levelmenustest::MenuFixture;
using State = DailyDayView::DayState;

// The daily-reward panel of the menu with seven day views; day index 5 is the bike day.
class DailyTest : public MenuFixture {
protected:
    static constexpr int kDays = 7;

    // The panel is switched off before the views are added, so nothing runs on them until Open,
    // when their fields are filled in.
    void SetUp() override {
        menu = MakeMenu();
        panel = menu->weeklyRewardPanel;
        panel->SetActive(false);
        for (int d = 0; d < kDays; ++d) {
            engine::GameObject* go = MakeButton("Day " + std::to_string(d + 1), panel->transform());
            auto* v = go->AddComponent<DailyDayView>();
            v->checkDay = d;
            v->popDay = go->GetComponent<engine::Image>();
            v->buttonClaim = go->GetComponent<engine::Button>();
            // The label is also the source of the amount paid: "100" for index 0, "700" for index
            // 6. The bike day's text holds no number.
            v->txtNumberReWard = MakeText("Amount", d == 5 ? "Bike" : std::to_string(100 * (d + 1)), go->transform());
            v->popSprite = {"day:today", "day:later", "day:claimed"};
            days.push_back(v);
        }
        // A minute before midnight, so that a new date and a whole day passed are easy to tell
        // apart.
        SetNow(2030, 3, 10, 23, 59);
    }
    // The set time is static and would outlive the test, so it is cleared for whatever runs next.
    ~DailyTest() override { ClaimClock::SetNow(std::nullopt); }

    static void SetNow(int y, unsigned m, unsigned d, int h = 12, int min = 0) {
        ClaimClock::SetNow(ClaimClock::Make(y, m, d, h, min));
    }
    static void Advance(std::chrono::seconds by) { ClaimClock::SetNow(ClaimClock::Now() + by); }

    // Switching off first makes this a fresh showing even when the panel is already open, so the
    // views refresh their sprites and button bindings.
    void Open() {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    // A press of the day's button, as the player makes it.
    void Press(int day) { days[static_cast<std::size_t>(day)]->buttonClaim->onClick.Invoke(); }
    std::string Sprite(int day) const { return days[static_cast<std::size_t>(day)]->popDay->spriteName(); }
    static int Claimed() { return engine::Preferences::GetInt(PrefKeys::DailyClaimDay, 0); }

    MainMenu* menu = nullptr;
    engine::GameObject* panel = nullptr;
    std::vector<DailyDayView*> days;
};

TEST_F(DailyTest, FirstLaunchOffersTheFirstDayAndShowsTheRestAsLater) {
    Open();
    EXPECT_EQ(days[0]->State(), State::Claimable);
    EXPECT_EQ(Sprite(0), "day:today");
    for (int d = 1; d < kDays; ++d) EXPECT_EQ(Sprite(d), "day:later") << d;
    Press(3);  // a later day only closes the panel
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(Claimed(), 0);
    EXPECT_EQ(GameConfiguration::SaveCoin(), 100);
}

TEST_F(DailyTest, AClaimPaysTheLabelAndRecordsTheDayAndTheTime) {
    Open();
    Press(0);
    EXPECT_EQ(GameConfiguration::SaveCoin(), 200);
    EXPECT_EQ(Claimed(), 1);
    const std::string last = engine::Preferences::GetString(PrefKeys::LastClaim, "");
    EXPECT_EQ(last, ClaimClock::Format(ClaimClock::Make(2030, 3, 10, 23, 59)));
    // The stored text must parse back to the very time it was written from, as the wait is
    // measured from it.
    EXPECT_EQ(ClaimClock::Parse(last), ClaimClock::Now());
    EXPECT_FALSE(Shown(panel));
}

TEST_F(DailyTest, TheNextDayNeedsAWholeDayNotMidnight) {
    Open();
    Press(0);  // at 23:59
    // Two minutes after the claim, though the date has changed.
    SetNow(2030, 3, 11, 0, 1);
    Open();
    EXPECT_EQ(days[1]->State(), State::Waiting);
    EXPECT_EQ(Sprite(1), "day:later");  // left as it was
    EXPECT_EQ(Sprite(0), "day:claimed");
    Press(1);  // still bound to closing from the earlier showing
    EXPECT_EQ(Claimed(), 1);

    // 23 hours 59 minutes after the claim is still too early, while exactly 24 hours, a minute
    // later, is enough. State follows the clock without a new showing; the sprite needs Open.
    SetNow(2030, 3, 11, 23, 58);
    EXPECT_EQ(days[1]->State(), State::Waiting);
    SetNow(2030, 3, 11, 23, 59);
    Open();
    EXPECT_EQ(days[1]->State(), State::Claimable);
    EXPECT_EQ(Sprite(1), "day:today");
    Press(1);
    EXPECT_EQ(Claimed(), 2);
    EXPECT_EQ(GameConfiguration::SaveCoin(), 100 + 100 + 200);
}

TEST_F(DailyTest, AWholeWeekDayByDayWithTheBikeOnDaySix) {
    int coins = 100;
    for (int d = 0; d < kDays; ++d) {
        SCOPED_TRACE("day " + std::to_string(d));
        Open();
        for (int v = 0; v < kDays; ++v) {
            const State expected = v < d ? State::Claimed : v == d ? State::Claimable : State::Later;
            EXPECT_EQ(days[static_cast<std::size_t>(v)]->State(), expected) << v;
        }
        Press(d);
        if (d == DailyDayView::kBikeDay) {
            EXPECT_TRUE(BikeShop::Owned(kBikes - 1));
            EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::LastBike, -1), kBikes - 1);
        } else {
            // At the week's end this is 100 + 100 + 200 + 300 + 400 + 500 + 700 = 2300.
            coins += 100 * (d + 1);
        }
        EXPECT_EQ(GameConfiguration::SaveCoin(), coins);
        EXPECT_EQ(Claimed(), d + 1);
        // An hour more than the wait needs.
        Advance(std::chrono::hours(25));
    }
    Open();
    for (int v = 0; v < kDays; ++v) EXPECT_EQ(days[static_cast<std::size_t>(v)]->State(), State::Claimed);
    // With the week finished, another press leaves the count at seven.
    Press(6);
    EXPECT_EQ(Claimed(), kDays);
}

TEST_F(DailyTest, ARewardLabelThatIsNotANumberGivesNoCoinsButCountsTheDay) {
    // The whole text has to be a number: "100 coins" pays nothing in spite of its leading digits.
    for (const char* label : {"abc", "", "100 coins", "-"}) {
        SCOPED_TRACE(label);
        // Wipes the claim of the previous round, so the first day is claimable again and the
        // balance is back at 100.
        engine::Preferences::DeleteAll();
        days[0]->txtNumberReWard->SetText(label);
        Open();
        Press(0);
        EXPECT_EQ(GameConfiguration::SaveCoin(), 100);
        EXPECT_EQ(Claimed(), 1);
    }
}

TEST_F(DailyTest, ShowingThePanelTwiceStillPaysOnce) {
    Open();
    // If each showing added its own claim to the button, one press could pay more than once.
    Open();
    Press(0);
    EXPECT_EQ(GameConfiguration::SaveCoin(), 200);
    EXPECT_EQ(Claimed(), 1);
}

TEST_F(DailyTest, AVideoClaimPaysOnAFullWatchOnlyAndSkipsTheInterstitial) {
    Open();
    {
        engine::LogCapture log;
        days[0]->WatchVideoReward();  // no ads manager: nothing granted
        for (AdEvent e : {AdEvent::ShowFailed, AdEvent::ShowNotAvailable, AdEvent::Close}) days[0]->OnVideoAd(e);
        EXPECT_EQ(Claimed(), 0);
        EXPECT_EQ(days[0]->State(), State::Claimable);
        days[0]->OnVideoAd(AdEvent::ShowSuccess);
        EXPECT_EQ(Claimed(), 1);
        EXPECT_TRUE(days[0]->isAds);
        EXPECT_EQ(GameConfiguration::SaveCoin(), 200);
        EXPECT_FALSE(log.Contains("ShowInterstitial"));
    }
    Advance(std::chrono::hours(24));
    Open();
    // The video mark belongs to the view that was claimed by video, not to the panel.
    EXPECT_FALSE(days[1]->isAds);
    engine::LogCapture log;
    Press(1);  // the button claim asks for an interstitial (here answered: no manager)
    EXPECT_TRUE(log.Contains("ShowInterstitial"));
}

TEST_F(DailyTest, AnUnreadableLastClaimCountsAsLongAgo) {
    engine::Preferences::SetInt(PrefKeys::DailyClaimDay, 2);
    engine::Preferences::SetString(PrefKeys::LastClaim, "yesterday");
    // State reads the preferences directly, so no showing is needed. Two claimed days make index 2
    // the next one.
    EXPECT_EQ(days[2]->State(), State::Claimable);
    // A claim in the future is not a day ago.
    engine::Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Make(2031, 1, 1)));
    EXPECT_EQ(days[2]->State(), State::Waiting);
}

}  // namespace dailyrewardtest
