#pragma once
// One day of the daily reward. Claims go one day at a time: day k can be claimed when k days
// have been claimed and a whole day (24 hours) has passed since the last claim. The reward is
// the amount on the view's label, except on day index 5, which gives the last bike.
#include <string>
#include <vector>

#include "ads/vocabulary/AdEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class DailyDayView : public engine::Behaviour {
public:
    static constexpr int kBikeDay = 5;  // the day index that gives the last bike

    enum class DayState { Claimable, Later, Claimed, Waiting };

    int checkDay = 0;  // this view's day index, 0 for the first day
    engine::Ref<engine::Image> popDay;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::Text> txtNumberReWard;  // the amount granted is read from here
    std::vector<std::string> popSprite;         // 0 claimable today, 1 later day, 2 claimed
    bool isAds = false;                         // the current claim came through a video
    // The view's video button, shown only while the day can be claimed (optional).
    engine::Ref<engine::GameObject> buttonVideo;

    // The state of this view's day now.
    DayState State() const;
    // Whole days since the last claim ("LastClaim", read as LastClaim::Read reads it).
    static long long DaysSinceLastClaim();

    void OnEnable() override;

    void ClaimBtn();
    void AddCoin(int coin);
    void CloseDaily();
    void Close();
    void ShowInter();
    // A video instead of the interstitial; only for the day that can be claimed now.
    void WatchVideoReward();
    void OnAdsComplete();
    // The answer of the video; the claim happens on ShowSuccess only.
    void OnVideoAd(Base::Ads::AdEvent event);

    template <typename F> static void Reflect(F& f) {
        f("checkDay", &DailyDayView::checkDay);
        f("popDay", &DailyDayView::popDay);
        f("buttonClaim", &DailyDayView::buttonClaim);
        f("txtNumberReWard", &DailyDayView::txtNumberReWard);
        f("popSprite", &DailyDayView::popSprite);
        f("buttonVideo", &DailyDayView::buttonVideo);
    }

private:
    void Bind(bool claim);
    void ShowSprite(int index);
    engine::EventToken buttonToken_ = 0;
};
