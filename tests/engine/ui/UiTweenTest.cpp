/*
 * Runs tweens on UI widgets with large, exact time steps and checks the values halfway and at the
 * end. The steps are fractions such as 0.125 s of a 0.25 s tween, so with linear easing the
 * expected values are simple halves. One test covers running while the time scale is zero, the
 * other stopping the tweens of a single widget.
 */
#include "UiTestFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

namespace uitest {
namespace {

class UiTweenTest : public UiTest {};

TEST_F(UiTweenTest, PanelsSlideAndFadeOnRealTimeWhilePaused) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeBox("Panel", canvas, {0, -600}, {200, 100});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    // The time scale is global, so it is set back to 1 at the end of the test.
    Time::SetTimeScale(0);
    bool done = false;
    // SetUpdate(true) makes the tween follow real time; on scaled time it would stand still here.
    TweenAnchoredPosition(panel, {0, 0}, 0.25f)
        .SetUpdate(true)
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    TweenFade(group, 1, 0.25f).SetUpdate(true).SetEase(Ease::Linear);
    engine_.RunFrames(1, 0.125);
    EXPECT_NEAR(panel->anchoredPosition().y, -300, 1e-3f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    // Halfway the panel's centre is 300 below the screen's centre, at y = 0, so its 100 units of
    // height reach from -50 to 50.
    ExpectRect(panel->worldRect(), 300, -50, 500, 50);
    engine_.RunFrames(1, 0.125);
    EXPECT_TRUE(done);
    // The end value is compared exactly: the last step must land on the target, not just near it.
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Time::SetTimeScale(1);
}

TEST_F(UiTweenTest, KillByWidgetAndSliderValues) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeBox("Slider", canvas, {0, 0}, {200, 20});
    auto* slider = r->gameObject()->AddComponent<Slider>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    TweenSliderValue(slider, 1, 0.5f).SetEase(Ease::Linear);
    auto* img = MakeBox("Bar", canvas, {0, 50}, {200, 20})->gameObject()->AddComponent<Image>();
    img->type = Image::Type::Filled;
    TweenFillAmount(img, 0, 0.5f);
    engine_.RunFrames(1, 0.25);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    EXPECT_FALSE(seen.empty());
    // Kill returns how many tweens it stopped. Only the slider's is matched; the image's runs on.
    EXPECT_EQ(Tween::Kill(slider), 1);
    // This brings the total to 0.75 s, past the end of both tweens. The slider keeps the 0.5 it
    // had when stopped, while the bar's fill reaches 0.
    engine_.RunFrames(2, 0.25);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(img->fillAmount, 0);
}

}  // namespace
}  // namespace uitest
