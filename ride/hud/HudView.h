#pragma once
// The HUD's view, on the HUD panel: the level caption, the clock, the coin total and the
// progress toward the finish. The session tells it the level, the clock and the distance
// left; the coin total follows the balance's change events by itself while the HUD is up.
// The control hints follow the device the player used last: the touch buttons for a pointer
// (and before any use), a key legend for the keyboard, a button legend for a pad. The first
// levels' lessons show on the lesson label, worded for that device.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/InputState.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ride/controls/ControlAction.h"
#include "ride/hud/RideLessons.h"
#include "ride/results/SessionRules.h"

class HudView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtLevel;         // "Level N"
    engine::Ref<engine::Text> currentTimeText;  // the clock, "mm : ss"
    engine::Ref<engine::Text> TotalCoinsText;   // the coin balance
    engine::Ref<engine::Text> lifeText;         // no writer
    engine::Ref<engine::Slider> playerDirection;  // progress toward the finish
    std::vector<engine::Ref<engine::GameObject>> touchControls;  // the touch buttons
    engine::Ref<engine::GameObject> keyHints;  // the keyboard's legend
    engine::Ref<engine::GameObject> padHints;  // the gamepad's legend
    engine::Ref<engine::Text> lessonText;      // the level's lesson; hidden when none shows

    void ShowLevel(int level);
    // Moves the level's lessons to the places its template marks ("Lessons/" + place name,
    // measured along the course from the spawn point at spawnX).
    void PlaceLessons(const engine::GameObject& level, float spawnX);
    // The label changes once a second; the text is made only then.
    void ShowClock(float seconds);
    // The course's length (m) from the spawn point to the finish, and the distance left.
    void SetCourseLength(float metres);
    void ShowDistanceToFinish(float metres);
    // A control pressed (true) or let go on the record: it may end the lesson showing.
    void OnControl(ControlAction action, bool pressed);
    // The hint set for that device; Update follows the input's last device.
    void ShowHintsFor(engine::InputDevice device);
    engine::InputDevice hintsShown() const { return hintsFor_; }
    const RideLessons& lessons() const { return lessons_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <typename F> static void Reflect(F& f) {
        f("txtLevel", &HudView::txtLevel);
        f("currentTimeText", &HudView::currentTimeText);
        f("TotalCoinsText", &HudView::TotalCoinsText);
        f("lifeText", &HudView::lifeText);
        f("playerDirection", &HudView::playerDirection);
        f("touchControls", &HudView::touchControls);
        f("keyHints", &HudView::keyHints);
        f("padHints", &HudView::padHints);
        f("lessonText", &HudView::lessonText);
    }

private:
    std::uint64_t coinToken_ = 0;
    int shownCoins_ = 0;            // the balance as last raised
    int coinsOnLabel_ = INT32_MIN;  // what the coin label shows
    engine::Ref<engine::Text> clockLabel_;  // the clock label last written, and what it shows
    SessionRules::ClockReading clockOnLabel_;
    void ShowLesson();
    engine::InputDevice hintsFor_ = engine::InputDevice::None;
    bool hintsSet_ = false;  // the hint objects match hintsFor_
    RideLessons lessons_;
    const char* lessonOnLabel_ = nullptr;  // the text the lesson label shows (null: hidden)
    bool lessonSet_ = false;
};
