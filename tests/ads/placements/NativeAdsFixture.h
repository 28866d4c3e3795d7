#pragma once
// The native views as the game builds them: the shipped template on an engine with the game's
// systems (headless, or drawn offscreen), the ads SDK stand-in scripted by this test's
// <data dir>/sdk/ads-sdk.json, an ads manager with verbose logging, native ads switched on in
// the configuration, the manager's status reports for native ads recorded, and the process-wide
// state of the menus, data and services reset before and after. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/placements/AdmobNativeUI.h"
#include "ads/placements/NativeBannerSingleton.h"
#include "ads/vocabulary/AdsSettings.h"
#include "app/Setup.h"
#include "app/Systems.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/GameConfiguration.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "menus/daily/ClaimClock.h"
#include "menus/home/MainMenu.h"
#include "ride/session/GameManager.h"
#include "sdk/ads/AdsStandIn.h"
#include "services/DebugMode.h"
#include "services/FirebaseManager.h"
#include "startup/AdsSplashController.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"
#include "ui/GameStateManager.h"

namespace nativetest {

using Base::Ads::AdEvent;
using Base::Ads::AdmobNativeUI;
using Base::Ads::AdsManager;
using Base::Ads::AdType;
using Base::Ads::NativeBannerSingleton;

inline constexpr const char* kSquareUnit = "ks-standin/android/native/square";
inline constexpr const char* kFullUnit = "ks-standin/android/native/full";

struct Report {
    std::string placement;
    AdEvent event;
    bool operator==(const Report&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Report& r) {
    return o << r.placement << ":" << Base::Ads::ToString(r.event);
}

class NativeAdsTest : public testing::Test {
protected:
    NativeAdsTest() { ResetProcess(); }
    ~NativeAdsTest() override {
        AdsManager::OnStateChanged = nullptr;
        engine_.reset();
        engine::Preferences::Close();
        engine::Application::SetPersistentDataPath(programData_);
        ClaimClock::SetNow(std::nullopt);
        ResetProcess();
    }
    static void ResetProcess() {
        testsupport::ResetGameProcess();
        AdsManager::ResetStatics();
    }

    // The game's systems with the stand-in scripted by `adsSdk` (empty: the shipped settings),
    // an ads manager and the native views' template.
    void Start(const std::string& adsSdk = "", engine::RenderMode mode = engine::RenderMode::Headless) {
        engine::Application::SetPersistentDataPath(data.path());
        ClaimClock::SetNow(ClaimClock::Make(2026, 12, 22, 12, 0, 0));
        if (!adsSdk.empty()) {
            std::filesystem::create_directories(data / "sdk");
            testsupport::WriteFile(data / "sdk/ads-sdk.json", adsSdk);
        }
        engine::Application::SetHeadless(mode == engine::RenderMode::Headless);
        engine::Screen::SetSize(1280, 720);
        app::ConfigureProject(KS_SOURCE_DIR "/assets");
        app::RegisterComponents();
        engine::Preferences::Open(data.path());
        engine_ = std::make_unique<engine::Engine>();
        ASSERT_TRUE(app::AddEngineSystems(*engine_, mode, 1280, 720));
        auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        manager->isDebug = true;
        AdsManager::GameConfig()->adUseNative = true;
        AdsManager::OnStateChanged = [this](AdType type, AdEvent event, const std::string& placement,
                                            const std::string&) {
            if (type == AdType::Native) reports.push_back({placement, event});
        };
        engine::Instantiate(engine::Resources::Load("NativeBannerSingleton"));
        Frames(1);
        ASSERT_NE(NativeBannerSingleton::instance, nullptr);
        square = NativeBannerSingleton::instance->nativeAdsSquare.get();
        full = NativeBannerSingleton::instance->nativeAdsFull.get();
        ASSERT_TRUE(square && full);
    }

    void Frames(int n) { engine_->RunFrames(n, 1.0 / 60.0); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    sdk::AdsStandIn& Ads() { return sdk::AdsStandIn::Current(); }

    // The stand-in's log of one call (or callback) for a unit.
    std::vector<sdk::AdsCallRecord> Calls(const std::string& name, const std::string& unit = kSquareUnit) {
        std::vector<sdk::AdsCallRecord> out;
        for (auto& r : Ads().log().Records())
            if (r.name == name && r.unit == unit) out.push_back(r);
        return out;
    }
    int Loads(const std::string& unit = kSquareUnit) { return static_cast<int>(Calls("AdLoader.LoadAd", unit).size()); }

    // Raises an SDK event as the SDK does: from a thread of its own.
    template <typename F> static void FromWorker(F&& raise) { std::thread(std::forward<F>(raise)).join(); }

    static const engine::UiTexture* Shown(const engine::Ref<engine::Image>& image) {
        const engine::Sprite* s = image ? image->sprite() : nullptr;
        return s ? s->texture.get() : nullptr;
    }

    testsupport::TempFolder data;
    std::unique_ptr<engine::Engine> engine_;
    engine::LogCapture log;
    std::vector<Report> reports;
    AdmobNativeUI* square = nullptr;
    AdmobNativeUI* full = nullptr;

private:
    std::string programData_ = engine::Application::persistentDataPath();
};

}  // namespace nativetest
