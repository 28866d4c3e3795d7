#pragma once
// The HUD's view, on the HUD panel: the level caption, the clock, the coin total and the
// progress toward the finish. The session tells it the level, the clock and the distance
// left; the coin total follows the balance's change events by itself while the HUD is up.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ride/results/SessionRules.h"

class HudView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtLevel;         // "Level N"
    engine::Ref<engine::Text> currentTimeText;  // the clock, "mm : ss"
    engine::Ref<engine::Text> TotalCoinsText;   // the coin balance
    engine::Ref<engine::Text> lifeText;         // no writer
    engine::Ref<engine::Slider> playerDirection;  // progress toward the finish

    void ShowLevel(int level);
    // The label changes once a second; the text is made only then.
    void ShowClock(float seconds);
    // The course's length (m) from the spawn point to the finish, and the distance left.
    void SetCourseLength(float metres);
    void ShowDistanceToFinish(float metres);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <typename F> static void Reflect(F& f) {
        f("txtLevel", &HudView::txtLevel);
        f("currentTimeText", &HudView::currentTimeText);
        f("TotalCoinsText", &HudView::TotalCoinsText);
        f("lifeText", &HudView::lifeText);
        f("playerDirection", &HudView::playerDirection);
    }

private:
    std::uint64_t coinToken_ = 0;
    int shownCoins_ = 0;            // the balance as last raised
    int coinsOnLabel_ = INT32_MIN;  // what the coin label shows
    engine::Ref<engine::Text> clockLabel_;  // the clock label last written, and what it shows
    SessionRules::ClockReading clockOnLabel_;
};
