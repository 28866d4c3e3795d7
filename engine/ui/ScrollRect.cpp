/*
 * Moves a content rectangle within a view in answer to drags, the wheel, scrollbars and code.
 * UpdateBounds measures both rectangles in the view's local space and caches them; the other
 * methods work from that cache, so it must be refreshed after the content moves and before the
 * bounds are used. CalculateOffset gives the shift that brings the content back into range. The
 * drag handlers set the position and the drag state, while LateUpdate springs back, coasts, tracks
 * the drag's speed, and on a change updates the scrollbars and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {
constexpr float kPixelsPerNotch = 20;  // (UI units) one wheel notch

// Converts an overshoot into the smaller distance shown on screen, which approaches viewSize but
// does not reach it. An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}
bool NearlyEqual(const UiRect& a, const UiRect& b) {
    auto n = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
    return n(a.x, b.x) && n(a.y, b.y) && n(a.width, b.width) && n(a.height, b.height);
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view) return;
    viewBounds_ = view->rect();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo = view->WorldToLocal({corners[0].x, corners[0].y}), hi = lo;
    for (auto& w : corners) {
        Vector2 p = view->WorldToLocal({w.x, w.y});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as filling it, placed by its pivot.
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f, pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = Axis(viewBounds_.size(), a) - Axis(size, a);
        if (excess > 0) {
            // A view of 200 and content from 0 to 100 with pivot 1 leave an excess of 100: the
            // centre moves from 50 to 0 and the size becomes 200, so the bounds run from -100 to
            // 100 and the right edge stays put.
            SetAxis(centre, a, Axis(centre, a) - excess * (Axis(pivot, a) - 0.5f));
            SetAxis(size, a, Axis(viewBounds_.size(), a));
        }
    }
    contentBounds_ = UiRect::MinMax(centre - size * 0.5f, centre + size * 0.5f);
}

// The correction needed if the content were moved by delta from its measured bounds. With the view
// at 0 to 100 and content at -20 to 180, a delta of 30 puts the left edge at 10, so offset.x is
// -10. It is zero while the content still covers the view, and on an axis that does not scroll.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min(), max = contentBounds_.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds_.x)
            offset.x = viewBounds_.x - min.x;
        else if (max.x < viewBounds_.xMax())
            offset.x = viewBounds_.xMax() - max.x;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds_.yMax())
            offset.y = viewBounds_.yMax() - max.y;
        else if (min.y > viewBounds_.y)
            offset.y = viewBounds_.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // An axis that does not scroll keeps its current value, whatever the caller computed for it.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedPosition(int axis) const {
    UpdateBounds();
    float contentSize = Axis(contentBounds_.size(), axis),
          viewSize = Axis(viewBounds_.size(), axis);
    float contentMin = Axis(contentBounds_.min(), axis), viewMin = Axis(viewBounds_.min(), axis);
    // Content no larger than the view has no range to divide by, so the result is just one end or
    // the other.
    if (contentSize <= viewSize + 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
    // View 0 to 100 and content -50 to 250 give 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // The inverse of NormalizedPosition: value 0.25 with 200 hidden puts the content's lower edge
    // 50 below the view's.
    float targetMin = Axis(viewBounds_.min(), axis) - value * hidden;
    Vector2 ap = c->anchoredPosition();
    float next = Axis(ap, axis) + targetMin - Axis(contentBounds_.min(), axis);
    // Moves of 0.01 or less are dropped and leave the velocity alone; a real jump ends coasting on
    // that axis.
    if (std::fabs(next - Axis(ap, axis)) > 0.01f) {
        SetAxis(ap, axis, next);
        c->SetAnchoredPosition(ap);
        SetAxis(velocity_, axis, 0);
        UpdateBounds();
    }
}

// Finds the shift that brings the target inside the view less its margin, limits it to the scroll
// range and applies it at once. Returns true only if the content was moved.
bool ScrollRect::ScrollIntoView(const RectTransform& target, float margin) {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return false;
    UpdateBounds();
    Vector3 corners[4];
    target.GetWorldCorners(corners);
    Vector2 lo = view->WorldToLocal({corners[0].x, corners[0].y}), hi = lo;
    for (auto& w : corners) {
        Vector2 p = view->WorldToLocal({w.x, w.y});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vector2 shift;  // (view units) how far the content moves
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        const float viewMin = Axis(viewBounds_.min(), a) + margin,
                    viewMax = Axis(viewBounds_.max(), a) - margin;
        // With the view at 0 to 100, margin 10 and a target at 95 to 115, the upper limit is 90
        // and d is 90 - 115 = -25.
        float d = 0;
        if (Axis(hi, a) - Axis(lo, a) > viewMax - viewMin) {
            // Taller than the view: its top (or left edge) shows.
            d = a == 0 ? viewMin - Axis(lo, a) : viewMax - Axis(hi, a);
        } else if (Axis(lo, a) < viewMin) {
            d = viewMin - Axis(lo, a);
        } else if (Axis(hi, a) > viewMax) {
            d = viewMax - Axis(hi, a);
        }
        // Never past the content's edges (unless the content moves freely).
        if (movementType != MovementType::Unrestricted) {
            // If the content ends at 110 in that example, it can move by only 100 - 110 = -10, so
            // d becomes -10 and the margin gives way.
            const float cMin = Axis(contentBounds_.min(), a), cMax = Axis(contentBounds_.max(), a);
            // (An overshoot being sprung back may leave the range empty: the lower end wins.)
            d = std::max(Axis(viewBounds_.max(), a) - cMax,
                         std::min(d, Axis(viewBounds_.min(), a) - cMin));
        }
        SetAxis(shift, a, d);
    }
    if (std::fabs(shift.x) < 0.01f && std::fabs(shift.y) < 0.01f) return false;
    // View units to the units of the content's parent, where its anchored position lives.
    Vector3 world = view->transform()->TransformVector({shift.x, shift.y, 0});
    Transform* parent = c->transform()->parent();
    Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2{local.x, local.y});
    velocity_ = {};
    UpdateBounds();
    // prevPosition_ is left as it was, so the next LateUpdate still sees a change and brings the
    // scrollbars up to date.
    onValueChanged.Invoke();
    return true;
}

void ScrollRect::Hook(Scrollbar* bar, int axis, EventToken& token) {
    if (!bar) return;
    // The listener captures a Ref instead of this and does nothing once the Ref yields null.
    Ref<ScrollRect> self(this);
    token = bar->onValueChanged.AddListener([self, axis](float v) {
        if (ScrollRect* s = self.get()) s->SetNormalizedPosition(v, axis);
    });
}

void ScrollRect::OnEnable() {
    // The hooked bars are remembered apart from the public fields, so OnDisable removes each token
    // from the bar it came from even if the fields were reassigned meanwhile.
    hookedH_ = horizontalScrollbar;
    hookedV_ = verticalScrollbar;
    Hook(hookedH_.get(), 0, tokenH_);
    Hook(hookedV_.get(), 1, tokenV_);
    // Makes the next LateUpdate refresh the scrollbars without raising onValueChanged.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    if (Scrollbar* b = hookedH_.get()) b->onValueChanged.RemoveListener(tokenH_);
    if (Scrollbar* b = hookedV_.get()) b->onValueChanged.RemoveListener(tokenV_);
    hookedH_ = hookedV_ = nullptr;
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* b = horizontalScrollbar.get()) {
        // Overshoot shortens the handle: a view of 100 over content of 200 gives 0.5, and with an
        // offset of 20 it gives 0.4.
        float size =
            contentBounds_.width > 0
                ? Mathf::Clamp01((viewBounds_.width - std::fabs(offset.x)) / contentBounds_.width)
                : 1.0f;
        b->SetSize(size);
        // Setting the value silently keeps the listener added in Hook from moving the content in
        // response to its own position.
        b->SetValueWithoutNotify(NormalizedPosition(0));
    }
    if (Scrollbar* b = verticalScrollbar.get()) {
        float size =
            contentBounds_.height > 0
                ? Mathf::Clamp01((viewBounds_.height - std::fabs(offset.y)) / contentBounds_.height)
                : 1.0f;
        b->SetSize(size);
        b->SetValueWithoutNotify(NormalizedPosition(1));
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float v = Axis(velocity_, a);
            // Out of range, the spring takes over from inertia and pulls towards the nearest valid
            // position, with v carried from frame to frame.
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float p = Axis(position, a);
                SetAxis(position, a, Mathf::SmoothDamp(p, p + Axis(offset, a), v, elasticity, dt));
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to the power dt makes the decay independent of frame rate: a
                // rate of 0.1 leaves a tenth of the speed after one second, however many frames
                // that took. Speeds below 1 are cut to zero so that coasting ends.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(position, a, Axis(position, a) + v * dt);
            } else {
                v = 0;
            }
            SetAxis(velocity_, a, v);
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // This has to run before prevPosition_ is updated below, since the speed comes from the
    // difference. The blend smooths uneven pointer steps: at dt 0.02 the velocity moves a fifth of
    // the way to the fresh value. Holding still before release lets it fade, so the content does
    // not fly off.
    if (dragging_ && inertia && dt > 0) {
        Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = velocity_ + (fresh - velocity_) * Mathf::Clamp01(dt * 10);
    }
    if (!hasPrev_ || !NearlyEqual(viewBounds_, prevViewBounds_) ||
        !NearlyEqual(contentBounds_, prevContentBounds_) ||
        c->anchoredPosition() != prevPosition_) {
        UpdateScrollbars(offset);
        if (hasPrev_) onValueChanged.Invoke();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
    }
}

// Stops coasting content as soon as a drag becomes possible, before one has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!draggable || !content || !view) return;
    UpdateBounds();
    // From the press, so the content stays under the finger through the drag threshold.
    pointerStart_ = view->WorldToLocal(e.pressPosition);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!dragging_ || !draggable || !content || !view) return;
    UpdateBounds();
    // The position is derived from the start of the drag instead of being summed from steps, so
    // the clamping and rubber effect of earlier events do not accumulate.
    Vector2 delta = view->WorldToLocal(e.position) - pointerStart_;
    Vector2 position = contentStart_ + delta;
    // The bounds describe the content where it is now, so the tentative move is passed relative to
    // its current position.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has just brought the content fully back to the edge; subtracting the rubber
        // distance lets part of the overshoot show. An offset of -100 in a view of 200 leaves it
        // about 43 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so LateUpdate carries on with the speed gathered during the drag.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData&, Vector2 notches) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    Vector2 delta = notches * kPixelsPerNotch;
    // Vertical notches are inverted: one positive notch at sensitivity 1 lowers the anchored y by
    // 20.
    delta.y = -delta.y;
    // With a single scrolling axis, the stronger of the two wheel directions drives it, so a
    // sideways wheel still scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // Clamped content is corrected before it moves; elastic content may pass the edge here and is
    // pulled back by LateUpdate.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
}

}  // namespace engine
