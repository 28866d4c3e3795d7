/*
 * Shows an ad banner while the panel is open and picks one of two child views from the stored
 * checkpoint position.
 */
#include "ride/results/FailPanelLoading.h"

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "engine/core/GameObject.h"
#include "flow/Run.h"
#include "ride/session/GameManager.h"
#include "services/FirebaseManager.h"

using Base::Ads::AdsManager;

namespace {
void ShowChild(engine::GameObject* panel, int index, bool on) {
    // An index past the last child does nothing; the panel itself must not be null.
    if (index < panel->transform()->childCount()) panel->transform()->GetChild(index)->gameObject()->SetActive(on);
}
}  // namespace

void FailPanelLoading::OnEnable() {
    AdsManager::ShowMrec(Base::Ads::BannerPos::LeftCenter, {24, 12});
    // An x of exactly 0 is read as no checkpoint reached.
    if (GameManager::lastPointPosition.x == 0) {
        AdsManager::ShowInterstitial([](Base::Ads::AdEvent, Base::Ads::AdType) {}, ads::placement::kLostLevel,
                                     ads::item::RideLevel(), false);
        ShowChild(gameObject(), 0, true);
        ShowChild(gameObject(), 1, false);
        return;
    }
    Base::FirebaseManager::LogEvent("ReviveShow");
    // Once this flag is set, both children keep the state they had.
    if (!GameManager::isRewardPanelShown) {
        ShowChild(gameObject(), 0, false);
        ShowChild(gameObject(), 1, true);
        if (GameManager* session = GameManager::instance) session->isFailRewarded = true;
    }
}

void FailPanelLoading::OnDisable() { AdsManager::HideMrec(); }
