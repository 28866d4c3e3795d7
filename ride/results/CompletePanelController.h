#pragma once
// The complete panel's buttons: hidden while the coins count, then double coins after 1 s and
// home and next after 3 s of real time (they appear even while the game is halted). Once the
// reward is doubled the double-coins button is gone for good.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CompletePanelController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> homeBtn;
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> x2Btn;

    template <typename F> static void Reflect(F& f) {
        f("homeBtn", &CompletePanelController::homeBtn);
        f("nextBtn", &CompletePanelController::nextBtn);
        f("x2Btn", &CompletePanelController::x2Btn);
    }

    void OnEnable() override;
    void OnDisable() override;
    void ShowBtn();
    // The reward was doubled: the double-coins button goes and does not come back.
    void CoinsDoubled();
    bool coinsDoubled() const { return coinsDoubled_; }

private:
    bool coinsDoubled_ = false;
};
