/*
 * Swaps the ride sound for the failure sound on opening, then counts down each frame until
 * CrossBack trades this object for the failure view.
 */
#include "ride/results/FailPanelControler.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "flow/Run.h"
#include "ride/session/GameManager.h"
#include "services/FirebaseManager.h"

void FailPanelControler::OnEnable() {
    if (GameManager* session = GameManager::instance) {
        if (session->gamePlayeAudio) session->gamePlayeAudio->Stop();
        if (session->FailedSound) session->FailedSound->Play();
    }
}

void FailPanelControler::Update() {
    isTime -= engine::Time::deltaTime();
    // Adding 1 before truncating shows 5 for 4.2 s left and 1 for 0.3 s.
    if (timeLeftTxt) timeLeftTxt->SetText(std::to_string(std::max(0, static_cast<int>(isTime + 1))));
    if (isTime <= 0) {
        Base::Ads::AdsManager::ShowInterstitial([](Base::Ads::AdEvent, Base::Ads::AdType) {}, gameObject()->name,
                                                ads::item::RideLevel(), false);
        // Deactivates this object, which ends the updates, so the ad request above is not repeated
        // next frame.
        CrossBack();
    }
}

void FailPanelControler::CrossBack() {
    Base::FirebaseManager::LogEvent("ReviveBack");
    gameObject()->SetActive(false);
    if (failPanel) failPanel->SetActive(true);
}
