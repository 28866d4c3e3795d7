/*
 * Rotates a stored trial-bike index at each showing and, after a rewarded video, makes that bike
 * the current one for the next level. OnEnable moves the index and skips owned bikes before
 * ShowOffered switches the pictures. YesClick and NoClick both lead to the next-level request, but
 * only a successful video changes the bike first.
 */
#include "menus/popups/UnlockBikeCompleteView.h"

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "data/Progress.h"
#include "engine/core/Time.h"
#include "flow/RideOutcome.h"
#include "flow/SceneFlow.h"
#include "menus/garage/BikeShop.h"
#include "menus/home/MainMenu.h"

using Base::Ads::AdEvent;

int UnlockBikeCompleteView::bikeCount() const {
    // With no pictures the count is 7, so indexes 0 to 6 cover the last offer.
    return bikeViews.empty() ? kLastOffer + 1 : static_cast<int>(bikeViews.size());
}

int UnlockBikeCompleteView::Offer() const { return data::Progress::TrialBike(bikeCount()); }

int UnlockBikeCompleteView::AdvanceOffer() {
    int next = Offer() + 1;
    // Wraps to 1, not 0: after bike 6 comes bike 1, and bike 0 is never set here.
    if (next > kLastOffer) next = kFirstOffer;
    data::Progress::SetTrialBike(next);
    return next;
}

void UnlockBikeCompleteView::OnEnable() {
    engine::GameObject* results = flow::ride.resultsScreen.get();
    if (results && results->activeInHierarchy()) Base::Ads::AdsManager::HideMrec();
    if (btnCross) btnCross->SetActive(false);
    oldBike = Offer();
    AdvanceOffer();
    // Checked before the search below, which stops only at an unowned bike or at oldBike; if
    // oldBike lay outside 1 to 6, it would never end with all bikes owned.
    bool allOwned = true;
    for (int i = kFirstOffer; i <= kLastOffer; ++i) allOwned = allOwned && BikeShop::Owned(i);
    if (allOwned) {
        CloseClick();
        return;
    }
    while (BikeShop::Owned(Offer())) {
        // From oldBike 3 with 4 and 5 owned, the search stops at 6. If only 3 is unowned, it comes
        // round to 3 and closes, so the same bike is not offered twice running.
        if (AdvanceOffer() == oldBike) {
            CloseClick();
            return;
        }
    }
    ShowOffered();
}

void UnlockBikeCompleteView::ShowOffered() {
    const int offered = Offer();
    for (std::size_t i = 0; i < bikeViews.size(); ++i)
        if (bikeViews[i]) bikeViews[i]->SetActive(static_cast<int>(i) == offered);
}

void UnlockBikeCompleteView::Update() {
    isTime -= engine::Time::deltaTime();
    if (isTime <= 0 && btnCross) btnCross->SetActive(true);
}

void UnlockBikeCompleteView::CloseClick() { gameObject()->SetActive(false); }

void UnlockBikeCompleteView::NoClick() { flow::Requests::NextLevel().Invoke(); }

void UnlockBikeCompleteView::YesClick() {
    engine::Ref<UnlockBikeCompleteView> self(this);
    Base::Ads::AdsManager::ShowVideoReward(
        [self](AdEvent event, Base::Ads::AdType) {
            if (self) self->OnYesAd(event);
        },
        ads::placement::kTryOfferedBike, ads::item::RideLevel());
}

void UnlockBikeCompleteView::OnYesAd(AdEvent event) {
    if (event != AdEvent::ShowSuccess) return;
    MainMenu::CurrentBike = Offer();
    flow::Requests::NextLevel().Invoke();
}
