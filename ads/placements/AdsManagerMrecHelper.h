#pragma once
// A hook for panels that open over a rectangle ad: when the panel's show animation starts, the
// rectangle is taken off the screen (AdsManager::HideMrec), so the two never overlap. It sits
// on the panel beside the panel's UIAnim; without one it logs an error naming its object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/UIAnim.h"

namespace Base::Ads {

class AdsManagerMrecHelper : public engine::Behaviour {
public:
    engine::Ref<UIAnim> uiAnim;  // the panel's own, taken at creation when not set

    template <typename F>
    static void Reflect(F& f) {
        f("uiAnim", &AdsManagerMrecHelper::uiAnim);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStatus(UIAnimStatus status);
    engine::Ref<UIAnim> listened_;
    engine::EventToken token_ = 0;
};

}  // namespace Base::Ads
