#pragma once
// Snaps a scroll view so that a target element comes into view, easing there over a few
// frames (or at once), and switches the view's dragging on and off.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

class ScrollRectController : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentPanel;
    float newTargetHorizontalValue = 0;  // 0..1, 0 left
    float newTargetVerticalValue = 0;    // 0..1, 0 bottom
    bool isSnapping = false;
    engine::Ref<engine::RectTransform> target;  // for Test()

    // Waits for the end of the frame (final layout), then aims at the target.
    engine::Routine SnapToTarget(engine::Ref<engine::RectTransform> target, bool instant);
    void StartSnap(engine::RectTransform* target, bool instant);
    void EnableScroll(bool isEnable);
    void Test();

    // The normalized positions that bring a target at anchored position targetPos into view of
    // a view of size view over content of size content: (horizontal, vertical).
    static engine::Vector2 SnapTargets(engine::Vector2 view, engine::Vector2 content, engine::Vector2 targetPos);

    void Update() override;

    template <typename F> static void Reflect(F& f) {
        f("scrollRect", &ScrollRectController::scrollRect);
        f("contentPanel", &ScrollRectController::contentPanel);
        f("target", &ScrollRectController::target);
    }
};
