#include "ride/results/starFxController.h"

#include "engine/audio/AudioSource.h"

engine::Ref<starFxController> starFxController::myStarFxController;

void starFxController::Awake() { myStarFxController = this; }

// Only here: the arrow keys walk the panel's buttons, so no key may take the stars away.
void starFxController::Start() { Reset(); }

void starFxController::Reset() {
    for (auto& fx : starFX)
        if (fx) fx->SetActive(false);
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
}

void starFxController::RunStar() { StartCoroutine(ShowStars()); }

engine::Routine starFxController::ShowStars() {
    while (currentEa < ea) {
        if (currentEa < static_cast<int>(starFX.size()) && starFX[currentEa]) starFX[currentEa]->SetActive(true);
        if (starSound) {
            starSound->Stop();
            starSound->Play();
        }
        co_await engine::WaitForSeconds{delay};
        ++currentEa;
    }
    isEnd = true;
}
