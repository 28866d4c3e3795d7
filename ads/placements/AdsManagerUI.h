#pragma once
// Binds a toggle or a button of a test screen to one of the ads manager's named switches
// (AdsManager::TriggerEvent): a toggle sets the switch on every change and, each time it is
// shown, shows the switch's current value; a button fires the switch with true.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace Base::Ads {

class AdsManagerUI : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;  // the one on this object when not set
    engine::Ref<engine::Button> button;  // the one on this object when not set
    std::string eventName;

    template <typename F>
    static void Reflect(F& f) {
        f("toggle", &AdsManagerUI::toggle)("button", &AdsManagerUI::button)(
            "eventName", &AdsManagerUI::eventName);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The named switch's current value; none for the names that only do something (the test
    // ads, the rectangle request) and for unknown names.
    static std::optional<bool> CurrentValue(const std::string& eventName);

private:
    engine::EventToken toggleToken_ = 0, buttonToken_ = 0;
};

}  // namespace Base::Ads
