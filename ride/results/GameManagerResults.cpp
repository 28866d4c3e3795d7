// The session's result operations: the finish, the coin count-up, double coins and the skip.
#include <charconv>

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "data/DataManager.h"
#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "data/Progress.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "flow/Run.h"
#include "ride/results/CompletePanelController.h"
#include "ride/session/GameManager.h"
#include "ride/results/SessionRules.h"
#include "ride/results/Rewards.h"
#include "ride/results/starFxController.h"
#include "services/FirebaseManager.h"

using Base::FirebaseManager;
using Base::Ads::AdEvent;
using Base::Ads::AdsManager;
using Base::Ads::AdType;
using Base::Ads::BannerPos;

namespace {

constexpr float kStageSeconds = 1.0f;  // each coin stage counts up for this long

// Gives null for a missing object or an index past its last child, so calls can be nested: a
// failed inner lookup passes null outward.
engine::GameObject* Child(engine::GameObject* go, int index) {
    if (!go || index >= go->transform()->childCount()) return nullptr;
    return go->transform()->GetChild(index)->gameObject();
}

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void Write(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

using View = CompletePanelController;

// A label of the complete panel's view; null when the panel or the label is missing.
engine::Text* Label(const GameManager& session, engine::Ref<engine::Text> View::*label) {
    // Looked up afresh on each call, so a coroutine step that follows a wait does not use a
    // pointer taken before it.
    const auto* view =
        session.LevelCompletepanel ? session.LevelCompletepanel->GetComponent<CompletePanelController>() : nullptr;
    return view ? (view->*label).get() : nullptr;
}

void RecordProgress() { data::Progress::RecordCompletion(flow::nextRun.level); }

}  // namespace

// Ends a ride that reached the finish. The ad callback is empty, so the results start without
// waiting for the interstitial.
void GameManager::levelComplete() {
    // A finish that arrives while either result panel is open records and pays nothing.
    if ((LevelCompletepanel && LevelCompletepanel->activeSelf()) ||
        (LevelFailedPanel && LevelFailedPanel->activeSelf()))
        return;
    Show(HUDPanel, false);
    if (GoodJobSound) GoodJobSound->Play();
    if (gamePlayeAudio) gamePlayeAudio->Stop();
    RecordProgress();
    const GameConfig* config = DataManager::GameConfig();
    if (config ? config->adInterOnComplete : GameConfig{}.adInterOnComplete)
        AdsManager::ShowInterstitial([](AdEvent, AdType) {}, ads::placement::kWinLevel, ads::item::kDefault,
                                     false);
    StartCoroutine(complete_panel_coins_scenerio(false));
    if (flow::nextRun.level == 1) FirebaseManager::LogEvent("WinLevel1");
}

void GameManager::OnAdsInterCompleteGame() { StartCoroutine(complete_panel_coins_scenerio(false)); }

void GameManager::cancel() {
    // The failed panel's delay only turns the failure counter.
    Invoke([] { isFail = (isFail + 1) % 3; }, 0.5f);
}

// Runs one coin stage over several frames, writing the partial value to the stage's label and
// totalBefore plus that value to the total's. With target 200 and totalBefore 500, half a second
// in they show 100 and 600.
engine::Routine GameManager::CountUp(engine::Text* stageText, int target, int totalBefore) {
    engine::Ref<engine::Text> stage(stageText);
    float timer = 0;
    while (timer < kStageSeconds) {
        timer += engine::Time::deltaTime();
        const int value = SessionRules::CountUpValue(target, timer, kStageSeconds);
        Write(stage, std::to_string(value));
        Write(Label(*this, &View::totalText), std::to_string(totalBefore + value));
        co_await engine::NextFrame{};
    }
    Write(stage, std::to_string(target));
}

// Plays the whole results sequence as one coroutine: stars, three coin stages, the pay-out, then
// buttons and offers. The stages hand the sum on through totalCoins_ and lastTotalText_, so their
// order matters.
engine::Routine GameManager::complete_panel_coins_scenerio(bool isAds) {
    // Stays false until the last step has run.
    resultsDone_ = false;
    const int level = flow::nextRun.level;
    // 1.
    AdsManager::ShowBanner();
    AdsManager::ShowMrec(BannerPos::LeftCenter, {24, 12});
    // Must come before ShowBtn below, because activation runs the panel's OnEnable, which hides
    // the buttons.
    Show(LevelCompletepanel, true);

    // 2. Stars by time, in whole seconds.
    results::Completion ride;
    ride.level = level;
    ride.clock = currentTimer;
    // Levels count from 1 and the table from 0, so level 1 reads entry 0; a level outside the
    // table gets 0.
    ride.threeStarTarget = level >= 1 && level <= static_cast<int>(target_time_for_3_stars.size())
                               ? target_time_for_3_stars[level - 1]
                               : 0.0f;
    ride.twoStarTarget = target_time_for_2_stars;
    ride.passedByAd = isAds;
    // The first of two calls: the flips are still 0 here, so just the stars and the hint are used.
    const results::Reward reward = results::RewardFor(ride);
    const int stars = reward.stars;
    if (!reward.nextStarHint.empty()) Write(Label(*this, &View::starTextNeededText), reward.nextStarHint);
    star = stars;
    starFxController* starFx = LevelCompletepanel ? LevelCompletepanel->GetComponentInChildren<starFxController>(true)
                                                  : nullptr;
    engine::Ref<starFxController> starFxRef(starFx);
    // Set before RunStar, whose loop takes ea as its bound.
    if (starFx) starFx->ea = stars;
    // 3. The stored rating only rises (or stays).
    data::Progress::RecordStars(level, stars);

    // 4.
    co_await engine::WaitForSeconds{1};
    if (starFxRef) starFxRef->RunStar();
    co_await engine::WaitForSeconds{1};

    // 5.
    Write(Label(*this, &View::completeNumberText), std::to_string(level));
    Write(Label(*this, &View::frontFlipText), std::to_string(front_flips + back_flips));
    Write(Label(*this, &View::totalTimeText), SessionRules::ClockText(currentTimer) + "s");
    co_await engine::WaitForSeconds{1.2f};

    engine::GameObject* countEffect = Child(Child(LevelCompletepanel, 0), 1);
    engine::Ref<engine::GameObject> countEffectRef(countEffect);

    // 6. Level coins.
    Write(Label(*this, &View::totalText), "0");
    Show(countEffect, true);
    if (CoinSound) CoinSound->Play();
    // The flips as counted now: the bike may still turn over while the stars show.
    ride.flips = front_flips + back_flips;
    // The second call has the flips filled in. The clock in ride is unchanged, so the stars match
    // those already shown.
    const data::CompletionCoins pay = results::RewardFor(ride).coins;
    const int levelCoins = pay.level;
    lastTotalText_ = 0;
    co_await CountUp(Label(*this, &View::completeCoinsText), levelCoins, lastTotalText_);
    Write(Label(*this, &View::totalText), std::to_string(levelCoins));
    totalCoins_ = levelCoins;

    // 7. Flip coins; no flips, no wait.
    const int flipCoins = pay.flips;
    lastTotalText_ = totalCoins_;
    if (flipCoins > 0) co_await CountUp(Label(*this, &View::frontFlipCoinsText), flipCoins, lastTotalText_);
    // Also runs without flips, so that the row reads 0.
    Write(Label(*this, &View::frontFlipCoinsText), std::to_string(flipCoins));
    totalCoins_ += flipCoins;

    // 8. Time coins, then the pay-out.
    const int timeCoins = pay.time;
    // Carries the earlier stages forward: after 300 level and 100 flip coins the total counts on
    // from 400.
    lastTotalText_ = totalCoins_;
    co_await CountUp(Label(*this, &View::totalTimeCoinsText), timeCoins, lastTotalText_);
    totalCoins_ += timeCoins;
    Write(Label(*this, &View::totalText), std::to_string(totalCoins_));
    Show(countEffectRef, false);
    // Saved once, after the last stage. OnAdsCompleteX2Coin reads its amount back from the total
    // label, so that label has to show this same sum.
    GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + totalCoins_);
    if (CoinSound) CoinSound->Stop();
    if (engine::Text* total = Label(*this, &View::totalText); total && total->transform()->parent())
        Show(Child(total->transform()->parent()->gameObject(), 0), true);
    co_await engine::WaitForSeconds{0.25f};

    // 9.
    if (LevelCompletepanel)
        if (auto* panel = LevelCompletepanel->GetComponent<CompletePanelController>()) panel->ShowBtn();
    Show(btnComplete, true);

    // 10. The rating prompt first; then every fourth completion the unlock-bike offer.
    const int completions = engine::Preferences::GetInt(PrefKeys::NumberComplete, 0);
    // Tested first, so at 4 or 8 completions an unanswered rating prompt takes the place of the
    // offer.
    if (engine::Preferences::GetInt(PrefKeys::Rates, 0) == 0 && completions >= 3) {
        AdsManager::HideMrec();
        Show(ratesUsPanel, true);
    } else if (completions % 4 == 0) {
        // On a trial bike the counter is stored one lower: 8 becomes 7, and a single further count
        // reaches a multiple of four again.
        if (!flow::nextRun.OnTrialBike()) {
            AdsManager::HideMrec();
            Show(UnLockBikePanel, true);
        } else {
            // A trial ride: the offer comes at the next completion.
            engine::Preferences::SetInt(PrefKeys::NumberComplete, completions - 1);
        }
    }
    resultsDone_ = true;
}

void GameManager::X2CoinClick() {
    engine::Ref<GameManager> self(this);
    AdsManager::ShowVideoReward(
        [self](AdEvent event, AdType) {
            // Other ad events pay nothing, and the Ref covers a session that ended while the video
            // played.
            if (event == AdEvent::ShowSuccess && self) self->OnAdsCompleteX2Coin();
        },
        ads::placement::kDoubleCoins, ads::item::RideLevel());
}

void GameManager::OnAdsCompleteX2Coin() {
    // One doubling per result: a second report of the same video, or a press already under way,
    // must not pay again.
    auto* panel = LevelCompletepanel ? LevelCompletepanel->GetComponent<CompletePanelController>() : nullptr;
    if (panel && panel->coinsDoubled()) return;
    // Marked before anything is paid, so that a repeated report returns above.
    if (panel) panel->CoinsDoubled();
    Show(x2Panel, true);
    engine::Text* total = Label(*this, &View::totalText);
    // The label's text is the source of the amount; a missing label counts as 0 and adds nothing.
    const std::string shown = total ? total->text() : std::string("0");
    if (auto* holder = Child(Child(x2Panel, 0), 2))
        if (auto* label = holder->GetComponent<engine::Text>()) label->SetText(shown);
    int a = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), a);
    // Both tests are needed: "12x" parses as 12 without an error but stops early, while an empty
    // text reports an error.
    if (error != std::errc{} || end != shown.data() + shown.size()) {
        engine::Log::Error("[GameManager] the coin total '" + shown + "' is not a number; nothing doubled");
        return;
    }
    // With 450 shown, the label becomes 900 but the balance gains 450, because the results
    // coroutine has already saved the first half.
    Write(Label(*this, &View::totalText), std::to_string(2 * a));
    Show(Child(Child(LevelCompletepanel, 0), 1), false);
    // The second half of the doubled reward.
    GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + a);
}

void GameManager::PassLevel() {
    engine::Ref<GameManager> self(this);
    AdsManager::ShowVideoReward(
        [self](AdEvent event, AdType) {
            if (event == AdEvent::ShowSuccess && self) self->WatchAdsPassLevel();
        },
        gameObject()->name, ads::item::RideLevel());
}

// Follows the same course as levelComplete but asks for no interstitial, and passes true so that
// RewardFor gives one star whatever the clock says.
void GameManager::WatchAdsPassLevel() {
    Show(LevelFailedPanel, false);
    Show(HUDPanel, false);
    if (GoodJobSound) GoodJobSound->Play();
    if (gamePlayeAudio) gamePlayeAudio->Stop();
    RecordProgress();
    StartCoroutine(complete_panel_coins_scenerio(true));
}
