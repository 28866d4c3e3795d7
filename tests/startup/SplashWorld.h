#pragma once
// One launch of the branded splash on a test's engine: the services' objects from their
// templates, a splash object with its opening interstitial and rectangle, its rectangle screen
// (four brand items, a countdown label, the confirm button), the stand-ins' settings for the
// run, and the build reduced to one small scene, loaded before the splash starts. Frames are 1/60 s.
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsModule.h"
#include "ads/placements/AdmobInterstitial.h"
#include "ads/placements/AdmobMrec.h"
#include "ads/placements/PlacementsModule.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdsStandIn.h"
#include "sdk/consent/ConsentForm.h"
#include "startup/AdsSplash.h"
#include "startup/AdsSplashController.h"
#include "startup/BrandItemController.h"
#include "startup/ServicesStarter.h"
#include "startup/StartupModule.h"
#include "startup/UMP.h"
#include "tests/services/ServiceWorld.h"

namespace startuptest {

class SplashWorld {
public:
    SplashWorld() {
        RegisterStartupComponents();
        RegisterAdsComponents();
        RegisterAdsPlacementComponents();
        Reset();
        engine::Application::SetHeadless(true);  // the stand-in closes a full-screen ad by itself
        engine::SceneManager::SetBuildScenes({"test/ui_anim"});
    }
    ~SplashWorld() {
        world.Frames(1);
        Reset();
        engine::SceneManager::SetBuildScenes({});
    }
    static void Reset() {
        UMP::ResetStatics();
        Base::Ads::AdsManager::ResetStatics();
        SplashFlow::ResetRun();
        AdsSplashController::IsShowing = true;
        AdsSplash::IsShowing = true;
        engine::AudioListener::SetVolume(1);
    }

    // The services, then the splash object (enabled last, so its start-up begins).
    template <typename Splash = AdsSplashController>
    Splash* Start() {
        world.Engine();
        // The scene the splash would load is there already: a background load reads its file
        // on another thread, which frames alone do not wait for.
        engine::SceneManager::LoadScene(0);
        world.Frames(1);
        ServicesStarter::MakeServices();
        splash = engine::GameObject::Create("Splash");
        splash->SetActive(false);
        auto* inter = splash->AddComponent<Base::Ads::AdmobInterstitial>();
        inter->adType = Base::Ads::AdType::InterOpen;
        auto* mrec = splash->AddComponent<Base::Ads::AdmobMrec>();
        mrec->adType = Base::Ads::AdType::MrecOpen;
        auto* s = splash->AddComponent<Splash>();
        s->loadSceneMainIndex = 0;
        s->loadSceneGameIndex = 0;
        engine::GameObject* screen = engine::GameObject::Create("ActionScreen", splash->transform());
        s->actionScreen = screen;
        if constexpr (std::is_same_v<Splash, AdsSplashController>) {
            engine::GameObject* confirm = engine::GameObject::Create("Confirm", screen->transform());
            s->confirmBtn = confirm->AddComponent<engine::Button>();
            s->autoCloseTxt = engine::GameObject::Create("Countdown", screen->transform())->AddComponent<engine::Text>();
            for (int i = 0; i < 4; ++i) {
                engine::GameObject* item = engine::GameObject::Create("Brand" + std::to_string(i), screen->transform());
                auto* c = item->AddComponent<BrandItemController>();
                c->btn = item->AddComponent<engine::Button>();
                c->itemBG = item->AddComponent<engine::Image>();
                c->tickGO = engine::GameObject::Create("Tick", item->transform());
                c->adsSplashController = s;
                s->brandItems.emplace_back(c);
            }
        }
        splash->SetActive(true);
        return s;
    }

    // Frames until the splash flag falls (or the frames run out); the frames run.
    int UntilShown(int maxFrames) {
        int n = 0;
        while (AdsSplashController::IsShowing && n < maxFrames) {
            world.Frames(1);
            ++n;
            if (sdk::ConsentForm::IsShowing() && consentAnswer) PressConsent();
        }
        return n;
    }
    void PressConsent() {
        engine::GameObject* root = engine::GameObject::Find("ConsentForm");
        engine::Transform* t = root ? root->transform()->Find("Box/Ask/Consent") : nullptr;
        if (t) engine::EventSystem::Click(t->gameObject());
    }

    int SdkCalls(const std::string& call) const {
        int n = 0;
        for (const auto& r : sdk::AdsStandIn::Current().log().Records())
            if (r.type == "call" && r.name == call) ++n;
        return n;
    }
    std::vector<std::string> Units(const std::string& call) const {
        std::vector<std::string> out;
        for (const auto& r : sdk::AdsStandIn::Current().log().Records())
            if (r.type == "call" && r.name == call) out.push_back(r.unit);
        return out;
    }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const std::string& e : world.Events()) n += e == name;
        return n;
    }
    bool SplashAlive() const { return engine::GameObject::Find("Splash") != nullptr; }

    servicetest::ServiceWorld world;
    engine::GameObject* splash = nullptr;
    bool consentAnswer = false;
};

}  // namespace startuptest
