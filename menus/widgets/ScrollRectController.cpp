/*
 * Converts a target's position inside the content into normalized scroll positions and moves the
 * view there. StartSnap runs SnapToTarget as a coroutine, which stores the goal and either jumps
 * to it or sets isSnapping. Update then does the easing and clears that flag on arrival.
 */
#include "menus/widgets/ScrollRectController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {
// Catches the infinity or NaN that SnapTargets gets from dividing by zero when content and view
// are equally long.
float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

engine::Vector2 ScrollRectController::SnapTargets(engine::Vector2 view, engine::Vector2 content,
                                                  engine::Vector2 targetPos) {
    const float dx = FiniteOrZero(std::max(targetPos.x - view.x * 0.5f, 0.0f) / (content.x - view.x));
    // Half the view is subtracted to centre the target. With view 300, content 900 and y -300, dy
    // is (300 - 150) / 600 = 0.25, and v becomes 0.75, since vertical positions count from the
    // bottom.
    const float dy = FiniteOrZero(std::max(std::abs(targetPos.y) - view.y * 0.5f, 0.0f) / (content.y - view.y));
    const float h = view.x == content.x ? 0.0f : std::min(dx, 1.0f);
    const float v = view.y == content.y ? 0.0f : std::max(1.0f - dy, 0.0f);
    return {h, v};
}

engine::Routine ScrollRectController::SnapToTarget(engine::Ref<engine::RectTransform> snapTarget, bool instant) {
    co_await engine::WaitForEndOfFrame{};
    // Tested after the wait, because any of these objects may have gone in the meantime.
    if (!scrollRect || !contentPanel || !snapTarget) co_return;
    auto* view = scrollRect->gameObject()->GetComponent<engine::RectTransform>();
    if (!view) co_return;
    const engine::Vector2 t = SnapTargets(view->rect().size(), contentPanel->rect().size(), snapTarget->anchoredPosition());
    newTargetHorizontalValue = t.x;
    newTargetVerticalValue = t.y;
    if (instant) {
        scrollRect->SetNormalizedPosition({t.x, t.y});
        // Also cancels an ease still running, which would otherwise go on in Update.
        isSnapping = false;
    } else {
        isSnapping = true;
    }
}

void ScrollRectController::StartSnap(engine::RectTransform* snapTarget, bool instant) {
    StartCoroutine(SnapToTarget(snapTarget, instant));
}

void ScrollRectController::EnableScroll(bool isEnable) {
    if (scrollRect) scrollRect->draggable = isEnable;
}

void ScrollRectController::Test() { StartSnap(target, false); }

void ScrollRectController::Update() {
    if (!isSnapping || !scrollRect) return;
    const float h = scrollRect->horizontalNormalizedPosition();
    const float v = scrollRect->verticalNormalizedPosition();
    if (std::abs(h - newTargetHorizontalValue) > 0.001f || std::abs(v - newTargetVerticalValue) > 0.001f) {
        // Covers a share of the remaining distance: 0.2 at a 0.02 s frame. Capping it at 1 makes
        // frames longer than 0.1 s land on the goal instead of overshooting.
        const float c = std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
        scrollRect->SetNormalizedPosition(
            {h + (newTargetHorizontalValue - h) * c, v + (newTargetVerticalValue - v) * c});
    } else {
        isSnapping = false;
    }
}
