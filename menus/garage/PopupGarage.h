#pragma once
// The bike shop: browse the bikes, buy one with coins, choose an owned one for the rides, or
// watch a video to ride one that is not owned for one level. Buying does not choose the bike.
#include <vector>

#include "ads/vocabulary/AdEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class PopupGarage : public engine::Behaviour {
public:
    static constexpr const char* kNotEnoughCoins =
        "Not enough money";  // the message after a refused purchase

    std::vector<engine::Ref<engine::GameObject>> bikemodels;  // one per bike index
    std::vector<engine::Ref<engine::GameObject>> imgdetail;   // one per bike index
    std::vector<engine::Ref<engine::Text>> Pricecoinstxt;     // one per bike index
    std::vector<engine::Ref<engine::GameObject>> pricedetail;  // one per bike index
    engine::Ref<engine::AudioSource> buttonsounds;
    engine::Ref<engine::GameObject> whBike;  // message panel
    engine::Ref<engine::Text> iswhBuymoneytxt;
    engine::Ref<engine::Text> Totalcoinstxt;
    engine::Ref<engine::GameObject> SetBtn;
    engine::Ref<engine::GameObject> tryBtn;
    int bikeIndex = 0;  // the bike shown
    engine::Ref<engine::GameObject> bikePreviewCamera;
    engine::Ref<engine::GameObject> popupGetMoreCoin;

    void OnEnable() override;
    void OnDisable() override;

    void ShowBike(int index);
    void Next();
    void Prev();
    void BuyBike();
    void SetBike();
    void TryBike();
    void WatchVideoTryBike();
    void Close();
    void ShowMrec();

    // The answers of the two trial videos; a trial starts on ShowSuccess only.
    void OnTryBikeAd(Base::Ads::AdEvent event);
    void OnWatchVideoTryBikeAd(Base::Ads::AdEvent event);

    template <typename F> static void Reflect(F& f) {
        f("bikemodels", &PopupGarage::bikemodels);
        f("imgdetail", &PopupGarage::imgdetail);
        f("Pricecoinstxt", &PopupGarage::Pricecoinstxt);
        f("pricedetail", &PopupGarage::pricedetail);
        f("buttonsounds", &PopupGarage::buttonsounds);
        f("whBike", &PopupGarage::whBike);
        f("iswhBuymoneytxt", &PopupGarage::iswhBuymoneytxt);
        f("Totalcoinstxt", &PopupGarage::Totalcoinstxt);
        f("SetBtn", &PopupGarage::SetBtn);
        f("tryBtn", &PopupGarage::tryBtn);
        f("bikePreviewCamera", &PopupGarage::bikePreviewCamera);
        f("popupGetMoreCoin", &PopupGarage::popupGetMoreCoin);
    }

private:
    int bikeCount() const { return static_cast<int>(bikemodels.size()); }
    void Click();
    void RefreshCoins();
};
