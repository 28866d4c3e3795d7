/*
 * Hides the buttons on opening and brings them back through timers that ShowBtn starts.
 */
#include "ride/results/CompletePanelController.h"

#include "ads/AdsManager.h"

namespace {
void ShowObject(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void CompletePanelController::OnEnable() {
    ShowObject(homeBtn, false);
    ShowObject(nextBtn, false);
    ShowObject(x2Btn, false);
}

void CompletePanelController::OnDisable() { Base::Ads::AdsManager::HideMrec(); }

void CompletePanelController::ShowBtn() {
    // The timers may fire after the panel is gone, so they test a Ref.
    engine::Ref<CompletePanelController> self(this);
    InvokeRealtime([self] { if (self && !self->coinsDoubled_) ShowObject(self->x2Btn, true); }, 1.0f);
    InvokeRealtime(
        [self] {
            if (!self) return;
            ShowObject(self->homeBtn, true);
            ShowObject(self->nextBtn, true);
        },
        3.0f);
}

void CompletePanelController::CoinsDoubled() {
    // Hiding alone is not enough, since a pending timer would show the button again.
    coinsDoubled_ = true;
    ShowObject(x2Btn, false);
}
