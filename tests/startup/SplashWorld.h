#pragma once
// One launch of a splash on a test's engine: the services' objects and the update dialog from
// their templates, a splash object with its opening interstitial and rectangle, its rectangle
// screen (four brand items, a countdown label, the confirm button), the stand-ins' settings for the
// run, and the build reduced to one small scene for the splash to load. Frames are 1/60 s.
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
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "sdk/ads/AdsStandIn.h"
#include "sdk/consent/ConsentForm.h"
#include "startup/AdsSplash.h"
#include "startup/AdsSplashController.h"
#include "startup/BrandItemController.h"
#include "startup/InAppUpdate.h"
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
        // As in a headless run of the game: the splash's scene loads read their files in the
        // frame that asks, so frames alone drive them.
        engine::SceneManager::SetBackgroundReads(false);
    }
    ~SplashWorld() {
        world.Frames(1);
        Reset();
        engine::SceneManager::SetBuildScenes({});
        engine::SceneManager::SetBackgroundReads(true);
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
        ServicesStarter::MakeServices();
        engine::GameObject* update = engine::Instantiate(engine::Resources::Load("InAppUpdate"));
        splash = engine::GameObject::Create("Splash");
        splash->SetActive(false);
        auto* inter = splash->AddComponent<Base::Ads::AdmobInterstitial>();
        inter->adType = Base::Ads::AdType::InterOpen;
        auto* mrec = splash->AddComponent<Base::Ads::AdmobMrec>();
        mrec->adType = Base::Ads::AdType::MrecOpen;
        auto* s = splash->AddComponent<Splash>();
        s->loadSceneMainIndex = 0;
        s->loadSceneGameIndex = 0;
        if (update) s->inAppUpdate = update->GetComponent<InAppUpdate>();
        engine::GameObject* screen =
            engine::GameObject::Create("ActionScreen", splash->transform());
        s->actionScreen = screen;
        if constexpr (std::is_same_v<Splash, AdsSplash>) {
            auto button = [screen](const char* name) {
                return engine::GameObject::Create(name, screen->transform())
                    ->AddComponent<engine::Button>();
            };
            auto label = [screen](const char* name) {
                return engine::GameObject::Create(name, screen->transform())
                    ->AddComponent<engine::Text>();
            };
            s->yearPrevButton = button("Prev");
            s->yearNextButton = button("Next");
            s->yearConfirmButton = button("Confirm");
            s->privacyPolicyButton = button("Policy");
            s->yearPrevButtonContent = label("PrevLabel");
            s->yearNextButtonContent = label("NextLabel");
            s->yearSelectContent = label("Selected");
            s->autoCloseTxt = label("Countdown");
            s->consentNotice = engine::GameObject::Create("Notice", screen->transform());
            s->igreeToogle = engine::GameObject::Create("Agree", screen->transform())
                                 ->AddComponent<engine::Toggle>();
        }
        if constexpr (std::is_same_v<Splash, AdsSplashController>) {
            engine::GameObject* confirm =
                engine::GameObject::Create("Confirm", screen->transform());
            s->confirmBtn = confirm->AddComponent<engine::Button>();
            s->autoCloseTxt = engine::GameObject::Create("Countdown", screen->transform())
                                  ->AddComponent<engine::Text>();
            for (int i = 0; i < 4; ++i) {
                engine::GameObject* item =
                    engine::GameObject::Create("Brand" + std::to_string(i), screen->transform());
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

    // The units of the SDK's calls, of the opening ads only (the ads manager, started by the
    // splash, loads its own).
    std::vector<std::string> Units(const std::string& call) const {
        std::vector<std::string> out;
        for (const auto& r : sdk::AdsStandIn::Current().log().Records())
            if (r.type == "call" && r.name == call &&
                (r.unit.find("/mrecopen/") != std::string::npos ||
                 r.unit.find("/interopen/") != std::string::npos))
                out.push_back(r.unit);
        return out;
    }
    int SdkCalls(const std::string& call) const { return static_cast<int>(Units(call).size()); }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const std::string& e : world.Events()) n += e == name;
        return n;
    }
    // Frames until the rectangle screen shows (a first launch with fills), at most 40 s.
    bool UntilScreen(SplashFlow* s) {
        for (int i = 0; i < 60 * 40 && !s->actionScreen->activeSelf(); ++i) world.Frames(1);
        return s->actionScreen->activeSelf();
    }
    bool SplashAlive() const { return engine::GameObject::Find("Splash") != nullptr; }

    servicetest::ServiceWorld world;
    engine::GameObject* splash = nullptr;
    bool consentAnswer = false;
};

}  // namespace startuptest
