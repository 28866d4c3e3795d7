/*
 * Instantiates the screen templates from the assets under a bare canvas and clicks objects in them
 * by path, then checks panels, coins and preferences. SetUp registers the component types before a
 * template is loaded; Screen builds one and turns logged errors into test failures; Click updates
 * the layout, sends the click and runs a frame. A test activates the screen itself, after handing
 * it to the menu where the menu has to show or hide it. Results are read from the saved coins, the
 * preferences and MainMenu's static level.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsModule.h"
#include "data/PrefKeys.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"
#include "menus/LevelsModule.h"
#include "menus/MenusModule.h"
#include "menus/daily/ClaimClock.h"
#include "menus/garage/BikeShop.h"
#include "menus/levels/LevelSelectControler.h"
#include "tests/menus/LevelSelectFixture.h"

namespace levelselectscreenstest {

// The screens as the game builds them: the real templates on a canvas, clicked through the
// normal pointer routing.
class ScreensTest : public levelmenustest::MenuFixture {
protected:
    void SetUp() override {
        // Registration comes before the first Screen call, so that the component types named in
        // the templates are known when the objects are built.
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        RegisterMenuComponents();
        RegisterLevelMenuComponents();
        RegisterAdsComponents();  // the screens make room for the banner
        engine::Resources::SetRoot(KS_SOURCE_DIR "/assets");
        // The menu is made in code, so its panel fields are not wired to these screens; a test
        // that needs one assigns it.
        menu = MakeMenu();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    // Runs even when a failed ASSERT leaves the daily reward test early, so the fixed time cannot
    // reach a later test.
    ~ScreensTest() override { ClaimClock::SetNow(std::nullopt); }

    // The log is captured across both loading and instantiating, and a single error line in it
    // fails the test. Returns null when the template is not found; the callers assert on that,
    // since an EXPECT in here does not stop them.
    engine::GameObject* Screen(const std::string& name) {
        engine::LogCapture log;
        engine::Prefab prefab = engine::Resources::Load("UI/" + name);
        EXPECT_TRUE(prefab) << name;
        engine::GameObject* go = prefab ? engine::Instantiate(prefab, canvas->transform()) : nullptr;
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
        return go;
    }
    // A wrong path is reported with its text and gives null, which makes a renamed object in a
    // template easy to find.
    static engine::GameObject* At(engine::GameObject* root, const std::string& path) {
        engine::Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    void Click(engine::GameObject* root, const std::string& path) {
        // An earlier click may have shown or hidden parts, so the layout is brought up to date
        // before this one.
        engine::Canvas::ForceUpdateCanvases();
        engine::EventSystem::Click(At(root, path));
        Frames(1);
    }

    MainMenu* menu = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(ScreensTest, LevelListStartsUnlockedLevelsAndOpensTheMap) {
    // Three levels done make level 4 the next, the one with the border, while level 6 is locked
    // and its click must start nothing.
    GameConfiguration::SetLevelHightest(3);
    engine::GameObject* screen = Screen("LevelSelect");
    ASSERT_NE(screen, nullptr);
    menu->LevelSelectionPanel = screen;
    screen->SetActive(true);
    Frames(2);
    const std::string map = "List/Scroll View/Viewport/Map/";
    Click(screen, map + "Level 6");
    EXPECT_FALSE(LevelStarted(menu));
    EXPECT_TRUE(Shown(At(screen, map + "Level 4/Border")));

    Click(screen, "List/Map Toggle");
    EXPECT_TRUE(Shown(At(screen, "Map View")));
    auto* controller = At(screen, "Map View")->GetComponent<LevelSelectControler>();
    ASSERT_EQ(controller->map.size(), 4u);
    // Level 4 belongs to levels 1 to 10, so the map opens on page 0 and one click on Right leads
    // to page 1.
    EXPECT_TRUE(Shown(controller->map[0]));
    Click(screen, "Map View/Right");
    EXPECT_EQ(controller->numberMap, 1);
    Click(screen, "Map View/List Toggle");
    EXPECT_FALSE(Shown(controller->map[1]));  // the 3D pages go with the map

    // Read before the next frame: the load it starts may replace this scene, menu and all
    // (when an earlier test left the game's build list behind).
    engine::Canvas::ForceUpdateCanvases();
    engine::EventSystem::Click(At(screen, map + "Level 2"));
    EXPECT_TRUE(LevelStarted(menu));
    EXPECT_EQ(MainMenu::CurrentLevel, 2);
}

TEST_F(ScreensTest, GarageSellsAndSelectsABike) {
    // Buying bike 1 takes 7500 of the 7600 coins. The 100 left do not pay for bike 2, so its Buy
    // opens the coin popup instead of selling.
    GameConfiguration::SetSaveCoin(7600);
    engine::GameObject* screen = Screen("Garage");
    ASSERT_NE(screen, nullptr);
    screen->SetActive(true);
    Frames(1);
    Click(screen, "Box/Next");
    EXPECT_TRUE(Shown(At(screen, "Box/Prices/Price 1")));
    Click(screen, "Box/Prices/Price 1/Buy");
    EXPECT_TRUE(BikeShop::Owned(1));
    EXPECT_EQ(GameConfiguration::SaveCoin(), 100);
    Click(screen, "Message/Box/OK");
    Click(screen, "Box/Next");
    Click(screen, "Box/Prices/Price 2/Buy");
    EXPECT_TRUE(Shown(At(screen, "Get More Coins")));
    // Offer 2 adds 5000 to the 100 left, giving 5100. Nothing is bought with them, so bike 2 stays
    // unowned.
    Click(screen, "Get More Coins/Box/Offer 2");
    EXPECT_EQ(GameConfiguration::SaveCoin(), 5100);
    Click(screen, "Get More Coins/Box/Close");
    Click(screen, "Message/Box/OK");
    // Back from bike 2 to bike 1, which is owned: Select stores it as the chosen bike and closes
    // the garage.
    Click(screen, "Box/Prev");
    Click(screen, "Box/Select");
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::BikeModels, 0), 1);
    EXPECT_FALSE(Shown(screen));
}

TEST_F(ScreensTest, DailyRewardPaysTheFirstDayAndCloses) {
    // A fixed date keeps the claim independent of the day on which the test runs.
    ClaimClock::SetNow(ClaimClock::Make(2030, 6, 1, 9, 0));
    engine::GameObject* screen = Screen("DailyReward");
    ASSERT_NE(screen, nullptr);
    menu->weeklyRewardPanel = screen;
    screen->SetActive(true);
    Frames(1);
    Click(screen, "Box/Days/Day 2");  // a later day: closes only
    EXPECT_FALSE(Shown(screen));
    // The click on day 2 claimed nothing, so the reopened screen must still pay for day 1.
    screen->SetActive(true);
    Frames(1);
    Click(screen, "Box/Days/Day 1");
    EXPECT_EQ(GameConfiguration::SaveCoin(), 200);
    // The default is 0, so a 1 proves that the claimed day was stored.
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::DailyClaimDay, 0), 1);
    EXPECT_FALSE(Shown(screen));
}

TEST_F(ScreensTest, EachCoinOfferShowsItsAmountAsFreeAndPaysItOnAClick) {
    // The offers give their coins with no payment step; the player is told so.
    const struct {
        const char* offer;
        const char* amount;
        int pays;
    } cases[] = {
        {"Offer 1", "+1000", 1000}, {"Offer 2", "+5000", 5000}, {"Offer 3", "+20000", 20000}};
    engine::GameObject* screen = Screen("CoinPopup");
    ASSERT_NE(screen, nullptr);
    screen->SetActive(true);
    Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        const std::string at = std::string("Box/") + c.offer;
        EXPECT_EQ(At(screen, at + "/Amount")->GetComponent<engine::Text>()->text(), c.amount);
        EXPECT_EQ(At(screen, at + "/Price")->GetComponent<engine::Text>()->text(), "Free");
        // Read anew for each offer because the payments add up: after all three the balance is
        // 26000 higher than at the start.
        const int before = GameConfiguration::SaveCoin();
        Click(screen, at);
        EXPECT_EQ(GameConfiguration::SaveCoin(), before + c.pays);
    }
}

TEST_F(ScreensTest, OfferAndCoinPopupTemplatesBuild) {
    // These are only built, not used: the check is that each template loads and logs no error on
    // the way.
    for (const char* name : {"UnlockBikeComplete", "CoinPopup", "LevelMapPages"}) EXPECT_NE(Screen(name), nullptr);
}

}  // namespace levelselectscreenstest
