#pragma once
// The revive offer: counts 5 s down on its label, then gives up on its own (after an
// interstitial request that nothing waits for) and shows the plain failure view.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

class FailPanelControler : public engine::Behaviour {
public:
    float isTime = 5;  // (s) left on the countdown
    engine::Ref<engine::GameObject> failPanel;  // the plain failure view
    engine::Ref<engine::Text> timeLeftTxt;
    engine::Ref<engine::GameObject> noButton;

    template <typename F> static void Reflect(F& f) {
        f("isTime", &FailPanelControler::isTime);
        f("failPanel", &FailPanelControler::failPanel);
        f("timeLeftTxt", &FailPanelControler::timeLeftTxt);
        f("noButton", &FailPanelControler::noButton);
    }

    void OnEnable() override;
    void Update() override;
    // Gives up the offer (also the close button).
    void CrossBack();
};
