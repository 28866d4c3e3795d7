/*
 * Passes widget input to AdsManager::TriggerEvent under eventName and reads the matching value
 * back for display. Awake fills in missing widget references and adds the listeners, OnEnable
 * refreshes the toggle through CurrentValue, and OnDestroy removes the listeners, which stay
 * attached while the component is merely disabled. The listeners read eventName when the widget
 * fires, so a changed name takes effect without subscribing again.
 */
#include "ads/placements/AdsManagerUI.h"

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"

namespace Base::Ads {

void AdsManagerUI::Awake() {
    if (!toggle) toggle = gameObject()->GetComponent<engine::Toggle>();
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    if (toggle)
        toggleToken_ = toggle->onValueChanged.AddListener(
            [this](bool isOn) { AdsManager::TriggerEvent(eventName, isOn); });
    if (button)
        buttonToken_ =
            button->onClick.AddListener([this] { AdsManager::TriggerEvent(eventName, true); });
}

void AdsManagerUI::OnEnable() {
    // A button has no state to show, and a toggle whose name yields no value keeps the state it
    // has.
    if (!toggle) return;
    // Shown without notifying: showing the value is no request to set it again.
    if (const std::optional<bool> value = CurrentValue(eventName))
        toggle->SetIsOnWithoutNotify(*value);
}

void AdsManagerUI::OnDestroy() {
    // The widgets may be on another object that outlives this one.
    if (toggle) toggle->onValueChanged.RemoveListener(toggleToken_);
    if (button) button->onClick.RemoveListener(buttonToken_);
}

std::optional<bool> AdsManagerUI::CurrentValue(const std::string& eventName) {
    ::GameConfig* config = AdsManager::GameConfig();
    ::UserData* user = AdsManager::UserData();
    // Tested before any name, so even TestForceBackup, which reads neither object, has no value
    // until both exist.
    if (!config || !user) return std::nullopt;
    if (eventName == "TestForceBackup") return AdsManager::TestForceBackup;
    if (eventName == "AdUseTest") {
        const AdsSettings* settings = AdsManager::SettingsAds();
        if (!settings) return std::nullopt;
        return settings->useAdmobTestAdUnitId;
    }
    if (eventName == "AdUseBackup") return config->adUseBackup;
    if (eventName == "AdUseBackupBannerInter") return config->adUseBackupBannerInter;
    if (eventName == "AdUseBackupRewardInter") return config->adUseBackupRewardInter;
    if (eventName == "IsRemoveAds") return user->isRemovedAds();
    return std::nullopt;
}

}  // namespace Base::Ads
