/*
 * Shows one day of the daily reward and pays it out. OnEnable works out the day's state from the
 * saved claim count and the time of the last claim, then sets the picture, the video button and
 * the click action to match. A click and a successful video both end in ClaimBtn, which grants the
 * reward, moves the saved count on, stamps the time and closes the panel. State is worked out
 * afresh on each call, so a claim made through one view shows in the others when they next ask.
 */
#include "menus/daily/DailyDayView.h"

#include <charconv>

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "data/Progress.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/daily/ClaimClock.h"
#include "menus/daily/LastClaim.h"
#include "menus/home/MainMenu.h"

using Base::Ads::AdEvent;

long long DailyDayView::DaysSinceLastClaim() { return LastClaim::DaysSince(); }

DailyDayView::DayState DailyDayView::State() const {
    const long long d = DaysSinceLastClaim();
    const int c = engine::Preferences::GetInt(PrefKeys::DailyClaimDay, 0);
    // With 2 days claimed and 30 hours gone, d is 1: index 2 is claimable, index 1 claimed and
    // index 3 later. At 20 hours d is 0 and index 2 waits.
    if (d > 0 && c == checkDay) return DayState::Claimable;
    if (c < checkDay) return DayState::Later;
    if (c > checkDay) return DayState::Claimed;
    return DayState::Waiting;
}

void DailyDayView::OnEnable() {
    // Cleared on each showing, or a past video claim would also suppress the interstitial of a
    // later button claim.
    isAds = false;
    const DayState state = State();
    if (buttonVideo) buttonVideo->SetActive(state == DayState::Claimable);
    switch (state) {
        case DayState::Claimable:
            ShowSprite(0);
            Bind(true);
            break;
        case DayState::Later:
            ShowSprite(1);
            Bind(false);
            break;
        case DayState::Claimed:
            ShowSprite(2);
            Bind(false);
            break;
        case DayState::Waiting:
            break;
    }
}

void DailyDayView::ShowSprite(int index) {
    if (popDay && index < static_cast<int>(popSprite.size())) popDay->SetSprite(popSprite[static_cast<std::size_t>(index)]);
}

void DailyDayView::Bind(bool claim) {
    if (!buttonClaim) return;
    // One action per showing: the one of an earlier showing goes.
    if (buttonToken_) buttonClaim->onClick.RemoveListener(buttonToken_);
    // The click tests this Ref first, so it does nothing once the view is gone.
    engine::Ref<DailyDayView> self(this);
    buttonToken_ = buttonClaim->onClick.AddListener([self, claim] {
        if (!self) return;
        if (claim)
            self->ClaimBtn();
        else
            self->Close();
    });
}

void DailyDayView::ClaimBtn() {
    if (checkDay == kBikeDay) {
        const int count = MainMenu::Instance ? static_cast<int>(MainMenu::Instance->bikemodels.size()) : 0;
        // With 8 models the bike granted is index 7; an empty list would give -1, so it is kept
        // out.
        if (count > 0) {
            data::Progress::GrantBike(count - 1);
        }
    } else if (txtNumberReWard) {
        const std::string& text = txtNumberReWard->text();
        int amount = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
        // The whole label must be a plain number: "500" pays 500, while "1,000" stops at the comma
        // and pays nothing.
        if (ec == std::errc() && end == text.data() + text.size()) AddCoin(amount);
    }
    // The new count makes this day Claimed, and the fresh time stamp keeps the next one Waiting
    // until 24 hours have passed.
    engine::Preferences::SetInt(PrefKeys::DailyClaimDay, engine::Preferences::GetInt(PrefKeys::DailyClaimDay, 0) + 1);
    engine::Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
    CloseDaily();
}

void DailyDayView::AddCoin(int coin) { GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + coin); }

void DailyDayView::CloseDaily() {
    Close();
    if (!isAds) ShowInter();
}

void DailyDayView::Close() {
    if (MainMenu::Instance) MainMenu::Instance->CloseDailyReward();
}

void DailyDayView::ShowInter() {
    Base::Ads::AdsManager::ShowInterstitial([](AdEvent, Base::Ads::AdType) {}, gameObject()->name,
                                            ads::item::RideLevel(), false);
}

void DailyDayView::WatchVideoReward() {
    // Only today's day pays: a video on a later or claimed day would hand out its reward early.
    if (State() != DayState::Claimable) return;
    engine::Ref<DailyDayView> self(this);
    Base::Ads::AdsManager::ShowVideoReward(
        [self](AdEvent event, Base::Ads::AdType) {
            if (self) self->OnVideoAd(event);
        },
        gameObject()->name, ads::item::DailyDay(checkDay));
}

void DailyDayView::OnVideoAd(AdEvent event) {
    if (event == AdEvent::ShowSuccess) OnAdsComplete();
}

void DailyDayView::OnAdsComplete() {
    // Asked again because the day may have been claimed while the video ran; a second success then
    // pays nothing.
    if (State() != DayState::Claimable) return;
    // Must be set before ClaimBtn, whose last step, CloseDaily, reads it to skip the interstitial.
    isAds = true;
    ClaimBtn();
}
