#pragma once
// The ads test panel, opened from the debug panel's ADS TEST button: it loads and shows the
// standalone interstitial, opens the rectangle interstitial, and asks the ads manager for its
// test interstitial and test rewarded video (AdsManager::TriggerEvent). Its label tells what
// the last request heard. It lives across scenes, like the debug panel.
#include <string>

#include "ads/placements/AdmobInterstitial.h"
#include "ads/placements/AdmobMrecInter.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace Base::Ads {

class AdsTestPanel : public engine::Behaviour {
public:
    static AdsTestPanel* instance;
    static constexpr const char* kTemplate = "UI/AdsTestPanel";
    static constexpr const char* kMrecInterTemplate = "UI/MrecInter";

    engine::Ref<engine::GameObject> panel;        // the panel under the canvas, shown and hidden
    engine::Ref<AdmobInterstitial> interstitial;  // the standalone interstitial
    engine::Ref<engine::Text> status;             // what the last request heard

    template <typename F>
    static void Reflect(F& f) {
        f("panel", &AdsTestPanel::panel)("interstitial", &AdsTestPanel::interstitial)(
            "status", &AdsTestPanel::status);
    }

    // The buttons, by name: "Interstitial", "MrecInter", "TestInterstitial", "TestVideoReward",
    // "Close". Other names log an error.
    void Press(const std::string& button);
    // Shows the panel, made from its template the first time; a second call hides it.
    static void Toggle();
    AdmobMrecInter* mrecInter() const { return mrecInter_.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine LoadAndShowInterstitial();
    void Heard(const std::string& what, AdEvent event, AdType type);
    engine::Ref<AdmobMrecInter> mrecInter_;  // made from its template at the first use
};

}  // namespace Base::Ads
