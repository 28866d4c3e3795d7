#pragma once
// The complete panel's view: the labels the results count up (the level, flips and time rows,
// each with its coins, the total and the next star's hint), and its buttons: hidden while the
// coins count, then double coins after 1 s and home and next after 3 s of real time (they
// appear even while the game is halted). Once the reward is doubled the double-coins button
// is gone for good.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class CompletePanelController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> homeBtn;
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> x2Btn;

    engine::Ref<engine::Text> completeNumberText;  // the level's number
    engine::Ref<engine::Text> completeCoinsText;   // and what it pays
    engine::Ref<engine::Text> frontFlipText;       // the flips, both ways
    engine::Ref<engine::Text> frontFlipCoinsText;
    engine::Ref<engine::Text> backFlipText;        // no row of its own: the flips row counts both
    engine::Ref<engine::Text> backFlipCoinsText;
    engine::Ref<engine::Text> totalTimeText;       // the clock
    engine::Ref<engine::Text> totalTimeCoinsText;  // the stars' coins
    engine::Ref<engine::Text> totalText;           // the running total
    engine::Ref<engine::Text> starTextNeededText;  // the next star's time

    template <typename F> static void Reflect(F& f) {
        f("homeBtn", &CompletePanelController::homeBtn);
        f("nextBtn", &CompletePanelController::nextBtn);
        f("x2Btn", &CompletePanelController::x2Btn);
        f("frontFlipText", &CompletePanelController::frontFlipText);
        f("backFlipText", &CompletePanelController::backFlipText);
        f("completeNumberText", &CompletePanelController::completeNumberText);
        f("totalTimeText", &CompletePanelController::totalTimeText);
        f("frontFlipCoinsText", &CompletePanelController::frontFlipCoinsText);
        f("backFlipCoinsText", &CompletePanelController::backFlipCoinsText);
        f("completeCoinsText", &CompletePanelController::completeCoinsText);
        f("totalTimeCoinsText", &CompletePanelController::totalTimeCoinsText);
        f("totalText", &CompletePanelController::totalText);
        f("starTextNeededText", &CompletePanelController::starTextNeededText);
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
