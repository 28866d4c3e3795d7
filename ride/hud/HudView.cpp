#include "ride/hud/HudView.h"

#include <string>

#include "data/GameConfiguration.h"

void HudView::ShowLevel(int level) {
    if (txtLevel) txtLevel->SetText("Level " + std::to_string(level));
}

void HudView::ShowClock(float seconds) {
    engine::Text* label = currentTimeText.get();
    const SessionRules::ClockReading reading = SessionRules::ReadClock(seconds);
    if (label && label == clockLabel_.get() && reading == clockOnLabel_) return;
    clockLabel_ = label;
    clockOnLabel_ = reading;
    if (label) label->SetText(SessionRules::ClockText(seconds));
}

void HudView::SetCourseLength(float metres) {
    if (playerDirection) playerDirection->SetMaxValue(metres);
}

void HudView::ShowDistanceToFinish(float metres) {
    if (playerDirection) playerDirection->SetValue(playerDirection->maxValue() - metres);
}

void HudView::OnEnable() {
    // Every coin change goes through the balance's setter, which raises this: the total is
    // then current each frame without reading the store each frame.
    coinToken_ = GameConfiguration::onCoinChanged.Subscribe([this](int coins) { shownCoins_ = coins; });
    shownCoins_ = GameConfiguration::SaveCoin();
}

void HudView::OnDisable() { GameConfiguration::onCoinChanged.Unsubscribe(coinToken_); }

void HudView::Update() {
    if (TotalCoinsText && shownCoins_ != coinsOnLabel_) {
        coinsOnLabel_ = shownCoins_;
        TotalCoinsText->SetText(std::to_string(shownCoins_));
    }
}
