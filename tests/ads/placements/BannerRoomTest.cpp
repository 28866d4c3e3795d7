// The banner in the game's own screens: the shipped ads manager and AdMob adapter start on the
// ads SDK stand-in, the banner loads and is drawn at the bottom centre, and every screen of the
// menu and of a ride keeps its buttons off the banner as drawn. The room the screens keep is
// the banner's height in the canvas's units; an ad-free player, or a hidden banner, gets the
// layouts as they were authored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdmobHelper.h"
#include "ads/AdsBannerArea.h"
#include "ads/AdsManager.h"
#include "ads/vocabulary/AdsSettings.h"
#include "app/Setup.h"
#include "app/Systems.h"
#include "data/DataManager.h"
#include "data/GameConfiguration.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "menus/daily/ClaimClock.h"
#include "menus/home/MainMenu.h"
#include "ride/session/GameManager.h"
#include "sdk/ads/AdsStandIn.h"
#include "services/DebugMode.h"
#include "services/FirebaseManager.h"
#include "startup/AdsSplashController.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace banner_room_test {
namespace {

using Base::Ads::AdmobHelper;
using Base::Ads::AdsBannerArea;
using Base::Ads::AdsManager;
using engine::UiRect;

// A device: its window and the stand-in's screen metrics.
struct Device {
    const char* name;
    int width, height;
    float scale, safeWidth;
    float bannerHeight;  // pixels, as the stand-in draws an adaptive banner of that width
};

const Device kLandscape{"1280 x 720 window", 1280, 720, 1, 640, 90};  // 640 x 90 dp
const Device kUpright{
    "upright phone 1080 x 2340", 1080, 2340, 2.625f, 411, 64 * 2.625f};  // 411 x 64 dp

engine::GameObject* Object(const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

std::string Str(const UiRect& r) {
    std::ostringstream os;
    os << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return os.str();
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

UiRect Clip(const UiRect& a, const UiRect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.f, std::min(a.xMax(), b.xMax()) - x),
            std::max(0.f, std::min(a.yMax(), b.yMax()) - y)};
}

class BannerRoom : public testing::Test {
protected:
    BannerRoom() { ResetProcess(); }
    ~BannerRoom() override {
        engine_.reset();
        engine::Preferences::Close();
        engine::Application::SetPersistentDataPath(programData_);
        ClaimClock::SetNow(std::nullopt);
        ResetProcess();
    }
    static void ResetProcess() {
        testsupport::ResetGameProcess();
        AdsManager::ResetStatics();
        AdmobHelper::ResetStatics();
        AdsManager::CanRequestAds = nullptr;
        engine::Time::SetTimeScale(1);
        engine::AudioListener::SetPause(false);
    }

    // The game's systems drawn offscreen on the device, the shipped ads manager started with
    // its banner (the start-up's part), then the menu.
    void Start(const Device& d) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        device = d;
        engine::Application::SetPersistentDataPath(data.path());
        ClaimClock::SetNow(ClaimClock::Make(2026, 12, 22, 12, 0, 0));
        std::filesystem::create_directories(data / "sdk");
        std::ostringstream sdk;
        sdk << R"({"device": {"scale": )" << d.scale << R"(, "safeWidth": )" << d.safeWidth
            << R"(}, "default": {"load": {"outcome": "fill", "latency": 0.2}}})";
        testsupport::WriteFile(data / "sdk/ads-sdk.json", sdk.str());
        engine::Application::SetHeadless(false);
        engine::Screen::SetSize(d.width, d.height);
        app::ConfigureProject(KS_SOURCE_DIR "/assets");
        app::RegisterComponents();
        engine::Preferences::Open(data.path());
        engine_ = std::make_unique<engine::Engine>();
        ASSERT_TRUE(
            app::AddEngineSystems(*engine_, engine::RenderMode::Offscreen, d.width, d.height));
        render = engine_->GetSystem<engine::RenderSystem>();
        ASSERT_TRUE(render && render->ok()) << "no OpenGL context offscreen";
        AdsManager::CanRequestAds = [] { return true; };  // consent as shipped: not required
        ASSERT_TRUE(AdsManager::CheckInstance());
        AdsManager::Init(true);
        engine::SceneManager::LoadScene(GameConfiguration::MENU_SCENE);
        Seconds(3);
        ASSERT_TRUE(MainMenu::Instance);
    }
    void Frames(int n) {
        engine_->RunFrames(n, 1.0 / 60.0);
        ASSERT_TRUE(render->ReadFrame().has_value());  // the frame as drawn
    }
    void Seconds(double s) { engine_->RunFrames(static_cast<int>(s * 60 + 0.5), 1.0 / 60.0); }

    // The banner as drawn (not the rectangle ads, also banner views), in the UI's screen
    // rectangles (y up from the bottom).
    std::vector<UiRect> Banners() const {
        auto* admob = AdsManager::instance ? dynamic_cast<AdmobHelper*>(AdsManager::instance->admob)
                                           : nullptr;
        std::vector<UiRect> out;
        for (const auto& [view, r] : sdk::AdsStandIn::Current().VisibleBanners())
            if (admob && view == admob->bannerView)
                out.push_back(
                    {r.x, static_cast<float>(device.height) - r.y - r.height, r.width, r.height});
        return out;
    }
    static float CanvasScale() {
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        auto* c = canvas ? canvas->GetComponent<engine::Canvas>() : nullptr;
        return c ? c->scaleFactor() : 0;
    }

    // Every button shown under the root (the part of it a scroll view's mask lets through) is
    // off every banner on screen.
    void ExpectButtonsClear(const std::string& root) {
        engine::GameObject* go = Object(root);
        ASSERT_TRUE(go && go->activeInHierarchy()) << root << " is not shown";
        const std::vector<UiRect> banners = Banners();
        int buttons = 0;
        const UiRect screen{0, 0, static_cast<float>(device.width),
                            static_cast<float>(device.height)};
        std::vector<std::pair<engine::Transform*, UiRect>> stack{{go->transform(), screen}};
        while (!stack.empty()) {
            auto [t, clip] = stack.back();
            stack.pop_back();
            if (!t->gameObject()->activeInHierarchy()) continue;
            auto* rect = t->gameObject()->GetComponent<engine::RectTransform>();
            if (rect && t->gameObject()->GetComponent<engine::RectMask2D>())
                clip = Clip(clip, rect->worldRect());
            if (rect && t->gameObject()->GetComponent<engine::Button>()) {
                const UiRect r = Clip(rect->worldRect(), clip);
                if (r.width > 0 && r.height > 0) ++buttons;
                for (const UiRect& b : banners)
                    EXPECT_FALSE(r.width > 0 && r.height > 0 && Overlap(r, b))
                        << t->gameObject()->name << " " << Str(r) << " under the banner " << Str(b);
            }
            for (int i = 0; i < t->childCount(); ++i) stack.push_back({t->GetChild(i), clip});
        }
        EXPECT_GT(buttons, 0) << root;
    }
    // Every screen that makes room for the banner has the anchors it was authored with.
    static void ExpectAuthoredAnchors() {
        ASSERT_FALSE(AdsManager::AdsBannerAreaList.empty());
        for (AdsBannerArea* area : AdsManager::AdsBannerAreaList) {
            auto* rect = area->gameObject()->GetComponent<engine::RectTransform>();
            EXPECT_EQ(rect->anchorMin(), area->anchorMin) << area->gameObject()->name;
            EXPECT_EQ(rect->anchorMax(), area->anchorMax) << area->gameObject()->name;
        }
    }
    // The room kept is the banner as drawn: its height in the canvas's units, rounded up.
    void ExpectRoomIsTheBanner() {
        const std::vector<UiRect> banners = Banners();
        ASSERT_EQ(banners.size(), 1u) << "the banner shows";
        EXPECT_NEAR(banners[0].height, device.bannerHeight, 0.01f);
        EXPECT_NEAR(banners[0].y, 0, 0.01f) << "at the bottom edge";
        const float room =
            static_cast<float>(AdsManager::SettingsAds()->customSafeBannerArea) * CanvasScale();
        EXPECT_GE(room, banners[0].height - 0.01f)
            << "customSafeBannerArea " << AdsManager::SettingsAds()->customSafeBannerArea;
        EXPECT_LT(room, banners[0].height + CanvasScale() + 0.01f);
    }

    struct Screen {
        const char* name;
        std::function<void()> open;
        std::string root;   // whose buttons are checked
        std::string close;  // hidden again after the check (empty: none)
    };
    static void Show(const std::string& path, bool on) {
        engine::GameObject* go = Object(path);
        ASSERT_NE(go, nullptr) << path;
        go->SetActive(on);
    }
    static std::vector<Screen> MenuScreens() {
        const std::string c = "Canvas/";
        auto panel = [c](const char* name) {
            return Screen{name, [c, name] { Show(c + name, true); }, c + name, c + name};
        };
        return {
            {"home", [] {}, c + "Home", ""},
            {"level list", [] { MainMenu::Instance->buttonsargs("select"); }, c + "Level Selection",
             ""},
            {"level map",
             [c] {
                 Show(c + "Level Selection/List", false);
                 Show(c + "Level Selection/Map View", true);
             },
             c + "Level Selection", c + "Level Selection"},
            {"garage", [] { MainMenu::Instance->buttonsargs("Garage"); }, c + "Garage/Box",
             c + "Garage"},
            {"garage's coin offers",
             [c] {
                 MainMenu::Instance->buttonsargs("Garage");
                 Show(c + "Garage/Get More Coins", true);
             },
             c + "Garage/Get More Coins", c + "Garage"},
            panel("Daily Reward"),
            panel("Settings"),
            panel("Deal Panel"),
            panel("Rate Us"),
            {"policy", [c] { Show(c + "Policy/Page", true); }, c + "Policy/Page",
             c + "Policy/Page"},
            panel("Quit Panel"),
            panel("Message"),
        };
    }
    void CheckMenu() {
        for (const Screen& s : MenuScreens()) {
            SCOPED_TRACE(std::string(device.name) + ": " + s.name);
            s.open();
            Frames(3);
            ExpectButtonsClear(s.root);
            if (!s.close.empty()) Show(s.close, false);
        }
    }
    // A ride of level 1 from the menu, its touch buttons and its key legend along the bottom,
    // the pause panel (opened while the game stands still), the result panels.
    void CheckRide() {
        MainMenu::CurrentLevel = 1;
        engine::SceneManager::LoadScene(GameConfiguration::GAME_SCENE);
        Seconds(2);
        ASSERT_TRUE(GameManager::instance);
        ASSERT_EQ(Banners().size(), 1u) << "the banner shows in the ride";
        ExpectRoomIsTheBanner();
        {
            SCOPED_TRACE(std::string(device.name) + ": HUD");
            for (const char* n : {"Throttle", "Nitro", "Jump", "Brake", "Lean"})
                Show("Canvas/HUD/" + std::string(n), true);
            Frames(1);
            ExpectButtonsClear("Canvas/HUD");
            Show("Canvas/HUD/Key Hints", true);
            Frames(1);
            const UiRect legend =
                Object("Canvas/HUD/Key Hints")->GetComponent<engine::RectTransform>()->worldRect();
            for (const UiRect& b : Banners())
                EXPECT_FALSE(Overlap(legend, b)) << "the key legend " << Str(legend);
        }
        {
            SCOPED_TRACE(std::string(device.name) + ": pause panel");
            // The game stands still a tenth of a second after the panel opens: no refresh of
            // the banner areas gets to its end until the ride resumes.
            GameManager::instance->Buttonsargs("Pause");
            Seconds(1);
            ASSERT_EQ(engine::Time::timeScale(), 0);
            Frames(1);
            ExpectButtonsClear("Canvas/Pause Panel");
            GameManager::instance->Buttonsargs("Resume");
            Frames(1);
        }
        for (const char* panel : {"Canvas/Complete Panel", "Canvas/Failed Panel"}) {
            SCOPED_TRACE(std::string(device.name) + ": " + panel);
            Show(panel, true);
            // Every button the panel may show.
            if (std::string(panel).ends_with("Complete Panel"))
                Show(std::string(panel) + "/Continue", true);
            else
                Show(std::string(panel) + "/Revive Offer", true);
            Frames(2);
            ExpectButtonsClear(panel);
            Show(panel, false);
        }
    }

    testsupport::TempFolder data;
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderSystem* render = nullptr;
    Device device{};

private:
    std::string programData_ = engine::Application::persistentDataPath();
};

TEST_F(BannerRoom, EveryScreenOfTheMenuAndTheRideKeepsItsButtonsOffTheBannerAsDrawn) {
    for (const Device& d : {kLandscape, kUpright}) {
        SCOPED_TRACE(d.name);
        ResetProcess();
        engine_.reset();
        Start(d);
        ExpectRoomIsTheBanner();
        CheckMenu();
        CheckRide();
    }
}

TEST_F(BannerRoom, AHiddenBannerOrAnAdFreePlayerGetsTheLayoutsAsAuthored) {
    Start(kLandscape);
    ASSERT_EQ(Banners().size(), 1u);
    const UiRect bannerPlace = Banners()[0];
    auto play = [] {
        return Object("Canvas/Home/Play")->GetComponent<engine::RectTransform>()->worldRect();
    };
    EXPECT_FALSE(Overlap(play(), bannerPlace));

    // Hidden: the screens take the bottom band back, and make room again when it shows.
    AdsManager::HideBanner();
    Seconds(0.5);
    EXPECT_TRUE(Banners().empty());
    EXPECT_EQ(AdsManager::SettingsAds()->customSafeBannerArea, 0);
    ExpectAuthoredAnchors();
    EXPECT_TRUE(Overlap(play(), bannerPlace))
        << "as authored, the play button stands where the banner goes";
    AdsManager::ShowBanner();
    Seconds(0.5);
    ASSERT_EQ(Banners().size(), 1u);
    EXPECT_FALSE(Overlap(play(), bannerPlace));

    // Ad-free: the banner goes for good, every screen as authored, in the menu and in a ride.
    AdsManager::UserData()->SetIsRemovedAds(true);
    Seconds(0.5);
    EXPECT_TRUE(Banners().empty());
    ExpectAuthoredAnchors();
    MainMenu::Instance->buttonsargs("Garage");
    Seconds(0.5);
    ExpectAuthoredAnchors();
    MainMenu::CurrentLevel = 1;
    engine::SceneManager::LoadScene(GameConfiguration::GAME_SCENE);
    Seconds(2);
    ASSERT_TRUE(GameManager::instance);
    GameManager::instance->Buttonsargs("Pause");
    Seconds(1);
    EXPECT_TRUE(Banners().empty());
    ExpectAuthoredAnchors();
}

}  // namespace
}  // namespace banner_room_test
