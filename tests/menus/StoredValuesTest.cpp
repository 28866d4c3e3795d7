// Values of the preference store that a damaged or hand-edited store can hold, read by the
// menu scene: a chosen bike outside the bikes there are, and a last daily claim that is not a
// date-time. Each reads as its default the same way everywhere and is logged once.
#include "engine/core/Log.h"
#include "menus/daily/DailyDayView.h"
#include "menus/garage/BikeShop.h"
#include "menus/garage/PopupGarage.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

using engine::Preferences;

class StoredValuesTest : public MenuTest {
protected:
    static int Errors(const engine::LogCapture& log, std::string_view about) {
        int n = 0;
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find(about) != std::string::npos)
                ++n;
        return n;
    }
    static int ShownBikes(const std::vector<engine::Ref<engine::GameObject>>& bikes, int& which) {
        int n = 0;
        for (std::size_t i = 0; i < bikes.size(); ++i)
            if (Shown(bikes[i])) {
                ++n;
                which = static_cast<int>(i);
            }
        return n;
    }
};

TEST_F(StoredValuesTest, AChosenBikeOutsideTheBikesReadsAsTheFirstBikeLoggedOnce) {
    Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
    const struct {
        int stored;
        int reads;
        int errors;
    } cases[] = {{-3, 0, 1}, {99, 0, 1}, {8, 0, 1}, {-2147483647, 0, 1},
                 {0, 0, 0},  {7, 7, 0},  {3, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("\"BikeModels\" = " + std::to_string(c.stored));
        Preferences::SetInt(PrefKeys::BikeModels, c.stored);
        if (c.reads) Preferences::SetInt(PrefKeys::Bike(c.reads), 1);
        engine::LogCapture log;
        MainMenu* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(MainMenu::CurrentBike, c.reads);
        int shown = -1;
        EXPECT_EQ(ShownBikes(m->bikemodels, shown), 1) << "the home stand shows one bike";
        EXPECT_EQ(shown, c.reads);

        // The garage opens on the same bike, twice; the value is logged once.
        auto* garage = m->garagePanel->GetComponent<PopupGarage>();
        ASSERT_NE(garage, nullptr);
        for (int open = 0; open < 2; ++open) {
            m->buttonsargs("Garage");
            Frames(1);
            EXPECT_EQ(garage->bikeIndex, c.reads);
            EXPECT_EQ(ShownBikes(garage->bikemodels, shown), 1);
            EXPECT_TRUE(Shown(garage->SetBtn)) << "an owned bike can be chosen";
            garage->Close();
        }
        EXPECT_EQ(Errors(log, "\"BikeModels\""), c.errors);

        // Buying what the garage shows never pays the player.
        GameConfiguration::SetSaveCoin(100);
        m->buttonsargs("Garage");
        Frames(1);
        garage->BuyBike();
        EXPECT_LE(GameConfiguration::SaveCoin(), 100);
        garage->Close();
        Preferences::DeleteKey(PrefKeys::Bike(c.reads));
    }
}

TEST_F(StoredValuesTest, AnUnreadableLastClaimIsReadOneWayByTheMenuAndTheDays) {
    const struct {
        const char* name;
        std::optional<std::string> stored;  // none: absent
        bool due;                           // the panel opens and the next day is claimable
        int errors;
    } cases[] = {
        {"absent", std::nullopt, true, 0},
        {"a word", "yesterday", true, 1},
        {"no such date", "13/45/2020 99:00:00", true, 1},
        {"empty", "", true, 1},
        {"two days ago", ClaimClock::Format(ClaimClock::Now() - std::chrono::hours(49)), true, 0},
        {"an hour ago", ClaimClock::Format(ClaimClock::Now() - std::chrono::hours(1)), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::SetInt(PrefKeys::DailyClaimDay, 3);
        if (c.stored)
            Preferences::SetString(PrefKeys::LastClaim, *c.stored);
        else
            Preferences::DeleteKey(PrefKeys::LastClaim);
        engine::LogCapture log;
        MainMenu* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(Shown(m->weeklyRewardPanel), c.due) << "the menu";
        m->weeklyRewardPanel->SetActive(true);  // the days, opened by hand where the menu did not
        Frames(1);
        auto* day4 = Object("Canvas/Daily Reward/Box/Days/Day 4")->GetComponent<DailyDayView>();
        ASSERT_NE(day4, nullptr);
        ASSERT_EQ(day4->checkDay, 3);
        EXPECT_EQ(day4->State() == DailyDayView::DayState::Claimable, c.due) << "the day views";
        EXPECT_EQ(Errors(log, "\"LastClaim\""), c.errors);
        m->CloseDailyReward();
    }
}

}  // namespace
}  // namespace menumain
