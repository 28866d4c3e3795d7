/*
 * Adds coins to the saved balance, either at once by Purchase or after a rewarded video, whose
 * events come back through OnVideoAd.
 */
#include "menus/popups/PopupGetMoreCoin.h"

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "data/GameConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "menus/home/MainMenu.h"

using Base::Ads::AdEvent;

void PopupGetMoreCoin::OnEnable() { Base::Ads::AdsManager::HideMrec(); }

void PopupGetMoreCoin::WatchVideoGetCoin() {
    engine::Log::Warning("WatchVideoGetCoin Click");
    // The video's events arrive later, so the callback holds a Ref and tests it: a popup destroyed
    // meanwhile is skipped.
    engine::Ref<PopupGetMoreCoin> self(this);
    Base::Ads::AdsManager::ShowVideoReward(
        [self](AdEvent event, Base::Ads::AdType) {
            if (self) self->OnVideoAd(event);
        },
        gameObject()->name, ads::item::RideLevel());
}

void PopupGetMoreCoin::OnVideoAd(AdEvent event) {
    // Other events leave both balance and popup alone. With 200 saved and coinAdsAmount 500,
    // success stores 700.
    if (event != AdEvent::ShowSuccess) return;
    GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + coinAdsAmount);
    Close();
}

void PopupGetMoreCoin::Purchase(int amount) { GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + amount); }

void PopupGetMoreCoin::Close() { gameObject()->SetActive(false); }
