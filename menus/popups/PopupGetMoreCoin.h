#pragma once
// The get-more-coins popup the garage opens when coins are short: a rewarded video for
// coinAdsAmount coins, and offer buttons that add their amount at once.
#include "ads/vocabulary/AdEvent.h"
#include "engine/core/Component.h"

class PopupGetMoreCoin : public engine::Behaviour {
public:
    int coinAdsAmount = 0;  // (coins) per video

    void OnEnable() override;
    void WatchVideoGetCoin();
    void OnVideoAd(Base::Ads::AdEvent event);
    void Purchase(int amount);
    void Close();

    template <typename F> static void Reflect(F& f) { f("coinAdsAmount", &PopupGetMoreCoin::coinAdsAmount); }
};
