#pragma once
// The offer on the level-complete screen: ride the next bike that is not owned on the next
// level, for a rewarded video. Each showing moves the offer on through bikes 1 to 6, skipping
// owned ones, and closes at once when there is nothing new to offer.
#include <vector>

#include "ads/vocabulary/AdEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}

class UnlockBikeCompleteView : public engine::Behaviour {
public:
    static constexpr int kFirstOffer = 1;  // bikes offered: 1..6
    static constexpr int kLastOffer = 6;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> btnCross;
    float isTime = 3;  // (s) until the close button shows; not reset between showings
    int oldBike = 1;   // the offer before this showing
    // Pictures of the bikes, one per bike index: the offered one is shown (optional).
    std::vector<engine::Ref<engine::GameObject>> bikeViews;

    void OnEnable() override;
    void Update() override;

    void CloseClick();
    void NoClick();
    void YesClick();
    // The answer of the video; the offered bike rides the next level on ShowSuccess only.
    void OnYesAd(Base::Ads::AdEvent event);

    template <typename F> static void Reflect(F& f) {
        f("anim", &UnlockBikeCompleteView::anim);
        f("btnCross", &UnlockBikeCompleteView::btnCross);
        f("isTime", &UnlockBikeCompleteView::isTime);
        f("bikeViews", &UnlockBikeCompleteView::bikeViews);
    }

private:
    // The bikes there are: one picture each, or at least the offered ones.
    int bikeCount() const;
    int Offer() const;  // "VideoTryBike", checked
    int AdvanceOffer();
    void ShowOffered();
};
