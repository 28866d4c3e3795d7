/*
 * Measures finger movement from one set of touches, rebuilding last frame's positions from each
 * touch's delta. Because both spreads use the same fingers, a change in their number does not by
 * itself alter the pinch factor.
 */
#include "menus/widgets/TouchGestures.h"

#include "engine/input/Input.h"

namespace TouchGestures {

namespace {
engine::Vector2 Center(const std::vector<engine::Touch>& fingers, bool previous) {
    engine::Vector2 sum;
    for (const engine::Touch& t : fingers) sum = sum + (previous ? t.position - t.deltaPosition : t.position);
    return fingers.empty() ? engine::Vector2{} : sum * (1.0f / static_cast<float>(fingers.size()));
}

// Mean distance of the fingers from their centre. It divides by the count, so the list must not be
// empty; PinchScale ensures at least two.
float Spread(const std::vector<engine::Touch>& fingers, bool previous) {
    const engine::Vector2 c = Center(fingers, previous);
    float sum = 0;
    for (const engine::Touch& t : fingers)
        sum += ((previous ? t.position - t.deltaPosition : t.position) - c).magnitude();
    return sum / static_cast<float>(fingers.size());
}
}  // namespace

std::vector<engine::Touch> Fingers() {
    std::vector<engine::Touch> out;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        engine::Touch t = engine::Input::GetTouch(i);
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
        out.push_back(t);
    }
    return out;
}

float PinchScale(const std::vector<engine::Touch>& fingers) {
    if (fingers.size() < 2) return 1.0f;
    const float before = Spread(fingers, true);
    const float now = Spread(fingers, false);
    // Fingers on one point have zero spread, which would divide by zero or scale to nothing.
    // Otherwise, two fingers going from 100 to 150 pixels apart give 75 / 50 = 1.5.
    if (before <= 0.0f || now <= 0.0f) return 1.0f;
    return now / before;
}

engine::Vector2 ScreenCenter(const std::vector<engine::Touch>& fingers) { return Center(fingers, false); }

}  // namespace TouchGestures
