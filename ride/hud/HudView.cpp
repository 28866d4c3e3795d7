/*
 * Writes the session's values to the HUD, rewriting the clock, coin and lesson labels only when
 * what they show changes. Level start, marks, distance ridden and presses feed lessons_, and
 * ShowLesson turns its current lesson into words for the last input device. Update polls the
 * device and refreshes the lesson and coins each frame.
 */
#include "ride/hud/HudView.h"

#include <string>

#include "data/GameConfiguration.h"
#include "engine/input/Input.h"

void HudView::ShowLevel(int level) {
    if (txtLevel) txtLevel->SetText("Level " + std::to_string(level));
    lessons_.Start(level);
    ShowLesson();
}

// Marks are stored relative to the spawn, to match the ridden distance: a mark at x 150 with the
// spawn at 30 is placed at 120. A lesson whose mark the level lacks is passed over.
void HudView::PlaceLessons(const engine::GameObject& level, float spawnX) {
    const auto lessons = lessons_.lessons();
    for (std::size_t i = 0; i < lessons.size(); ++i)
        if (const engine::Transform* mark = level.transform()->Find(std::string("Lessons/") + lessons[i].place))
            lessons_.Place(i, mark->position().x - spawnX);
    ShowLesson();
}

void HudView::ShowClock(float seconds) {
    engine::Text* label = currentTimeText.get();
    const SessionRules::ClockReading reading = SessionRules::ReadClock(seconds);
    // The label is compared too, so a newly assigned text object is filled even when the reading
    // is the same.
    if (label && label == clockLabel_.get() && reading == clockOnLabel_) return;
    clockLabel_ = label;
    clockOnLabel_ = reading;
    if (label) label->SetText(SessionRules::ClockText(seconds));
}

void HudView::SetCourseLength(float metres) {
    if (playerDirection) playerDirection->SetMaxValue(metres);
}

void HudView::ShowDistanceToFinish(float metres) {
    if (!playerDirection) return;
    // Needs SetCourseLength first: with a maximum of 500 and 120 left, the slider and the lessons
    // get 380.
    playerDirection->SetValue(playerDirection->maxValue() - metres);
    lessons_.Ridden(playerDirection->maxValue() - metres);
}

void HudView::OnControl(ControlAction action, bool pressed) {
    if (pressed) lessons_.Used(action);
}

void HudView::ShowHintsFor(engine::InputDevice device) {
    // hintsSet_ lets the first call through even if the device equals hintsFor_'s starting value.
    if (hintsSet_ && device == hintsFor_) return;
    hintsFor_ = device;
    hintsSet_ = true;
    const bool touch = device == engine::InputDevice::None || device == engine::InputDevice::Pointer;
    for (auto& control : touchControls)
        if (control) control->SetActive(touch);
    if (keyHints) keyHints->SetActive(device == engine::InputDevice::Keyboard);
    if (padHints) padHints->SetActive(device == engine::InputDevice::Gamepad);
}

void HudView::ShowLesson() {
    const RideLesson* lesson = lessons_.showing();
    const char* words = lesson ? lesson->Text(hintsFor_) : nullptr;
    // Words are compared by address, not by content. lessonSet_ forces the first pass, so a label
    // with no lesson gets hidden.
    if (!lessonText || (lessonSet_ && words == lessonOnLabel_)) return;
    lessonSet_ = true;
    lessonOnLabel_ = words;
    lessonText->gameObject()->SetActive(words != nullptr);
    if (words) lessonText->SetText(words);
}

void HudView::OnEnable() {
    // Every coin change goes through the balance's setter, which raises this: the total is
    // then current each frame without reading the store each frame.
    coinToken_ = GameConfiguration::onCoinChanged.Subscribe([this](int coins) { shownCoins_ = coins; });
    // Changes made while this was disabled reached no subscriber, so the balance is read once
    // here.
    shownCoins_ = GameConfiguration::SaveCoin();
}

// The callback holds this view's pointer, so it must not outlast the enabled time.
void HudView::OnDisable() { GameConfiguration::onCoinChanged.Unsubscribe(coinToken_); }

void HudView::Update() {
    // Comes before ShowLesson, whose words depend on the device set here.
    ShowHintsFor(engine::Input::lastDevice());
    ShowLesson();
    if (TotalCoinsText && shownCoins_ != coinsOnLabel_) {
        coinsOnLabel_ = shownCoins_;
        TotalCoinsText->SetText(std::to_string(shownCoins_));
    }
}
